#include "fuzzsupport.h"

#include "common/fieldlines.h"
#include "doc/fontsubstitutes.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace corvanta::fuzz {

QByteArray Bytes(const std::uint8_t *data, std::size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

QStringList Lines(const std::uint8_t *data, std::size_t size)
{
    return SplitFieldLines(QString::fromUtf8(Bytes(data, size)));
}

void StartQt()
{
    if (QApplication::instance())
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
    static int argc = 1;
    static char name[] = "corvanta-fuzz";
    static char *argv[] = {name, nullptr};
    // Lives until the process ends: destroyed among the static objects at exit, it would outlive
    // the font database it tears down.
    new QApplication(argc, argv);
    InstallFontSubstitutes(QString());  // the installed serif: readers need no print fonts
}

QString WorkFolder()
{
    // In memory where there is a tmpfs, so that a million inputs do not wear a disk.
    static const QTemporaryDir folder(QDir(QStringLiteral("/dev/shm")).exists()
                                          ? QStringLiteral("/dev/shm/corvanta-fuzz-XXXXXX")
                                          : QDir::tempPath() + QStringLiteral("/corvanta-fuzz-XXXXXX"));
    if (!folder.isValid())
        Violated("a private folder can be made", folder.errorString());
    return folder.path() + QLatin1Char('/');
}

QString InputFile(const QByteArray &bytes, const QString &relativePath)
{
    const QString path = WorkFolder() + relativePath;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        Violated("the input can be written to a file", file.errorString());
    return path;
}

void Violated(const char *property, const QString &detail)
{
    std::fprintf(stderr, "property violated: %s\n%s\n", property, detail.toLocal8Bit().constData());
    std::fflush(stderr);
    std::abort();
}

}  // namespace corvanta::fuzz
