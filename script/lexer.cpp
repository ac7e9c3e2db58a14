#include "script/lexer.h"

#include "script/scripterror.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <string>

namespace corvanta {

namespace {

bool isLetter(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
        || c == QLatin1Char('_');
}

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

struct Keyword
{
    const char *name;
    TokenKind kind;
};

constexpr Keyword kKeywords[] = {
    {"begin", TokenKind::Begin}, {"end", TokenKind::End}, {"if", TokenKind::If},
    {"then", TokenKind::Then},   {"else", TokenKind::Else}, {"and", TokenKind::And},
    {"or", TokenKind::Or},       {"xor", TokenKind::Xor}, {"not", TokenKind::Not},
    {"div", TokenKind::Div},     {"mod", TokenKind::Mod},
};

TokenKind keywordOrIdentifier(QStringView word)
{
    if (word.size() > 5)
        return TokenKind::Identifier;
    for (const Keyword &keyword : kKeywords) {
        if (word.compare(QLatin1StringView(keyword.name), Qt::CaseInsensitive) == 0)
            return keyword.kind;
    }
    return TokenKind::Identifier;
}

}  // namespace

Lexer::Lexer(const QString &source)
    : m_source(source)
{
}

Token Lexer::next()
{
    skipWhiteSpace();
    const qsizetype start = m_pos;
    if (start >= m_source.size()) {
        Token token;
        token.offset = start;
        return token;
    }
    const QChar c = m_source.at(start);
    if (isLetter(c))
        return word(start);
    if (isDigit(c))
        return number(start);
    if (c == QLatin1Char('\''))
        return string(start);
    return symbol(start);
}

QStringView Lexer::spelling(const Token &token) const
{
    return QStringView(m_source).mid(token.offset, token.length);
}

void Lexer::skipWhiteSpace()
{
    while (m_pos < m_source.size() && m_source.at(m_pos).unicode() <= 32)
        ++m_pos;
}

Token Lexer::word(qsizetype start)
{
    while (m_pos < m_source.size() && (isLetter(m_source.at(m_pos)) || isDigit(m_source.at(m_pos))))
        ++m_pos;
    Token token;
    token.offset = start;
    token.length = m_pos - start;
    token.kind = keywordOrIdentifier(spelling(token));
    return token;
}

// number -> digits ['.' digits] [('E'|'e') ['+'|'-'] digits]
// Without point or exponent it is an Integer; one too large for 32 bits is read as a Real.
Token Lexer::number(qsizetype start)
{
    std::string text;
    auto takeDigits = [&] {
        while (m_pos < m_source.size() && isDigit(m_source.at(m_pos)))
            text += char(m_source.at(m_pos++).unicode());
    };
    takeDigits();
    bool real = false;
    if (m_pos + 1 < m_source.size() && m_source.at(m_pos) == QLatin1Char('.') && isDigit(m_source.at(m_pos + 1))) {
        real = true;
        text += char(m_source.at(m_pos++).unicode());
        takeDigits();
    }
    if (m_pos < m_source.size() && (m_source.at(m_pos) == QLatin1Char('e') || m_source.at(m_pos) == QLatin1Char('E'))) {
        real = true;
        text += 'e';
        ++m_pos;
        if (m_pos < m_source.size() && (m_source.at(m_pos) == QLatin1Char('+') || m_source.at(m_pos) == QLatin1Char('-')))
            text += char(m_source.at(m_pos++).unicode());
        if (m_pos >= m_source.size() || !isDigit(m_source.at(m_pos)))
            fail(QStringLiteral("Invalid number"), start);
        takeDigits();
    }
    Token token;
    token.offset = start;
    token.length = m_pos - start;
    std::int64_t whole = 0;
    const char *end = text.data() + text.size();
    if (!real && std::from_chars(text.data(), end, whole).ec == std::errc()
        && whole <= std::numeric_limits<std::int32_t>::max()) {
        token.kind = TokenKind::IntegerLiteral;
        token.integer = std::int32_t(whole);
        return token;
    }
    const auto [ptr, ec] = std::from_chars(text.data(), end, token.real);
    if (ec != std::errc() || ptr != end)
        fail(QStringLiteral("Invalid number"), start);
    token.kind = TokenKind::RealLiteral;
    return token;
}

// string -> "'" {character | "''"} "'"   (a doubled quote stands for one quote)
Token Lexer::string(qsizetype start)
{
    Token token;
    token.kind = TokenKind::StringLiteral;
    token.offset = start;
    ++m_pos;
    for (;;) {
        const qsizetype close = m_source.indexOf(QLatin1Char('\''), m_pos);
        if (close < 0)
            fail(QStringLiteral("Unterminated string"), start);
        token.text += QStringView(m_source).mid(m_pos, close - m_pos);
        m_pos = close + 1;
        if (m_pos >= m_source.size() || m_source.at(m_pos) != QLatin1Char('\''))
            break;
        token.text += QLatin1Char('\'');
        ++m_pos;
    }
    token.length = m_pos - start;
    return token;
}

Token Lexer::symbol(qsizetype start)
{
    const QChar c = m_source.at(start);
    const QChar following = start + 1 < m_source.size() ? m_source.at(start + 1) : QChar();
    Token token;
    token.offset = start;
    token.length = 1;
    switch (c.unicode()) {
    case '+': token.kind = TokenKind::Plus; break;
    case '-': token.kind = TokenKind::Minus; break;
    case '*': token.kind = TokenKind::Star; break;
    case '/': token.kind = TokenKind::Slash; break;
    case '=': token.kind = TokenKind::Equal; break;
    case '(': token.kind = TokenKind::LeftParen; break;
    case ')': token.kind = TokenKind::RightParen; break;
    case ',': token.kind = TokenKind::Comma; break;
    case ';': token.kind = TokenKind::Semicolon; break;
    case '.': token.kind = TokenKind::Dot; break;
    case '<':
        token.kind = following == QLatin1Char('>') ? TokenKind::NotEqual
            : following == QLatin1Char('=')        ? TokenKind::LessEqual
                                                   : TokenKind::Less;
        break;
    case '>': token.kind = following == QLatin1Char('=') ? TokenKind::GreaterEqual : TokenKind::Greater; break;
    case ':':
        if (following != QLatin1Char('='))
            fail(QStringLiteral("':=' expected"), start);
        token.kind = TokenKind::Assign;
        break;
    default:
        fail(QStringLiteral("Unknown character"), start);
    }
    if (token.kind == TokenKind::NotEqual || token.kind == TokenKind::LessEqual
        || token.kind == TokenKind::GreaterEqual || token.kind == TokenKind::Assign)
        token.length = 2;
    m_pos = start + token.length;
    return token;
}

void Lexer::fail(const QString &message, qsizetype offset) const
{
    throw ScriptError(message, m_source, offset);
}

}  // namespace corvanta
