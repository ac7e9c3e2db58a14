#pragma once
// The per-fill result cache Cds: evaluated ids and their result texts, so that an id named many
// times in one template fill is evaluated once. Rows are only appended; the cache is emptied
// as a whole at the start of every fill.

#include <QHash>
#include <QString>
#include <QVector>

#include <map>

namespace corvanta {

class ResultCache
{
public:
    // Widths of the fields Id and AValue in GBK bytes; longer texts are cut when stored.
    static constexpr int IdBytes = 20;
    static constexpr int ValueBytes = 3000;

    struct Row {
        QString Id;
        QString AValue;
    };

    // Empties the cache (the dataset made inactive, created empty and made active again).
    void reset();

    // Appends a row with Id := key and AValue := value, each cut to its field's width.
    void append(const QString &key, const QString &value);

    // The AValue of the first row whose Id begins with key, ASCII letters compared without
    // regard to case, trimmed of characters of code 32 or below; "null" when there is none.
    QString lookup(const QString &key) const;

    int rowCount() const { return int(mRows.size()); }
    const Row &row(int index) const { return mRows.at(index); }

private:
    QVector<Row> mRows;
    // The rows by their Id in ASCII lower case (first row of each Id): the Ids that begin with
    // a key lie together from the key on, so a look-up costs no pass over the rows.
    std::map<QString, int> mIndex;
    // Keys found before and their row: rows are only appended, so the first match stays first.
    mutable QHash<QString, int> mFound;
};

// The cache key of an evaluation id: "[" + id + "]".
QString CacheKey(const QString &id);

// The cached text of key ("[" + id + "]"), or "null" when there is none. Callers compare the
// answer with "null" exactly, so a stored "null" counts as absent.
QString LookupCachedResult(const ResultCache &Cds, const QString &key);

// Writes the cache row of an evaluation: key "[" + id + "]", value the result text.
void AppendCachedResult(ResultCache &Cds, const QString &id, const QString &value);

}  // namespace corvanta
