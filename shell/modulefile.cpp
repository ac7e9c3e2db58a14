#include "shell/modulefile.h"
#include "common/workingfile.h"

#include "common/gbk.h"
#include "common/numbertext.h"
#include "shell/platformerror.h"

#include <QFile>

namespace corvanta {

bool ModuleFile::load(const QString &path)
{
    QFile file(path);
    // An empty path (no node with the key) fails here too, with the file-open error.
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return fail(FileOpenErrorText(path, path.isEmpty() ? QStringLiteral("No such file or directory")
                                                            : file.errorString()));
    if (file.size() > kMaxSize)
        return fail(QStringLiteral("模块文件“%1”过大（%2 字节）").arg(path).arg(file.size()));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return fail(FileOpenErrorText(path, file.errorString()));
    return parse(bytes, path);
}

bool ModuleFile::parse(const QByteArray &bytes, const QString &path)
{
    mDatabase.clear();
    mTemplate.clear();
    mError.clear();
    const qsizetype size = bytes.size();
    if (size < kTrailerSize)
        return fail(StreamReadErrorText());

    QByteArray trailer = bytes.right(kTrailerSize);
    const qsizetype zero = trailer.indexOf('\0');
    if (zero >= 0)
        trailer.truncate(zero);
    const QString text = fromGbk(trailer);
    int length = 0;
    if (!IsIntegerText(text, &length))
        return fail(InvalidIntegerErrorText(text));
    if (length > size)
        return fail(StreamReadErrorText());
    if (length < 1 || length > size - kTrailerSize - 1)
        return fail(QStringLiteral("模块文件“%1”已损坏：规则库长度 %2 不在 1 到 %3 之间")
                        .arg(path).arg(length).arg(size - kTrailerSize - 1));

    mDatabase = bytes.left(length);
    mTemplate = bytes.mid(length, size - kTrailerSize - length);
    return true;
}

bool ModuleFile::extract(const QString &path, const QString &formatsDir)
{
    if (!load(path))
        return false;
    return writeFile(formatsDir + QStringLiteral("$system"), mDatabase)
        && writeFile(formatsDir + QStringLiteral("$TmpFile"), mTemplate);
}

QByteArray ModuleFile::compose(const QByteArray &database, const QByteArray &templateBytes)
{
    QByteArray trailer = QByteArray::number(database.size());
    trailer.append(kTrailerSize - trailer.size(), '\0');
    return database + templateBytes + trailer;
}

bool ModuleFile::writeFile(const QString &path, const QByteArray &bytes)
{
    QString reason;
    if (!SaveWorkingFile(path, bytes, &reason))
        return fail(FileCreateErrorText(path, reason));
    return true;
}

bool ModuleFile::fail(const QString &message)
{
    mError = message;
    return false;
}

}  // namespace corvanta
