#pragma once
// The program folder (AppPath): the executable's folder with a trailing "/".
// Every data file is addressed below it, except the module tree (read below the start directory).

#include <QString>

namespace corvanta {

// The folder of the running executable, ending in "/". Needs a QCoreApplication.
QString GetAppPath();

}  // namespace corvanta
