/*
 * Turns typed cell text into a CellEntry. A leading '=' makes a formula, and text matching the
 * number pattern becomes a number. A trailing '%' divides that number by 100 and sets a percentage
 * format. Anything else stays text, including numbers too large for a double.
 */
#include "sheet/cellentry.h"

#include <QRegularExpression>
#include <cmath>

namespace corvanta {

namespace {

// A plain number as a user types it: sign, currency sign, digits (optionally grouped by ","
// in threes), decimal point, exponent; blanks around it are allowed.
const QRegularExpression &numberPattern()
{
    // Capture groups: 1 the sign, 2 the digits with any point, 3 the exponent digits, 4 an
    // optional '%'. The currency sign is matched but not captured, so it is dropped.
    static const QRegularExpression re(QStringLiteral(
        R"(^\s*([+-]?)[¥￥$]?((?:\d{1,3}(?:,\d{3})+|\d+)(?:\.\d*)?|\.\d+)(?:[eE]([+-]?\d+))?\s*(%?)\s*$)"));
    return re;
}

}  // namespace

CellEntry ParseCellEntry(const QString &text)
{
    CellEntry entry;
    if (text.isEmpty())
        return entry;
    // A lone '=' is kept as text, not taken as an empty formula.
    if (text.size() > 1 && text.startsWith(QLatin1Char('='))) {
        entry.kind = CellEntry::Kind::Formula;
        entry.formula = text.mid(1);
        return entry;
    }
    entry.kind = CellEntry::Kind::Value;
    const QRegularExpressionMatch m = numberPattern().match(text);
    if (!m.hasMatch()) {
        entry.value = CellValue::text(text);
        return entry;
    }
    QString digits = m.captured(1) + m.captured(2);
    // Grouping commas go before conversion: '1,234.5' becomes 1234.5.
    digits.remove(QLatin1Char(','));
    if (!m.captured(3).isEmpty())
        digits += QLatin1Char('e') + m.captured(3);
    bool ok = false;
    double value = digits.toDouble(&ok);
    // Example: '1e400' matches the pattern but overflows, so it stays text.
    if (!ok || !std::isfinite(value)) {
        entry.value = CellValue::text(text);
        return entry;
    }
    if (!m.captured(4).isEmpty()) {
        value /= 100.0;
        // The format's decimals follow whether a point was typed: '3%' gives 0.03 with '0%',
        // '3.5%' gives 0.035 with '0.00%'.
        entry.numberFormat = m.captured(2).contains(QLatin1Char('.')) ? QStringLiteral("0.00%")
                                                                       : QStringLiteral("0%");
    }
    entry.value = CellValue::number(value);
    return entry;
}

}  // namespace corvanta
