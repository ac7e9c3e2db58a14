#include "tools/modpack/templatebuilder.h"

#include "common/nofigure.h"
#include "doc/pictureitem.h"
#include "doc/standardstyles.h"
#include "doc/tableitem.h"
#include "doc/textitem.h"
#include "tools/modpack/rulecoverage.h"

#include <QImage>

#include <algorithm>

namespace corvanta::modsource {

namespace {

const QColor kHeaderBack(0xdd, 0xe8, 0xf5);

// The picture a chart replaces: a plain tile of the chart's size ratio.
QImage placeholderPicture()
{
    QImage image(160, 60, QImage::Format_RGB32);
    image.fill(QColor(0xee, 0xf2, 0xf8));
    return image;
}

// Every text of a template is in "Normal text": the heading styles belong to the headings the
// full diagnosis writes, and the contents list every item it finds in them.
std::pair<int, int> styleOf(ReportBlock::Kind kind)
{
    const bool centred = kind == ReportBlock::Kind::Centered || kind == ReportBlock::Kind::Title;
    return {StandardStyles::NormalText, centred ? StandardStyles::Centered : StandardStyles::ParagraphStyle};
}

}  // namespace

TemplateBuilder::TemplateBuilder(SymbolTable &symbols, RuleEmitter &emitter, Diagnostics &d)
    : mSymbols(symbols)
    , mEmitter(emitter)
    , mDiag(d)
{
}

Document TemplateBuilder::build(const std::vector<ReportBlock> &blocks)
{
    Document doc = StandardStyles::RvAnlalyseDocument();
    for (const ReportBlock &block : blocks) {
        if (block.kind == ReportBlock::Kind::Picture)
            mPictures << block.picture;
    }
    for (const ReportBlock &block : blocks) {
        switch (block.kind) {
        case ReportBlock::Kind::Table:
        case ReportBlock::Kind::Chart:
            table(doc, block);
            break;
        case ReportBlock::Kind::Picture:
            picture(doc, block.picture, block.line);
            break;
        default:
            textBlock(doc, block);
            break;
        }
    }
    return doc;
}

QString TemplateBuilder::chartTag(const ChartSpec &c)
{
    return QStringList{
        QStringLiteral("Visible=%1").arg(c.visible ? 1 : 0),
        QStringLiteral("A3D=%1").arg(c.threeD ? 1 : 0),
        QStringLiteral("GB=%1").arg(c.greenBegin),
        QStringLiteral("GE=%1").arg(c.greenEnd),
        QStringLiteral("RB=%1").arg(c.redBegin),
        QStringLiteral("RE=%1").arg(c.redEnd),
        QStringLiteral("X=%1").arg(c.orientation),
        QStringLiteral("AType=%1").arg(c.type),
        QStringLiteral("Title=") + c.title,
        QStringLiteral("ImagTag=") + c.picture,
    }.join(QStringLiteral("\r\n"));
}

void TemplateBuilder::textBlock(Document &doc, const ReportBlock &block)
{
    const auto [textStyle, paraStyle] = styleOf(block.kind);
    for (std::unique_ptr<DocItem> &item : sentenceItems(block.text, textStyle, paraStyle, block.line, kNoFigure))
        doc.appendItem(std::move(item));
}

void TemplateBuilder::table(Document &doc, const ReportBlock &block)
{
    const bool chart = block.kind == ReportBlock::Kind::Chart;
    size_t columns = 0;
    for (const auto &row : block.rows)
        columns = std::max(columns, row.size());
    auto table = std::make_unique<TableItem>(int(block.rows.size()), int(columns));
    table->setParaStyleNo(StandardStyles::Centered);
    table->setBorderWidthPt(0.75);
    table->setCellPaddingPt(2);
    table->setWidthPercent(block.widthPercent);
    ChartSpec spec = block.chart;
    if (chart) {
        if (spec.picture.isEmpty())
            spec.picture = spec.title.isEmpty() ? QStringLiteral("图表%1").arg(++mCharts) : spec.title;
        table->setTag(chartTag(spec));
    }
    for (size_t r = 0; r < block.rows.size(); ++r) {
        const int line = block.rowLines.at(r);
        if (block.rows.at(r).size() != columns)
            mDiag.error(line, QStringLiteral("这一行有%1格，表格的其他行有%2格").arg(block.rows.at(r).size()).arg(columns));
        for (size_t c = 0; c < block.rows.at(r).size(); ++c) {
            const Sentence &s = block.rows.at(r).at(c);
            const bool data = chart && r > 0 && c > 0;
            if (data && (s.size() != 1 || !s.front().ref))
                mDiag.error(line, QStringLiteral("图表的数据格（第%1行第%2格）应只含一个{引用}").arg(r + 1).arg(c + 1));
            TableCell *cell = table->cell(int(r), int(c));
            cell->items() = sentenceItems(s, StandardStyles::NormalText, c == 0 ? StandardStyles::ParagraphStyle : StandardStyles::Centered,
                                          line, kNoFigure);
            if (cell->items().empty())
                cell->items().push_back(std::make_unique<TextItem>(QString(), 0, c == 0 ? 0 : 1, true));
            if (r == 0)
                cell->setBackColor(kHeaderBack);
        }
    }
    doc.appendItem(std::move(table));
    if (chart && !mPictures.contains(spec.picture))
        picture(doc, spec.picture, block.line);
}

void TemplateBuilder::picture(Document &doc, const QString &name, int line)
{
    Q_UNUSED(line);
    auto item = std::make_unique<PictureItem>(placeholderPicture());
    item->setTag(name);
    item->setParaStyleNo(StandardStyles::Centered);
    doc.appendItem(std::move(item));
}

ItemList TemplateBuilder::sentenceItems(const Sentence &s, int textStyle, int paraStyle, int line, const QString &fallback)
{
    ItemList items;
    for (const Segment &segment : s) {
        auto item = std::make_unique<TextItem>(segment.ref ? QLatin1Char('{') + segment.ref->source() + QLatin1Char('}')
                                                           : segment.text,
                                               textStyle, paraStyle, items.empty());
        if (segment.ref)
            item->setTag(tagFor(*segment.ref, line, fallback));
        items.push_back(std::move(item));
    }
    return items;
}

QString TemplateBuilder::tagFor(const Expr &ref, int line, const QString &fallback)
{
    Instance *i = nullptr;
    ExprPtr refExpr;
    if (ref.kind == Expr::Kind::Ref) {
        i = mSymbols.resolve(ref, 0, line);
        refExpr = Expr::make(ref.kind, ref.text, {}, ref.period);
    } else {
        auto copy = std::make_shared<Expr>(ref);
        i = mSymbols.inlineFormula(copy, line);
        refExpr = copy;
    }
    if (!i)
        return QString();
    if (i->kind == Instance::Kind::Rule) {
        const RuleDecl *rule = mSymbols.ruleSource(i->key);
        if (rule && !mCheckedRules.contains(i->key) && !RuleAlwaysSays(*rule, mSymbols))
            mDiag.error(line, QStringLiteral("规则“%1”在有些情形下什么也不说，报告中这里会是空白："
                                             "请让它以“否则：”结尾（或加一句总会说的话）").arg(i->key));
        mCheckedRules.insert(i->key);
        return i->id;
    }
    const Needs &needs = mSymbols.needs(i);
    if (needs.none())
        return i->id;
    return displayRule(i, refExpr, fallback, line);
}

// "如果 有第N期：如果 除数 <> 0：{值} 否则：— 否则：—", the divisors in an order in which each
// guard is itself safe under the guards before it.
QString TemplateBuilder::displayRule(Instance *instance, const ExprPtr &ref, const QString &fallback, int line)
{
    const QString cacheKey = instance->key + QLatin1Char('\n') + fallback;
    if (const QString known = mDisplayRules.value(cacheKey); !known.isEmpty())
        return known;
    const Needs needs = mSymbols.needs(instance);
    std::vector<ExprPtr> guards;
    if (needs.period > 1)
        guards.push_back(Expr::make(Expr::Kind::HasPeriod, QString(), {}, periodOf(needs.period)));
    QStringList placed;
    QStringList pending = needs.nonzero;
    while (!pending.isEmpty()) {
        const qsizetype before = pending.size();
        for (qsizetype k = 0; k < pending.size(); ++k) {
            Instance *divisor = mSymbols.byKey(pending.at(k));
            const Needs &own = mSymbols.needs(divisor);
            if (std::all_of(own.nonzero.begin(), own.nonzero.end(), [&](const QString &n) { return placed.contains(n); })) {
                guards.push_back(Expr::make(Expr::Kind::Compare, QStringLiteral("<>"),
                                            {mSymbols.refTo(*divisor), Expr::number(QStringLiteral("0"))}));
                placed << pending.takeAt(k);
                break;
            }
        }
        if (pending.size() == before)
            break;  // cannot happen: a divisor's divisors are among the needs
    }
    auto sentence = [line](const Segment &segment) {
        RuleNode node;
        node.line = line;
        node.sentences.push_back({segment});
        node.sentenceSources.push_back(segment.ref ? QLatin1Char('{') + segment.ref->source() + QLatin1Char('}') : segment.text);
        return node;
    };
    // From the inside out: the value where every guard holds, else the fallback at each level.
    std::vector<RuleNode> level{sentence(Segment{QString(), ref})};
    for (auto g = guards.rbegin(); g != guards.rend(); ++g) {
        RuleNode holds;
        if (level.size() == 1)
            holds = std::move(level.front());
        else
            holds.children = std::move(level);
        holds.kind = RuleNode::Kind::If;
        holds.condition = *g;
        holds.line = line;
        RuleNode otherwise = sentence(Segment{fallback, nullptr});
        otherwise.kind = RuleNode::Kind::Else;
        otherwise.line = line;
        level.clear();
        level.push_back(std::move(holds));
        level.push_back(std::move(otherwise));
    }
    const std::vector<RuleNode> &nodes = level;
    const QString id = mSymbols.newRuleId();
    mEmitter.setLinkDecimals(instance->decl ? instance->decl->decimals : QStringLiteral("2"));
    mEmitter.emitRule(id, QStringLiteral("显示 %1").arg(instance->key), nodes, Facts());
    mEmitter.setLinkDecimals(QStringLiteral("2"));
    mDisplayRules.insert(cacheKey, id);
    return id;
}

}  // namespace corvanta::modsource
