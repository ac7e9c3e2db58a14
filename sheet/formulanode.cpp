/*
 * Builds formula trees through factory functions that also derive each node's depth and computable
 * flag from its children. It prints a tree back as A1 text for a given holding cell, resolving
 * relative offsets only at that point. It also compares and hashes trees so that equal ones can be
 * shared. Equal trees always hash alike, and trees that merely hash alike are told apart by
 * SameFormula.
 */
#include "sheet/formulanode.h"

#include "sheet/cellformat.h"
#include "sheet/cellref.h"
#include "sheet/functionregistry.h"
#include "sheet/sheet.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringList>
#include <cstring>

namespace corvanta {

namespace {

// Every other field keeps its default, so a leaf starts with depth 1 and with computable set.
std::shared_ptr<FormulaNode> make(FormulaNode::Kind kind)
{
    auto node = std::make_shared<FormulaNode>();
    node->kind = kind;
    return node;
}

// Absolute parts print with a "$" and keep their stored index, while relative parts are resolved
// from the origin; the row prints one-based, so row index 4 shows as 5.
QString cornerText(const RefCorner &c, int col, int row)
{
    return (c.absCol ? QStringLiteral("$") : QString()) + ColumnName(c.columnAt(col))
        + (c.absRow ? QStringLiteral("$") : QString()) + QString::number(c.rowAt(row) + 1);
}

// A range spanning every column but not every row prints as rows only ("3:7"). One spanning every
// row prints as columns only, which also covers the whole sheet. Anything else prints both
// corners.
QString areaText(const FormulaNode &node, int col, int row)
{
    if (node.first.columnAt(col) == 0 && node.last.columnAt(col) == kMaxColumns - 1
        && !(node.first.rowAt(row) == 0 && node.last.rowAt(row) == kMaxRows - 1)) {
        auto rowText = [&](const RefCorner &c) {
            return (c.absRow ? QStringLiteral("$") : QString()) + QString::number(c.rowAt(row) + 1);
        };
        return rowText(node.first) + QLatin1Char(':') + rowText(node.last);
    }
    if (node.first.rowAt(row) == 0 && node.last.rowAt(row) == kMaxRows - 1) {
        auto colText = [&](const RefCorner &c) {
            return (c.absCol ? QStringLiteral("$") : QString()) + ColumnName(c.columnAt(col));
        };
        return colText(node.first) + QLatin1Char(':') + colText(node.last);
    }
    return cornerText(node.first, col, row) + QLatin1Char(':') + cornerText(node.last, col, row);
}

// A reference into another workbook is always quoted, with any quote inside doubled. One into the
// formula's own sheet (empty name) gets no prefix at all.
QString sheetPrefix(const FormulaNode &node)
{
    if (!node.book.isEmpty()) {  // another workbook: '[book.xls]Sheet'!A1, always quoted
        const QString inner = QLatin1Char('[') + node.book + QLatin1Char(']') + node.sheet;
        return QLatin1Char('\'') + QString(inner).replace(QLatin1Char('\''), QStringLiteral("''")) + QStringLiteral("'!");
    }
    return node.sheet.isEmpty() ? QString() : QuotedSheetName(node.sheet) + QLatin1Char('!');
}

// Embedded quotes are doubled, so the text a"b prints as "a""b", which the parser reads back as
// a"b.
QString quotedText(const QString &s)
{
    return QLatin1Char('"') + QString(s).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

// An Empty value prints as nothing, so such an element of an array shows as an empty slot between
// commas.
QString constantText(const CellValue &v)
{
    switch (v.type()) {
    case CellValue::Type::Number: return GeneralNumberText(v.toNumber());
    case CellValue::Type::Text: return quotedText(v.toText());
    case CellValue::Type::Bool: return v.toBool() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case CellValue::Type::Error: return CellErrorText(v.toError());
    case CellValue::Type::Empty: break;
    }
    return QString();
}

// Values are stored row by row, so element (r, c) sits at r * arrayCols + c. Columns are joined
// with commas and rows with semicolons, giving {1,2;3,4} for a 2 x 2 array.
QString arrayText(const FormulaNode &node)
{
    QStringList rows;
    for (int r = 0; r < node.arrayRows; ++r) {
        QStringList cols;
        for (int c = 0; c < node.arrayCols; ++c)
            cols << constantText(node.array[size_t(r * node.arrayCols + c)]);
        rows << cols.join(QLatin1Char(','));
    }
    return QLatin1Char('{') + rows.join(QLatin1Char(';')) + QLatin1Char('}');
}

// The result depends on the order of mixing, so a tree whose arguments come in another order
// usually hashes differently.
size_t mix(size_t seed, size_t value)
{
    return seed ^ (value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
}

// Uses the bit pattern, so -0 and 0 hash differently; SameFormula compares numbers the same way,
// which keeps the two consistent.
size_t doubleHash(double d)
{
    quint64 bits = 0;
    std::memcpy(&bits, &d, sizeof bits);
    return size_t(bits);
}

// A weighted sum that can collide for different corners; a collision only puts trees in one
// bucket, where SameFormula separates them.
size_t cornerHash(const RefCorner &c)
{
    return size_t(c.col) * 31 + size_t(c.row) * 1009 + (c.absCol ? 7 : 0) + (c.absRow ? 13 : 0);
}

bool sameValue(const CellValue &a, const CellValue &b)
{
    if (a.isNumber() && b.isNumber())  // bitwise: -0 and 0 are kept apart
        return doubleHash(a.toNumber()) == doubleHash(b.toNumber());
    return a == b;
}

}  // namespace

// Absolute parts store the index itself and relative ones the offset from the origin. Column 3,
// relative, from origin column 5 stores -2, and columnAt(5) gives back (5 - 2) & 0xFF = 3.
RefCorner RefCorner::at(int col, int row, bool absCol, bool absRow, int originCol, int originRow)
{
    RefCorner c;
    c.absCol = absCol;
    c.absRow = absRow;
    c.col = absCol ? col : col - originCol;
    c.row = absRow ? row : row - originRow;
    return c;
}

FormulaPtr FormulaNode::makeNumber(double value)
{
    auto n = make(Kind::Number);
    n->number = value;
    return n;
}

FormulaPtr FormulaNode::makeText(const QString &value)
{
    auto n = make(Kind::Text);
    n->text = value;
    return n;
}

FormulaPtr FormulaNode::makeBool(bool value)
{
    auto n = make(Kind::Bool);
    n->boolean = value;
    return n;
}

FormulaPtr FormulaNode::makeError(CellError value)
{
    auto n = make(Kind::Error);
    n->error = value;
    return n;
}

FormulaPtr FormulaNode::makeMissing()
{
    return make(Kind::Missing);
}

FormulaPtr FormulaNode::makeRef(const QString &sheet, const RefCorner &corner, const QString &book)
{
    auto n = make(Kind::Ref);
    n->sheet = sheet;
    n->book = book;
    n->computable = book.isEmpty();
    n->first = corner;
    n->last = corner;
    return n;
}

FormulaPtr FormulaNode::makeArea(const QString &sheet, const RefCorner &first, const RefCorner &last,
                                 const QString &book)
{
    auto n = make(Kind::Area);
    n->sheet = sheet;
    n->book = book;
    n->computable = book.isEmpty();
    n->first = first;
    n->last = last;
    return n;
}

// The node is one level deeper than its deepest argument (arguments of depth 1 and 3 give 4), and
// it is computable only when every argument is.
FormulaPtr FormulaNode::makeOperator(Kind kind, const QString &op, std::vector<FormulaPtr> args)
{
    auto n = make(kind);
    n->text = op;
    n->args = std::move(args);
    for (const FormulaPtr &a : n->args) {
        n->depth = std::max(n->depth, a->depth + 1);
        n->computable = n->computable && a->computable;
    }
    return n;
}

FormulaPtr FormulaNode::makeFunction(const QString &name, std::vector<FormulaPtr> args)
{
    auto n = make(Kind::Function);
    // Upper-casing the name makes "sum(A1)" and "SUM(A1)" the same tree, printed as SUM.
    n->text = name.toUpper();
    n->args = std::move(args);
    n->function = FindWorksheetFunction(n->text);
    // A function without an evaluator implementation (index below 0) makes this node not
    // computable, and so every operator or function node above it.
    n->computable = n->function >= 0;
    for (const FormulaPtr &a : n->args) {
        n->depth = std::max(n->depth, a->depth + 1);
        n->computable = n->computable && a->computable;
    }
    return n;
}

FormulaPtr FormulaNode::makeName(const QString &name)
{
    auto n = make(Kind::Name);
    n->text = name;
    return n;
}

// Callers must pass arrayRows * arrayCols values, row by row, because arrayText indexes the values
// by these counts.
FormulaPtr FormulaNode::makeArray(int rows, int cols, std::vector<CellValue> values)
{
    auto n = make(Kind::Array);
    n->arrayRows = rows;
    n->arrayCols = cols;
    n->array = std::move(values);
    return n;
}

// Quotes are needed for an empty name, for one starting with anything but a letter or "_", and for
// one holding anything but letters, digits, "_" and ".". They are also needed for names the parser
// could read as something else: "AB12", "R1C1", "R", "C3" or "true". "Sheet1" needs none, since
// five letters cannot start a cell reference.
bool SheetNameNeedsQuotes(const QString &name)
{
    if (name.isEmpty() || !(name[0].isLetter() || name[0] == u'_'))
        return true;
    for (QChar c : name) {
        if (!c.isLetterOrNumber() && c != u'_' && c != u'.')
            return true;
    }
    // Names that read as a cell in A1 style (of any spreadsheet's width) or R1C1 style, or as a
    // Boolean.
    static const QRegularExpression cellLike(
        QStringLiteral("^(?:[A-Za-z]{1,3}\\d+|[Rr]\\d*[Cc]?\\d*|[Cc]\\d*)$"));
    return cellLike.match(name).hasMatch()
        || name.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0
        || name.compare(QLatin1String("FALSE"), Qt::CaseInsensitive) == 0;
}

// My sheet becomes 'My sheet', and it's becomes 'it''s'.
QString QuotedSheetName(const QString &name)
{
    if (!SheetNameNeedsQuotes(name))
        return name;
    return QLatin1Char('\'') + QString(name).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

// Recurses once per tree level, which kMaxFormulaDepth bounds. Operators print with no added
// spaces, and parentheses appear only where a Paren node holds them.
QString FormulaText(const FormulaNode &node, int col, int row)
{
    switch (node.kind) {
    case FormulaNode::Kind::Number:
        return GeneralNumberText(node.number);
    case FormulaNode::Kind::Text:
        return quotedText(node.text);
    case FormulaNode::Kind::Bool:
        return node.boolean ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case FormulaNode::Kind::Error:
        return CellErrorText(node.error);
    case FormulaNode::Kind::Missing:
        // An omitted argument prints as nothing, giving SUM(1,,2).
        return QString();
    case FormulaNode::Kind::Ref:
        return sheetPrefix(node) + cornerText(node.first, col, row);
    case FormulaNode::Kind::Area:
        return sheetPrefix(node) + areaText(node, col, row);
    case FormulaNode::Kind::Unary:
        return node.text + FormulaText(*node.args[0], col, row);
    case FormulaNode::Kind::Percent:
        return FormulaText(*node.args[0], col, row) + QLatin1Char('%');
    case FormulaNode::Kind::Binary:
        return FormulaText(*node.args[0], col, row) + node.text + FormulaText(*node.args[1], col, row);
    case FormulaNode::Kind::Paren:
        return QLatin1Char('(') + FormulaText(*node.args[0], col, row) + QLatin1Char(')');
    case FormulaNode::Kind::Function: {
        QStringList args;
        for (const FormulaPtr &a : node.args)
            args << FormulaText(*a, col, row);
        return node.text + QLatin1Char('(') + args.join(QLatin1Char(',')) + QLatin1Char(')');
    }
    case FormulaNode::Kind::Name:
        return node.text;
    case FormulaNode::Kind::Array:
        return arrayText(node);
    }
    return QString();
}

// Compares every field except depth, function and computable, which the factories derive from the
// compared ones. A shared subtree (same address) is equal at once.
bool SameFormula(const FormulaNode &a, const FormulaNode &b)
{
    if (&a == &b)
        return true;
    if (a.kind != b.kind || doubleHash(a.number) != doubleHash(b.number) || a.text != b.text
        || a.boolean != b.boolean || a.error != b.error || a.sheet != b.sheet || a.book != b.book || !(a.first == b.first)
        || !(a.last == b.last) || a.args.size() != b.args.size() || a.arrayRows != b.arrayRows
        || a.arrayCols != b.arrayCols || a.array.size() != b.array.size())
        return false;
    for (size_t i = 0; i < a.array.size(); ++i) {
        if (!sameValue(a.array[i], b.array[i]))
            return false;
    }
    for (size_t i = 0; i < a.args.size(); ++i) {
        if (!SameFormula(*a.args[i], *b.args[i]))
            return false;
    }
    return true;
}

// Hashes every field SameFormula compares except book and the array's values (only its size is
// hashed). Trees differing only there share a bucket, and SameFormula tells them apart.
size_t FormulaHash(const FormulaNode &node)
{
    size_t h = size_t(node.kind);
    h = mix(h, doubleHash(node.number));
    h = mix(h, qHash(node.text));
    h = mix(h, qHash(node.sheet));
    h = mix(h, cornerHash(node.first));
    h = mix(h, cornerHash(node.last));
    // Packs error and boolean into one value: error * 2, plus 1 for true.
    h = mix(h, size_t(node.error) * 2 + (node.boolean ? 1 : 0));
    for (const FormulaPtr &a : node.args)
        h = mix(h, FormulaHash(*a));
    h = mix(h, node.array.size());
    return h;
}

}  // namespace corvanta
