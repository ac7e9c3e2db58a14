#pragma once
// The text area that scripts write their output into (the host's memo MM). Its text is read and
// written whole; writing turns every lone CR or LF into a CR LF pair, and reading gives exactly
// that text.

#include <QString>

namespace corvanta {

class Memo
{
public:
    const QString &text() const { return m_text; }
    void setText(const QString &text);
    // The same as setText(text() + more), without copying the text there is.
    void append(const QString &more);
    void clear() { m_text.clear(); }

    // Every lone CR and every lone LF of text as a CR LF pair.
    static QString withPairedLineBreaks(const QString &text);

private:
    QString m_text;
};

}  // namespace corvanta
