/*
 * Reads a COUNTIF-style criterion once into an operator, a comparison value and, for wildcard
 * texts, a compiled pattern, then tests cells against it. The constructor strips a leading
 * comparison operator and converts the rest with criterionValue. matches chooses a rule by the
 * type of that value and compares only values of the same kind through CompareValues. A cell of
 * another kind satisfies only "<>". Wildcard patterns become anchored regular expressions that
 * ignore letter case.
 */
#include "sheet/criterion.h"

#include "sheet/cellentry.h"
#include "sheet/formulaevaluator.h"
#include "sheet/formulaoperand.h"

namespace corvanta {

namespace {

// The value a criterion text compares with: a number, Boolean or error where the text reads
// as one, the text itself otherwise.
CellValue criterionValue(const QString &text)
{
    // An empty remainder, as in "=" or "<>", stays an empty text, and matches treats it as the
    // test for blank cells.
    if (text.isEmpty())
        return CellValue::text(QString());
    const CellEntry entry = ParseCellEntry(text);
    // Only a number is taken from ParseCellEntry; TRUE, FALSE and error names are checked below,
    // and anything else, such as "abc", stays text.
    if (entry.kind == CellEntry::Kind::Value && entry.value.isNumber())
        return entry.value;
    if (text.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0)
        return CellValue::boolean(true);
    if (text.compare(QLatin1String("FALSE"), Qt::CaseInsensitive) == 0)
        return CellValue::boolean(false);
    CellError e;
    if (ParseCellError(text, &e))
        return CellValue::error(e);
    return CellValue::text(text);
}

}  // namespace

bool HasWildcards(const QString &pattern)
{
    return pattern.contains(QLatin1Char('*')) || pattern.contains(QLatin1Char('?')) || pattern.contains(QLatin1Char('~'));
}

QRegularExpression WildcardExpression(const QString &pattern)
{
    QString re;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        // A tilde escapes only *, ? or ~; anywhere else, including at the end, it falls to the
        // last branch as a literal tilde, so "a~*" matches only the text "a*".
        if (c == u'~' && i + 1 < pattern.size() && QStringLiteral("*?~").contains(pattern[i + 1])) {
            re += QRegularExpression::escape(QString(pattern[++i]));
        } else if (c == u'*') {
            re += QStringLiteral(".*");
        } else if (c == u'?') {
            re += QLatin1Char('.');
        } else {
            re += QRegularExpression::escape(QString(c));
        }
    }
    // \A and \z anchor the whole text, so "a*" does not match "ba"; DotMatchesEverything lets *
    // and ? match line breaks as well.
    return QRegularExpression(QStringLiteral("\\A(?:") + re + QStringLiteral(")\\z"),
                              QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
}

bool WildcardMatch(const QString &pattern, const QString &text)
{
    // This compiles the pattern on every call, whereas Criterion compiles its pattern once in the
    // constructor.
    return WildcardExpression(pattern).match(text).hasMatch();
}

Criterion::Criterion(const CellValue &criterion)
{
    if (!criterion.isText()) {
        // A criterion that is not text keeps the default Op::Equal, so it matches by equality
        // only.
        m_value = criterion.isEmpty() ? CellValue::number(0) : criterion;  // an empty cell as criterion is 0
        return;
    }
    QString text = criterion.toText();
    // Two-character operators are listed first, so "<=5" is not read as "<" followed by "=5".
    static const struct { const char *text; Op op; } ops[] = {
        {"<>", Op::NotEqual}, {"<=", Op::LessEqual}, {">=", Op::GreaterEqual},
        {"=", Op::Equal}, {"<", Op::Less}, {">", Op::Greater},
    };
    for (const auto &o : ops) {
        if (text.startsWith(QLatin1String(o.text))) {
            m_op = o.op;
            text = text.mid(qsizetype(qstrlen(o.text)));
            break;
        }
    }
    m_value = criterionValue(text);
    // Wildcards apply only to text under = or <>; with "<a*" the text "a*" is compared literally.
    if (m_value.isText() && (m_op == Op::Equal || m_op == Op::NotEqual) && HasWildcards(text)) {
        m_wildcards = true;
        m_pattern = WildcardExpression(text);
    }
}

bool Criterion::matches(const CellValue &cell) const
{
    // "=" or "<>" followed by nothing: blank cells, or the cells that are not blank.
    if (m_value.isText() && m_value.toText().isEmpty()) {
        // For "=", an empty text also counts as blank; "<>" excludes only truly empty cells, so a
        // cell holding "" matches "<>".
        const bool blank = cell.isEmpty() || (cell.isText() && cell.toText().isEmpty());
        if (m_op == Op::Equal)
            return blank;
        if (m_op == Op::NotEqual)
            return !cell.isEmpty();
    }
    bool comparable = false;
    int order = 0;
    if (m_value.isNumber()) {
        // A number matches numbers, and under "=" texts that read as that number.
        if (cell.isNumber()) {
            comparable = true;
        } else if (cell.isText() && m_op == Op::Equal) {
            // For example, criterion 5 matches the text "5" under "=", but under ">4" texts are
            // not comparable.
            const CellEntry entry = ParseCellEntry(cell.toText());
            if (entry.kind == CellEntry::Kind::Value && entry.value.isNumber())
                return entry.value.toNumber() == m_value.toNumber();
        }
        if (comparable)
            order = CompareValues(cell, m_value);
    } else if (m_value.isText()) {
        // An empty cell is considered only under "<>", and there it counts as different from the
        // text, so it is included.
        if (cell.isText() || (cell.isEmpty() && m_op == Op::NotEqual)) {
            if (m_wildcards) {
                const bool hit = cell.isText() && m_pattern.match(cell.toText()).hasMatch();
                return m_op == Op::Equal ? hit : !hit;
            }
            comparable = cell.isText();
            if (comparable)
                order = CompareValues(cell, m_value);
        }
    } else if (m_value.isBool()) {
        comparable = cell.isBool();
        if (comparable)
            order = CompareValues(cell, m_value);
    } else if (m_value.isError()) {
        // Errors support only = and <>; any mismatch sets order to 1, so = fails and <> succeeds.
        comparable = cell.isError() && (m_op == Op::Equal || m_op == Op::NotEqual);
        order = comparable && cell.toError() == m_value.toError() ? 0 : 1;
    }
    // A value of another kind never satisfies =, <, <=, > or >=, and always satisfies <>.
    if (!comparable)
        return m_op == Op::NotEqual;
    switch (m_op) {
    case Op::Equal: return order == 0;
    case Op::NotEqual: return order != 0;
    case Op::Less: return order < 0;
    case Op::LessEqual: return order <= 0;
    case Op::Greater: return order > 0;
    case Op::GreaterEqual: return order >= 0;
    }
    return false;
}

}  // namespace corvanta
