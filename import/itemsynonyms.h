#pragma once
// The synonym table of automatic matching: other names under which statements print a standard
// item (the names of older statement formats, the wording of companies limited by shares), each
// with the standard item it stands for. Shipped as the workbook "Formats/$Synonyms": sheet 0,
// row 0 a header, then one pair a row, the other name in column A and the standard item in B.

#include <QByteArray>
#include <QHash>
#include <QString>

namespace corvanta {

class ItemSynonyms
{
public:
    // "Formats/$Synonyms" below the program folder appPath (ending in "/").
    static QString FilePath(const QString &appPath);

    // Replaces the table with the file's pairs; false with errorString() when the file cannot be
    // read, the table then empty. Rows with an empty cell in column A or B are skipped.
    bool load(const QString &path);
    QString errorString() const { return mError; }

    void add(const QString &otherName, const QString &standardItem);
    bool isEmpty() const { return mStandard.isEmpty(); }

    // The normalised standard item (NormaliseItemName) that a name stands for: looked up as the
    // name stands and, failing that, without its numbering or 其中/加/减 prefix; empty when the
    // table holds neither.
    QByteArray standardOf(const QString &name) const;

private:
    QHash<QByteArray, QByteArray> mStandard;  // normalised other name -> normalised item
    QString mError;
};

// The name without its blanks (RemoveBlanks) and without a leading numbering ("一、", "1.",
// "1、", "（一）", "(1)") and a following "其中：", "加：" or "减：" (either colon).
QString StripItemPrefix(const QString &name);

}  // namespace corvanta
