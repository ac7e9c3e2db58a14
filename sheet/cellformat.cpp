/*
 * Turns a cell value into the text a spreadsheet number format code shows. FormatCellValue splits
 * the code into ';' sections and picks one by sign or zero, or the fourth for text. formatSection
 * tokenizes the chosen section and sends the tokens down a date path, a fraction path or a number
 * path; the number path goes through layoutOf and shownNumber. General sections use
 * GeneralNumberText, which shows up to 15 significant digits and switches to scientific form for
 * very large or very small magnitudes.
 */
#include "sheet/cellformat.h"

#include "sheet/dateserial.h"
#include "sheet/decimalround.h"

#include <QStringList>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace corvanta {

namespace {

// The decimal digits and exponent of |value| at 15 significant digits.
struct Decimal
{
    QString digits;  // 15 digits, the first one non-zero
    int exponent = 0;  // the first digit stands for 10^exponent
};

Decimal decimalOf(double value)
{
    char text[40];
    // %.14e gives one digit before the point and 14 after. Example: 1234.5 gives
    // "1.23450000000000e+03", so digits are "123450000000000" and the exponent is 3.
    std::snprintf(text, sizeof text, "%.14e", std::fabs(value));
    Decimal d;
    const char *p = text;
    for (; *p && *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9')
            d.digits += QLatin1Char(*p);
    }
    // p stands on 'e'; atoi reads the signed exponent after it.
    d.exponent = std::atoi(p + 1);
    return d;
}

// Text without a point is returned as it is, so '100' keeps its zeros.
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

// General's scientific form: up to 15 significant digits, "E+20", "E-05".
QString scientificText(double value)
{
    const Decimal d = decimalOf(value);
    QString m = d.digits.left(1);
    // Trims the 14 digits after the first by treating them as a fraction. '0.2345000…' becomes
    // '0.2345', and mid(1) keeps '.2345'; when all of them are zero, it keeps nothing. Example:
    // 1.5e20 gives '1.5E+20'.
    const QString rest = trimFraction(QStringLiteral("0.") + d.digits.mid(1)).mid(1);
    m += rest;
    // At least two exponent digits: 5 becomes '05'.
    const QString e = QString::number(std::abs(d.exponent)).rightJustified(2, QLatin1Char('0'));
    return (value < 0 ? QStringLiteral("-") : QString()) + m + QLatin1Char('E')
        + (d.exponent < 0 ? QLatin1Char('-') : QLatin1Char('+')) + e;
}

// Splits a format code at ";" outside quotes and brackets.
QStringList sections(const QString &code)
{
    // Starts with one empty section, so an empty code still yields one section.
    QStringList out(QString{});
    bool quoted = false, bracket = false;
    for (int i = 0; i < code.size(); ++i) {
        const QChar c = code[i];
        if (c == u'"' && !bracket)
            quoted = !quoted;
        else if (c == u'[' && !quoted)
            bracket = true;
        else if (c == u']' && !quoted)
            bracket = false;
        // A backslash and the character after it are copied as a pair, so an escaped ';' does not
        // split.
        if (c == u'\\' && i + 1 < code.size()) {
            out.last() += c;
            out.last() += code[++i];
            continue;
        }
        if (c == u';' && !quoted && !bracket)
            out.append(QString{});
        else
            out.last() += c;
    }
    return out;
}

struct Token
{
    enum Kind { Literal, Digit, Point, Comma, Percent, Exponent, Slash, At, DatePart, Elapsed, AmPm };
    Kind kind;
    QString text;  // Literal: the text; Digit: "0", "#" or "?"; DatePart/Elapsed: the code
};

std::vector<Token> tokenize(const QString &s)
{
    std::vector<Token> out;
    // Adjacent literal characters merge into one token.
    auto literal = [&](const QString &t) {
        if (!out.empty() && out.back().kind == Token::Literal)
            out.back().text += t;
        else
            out.push_back(Token{Token::Literal, t});
    };
    for (int i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        const QChar lower = c.toLower();
        if (c == u'"') {
            const int close = int(s.indexOf(QLatin1Char('"'), i + 1));
            // A quoted run becomes a literal; an unclosed quote takes the rest of the section.
            literal(s.mid(i + 1, (close < 0 ? s.size() : close) - i - 1));
            i = close < 0 ? int(s.size()) : close;
        } else if (c == u'\\' && i + 1 < s.size()) {
            literal(QString(s[++i]));
        } else if (c == u'_' && i + 1 < s.size()) {
            ++i;
            literal(QStringLiteral(" "));
        } else if (c == u'*' && i + 1 < s.size()) {
            ++i;
        } else if (c == u'[') {
            const int close = int(s.indexOf(QLatin1Char(']'), i));
            const QString inner = s.mid(i + 1, (close < 0 ? s.size() : close) - i - 1);
            i = close < 0 ? int(s.size()) : close;
            const QString code = inner.toLower();
            // A bracket holding only repeats of one of h, m or s ([h], [mm], [ss]) becomes an
            // elapsed-time token. A bracket starting with '$' adds the text before its first '-'
            // as a literal. Any other bracket content is dropped.
            if (!code.isEmpty() && (code.count(code[0]) == code.size()) && QStringLiteral("hms").contains(code[0]))
                out.push_back(Token{Token::Elapsed, code});
            else if (inner.startsWith(QLatin1Char('$')))  // [$¥-804]: a currency sign
                literal(inner.mid(1).section(QLatin1Char('-'), 0, 0));
        } else if (c == u'0' || c == u'#' || c == u'?') {
            out.push_back(Token{Token::Digit, QString(c)});
        } else if (c == u'.') {
            out.push_back(Token{Token::Point, QStringLiteral(".")});
        } else if (c == u',') {
            out.push_back(Token{Token::Comma, QStringLiteral(",")});
        } else if (c == u'%') {
            out.push_back(Token{Token::Percent, QStringLiteral("%")});
        } else if (lower == u'e' && i + 1 < s.size() && (s[i + 1] == u'+' || s[i + 1] == u'-')) {
            out.push_back(Token{Token::Exponent, QString(s[++i])});
        } else if (c == u'/') {
            out.push_back(Token{Token::Slash, QStringLiteral("/")});
        } else if (c == u'@') {
            out.push_back(Token{Token::At, QString()});
        } else if (s.mid(i, 5).compare(QLatin1String("AM/PM"), Qt::CaseInsensitive) == 0) {
            out.push_back(Token{Token::AmPm, QStringLiteral("AM/PM")});
            i += 4;
        } else if (s.mid(i, 3).compare(QLatin1String("A/P"), Qt::CaseInsensitive) == 0) {
            out.push_back(Token{Token::AmPm, QStringLiteral("A/P")});
            i += 2;
        } else if (s.mid(i, 5) == QStringLiteral("上午/下午")) {
            out.push_back(Token{Token::AmPm, QStringLiteral("上午/下午")});
            i += 4;
        } else if (QStringLiteral("ymdhs").contains(lower)) {
            int j = i;
            while (j < s.size() && s[j].toLower() == lower)
                ++j;
            out.push_back(Token{Token::DatePart, QString(j - i, lower)});
            i = j - 1;
        } else {
            literal(QString(c));
        }
    }
    return out;
}

bool isDate(const std::vector<Token> &tokens)
{
    for (const Token &t : tokens) {
        if (t.kind == Token::DatePart || t.kind == Token::Elapsed || t.kind == Token::AmPm)
            return true;
    }
    return false;
}

QString groupThousands(const QString &digits)
{
    QString out;
    for (int i = 0; i < digits.size(); ++i) {
        // A comma goes before each group of three digits counted from the right: '1234567' gives
        // '1,234,567'.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += QLatin1Char(',');
        out += digits[i];
    }
    return out;
}

// --- dates and times ----------------------------------------------------------------

QString twoDigits(int n)
{
    return QString::number(n).rightJustified(2, QLatin1Char('0'));
}

// A serial's date and time as a format shows them: rounded to the seconds (or the fractions
// of a second) the format shows, carrying into the next minute, hour and day.
struct DateTime
{
    CivilDate date;
    double days = 0;         // the serial's whole days
    long long seconds = 0;   // whole seconds of the day
    double fraction = 0;     // of the second
    bool twelveHours = false;
    int secondDecimals = 0;
    bool date1904 = false;

    int hour() const { return int(seconds / 3600); }
    int minute() const { return int(seconds / 60 % 60); }
    int second() const { return int(seconds % 60); }
};

bool secondsPoint(const std::vector<Token> &tokens, size_t i)
{
    // A point right after a seconds part starts fractional seconds, as in 'ss.00'.
    return tokens[i].kind == Token::Point && i > 0 && tokens[i - 1].kind == Token::DatePart && tokens[i - 1].text[0] == u's';
}

bool dateTimeOf(double serial, const std::vector<Token> &tokens, bool date1904, DateTime *t)
{
    t->date1904 = date1904;
    for (size_t i = 0; i < tokens.size(); ++i) {
        // An AM/PM token anywhere in the section switches hours to the 12-hour clock.
        t->twelveHours = t->twelveHours || tokens[i].kind == Token::AmPm;
        if (secondsPoint(tokens, i)) {
            // Counts the placeholders after that point: 'ss.00' gives 2.
            for (size_t j = i + 1; j < tokens.size() && tokens[j].kind == Token::Digit; ++j)
                ++t->secondDecimals;
        }
    }
    const double scale = std::pow(10.0, t->secondDecimals);
    // Rounds to the shown precision before splitting, so a carry reaches minutes, hours and days.
    // Example: with no decimals, serial 0.99999999 is 86399.999 s, which rounds to 86400, giving
    // day 1 at 00:00:00.
    const double total = std::round(serial * 86400.0 * scale) / scale;
    t->days = std::floor(total / 86400.0);
    const double secondsOfDay = total - t->days * 86400.0;
    t->seconds = (long long)std::floor(secondsOfDay);
    t->fraction = secondsOfDay - double(t->seconds);
    // False when SerialDate cannot turn the day count into a date.
    return SerialDate(t->days, date1904, &t->date);
}

// m and mm are minutes right after an hour or right before seconds, the month otherwise.
bool isMinutes(const std::vector<Token> &tokens, size_t i)
{
    // Checks the nearest earlier date or elapsed part first. When there is one, only an 'h' there
    // makes minutes, and the later parts are not looked at.
    for (size_t j = i; j-- > 0;) {
        if (tokens[j].kind == Token::DatePart || tokens[j].kind == Token::Elapsed)
            return tokens[j].text[0] == u'h';
    }
    for (size_t j = i + 1; j < tokens.size(); ++j) {
        if (tokens[j].kind == Token::DatePart || tokens[j].kind == Token::Elapsed)
            return tokens[j].text[0] == u's';
    }
    return false;
}

QString datePartText(const std::vector<Token> &tokens, size_t i, const DateTime &t)
{
    static const char *months[] = {"January", "February", "March", "April", "May", "June", "July",
                                   "August", "September", "October", "November", "December"};
    static const char *weekdays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    const int n = int(tokens[i].text.size());
    // One letter shows the number as it is; two pad it to two digits.
    auto number = [n](int v) { return n == 1 ? QString::number(v) : twoDigits(v); };
    switch (tokens[i].text[0].unicode()) {
    case u'y':
        // y and yy show the last two digits of the year; three or more letters show the full year.
        return n <= 2 ? twoDigits(t.date.year % 100) : QString::number(t.date.year);
    case u'd': {
        if (n <= 2)
            return number(t.date.day);
        // ddd gives the weekday's first three letters; dddd and longer give the whole name.
        const QString name = QLatin1String(weekdays[SerialWeekday(t.days, t.date1904)]);
        return n == 3 ? name.left(3) : name;
    }
    case u'h':
        // On the 12-hour clock, hours 0 and 12 both show 12, and hour 13 shows 1.
        return number(t.twelveHours ? (t.hour() % 12 == 0 ? 12 : t.hour() % 12) : t.hour());
    case u's':
        return number(t.second());
    default: {
        if (n <= 2)
            return isMinutes(tokens, i) ? number(t.minute()) : number(t.date.month);
        const QString name = QLatin1String(months[t.date.month - 1]);
        // mmm gives the short month name, mmmm the full one, and mmmmm or longer its first letter.
        return n == 3 ? name.left(3) : n == 4 ? name : name.left(1);
    }
    }
}

QString formatDate(double serial, const std::vector<Token> &tokens, bool date1904)
{
    DateTime t;
    if (!dateTimeOf(serial, tokens, date1904, &t))
        return QString(11, QLatin1Char('#'));
    QString out;
    for (size_t i = 0; i < tokens.size(); ++i) {
        const Token &token = tokens[i];
        switch (token.kind) {
        case Token::DatePart:
            out += datePartText(tokens, i, t);
            break;
        case Token::Elapsed: {
            const double total = t.days * 86400.0 + double(t.seconds);
            const char unit = char(token.text[0].unicode());
            // Elapsed parts count the whole span from serial zero: [h] of 1.5 days shows 36, not
            // 12.
            const long long value = (long long)std::floor(unit == 'h' ? total / 3600 : unit == 'm' ? total / 60 : total);
            // Padded to the bracket's letter count: [hh] of 5 shows 05.
            out += QString::number(value).rightJustified(int(token.text.size()), QLatin1Char('0'));
            break;
        }
        case Token::AmPm:
            if (token.text == QStringLiteral("上午/下午"))
                out += t.hour() < 12 ? QStringLiteral("上午") : QStringLiteral("下午");
            else if (token.text == QLatin1String("A/P"))
                out += t.hour() < 12 ? QStringLiteral("A") : QStringLiteral("P");
            else
                out += t.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
            break;
        case Token::Point:
            out += QLatin1Char('.');
            // For the point after seconds, writes the already rounded fraction and skips its
            // placeholder tokens. Example: fraction 0.05 with two places gives '05'.
            if (t.secondDecimals > 0 && secondsPoint(tokens, i)) {
                const double scale = std::pow(10.0, t.secondDecimals);
                out += QString::number(std::round(t.fraction * scale), 'f', 0).rightJustified(t.secondDecimals, QLatin1Char('0'));
                i += size_t(t.secondDecimals);
            }
            break;
        case Token::Literal:
        case Token::Slash:
        case Token::Comma:
        case Token::Percent:
            out += token.text;
            break;
        // Digit placeholders outside the seconds decimals, At and Exponent tokens show nothing in
        // a date.
        default:
            break;
        }
    }
    return out;
}

// --- numbers ------------------------------------------------------------------------

struct NumberLayout
{
    // integerPlaces counts placeholders before the point; minInteger counts only the '0's among
    // them, which set the fewest integer digits shown.
    int integerPlaces = 0, minInteger = 0;
    QString decimalPlaces;   // the placeholders after the point
    int exponentPlaces = 0;
    // Each '%' multiplies by 100; each scaling comma divides by 1000.
    int percents = 0, scaling = 0;
    bool grouping = false, hasPoint = false, hasExponent = false;
};

NumberLayout layoutOf(const std::vector<Token> &tokens)
{
    NumberLayout l;
    bool afterPoint = false, afterExponent = false;
    for (size_t i = 0; i < tokens.size(); ++i) {
        const Token &t = tokens[i];
        switch (t.kind) {
        case Token::Digit:
            if (afterExponent) {
                ++l.exponentPlaces;
            } else if (afterPoint) {
                l.decimalPlaces += t.text;
            } else {
                ++l.integerPlaces;
                if (t.text == QLatin1String("0"))
                    ++l.minInteger;
            }
            break;
        case Token::Point:
            // A point after the exponent is not a decimal point and clears hasPoint.
            afterPoint = l.hasPoint = !afterExponent;
            break;
        case Token::Comma:
            // A comma followed by a placeholder in the integer part turns on grouping once a
            // placeholder came before it, as in '#,##0'. Any other comma after the digits, or
            // after the point, is a scaling comma.
            if (i + 1 < tokens.size() && tokens[i + 1].kind == Token::Digit && !afterPoint)
                l.grouping = l.grouping || l.integerPlaces > 0;
            else if (l.integerPlaces > 0 || afterPoint)
                ++l.scaling;  // "0," shows thousands
            break;
        case Token::Percent:
            ++l.percents;
            break;
        case Token::Exponent:
            afterExponent = l.hasExponent = true;
            break;
        default:
            break;
        }
    }
    return l;
}

// The decimal part for the placeholders: "0" keeps its digit, "#" drops a trailing zero,
// "?" turns it into a blank.
QString decimalText(const QString &digits, const QString &places)
{
    QString out = digits;
    for (int i = int(places.size()) - 1; i >= 0 && out[i] == u'0'; --i) {
        if (places[i] == u'0')
            break;
        if (places[i] == u'#')
            out.chop(1);
        else
            out[i] = u' ';
    }
    return out;
}

QString fixedDigits(double value, int decimals)
{
    // Rounds with RoundDecimal in HalfAwayFromZero mode, then prints exactly decimals places.
    const double rounded = RoundDecimal(value, decimals, RoundMode::HalfAwayFromZero);
    return QString::number(rounded, 'f', decimals);
}

// The digits a number shows in the layout: integer part, decimal part, exponent.
struct Shown
{
    QString integer, decimals, exponent;
    QChar exponentSign;
};

Shown shownNumber(double value, const NumberLayout &l, const QString &exponentSign)
{
    Shown s;
    const int places = int(l.decimalPlaces.size());
    if (l.hasExponent) {
        // Engineering notation when the whole part has several places: exponent a multiple of them.
        const int step = l.integerPlaces > 1 ? l.integerPlaces : 1;
        int exponent = 0;
        double mantissa = value;
        if (value != 0) {
            const Decimal d = decimalOf(value);
            exponent = d.exponent;
            if (step > 1)
                exponent = int(std::floor(double(exponent) / step)) * step;
            else if (l.minInteger == 0 && l.integerPlaces == 0)
                exponent += 1;
            // Builds the mantissa from the decimal digits instead of dividing: it is 0.digits
            // times 10 to the power (exponent + 1 - chosen exponent).
            mantissa = std::strtod((QStringLiteral("0.") + d.digits + QStringLiteral("e") + QString::number(d.exponent + 1 - exponent)).toLatin1().constData(), nullptr);
        }
        QString text = fixedDigits(mantissa, places);
        if (value != 0 && step == 1 && std::fabs(std::strtod(text.toLatin1().constData(), nullptr)) >= 10) {
            ++exponent;  // 9.999 shown with two decimals is 10.00: one more in the exponent
            text = fixedDigits(mantissa / 10, places);
        }
        const qsizetype point = text.indexOf(QLatin1Char('.'));
        s.integer = point < 0 ? text : text.left(point);
        s.decimals = point < 0 ? QString() : text.mid(point + 1);
        // Padded to the placeholders after E: 'E+00' shows exponent 5 as 05.
        s.exponent = QString::number(std::abs(exponent)).rightJustified(l.exponentPlaces, QLatin1Char('0'));
        // A '+' in the code shows a sign for exponents that are not negative; a negative exponent
        // always shows '-'.
        s.exponentSign = exponent < 0 ? QLatin1Char('-') : (exponentSign == QLatin1String("+") ? QLatin1Char('+') : QChar());
        return s;
    }
    const QString text = fixedDigits(value, places);
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    s.integer = point < 0 ? text : text.left(point);
    s.decimals = point < 0 ? QString() : text.mid(point + 1);
    return s;
}

QString formatNumber(double value, const std::vector<Token> &tokens)
{
    const NumberLayout l = layoutOf(tokens);
    // Works on the magnitude; FormatCellValue adds any sign. Example: '0.0%' turns 0.125 into
    // 12.5.
    double v = std::fabs(value) * std::pow(100.0, l.percents) / std::pow(1000.0, l.scaling);
    QString exponentSign;
    for (const Token &t : tokens) {
        if (t.kind == Token::Exponent)
            exponentSign = t.text;
    }
    Shown s = shownNumber(v, l, exponentSign);
    // With no '0' before the point, a zero integer part shows nothing: '#.00' of 0.5 gives '.50'.
    if (s.integer == QLatin1String("0") && l.minInteger == 0)
        s.integer.clear();
    // Padded with zeros to the count of '0' placeholders: '000' of 7 gives '007'.
    s.integer = s.integer.rightJustified(l.minInteger, QLatin1Char('0'));
    if (l.grouping)
        s.integer = groupThousands(s.integer);
    QString out;
    bool integerDone = false, decimalsDone = false, afterExponent = false;
    // Writes the integer digits once, at the first placeholder, and the decimals once, at the
    // point. Later placeholders add nothing, because their digits are already in those strings.
    for (const Token &t : tokens) {
        switch (t.kind) {
        case Token::Digit:
            if (afterExponent || integerDone)
                break;
            out += s.integer;
            integerDone = true;
            break;
        case Token::Point:
            if (afterExponent)
                break;
            if (!integerDone) {
                out += s.integer;
                integerDone = true;
            }
            if (!decimalsDone) {
                out += QLatin1Char('.') + decimalText(s.decimals, l.decimalPlaces);
                decimalsDone = true;
            }
            break;
        case Token::Exponent:
            if (!integerDone) {
                out += s.integer;
                integerDone = true;
            }
            out += QLatin1Char('E');
            if (!s.exponentSign.isNull())
                out += s.exponentSign;
            out += s.exponent;
            afterExponent = true;
            break;
        case Token::Literal:
        case Token::Percent:
        case Token::Slash:
            out += t.text;
            break;
        default:
            break;
        }
    }
    return out;
}

// "# ?/?", "?/8": a whole part, then the nearest fraction with the denominator the
// placeholders allow.
QString formatFraction(double value, const std::vector<Token> &tokens, size_t slash)
{
    // The numerator's placeholders are the digits just before the slash; any digit before them
    // means a whole part is shown.
    size_t numStart = slash;
    while (numStart > 0 && tokens[numStart - 1].kind == Token::Digit)
        --numStart;
    bool hasWhole = false;
    for (size_t i = 0; i < numStart; ++i)
        hasWhole = hasWhole || tokens[i].kind == Token::Digit;
    int denominatorPlaces = 0;
    int fixedDenominator = 0;
    size_t after = slash + 1;
    for (; after < tokens.size() && tokens[after].kind == Token::Digit; ++after)
        ++denominatorPlaces;
    // A literal right after the slash, as in '?/8', fixes the denominator.
    if (denominatorPlaces == 0 && after < tokens.size() && tokens[after].kind == Token::Literal) {
        fixedDenominator = tokens[after].text.toInt();
        ++after;
    }
    const double v = std::fabs(value);
    const double whole = hasWhole ? std::floor(v) : 0.0;
    const double part = v - whole;
    long long num = 0, den = 1;
    if (fixedDenominator > 0) {
        den = fixedDenominator;
        num = std::llround(part * den);
    } else {
        // Otherwise tries every denominator up to 10^places - 1 (at least 9) and keeps the closest
        // fraction. The 1e-15 margin keeps the smallest denominator among ties. Example: 0.333
        // with '?/?' gives 1/3.
        const long long maxDen = (long long)std::pow(10.0, std::max(1, denominatorPlaces)) - 1;
        double best = 2;
        for (long long d = 1; d <= maxDen; ++d) {
            const long long n = std::llround(part * double(d));
            const double error = std::fabs(part - double(n) / double(d));
            if (error < best - 1e-15) {
                best = error;
                num = n;
                den = d;
            }
        }
    }
    double shownWhole = whole;
    // A fraction that rounds to 1 carries into the whole part. Example: with '# ?/?', 2.98 gives
    // 1/1, so it shows 3.
    if (hasWhole && num == den) {
        shownWhole += 1;
        num = 0;
    }
    QString out;
    for (size_t i = 0; i < numStart; ++i) {
        if (tokens[i].kind == Token::Literal)
            out += tokens[i].text;
    }
    QString result;
    // The whole number is left out when it is zero and a fraction follows: 0.5 gives '1/2'. A
    // value with neither part shows '0'.
    if (hasWhole && (shownWhole != 0 || num == 0))
        result += QString::number(shownWhole, 'f', 0);
    if (num != 0) {
        if (!result.isEmpty())
            result += QLatin1Char(' ');
        result += QStringLiteral("%1/%2").arg(num).arg(den);
    } else if (result.isEmpty()) {
        result = QStringLiteral("0");
    }
    // Trimming drops the blank between the whole placeholder and the numerator, as well as any
    // leading blank.
    out = out.trimmed() + result;
    for (size_t i = after; i < tokens.size(); ++i) {
        if (tokens[i].kind == Token::Literal)
            out += tokens[i].text;
    }
    return out;
}

QString formatSection(double value, const QString &section, bool date1904)
{
    const std::vector<Token> tokens = tokenize(section);
    if (isDate(tokens)) {
        // A negative serial shows as eleven '#' instead of a date.
        if (value < 0)
            return QString(11, QLatin1Char('#'));
        return formatDate(value, tokens, date1904);
    }
    for (size_t i = 0; i < tokens.size(); ++i) {
        // A slash right after a placeholder makes a fraction; any other slash is plain text.
        if (tokens[i].kind == Token::Slash && i > 0 && tokens[i - 1].kind == Token::Digit)
            return formatFraction(value, tokens, i);
    }
    bool anyDigit = false;
    for (const Token &t : tokens)
        anyDigit = anyDigit || t.kind == Token::Digit;
    if (!anyDigit) {  // only its own characters
        QString out;
        for (const Token &t : tokens) {
            if (t.kind == Token::Literal || t.kind == Token::Percent)
                out += t.text;
        }
        return out;
    }
    return formatNumber(value, tokens);
}

bool isGeneral(const QString &section)
{
    const QString s = section.trimmed();
    // An empty section counts as General too.
    return s.isEmpty() || s.compare(QLatin1String("General"), Qt::CaseInsensitive) == 0
        || s.compare(QStringLiteral("G/通用格式"), Qt::CaseInsensitive) == 0;
}

QString textWithSection(const QString &text, const QString &section)
{
    QString out;
    for (const Token &t : tokenize(section)) {
        // '@' stands for the text; every other non-literal token is dropped.
        if (t.kind == Token::At)
            out += text;
        else if (t.kind == Token::Literal)
            out += t.text;
    }
    return out;
}

}  // namespace

QString GeneralNumberText(double value)
{
    // Zero, infinities and NaN all show as '0'.
    if (value == 0.0 || !std::isfinite(value))
        return QStringLiteral("0");
    const double magnitude = std::fabs(value);
    // Example: 1e15 shows as 1E+15 and 0.00005 as 5E-05.
    if (magnitude >= 1e15 || magnitude < 1e-4)
        return scientificText(value);
    // 15 significant digits in fixed notation, trailing zeros dropped.
    const Decimal d = decimalOf(value);
    QString text;
    if (d.exponent >= 0) {
        // Puts the point after exponent + 1 digits, so 1234.5 becomes '1234.50000000000' before
        // trimming. A small value gets leading zeros: 0.00123 has exponent -3, so it gives '0.00'
        // followed by the digits.
        text = d.digits.left(d.exponent + 1) + QLatin1Char('.') + d.digits.mid(d.exponent + 1);
    } else {
        text = QStringLiteral("0.") + QString(-d.exponent - 1, QLatin1Char('0')) + d.digits;
    }
    text = trimFraction(text);
    if (text == QLatin1String("0"))
        return text;
    return value < 0 ? QLatin1Char('-') + text : text;
}

bool IsPercentFormat(const QString &formatCode)
{
    // Only the first section is looked at.
    for (const Token &t : tokenize(sections(formatCode).first())) {
        if (t.kind == Token::Percent)
            return true;
    }
    return false;
}

bool IsDateFormat(const QString &formatCode)
{
    return isDate(tokenize(sections(formatCode).first()));
}

QString FormatCellValue(const CellValue &value, const QString &formatCode, bool date1904)
{
    const QStringList parts = sections(formatCode);
    switch (value.type()) {
    case CellValue::Type::Empty:
        return QString();
    case CellValue::Type::Text:
        // Text uses the fourth section when there is one. Otherwise it uses the first section only
        // if that holds '@', and failing that the text shows unchanged.
        if (parts.size() >= 4)
            return textWithSection(value.toText(), parts[3]);
        if (parts.first().contains(QLatin1Char('@')))
            return textWithSection(value.toText(), parts.first());
        return value.toText();
    case CellValue::Type::Bool:
        return value.toBool() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case CellValue::Type::Error:
        return CellErrorText(value.toError());
    case CellValue::Type::Number:
        break;
    }
    const double number = value.toNumber();
    // A General or '@' first section shows numbers in General form, whatever the later sections
    // say.
    if (isGeneral(parts.first()) || parts.first().trimmed() == QLatin1String("@"))
        return GeneralNumberText(number);
    QString section = parts.first();
    bool explicitSign = false;
    // A negative number takes the second section and is shown by magnitude, since that section
    // spells out its own sign. Zero takes the third section when there is one.
    if (number < 0 && parts.size() >= 2) {
        section = parts[1];
        explicitSign = true;
    } else if (number == 0 && parts.size() >= 3) {
        section = parts[2];
    }
    if (isGeneral(section))
        return GeneralNumberText(explicitSign ? std::fabs(number) : number);
    QString text = formatSection(explicitSign ? std::fabs(number) : number, section, date1904);
    // A minus is added only when the text shows a non-zero digit: -0.001 with '0.00' shows '0.00'.
    // Date sections never get one.
    const bool showsNonZero = std::any_of(text.begin(), text.end(), [](QChar c) { return c >= u'1' && c <= u'9'; });
    if (number < 0 && !explicitSign && showsNonZero && !IsDateFormat(section))
        text.prepend(QLatin1Char('-'));
    return text;
}

}  // namespace corvanta
