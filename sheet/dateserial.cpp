/*
 * Converts between Excel serial day numbers and calendar dates in both the 1900 and 1904 systems,
 * built on two day-count conversions relative to a fixed day. The 1900 system counts the
 * nonexistent leap day of 1900 as serial 60 and shows serial 0 as day 0 of January, so DateSerial
 * and SerialDate shift every serial from 61 onward by one day. ParseDateTimeText reads a
 * year-month-day text with -, / or CJK separators and an optional time, or a time alone, into a
 * serial.
 */
#include "sheet/dateserial.h"

#include <QRegularExpression>
#include <cmath>

namespace corvanta {

namespace {

// Days from 1970-01-01 to a proleptic Gregorian date (Howard Hinnant's algorithm).
long long daysFromCivil(long long y, long long m, long long d)
{
    // Counting years from March puts the leap day at the end of the year, so January and February
    // belong to the previous year.
    y -= m <= 2;
    // This floors the division for negative years, so each 400-year era spans exactly 146097 days.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400;
    const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

CivilDate civilFromDays(long long z)
{
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long doe = z - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    CivilDate c;
    c.day = int(doy - (153 * mp + 2) / 5 + 1);
    c.month = int(mp < 10 ? mp + 3 : mp - 9);
    c.year = int(yoe + era * 400 + (c.month <= 2));
    return c;
}

// In the 1900 system serial 1 is the day after this epoch; in the 1904 system serial 0 is the
// epoch day itself.
const long long kEpoch1900 = daysFromCivil(1899, 12, 31);  // serial 1 is the day after
const long long kEpoch1904 = daysFromCivil(1904, 1, 1);

}  // namespace

double DateSerial(int year, int month, int day, bool date1904)
{
    // Months carry over into years first, then days count from the month's first day.
    long long y = year + (month - 1 >= 0 ? (month - 1) / 12 : -((12 - month) / 12));
    long long m = ((month - 1) % 12 + 12) % 12 + 1;
    // Days carry over by plain arithmetic: day 0 is the last day of the previous month, and day 32
    // runs into the next month.
    const long long days = daysFromCivil(y, m, 1) + day - 1;
    if (date1904)
        return double(days - kEpoch1904);
    long long serial = days - kEpoch1900;
    if (serial >= 60)  // Lotus' 1900-02-29 comes before 1900-03-01
        ++serial;
    return double(serial);
}

bool SerialDate(double serial, bool date1904, CivilDate *date)
{
    // Negative, infinite and NaN serials are rejected before floor and the cast to long long.
    if (!std::isfinite(serial) || serial < 0 || serial >= 2958466)
        return false;
    long long whole = (long long)std::floor(serial);
    if (date1904) {
        *date = civilFromDays(whole + kEpoch1904);
        // A date past year 9999 is rejected only after the conversion.
        return date->year <= 9999;
    }
    if (whole == 0) {  // 1900-01-00, as Excel shows serial 0
        *date = CivilDate{1900, 1, 0};
        return true;
    }
    // Serial 60 is the leap day that the 1900 system counts but the calendar lacks, so from 61 on
    // one is taken off before converting.
    if (whole == 60) {
        *date = CivilDate{1900, 2, 29};
        return true;
    }
    if (whole > 60)
        --whole;
    *date = civilFromDays(whole + kEpoch1900);
    return date->year <= 9999;
}

int SerialWeekday(double serial, bool date1904)
{
    // For the 1904 system, adding 1462 moves the serial onto the 1900 count; the double modulo
    // keeps the result in 0 to 6 even at serial 0, which gives 6.
    long long whole = (long long)std::floor(serial);
    if (date1904)
        whole += 1462;
    // Serial 1 (1900-01-01) counts as a Sunday, as Excel counts it.
    return int(((whole - 1) % 7 + 7) % 7);
}

std::optional<double> ParseDateTimeText(const QString &text, bool date1904)
{
    // The patterns are static so they compile once; the date needs a four-digit year, a time after
    // it needs minutes, and seconds are optional.
    static const QRegularExpression date(QStringLiteral(
        R"(^\s*(\d{4})\s*[-/年]\s*(\d{1,2})\s*[-/月]\s*(\d{1,2})\s*日?\s*(?:(\d{1,2}):(\d{2})(?::(\d{2}))?)?\s*$)"));
    static const QRegularExpression time(QStringLiteral(R"(^\s*(\d{1,2}):(\d{2})(?::(\d{2}))?\s*$)"));
    QRegularExpressionMatch m = date.match(text);
    if (m.hasMatch()) {
        const int month = m.captured(2).toInt(), day = m.captured(3).toInt();
        // Only these ranges are checked, so day 31 in a 30-day month rolls into the next month
        // through DateSerial.
        if (month < 1 || month > 12 || day < 1 || day > 31)
            return std::nullopt;
        double serial = DateSerial(m.captured(1).toInt(), month, day, date1904);
        if (!m.captured(4).isEmpty())
            serial += (m.captured(4).toInt() * 3600 + m.captured(5).toInt() * 60 + m.captured(6).toInt()) / 86400.0;
        return serial;
    }
    m = time.match(text);
    if (m.hasMatch())
        return (m.captured(1).toInt() * 3600 + m.captured(2).toInt() * 60 + m.captured(3).toInt()) / 86400.0;
    return std::nullopt;
}

}  // namespace corvanta
