#include "common/apppath.h"

#include <QCoreApplication>
#include <QDir>

namespace corvanta {

QString GetAppPath()
{
    QString dir = QDir::fromNativeSeparators(QCoreApplication::applicationDirPath());
    if (!dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    return dir;
}

}  // namespace corvanta
