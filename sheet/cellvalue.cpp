/*
 * Maps Excel error values to their display texts and BIFF codes through one seven-entry table, and
 * builds and reads CellValue. The order of the variant's alternatives matches the Type enum, so
 * the variant index serves as the type. Each accessor returns the held value only when the variant
 * holds that alternative, and otherwise falls back to 0, an empty text, false or #N/A.
 */
#include "sheet/cellvalue.h"

#include <array>

namespace corvanta {

namespace {

struct ErrorName
{
    CellError error;
    const char *text;
};

constexpr std::array<ErrorName, 7> kErrorNames = {{
    {CellError::Null, "#NULL!"},
    {CellError::Div0, "#DIV/0!"},
    {CellError::Value, "#VALUE!"},
    {CellError::Ref, "#REF!"},
    {CellError::Name, "#NAME?"},
    {CellError::Num, "#NUM!"},
    {CellError::NA, "#N/A"},
}};

}  // namespace

QString CellErrorText(CellError error)
{
    for (const ErrorName &e : kErrorNames) {
        if (e.error == error)
            return QLatin1String(e.text);
    }
    // This is reached when no table entry matches, for example a CellError cast from a byte
    // outside the table.
    return QStringLiteral("#N/A");
}

bool ParseCellError(const QString &text, CellError *error)
{
    for (const ErrorName &e : kErrorNames) {
        // Letter case is ignored, so "#n/a" reads as NA.
        if (text.compare(QLatin1String(e.text), Qt::CaseInsensitive) == 0) {
            *error = e.error;
            return true;
        }
    }
    return false;
}

bool CellErrorFromCode(quint8 code, CellError *error)
{
    for (const ErrorName &e : kErrorNames) {
        // Only codes listed in the table are accepted, so a byte from a file never becomes an
        // undefined CellError through a cast.
        if (quint8(e.error) == code) {
            *error = e.error;
            return true;
        }
    }
    return false;
}

CellValue CellValue::number(double value)
{
    // Each factory assigns to a default-constructed variant, and the argument's type picks the
    // alternative that is held.
    CellValue v;
    v.m_data = value;
    return v;
}

CellValue CellValue::text(const QString &value)
{
    CellValue v;
    v.m_data = value;
    return v;
}

CellValue CellValue::boolean(bool value)
{
    CellValue v;
    v.m_data = value;
    return v;
}

CellValue CellValue::error(CellError value)
{
    CellValue v;
    v.m_data = value;
    return v;
}

double CellValue::toNumber() const
{
    const double *d = std::get_if<double>(&m_data);
    return d ? *d : 0.0;
}

QString CellValue::toText() const
{
    const QString *s = std::get_if<QString>(&m_data);
    return s ? *s : QString();
}

bool CellValue::toBool() const
{
    const bool *b = std::get_if<bool>(&m_data);
    return b ? *b : false;
}

CellError CellValue::toError() const
{
    const CellError *e = std::get_if<CellError>(&m_data);
    // A value that is not an error reads as #N/A, the same fallback CellErrorText uses.
    return e ? *e : CellError::NA;
}

}  // namespace corvanta
