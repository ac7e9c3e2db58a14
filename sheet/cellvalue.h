#pragma once
// The value of a workbook cell: nothing, a number, a text, a Boolean or an error value.
// A formula cell keeps its last result as one of these.

#include <QString>
#include <QtGlobal>
#include <variant>

namespace corvanta {

// Excel's error values, with the codes BIFF8 stores for them.
enum class CellError : quint8 {
    Null = 0x00,   // #NULL!
    Div0 = 0x07,   // #DIV/0!
    Value = 0x0F,  // #VALUE!
    Ref = 0x17,    // #REF!
    Name = 0x1D,   // #NAME?
    Num = 0x24,    // #NUM!
    NA = 0x2A,     // #N/A
};

// "#DIV/0!" and so on; an unknown code reads as "#N/A".
QString CellErrorText(CellError error);
// The error named by text ("#VALUE!", letter case ignored); false when text names none.
bool ParseCellError(const QString &text, CellError *error);
// The error for a stored BIFF code; false for a code Excel does not define.
bool CellErrorFromCode(quint8 code, CellError *error);

class CellValue
{
public:
    enum class Type { Empty, Number, Text, Bool, Error };

    CellValue() = default;
    static CellValue number(double value);
    static CellValue text(const QString &value);
    static CellValue boolean(bool value);
    static CellValue error(CellError value);

    Type type() const { return static_cast<Type>(m_data.index()); }
    bool isEmpty() const { return type() == Type::Empty; }
    bool isNumber() const { return type() == Type::Number; }
    bool isText() const { return type() == Type::Text; }
    bool isBool() const { return type() == Type::Bool; }
    bool isError() const { return type() == Type::Error; }

    // The held value; the accessor of another type gives 0, "", false or #N/A.
    double toNumber() const;
    QString toText() const;
    bool toBool() const;
    CellError toError() const;

    bool operator==(const CellValue &other) const = default;

private:
    std::variant<std::monostate, double, QString, bool, CellError> m_data;
};

}  // namespace corvanta
