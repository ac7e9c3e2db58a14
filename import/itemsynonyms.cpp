#include "import/itemsynonyms.h"

#include "import/similarity.h"
#include "sheet/workbook.h"

#include <QRegularExpression>

namespace corvanta {

QString ItemSynonyms::FilePath(const QString &appPath)
{
    return appPath + QStringLiteral("Formats/$Synonyms");
}

bool ItemSynonyms::load(const QString &path)
{
    mStandard.clear();
    mError.clear();
    Workbook book;
    if (!book.load(path)) {
        mError = book.errorString();
        return false;
    }
    const Sheet *pairs = book.sheet(0);
    const int rows = pairs ? pairs->usedRowCount() : 0;
    for (int row = 1; row < rows; ++row)
        add(pairs->text(0, row), pairs->text(1, row));
    return true;
}

void ItemSynonyms::add(const QString &otherName, const QString &standardItem)
{
    const QByteArray other = NormaliseItemName(otherName);
    const QByteArray standard = NormaliseItemName(standardItem);
    if (!other.isEmpty() && !standard.isEmpty())
        mStandard.insert(other, standard);
}

QByteArray ItemSynonyms::standardOf(const QString &name) const
{
    if (mStandard.isEmpty())
        return QByteArray();
    const QByteArray whole = NormaliseItemName(name);
    if (const auto it = mStandard.constFind(whole); it != mStandard.cend())
        return *it;
    const QString stripped = StripItemPrefix(name);
    if (stripped == RemoveBlanks(name))
        return QByteArray();
    return mStandard.value(NormaliseItemName(stripped));
}

QString StripItemPrefix(const QString &name)
{
    static const QRegularExpression prefix(QStringLiteral(
        "^(?:[一二三四五六七八九十]+、|[0-9０-９]+[.．、]|[（(](?:[一二三四五六七八九十]+|[0-9０-９]+)[）)])?"
        "(?:(?:其中|加|减)[:：])?"));
    const QString bare = RemoveBlanks(name);
    const QRegularExpressionMatch match = prefix.match(bare);
    return bare.mid(match.capturedLength());
}

}  // namespace corvanta
