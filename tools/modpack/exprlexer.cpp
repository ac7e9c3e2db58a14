#include "tools/modpack/exprlexer.h"

#include "tools/modpack/exprparser.h"

namespace corvanta::modsource {

namespace {

using Kind = ExprToken::Kind;

struct Word
{
    const char16_t *text;
    Kind kind;
};

// Names that are words of the expressions; they never name a variable.
const Word kWords[] = {
    {u"且", Kind::And},        {u"并且", Kind::And}, {u"and", Kind::And},   {u"或", Kind::Or},
    {u"or", Kind::Or},         {u"非", Kind::Not},   {u"not", Kind::Not},   {u"有第2期", Kind::HasPeriod},
    {u"有第3期", Kind::HasPeriod}, {u"绝对值", Kind::Abs}, {u"abs", Kind::Abs}, {u"乘方", Kind::Power},
    {u"power", Kind::Power},   {u"最小", Kind::Min},  {u"min", Kind::Min},   {u"最大", Kind::Max},
    {u"max", Kind::Max},
};

bool isBlank(QChar c)
{
    return c.isSpace() || c == QChar(0x3000);
}

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The relation at text[i], normalised to the script's spelling, and its length.
QString relationAt(const QString &text, qsizetype i, int *length)
{
    static const std::pair<const char16_t *, const char *> kRelations[] = {
        {u">=", ">="}, {u"<=", "<="}, {u"<>", "<>"}, {u"!=", "<>"}, {u"==", "="}, {u"≥", ">="},
        {u"≤", "<="},  {u"≠", "<>"},  {u">", ">"},   {u"<", "<"},   {u"=", "="},
    };
    for (const auto &[spelling, normal] : kRelations) {
        const QString s = QString::fromUtf16(spelling);
        if (text.mid(i, s.size()) == s) {
            *length = int(s.size());
            return QLatin1String(normal);
        }
    }
    return QString();
}

QChar closingQuote(QChar open)
{
    return open == QChar(0x201C) ? QChar(0x201D) : open;
}

}  // namespace

bool IsNameDelimiter(QChar c)
{
    static const QString kDelimiters = QStringLiteral("+-*/×÷()（）,，@\"“”<>=≥≤≠!:：'");
    return isBlank(c) || kDelimiters.contains(c);
}

std::vector<ExprToken> TokenizeExpression(const QString &text)
{
    std::vector<ExprToken> tokens;
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text.at(i);
        int length = 0;
        if (isBlank(c)) {
            ++i;
        } else if (isDigit(c)) {
            const qsizetype start = i;
            while (i < text.size() && (isDigit(text.at(i)) || text.at(i) == QLatin1Char('.')))
                ++i;
            const QString number = text.mid(start, i - start);
            if (number.count(QLatin1Char('.')) > 1 || number.endsWith(QLatin1Char('.')))
                throw ExprError(QStringLiteral("数字“%1”写得不对").arg(number));
            tokens.push_back({Kind::Number, number});
        } else if (c == QLatin1Char('"') || c == QChar(0x201C)) {
            const qsizetype close = text.indexOf(closingQuote(c), i + 1);
            if (close < 0)
                throw ExprError(QStringLiteral("引号没有配对"));
            tokens.push_back({Kind::String, text.mid(i + 1, close - i - 1)});
            i = close + 1;
        } else if (QStringLiteral("+-*/×÷").contains(c)) {
            const QChar op = c == QChar(0x00D7) ? QLatin1Char('*') : (c == QChar(0x00F7) ? QLatin1Char('/') : c);
            tokens.push_back({Kind::Operator, QString(op)});
            ++i;
        } else if (const QString relation = relationAt(text, i, &length); !relation.isEmpty()) {
            tokens.push_back({Kind::Relation, relation});
            i += length;
        } else if (c == QLatin1Char('(') || c == QChar(0xFF08)) {
            tokens.push_back({Kind::Open, QStringLiteral("(")});
            ++i;
        } else if (c == QLatin1Char(')') || c == QChar(0xFF09)) {
            tokens.push_back({Kind::Close, QStringLiteral(")")});
            ++i;
        } else if (c == QLatin1Char(',') || c == QChar(0xFF0C)) {
            tokens.push_back({Kind::Comma, QStringLiteral(",")});
            ++i;
        } else if (c == QLatin1Char('@')) {
            tokens.push_back({Kind::At, QStringLiteral("@")});
            ++i;
        } else if (IsNameDelimiter(c)) {
            throw ExprError(QStringLiteral("不认识的符号“%1”").arg(c));
        } else {
            const qsizetype start = i;
            while (i < text.size() && !IsNameDelimiter(text.at(i)))
                ++i;
            const QString name = text.mid(start, i - start);
            ExprToken token{Kind::Name, name};
            for (const Word &w : kWords) {
                if (name == QString::fromUtf16(w.text))
                    token.kind = w.kind;
            }
            tokens.push_back(token);
        }
    }
    tokens.push_back({Kind::End, QString()});
    return tokens;
}

}  // namespace corvanta::modsource
