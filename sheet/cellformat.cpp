#include "sheet/cellformat.h"

#include <QRegularExpression>
#include <QStringList>
#include <cmath>

namespace corvanta {

namespace {

QString trimFraction(QString s)
{
    if (!s.contains(QLatin1Char('.')))
        return s;
    while (s.endsWith(QLatin1Char('0')))
        s.chop(1);
    if (s.endsWith(QLatin1Char('.')))
        s.chop(1);
    return s;
}

QString scientificText(double value)
{
    int exponent = int(std::floor(std::log10(std::fabs(value))));
    double mantissa = value / std::pow(10.0, exponent);
    QString m = trimFraction(QString::number(mantissa, 'f', 14));
    if (m == QLatin1String("10") || m == QLatin1String("-10")) {  // rounding carried over
        ++exponent;
        m = m.startsWith(QLatin1Char('-')) ? QStringLiteral("-1") : QStringLiteral("1");
    }
    const QString e = QString::number(std::abs(exponent)).rightJustified(2, QLatin1Char('0'));
    return m + QLatin1Char('E') + (exponent < 0 ? QLatin1Char('-') : QLatin1Char('+')) + e;
}

// Splits a format code at ";" outside quotes.
QStringList sections(const QString &code)
{
    QStringList out(QString{});
    bool quoted = false;
    for (int i = 0; i < code.size(); ++i) {
        const QChar c = code[i];
        if (c == u'"')
            quoted = !quoted;
        if (c == u'\\' && i + 1 < code.size()) {
            out.last() += c;
            out.last() += code[++i];
            continue;
        }
        if (c == u';' && !quoted)
            out.append(QString{});
        else
            out.last() += c;
    }
    return out;
}

struct NumberPattern
{
    QString prefix, suffix;
    int minInteger = 0;
    int decimals = 0;
    bool grouping = false;
    int percents = 0;
    bool dateLike = false;
};

NumberPattern analyse(const QString &section)
{
    NumberPattern p;
    bool inNumber = false, afterNumber = false, afterPoint = false, quoted = false;
    for (int i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        QString literal;
        if (quoted) {
            if (c == u'"')
                quoted = false;
            else
                literal = c;
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u'\\' && i + 1 < section.size()) {
            literal = section[++i];
        } else if (c == u'[') {
            const int close = section.indexOf(QLatin1Char(']'), i);
            i = close < 0 ? int(section.size()) : close;
        } else if (c == u'_' && i + 1 < section.size()) {
            ++i;
            literal = QStringLiteral(" ");
        } else if (c == u'*' && i + 1 < section.size()) {
            ++i;
        } else if (!afterNumber && (c == u'0' || c == u'#' || c == u'?' || c == u',' || c == u'.')) {
            inNumber = true;
            if (c == u'.')
                afterPoint = true;
            else if (c == u',')
                p.grouping = p.grouping || !afterPoint;
            else if (afterPoint)
                ++p.decimals;
            else if (c != u'#')
                ++p.minInteger;
        } else {
            if (c == u'%')
                ++p.percents;
            if (QStringLiteral("yYmMdDhHsS").contains(c))
                p.dateLike = true;
            if (inNumber)
                afterNumber = true;
            literal = c;
        }
        (inNumber ? p.suffix : p.prefix) += literal;
    }
    return p;
}

QString groupThousands(const QString &digits)
{
    QString out;
    for (int i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += QLatin1Char(',');
        out += digits[i];
    }
    return out;
}

QString formatWithPattern(double value, const NumberPattern &p)
{
    // Rounded at 15 significant digits first, as Excel shows numbers: 2.675 stays 2.675.
    const double shown = QString::number(std::fabs(value) * std::pow(100.0, p.percents), 'g', 15).toDouble();
    const double scaled = shown + shown * 1e-15;
    QString digits = QString::number(scaled, 'f', p.decimals);
    const qsizetype point = digits.indexOf(QLatin1Char('.'));
    QString whole = point < 0 ? digits : digits.left(point);
    const QString fraction = point < 0 ? QString() : digits.mid(point);
    if (whole == QLatin1String("0") && p.minInteger == 0)
        whole.clear();
    whole = whole.rightJustified(p.minInteger, QLatin1Char('0'));
    if (p.grouping)
        whole = groupThousands(whole);
    return p.prefix + whole + fraction + p.suffix;
}

}  // namespace

QString GeneralNumberText(double value)
{
    if (value == 0.0 || !std::isfinite(value))
        return QStringLiteral("0");
    const double magnitude = std::fabs(value);
    if (magnitude >= 1e15 || magnitude < 1e-4)
        return scientificText(value);
    const int wholeDigits = magnitude >= 1 ? int(std::floor(std::log10(magnitude))) + 1 : 0;
    QString text = QString::number(value, 'f', std::max(0, 15 - wholeDigits));
    if (magnitude < 1) {
        // 15 significant digits, counted from the first non-zero digit.
        const int zeros = -int(std::floor(std::log10(magnitude))) - 1;
        text = QString::number(value, 'f', 15 + zeros);
    }
    text = trimFraction(text);
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

bool IsPercentFormat(const QString &formatCode)
{
    return analyse(sections(formatCode).first()).percents > 0;
}

QString FormatCellValue(const CellValue &value, const QString &formatCode)
{
    switch (value.type()) {
    case CellValue::Type::Empty:
        return QString();
    case CellValue::Type::Text:
        return value.toText();
    case CellValue::Type::Bool:
        return value.toBool() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case CellValue::Type::Error:
        return CellErrorText(value.toError());
    case CellValue::Type::Number:
        break;
    }
    const double number = value.toNumber();
    const QStringList parts = sections(formatCode);
    const QString first = parts.first().trimmed();
    if (first.isEmpty() || first.compare(QLatin1String("General"), Qt::CaseInsensitive) == 0
        || first == QLatin1String("@"))
        return GeneralNumberText(number);
    QString section = parts.first();
    bool explicitSign = false;
    if (number < 0 && parts.size() >= 2) {
        section = parts[1];
        explicitSign = true;
    } else if (number == 0 && parts.size() >= 3) {
        section = parts[2];
    }
    const NumberPattern p = analyse(section);
    if (p.dateLike)
        return GeneralNumberText(number);
    QString text = formatWithPattern(number, p);
    const bool showsNonZero = text.contains(QRegularExpression(QStringLiteral("[1-9]")));
    if (number < 0 && !explicitSign && showsNonZero)
        text.prepend(QLatin1Char('-'));
    return text;
}

}  // namespace corvanta
