#pragma once
// A module source as read from its text: declarations, rules and the report, each part with
// the line it was written on. ModuleParser makes it; ModuleCompiler turns it into the rule
// database rows and the report template.

#include "tools/modpack/expression.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace corvanta::modsource {

// A piece of a sentence: literal text, or a reference in braces ({存货@1}, {营运资本@1 - 营运资本@2}).
struct Segment
{
    QString text;  // literal text; empty for a reference
    ExprPtr ref;   // the expression in braces, or null for literal text
};
using Sentence = std::vector<Segment>;

struct Declaration
{
    enum class Kind { Data, Formula, Constant, Rank };
    enum class Aggregate { Value = 0, Sum = 1, Average = 2, Count = 3 };

    Kind kind = Kind::Data;
    QString name;
    int line = 0;

    // Data: a sheet's items for one period (period set) or for each period (a series).
    QString sheet;
    QStringList items;
    Aggregate aggregate = Aggregate::Value;
    PeriodRef period = PeriodRef::None;

    ExprPtr expr;              // Formula
    QString constant;          // Constant: the value as written
    int place = 1;             // Rank: which place (1 the highest)
    bool rankName = false;     // Rank: return the label instead of the value
    std::vector<ExprPtr> rankRefs;
    QStringList rankLabels;

    QString decimals = QStringLiteral("2");  // FFormat
    double multiplier = 1;                   // FHsl
};

struct RuleNode
{
    enum class Kind { If, ElseIf, Else, Always };
    Kind kind = Kind::Always;
    int line = 0;
    ExprPtr condition;               // If and ElseIf
    std::vector<Sentence> sentences; // said when the node holds, before its children
    std::vector<QString> sentenceSources;
    std::vector<RuleNode> children;
};

struct RuleDecl
{
    QString name;
    int line = 0;
    std::vector<RuleNode> roots;
};

struct ChartSpec
{
    int type = 1;         // AType: 0 line, 1 bar, 2 pie, 3 radar, 4 gauge
    bool threeD = false;  // A3D
    int orientation = 0;  // X: 0 a series per row, 1 per column
    QString title;
    QString picture;      // ImagTag
    bool visible = true;
    int greenBegin = 0, greenEnd = 0, redBegin = 0, redEnd = 0;
};

struct ReportBlock
{
    enum class Kind { Paragraph, Centered, Title, Subtitle, Table, Chart, Picture };
    Kind kind = Kind::Paragraph;
    int line = 0;
    Sentence text;                              // paragraphs and titles
    std::vector<std::vector<Sentence>> rows;    // tables and charts: cells by row
    std::vector<int> rowLines;
    int widthPercent = 90;
    ChartSpec chart;                            // Chart
    bool rowsFromTable = false;                 // Chart: "同上表", the rows of the table before
    QString picture;                            // Picture: its name
};

struct ModuleSource
{
    QString fileName;
    QString title;
    std::vector<Declaration> declarations;
    std::vector<RuleDecl> rules;
    std::vector<ReportBlock> report;
};

}  // namespace corvanta::modsource
