/*
 * Converts formula trees to and from BIFF8 token bytes, which list operands before their operator
 * and keep array-constant values in a separate extra stream. Decoder reads tokens in order: it
 * pushes operand nodes on a stack and pops them for operators and function calls, so a well-formed
 * stream leaves exactly one node. Encoder walks the tree depth first, writing each operand before
 * its operator, and picks the class of each reference, name and function token from what its place
 * asks for. Both throw Failure, which only the public entry points catch; they turn it into a null
 * result or false plus a reason. FormulaTokenKey rewrites a copy of the tokens so that relative
 * references become offsets from the cell, and the same relative formula in two cells gives the
 * same bytes.
 */
#include "sheet/formulatokens.h"

#include "sheet/bytereader.h"
#include "sheet/bytewriter.h"
#include "sheet/formulafunctions.h"
#include "sheet/sheet.h"

#include <array>
#include <vector>

namespace corvanta {

namespace {

using Kind = FormulaNode::Kind;

// Token ids (reference class; the value and array classes add 0x20 and 0x40).
enum : quint8 {
    // Ids at or above 0x20 are folded by keeping the low five bits and setting 0x20. For example,
    // 0x44 and 0x64 (tRef in the value and array classes) both become 0x24, and 0x5A becomes
    // tRef3d. The range tAdd..tMissArg carries no data bytes, as tokenSize relies on.
    tExp = 0x01, tTbl = 0x02, tAdd = 0x03, tSub = 0x04, tMul = 0x05, tDiv = 0x06, tPower = 0x07,
    tConcat = 0x08, tLT = 0x09, tLE = 0x0A, tEQ = 0x0B, tGE = 0x0C, tGT = 0x0D, tNE = 0x0E,
    tIsect = 0x0F, tUnion = 0x10, tRange = 0x11, tUplus = 0x12, tUminus = 0x13, tPercent = 0x14,
    tParen = 0x15, tMissArg = 0x16, tStr = 0x17, tAttr = 0x19, tErr = 0x1C, tBool = 0x1D, tInt = 0x1E,
    tNum = 0x1F, tArray = 0x20, tFunc = 0x21, tFuncVar = 0x22, tName = 0x23, tRef = 0x24, tArea = 0x25,
    tMemArea = 0x26, tMemErr = 0x27, tMemNoMem = 0x28, tMemFunc = 0x29, tRefErr = 0x2A,
    tAreaErr = 0x2B, tRefN = 0x2C, tAreaN = 0x2D, tMemAreaN = 0x2E, tMemNoMemN = 0x2F,
    tNameX = 0x39, tRef3d = 0x3A, tArea3d = 0x3B, tRefErr3d = 0x3C, tAreaErr3d = 0x3D,
};

// Decoder expects the function's name as the first operand of this call. Encoder writes a tName
// before the arguments and counts it in the tFuncVar argument count.
constexpr int kUserFunction = 255;   // the call of a function named by its first argument
// Checked only against the main token stream after encoding; the extra data is not counted.
constexpr int kMaxTokenBytes = 1800; // BIFF8's bound on a formula's tokens

struct BinaryOp
{
    quint8 token;
    const char *text;
};

// Used in both directions: Decoder matches the token id, Encoder matches the text. Space is
// intersection, comma is union, colon is range, and each of the 15 pops two operands.
constexpr std::array<BinaryOp, 15> kBinaryOps = {{
    {tAdd, "+"}, {tSub, "-"}, {tMul, "*"}, {tDiv, "/"}, {tPower, "^"}, {tConcat, "&"},
    {tLT, "<"}, {tLE, "<="}, {tEQ, "="}, {tGE, ">="}, {tGT, ">"}, {tNE, "<>"},
    {tIsect, " "}, {tUnion, ","}, {tRange, ":"},
}};

// Thrown from any depth inside Decoder or Encoder, so the partly built stack or output is dropped
// along with the object.
struct Failure
{
    QString reason;
};

// Reads two streams: m_in for the tokens and m_extra for array values and memory areas. m_extra is
// consumed strictly in the order the tokens ask for it.
class Decoder
{
public:
    Decoder(const QByteArray &tokens, const QByteArray &extra, const TokenDecodeContext &context)
        : m_in(tokens), m_extra(extra), m_ctx(context)
    {
    }

    // Checks the top node's depth after every token, so an over-deep chain fails as soon as it
    // forms. Failures of either reader are checked once after the loop, so any nodes built from a
    // short read are thrown away with the whole result.
    FormulaPtr run()
    {
        while (!m_in.atEnd()) {
            token(m_in.u8());
            if (!m_stack.empty() && m_stack.back()->depth > kMaxFormulaDepth)
                throw Failure{QStringLiteral("formula nested too deeply")};
        }
        if (m_in.failed() || m_extra.failed())
            throw Failure{QStringLiteral("tokens run past their end")};
        // Zero nodes means the stream was empty or held only attribute and memory tokens. Two or
        // more means operands lacked an operator, e.g. tInt 1, tInt 2 with no tAdd.
        if (m_stack.size() != 1)
            throw Failure{QStringLiteral("unbalanced tokens")};
        return m_stack.back();
    }

private:
    FormulaPtr pop()
    {
        if (m_stack.empty())
            throw Failure{QStringLiteral("operand missing")};
        FormulaPtr p = m_stack.back();
        m_stack.pop_back();
        return p;
    }

    // Keeps the arguments in their written order: for the stack [A, B, C], a count of 2 returns
    // {B, C} and leaves [A]. A count of 0 returns an empty vector.
    std::vector<FormulaPtr> popArgs(int count)
    {
        if (count < 0 || size_t(count) > m_stack.size())
            throw Failure{QStringLiteral("operand missing")};
        std::vector<FormulaPtr> args(m_stack.end() - count, m_stack.end());
        m_stack.resize(m_stack.size() - size_t(count));
        return args;
    }

    void token(quint8 id)
    {
        // Only operand tokens have classes. Operator ids are all below 0x20 and pass through
        // unchanged.
        if (id >= 0x20)
            id = quint8((id & 0x1F) | 0x20);
        for (const BinaryOp &op : kBinaryOps) {
            if (op.token == id) {
                auto args = popArgs(2);
                m_stack.push_back(FormulaNode::makeOperator(Kind::Binary, QLatin1String(op.text), std::move(args)));
                return;
            }
        }
        switch (id) {
        case tUplus:
        case tUminus:
            m_stack.push_back(FormulaNode::makeOperator(Kind::Unary, id == tUplus ? QStringLiteral("+") : QStringLiteral("-"), {pop()}));
            return;
        case tPercent:
            m_stack.push_back(FormulaNode::makeOperator(Kind::Percent, QStringLiteral("%"), {pop()}));
            return;
        // The parentheses stay in the tree as a Paren node, so re-encoding writes tParen again.
        case tParen:
            m_stack.push_back(FormulaNode::makeOperator(Kind::Paren, QString(), {pop()}));
            return;
        case tMissArg:
            m_stack.push_back(FormulaNode::makeMissing());
            return;
        case tStr:
            m_stack.push_back(FormulaNode::makeText(shortString(m_in)));
            return;
        case tAttr:
            attribute();
            return;
        case tErr:
            m_stack.push_back(FormulaNode::makeError(errorOf(m_in.u8())));
            return;
        case tBool:
            m_stack.push_back(FormulaNode::makeBool(m_in.u8() != 0));
            return;
        case tInt:
            // tInt holds an unsigned 16-bit value, so it only yields whole numbers 0..65535.
            m_stack.push_back(FormulaNode::makeNumber(m_in.u16()));
            return;
        case tNum:
            m_stack.push_back(FormulaNode::makeNumber(m_in.f64()));
            return;
        default:
            operandToken(id);
        }
    }

    // Starts from CellError::NA, which stays as the result unless CellErrorFromCode sets another
    // value.
    static CellError errorOf(quint8 code)
    {
        CellError e = CellError::NA;
        CellErrorFromCode(code, &e);
        return e;
    }

    void operandToken(quint8 id)
    {
        switch (id) {
        case tArray:
            // The seven bytes in the main stream are unused. The values come from m_extra, so
            // array constants must be decoded in token order.
            m_in.skip(7);
            m_stack.push_back(arrayConstant());
            return;
        case tFunc:
            function(-1);
            return;
        case tFuncVar: {
            const quint8 argc = m_in.u8();
            // Only the low seven bits count as the argument count, so 0x83 gives 3 arguments.
            function(argc & 0x7F);
            return;
        }
        case tName:
            // Without a nameOf callback the text is empty and name() throws. The two bytes after
            // the index are skipped.
            m_stack.push_back(name(m_ctx.nameOf ? m_ctx.nameOf(m_in.u16()) : QString()));
            m_in.skip(2);
            return;
        case tNameX: {
            // Reads the extern sheet index and then the name index, and skips two further bytes
            // before resolving the name through the context.
            const int ixti = m_in.u16(), index = m_in.u16();
            m_in.skip(2);
            m_stack.push_back(name(m_ctx.externNameOf ? m_ctx.externNameOf(ixti, index) : QString()));
            return;
        }
        case tRef:
        case tRefN:
            // tRefN always holds offsets; tRef holds cell coordinates unless cornerFrom is told
            // otherwise.
            m_stack.push_back(FormulaNode::makeRef(QString(), corner(id == tRefN)));
            return;
        case tArea:
        case tAreaN:
            m_stack.push_back(area(QString(), QString(), id == tAreaN));
            return;
        case tRefErr:
        case tAreaErr:
            // The dead reference's bytes are skipped so the stream stays aligned: row plus column
            // field (4 bytes) for tRefErr, and two rows plus two columns (8 bytes) for tAreaErr.
            m_in.skip(id == tRefErr ? 4 : 8);
            m_stack.push_back(FormulaNode::makeError(CellError::Ref));
            return;
        case tRef3d:
        case tArea3d:
            reference3d(id == tArea3d);
            return;
        case tRefErr3d:
        case tAreaErr3d:
            // The same skip as the non-3D error tokens, plus the 2-byte sheet index.
            m_in.skip(id == tRefErr3d ? 6 : 10);
            m_stack.push_back(FormulaNode::makeError(CellError::Ref));
            return;
        case tMemArea:
            m_in.skip(6);  // the reference subexpression follows; its areas sit in the extra data
            skipMemAreas();
            return;
        case tMemErr:
        case tMemNoMem:
            // Nothing is pushed; the tokens that follow are read as ordinary operands.
            m_in.skip(6);
            return;
        case tMemFunc:
        case tMemAreaN:
        case tMemNoMemN:
            m_in.skip(2);
            return;
        default:
            // The id is shown as two hex digits, e.g. 3 becomes "03".
            throw Failure{QStringLiteral("token 0x%1 not read").arg(id, 2, 16, QLatin1Char('0'))};
        }
    }

    static QString shortString(ByteReader &in)
    {
        // A one-byte count, so at most 255 characters, then a flag byte whose bit 0 selects 16-bit
        // characters. The loop stops early if the reader fails.
        const int count = in.u8();
        const bool wide = in.u8() & 0x01;
        QString s;
        s.reserve(count);
        for (int i = 0; i < count && !in.failed(); ++i)
            s += QChar(wide ? in.u16() : in.u8());
        return s;
    }

    // PtgExtraArray: columns - 1, rows - 1, then the values row by row.
    FormulaPtr arrayConstant()
    {
        const int cols = m_extra.u8() + 1;
        const int rows = m_extra.u16() + 1;
        // Every value takes at least 4 bytes, so for example 3 columns by 2 rows need 24 remaining
        // bytes. Checking this before reserve stops a small stream from causing a large
        // allocation; qint64 keeps the product wide.
        if (m_extra.failed() || qint64(rows) * cols * 4 > m_extra.remaining())  // a value takes 4 bytes at least
            throw Failure{QStringLiteral("array constant runs past the formula")};
        std::vector<CellValue> values;
        values.reserve(size_t(rows) * size_t(cols));
        for (int i = 0; i < rows * cols && !m_extra.failed(); ++i) {
            const quint8 type = m_extra.u8();
            switch (type) {
            // Each value starts with a type byte. Empty, number, boolean and error values then
            // take 8 bytes; a string takes a 16-bit count, a flag byte and its characters.
            case 0x00: m_extra.skip(8); values.push_back(CellValue()); break;
            case 0x01: values.push_back(CellValue::number(m_extra.f64())); break;
            case 0x02: {
                const int count = m_extra.u16();
                const bool wide = m_extra.u8() & 0x01;
                QString s;
                for (int k = 0; k < count && !m_extra.failed(); ++k)
                    s += QChar(wide ? m_extra.u16() : m_extra.u8());
                values.push_back(CellValue::text(s));
                break;
            }
            case 0x04: values.push_back(CellValue::boolean(m_extra.u8() != 0)); m_extra.skip(7); break;
            case 0x10: values.push_back(CellValue::error(errorOf(m_extra.u8()))); m_extra.skip(7); break;
            default: throw Failure{QStringLiteral("array constant of unknown type")};
            }
        }
        if (m_extra.failed())
            throw Failure{QStringLiteral("array constant runs past the formula")};
        return FormulaNode::makeArray(rows, cols, std::move(values));
    }

    // Each area takes 8 bytes after the 16-bit count, so a count of 3 skips 24 bytes.
    void skipMemAreas()
    {
        const int count = m_extra.u16();
        m_extra.skip(qsizetype(count) * 8);
    }

    void attribute()
    {
        const quint8 flags = m_in.u8();
        // The jump table holds count + 1 16-bit offsets, so a count of 2 skips 6 bytes.
        if (flags & 0x04) {  // tAttrChoose: a jump table follows
            const int count = m_in.u16();
            m_in.skip(qsizetype(count + 1) * 2);
            return;
        }
        // Other attributes carry 2 data bytes and push nothing. This includes the tAttrIf and
        // tAttrSkip written by Encoder::ifFunction; IF's closing tFuncVar later gathers its
        // operands from the stack.
        m_in.skip(2);
        if (flags & 0x10)  // tAttrSum: SUM of one argument
            m_stack.push_back(FormulaNode::makeFunction(QStringLiteral("SUM"), {pop()}));
    }

    FormulaPtr name(const QString &text)
    {
        if (text.isEmpty())
            throw Failure{QStringLiteral("name not defined")};
        return FormulaNode::makeName(text);
    }

    // argc is -1 for tFunc, which has no stored count. In that case the count is taken from the
    // function table, which only works for functions with a fixed number of arguments.
    void function(int argc)
    {
        const quint16 raw = m_in.u16();
        if (raw & 0x8000)
            throw Failure{QStringLiteral("a macro command")};
        // Bit 15 marks a macro command, which is rejected above; the low 15 bits are the function
        // id.
        const int id = raw & 0x7FFF;
        const FunctionInfo *info = FindFunction(id);
        if (id != kUserFunction && (!info || info->macroOnly))
            throw Failure{QStringLiteral("function %1 not known").arg(id)};
        if (argc < 0) {
            if (id == kUserFunction || !info->fixedArgs())
                throw Failure{QStringLiteral("function %1 stored without its argument count").arg(id)};
            argc = info->minArgs;
        }
        auto args = popArgs(argc);
        if (id != kUserFunction) {
            m_stack.push_back(FormulaNode::makeFunction(QLatin1String(info->name), std::move(args)));
            return;
        }
        // An add-in or later function: its name is the first "argument".
        if (args.empty() || args.front()->kind != Kind::Name)
            throw Failure{QStringLiteral("function call without its name")};
        // The FutureFunctionPrefix that StoredFunctionName adds on the encode side is removed
        // here, ignoring case.
        QString called = args.front()->text;
        if (called.startsWith(FutureFunctionPrefix(), Qt::CaseInsensitive))
            called = called.mid(FutureFunctionPrefix().size());
        args.erase(args.begin());
        m_stack.push_back(FormulaNode::makeFunction(called, std::move(args)));
    }

    // One reference corner. Relative parts are coordinates of the cell (turned into offsets
    // from the formula's cell) or, for tRefN/tAreaN and where the context says so, offsets.
    RefCorner cornerFrom(quint16 row, quint16 colField, bool offsets) const
    {
        RefCorner c;
        // Bit 15 set means a relative row and bit 14 set means a relative column; the column
        // itself is the low 8 bits.
        c.absRow = !(colField & 0x8000);
        c.absCol = !(colField & 0x4000);
        const int col = colField & 0xFF;
        if (offsets) {
            // As offsets, a relative row is read as signed 16-bit (0xFFFF is -1) and a relative
            // column as signed 8-bit (0xFE is -2). Absolute parts stay as coordinates.
            c.row = c.absRow ? row : qint16(row);
            c.col = c.absCol ? col : qint8(quint8(col));
            return c;
        }
        // RefCorner::at receives the formula's own cell (m_ctx.col, m_ctx.row) for the relative
        // parts.
        return RefCorner::at(col, row, c.absCol, c.absRow, m_ctx.col, m_ctx.row);
    }

    RefCorner corner(bool offsets)
    {
        const quint16 row = m_in.u16();
        const quint16 col = m_in.u16();
        return cornerFrom(row, col, offsets);
    }

    FormulaPtr area(const QString &sheet, const QString &book, bool offsets)
    {
        // Areas store both rows first and then both column fields, not row-column pairs.
        const quint16 r1 = m_in.u16(), r2 = m_in.u16(), c1 = m_in.u16(), c2 = m_in.u16();
        return FormulaNode::makeArea(sheet, cornerFrom(r1, c1, offsets), cornerFrom(r2, c2, offsets), book);
    }

    void reference3d(bool isArea)
    {
        // 3D tokens follow m_ctx.offsets rather than the token id to decide whether relative parts
        // are offsets.
        const int ixti = m_in.u16();
        const ExternTarget target = m_ctx.externSheet ? m_ctx.externSheet(ixti) : ExternTarget{};
        if (!target.valid) {
            // An unresolved sheet gives #REF!, but the corner bytes are still skipped so the next
            // token is read from the right place.
            m_in.skip(isArea ? 8 : 4);
            m_stack.push_back(FormulaNode::makeError(CellError::Ref));
        } else if (isArea) {
            m_stack.push_back(area(target.sheet, target.book, m_ctx.offsets));
        } else {
            m_stack.push_back(FormulaNode::makeRef(target.sheet, corner(m_ctx.offsets), target.book));
        }
    }

    ByteReader m_in;
    ByteReader m_extra;
    // A reference: the context must outlive the Decoder.
    const TokenDecodeContext &m_ctx;
    std::vector<FormulaPtr> m_stack;
};

// Writes tokens to m_out and array values to m_extra. m_arrayDepth counts how many array-class
// arguments enclose the node being written.
class Encoder
{
public:
    explicit Encoder(const TokenEncodeContext &context) : m_ctx(context) {}

    QByteArray bytes() const { return m_out.bytes(); }
    QByteArray extra() const { return m_extra.bytes(); }

    // cls: the class the place of the node asks for: 'R' reference, 'V' value, 'A' array.
    void node(const FormulaNode &n, char cls)
    {
        switch (n.kind) {
        case Kind::Number:
            number(n.number);
            return;
        case Kind::Text:
            m_out.u8(tStr);
            shortString(m_out, n.text);
            return;
        case Kind::Bool:
            m_out.u8(tBool);
            m_out.u8(n.boolean ? 1 : 0);
            return;
        case Kind::Error:
            m_out.u8(tErr);
            m_out.u8(quint8(n.error));
            return;
        case Kind::Missing:
            m_out.u8(tMissArg);
            return;
        case Kind::Ref:
        case Kind::Area:
            reference(n, cls);
            return;
        case Kind::Unary:
            // An operator's operand asks for a value, or for an array inside array formulas and
            // array arguments. The operator token follows its operand.
            node(*n.args[0], operandClass());
            m_out.u8(n.text == QLatin1String("+") ? tUplus : tUminus);
            return;
        case Kind::Percent:
            node(*n.args[0], operandClass());
            m_out.u8(tPercent);
            return;
        case Kind::Paren:
            // Parentheses pass the place's class through unchanged.
            node(*n.args[0], cls);
            m_out.u8(tParen);
            return;
        case Kind::Binary:
            binary(n, cls);
            return;
        case Kind::Function:
            function(n, cls);
            return;
        case Kind::Name:
            name(n, cls);
            return;
        case Kind::Array:
            array(n);
            return;
        }
    }

private:
    // Returns 'A' inside an array formula or an array-class argument, and 'V' otherwise.
    char operandClass() const { return m_ctx.arrayFormula || m_arrayDepth > 0 ? 'A' : 'V'; }

    static quint8 classed(quint8 token, char cls)
    {
        // For example, tRef (0x24) becomes 0x44 for 'V' and 0x64 for 'A'; 'R' leaves it as is.
        return quint8(token + (cls == 'R' ? 0 : cls == 'V' ? 0x20 : 0x40));
    }

    void number(double v)
    {
        // Whole numbers 0..65535 use the 3-byte tInt and everything else uses the 9-byte tNum: 42
        // gives tInt, while 42.5 or -1 gives tNum.
        if (v >= 0 && v <= 65535 && v == double(quint16(v))) {
            m_out.u8(tInt);
            m_out.u16(quint16(v));
        } else {
            m_out.u8(tNum);
            m_out.f64(v);
        }
    }

    static void shortString(ByteWriter &out, const QString &s)
    {
        // The length must fit the one-byte count. Characters are always written as UTF-16.
        if (s.size() > 255)
            throw Failure{QStringLiteral("公式中的文字超过 255 个字符")};
        out.u8(quint8(s.size()));
        out.u8(1);  // UTF-16
        for (QChar c : s)
            out.u16(c.unicode());
    }

    quint16 colField(const RefCorner &c) const
    {
        // A definition resolves its references against column 0 and row 0 instead of the formula's
        // cell.
        const int col = m_ctx.definition ? c.columnAt(0) : c.columnAt(m_ctx.col);
        // Mirrors cornerFrom: a relative column sets 0x4000 and a relative row sets 0x8000, so
        // relative column 3 with an absolute row gives 0x4003.
        return quint16(col) | (c.absCol ? 0 : 0x4000) | (c.absRow ? 0 : 0x8000);
    }

    quint16 rowField(const RefCorner &c) const
    {
        return quint16(m_ctx.definition ? c.rowAt(0) : c.rowAt(m_ctx.row));
    }

    void reference(const FormulaNode &n, char cls)
    {
        const bool isArea = n.kind == Kind::Area;
        // A sheet or book name forces the 3D form, and so does a definition even for unqualified
        // references. The extern index must come from the context, and a missing callback counts
        // as -1.
        if (!n.sheet.isEmpty() || !n.book.isEmpty() || m_ctx.definition) {
            const int ixti = m_ctx.externIndex ? m_ctx.externIndex(n.book, n.sheet) : -1;
            if (ixti < 0)
                throw Failure{n.book.isEmpty() ? QStringLiteral("工作表“%1”不存在").arg(n.sheet)
                                               : QStringLiteral("无法保存对工作簿“%1”的引用").arg(n.book)};
            m_out.u8(classed(isArea ? tArea3d : tRef3d, cls));
            m_out.u16(quint16(ixti));
        } else {
            m_out.u8(classed(isArea ? tArea : tRef, cls));
        }
        // The same layout Decoder::area reads: both rows, then both column fields.
        if (isArea) {
            m_out.u16(rowField(n.first));
            m_out.u16(rowField(n.last));
            m_out.u16(colField(n.first));
            m_out.u16(colField(n.last));
        } else {
            m_out.u16(rowField(n.first));
            m_out.u16(colField(n.first));
        }
    }

    void binary(const FormulaNode &n, char cls)
    {
        // The reference operators keep references; the others work on values.
        const bool referenceOp = n.text == QLatin1String(":") || n.text == QLatin1String(" ") || n.text == QLatin1String(",");
        // cls is not used: range, intersection and union want references, while the other
        // operators want values or arrays.
        const char operand = referenceOp ? 'R' : operandClass();
        node(*n.args[0], operand);
        node(*n.args[1], operand);
        (void)cls;
        for (const BinaryOp &op : kBinaryOps) {
            if (n.text == QLatin1String(op.text)) {
                m_out.u8(op.token);
                return;
            }
        }
        throw Failure{QStringLiteral("运算符 %1 无法保存").arg(n.text)};
    }

    void arguments(const FormulaNode &n, const FunctionInfo *info)
    {
        for (size_t i = 0; i < n.args.size(); ++i) {
            // Without table information (user functions), every argument is written in reference
            // class.
            const char cls = info ? info->argumentClass(int(i)) : 'R';
            // Raising m_arrayDepth makes operandClass return 'A' for everything nested in this
            // argument. For example, A1 inside 1+A1 becomes an array-class reference.
            if (cls == 'A')
                ++m_arrayDepth;
            node(*n.args[i], cls == 'V' ? operandClass() : cls);
            if (cls == 'A')
                --m_arrayDepth;
        }
    }

    void function(const FormulaNode &n, char cls)
    {
        const FunctionInfo *info = FindFunction(n.text);
        const int argc = int(n.args.size());
        // A table maximum of 30 is taken as 126. This count check runs before the macroOnly check.
        if (info && (argc < info->minArgs || argc > (info->maxArgs == 30 ? 126 : info->maxArgs)))
            throw Failure{QStringLiteral("函数 %1 的参数个数不对").arg(n.text)};
        if (info && info->macroOnly)
            throw Failure{QStringLiteral("函数 %1 只用于宏表").arg(n.text)};
        // Functions missing from the table, or listed with a negative id, go through a NAME
        // record.
        if (!info || info->id < 0) {
            userFunction(n, info, cls);
            return;
        }
        // Id 1 is IF, which needs its jump attributes.
        if (info->id == 1) {
            ifFunction(n, cls);
            return;
        }
        arguments(n, info);
        // Functions returning references take the place's class; the others give a value, or an
        // array in array places.
        const char result = info->returnsReference() ? cls : (cls == 'A' ? 'A' : 'V');
        // Fixed-argument functions use tFunc, which has no count byte; Decoder takes the count
        // back from the table.
        if (info->fixedArgs()) {
            m_out.u8(classed(tFunc, result));
        } else {
            m_out.u8(classed(tFuncVar, result));
            m_out.u8(quint8(argc));
        }
        m_out.u16(quint16(info->id));
    }

    // A function outside the built-in table, called through a NAME record.
    void userFunction(const FormulaNode &n, const FunctionInfo *info, char cls)
    {
        // The name is looked up with its stored form, prefixed where StoredFunctionName adds one.
        // The index must be positive.
        const QString stored = StoredFunctionName(n.text);
        const int index = m_ctx.functionIndex ? m_ctx.functionIndex(stored) : 0;
        if (index <= 0 || n.args.size() > 126)
            throw Failure{QStringLiteral("函数 %1 无法保存").arg(n.text)};
        m_out.u8(tName);
        m_out.u16(quint16(index));
        m_out.u16(0);
        arguments(n, info);
        m_out.u8(classed(tFuncVar, cls == 'A' ? 'A' : 'V'));
        // The name counts as an argument, so a call with two arguments stores 3, matching
        // Decoder::function which pops the name first.
        m_out.u8(quint8(n.args.size() + 1));
        m_out.u16(kUserFunction);
    }

    void name(const FormulaNode &n, char cls)
    {
        const int index = m_ctx.nameIndex ? m_ctx.nameIndex(n.text) : 0;
        // A missing callback gives index 0 and therefore the same failure as an unknown name.
        if (index <= 0)
            throw Failure{QStringLiteral("名称“%1”未定义").arg(n.text)};
        m_out.u8(classed(tName, cls));
        m_out.u16(quint16(index));
        m_out.u16(0);
    }

    void array(const FormulaNode &n)
    {
        // The seven zero bytes mirror the seven bytes Decoder skips after tArray. The size check
        // below comes after them, but a Failure discards the whole output.
        m_out.u8(classed(tArray, 'A'));
        for (int i = 0; i < 7; ++i)
            m_out.u8(0);
        if (n.arrayCols < 1 || n.arrayCols > 256 || n.arrayRows < 1 || n.arrayRows > 65536)
            throw Failure{QStringLiteral("数组常量过大")};
        // Sizes are stored minus one, so 256 columns fit a byte and 65536 rows fit 16 bits. The
        // values follow in n.array order, which Decoder reads back row by row.
        m_extra.u8(quint8(n.arrayCols - 1));
        m_extra.u16(quint16(n.arrayRows - 1));
        for (const CellValue &v : n.array) {
            switch (v.type()) {
            case CellValue::Type::Empty: m_extra.u8(0x00); m_extra.f64(0); break;
            case CellValue::Type::Number: m_extra.u8(0x01); m_extra.f64(v.toNumber()); break;
            case CellValue::Type::Text:
                if (v.toText().size() > 255)
                    throw Failure{QStringLiteral("公式中的文字超过 255 个字符")};
                m_extra.u8(0x02);
                m_extra.u16(quint16(v.toText().size()));
                m_extra.u8(1);
                for (QChar c : v.toText())
                    m_extra.u16(c.unicode());
                break;
            // A boolean or error takes one byte plus seven zero bytes, giving the same 8 bytes
            // after the type as a number.
            case CellValue::Type::Bool: m_extra.u8(0x04); m_extra.u8(v.toBool()); for (int i = 0; i < 7; ++i) m_extra.u8(0); break;
            case CellValue::Type::Error: m_extra.u8(0x10); m_extra.u8(quint8(v.toError())); for (int i = 0; i < 7; ++i) m_extra.u8(0); break;
            }
        }
    }

    // IF as Excel stores it: the condition, tAttrIf jumping to the else part, the then part,
    // tAttrSkip over the rest; Excel evaluates only the branch it takes.
    void ifFunction(const FormulaNode &n, char cls)
    {
        // The branches keep a reference class where the place wants one; the condition always asks
        // for a value or an array.
        const char branch = cls == 'R' ? 'R' : operandClass();
        node(*n.args[0], operandClass());
        m_out.u8(tAttr);
        m_out.u8(0x02);
        // The position of the jump field is kept so it can be patched once the then part's length
        // is known.
        const qsizetype ifJump = m_out.size();
        m_out.u16(0);
        if (n.args.size() >= 2)
            node(*n.args[1], branch);
        m_out.u8(tAttr);
        m_out.u8(0x08);
        const qsizetype skipJump = m_out.size();
        m_out.u16(0);
        // Distance from just after the if jump to the start of the else part. For IF(A1,1,2) this
        // is 7: tInt 1 (3 bytes) plus tAttrSkip (4 bytes).
        m_out.patchU16(ifJump, quint16(m_out.size() - ifJump - 2));
        // Without an else part, the if jump lands directly on the closing tFuncVar.
        if (n.args.size() == 3) {
            node(*n.args[2], branch);
            m_out.u8(tAttr);
            m_out.u8(0x08);
            // The value 3 covers the closing 4-byte tFuncVar, in the same minus-one form as the
            // patch at the end.
            m_out.u16(3);
        }
        m_out.u8(classed(tFuncVar, cls == 'R' ? 'R' : (cls == 'A' ? 'A' : 'V')));
        m_out.u8(quint8(n.args.size()));
        m_out.u16(1);
        // For IF(A1,1,2) the 11 bytes after the skip field (else part, its skip and tFuncVar) give
        // 10.
        m_out.patchU16(skipJump, quint16(m_out.size() - skipJump - 2 - 1));
    }

    const TokenEncodeContext &m_ctx;
    ByteWriter m_out;
    ByteWriter m_extra;
    int m_arrayDepth = 0;
};

// The bytes after a token's id, for the tokens a formula key may hold; -1 for the others.
int tokenSize(const QByteArray &t, qsizetype at)
{
    // Ids are folded the same way as in Decoder::token.
    quint8 id = quint8(t[at]);
    if (id >= 0x20)
        id = quint8((id & 0x1F) | 0x20);
    if (id >= tAdd && id <= tMissArg)
        return 0;
    switch (id) {
    case tStr:
        if (at + 2 >= t.size())
            return -1;
        // One length byte and one flag byte, then the characters: a count of 5 in wide form gives
        // 2 + 10 = 12.
        return 2 + quint8(t[at + 1]) * ((quint8(t[at + 2]) & 0x01) ? 2 : 1);
    case tAttr:
        if (at + 3 >= t.size())
            return -1;
        // A choose table adds (count + 1) 16-bit offsets, so a count of 2 gives 3 + 6 = 9; any
        // other attribute gives 3.
        return (quint8(t[at + 1]) & 0x04) ? 3 + (qFromLittleEndian<quint16>(t.constData() + at + 2) + 1) * 2 : 3;
    case tErr: case tBool: return 1;
    case tInt: case tFunc: case tMemFunc: case tMemAreaN: case tMemNoMemN: return 2;
    case tFuncVar: return 3;
    case tName: case tRef: case tRefErr: case tRefN: return 4;
    case tMemErr: case tMemNoMem: case tNameX: case tRef3d: case tRefErr3d: return 6;
    case tNum: case tArea: case tAreaErr: case tAreaN: return 8;
    case tArea3d: case tAreaErr3d: return 10;
    // Includes tArray, tExp, tTbl and tMemArea, whose sizes depend on other data, so
    // FormulaTokenKey fails on them.
    default: return -1;
    }
}

// A row and its column field made offsets where they are relative.
void relativeCorner(char *rowAt, char *colAt, int col, int row)
{
    // Uses the same flag bits as cornerFrom.
    const quint16 colField = qFromLittleEndian<quint16>(colAt);
    if (colField & 0x8000)
        qToLittleEndian(quint16(qFromLittleEndian<quint16>(rowAt) - row), rowAt);
    if (colField & 0x4000)
        qToLittleEndian(quint16((colField & 0xFF00) | quint8((colField & 0xFF) - col)), colAt);
}

}  // namespace

// Works on a copy of the tokens. It returns false for a token it cannot size or one running past
// the end, in which case *key holds a partly rewritten copy.
bool FormulaTokenKey(const QByteArray &tokens, int col, int row, QByteArray *key)
{
    *key = tokens;
    char *d = key->data();
    for (qsizetype at = 0; at < key->size();) {
        const int size = tokenSize(*key, at);
        if (size < 0 || at + 1 + size > key->size())
            return false;
        const quint8 raw = quint8(d[at]);
        const quint8 id = raw >= 0x20 ? quint8((raw & 0x1F) | 0x20) : raw;
        // In 3D tokens the corners come after the 2-byte sheet index. tRefN and tAreaN already
        // hold offsets and are left alone.
        const qsizetype p = at + 1 + (id == tRef3d || id == tArea3d ? 2 : 0);
        if (id == tRef || id == tRef3d) {
            relativeCorner(d + p, d + p + 2, col, row);
        } else if (id == tArea || id == tArea3d) {
            // Area corners pair row p with column p+4 and row p+2 with column p+6.
            relativeCorner(d + p, d + p + 4, col, row);
            relativeCorner(d + p + 2, d + p + 6, col, row);
        }
        at += 1 + size;
    }
    return true;
}

QString StoredFunctionName(const QString &function)
{
    const FunctionInfo *info = FindFunction(function);
    // Only table entries with a negative id get FutureFunctionPrefix; any other name comes back
    // unchanged.
    return info && info->id < 0 ? FutureFunctionPrefix() + info->name : function;
}

FormulaPtr DecodeFormulaTokens(const QByteArray &tokens, const QByteArray &extra, const TokenDecodeContext &context,
                               QString *error)
{
    try {
        return Decoder(tokens, extra, context).run();
    } catch (const Failure &f) {
        // *error is written only on failure.
        if (error)
            *error = f.reason;
        return nullptr;
    }
}

FormulaPtr DecodeFormulaTokens(const QByteArray &tokens, const TokenDecodeContext &context, QString *error)
{
    // With empty extra data a tArray always fails, because even a 1×1 array needs 4 bytes more
    // than remain.
    return DecodeFormulaTokens(tokens, QByteArray(), context, error);
}

bool EncodeFormulaTokens(const FormulaNode &node, const TokenEncodeContext &context, QByteArray *tokens,
                         QByteArray *extra, QString *error)
{
    try {
        Encoder encoder(context);
        // The root's class is 'R' for definitions, 'A' for array formulas and 'V' otherwise.
        encoder.node(node, context.definition ? 'R' : context.arrayFormula ? 'A' : 'V');
        *tokens = encoder.bytes();
        *extra = encoder.extra();
    } catch (const Failure &f) {
        if (error)
            *error = f.reason;
        return false;
    }
    // Checked after *tokens and *extra are assigned, so on this failure they still hold the
    // too-long result.
    if (tokens->size() > kMaxTokenBytes) {
        if (error)
            *error = QStringLiteral("公式过长（超过 %1 字节）").arg(kMaxTokenBytes);
        return false;
    }
    return true;
}

bool EncodeFormulaTokens(const FormulaNode &node, const TokenEncodeContext &context, QByteArray *tokens)
{
    QByteArray extra;
    // Returns false when the formula has array constants, since this overload cannot hand their
    // extra data back.
    return EncodeFormulaTokens(node, context, tokens, &extra, nullptr) && extra.isEmpty();
}

}  // namespace corvanta
