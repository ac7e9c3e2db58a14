#include "tools/modpack/reportparser.h"

#include "tools/modpack/exprparser.h"
#include "tools/modpack/moduleparser.h"

#include <QRegularExpression>

#include <optional>

namespace corvanta::modsource {

namespace {

using Kind = ReportBlock::Kind;

std::optional<Kind> textBlockKind(const QString &head)
{
    if (head == QStringLiteral("段落"))
        return Kind::Paragraph;
    if (head == QStringLiteral("居中"))
        return Kind::Centered;
    if (head == QStringLiteral("标题"))
        return Kind::Title;
    if (head == QStringLiteral("小标题"))
        return Kind::Subtitle;
    return std::nullopt;
}

int chartType(const QString &word)
{
    static const std::pair<const char16_t *, int> kTypes[] = {
        {u"折线", 0}, {u"柱形", 1}, {u"条形", 1}, {u"饼图", 2}, {u"雷达", 3}, {u"仪表", 4},
    };
    for (const auto &[name, type] : kTypes) {
        if (word == QString::fromUtf16(name))
            return type;
    }
    return -1;
}

bool parseRange(const QString &value, int *begin, int *end)
{
    static const QRegularExpression kRange(QStringLiteral("^(-?\\d+)[-~～至](-?\\d+)$"));
    const QRegularExpressionMatch m = kRange.match(value);
    if (!m.hasMatch())
        return false;
    *begin = m.captured(1).toInt();
    *end = m.captured(2).toInt();
    return true;
}

// The words after 表格 or 图表; false with *error for a word it does not know.
bool parseTableOptions(const QStringList &words, ReportBlock *block, QString *error)
{
    ChartSpec &c = block->chart;
    for (const QString &word : words) {
        const QString key = word.section(QLatin1Char('='), 0, 0);
        const QString value = word.section(QLatin1Char('='), 1);
        bool ok = true;
        if (block->kind == Kind::Chart && chartType(word) >= 0)
            c.type = chartType(word);
        else if (block->kind == Kind::Chart && word == QStringLiteral("三维"))
            c.threeD = true;
        else if (block->kind == Kind::Chart && word == QStringLiteral("平面"))
            c.threeD = false;
        else if (block->kind == Kind::Chart && word == QStringLiteral("按行"))
            c.orientation = 0;
        else if (block->kind == Kind::Chart && word == QStringLiteral("按列"))
            c.orientation = 1;
        else if (block->kind == Kind::Chart && word == QStringLiteral("同上表"))
            block->rowsFromTable = true;
        else if (block->kind == Kind::Chart && word == QStringLiteral("隐藏"))
            c.visible = false;
        else if (block->kind == Kind::Chart && word == QStringLiteral("显示"))
            c.visible = true;
        else if (block->kind == Kind::Chart && key == QStringLiteral("标题") && !value.isEmpty())
            c.title = value;
        else if (block->kind == Kind::Chart && key == QStringLiteral("图片") && !value.isEmpty())
            c.picture = value;
        else if (block->kind == Kind::Chart && key == QStringLiteral("绿区"))
            ok = parseRange(value, &c.greenBegin, &c.greenEnd);
        else if (block->kind == Kind::Chart && key == QStringLiteral("红区"))
            ok = parseRange(value, &c.redBegin, &c.redEnd);
        else if (key == QStringLiteral("宽") && value.toInt() > 0 && value.toInt() <= 100)
            block->widthPercent = value.toInt();
        else
            ok = false;
        if (!ok) {
            *error = QStringLiteral("不认识“%1”").arg(word);
            return false;
        }
    }
    return true;
}

// "图表 … 同上表": the chart draws the rows of the table just before it and stays hidden, for
// the reader has that table already.
void takeRowsOfLastTable(const std::vector<ReportBlock> &blocks, ReportBlock *chart, Diagnostics &d)
{
    if (!chart->rows.empty())
        d.error(chart->line, QStringLiteral("“同上表”的图表下面不再写行"));
    if (blocks.empty() || blocks.back().kind != Kind::Table) {
        d.error(chart->line, QStringLiteral("“同上表”的图表应紧跟在一个“表格”之后"));
        return;
    }
    chart->rows = blocks.back().rows;
    chart->rowLines = blocks.back().rowLines;
    chart->chart.visible = false;
}

std::vector<Sentence> parseRow(const QString &text)
{
    QStringList cells = text.split(QLatin1Char('|'));
    if (text.trimmed().startsWith(QLatin1Char('|')))
        cells.removeFirst();
    if (text.trimmed().endsWith(QLatin1Char('|')) && !cells.isEmpty())
        cells.removeLast();
    std::vector<Sentence> row;
    for (const QString &cell : cells)
        row.push_back(ParseSentence(cell.trimmed()));
    return row;
}

}  // namespace

std::vector<ReportBlock> ParseReport(const std::vector<SourceLine> &lines, Diagnostics &d)
{
    std::vector<ReportBlock> blocks;
    for (size_t i = 0; i < lines.size(); ++i) {
        const SourceLine &line = lines.at(i);
        const QString head = line.text.section(QLatin1Char(' '), 0, 0);
        const QString rest = line.text.section(QLatin1Char(' '), 1).trimmed();
        ReportBlock block;
        block.line = line.number;
        try {
            if (line.indent != 2) {
                d.error(line.number, QStringLiteral("这一行应缩进两个空格（表格的行缩进四个空格，紧跟在“表格”或“图表”之下）"));
            } else if (const auto kind = textBlockKind(head)) {
                block.kind = *kind;
                block.text = ParseSentence(rest);
                blocks.push_back(block);
            } else if (head == QStringLiteral("表格") || head == QStringLiteral("图表")) {
                block.kind = head == QStringLiteral("表格") ? Kind::Table : Kind::Chart;
                QString error;
                if (!parseTableOptions(rest.split(QLatin1Char(' '), Qt::SkipEmptyParts), &block, &error))
                    d.error(line.number, QStringLiteral("%1：%2").arg(head, error));
                while (i + 1 < lines.size() && lines.at(i + 1).indent > line.indent) {
                    const SourceLine &row = lines.at(++i);
                    try {
                        block.rows.push_back(parseRow(row.text));
                        block.rowLines.push_back(row.number);
                    } catch (const ExprError &e) {
                        d.error(row.number, e.message());
                    }
                }
                if (block.rowsFromTable)
                    takeRowsOfLastTable(blocks, &block, d);
                else if (block.rows.empty())
                    d.error(line.number, QStringLiteral("%1下面没有行").arg(head));
                blocks.push_back(block);
            } else if (head == QStringLiteral("图片")) {
                block.kind = Kind::Picture;
                block.picture = rest;
                if (rest.isEmpty())
                    d.error(line.number, QStringLiteral("“图片”后应写图片的名称"));
                blocks.push_back(block);
            } else {
                d.error(line.number, QStringLiteral("不认识“%1”：报告中的行应以 段落、居中、标题、小标题、表格、图表 或 图片 开头").arg(head));
            }
        } catch (const ExprError &e) {
            d.error(line.number, e.message());
        }
    }
    return blocks;
}

}  // namespace corvanta::modsource
