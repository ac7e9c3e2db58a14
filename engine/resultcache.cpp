/*
 * Stores each row with its Id and value cut to GBK field widths and indexes the row under its
 * lower-cased Id in an ordered map. Look-ups find a key by its prefix through that map and
 * remember each key they find in mFound, so append must update the index for lookup to see the
 * row.
 */
#include "engine/resultcache.h"

#include "common/gbk.h"
#include "common/texttrim.h"

#include <algorithm>

namespace corvanta {

namespace {

// The text with ASCII letters in lower case; other characters (Chinese text among them) as
// they are, so that they compare exactly.
QString asciiLower(const QString &text)
{
    QString lower = text;
    for (QChar &c : lower) {
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + 32);
    }
    return lower;
}

}  // namespace

void ResultCache::reset()
{
    mRows.clear();
    mIndex.clear();
    mFound.clear();
}

void ResultCache::append(const QString &key, const QString &value)
{
    mRows.append(Row{gbkLeft(key, IdBytes), gbkLeft(value, ValueBytes)});
    // emplace leaves an entry that already exists, so an Id appended twice stays mapped to its
    // first row.
    mIndex.emplace(asciiLower(mRows.back().Id), int(mRows.size() - 1));
}

QString ResultCache::lookup(const QString &key) const
{
    const QString lower = asciiLower(key);
    int first = mFound.value(lower, -1);
    if (first < 0) {
        // Ids that begin with the key sort together from lower_bound on. The smallest row index
        // among them is the earliest append: key "[v1" matches both "[v1]" and "[v10]".
        for (auto it = mIndex.lower_bound(lower); it != mIndex.end() && it->first.startsWith(lower); ++it)
            first = first < 0 ? it->second : std::min(first, it->second);
        if (first < 0)
            return QStringLiteral("null");
        // Only hits are remembered. A miss is searched again next time, because a later append may
        // make it match.
        mFound.insert(lower, first);
    }
    return TrimBlanksAndControls(mRows.at(first).AValue);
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
