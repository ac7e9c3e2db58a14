#pragma once
// Excel's date serial numbers: days since 1900-01-00 (serial 1 is 1900-01-01), keeping Lotus'
// 1900-02-29 as serial 60; or, for 1904 workbooks, days since 1904-01-01 (serial 0).
// Fractions are the time of day.

#include <QString>
#include <optional>

namespace corvanta {

struct CivilDate
{
    int year = 1900;
    int month = 1;
    int day = 0;
};

// The serial of year-month-day; months and days beyond their range carry over (month 13 is
// January of the next year, day 0 the last day of the month before), as DATE does.
double DateSerial(int year, int month, int day, bool date1904);
// The date of a serial's whole part; false for a serial before the first day or after
// 9999-12-31.
bool SerialDate(double serial, bool date1904, CivilDate *date);
// Day of the week of a serial: 0 Sunday to 6 Saturday.
int SerialWeekday(double serial, bool date1904);
// The serial of a date or time as a user types it: 2009-1-31, 2009/1/31, 2009年1月31日,
// optionally followed by a time, or a time alone (13:30, 13:30:15); nullopt for other text.
std::optional<double> ParseDateTimeText(const QString &text, bool date1904);

}  // namespace corvanta
