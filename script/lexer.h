#pragma once
// Splits a program text into tokens. Characters of codes 1 to 32 (CR and LF among them) are white
// space; names and keywords are ASCII and match without regard to letter case.

#include "script/token.h"

#include <QString>
#include <QStringView>

namespace corvanta {

class Lexer
{
public:
    // The lexer reads source in place: it must outlive the lexer.
    explicit Lexer(const QString &source);

    // The next token; EndOfText at the end, again and again. Throws ScriptError on a bad token.
    Token next();

    // The token's characters as they stand in the program text.
    QStringView spelling(const Token &token) const { return m_text.mid(token.offset, token.length); }

    // The value of the last StringLiteral token, its quotes undone; valid until the next token.
    const QString &stringValue() const { return m_string; }

private:
    char16_t at(qsizetype pos) const { return pos < m_text.size() ? m_text[pos].unicode() : u'\0'; }
    template <typename Accept>
    qsizetype skipWhile(qsizetype pos, Accept accept) const
    {
        const qsizetype size = m_text.size();
        while (pos < size && accept(m_text[pos].unicode()))
            ++pos;
        return pos;
    }
    Token word(qsizetype start);
    Token number(qsizetype start);
    bool skipNumber(qsizetype start);
    long double realValue(QStringView spelling, qsizetype start) const;
    Token string(qsizetype start);
    Token symbol(qsizetype start);
    [[noreturn]] void fail(const QString &message, qsizetype offset) const;

    const QString &m_source;
    QStringView m_text;
    qsizetype m_pos = 0;
    QString m_string;
};

}  // namespace corvanta
