#pragma once
// A token of the script language, as the lexer hands it to the compiler.

#include <QString>

#include <cstdint>

namespace corvanta {

enum class TokenKind {
    EndOfText,
    Identifier,
    IntegerLiteral,
    RealLiteral,
    StringLiteral,
    // keywords
    Begin, End, If, Then, Else, And, Or, Xor, Not, Div, Mod,
    // symbols
    Plus, Minus, Star, Slash, Equal, NotEqual, Less, Greater, LessEqual, GreaterEqual,
    LeftParen, RightParen, Comma, Semicolon, Assign, Dot,
    KindCount  // not a token: the number of kinds
};

struct Token
{
    TokenKind kind = TokenKind::EndOfText;
    qsizetype offset = 0;  // in the program text
    qsizetype length = 0;
    std::int32_t integer = 0;  // IntegerLiteral
    long double real = 0;      // RealLiteral; a StringLiteral's value is the lexer's stringValue()
};

}  // namespace corvanta
