// Text worksheet functions: lengths and pieces, case, blanks, joining, searching and
// replacing, TEXT and VALUE. Lengths count characters (a Chinese character is one).
#include "sheet/cellentry.h"
#include "sheet/cellformat.h"
#include "sheet/criterion.h"
#include "sheet/dateserial.h"
#include "sheet/functionargs.h"
#include "sheet/workbook.h"

#include <cmath>

namespace corvanta {

namespace {

constexpr int kMaxTextLength = 32767;  // Excel's limit for a text

// Reads argument i as a character count, using fallback when it is absent. The fraction is cut
// toward zero and a negative count gives #VALUE!. Counts above kMaxTextLength are clamped so the
// int cast cannot overflow: 2.9 gives 2, and 1e12 gives 32767.
int count(Call &call, int i, double fallback)
{
    const double n = std::trunc(call.numberOr(i, fallback));
    if (n < 0)
        Fail(CellError::Value);
    return int(std::min(n, double(kMaxTextLength)));
}

// Results that can grow beyond their inputs (joins and replacements) pass through here, so a text
// longer than 32767 characters gives #VALUE! instead of a result.
Operand checked(const QString &text)
{
    if (text.size() > kMaxTextLength)
        Fail(CellError::Value);
    return TextResult(text);
}

Operand lenFn(Call &call)
{
    return NumberResult(double(call.text(0).size()));
}

Operand leftFn(Call &call)
{
    // With no count, one character is taken. QString::left stops at the end of the text, so
    // LEFT("abc", 10) is "abc".
    return TextResult(call.text(0).left(count(call, 1, 1)));
}

Operand rightFn(Call &call)
{
    return TextResult(call.text(0).right(count(call, 1, 1)));
}

Operand midFn(Call &call)
{
    const QString text = call.text(0);
    // start is 1-based and is cut toward zero before it is checked.
    const double start = std::trunc(call.number(1));
    const int n = count(call, 2, 0);
    if (start < 1)
        Fail(CellError::Value);
    // A start beyond the end gives an empty text, not an error: MID("abc", 4, 2) is "". With start
    // 3 and n 5, mid(2, 5) returns "c".
    if (start > text.size())
        return TextResult(QString());
    return TextResult(text.mid(qsizetype(start) - 1, n));
}

// TRIM: blanks (code 32) at both ends removed, runs inside cut to one.
Operand trimFn(Call &call)
{
    const QString text = call.text(0);
    QString out;
    out.reserve(text.size());
    // blank records that spaces were skipped. A single space is written only before the next
    // non-blank character, and only once out holds something. Leading and trailing spaces
    // therefore never appear: "  a   b " gives "a b". Tabs and other blanks are kept.
    bool blank = false;
    for (QChar c : text) {
        if (c == u' ') {
            blank = true;
            continue;
        }
        if (blank && !out.isEmpty())
            out += u' ';
        blank = false;
        out += c;
    }
    return TextResult(out);
}

Operand properFn(Call &call)
{
    // Everything is lowercased first. Then each letter that follows a non-letter, or starts the
    // text, is uppercased, so "o'neil 2nd" gives "O'Neil 2Nd".
    QString text = call.text(0).toLower();
    bool start = true;
    for (QChar &c : text) {
        if (start && c.isLetter())
            c = c.toUpper();
        start = !c.isLetter();
    }
    return TextResult(text);
}

Operand concatenateFn(Call &call)
{
    QString out;
    for (int i = 0; i < call.count(); ++i)
        out += call.text(i);
    // Only the joined result is length-checked; each single argument is not.
    return checked(out);
}

// TEXT(value, format): a number (or a text reading as one) shown with the format; another
// text is handed back as it is.
Operand textFn(Call &call)
{
    CellValue v = call.value(0);
    if (v.isError())
        Fail(v.toError());
    const QString format = call.text(1);
    // A text that converts to a number is formatted as that number, so "12" is treated like 12.
    // Any other text skips formatting.
    if (v.isText()) {
        const auto n = ToNumber(v);
        if (!n)
            return TextResult(v.toText());
        v = CellValue::number(*n);
    }
    // An empty argument is formatted as 0.
    if (v.isEmpty())
        v = CellValue::number(0);
    // The workbook's date mode is passed so date formats read the serial from the right base day.
    return TextResult(FormatCellValue(v, format, call.context().book.dateMode1904()));
}

Operand valueFn(Call &call)
{
    const CellValue v = call.value(0);
    if (v.isError())
        Fail(v.toError());
    if (v.isNumber() || v.isEmpty())
        return NumberResult(v.toNumber());
    // The Boolean check comes before ToNumber, so TRUE gives #VALUE! whatever ToNumber would make
    // of it.
    if (v.isBool())
        Fail(CellError::Value);
    if (const auto n = ToNumber(v))
        return NumberResult(*n);
    // A text that is not a number is tried as a date or time. The serial it returns follows the
    // workbook's 1900 or 1904 mode.
    if (const auto d = ParseDateTimeText(v.toText(), call.context().book.dateMode1904()))
        return NumberResult(*d);
    Fail(CellError::Value);
}

// FIND (letter case counts, no wildcards) and SEARCH (letter case ignored, wildcards).
Operand findFn(Call &call, bool search)
{
    const QString what = call.text(0);
    const QString within = call.text(1);
    const double start = std::trunc(call.numberOr(2, 1));
    // start may be one past the end, so FIND("", "abc", 4) reaches indexOf at position 3 and
    // returns 4.
    if (start < 1 || start > within.size() + 1)
        Fail(CellError::Value);
    const qsizetype from = qsizetype(start) - 1;
    qsizetype at = -1;
    // Only SEARCH uses the wildcard path. FIND looks for ? and * as plain characters.
    if (search && HasWildcards(what)) {
        QString pattern = WildcardExpression(what).pattern();
        // Two characters are cut from each end of the pattern that WildcardExpression builds.
        pattern.remove(0, 2).chop(2);  // not anchored: found anywhere
        const QRegularExpression re(pattern, QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
        // The match starts at from, but capturedStart is an index into the whole of within, so
        // adding 1 gives the 1-based position.
        const QRegularExpressionMatch m = re.match(within, from);
        at = m.hasMatch() ? m.capturedStart() : -1;
    } else {
        at = within.indexOf(what, from, search ? Qt::CaseInsensitive : Qt::CaseSensitive);
    }
    if (at < 0)
        Fail(CellError::Value);
    return NumberResult(double(at + 1));
}

Operand substituteFn(Call &call)
{
    QString text = call.text(0);
    const QString old = call.text(1);
    const QString replacement = call.text(2);
    // An empty old text leaves the text unchanged.
    if (old.isEmpty())
        return TextResult(text);
    // With no instance given, every occurrence is replaced.
    if (call.isMissing(3))
        return checked(text.replace(old, replacement));
    const double instance = std::trunc(call.number(3));
    if (instance < 1)
        Fail(CellError::Value);
    qsizetype at = -1;
    // Each search starts one character after the previous find, so overlapping occurrences count.
    // SUBSTITUTE("aaa", "aa", "x", 2) finds positions 0 and 1 and gives "ax". If there are fewer
    // occurrences than instance, the text is returned unchanged.
    for (double n = 0; n < instance; ++n) {
        at = text.indexOf(old, at + 1);
        if (at < 0)
            return TextResult(text);
    }
    return checked(text.replace(at, old.size(), replacement));
}

Operand replaceFn(Call &call)
{
    QString text = call.text(0);
    const double start = std::trunc(call.number(1));
    const int n = count(call, 2, 0);
    const QString replacement = call.text(3);
    if (start < 1)
        Fail(CellError::Value);
    // A start beyond the end is clamped to the text size, so the replacement is appended:
    // REPLACE("abc", 10, 1, "x") gives "abcx".
    const qsizetype at = qsizetype(std::min(start - 1, double(text.size())));
    return checked(text.replace(at, n, replacement));
}

Operand reptFn(Call &call)
{
    const QString text = call.text(0);
    const double n = std::trunc(call.number(1));
    // The length is checked in doubles before anything is built, so a huge n cannot overflow or
    // allocate. n = 0 gives an empty text.
    if (n < 0 || double(text.size()) * n > kMaxTextLength)
        Fail(CellError::Value);
    return TextResult(text.repeated(qsizetype(n)));
}

Operand exactFn(Call &call)
{
    // QString equality compares code units exactly, so letter case counts.
    return BoolResult(call.text(0) == call.text(1));
}

Operand tFn(Call &call)
{
    const CellValue v = call.value(0);
    if (v.isError())
        Fail(v.toError());
    // Numbers, Booleans and empty values give an empty text, while errors propagate.
    return TextResult(v.isText() ? v.toText() : QString());
}

Operand cleanFn(Call &call)
{
    QString out;
    for (QChar c : call.text(0)) {
        // Only codes 0 to 31 are removed; every other character is kept.
        if (c.unicode() >= 32)
            out += c;
    }
    return TextResult(out);
}

}  // namespace

std::vector<WorksheetFunction> TextFunctions()
{
    // Each entry gives the name, the smallest and largest argument counts, and the function that
    // computes it.
    return {
        {"LEN", 1, 1, lenFn, true},
        {"LEFT", 1, 2, leftFn, true},
        {"RIGHT", 1, 2, rightFn, true},
        {"MID", 3, 3, midFn, true},
        {"TRIM", 1, 1, trimFn, true},
        {"UPPER", 1, 1, [](Call &c) { return TextResult(c.text(0).toUpper()); }, true},
        {"LOWER", 1, 1, [](Call &c) { return TextResult(c.text(0).toLower()); }, true},
        {"PROPER", 1, 1, properFn, true},
        {"CONCATENATE", 1, 255, concatenateFn, true},
        {"TEXT", 2, 2, textFn, true},
        {"VALUE", 1, 1, valueFn, true},
        {"FIND", 2, 3, [](Call &c) { return findFn(c, false); }, true},
        {"SEARCH", 2, 3, [](Call &c) { return findFn(c, true); }, true},
        {"SUBSTITUTE", 3, 4, substituteFn, true},
        {"REPLACE", 4, 4, replaceFn, true},
        {"REPT", 2, 2, reptFn, true},
        {"EXACT", 2, 2, exactFn, true},
        {"T", 1, 1, tFn},
        {"CLEAN", 1, 1, cleanFn, true},
    };
}

}  // namespace corvanta
