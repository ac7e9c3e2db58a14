#include "sheet/formulaevaluator.h"

#include "sheet/formulaoperand.h"
#include "sheet/workbook.h"
#include "sheet/worksheetfunctions.h"

#include <cmath>

namespace corvanta {

namespace {

using Kind = FormulaNode::Kind;

class Evaluation
{
public:
    Evaluation(const Workbook &book, int sheet) : m_book(book), m_sheet(sheet) {}

    Operand operand(const FormulaNode &node) const
    {
        switch (node.kind) {
        case Kind::Ref:
        case Kind::Area:
            return reference(node);
        case Kind::Paren:
            return operand(*node.args[0]);
        default:
            return Operand{value(node), nullptr, {}};
        }
    }

    CellValue value(const FormulaNode &node) const
    {
        switch (node.kind) {
        case Kind::Number:
            return CellValue::number(node.number);
        case Kind::Text:
            return CellValue::text(node.text);
        case Kind::Bool:
            return CellValue::boolean(node.boolean);
        case Kind::Error:
            return CellValue::error(node.error);
        case Kind::Missing:
            return CellValue();
        case Kind::Name:
            return CellValue::error(CellError::Name);
        case Kind::Ref:
        case Kind::Area:
        case Kind::Paren:
            return ToScalar(operand(node));
        case Kind::Unary:
            return unary(node);
        case Kind::Percent:
            return arithmetic(u'/', value(*node.args[0]), CellValue::number(100));
        case Kind::Binary:
            return binary(node);
        case Kind::Function:
            return function(node);
        }
        return CellValue::error(CellError::Value);
    }

private:
    Operand reference(const FormulaNode &node) const
    {
        int index = m_sheet;
        if (!node.sheet.isEmpty())
            index = m_book.findSheet(node.sheet);
        const Sheet *sheet = m_book.sheet(index);
        if (!sheet)
            return Operand{CellValue::error(CellError::Ref), nullptr, {}};
        const QRect area = QRect(QPoint(node.first.col, node.first.row), QPoint(node.last.col, node.last.row)).normalized();
        return Operand::range(sheet, area);
    }

    CellValue unary(const FormulaNode &node) const
    {
        const CellValue v = value(*node.args[0]);
        if (node.text == QLatin1String("+"))
            return v;
        return arithmetic(u'-', CellValue::number(0), v);
    }

    // Operands are converted left to right; the first that fails gives the result.
    static CellValue arithmetic(char16_t op, const CellValue &a, const CellValue &b)
    {
        if (a.isError())
            return a;
        const auto x = ToNumber(a);
        if (!x)
            return CellValue::error(CellError::Value);
        if (b.isError())
            return b;
        const auto y = ToNumber(b);
        if (!y)
            return CellValue::error(CellError::Value);
        double r = 0;
        switch (op) {
        case u'+': r = *x + *y; break;
        case u'-': r = *x - *y; break;
        case u'*': r = *x * *y; break;
        case u'/':
            if (*y == 0)
                return CellValue::error(CellError::Div0);
            r = *x / *y;
            break;
        default:  // '^'
            if (*x == 0 && *y == 0)
                return CellValue::error(CellError::Num);
            if (*x == 0 && *y < 0)
                return CellValue::error(CellError::Div0);
            r = std::pow(*x, *y);
        }
        return std::isfinite(r) ? CellValue::number(r) : CellValue::error(CellError::Num);
    }

    // Excel orders numbers before texts before Booleans; texts compare without letter case;
    // an empty cell takes the other side's type.
    static int compare(CellValue a, CellValue b)
    {
        auto rank = [](const CellValue &v) { return v.isNumber() ? 0 : v.isText() ? 1 : 2; };
        auto blankLike = [](const CellValue &other) {
            return other.isText() ? CellValue::text(QString()) : other.isBool() ? CellValue::boolean(false)
                                                                                : CellValue::number(0);
        };
        if (a.isEmpty())
            a = blankLike(b);
        if (b.isEmpty())
            b = blankLike(a);
        if (rank(a) != rank(b))
            return rank(a) < rank(b) ? -1 : 1;
        if (a.isNumber())
            return a.toNumber() < b.toNumber() ? -1 : a.toNumber() > b.toNumber() ? 1 : 0;
        if (a.isText())
            return a.toText().compare(b.toText(), Qt::CaseInsensitive);
        return int(a.toBool()) - int(b.toBool());
    }

    CellValue binary(const FormulaNode &node) const
    {
        const CellValue a = value(*node.args[0]);
        const CellValue b = value(*node.args[1]);
        const QString &op = node.text;
        if (op.size() == 1 && QStringLiteral("+-*/^").contains(op))
            return arithmetic(op[0].unicode(), a, b);
        if (a.isError())
            return a;
        if (b.isError())
            return b;
        if (op == QLatin1String("&"))
            return CellValue::text(ToText(a) + ToText(b));
        const int c = compare(a, b);
        bool r = false;
        if (op == QLatin1String("=")) r = c == 0;
        else if (op == QLatin1String("<>")) r = c != 0;
        else if (op == QLatin1String("<")) r = c < 0;
        else if (op == QLatin1String(">")) r = c > 0;
        else if (op == QLatin1String("<=")) r = c <= 0;
        else if (op == QLatin1String(">=")) r = c >= 0;
        else return CellValue::error(CellError::Value);
        return CellValue::boolean(r);
    }

    CellValue ifFunction(const FormulaNode &node) const
    {
        if (node.args.size() < 2 || node.args.size() > 3)
            return CellValue::error(CellError::Value);
        const CellValue cond = value(*node.args[0]);
        if (cond.isError())
            return cond;
        const auto b = ToBool(cond);
        if (!b)
            return CellValue::error(CellError::Value);
        if (*b)
            return resultOf(*node.args[1]);
        if (node.args.size() == 3)
            return resultOf(*node.args[2]);
        return CellValue::boolean(false);
    }

    // A branch of IF: an omitted one gives 0, an empty cell gives 0 as Excel shows it.
    CellValue resultOf(const FormulaNode &branch) const
    {
        const CellValue v = value(branch);
        return v.isEmpty() ? CellValue::number(0) : v;
    }

    CellValue function(const FormulaNode &node) const
    {
        if (node.text == QLatin1String("IF"))
            return ifFunction(node);
        std::vector<Operand> args;
        args.reserve(node.args.size());
        for (const FormulaPtr &a : node.args)
            args.push_back(operand(*a));
        return CallWorksheetFunction(node.text, args);
    }

    const Workbook &m_book;
    int m_sheet;
};

}  // namespace

CellValue FormulaEvaluator::evaluate(const FormulaNode &node) const
{
    const CellValue v = Evaluation(m_book, m_sheet).value(node);
    // A formula that reads an empty cell shows 0.
    return v.isEmpty() ? CellValue::number(0) : v;
}

}  // namespace corvanta
