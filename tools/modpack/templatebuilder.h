#pragma once
// Builds a module's report template from the part 报告: paragraphs, tables and charts in the
// native document format with the template workspace's style sheet (Rvsa), each reference an
// item tagged with the id the fill evaluates.
//
// A reference the reader could see as "N/A" or "100000000" (a figure of the second or third
// period, or a ratio) is tagged with a display rule the compiler adds: the figure when its
// period was chosen and its divisors are not zero, else the no-figure mark "—", which a chart
// leaves out as a missing point.

#include "doc/document.h"
#include "tools/modpack/ruleemitter.h"

#include <QSet>

namespace corvanta::modsource {

class TemplateBuilder
{
public:
    TemplateBuilder(SymbolTable &symbols, RuleEmitter &emitter, Diagnostics &d);

    Document build(const std::vector<ReportBlock> &blocks);

    static QString chartTag(const ChartSpec &chart);

private:
    void textBlock(Document &doc, const ReportBlock &block);
    void table(Document &doc, const ReportBlock &block);
    void picture(Document &doc, const QString &name, int line);
    ItemList sentenceItems(const Sentence &s, int textStyle, int paraStyle, int line, const QString &fallback);
    QString tagFor(const Expr &ref, int line, const QString &fallback);
    QString displayRule(Instance *instance, const ExprPtr &ref, const QString &fallback, int line);

    SymbolTable &mSymbols;
    RuleEmitter &mEmitter;
    Diagnostics &mDiag;
    QHash<QString, QString> mDisplayRules;  // key + fallback -> rule id
    QStringList mPictures;                  // the pictures placed by 图片 lines
    QSet<QString> mCheckedRules;            // rules the report names, checked to say something
    int mCharts = 0;
};

}  // namespace corvanta::modsource
