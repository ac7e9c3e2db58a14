#include "sheet/formulaparser.h"

#include "sheet/cellref.h"
#include "sheet/sheet.h"

#include <QRegularExpression>
#include <stdexcept>

namespace corvanta {

namespace {

constexpr int kMaxDepth = 100;
constexpr int kMaxFormulaLength = 8192;  // Excel's own limit

struct ParseError
{
    QString reason;
    int pos;
};

using Kind = FormulaNode::Kind;

class Parser
{
public:
    explicit Parser(const QString &text) : m_s(text) {}

    FormulaPtr parseAll()
    {
        FormulaPtr node = comparison();
        if (node->depth > kMaxFormulaDepth)
            fail(QStringLiteral("formula nested too deeply"));
        skipBlanks();
        if (m_pos < m_s.size())
            fail(QStringLiteral("unexpected \"%1\"").arg(m_s[m_pos]));
        return node;
    }

private:
    [[noreturn]] void fail(const QString &reason) const { throw ParseError{reason, int(m_pos)}; }

    void skipBlanks()
    {
        while (m_pos < m_s.size() && (m_s[m_pos] == u' ' || m_s[m_pos] == u'\n' || m_s[m_pos] == u'\r'))
            ++m_pos;
    }

    bool take(QStringView op)
    {
        skipBlanks();
        if (QStringView(m_s).mid(m_pos).startsWith(op)) {
            m_pos += op.size();
            return true;
        }
        return false;
    }

    // comparison -> concat { ("=" | "<>" | "<=" | ">=" | "<" | ">") concat }
    FormulaPtr comparison()
    {
        FormulaPtr left = concat();
        for (;;) {
            QString op;
            for (const char *o : {"<>", "<=", ">=", "=", "<", ">"}) {
                if (take(QString::fromLatin1(o))) {
                    op = QLatin1String(o);
                    break;
                }
            }
            if (op.isEmpty())
                return left;
            left = FormulaNode::makeOperator(Kind::Binary, op, {left, concat()});
        }
    }

    // concat -> additive { "&" additive }
    FormulaPtr concat()
    {
        FormulaPtr left = additive();
        while (take(u"&"))
            left = FormulaNode::makeOperator(Kind::Binary, QStringLiteral("&"), {left, additive()});
        return left;
    }

    // additive -> term { ("+" | "-") term }
    FormulaPtr additive()
    {
        FormulaPtr left = term();
        for (;;) {
            const QString op = take(u"+") ? QStringLiteral("+") : take(u"-") ? QStringLiteral("-") : QString();
            if (op.isEmpty())
                return left;
            left = FormulaNode::makeOperator(Kind::Binary, op, {left, term()});
        }
    }

    // term -> power { ("*" | "/") power }
    FormulaPtr term()
    {
        FormulaPtr left = power();
        for (;;) {
            const QString op = take(u"*") ? QStringLiteral("*") : take(u"/") ? QStringLiteral("/") : QString();
            if (op.isEmpty())
                return left;
            left = FormulaNode::makeOperator(Kind::Binary, op, {left, power()});
        }
    }

    // power -> unary { "^" unary }     (negation binds tighter than "^": -2^2 is 4)
    FormulaPtr power()
    {
        FormulaPtr left = unary();
        while (take(u"^"))
            left = FormulaNode::makeOperator(Kind::Binary, QStringLiteral("^"), {left, unary()});
        return left;
    }

    // unary -> ("-" | "+") unary | percent
    FormulaPtr unary()
    {
        for (const char *o : {"-", "+"}) {
            if (take(QString::fromLatin1(o))) {
                Deeper guard(this);
                return FormulaNode::makeOperator(Kind::Unary, QLatin1String(o), {unary()});
            }
        }
        return percent();
    }

    // percent -> primary { "%" }
    FormulaPtr percent()
    {
        FormulaPtr node = primary();
        while (take(u"%"))
            node = FormulaNode::makeOperator(Kind::Percent, QStringLiteral("%"), {node});
        return node;
    }

    struct Deeper
    {
        explicit Deeper(Parser *p) : parser(p)
        {
            if (++parser->m_depth > kMaxDepth)
                parser->fail(QStringLiteral("formula nested too deeply"));
        }
        ~Deeper() { --parser->m_depth; }
        Parser *parser;
    };

    // primary -> number | string | error | "(" comparison ")" | reference | function | name
    FormulaPtr primary()
    {
        skipBlanks();
        if (m_pos >= m_s.size())
            fail(QStringLiteral("operand missing"));
        const QChar c = m_s[m_pos];
        if (c.isDigit() || (c == u'.' && m_pos + 1 < m_s.size() && m_s[m_pos + 1].isDigit()))
            return number();
        if (c == u'"')
            return string();
        if (c == u'#')
            return errorValue();
        if (c == u'(') {
            Deeper guard(this);
            ++m_pos;
            FormulaPtr inner = comparison();
            if (!take(u")"))
                fail(QStringLiteral("\")\" missing"));
            return FormulaNode::makeOperator(Kind::Paren, QString(), {inner});
        }
        if (c == u'\'')
            return reference(quotedSheet());
        return word();
    }

    FormulaPtr number()
    {
        static const QRegularExpression re(QStringLiteral(R"(\d*\.?\d*(?:[eE][+-]?\d+)?)"));
        const QRegularExpressionMatch m = re.match(m_s, m_pos, QRegularExpression::NormalMatch,
                                                   QRegularExpression::AnchorAtOffsetMatchOption);
        bool ok = false;
        const double value = m.captured(0).toDouble(&ok);
        if (!ok)
            fail(QStringLiteral("bad number"));
        m_pos += m.capturedLength(0);
        return FormulaNode::makeNumber(value);
    }

    FormulaPtr string()
    {
        QString value;
        for (++m_pos; m_pos < m_s.size(); ++m_pos) {
            if (m_s[m_pos] == u'"') {
                if (m_pos + 1 < m_s.size() && m_s[m_pos + 1] == u'"') {
                    value += u'"';
                    ++m_pos;
                    continue;
                }
                ++m_pos;
                return FormulaNode::makeText(value);
            }
            value += m_s[m_pos];
        }
        fail(QStringLiteral("unterminated text"));
    }

    FormulaPtr errorValue()
    {
        for (const char *e : {"#NULL!", "#DIV/0!", "#VALUE!", "#REF!", "#NAME?", "#NUM!", "#N/A"}) {
            const QLatin1String text(e);
            if (QStringView(m_s).mid(m_pos).startsWith(text, Qt::CaseInsensitive)) {
                m_pos += text.size();
                CellError err = CellError::NA;
                ParseCellError(text, &err);
                return FormulaNode::makeError(err);
            }
        }
        fail(QStringLiteral("unknown error value"));
    }

    QString quotedSheet()
    {
        QString name;
        for (++m_pos; m_pos < m_s.size(); ++m_pos) {
            if (m_s[m_pos] == u'\'') {
                if (m_pos + 1 < m_s.size() && m_s[m_pos + 1] == u'\'') {
                    name += u'\'';
                    ++m_pos;
                    continue;
                }
                ++m_pos;
                if (!take(u"!"))
                    fail(QStringLiteral("\"!\" missing after sheet name"));
                return name;
            }
            name += m_s[m_pos];
        }
        fail(QStringLiteral("unterminated sheet name"));
    }

    static bool isWordChar(QChar c)
    {
        return c.isLetterOrNumber() || c == u'_' || c == u'.' || c == u'$';
    }

    QString readWord()
    {
        const qsizetype start = m_pos;
        while (m_pos < m_s.size() && isWordChar(m_s[m_pos]))
            ++m_pos;
        return m_s.mid(start, m_pos - start);
    }

    FormulaPtr word()
    {
        const qsizetype start = m_pos;
        const QString w = readWord();
        if (w.isEmpty())
            fail(QStringLiteral("unexpected \"%1\"").arg(m_s[m_pos]));
        if (m_pos < m_s.size() && m_s[m_pos] == u'(')
            return function(w);
        if (m_pos < m_s.size() && m_s[m_pos] == u'!') {
            ++m_pos;
            return reference(w);
        }
        if (w.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0)
            return FormulaNode::makeBool(true);
        if (w.compare(QLatin1String("FALSE"), Qt::CaseInsensitive) == 0)
            return FormulaNode::makeBool(false);
        m_pos = start;
        if (FormulaPtr ref = tryReference(QString()))
            return ref;
        m_pos = start + w.size();
        return FormulaNode::makeName(w);
    }

    FormulaPtr function(const QString &name)
    {
        Deeper guard(this);
        ++m_pos;  // "("
        std::vector<FormulaPtr> args;
        skipBlanks();
        if (!take(u")")) {
            for (;;) {
                skipBlanks();
                const bool empty = m_pos < m_s.size() && (m_s[m_pos] == u',' || m_s[m_pos] == u')');
                args.push_back(empty ? FormulaNode::makeMissing() : comparison());
                if (take(u","))
                    continue;
                if (take(u")"))
                    break;
                fail(QStringLiteral("\",\" or \")\" missing"));
            }
        }
        return FormulaNode::makeFunction(name, std::move(args));
    }

    FormulaPtr reference(const QString &sheet)
    {
        if (FormulaPtr ref = tryReference(sheet))
            return ref;
        fail(QStringLiteral("reference missing after sheet name"));
    }

    // corner -> ["$"] letters ["$"] digits ; a column alone when wholeColumn is allowed
    bool corner(RefCorner *c, bool *columnOnly)
    {
        static const QRegularExpression re(QStringLiteral(R"((\$?)([A-Za-z]{1,3})(?:(\$?)(\d{1,5}))?(?![\w.$!(]))"));
        const QRegularExpressionMatch m = re.match(m_s, m_pos, QRegularExpression::NormalMatch,
                                                   QRegularExpression::AnchorAtOffsetMatchOption);
        if (!m.hasMatch())
            return false;
        const int col = ColumnIndex(m.captured(2));
        const bool hasRow = !m.captured(4).isEmpty();
        const int row = hasRow ? m.captured(4).toInt() - 1 : 0;
        if (col < 0 || row < 0 || row >= kMaxRows)
            return false;
        *c = RefCorner{col, row, !m.captured(1).isEmpty(), !m.captured(3).isEmpty()};
        *columnOnly = !hasRow;
        m_pos += m.capturedLength(0);
        return true;
    }

    FormulaPtr tryReference(const QString &sheet)
    {
        const qsizetype start = m_pos;
        RefCorner a, b;
        bool aColumn = false, bColumn = false;
        if (!corner(&a, &aColumn))
            return nullptr;
        if (m_pos < m_s.size() && m_s[m_pos] == u':') {
            ++m_pos;
            if (!corner(&b, &bColumn) || aColumn != bColumn)
                fail(QStringLiteral("bad range"));
            if (aColumn) {
                a.row = 0;
                b.row = kMaxRows - 1;
            }
            return FormulaNode::makeArea(sheet, a, b);
        }
        if (aColumn) {
            m_pos = start;
            return nullptr;
        }
        return FormulaNode::makeRef(sheet, a);
    }

    QString m_s;
    qsizetype m_pos = 0;
    int m_depth = 0;
};

}  // namespace

FormulaPtr ParseFormula(const QString &text, QString *error)
{
    if (text.size() > kMaxFormulaLength) {
        if (error)
            *error = QStringLiteral("formula: longer than %1 characters").arg(kMaxFormulaLength);
        return nullptr;
    }
    try {
        Parser parser(text);
        return parser.parseAll();
    } catch (const ParseError &e) {
        if (error)
            *error = QStringLiteral("formula: %1 at position %2").arg(e.reason).arg(e.pos + 1);
        return nullptr;
    }
}

}  // namespace corvanta
