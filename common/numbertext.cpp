#include "common/numbertext.h"

#include "common/regional.h"

#include <QByteArray>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <locale.h>

namespace corvanta {

namespace {

constexpr QChar kBlank = QLatin1Char(' ');

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Reads the longest run of ASCII digits at pos on; returns its length.
qsizetype skipDigits(const QString &text, qsizetype &pos)
{
    const qsizetype start = pos;
    while (pos < text.size() && isDigit(text[pos]))
        ++pos;
    return pos - start;
}

void skipBlanks(const QString &text, qsizetype &pos)
{
    while (pos < text.size() && text[pos] == kBlank)
        ++pos;
}

void skipSign(const QString &text, qsizetype &pos)
{
    if (pos < text.size() && (text[pos] == QLatin1Char('+') || text[pos] == QLatin1Char('-')))
        ++pos;
}

// Scans number text; on success returns the number without its blanks, in C notation.
bool scanNumber(const QString &text, QByteArray &plain)
{
    qsizetype pos = 0;
    skipBlanks(text, pos);
    const qsizetype start = pos;
    skipSign(text, pos);
    if (skipDigits(text, pos) == 0)
        return false;
    if (pos < text.size() && text[pos] == kDecimalSeparator) {
        ++pos;
        skipDigits(text, pos);
    }
    if (pos < text.size() && (text[pos] == QLatin1Char('E') || text[pos] == QLatin1Char('e'))) {
        ++pos;
        skipSign(text, pos);
        if (skipDigits(text, pos) == 0)
            return false;
    }
    const qsizetype end = pos;
    skipBlanks(text, pos);
    if (pos != text.size())
        return false;
    plain = text.mid(start, end - start).toLatin1();
    plain.replace(char(kDecimalSeparator.unicode()), '.');
    return true;
}

// The C locale, whatever the process locale says; null when it cannot be made.
locale_t cLocale()
{
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    return locale;
}

double parseC(const QByteArray &plain)
{
    return cLocale() ? strtod_l(plain.constData(), nullptr, cLocale()) : std::strtod(plain.constData(), nullptr);
}

long double parseExtendedC(const QByteArray &plain)
{
    return cLocale() ? strtold_l(plain.constData(), nullptr, cLocale()) : std::strtold(plain.constData(), nullptr);
}

}  // namespace

bool IsNumberText(const QString &text, long double *value)
{
    QByteArray plain;
    if (!scanNumber(text, plain))
        return false;
    const long double number = parseExtendedC(plain);
    if (!std::isfinite(number))
        return false;
    *value = number;
    return true;
}

bool IsNumberText(const QString &text, double *value)
{
    QByteArray plain;
    if (!scanNumber(text, plain))
        return false;
    const double number = parseC(plain);
    if (!std::isfinite(number))
        return false;
    if (value)
        *value = number;
    return true;
}

bool IsIntegerText(const QString &text, int *value)
{
    qsizetype pos = 0;
    skipBlanks(text, pos);
    const bool negative = pos < text.size() && text[pos] == QLatin1Char('-');
    skipSign(text, pos);
    if (pos == text.size())
        return false;
    qint64 magnitude = 0;
    const qint64 limit = qint64(std::numeric_limits<int>::max()) + (negative ? 1 : 0);
    for (; pos < text.size(); ++pos) {
        if (!isDigit(text[pos]))
            return false;
        magnitude = magnitude * 10 + (text[pos].unicode() - '0');
        if (magnitude > limit)
            return false;
    }
    if (value)
        *value = int(negative ? -magnitude : magnitude);
    return true;
}

}  // namespace corvanta
