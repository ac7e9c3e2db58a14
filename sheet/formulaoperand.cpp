#include "sheet/formulaoperand.h"

#include "sheet/cellentry.h"
#include "sheet/cellformat.h"
#include "sheet/sheet.h"

namespace corvanta {

Operand Operand::range(const Sheet *s, const QRect &r)
{
    Operand o;
    o.sheet = s;
    o.area = r;
    return o;
}

CellValue ToScalar(const Operand &operand)
{
    if (!operand.isRange())
        return operand.value;
    if (operand.area.width() != 1 || operand.area.height() != 1)
        return CellValue::error(CellError::Value);
    return operand.sheet->value(operand.area.left(), operand.area.top());
}

std::optional<double> ToNumber(const CellValue &value)
{
    switch (value.type()) {
    case CellValue::Type::Empty:
        return 0.0;
    case CellValue::Type::Number:
        return value.toNumber();
    case CellValue::Type::Bool:
        return value.toBool() ? 1.0 : 0.0;
    case CellValue::Type::Text: {
        const CellEntry entry = ParseCellEntry(value.toText());
        if (entry.kind == CellEntry::Kind::Value && entry.value.isNumber())
            return entry.value.toNumber();
        return std::nullopt;
    }
    case CellValue::Type::Error:
        break;
    }
    return std::nullopt;
}

QString ToText(const CellValue &value)
{
    return value.isEmpty() ? QString() : FormatCellValue(value, QStringLiteral("General"));
}

std::optional<bool> ToBool(const CellValue &value)
{
    switch (value.type()) {
    case CellValue::Type::Empty:
        return false;
    case CellValue::Type::Number:
        return value.toNumber() != 0;
    case CellValue::Type::Bool:
        return value.toBool();
    case CellValue::Type::Text:
        if (value.toText().compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0)
            return true;
        if (value.toText().compare(QLatin1String("FALSE"), Qt::CaseInsensitive) == 0)
            return false;
        return std::nullopt;
    case CellValue::Type::Error:
        break;
    }
    return std::nullopt;
}

void ForEachCell(const Operand &range, const std::function<void(const CellValue &)> &fn)
{
    const QRect &a = range.area;
    const CellMap &cells = range.sheet->cells();
    for (int r = a.top(); r <= std::min(a.bottom(), cells.lastRow()); ++r) {
        for (const CellMap::Entry &e : *cells.row(r)) {
            const int col = Sheet::keyColumn(e.first);
            if (col > a.right())
                break;
            if (col >= a.left() && !e.second.value.isEmpty())
                fn(e.second.value);
        }
    }
}

}  // namespace corvanta
