#pragma once
// The names of one name column of a source sheet as automatic matching compares them, read once
// when a run starts. A heading (a name ending in a colon, on a row without values: "流动资产：")
// names no item. A row holds values when a number, or a text that reads as one, stands right
// of its name before the next other text (note references such as "七、1" between a name and
// its values are stepped over). Besides each row's own name, a row without values followed by a
// row with values offers the two texts joined: statements print long names over two rows, the values on
// the second ("负债和所有者权益" / "（或股东权益）总计"). And the parts of a line, its "其中："
// line and the line after that, are also read behind the line's name: "应付债券" /
// "其中：优先股" / "永续债" read as 应付债券优先股 and 应付债券永续债 too. A line that names two
// standard items joined by 及 (应收票据及应收账款 of the 2018 formats) stands for their sum:
// it matches only an item of that whole name.

#include "import/matchscore.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <vector>

namespace corvanta {

class ItemSynonyms;
class Sheet;

class SourceNames
{
public:
    // An absent sheet has no rows; standardItems are the names of the items to be matched.
    SourceNames(const Sheet *sheet, int nameColumn, const ItemSynonyms *synonyms, const QStringList &standardItems);

    int rowCount() const { return int(mRows.size()); }

    // The scores (similarity times 100, as the match table stores them) of a row for one
    // standard item: its own name's (the higher of the name alone and behind its line's), and
    // the name joined with the row above's; joined is -1 when the row above does not join it.
    struct RowScore {
        double alone = 0.0;
        double joined = -1.0;
    };
    // Scores every row in order into scores (resized to rowCount()); tick runs after each row.
    template <typename Tick>
    void scoreRows(const PreparedName &item, std::vector<RowScore> &scores, Tick tick) const;

    // The text a match with the row records: the cell as it stands, or for a joined match the
    // text of the row above followed by the row's own.
    QString matchedText(int row, bool joined) const;

private:
    double score(const PreparedName &item, const PreparedName &name) const;

    struct Row {
        QString text;           // as it stands
        PreparedName name;      // of the trimmed text; empty for a heading
        bool joinsNext = false; // no values, and the next row holds a name and values
        PreparedName joined;    // this row's name followed by the next row's
        bool isPart = false;    // a part of the line above it
        PreparedName inLine;    // the name behind its line's
        bool isSum = false;     // names two standard items joined by 及
    };
    void readParts(const ItemSynonyms *synonyms);
    void readSums(const QStringList &standardItems);
    std::vector<Row> mRows;
};

template <typename Tick>
void SourceNames::scoreRows(const PreparedName &item, std::vector<RowScore> &scores, Tick tick) const
{
    scores.assign(mRows.size(), RowScore());
    for (int r = 0; r < rowCount(); ++r) {
        scores[r].alone = score(item, mRows[r].name);
        if (mRows[r].isPart)
            scores[r].alone = std::max(scores[r].alone, score(item, mRows[r].inLine));
        if (mRows[r].isSum && scores[r].alone < 100.0)
            scores[r].alone = 0.0;
        if (r > 0 && mRows[r - 1].joinsNext)
            scores[r].joined = score(item, mRows[r - 1].joined);
        tick();
    }
}

}  // namespace corvanta
