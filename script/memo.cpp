#include "script/memo.h"

namespace corvanta {

void Memo::setText(const QString &text)
{
    m_text = withPairedLineBreaks(text);
}

// The text there is never ends in a lone CR, so pairing the line breaks of the added part alone
// gives the same text as pairing those of the whole.
void Memo::append(const QString &more)
{
    m_text += withPairedLineBreaks(more);
}

QString Memo::withPairedLineBreaks(const QString &text)
{
    qsizetype lone = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
            ++i;
        else if (c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            ++lone;
    }
    if (lone == 0)
        return text;
    QString paired;
    paired.reserve(text.size() + lone);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            paired += QStringLiteral("\r\n");
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
        } else {
            paired += c;
        }
    }
    return paired;
}

}  // namespace corvanta
