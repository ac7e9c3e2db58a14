#pragma once
// The numbered headings of the full report: chapters in Chinese numerals, sections and
// subsections in Arabic ones, counted over one walk of the module tree.

#include <QString>
#include <QtGlobal>

#include <optional>

namespace corvanta {

// A chapter number in Chinese numerals, digit by digit with every position's unit: 10 gives
// 十, 11 to 19 drop their leading 一, 20 gives 二十零, 101 gives 一百零十一, -3 gives 负三.
QString ChineseNumeral(qint32 n);

class FullDiagnosisHeadings
{
public:
    struct Heading {
        QString text;
        int textStyle = 0;  // 1 "Heading", 2 "Subheading" or 3 "Subheading1"
    };

    // The heading of a node of kind kindCode captioned caption, advancing the counters; none for
    // a module node ("4") or a node of an unknown kind, which leave the counters alone.
    std::optional<Heading> next(const QString &kindCode, const QString &caption);

private:
    qint32 mChapter = 1;
    qint32 mSection = 1;
    qint32 mSubsection = 1;
};

}  // namespace corvanta
