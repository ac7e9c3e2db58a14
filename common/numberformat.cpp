#include "common/numberformat.h"

#include "common/decimaldigits.h"
#include "common/numbertext.h"
#include "common/regional.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <string>

namespace corvanta {

namespace {

constexpr QChar kDigit = QLatin1Char('0');
constexpr QChar kPoint = QLatin1Char('.');
constexpr QChar kGroup = QLatin1Char(',');
const QString kNotAvailable = QStringLiteral("N/A");

// What a pattern asks for: counts of digit places before and after its first ".".
struct PatternShape
{
    int wholePlaces = 0;
    int fractionPlaces = 0;
    bool grouped = false;
};

PatternShape shapeOf(const QString &pattern)
{
    PatternShape shape;
    bool afterPoint = false;
    for (const QChar c : pattern) {
        if (c == kPoint)
            afterPoint = true;
        else if (c == kGroup)
            shape.grouped = true;
        else if (c == kDigit)
            ++(afterPoint ? shape.fractionPlaces : shape.wholePlaces);
    }
    return shape;
}

// The whole digits padded to the pattern's whole places, each digit with the thousands
// separator that follows it.
QStringList wholeTokens(const std::string &digits, const PatternShape &shape)
{
    std::string whole = digits;
    if (int(whole.size()) < shape.wholePlaces)
        whole.insert(0, std::size_t(shape.wholePlaces) - whole.size(), '0');
    QStringList tokens;
    for (std::size_t i = 0; i < whole.size(); ++i) {
        QString token = QString(QLatin1Char(whole[i]));
        const std::size_t left = whole.size() - i - 1;
        if (shape.grouped && left > 0 && left % 3 == 0)
            token += kThousandSeparator;
        tokens << token;
    }
    return tokens;
}

// Lays the digits into the pattern: each "0" takes one digit, the first "0" of the whole part
// (or the first "0" at all when the pattern has no whole places) every surplus whole digit.
QString layOut(const QString &pattern, const PatternShape &shape, const QStringList &whole,
               const std::string &fraction)
{
    QString out;
    const qsizetype surplus = std::max<qsizetype>(0, whole.size() - shape.wholePlaces);
    qsizetype nextWhole = 0;
    std::size_t nextFraction = 0;
    bool afterPoint = false;
    bool placed = false;
    for (const QChar c : pattern) {
        if (c == kPoint) {
            afterPoint = true;
        } else if (c == kDigit) {
            if (!placed) {
                for (; nextWhole < surplus; ++nextWhole)
                    out += whole[nextWhole];
                placed = true;
            }
            if (!afterPoint) {
                out += whole[nextWhole++];
            } else {
                if (nextFraction == 0)
                    out += kDecimalSeparator;
                out += QLatin1Char(fraction[nextFraction++]);
            }
        } else if (c != kGroup) {
            out += c;
        }
    }
    return out;
}

QString fixedNotation(const DecimalDigits &number)
{
    const std::string whole = number.wholeDigits();
    const int fractionCount = std::max(0, int(number.digits().size()) - number.pointPos());
    QString out = whole.empty() ? QStringLiteral("0") : QString::fromLatin1(whole);
    if (fractionCount > 0)
        out += kDecimalSeparator + QString::fromLatin1(number.fractionDigits(fractionCount));
    return out;
}

QString scientificNotation(const DecimalDigits &number)
{
    const std::string &digits = number.digits();
    QString out = QString(QLatin1Char(digits[0]));
    if (digits.size() > 1)
        out += kDecimalSeparator + QString::fromLatin1(digits.substr(1));
    return out + QLatin1Char('E') + QString::number(number.pointPos() - 1);
}

}  // namespace

QString FormatNumber(long double value, const QString &pattern)
{
    if (pattern.isEmpty())
        return FormatGeneral(value);
    if (!std::isfinite(value))
        return kNotAvailable;
    const PatternShape shape = shapeOf(pattern);
    DecimalDigits number(value);
    number.roundToDecimals(shape.fractionPlaces);
    const QString sign = number.negative() && !number.isZero() ? QStringLiteral("-") : QString();
    const bool hasDigits = shape.wholePlaces + shape.fractionPlaces > 0;
    const QStringList whole = hasDigits ? wholeTokens(number.wholeDigits(), shape) : QStringList();
    return sign + layOut(pattern, shape, whole, number.fractionDigits(shape.fractionPlaces));
}

QString FormatGeneral(long double value)
{
    if (!std::isfinite(value))
        return kNotAvailable;
    const DecimalDigits number(value);
    if (number.isZero())
        return QStringLiteral("0");
    const QString sign = number.negative() ? QStringLiteral("-") : QString();
    const bool fixed = number.pointPos() <= DecimalDigits::kSignificant && number.pointPos() >= -3;
    return sign + (fixed ? fixedNotation(number) : scientificNotation(number));
}

QString DecimalPattern(const QString &fformat)
{
    int k = 0;
    if (!IsIntegerText(fformat, &k))
        return QStringLiteral("0");
    if (k < 0)
        return fformat;
    return QStringLiteral("0.") + QString(std::min(k, kMaxDecimals), kDigit);
}

QString GroupedPattern(const QString &fformat)
{
    return kGroup + DecimalPattern(fformat);
}

}  // namespace corvanta
