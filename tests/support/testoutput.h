#pragma once
// Where a test puts pictures and PDFs that a person may want to look at: the folder named by
// the environment variable CORVANTA_TEST_OUTPUT when it is set (kept), else a temporary folder
// of the test process (removed when it ends). Never the build tree or the program folder.

#include <QDir>
#include <QString>
#include <QTemporaryDir>

namespace corvanta::testsupport {

// The folder for sub (created), as an absolute path.
inline QString TestOutputDir(const QString &sub)
{
    static QTemporaryDir temporary;
    const QString root = qEnvironmentVariableIsSet("CORVANTA_TEST_OUTPUT")
        ? qEnvironmentVariable("CORVANTA_TEST_OUTPUT")
        : temporary.path();
    const QString dir = root + QLatin1Char('/') + sub;
    QDir().mkpath(dir);
    return QDir(dir).absolutePath();
}

}  // namespace corvanta::testsupport
