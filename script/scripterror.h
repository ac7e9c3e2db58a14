#pragma once
// The error of a script compile or run: a message and where in the program text it arose.
// Every stage throws it; the script host catches it at its one boundary.

#include <QString>
#include <stdexcept>

namespace corvanta {

class ScriptError : public std::runtime_error
{
public:
    // An error at a character offset of source; line and column are counted from it.
    ScriptError(const QString &message, const QString &source, qsizetype offset);
    // An error without a place in the program text.
    explicit ScriptError(const QString &message);

    QString message() const { return m_message; }
    qsizetype offset() const { return m_offset; }  // -1 without a place
    int line() const { return m_line; }            // from 1; 0 without a place
    int column() const { return m_column; }        // from 1; 0 without a place

private:
    struct Place
    {
        int line = 0;
        int column = 0;
    };
    static Place placeOf(const QString &source, qsizetype offset);
    ScriptError(const QString &message, qsizetype offset, Place place);

    QString m_message;
    qsizetype m_offset = -1;
    int m_line = 0;
    int m_column = 0;
};

}  // namespace corvanta
