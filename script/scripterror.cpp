#include "script/scripterror.h"

#include <algorithm>

namespace corvanta {

namespace {

// "(line:column): message", or the bare message when the error has no place.
std::string describe(const QString &message, int line, int column)
{
    if (line == 0)
        return message.toStdString();
    return QStringLiteral("(%1:%2): %3").arg(line).arg(column).arg(message).toStdString();
}

}  // namespace

ScriptError::ScriptError(const QString &message, const QString &source, qsizetype offset)
    : ScriptError(message, offset, placeOf(source, offset))
{
}

ScriptError::ScriptError(const QString &message)
    : ScriptError(message, -1, Place())
{
}

ScriptError::ScriptError(const QString &message, qsizetype offset, Place place)
    : std::runtime_error(describe(message, place.line, place.column))
    , m_message(message)
    , m_offset(offset)
    , m_line(place.line)
    , m_column(place.column)
{
}

// A CR LF pair, a lone CR and a lone LF each end a line.
ScriptError::Place ScriptError::placeOf(const QString &source, qsizetype offset)
{
    Place place{1, 1};
    const qsizetype end = std::clamp<qsizetype>(offset, 0, source.size());
    for (qsizetype i = 0; i < end; ++i) {
        const QChar c = source.at(i);
        if (c == QLatin1Char('\r') && i + 1 < source.size() && source.at(i + 1) == QLatin1Char('\n'))
            continue;  // the LF that follows ends the line
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            ++place.line;
            place.column = 1;
        } else {
            ++place.column;
        }
    }
    return place;
}

}  // namespace corvanta
