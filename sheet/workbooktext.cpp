/*
 * Turns a line-based description into a workbook, and lists a workbook as text. BuildWorkbook
 * clears the book, switches automatic recalculation off and gives each line to a Builder, which
 * dispatches on the first word. A line Builder cannot read throws LineError, which BuildWorkbook
 * catches and turns into "line N: reason" while stopping at that line. Builder remembers the last
 * sheet started, and every statement other than sheet and active works on it. After the last line,
 * the setting is restored and every formula is computed once. DescribeWorkbook writes sheets,
 * hidden columns and cells, escaping their texts.
 */
#include "sheet/workbooktext.h"

#include "sheet/cellref.h"
#include "sheet/workbook.h"

#include <QStringList>

namespace corvanta {

namespace {

// Thrown only inside Builder and caught only by BuildWorkbook, which adds the line number.
struct LineError
{
    QString reason;
};

QString unescape(const QString &s)
{
    QString out;
    for (qsizetype i = 0; i < s.size(); ++i) {
        // A backslash before t or n gives a tab or line break, and before any other character
        // gives that character, so "\\\\" gives one backslash. A backslash at the very end is kept
        // as it is.
        if (s[i] == u'\\' && i + 1 < s.size()) {
            const QChar n = s[++i];
            out += n == u't' ? QChar(u'\t') : n == u'n' ? QChar(u'\n') : n;
        } else {
            out += s[i];
        }
    }
    return out;
}

QString escape(const QString &s)
{
    QString out = s;
    // Backslashes are doubled first so the backslashes added for tabs and line breaks are not
    // doubled again.
    out.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    out.replace(QLatin1Char('\t'), QStringLiteral("\\t"));
    out.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    out.replace(QLatin1Char('\r'), QStringLiteral("\\r"));
    return out;
}

QRect parseRange(const QString &text)
{
    // Accepts one cell name or two joined by a colon, and rejects more parts. The ends are united,
    // so "B3:A1" gives the same rectangle as "A1:B3".
    const QStringList ends = text.split(QLatin1Char(':'));
    QRect range;
    for (const QString &end : ends) {
        int col = 0, row = 0;
        if (ends.size() > 2 || !ParseCellName(end, &col, &row))
            throw LineError{QStringLiteral("\"%1\" is no cell or range").arg(text)};
        // A default QRect is null, so the first end starts the range.
        range = range.isNull() ? QRect(col, row, 1, 1) : range.united(QRect(col, row, 1, 1));
    }
    return range;
}

class Builder
{
public:
    explicit Builder(Workbook &book) : m_book(book) {}

    void line(const QString &raw)
    {
        // A trailing carriage return is dropped so files with CR LF line ends read like LF files.
        const QString text = raw.endsWith(QLatin1Char('\r')) ? raw.chopped(1) : raw;
        // Blank lines and lines whose first non-blank character is # are skipped.
        if (text.trimmed().isEmpty() || text.trimmed().startsWith(QLatin1Char('#')))
            return;
        const qsizetype blank = text.indexOf(QLatin1Char(' '));
        const QString word = blank < 0 ? text : text.left(blank);
        // Only the first blank splits the word from the rest. The rest keeps its spaces, so sheet
        // names may contain them.
        const QString rest = blank < 0 ? QString() : text.mid(blank + 1);
        if (word == QLatin1String("sheet"))
            m_sheet = &m_book.addSheet(unescape(rest));
        else if (word == QLatin1String("active"))
            m_book.setActiveSheet(rest.trimmed().toInt());
        else
            sheetStatement(word, rest);
    }

private:
    // Any sheet statement before the first sheet line fails here.
    Sheet &sheet()
    {
        if (!m_sheet)
            throw LineError{QStringLiteral("no sheet started")};
        return *m_sheet;
    }

    // Splits "<first> <rest>" where rest is kept as it stands.
    static std::pair<QString, QString> split(const QString &s)
    {
        const qsizetype blank = s.indexOf(QLatin1Char(' '));
        return blank < 0 ? std::make_pair(s, QString()) : std::make_pair(s.left(blank), s.mid(blank + 1));
    }

    void sheetStatement(const QString &word, const QString &rest)
    {
        Sheet &s = sheet();
        const std::pair<QString, QString> parts = split(rest);  // named apart: lambdas below use them
        const QString &target = parts.first;
        const QString &argument = parts.second;
        if (word == QLatin1String("set")) {
            const QRect r = parseRange(target);
            // Only the top-left cell of a range is written; the entry is read as a user would type
            // it.
            enter(s, r.left(), r.top(), unescape(argument));
        } else if (word == QLatin1String("text")) {
            const QRect r = parseRange(target);
            // The argument is stored as text even when it looks like a number or starts with '='.
            s.setValue(r.left(), r.top(), CellValue::text(unescape(argument)));
        } else if (word == QLatin1String("row")) {
            rowStatement(s, target, argument);
        } else if (word == QLatin1String("fill")) {
            bool ok = false;
            const int index = argument.trimmed().toInt(&ok);
            if (!ok || index < 0 || index > 64)
                throw LineError{QStringLiteral("colour index 0 to 64 expected")};
            forRange(target, [&](int c, int r) { s.setBackgroundColor(c, r, index); });
        } else if (word == QLatin1String("format")) {
            // The format is trimmed once and captured by value for every cell of the range.
            forRange(target, [&, format = argument.trimmed()](int c, int r) { s.setNumberFormat(c, r, format); });
        } else if (word == QLatin1String("hide")) {
            hide(s, rest.trimmed());
        } else if (word == QLatin1String("merge")) {
            s.addMergedRange(parseRange(rest.trimmed()));
        } else {
            throw LineError{QStringLiteral("unknown statement \"%1\"").arg(word)};
        }
    }

    static void enter(Sheet &s, int col, int row, const QString &entry)
    {
        // A lone "=" is entered as plain text. A formula the sheet rejects fails the line with the
        // sheet's reason.
        if (entry.startsWith(QLatin1Char('=')) && entry.size() > 1) {
            QString error;
            if (!s.setFormula(col, row, entry, &error))
                throw LineError{error};
            return;
        }
        s.setCellText(col, row, entry);
    }

    void rowStatement(Sheet &s, const QString &number, const QString &entries)
    {
        bool ok = false;
        // Row numbers are 1-based in the text and 0-based in the sheet, so "row 1" writes row 0.
        const int row = number.toInt(&ok) - 1;
        if (!ok || row < 0 || row >= kMaxRows)
            throw LineError{QStringLiteral("row number 1 to 65536 expected")};
        // Fields are tab-separated from column A. An empty field leaves its cell untouched, and
        // fields beyond kMaxColumns are dropped.
        const QStringList parts = entries.split(QLatin1Char('\t'));
        for (int col = 0; col < parts.size() && col < kMaxColumns; ++col) {
            if (!parts[col].isEmpty())
                enter(s, col, row, unescape(parts[col]));
        }
    }

    static void forRange(const QString &target, const std::function<void(int, int)> &fn)
    {
        const QRect r = parseRange(target);
        for (int row = r.top(); row <= r.bottom(); ++row)
            for (int col = r.left(); col <= r.right(); ++col)
                fn(col, row);
    }

    static void hide(Sheet &s, const QString &columns)
    {
        // Takes "D" or "D:F". A single column makes first equal to last.
        const QStringList ends = columns.split(QLatin1Char(':'));
        const int first = ColumnIndex(ends.first());
        const int last = ColumnIndex(ends.last());
        if (ends.size() > 2 || first < 0 || last < first)
            throw LineError{QStringLiteral("\"%1\" is no column range").arg(columns)};
        s.hideColumns(first, last);
    }

    Workbook &m_book;
    Sheet *m_sheet = nullptr;
};

QString typeName(const Sheet &sheet, int col, int row, const CellSlot &slot)
{
    // slot.type indexes this array, so the order must match the cell type values.
    static const char *names[] = {"empty", "number", "text", "bool", "error"};
    const QString value = QLatin1String(names[slot.type]);
    if (!slot.isFormula())
        return value;
    // isComputed separates results this program computes from results kept from the file.
    return (sheet.isComputed(col, row) ? QStringLiteral("formula:") : QStringLiteral("formula-stored:")) + value;
}

}  // namespace

bool BuildWorkbook(const QString &description, Workbook &book, QString *error)
{
    book.clear();
    const bool recalc = book.autoRecalculate();
    // Writes then do not recompute dependents cell by cell; one pass at the end does.
    book.setAutoRecalculate(false);
    Builder builder(book);
    QString text = description;
    if (text.startsWith(QChar(0xFEFF)))  // a byte-order mark left by an editor
        text.remove(0, 1);
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        try {
            builder.line(lines[i]);
        } catch (const LineError &e) {
            if (error)
                *error = QStringLiteral("line %1: %2").arg(i + 1).arg(e.reason);
            // The setting is restored on failure too. The book keeps what the lines before the
            // failing one built.
            book.setAutoRecalculate(recalc);
            return false;
        }
    }
    book.setAutoRecalculate(recalc);
    book.recalculateAll();
    return true;
}

QString DescribeWorkbook(const Workbook &book)
{
    QString out;
    for (int i = 0; i < book.sheetCount(); ++i) {
        const Sheet &s = *book.sheet(i);
        // Writes, for example, "sheet 0 Data" and then "rows 12".
        out += QStringLiteral("sheet %1 %2\nrows %3\n").arg(i).arg(escape(s.name())).arg(s.usedRowCount());
        QStringList hidden;
        // Every column is tested, and hidden ones are listed by their letter names.
        for (int c = 0; c < kMaxColumns; ++c) {
            if (s.isColumnHidden(c))
                hidden << ColumnName(c);
        }
        if (!hidden.isEmpty())
            out += QStringLiteral("hidden ") + hidden.join(QLatin1Char(' ')) + QLatin1Char('\n');
        for (int row = 0; row < s.cells().rowCount(); ++row) {
            for (const CellSlot &slot : s.cells().row(row)) {
                const int col = slot.col;
                // Fields are written as cell name, type, edit text, display text and background
                // index, matching the header's description.
                out += QStringList{CellName(col, row), typeName(s, col, row, slot), escape(s.editText(col, row)),
                                   escape(s.displayText(col, row)), QString::number(s.styleOf(slot).background)}
                           .join(QLatin1Char('\t'))
                    + QLatin1Char('\n');
            }
        }
    }
    return out;
}

}  // namespace corvanta
