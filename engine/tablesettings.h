#pragma once
// Table settings (the main window's string list ItemProps): the name=value lines of a report
// table's tag. Names match without regard to letter case; the value is everything after the
// first "=" of the first matching line, blanks kept; a missing name reads as empty text.

#include <QString>
#include <QStringList>

namespace corvanta {

class TableSettings
{
public:
    // Replaces the lines by those of text (split at CR LF, lone CR and lone LF).
    void setText(const QString &text);
    QString text() const { return mLines.join(QLatin1Char('\n')); }
    const QStringList &lines() const { return mLines; }

    // The value of setting name, or empty text when no line names it.
    QString value(const QString &name) const;

private:
    QStringList mLines;
};

}  // namespace corvanta
