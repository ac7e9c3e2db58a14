#include "import/sourcenames.h"

#include "common/numbertext.h"
#include "common/texttrim.h"
#include "import/itemsynonyms.h"
#include "import/similarity.h"
#include "sheet/sheet.h"

#include <QRegularExpression>
#include <QSet>

namespace corvanta {

namespace {

bool isNoteReference(const QString &text)
{
    static const QRegularExpression note(QStringLiteral(
        "^(?:附注)?[0-9０-９一二三四五六七八九十〇、.．()（）\\-－\\s]{1,12}$"));
    return note.match(text).hasMatch();
}

bool isHeading(const QString &bare)
{
    return bare.endsWith(QLatin1Char(':')) || bare.endsWith(QChar(0xFF1A));  // "："
}

// The name after a leading "其中：" (either colon), without blanks; empty when the name does
// not begin so.
QString partOfLine(const QString &name)
{
    static const QRegularExpression part(QStringLiteral("^其中[:：]"));
    const QString bare = RemoveBlanks(name);
    const QRegularExpressionMatch match = part.match(bare);
    return match.hasMatch() ? bare.mid(match.capturedLength()) : QString();
}

// Whether a row holds values for the name in column nameColumn; columns is the sheet's used
// column count.
bool holdsValues(const Sheet &sheet, int nameColumn, int row, int columns)
{
    for (int col = nameColumn + 1; col < columns; ++col) {
        const CellValue value = sheet.value(col, row);
        if (value.isNumber())
            return true;
        if (!value.isText())
            continue;
        const QString text = value.toText().trimmed();
        QString digits = text;
        digits.remove(QLatin1Char(','));
        if (!digits.isEmpty() && IsNumberText(digits))
            return true;
        if (!text.isEmpty() && !isNoteReference(text))
            return false;
    }
    return false;
}

}  // namespace

SourceNames::SourceNames(const Sheet *sheet, int nameColumn, const ItemSynonyms *synonyms,
                         const QStringList &standardItems)
{
    const int rows = sheet ? sheet->usedRowCount() : 0;
    const int columns = sheet ? sheet->usedColumnCount() : 0;
    mRows.resize(rows);
    std::vector<bool> values(rows);
    for (int r = 0; r < rows; ++r) {
        mRows[r].text = sheet->text(nameColumn, r);
        values[r] = holdsValues(*sheet, nameColumn, r, columns);
        if (!values[r] && isHeading(RemoveBlanks(mRows[r].text)))
            continue;
        mRows[r].name = PrepareName(TrimBlanksAndControls(mRows[r].text), synonyms);
    }
    for (int r = 0; r + 1 < rows; ++r) {
        Row &row = mRows[r];
        const Row &next = mRows[r + 1];
        if (row.name.normalised.isEmpty() || next.name.normalised.isEmpty() || values[r] || !values[r + 1])
            continue;
        row.joinsNext = true;
        row.joined = PrepareName(TrimBlanksAndControls(row.text) + TrimBlanksAndControls(next.text), synonyms);
    }
    readParts(synonyms);
    readSums(standardItems);
}

void SourceNames::readSums(const QStringList &standardItems)
{
    QSet<QByteArray> items;
    for (const QString &item : standardItems)
        items << NormaliseItemName(item);
    const QChar both(0x53CA);  // 及
    for (Row &row : mRows) {
        const QString bare = StripItemPrefix(row.text);
        for (qsizetype at = bare.indexOf(both); at > 0 && !row.isSum; at = bare.indexOf(both, at + 1)) {
            row.isSum = items.contains(NormaliseItemName(bare.left(at)))
                        && items.contains(NormaliseItemName(bare.mid(at + 1)));
        }
    }
}

// A "其中：" row and the row after it, unless that one has a numbering or prefix of its own,
// are parts of the nearest row above them that names something and is no part itself; a row
// that may begin a name over two rows is read as that instead.
void SourceNames::readParts(const ItemSynonyms *synonyms)
{
    const int rows = rowCount();
    int line = -1;
    for (int r = 0; r < rows; ++r) {
        if (mRows[r].name.normalised.isEmpty())
            continue;
        const QString bare = RemoveBlanks(mRows[r].text);
        QString part = partOfLine(bare);
        const bool follows = part.isEmpty() && r > 0 && mRows[r - 1].isPart
                             && !partOfLine(mRows[r - 1].text).isEmpty() && StripItemPrefix(bare) == bare;
        if (follows)
            part = bare;
        if (part.isEmpty()) {
            line = r;
            continue;
        }
        if (line < 0 || mRows[r].joinsNext)  // the first half of a name over two rows is no part
            continue;
        mRows[r].isPart = true;
        mRows[r].inLine = PrepareName(TrimBlanksAndControls(mRows[line].text) + part, synonyms);
    }
}

double SourceNames::score(const PreparedName &item, const PreparedName &name) const
{
    return StoredMatchScore(MatchSimilarity(item, name));
}

QString SourceNames::matchedText(int row, bool joined) const
{
    return joined ? mRows[row - 1].text + mRows[row].text : mRows[row].text;
}

}  // namespace corvanta
