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
    tExp = 0x01, tAdd = 0x03, tSub = 0x04, tMul = 0x05, tDiv = 0x06, tPower = 0x07, tConcat = 0x08,
    tLT = 0x09, tLE = 0x0A, tEQ = 0x0B, tGE = 0x0C, tGT = 0x0D, tNE = 0x0E, tIsect = 0x0F,
    tUnion = 0x10, tRange = 0x11, tUplus = 0x12, tUminus = 0x13, tPercent = 0x14, tParen = 0x15,
    tMissArg = 0x16, tStr = 0x17, tAttr = 0x19, tErr = 0x1C, tBool = 0x1D, tInt = 0x1E, tNum = 0x1F,
    tArray = 0x20, tFunc = 0x21, tFuncVar = 0x22, tName = 0x23, tRef = 0x24, tArea = 0x25,
    tMemArea = 0x26, tMemErr = 0x27, tMemNoMem = 0x28, tMemFunc = 0x29, tRefErr = 0x2A,
    tAreaErr = 0x2B, tRefN = 0x2C, tAreaN = 0x2D, tMemAreaN = 0x2E, tMemNoMemN = 0x2F,
    tNameX = 0x39, tRef3d = 0x3A, tArea3d = 0x3B, tRefErr3d = 0x3C, tAreaErr3d = 0x3D,
};

constexpr quint8 kValueClass = 0x20;

struct BinaryOp
{
    quint8 token;
    const char *text;
};

constexpr std::array<BinaryOp, 12> kBinaryOps = {{
    {tAdd, "+"}, {tSub, "-"}, {tMul, "*"}, {tDiv, "/"}, {tPower, "^"}, {tConcat, "&"},
    {tLT, "<"}, {tLE, "<="}, {tEQ, "="}, {tGE, ">="}, {tGT, ">"}, {tNE, "<>"},
}};

struct Failure
{
    QString reason;
};

class Decoder
{
public:
    Decoder(const QByteArray &tokens, const TokenDecodeContext &context) : m_in(tokens), m_ctx(context) {}

    FormulaPtr run()
    {
        while (!m_in.atEnd()) {
            token(m_in.u8());
            if (!m_stack.empty() && m_stack.back()->depth > kMaxFormulaDepth)
                throw Failure{QStringLiteral("formula nested too deeply")};
        }
        if (m_in.failed())
            throw Failure{QStringLiteral("tokens run past their end")};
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
        case tParen:
            m_stack.push_back(FormulaNode::makeOperator(Kind::Paren, QString(), {pop()}));
            return;
        case tMissArg:
            m_stack.push_back(FormulaNode::makeMissing());
            return;
        case tStr:
            m_stack.push_back(FormulaNode::makeText(shortString()));
            return;
        case tAttr:
            attribute();
            return;
        case tErr: {
            CellError e = CellError::NA;
            CellErrorFromCode(m_in.u8(), &e);
            m_stack.push_back(FormulaNode::makeError(e));
            return;
        }
        case tBool:
            m_stack.push_back(FormulaNode::makeBool(m_in.u8() != 0));
            return;
        case tInt:
            m_stack.push_back(FormulaNode::makeNumber(m_in.u16()));
            return;
        case tNum:
            m_stack.push_back(FormulaNode::makeNumber(m_in.f64()));
            return;
        default:
            operandToken(id);
        }
    }

    void operandToken(quint8 id)
    {
        switch (id) {
        case tFunc:
            function(-1);
            return;
        case tFuncVar:
            function(m_in.u8() & 0x7F);
            return;
        case tName:
            m_stack.push_back(FormulaNode::makeName(QStringLiteral("NAME%1").arg(m_in.u16())));
            m_in.skip(2);
            return;
        case tNameX:
            m_in.skip(2);
            m_stack.push_back(FormulaNode::makeName(QStringLiteral("NAME%1").arg(m_in.u16())));
            m_in.skip(2);
            return;
        case tRef:
        case tRefN:
            m_stack.push_back(FormulaNode::makeRef(QString(), corner(id == tRefN)));
            return;
        case tArea:
        case tAreaN:
            area(QString(), id == tAreaN);
            return;
        case tRefErr:
        case tAreaErr:
            m_in.skip(id == tRefErr ? 4 : 8);
            m_stack.push_back(FormulaNode::makeError(CellError::Ref));
            return;
        case tRef3d:
        case tArea3d:
            reference3d(id == tArea3d);
            return;
        case tRefErr3d:
        case tAreaErr3d:
            m_in.skip(id == tRefErr3d ? 6 : 10);
            m_stack.push_back(FormulaNode::makeError(CellError::Ref));
            return;
        case tMemArea:
        case tMemErr:
        case tMemNoMem:
            m_in.skip(6);  // the reference subexpression follows
            return;
        case tMemFunc:
        case tMemAreaN:
        case tMemNoMemN:
            m_in.skip(2);
            return;
        default:
            throw Failure{QStringLiteral("token 0x%1 not read").arg(id, 2, 16, QLatin1Char('0'))};
        }
    }

    QString shortString()
    {
        const int count = m_in.u8();
        const bool wide = m_in.u8() & 0x01;
        QString s;
        s.reserve(count);
        for (int i = 0; i < count && !m_in.failed(); ++i)
            s += QChar(wide ? m_in.u16() : m_in.u8());
        return s;
    }

    void attribute()
    {
        const quint8 flags = m_in.u8();
        if (flags & 0x04) {  // tAttrChoose: a jump table follows
            const int count = m_in.u16();
            m_in.skip(qsizetype(count + 1) * 2);
            return;
        }
        m_in.skip(2);
        if (flags & 0x10)  // tAttrSum: SUM of one argument
            m_stack.push_back(FormulaNode::makeFunction(QStringLiteral("SUM"), {pop()}));
    }

    void function(int argc)
    {
        const int id = m_in.u16() & 0x7FFF;
        const FunctionInfo *info = FindFunction(id);
        if (argc < 0) {
            if (!info)
                throw Failure{QStringLiteral("function %1 not known").arg(id)};
            argc = info->minArgs;
        }
        auto args = popArgs(argc);
        QString name = info ? QLatin1String(info->name) : QStringLiteral("FUNCTION%1").arg(id);
        if (id == 255 && !args.empty() && args.front()->kind == Kind::Name) {
            name = args.front()->text;  // an add-in function named by its first "argument"
            args.erase(args.begin());
        }
        m_stack.push_back(FormulaNode::makeFunction(name, std::move(args)));
    }

    // One reference corner; relative parts of a shared formula are offsets from the cell.
    RefCorner cornerFrom(quint16 row, quint16 colField, bool offsets) const
    {
        RefCorner c;
        c.absRow = !(colField & 0x8000);
        c.absCol = !(colField & 0x4000);
        c.row = row;
        c.col = colField & 0xFF;
        if (offsets && !c.absRow)
            c.row = (m_ctx.row + qint16(row)) & 0xFFFF;
        if (offsets && !c.absCol)
            c.col = (m_ctx.col + qint8(quint8(colField & 0xFF))) & 0xFF;
        return c;
    }

    RefCorner corner(bool offsets)
    {
        const quint16 row = m_in.u16();
        const quint16 col = m_in.u16();
        return cornerFrom(row, col, offsets);
    }

    void area(const QString &sheet, bool offsets)
    {
        const quint16 r1 = m_in.u16(), r2 = m_in.u16(), c1 = m_in.u16(), c2 = m_in.u16();
        m_stack.push_back(FormulaNode::makeArea(sheet, cornerFrom(r1, c1, offsets), cornerFrom(r2, c2, offsets)));
    }

    void reference3d(bool isArea)
    {
        const int ixti = m_in.u16();
        const QString sheet = m_ctx.sheetOfExternIndex ? m_ctx.sheetOfExternIndex(ixti) : QString();
        if (sheet.isEmpty()) {
            m_in.skip(isArea ? 8 : 4);
            m_stack.push_back(FormulaNode::makeError(CellError::Ref));
        } else if (isArea) {
            area(sheet, false);
        } else {
            m_stack.push_back(FormulaNode::makeRef(sheet, corner(false)));
        }
    }

    ByteReader m_in;
    const TokenDecodeContext &m_ctx;
    std::vector<FormulaPtr> m_stack;
};

class Encoder
{
public:
    explicit Encoder(const TokenEncodeContext &context) : m_ctx(context) {}

    QByteArray bytes() const { return m_out.bytes(); }

    void node(const FormulaNode &n, bool referenceArg = false)
    {
        switch (n.kind) {
        case Kind::Number:
            number(n.number);
            return;
        case Kind::Text:
            text(n.text);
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
            reference(n, referenceArg || n.kind == Kind::Area);
            return;
        case Kind::Unary:
            node(*n.args[0]);
            m_out.u8(n.text == QLatin1String("+") ? tUplus : tUminus);
            return;
        case Kind::Percent:
            node(*n.args[0]);
            m_out.u8(tPercent);
            return;
        case Kind::Paren:
            node(*n.args[0], referenceArg);
            m_out.u8(tParen);
            return;
        case Kind::Binary:
            binary(n);
            return;
        case Kind::Function:
            function(n);
            return;
        case Kind::Name:
            throw Failure{QStringLiteral("name %1 cannot be stored").arg(n.text)};
        }
    }

private:
    void number(double v)
    {
        if (v >= 0 && v <= 65535 && v == double(quint16(v))) {
            m_out.u8(tInt);
            m_out.u16(quint16(v));
        } else {
            m_out.u8(tNum);
            m_out.f64(v);
        }
    }

    void text(const QString &s)
    {
        if (s.size() > 255)
            throw Failure{QStringLiteral("text longer than 255 characters")};
        m_out.u8(tStr);
        m_out.u8(quint8(s.size()));
        m_out.u8(1);  // UTF-16
        for (QChar c : s)
            m_out.u16(c.unicode());
    }

    static quint16 colField(const RefCorner &c)
    {
        return quint16(c.col) | (c.absCol ? 0 : 0x4000) | (c.absRow ? 0 : 0x8000);
    }

    void reference(const FormulaNode &n, bool referenceClass)
    {
        const quint8 cls = referenceClass ? 0 : kValueClass;
        const bool isArea = n.kind == Kind::Area;
        if (!n.sheet.isEmpty()) {
            const int ixti = m_ctx.externIndexOfSheet ? m_ctx.externIndexOfSheet(n.sheet) : -1;
            if (ixti < 0) {
                m_out.u8(tErr);
                m_out.u8(quint8(CellError::Ref));
                return;
            }
            m_out.u8(quint8((isArea ? tArea3d : tRef3d) + cls));
            m_out.u16(quint16(ixti));
        } else {
            m_out.u8(quint8((isArea ? tArea : tRef) + cls));
        }
        if (isArea) {
            m_out.u16(quint16(n.first.row));
            m_out.u16(quint16(n.last.row));
            m_out.u16(colField(n.first));
            m_out.u16(colField(n.last));
        } else {
            m_out.u16(quint16(n.first.row));
            m_out.u16(colField(n.first));
        }
    }

    void binary(const FormulaNode &n)
    {
        node(*n.args[0]);
        node(*n.args[1]);
        for (const BinaryOp &op : kBinaryOps) {
            if (n.text == QLatin1String(op.text)) {
                m_out.u8(op.token);
                return;
            }
        }
        throw Failure{QStringLiteral("operator %1 not known").arg(n.text)};
    }

    void function(const FormulaNode &n)
    {
        const FunctionInfo *info = FindFunction(n.text);
        const int argc = int(n.args.size());
        if (!info || argc < info->minArgs || argc > info->maxArgs)
            throw Failure{QStringLiteral("function %1 cannot be stored").arg(n.text)};
        if (info->id == 1) {
            ifFunction(n);
            return;
        }
        for (const FormulaPtr &a : n.args)
            node(*a, info->refArgs);
        if (info->minArgs == info->maxArgs) {
            m_out.u8(tFunc + kValueClass);
        } else {
            m_out.u8(tFuncVar + kValueClass);
            m_out.u8(quint8(argc));
        }
        m_out.u16(quint16(info->id));
    }

    // IF as Excel stores it: the condition, tAttrIf jumping to the else part, the then part,
    // tAttrSkip over the rest; Excel evaluates only the branch it takes.
    void ifFunction(const FormulaNode &n)
    {
        node(*n.args[0]);
        m_out.u8(tAttr);
        m_out.u8(0x02);
        const qsizetype ifJump = m_out.size();
        m_out.u16(0);
        node(*n.args[1]);
        m_out.u8(tAttr);
        m_out.u8(0x08);
        const qsizetype skipJump = m_out.size();
        m_out.u16(0);
        m_out.patchU16(ifJump, quint16(m_out.size() - ifJump - 2));
        if (n.args.size() == 3) {
            node(*n.args[2]);
            m_out.u8(tAttr);
            m_out.u8(0x08);
            m_out.u16(3);
        }
        m_out.u8(tFuncVar + kValueClass);
        m_out.u8(quint8(n.args.size()));
        m_out.u16(1);
        m_out.patchU16(skipJump, quint16(m_out.size() - skipJump - 2 - 1));
    }

    const TokenEncodeContext &m_ctx;
    ByteWriter m_out;
};

}  // namespace

FormulaPtr DecodeFormulaTokens(const QByteArray &tokens, const TokenDecodeContext &context, QString *error)
{
    try {
        return Decoder(tokens, context).run();
    } catch (const Failure &f) {
        if (error)
            *error = f.reason;
        return nullptr;
    }
}

bool EncodeFormulaTokens(const FormulaNode &node, const TokenEncodeContext &context, QByteArray *tokens)
{
    try {
        Encoder encoder(context);
        encoder.node(node);
        *tokens = encoder.bytes();
        return tokens->size() <= 1800;  // room left in a FORMULA record
    } catch (const Failure &) {
        return false;
    }
}

}  // namespace corvanta
