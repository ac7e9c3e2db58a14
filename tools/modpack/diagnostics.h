#pragma once
// The errors found in a module source, each as "file:line: message".

#include <QString>
#include <QStringList>

namespace corvanta::modsource {

class Diagnostics
{
public:
    explicit Diagnostics(const QString &fileName = QString()) : mFileName(fileName) {}

    void error(int line, const QString &message);
    bool hasErrors() const { return !mErrors.isEmpty(); }
    const QStringList &errors() const { return mErrors; }
    QString fileName() const { return mFileName; }

private:
    QString mFileName;
    QStringList mErrors;
};

}  // namespace corvanta::modsource
