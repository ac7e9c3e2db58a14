/*
 * Turns A1 formula text into a FormulaNode tree by recursive descent, with one method per
 * precedence level from comparison (loosest) down to primary. Each level loops over its operators,
 * so a chain of one operator builds a left-leaning tree. References are stored relative to the
 * holding cell given to the parser. Any error throws ParseError from deep inside; ParseFormula
 * catches it and reports the reason with a one-based position. Two depth limits apply: Deeper
 * counts the parser's own recursion, and the finished tree is checked against kMaxFormulaDepth.
 */
#include "sheet/formulaparser.h"

#include "sheet/cellref.h"
#include "sheet/formulafunctions.h"
#include "sheet/sheet.h"

#include <QRegularExpression>

namespace corvanta {

namespace {

// Bounds the parser's recursion through parentheses, signs and function calls. Operator chains
// loop instead of recursing, so the tree can grow deeper than this.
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
    Parser(const QString &text, int col, int row) : m_s(text), m_col(col), m_row(row) {}

    FormulaPtr parseAll()
    {
        FormulaPtr node = comparison();
        // Needed even with Deeper, because "1+1+...+1" parses in a loop yet its tree gains a level
        // per "+". 8,192 characters of it make a tree about 4,096 levels deep.
        if (node->depth > kMaxFormulaDepth)
            fail(QStringLiteral("formula nested too deeply"));
        skipBlanks();
        // The whole text must be used: "1 2" fails at the "2".
        if (m_pos < m_s.size())
            fail(QStringLiteral("unexpected \"%1\"").arg(m_s[m_pos]));
        return node;
    }

private:
    [[noreturn]] void fail(const QString &reason) const { throw ParseError{reason, int(m_pos)}; }

    // Skips spaces and line breaks only; a tab is left in place and then fails as an unexpected
    // character.
    void skipBlanks()
    {
        while (m_pos < m_s.size() && (m_s[m_pos] == u' ' || m_s[m_pos] == u'\n' || m_s[m_pos] == u'\r'))
            ++m_pos;
    }

    // When nothing matches, the blanks stay consumed but nothing else does.
    bool take(QStringView op)
    {
        skipBlanks();
        if (QStringView(m_s).mid(m_pos).startsWith(op)) {
            m_pos += op.size();
            return true;
        }
        return false;
    }

    // Looks at the next character without skipping blanks, so "A1 :B2" is not a range. Returns a
    // null QChar at the end.
    QChar peek() const { return m_pos < m_s.size() ? m_s[m_pos] : QChar(); }

    // comparison -> concat { ("=" | "<>" | "<=" | ">=" | "<" | ">") concat }
    FormulaPtr comparison()
    {
        FormulaPtr left = concat();
        for (;;) {
            QString op;
            // Two-character operators are tried first, so "<=" is not read as "<" followed by "=".
            for (const char *o : {"<>", "<=", ">=", "=", "<", ">"}) {
                if (take(QString::fromLatin1(o))) {
                    op = QLatin1String(o);
                    break;
                }
            }
            if (op.isEmpty())
                return left;
            // Looping makes the operators left-associative: 1=1=TRUE is (1=1)=TRUE.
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
        // Left-associative too: 2^3^2 is (2^3)^2, which is 64.
        while (take(u"^"))
            left = FormulaNode::makeOperator(Kind::Binary, QStringLiteral("^"), {left, unary()});
        return left;
    }

    // unary -> ("-" | "+") unary | percent
    FormulaPtr unary()
    {
        // Each sign is its own node and its own Deeper level, so "--1" gives two Unary nodes.
        for (const char *o : {"-", "+"}) {
            if (take(QString::fromLatin1(o))) {
                Deeper guard(this);
                return FormulaNode::makeOperator(Kind::Unary, QLatin1String(o), {unary()});
            }
        }
        return percent();
    }

    // percent -> range { "%" }
    FormulaPtr percent()
    {
        FormulaPtr node = range();
        // Each "%" wraps the node again: 50%% is two Percent nodes.
        while (take(u"%"))
            node = FormulaNode::makeOperator(Kind::Percent, QStringLiteral("%"), {node});
        return node;
    }

    // range -> primary { ":" primary }      (A1:INDEX(B:B,5), the range spanning both; both
    // sides give references)
    FormulaPtr range()
    {
        FormulaPtr node = primary();
        // Reached only when tryReference did not take a reference whole, as in A1:INDEX(B:B,5), or
        // A1:B2:C3 after the area A1:B2. Both sides must be able to give a reference.
        while (peek() == u':') {
            if (!givesReference(*node))
                fail(QStringLiteral("bad range"));
            ++m_pos;
            FormulaPtr right = primary();
            if (!givesReference(*right))
                fail(QStringLiteral("bad range"));
            node = FormulaNode::makeOperator(Kind::Binary, QStringLiteral(":"), {node, right});
        }
        return node;
    }

    // A name that reads as a bare column ("B" or "$B") is refused, because a column alone is only
    // a reference in a pair such as B:C; so B:INDEX(...) fails.
    static bool givesReference(const FormulaNode &n)
    {
        static const QRegularExpression columnLike(QStringLiteral("^\\$?[A-Za-z]{1,3}$"));
        switch (n.kind) {
        case Kind::Ref:
        case Kind::Area:
        case Kind::Function:
        case Kind::Paren:
            return true;
        case Kind::Name:
            return !columnLike.match(n.text).hasMatch();
        default:
            return false;
        }
    }

    // Counts one level for the scope it lives in and fails once more than kMaxDepth levels are
    // open at a time. The destructor gives the level back.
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

    // primary -> number | string | error | array | "(" comparison { "," comparison } ")"
    //          | rows | reference | function | name
    FormulaPtr primary()
    {
        skipBlanks();
        if (m_pos >= m_s.size())
            fail(QStringLiteral("operand missing"));
        const QChar c = m_s[m_pos];
        // Whole rows are tried before numbers, so "1:3" becomes rows 1 to 3 instead of the number
        // 1 followed by a range.
        if (FormulaPtr rows = rowRange())
            return rows;
        // ".5" starts a number as well as a digit does.
        if (c.isDigit() || (c == u'.' && m_pos + 1 < m_s.size() && m_s[m_pos + 1].isDigit()))
            return number();
        if (c == u'"')
            return FormulaNode::makeText(string());
        if (c == u'#')
            return FormulaNode::makeError(errorValue());
        if (c == u'{')
            return array();
        if (c == u'(')
            return parenthesis();
        if (c == u'\'')
            return reference(quotedSheet());
        if (c == u'[')
            return reference(bookSheet());
        return word();
    }

    // Commas inside plain parentheses make the union operator, so (A1,B2) is one union operand. A
    // function's commas are handled in function() and separate its arguments instead.
    FormulaPtr parenthesis()
    {
        Deeper guard(this);
        ++m_pos;
        FormulaPtr inner = comparison();
        while (take(u","))  // (A1,B2): the union of references
            inner = FormulaNode::makeOperator(Kind::Binary, QStringLiteral(","), {inner, comparison()});
        if (!take(u")"))
            fail(QStringLiteral("\")\" missing"));
        // The Paren node is kept so that printing gives the parentheses back.
        return FormulaNode::makeOperator(Kind::Paren, QString(), {inner});
    }

    double numberValue()
    {
        static const QRegularExpression re(QStringLiteral(R"(\d*\.?\d*(?:[eE][+-]?\d+)?)"));
        const QRegularExpressionMatch m = re.match(m_s, m_pos, QRegularExpression::NormalMatch,
                                                   QRegularExpression::AnchorAtOffsetMatchOption);
        bool ok = false;
        const double value = m.captured(0).toDouble(&ok);
        if (!ok || m.capturedLength(0) == 0)
            fail(QStringLiteral("bad number"));
        m_pos += m.capturedLength(0);
        return value;
    }

    FormulaPtr number()
    {
        return FormulaNode::makeNumber(numberValue());
    }

    // Starts on the opening quote. A doubled quote inside stands for one, so "a""b" gives a"b.
    // Reaching the end without a closing quote fails.
    QString string()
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
                return value;
            }
            value += m_s[m_pos];
        }
        fail(QStringLiteral("unterminated text"));
    }

    CellError errorValue()
    {
        // Matches the error spellings, ignoring letter case, as prefixes of the remaining text,
        // then converts the canonical spelling through ParseCellError.
        for (const char *e : {"#NULL!", "#DIV/0!", "#VALUE!", "#REF!", "#NAME?", "#NUM!", "#N/A"}) {
            const QLatin1String text(e);
            if (QStringView(m_s).mid(m_pos).startsWith(text, Qt::CaseInsensitive)) {
                m_pos += text.size();
                CellError err = CellError::NA;
                ParseCellError(text, &err);
                return err;
            }
        }
        fail(QStringLiteral("unknown error value"));
    }

    // array -> "{" constant { ("," | ";") constant } "}"   (";" starts a new row)
    FormulaPtr array()
    {
        // The first row sets cols, and every later row must match it; rows grows by one per ";".
        // {1,2;3,4} gives 2 rows, 2 columns and the values 1, 2, 3, 4, while {1,2;3} fails on its
        // short second row.
        ++m_pos;
        std::vector<CellValue> values;
        int cols = -1, inRow = 0, rows = 1;
        for (;;) {
            values.push_back(arrayConstant());
            ++inRow;
            if (take(u",")) {
                continue;
            }
            if (take(u";") || take(u"}")) {
                if (cols >= 0 && inRow != cols)
                    fail(QStringLiteral("array rows of different lengths"));
                cols = inRow;
                inRow = 0;
                // The character just taken tells whether it was "}" (end of the array) or ";"
                // (next row).
                if (m_s[m_pos - 1] == u'}')
                    break;
                ++rows;
                continue;
            }
            fail(QStringLiteral("\",\", \";\" or \"}\" missing"));
        }
        return FormulaNode::makeArray(rows, cols, std::move(values));
    }

    // Only constants are allowed: text, errors, numbers with an optional leading minus, TRUE and
    // FALSE. "-TRUE", a reference or an empty element fails.
    CellValue arrayConstant()
    {
        skipBlanks();
        const QChar c = peek();
        if (c == u'"')
            return CellValue::text(string());
        if (c == u'#')
            return CellValue::error(errorValue());
        const bool negative = take(u"-");
        skipBlanks();
        if (peek().isDigit() || peek() == u'.') {
            const double v = numberValue();
            return CellValue::number(negative ? -v : v);
        }
        const QString w = readWord();
        if (!negative && w.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0)
            return CellValue::boolean(true);
        if (!negative && w.compare(QLatin1String("FALSE"), Qt::CaseInsensitive) == 0)
            return CellValue::boolean(false);
        fail(QStringLiteral("array constant expected"));
    }

    QString quotedSheet()
    {
        // Reads a quoted name from after the opening quote, with '' standing for one quote, and
        // requires "!" after it: 'it''s'!A1 gives it's. The name may still start with "[book]",
        // which reference() splits off.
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

    // [book.xls]Sheet! written without quotes.
    QString bookSheet()
    {
        // The book part keeps its brackets so that reference() can split it: [b.xls]Data!A1 gives
        // "[b.xls]Data".
        const qsizetype close = m_s.indexOf(QLatin1Char(']'), m_pos);
        if (close < 0)
            fail(QStringLiteral("\"]\" missing"));
        const QString book = m_s.mid(m_pos, close - m_pos + 1);
        m_pos = close + 1;
        const QString sheet = readWord();
        if (!take(u"!"))
            fail(QStringLiteral("\"!\" missing after sheet name"));
        return book + sheet;
    }

    // ".", "$" and "\" count as word characters, so "_xlfn.IFERROR" and "$A$1" are each read as
    // one word.
    static bool isWordChar(QChar c)
    {
        return c.isLetterOrNumber() || c == u'_' || c == u'.' || c == u'$' || c == u'\\';
    }

    QString readWord()
    {
        const qsizetype start = m_pos;
        while (m_pos < m_s.size() && isWordChar(m_s[m_pos]))
            ++m_pos;
        return m_s.mid(start, m_pos - start);
    }

    // Reads the whole word first to decide what it is. A "(" after it makes a function call, a "!"
    // makes it a sheet name, and TRUE or FALSE makes a Boolean. Otherwise it rewinds and tries a
    // reference, and failing that keeps the word as a name: "A1" becomes a reference, "ABCD1" a
    // name.
    FormulaPtr word()
    {
        const qsizetype start = m_pos;
        const QString w = readWord();
        if (w.isEmpty())
            fail(QStringLiteral("unexpected \"%1\"").arg(m_s[m_pos]));
        if (peek() == u'(')
            return function(w);
        if (peek() == u'!') {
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

    FormulaPtr function(QString name)
    {
        Deeper guard(this);
        ++m_pos;  // "("
        // The prefix goes where the name after it reads as a function name alone ("_xlfn.IFERROR");
        // one such as "_xlfn.2X" keeps it, or its printed text would not parse back.
        const int prefix = int(FutureFunctionPrefix().size());
        if (name.startsWith(FutureFunctionPrefix(), Qt::CaseInsensitive) && name.size() > prefix
            && name.at(prefix).isLetter())
            name = name.mid(prefix);
        std::vector<FormulaPtr> args;
        skipBlanks();
        // An empty list, as in PI(), gives no arguments. An empty slot before "," or ")" gives a
        // Missing node, so SUM(1,,2) has three arguments.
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

    // A sheet name possibly preceded by "[book]": the reference that follows "!".
    FormulaPtr reference(const QString &qualified)
    {
        // Without a closing "]", the whole qualified text stays the sheet name.
        QString sheet = qualified, book;
        if (qualified.startsWith(QLatin1Char('['))) {
            const qsizetype close = qualified.indexOf(QLatin1Char(']'));
            if (close > 0) {
                book = qualified.mid(1, close - 1);
                sheet = qualified.mid(close + 1);
            }
        }
        // Whole rows come first, so Data!1:3 works; after that a cell, an area or a column pair is
        // tried.
        if (FormulaPtr rows = rowRange(sheet, book))
            return rows;
        if (FormulaPtr ref = tryReference(sheet, book))
            return ref;
        fail(QStringLiteral("reference missing after sheet name"));
    }

    // corner -> ["$"] letters ["$"] digits ; a column alone when no row follows
    bool corner(RefCorner *c, bool *columnOnly)
    {
        // Takes up to three letters with an optional row of up to five digits, each part
        // optionally after "$". The lookahead refuses a match followed by a word character, ".",
        // "$", "!" or "(", so LOG10( or A1B stays a word. A zero row, a row past kMaxRows or a
        // column that ColumnIndex rejects fails.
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
        *c = RefCorner::at(col, row, !m.captured(1).isEmpty(), !m.captured(3).isEmpty(), m_col, m_row);
        *columnOnly = !hasRow;
        m_pos += m.capturedLength(0);
        return true;
    }

    // Reads a cell ("A1"), an area ("A1:B2") or a column pair ("A:C"). A cell paired with a bare
    // column ("A1:C") is no area; the colon is left for range().
    FormulaPtr tryReference(const QString &sheet, const QString &book = QString())
    {
        const qsizetype start = m_pos;
        RefCorner a, b;
        bool aColumn = false, bColumn = false;
        if (!corner(&a, &aColumn))
            return nullptr;
        if (peek() == u':') {
            const qsizetype colon = m_pos++;
            if (corner(&b, &bColumn) && aColumn == bColumn) {
                if (aColumn) {  // whole columns: every row, whatever cell holds the formula
                    a = RefCorner{a.col, 0, a.absCol, true};
                    b = RefCorner{b.col, kMaxRows - 1, b.absCol, true};
                }
                return FormulaNode::makeArea(sheet, a, b, book);
            }
            m_pos = colon;  // A1:INDEX(...): the range operator takes it
        }
        // A lone column is no reference; rewinding lets word() keep it as a name.
        if (aColumn) {
            m_pos = start;
            return nullptr;
        }
        return FormulaNode::makeRef(sheet, a, book);
    }

    // rows -> ["$"] digits ":" ["$"] digits     (1:3, whole rows)
    FormulaPtr rowRange(const QString &sheet = QString(), const QString &book = QString())
    {
        // Rows span every column with absolute columns, and only the rows follow their "$" flags.
        // So 1:3 held in row index 9 stores the offsets -9 and -7.
        static const QRegularExpression re(QStringLiteral(R"((\$?)(\d{1,5}):(\$?)(\d{1,5})(?![\w.$!(]))"));
        const QRegularExpressionMatch m = re.match(m_s, m_pos, QRegularExpression::NormalMatch,
                                                   QRegularExpression::AnchorAtOffsetMatchOption);
        if (!m.hasMatch())
            return nullptr;
        const int first = m.captured(2).toInt() - 1, last = m.captured(4).toInt() - 1;
        // Row 0, as in "0:5", is no row range; the text then parses as the number 0 and fails at
        // the range check.
        if (first < 0 || last < 0 || first >= kMaxRows || last >= kMaxRows)
            return nullptr;
        m_pos += m.capturedLength(0);
        const RefCorner a = RefCorner::at(0, first, true, !m.captured(1).isEmpty(), m_col, m_row);
        const RefCorner b = RefCorner::at(kMaxColumns - 1, last, true, !m.captured(3).isEmpty(), m_col, m_row);
        return FormulaNode::makeArea(sheet, a, b, book);
    }

    QString m_s;
    int m_col, m_row;
    qsizetype m_pos = 0;
    int m_depth = 0;
};

}  // namespace

// The text comes without a leading "="; one would fail as an unexpected character. The length
// limit is checked before any parsing.
FormulaPtr ParseFormula(const QString &text, int col, int row, QString *error)
{
    if (text.size() > kMaxFormulaLength) {
        if (error)
            *error = QStringLiteral("formula: longer than %1 characters").arg(kMaxFormulaLength);
        return nullptr;
    }
    try {
        Parser parser(text, col, row);
        return parser.parseAll();
    } catch (const ParseError &e) {
        if (error)
            *error = QStringLiteral("formula: %1 at position %2").arg(e.reason).arg(e.pos + 1);
        return nullptr;
    }
}

// Parses with origin (0, 0), so relative parts store offsets equal to the cell's own column and
// row indexes.
FormulaPtr ParseFormula(const QString &text, QString *error)
{
    return ParseFormula(text, 0, 0, error);
}

}  // namespace corvanta
