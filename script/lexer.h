#pragma once
// Splits a program text into tokens. Characters up to the blank (CR and LF among them) are white
// space; names and keywords are ASCII and match without regard to letter case.

#include "script/token.h"

#include <QString>
#include <QStringView>

namespace corvanta {

class Lexer
{
public:
    explicit Lexer(const QString &source);

    // The next token; EndOfText at the end, again and again. Throws ScriptError on a bad token.
    Token next();

    // The token's characters as they stand in the program text.
    QStringView spelling(const Token &token) const;

private:
    void skipWhiteSpace();
    Token word(qsizetype start);
    Token number(qsizetype start);
    Token string(qsizetype start);
    Token symbol(qsizetype start);
    [[noreturn]] void fail(const QString &message, qsizetype offset) const;

    const QString &m_source;
    qsizetype m_pos = 0;
};

}  // namespace corvanta
