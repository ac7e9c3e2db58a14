#include "engine/resultcache.h"

#include "common/gbk.h"
#include "common/texttrim.h"

namespace corvanta {

namespace {

QChar asciiLower(QChar c)
{
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ? QChar(c.unicode() + 32) : c;
}

// Whether text begins with prefix, ASCII letters compared without regard to case. Other
// characters (Chinese text among them) compare exactly.
bool startsWithIgnoringCase(const QString &text, const QString &prefix)
{
    if (prefix.size() > text.size())
        return false;
    for (qsizetype i = 0; i < prefix.size(); ++i) {
        if (asciiLower(text[i]) != asciiLower(prefix[i]))
            return false;
    }
    return true;
}

}  // namespace

void ResultCache::append(const QString &key, const QString &value)
{
    mRows.append(Row{gbkLeft(key, IdBytes), gbkLeft(value, ValueBytes)});
}

QString ResultCache::lookup(const QString &key) const
{
    for (const Row &row : mRows) {
        if (startsWithIgnoringCase(row.Id, key))
            return TrimBlanksAndControls(row.AValue);
    }
    return QStringLiteral("null");
}

QString CacheKey(const QString &id)
{
    return QLatin1Char('[') + id + QLatin1Char(']');
}

QString LookupCachedResult(const ResultCache &Cds, const QString &key)
{
    return Cds.lookup(key);
}

void AppendCachedResult(ResultCache &Cds, const QString &id, const QString &value)
{
    Cds.append(CacheKey(id), value);
}

}  // namespace corvanta
