#include "sheet/formulanode.h"

#include "sheet/cellformat.h"
#include "sheet/cellref.h"
#include "sheet/sheet.h"

#include <QStringList>

namespace corvanta {

namespace {

std::shared_ptr<FormulaNode> make(FormulaNode::Kind kind)
{
    auto node = std::make_shared<FormulaNode>();
    node->kind = kind;
    return node;
}

// A sheet name needs quotes unless it is one word of letters, digits, "_" and "." that
// does not start with a digit and is not itself a cell reference.
bool needsQuotes(const QString &name)
{
    if (name.isEmpty() || name[0].isDigit())
        return true;
    for (QChar c : name) {
        if (!c.isLetterOrNumber() && c != u'_' && c != u'.')
            return true;
    }
    int col = 0, row = 0;
    return ParseCellName(name, &col, &row);
}

QString sheetPrefix(const QString &sheet)
{
    if (sheet.isEmpty())
        return QString();
    if (!needsQuotes(sheet))
        return sheet + QLatin1Char('!');
    QString quoted = sheet;
    quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + quoted + QStringLiteral("'!");
}

QString cornerText(const RefCorner &c)
{
    return (c.absCol ? QStringLiteral("$") : QString()) + ColumnName(c.col)
        + (c.absRow ? QStringLiteral("$") : QString()) + QString::number(c.row + 1);
}

QString areaText(const FormulaNode &node)
{
    if (node.first.row == 0 && node.last.row == kMaxRows - 1) {
        auto colText = [](const RefCorner &c) {
            return (c.absCol ? QStringLiteral("$") : QString()) + ColumnName(c.col);
        };
        return colText(node.first) + QLatin1Char(':') + colText(node.last);
    }
    return cornerText(node.first) + QLatin1Char(':') + cornerText(node.last);
}

}  // namespace

FormulaPtr FormulaNode::makeNumber(double value)
{
    auto n = make(Kind::Number);
    n->number = value;
    return n;
}

FormulaPtr FormulaNode::makeText(const QString &value)
{
    auto n = make(Kind::Text);
    n->text = value;
    return n;
}

FormulaPtr FormulaNode::makeBool(bool value)
{
    auto n = make(Kind::Bool);
    n->boolean = value;
    return n;
}

FormulaPtr FormulaNode::makeError(CellError value)
{
    auto n = make(Kind::Error);
    n->error = value;
    return n;
}

FormulaPtr FormulaNode::makeMissing()
{
    return make(Kind::Missing);
}

FormulaPtr FormulaNode::makeRef(const QString &sheet, const RefCorner &corner)
{
    auto n = make(Kind::Ref);
    n->sheet = sheet;
    n->first = corner;
    n->last = corner;
    return n;
}

FormulaPtr FormulaNode::makeArea(const QString &sheet, const RefCorner &first, const RefCorner &last)
{
    auto n = make(Kind::Area);
    n->sheet = sheet;
    n->first = first;
    n->last = last;
    return n;
}

FormulaPtr FormulaNode::makeOperator(Kind kind, const QString &op, std::vector<FormulaPtr> args)
{
    auto n = make(kind);
    n->text = op;
    n->args = std::move(args);
    for (const FormulaPtr &a : n->args)
        n->depth = std::max(n->depth, a->depth + 1);
    return n;
}

FormulaPtr FormulaNode::makeFunction(const QString &name, std::vector<FormulaPtr> args)
{
    return makeOperator(Kind::Function, name.toUpper(), std::move(args));
}

FormulaPtr FormulaNode::makeName(const QString &name)
{
    auto n = make(Kind::Name);
    n->text = name;
    return n;
}

QString FormulaText(const FormulaNode &node)
{
    switch (node.kind) {
    case FormulaNode::Kind::Number:
        return GeneralNumberText(node.number);
    case FormulaNode::Kind::Text:
        return QLatin1Char('"') + QString(node.text).replace(QLatin1Char('"'), QStringLiteral("\"\""))
            + QLatin1Char('"');
    case FormulaNode::Kind::Bool:
        return node.boolean ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case FormulaNode::Kind::Error:
        return CellErrorText(node.error);
    case FormulaNode::Kind::Missing:
        return QString();
    case FormulaNode::Kind::Ref:
        return sheetPrefix(node.sheet) + cornerText(node.first);
    case FormulaNode::Kind::Area:
        return sheetPrefix(node.sheet) + areaText(node);
    case FormulaNode::Kind::Unary:
        return node.text + FormulaText(*node.args[0]);
    case FormulaNode::Kind::Percent:
        return FormulaText(*node.args[0]) + QLatin1Char('%');
    case FormulaNode::Kind::Binary:
        return FormulaText(*node.args[0]) + node.text + FormulaText(*node.args[1]);
    case FormulaNode::Kind::Paren:
        return QLatin1Char('(') + FormulaText(*node.args[0]) + QLatin1Char(')');
    case FormulaNode::Kind::Function: {
        QStringList args;
        for (const FormulaPtr &a : node.args)
            args << FormulaText(*a);
        return node.text + QLatin1Char('(') + args.join(QLatin1Char(',')) + QLatin1Char(')');
    }
    case FormulaNode::Kind::Name:
        return node.text;
    }
    return QString();
}

}  // namespace corvanta
