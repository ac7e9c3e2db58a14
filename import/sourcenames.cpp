#include "import/sourcenames.h"

#include "common/numbertext.h"
#include "common/texttrim.h"
#include "import/matchtable.h"
#include "sheet/sheet.h"

#include <QHash>
#include <QRegularExpression>

namespace corvanta {

namespace {

bool isNoteReference(const QString &text)
{
    static const QRegularExpression note(QStringLiteral(
        "^(?:附注)?[0-9０-９一二三四五六七八九十〇、.．()（）\\-－\\s]{1,12}$"));
    return note.match(text).hasMatch();
}

bool isHeading(const QString &trimmed)
{
    return trimmed.endsWith(QLatin1Char(':')) || trimmed.endsWith(QChar(0xFF1A));  // "："
}

}  // namespace

bool RowHoldsValues(const Sheet &sheet, int nameColumn, int row)
{
    const int columns = sheet.usedColumnCount();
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

SourceNames::SourceNames(const Sheet *sheet, int nameColumn, const ItemSynonyms *synonyms)
{
    const int rows = sheet ? sheet->usedRowCount() : 0;
    mRows.resize(rows);
    std::vector<bool> values(rows);
    for (int r = 0; r < rows; ++r) {
        mRows[r].text = sheet->text(nameColumn, r);
        values[r] = RowHoldsValues(*sheet, nameColumn, r);
        const QString trimmed = TrimBlanksAndControls(mRows[r].text);
        if (!values[r] && isHeading(trimmed))
            continue;
        mRows[r].name = PrepareName(trimmed, synonyms);
    }
    for (int r = 0; r + 1 < rows; ++r) {
        Row &row = mRows[r];
        const Row &next = mRows[r + 1];
        if (row.name.normalised.isEmpty() || next.name.normalised.isEmpty() || values[r] || !values[r + 1])
            continue;
        row.joinsNext = true;
        row.joined = PrepareName(TrimBlanksAndControls(row.text) + TrimBlanksAndControls(next.text), synonyms);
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

// Rounding through the table's own text costs a formatting per comparison; the similarities of
// a run take few distinct values, so each is rounded once.
double StoredMatchScore(double similarity)
{
    thread_local QHash<double, double> rounded;
    const double score = similarity * 100.0;
    auto it = rounded.constFind(score);
    if (it == rounded.cend()) {
        if (rounded.size() > 100000)
            rounded.clear();
        it = rounded.insert(score, MatchTable::StoredScore(score));
    }
    return *it;
}

}  // namespace corvanta
