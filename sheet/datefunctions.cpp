// Date and time worksheet functions on Excel's serial numbers (see dateserial.h).
#include "sheet/dateserial.h"
#include "sheet/functionargs.h"
#include "sheet/workbook.h"

#include <QDateTime>
#include <cmath>

namespace corvanta {

namespace {

// Whether the workbook counts serials from 1904; this flag is passed to the serial conversions
// below.
bool date1904(Call &call)
{
    return call.context().book.dateMode1904();
}

// A serial argument: a number, or a text reading as a number, date or time.
double serialArgument(Call &call, int i)
{
    // An error argument fails with that same error; a number is used as it is; a text such as
    // "13:30" is parsed as a date or time; anything else gives #VALUE!.
    const CellValue v = call.value(i);
    if (v.isError())
        Fail(v.toError());
    if (const auto n = ToNumber(v))
        return *n;
    if (v.isText()) {
        if (const auto d = ParseDateTimeText(v.toText(), date1904(call)))
            return *d;
    }
    Fail(CellError::Value);
}

CivilDate dateOf(Call &call, int i)
{
    CivilDate d;
    // A negative or non-finite serial, or one past year 9999, gives #NUM!.
    if (!SerialDate(serialArgument(call, i), date1904(call), &d))
        Fail(CellError::Num);
    return d;
}

// The seconds of the day a serial's fraction stands for, to the nearest second.
int secondsOf(Call &call, int i)
{
    const double serial = serialArgument(call, i);
    if (serial < 0)
        Fail(CellError::Num);
    // Only the fraction matters: serial 1.75 gives 0.75 * 86400 = 64800 seconds, which is 18:00.
    const double fraction = serial - std::floor(serial);
    // A fraction just below 1 can round to 86400; the modulo turns that into 0, so HOUR never
    // returns 24.
    return int(std::lround(fraction * 86400.0)) % 86400;
}

Operand dateFn(Call &call)
{
    double year = std::trunc(call.number(0));
    const double month = std::trunc(call.number(1));
    const double day = std::trunc(call.number(2));
    // Years 0 to 1899 are offsets from 1900, so DATE(108,1,1) falls in year 2008.
    if (year >= 0 && year < 1900)
        year += 1900;
    // These bounds keep the int conversions in range before DateSerial, and a resulting serial
    // below 0 also gives #NUM!.
    if (year < 0 || year >= 10000 || std::fabs(month) > 1e6 || std::fabs(day) > 1e8)
        Fail(CellError::Num);
    const double serial = DateSerial(int(year), int(month), int(day), date1904(call));
    if (serial < 0)
        Fail(CellError::Num);
    return NumberResult(serial);
}

Operand timeFn(Call &call)
{
    // Each part may be negative or overflow on its own; only the total must be non-negative:
    // TIME(0,-30,3600) is 1800 seconds, and TIME(25,0,0) wraps to 1/24 through fmod.
    const double seconds = std::trunc(call.number(0)) * 3600 + std::trunc(call.number(1)) * 60 + std::trunc(call.number(2));
    if (seconds < 0)
        Fail(CellError::Num);
    return NumberResult(std::fmod(seconds, 86400.0) / 86400.0);
}

double nowSerial(Call &call, bool withTime)
{
    const QDateTime now = QDateTime::currentDateTime();
    const QDate d = now.date();
    double serial = DateSerial(d.year(), d.month(), d.day(), date1904(call));
    if (withTime)
        serial += now.time().msecsSinceStartOfDay() / 86400000.0;
    return serial;
}

Operand weekdayFn(Call &call)
{
    const double serial = serialArgument(call, 0);
    if (serial < 0)
        Fail(CellError::Num);
    // Type 1 counts Sunday 1 to Saturday 7, type 2 counts Monday 1 to Sunday 7, and type 3 counts
    // Monday 0 to Sunday 6; any other type gives #NUM!.
    const int type = int(std::trunc(call.numberOr(1, 1)));
    const int sunday0 = SerialWeekday(serial, date1904(call));  // 0 Sunday
    switch (type) {
    case 1: return NumberResult(sunday0 + 1);
    case 2: return NumberResult((sunday0 + 6) % 7 + 1);
    case 3: return NumberResult((sunday0 + 6) % 7);
    default: Fail(CellError::Num);
    }
}

Operand dateValueFn(Call &call)
{
    const auto d = ParseDateTimeText(call.text(0), date1904(call));
    // A time-only text gives a serial below 1 and is rejected, so a date part is required; any
    // time part is dropped by floor.
    if (!d || *d < 1)
        Fail(CellError::Value);
    return NumberResult(std::floor(*d));
}

Operand timeValueFn(Call &call)
{
    const auto d = ParseDateTimeText(call.text(0), date1904(call));
    if (!d)
        Fail(CellError::Value);
    // Only the fraction is kept, so a date with a time yields the time, and a date alone yields 0.
    return NumberResult(*d - std::floor(*d));
}

}  // namespace

std::vector<WorksheetFunction> DateFunctions()
{
    // Each entry gives the name, the minimum and maximum argument counts, and the handler.
    return {
        {"DATE", 3, 3, dateFn, true},
        {"TIME", 3, 3, timeFn, true},
        {"YEAR", 1, 1, [](Call &c) { return NumberResult(dateOf(c, 0).year); }, true},
        {"MONTH", 1, 1, [](Call &c) { return NumberResult(dateOf(c, 0).month); }, true},
        {"DAY", 1, 1, [](Call &c) { return NumberResult(dateOf(c, 0).day); }, true},
        {"HOUR", 1, 1, [](Call &c) { return NumberResult(secondsOf(c, 0) / 3600); }, true},
        {"MINUTE", 1, 1, [](Call &c) { return NumberResult(secondsOf(c, 0) / 60 % 60); }, true},
        {"SECOND", 1, 1, [](Call &c) { return NumberResult(secondsOf(c, 0) % 60); }, true},
        {"WEEKDAY", 1, 2, weekdayFn, true},
        {"TODAY", 0, 0, [](Call &c) { return NumberResult(nowSerial(c, false)); }},
        {"NOW", 0, 0, [](Call &c) { return NumberResult(nowSerial(c, true)); }},
        {"DATEVALUE", 1, 1, dateValueFn, true},
        {"TIMEVALUE", 1, 1, timeValueFn, true},
    };
}

}  // namespace corvanta
