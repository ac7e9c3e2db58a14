#pragma once
// A module file: the module's rule database (L bytes), then its report template, then a
// 100-byte trailer holding L as decimal text ended by a zero byte or filling the trailer.

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace corvanta {

class ModuleFile
{
public:
    static constexpr int kTrailerSize = 100;
    // Larger files are refused unread: no module comes near this size.
    static constexpr qint64 kMaxSize = qint64(512) * 1024 * 1024;

    // Reads the file at path and checks it whole: the trailer must hold an integer L with
    // 1 <= L <= size - 101, so that neither part is empty. On failure errorString() says why.
    bool load(const QString &path);
    // The same on bytes already read; path only names the file in messages.
    bool parse(const QByteArray &bytes, const QString &path);

    // Loads the module at path and writes its parts to formatsDir + "$system" and
    // formatsDir + "$TmpFile" (formatsDir ends in "/"). Nothing is written unless the whole
    // file checked out; a working file is written whole before it takes the old one's place,
    // and one that cannot be written leaves the old one as it was.
    bool extract(const QString &path, const QString &formatsDir);

    QByteArray database() const { return mDatabase; }
    QByteArray templateBytes() const { return mTemplate; }
    QString errorString() const { return mError; }

    // The bytes of a module file made of the two parts (used by the module packer).
    static QByteArray compose(const QByteArray &database, const QByteArray &templateBytes);

private:
    bool writeFile(const QString &path, const QByteArray &bytes);
    bool fail(const QString &message);

    QByteArray mDatabase;
    QByteArray mTemplate;
    QString mError;
};

}  // namespace corvanta
