/*
 * Turns program text into tokens on demand. next() skips blanks and picks a scanner by the first
 * character: word, number, string or symbol. Each scanner moves m_pos past its token and returns
 * the token's offset and length in the text. A string literal's unquoted value goes into m_string
 * rather than into the token. Every error is thrown as ScriptError with the token's start offset.
 */
#include "script/lexer.h"

#include "script/asciiname.h"
#include "script/scripterror.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace corvanta {

namespace {

bool isBlank(char16_t c)
{
    // Code 0 is left out because at() returns it past the end; a NUL inside the text is not blank,
    // so symbol() rejects it as an unknown character.
    return c <= u' ' && c != u'\0';
}

bool isLetter(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_';
}

bool isDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

bool isNameCharacter(char16_t c)
{
    return isLetter(c) || isDigit(c);
}

struct Keyword
{
    std::string_view name;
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
    // No keyword is longer than five letters, so a longer word is an identifier without searching
    // the table.
    if (word.size() > 5)
        return TokenKind::Identifier;
    for (const Keyword &keyword : kKeywords) {
        if (SameAsciiName(word, keyword.name))
            return keyword.kind;
    }
    return TokenKind::Identifier;
}

// The value of digits with one point, correctly rounded as by one division, when there are at
// most 19 significant digits and 27 decimals (both operands are then exact); nothing otherwise,
// and nothing for a number with an exponent.
// Spares the library's general conversion for the numbers the engine writes.
std::optional<long double> exactDecimal(QStringView text)
{
    // Leading zeros are not significant digits, but those after the point still count as decimals.
    // For "0.0012": the zeros before 1 add 2 decimals, then 1 and 2 give mantissa 12 with 4
    // decimals, so the result is 12 / 10^4.
    std::uint64_t mantissa = 0;
    int digits = 0;
    int decimals = 0;
    bool afterPoint = false;
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        if (c == u'e' || c == u'E')
            return std::nullopt;
        if (c == u'.') {
            afterPoint = true;
            continue;
        }
        if (digits == 0 && c == u'0') {
            decimals += afterPoint;
            continue;
        }
        // Nineteen decimal digits always fit in 64 unsigned bits, so the mantissa cannot wrap.
        if (++digits > 19)
            return std::nullopt;
        mantissa = mantissa * 10 + std::uint64_t(c - u'0');
        decimals += afterPoint;
    }
    if (decimals > 27)
        return std::nullopt;
    long double scale = 1;
    for (int i = 0; i < decimals; ++i)
        scale *= 10;
    return static_cast<long double>(mantissa) / scale;
}

}  // namespace

Lexer::Lexer(const QString &source)
    : m_source(source)
    , m_text(source)
{
}

Token Lexer::next()
{
    // Reading at() before the end check is harmless, because it yields 0 past the end. At the end
    // a default token, EndOfText, is returned at that offset, and m_pos does not move, so later
    // calls return the same.
    m_pos = skipWhile(m_pos, isBlank);
    const qsizetype start = m_pos;
    const char16_t c = at(start);
    if (start >= m_text.size()) {
        Token token;
        token.offset = start;
        return token;
    }
    if (isLetter(c))
        return word(start);
    if (isDigit(c))
        return number(start);
    if (c == u'\'')
        return string(start);
    return symbol(start);
}

Token Lexer::word(qsizetype start)
{
    // A name is a letter or underscore followed by letters, digits or underscores.
    m_pos = skipWhile(start, isNameCharacter);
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
    const bool real = skipNumber(start);
    Token token;
    token.offset = start;
    token.length = m_pos - start;
    const QStringView text = spelling(token);
    if (!real) {
        std::int64_t whole = 0;
        // The loop stops as soon as the value passes the 32-bit maximum, so it is at most
        // (2^31-1)*10+9 and fits in 64 bits. For example, "2147483648" reaches 2147483648 and
        // becomes a RealLiteral.
        for (qsizetype i = 0; i < text.size() && whole <= std::numeric_limits<std::int32_t>::max(); ++i)
            whole = whole * 10 + (text[i].unicode() - u'0');
        if (whole <= std::numeric_limits<std::int32_t>::max()) {
            token.kind = TokenKind::IntegerLiteral;
            token.integer = std::int32_t(whole);
            return token;
        }
    }
    token.kind = TokenKind::RealLiteral;
    token.real = realValue(text, start);
    return token;
}

// Moves past the number's characters; true when it has a point or an exponent.
bool Lexer::skipNumber(qsizetype start)
{
    m_pos = skipWhile(start, isDigit);
    bool real = false;
    // A point counts only when a digit follows it. "3.x" thus lexes as Integer 3 and then a Dot,
    // and "1." leaves its dot as a separate token.
    if (at(m_pos) == u'.' && isDigit(at(m_pos + 1))) {
        real = true;
        m_pos = skipWhile(m_pos + 1, isDigit);
    }
    if (at(m_pos) == u'e' || at(m_pos) == u'E') {
        real = true;
        ++m_pos;
        if (at(m_pos) == u'+' || at(m_pos) == u'-')
            ++m_pos;
        // An exponent mark needs digits, so "1e" and "1e+" fail at the number's start.
        if (!isDigit(at(m_pos)))
            fail(QStringLiteral("Invalid number"), start);
        m_pos = skipWhile(m_pos, isDigit);
    }
    return real;
}

long double Lexer::realValue(QStringView text, qsizetype start) const
{
    // When the fast path gives nothing, from_chars parses a Latin-1 copy. This copy is lossless,
    // because the scanned text holds only ASCII digits, the point, e or E, and signs. If the
    // exponent is out of range, from_chars reports an error, which surfaces here as "Invalid
    // number".
    if (const std::optional<long double> exact = exactDecimal(text))
        return *exact;
    const std::string latin = text.toLatin1().toStdString();
    long double value = 0;
    const auto [ptr, ec] = std::from_chars(latin.data(), latin.data() + latin.size(), value);
    if (ec != std::errc() || ptr != latin.data() + latin.size())
        fail(QStringLiteral("Invalid number"), start);
    return value;
}

// string -> "'" {character | "''"} "'"   (a doubled quote stands for one quote)
Token Lexer::string(qsizetype start)
{
    Token token;
    token.kind = TokenKind::StringLiteral;
    token.offset = start;
    // A null m_string marks that no piece has been read yet, so the first piece is copied and
    // later pieces are appended.
    m_string = QString();
    ++m_pos;
    for (;;) {
        const qsizetype close = m_text.indexOf(u'\'', m_pos);
        if (close < 0)
            fail(QStringLiteral("Unterminated string"), start);
        const QStringView piece = m_text.mid(m_pos, close - m_pos);
        if (m_string.isNull())
            m_string = piece.toString();
        else
            m_string += piece;
        m_pos = close + 1;
        // A quote right after the closing one is a doubled quote. One quote is kept and scanning
        // goes on, so 'it''s' gives it's, and the token covers all seven characters.
        if (at(m_pos) != u'\'')
            break;
        m_string += QLatin1Char('\'');
        ++m_pos;
    }
    token.length = m_pos - start;
    return token;
}

Token Lexer::symbol(qsizetype start)
{
    // The character after the symbol is read up front for the two-character symbols; at() gives 0
    // past the end, which matches none of them.
    const char16_t following = at(start + 1);
    Token token;
    token.offset = start;
    token.length = 1;
    switch (at(start)) {
    case u'+': token.kind = TokenKind::Plus; break;
    case u'-': token.kind = TokenKind::Minus; break;
    case u'*': token.kind = TokenKind::Star; break;
    case u'/': token.kind = TokenKind::Slash; break;
    case u'=': token.kind = TokenKind::Equal; break;
    case u'(': token.kind = TokenKind::LeftParen; break;
    case u')': token.kind = TokenKind::RightParen; break;
    case u',': token.kind = TokenKind::Comma; break;
    case u';': token.kind = TokenKind::Semicolon; break;
    case u'.': token.kind = TokenKind::Dot; break;
    case u'<':
        token.kind = following == u'>' ? TokenKind::NotEqual : following == u'=' ? TokenKind::LessEqual : TokenKind::Less;
        break;
    case u'>': token.kind = following == u'=' ? TokenKind::GreaterEqual : TokenKind::Greater; break;
    case u':':
        if (following != u'=')
            fail(QStringLiteral("':=' expected"), start);
        token.kind = TokenKind::Assign;
        break;
    default:
        fail(QStringLiteral("Unknown character"), start);
    }
    // Only these four kinds take two characters; every other symbol stays at length 1.
    if (token.kind == TokenKind::NotEqual || token.kind == TokenKind::LessEqual
        || token.kind == TokenKind::GreaterEqual || token.kind == TokenKind::Assign)
        token.length = 2;
    m_pos = start + token.length;
    return token;
}

void Lexer::fail(const QString &message, qsizetype offset) const
{
    // Offsets count in m_source, which m_text views in place, so line and column match the program
    // text.
    throw ScriptError(message, m_source, offset);
}

}  // namespace corvanta
