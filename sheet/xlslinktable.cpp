/*
 * Numbers what the formulas of a workbook being written refer to, and then writes the records for
 * those numbers. Formula encoding asks externIndex, nameIndex and functionIndex for indexes; each
 * external sheet or function not seen before is appended, so asking twice gives the same index.
 * This workbook's sheets always take EXTERNSHEET indexes 0 to sheetCount-1 against SUPBOOK 0, with
 * external entries after them. Function NAMEs are numbered after the defined names. records()
 * encodes the names' definitions first, because that can add entries, and then writes SUPBOOKs,
 * one EXTERNSHEET and the NAMEs.
 */
#include "sheet/xlslinktable.h"

#include "sheet/biffrecords.h"
#include "sheet/bytewriter.h"
#include "sheet/formulatokens.h"
#include "sheet/workbook.h"
#include "sheet/xlsrecordwriter.h"

namespace corvanta {

namespace {

constexpr quint16 kFunctionNameOptions = 0x000B;  // hidden, a function, as LibreOffice writes it

QByteArray nameRecord(const QString &text, quint16 options, int builtin, int scope, const QByteArray &tokens,
                      const QByteArray &extra)
{
    ByteWriter w;
    w.u16(options);
    w.u8(0);  // no keyboard shortcut
    // A built-in name's text length is 1: its single code character.
    w.u8(quint8(builtin ? 1 : text.size()));
    w.u16(quint16(tokens.size()));
    w.u16(0);
    // Stored 1-based, with 0 meaning the workbook; this mirrors how the reader turns itab back
    // into scope.
    w.u16(quint16(scope >= 0 ? scope + 1 : 0));
    w.u32(0);  // no menu, description, help or status text
    if (builtin) {
        // A built-in name writes the string's flag byte, then its code as the one character.
        w.u8(0);
        w.u8(quint8(builtin));
    } else {
        const QByteArray s = XlsRecordWriter::unicodeString(text, true);
        w.raw(s.mid(1));  // the length stood above
    }
    w.raw(tokens);
    w.raw(extra);
    return w.bytes();
}

}  // namespace

XlsLinkTable::XlsLinkTable(const Workbook &book) : m_book(book) {}

int XlsLinkTable::externIndex(const QString &book, const QString &sheet)
{
    // For this workbook, the index is the sheet's own position.
    if (book.isEmpty())
        return m_book.findSheet(sheet);
    size_t b = 0;
    // Books are found by linear search. A new book is appended, and its SUPBOOK number is b + 1,
    // because SUPBOOK 0 is this workbook.
    while (b < m_external.size() && m_external[b].book != book)
        ++b;
    if (b == m_external.size())
        m_external.push_back(External{book, {}});
    QStringList &sheets = m_external[b].sheets;
    qsizetype s = sheets.indexOf(sheet);
    if (s < 0) {
        sheets << sheet;
        s = sheets.size() - 1;
    }
    // An existing entry is reused. New entries are numbered after the workbook's sheets; with 3
    // sheets, the first external entry gets index 3.
    for (size_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].supBook == int(b) + 1 && m_entries[i].sheet == int(s))
            return m_book.sheetCount() + int(i);
    }
    m_entries.push_back(Entry{int(b) + 1, int(s)});
    return m_book.sheetCount() + int(m_entries.size()) - 1;
}

int XlsLinkTable::nameIndex(const QString &name, int sheet) const
{
    const DefinedName *found = m_book.findName(name, sheet);
    if (!found)
        return 0;
    // The found name's position in names(), plus one, gives its 1-based NAME index.
    return int(found - m_book.names().data()) + 1;
}

int XlsLinkTable::functionIndex(const QString &storedName)
{
    for (size_t i = 0; i < m_functions.size(); ++i) {
        // Matching ignores case. Function NAMEs follow the defined names; with 4 defined names,
        // the first function gets NAME 5.
        if (m_functions[i].compare(storedName, Qt::CaseInsensitive) == 0)
            return int(m_book.names().size() + i) + 1;
    }
    m_functions.push_back(storedName);
    return int(m_book.names().size() + m_functions.size());
}

bool XlsLinkTable::records(QByteArray *out, QString *error)
{
    // The names first (encoding them may add EXTERNSHEET entries), written after the links.
    XlsRecordWriter names;
    TokenEncodeContext context;
    context.definition = true;
    context.externIndex = [this](const QString &book, const QString &sheet) { return externIndex(book, sheet); };
    context.functionIndex = [this](const QString &stored) { return functionIndex(stored); };
    for (const DefinedName &n : m_book.names()) {
        // Rebound for each name, so names used in a definition are looked up in that name's own
        // scope.
        context.nameIndex = [this, &n](const QString &name) { return nameIndex(name, n.scope); };
        QByteArray tokens, extra;
        QString reason;
        // A name without a formula is written with empty tokens.
        if (n.formula && !EncodeFormulaTokens(*n.formula, context, &tokens, &extra, &reason)) {
            *error = QStringLiteral("名称“%1”的定义无法保存：%2").arg(n.name, reason);
            return false;
        }
        names.record(biff::kName, nameRecord(n.name, n.options, n.builtin, n.scope, tokens, extra));
    }
    const QByteArray nameError("\x1C\x1D", 2);  // tErr #NAME?: the function is found by its name
    for (size_t i = 0; i < m_functions.size(); ++i)
        names.record(biff::kName, nameRecord(m_functions[i], kFunctionNameOptions, 0, -1, nameError, QByteArray()));

    XlsRecordWriter links;
    ByteWriter internal;
    internal.u16(quint16(m_book.sheetCount()));
    // The workbook's own SUPBOOK is its sheet count followed by marker 0x0401, the form the reader
    // takes as Internal.
    internal.u16(0x0401);
    links.record(biff::kSupBook, internal.bytes());
    for (const External &e : m_external) {
        ByteWriter w;
        w.u16(quint16(e.sheets.size()));
        w.raw(XlsRecordWriter::unicodeString(e.book, false));
        for (const QString &s : e.sheets)
            w.raw(XlsRecordWriter::unicodeString(s, false));
        links.record(biff::kSupBook, w.bytes());
    }
    ByteWriter ext;
    // Lists each own sheet first, as SUPBOOK 0 with first = last = i, and then the external
    // entries, following the numbering externIndex hands out.
    ext.u16(quint16(m_book.sheetCount() + int(m_entries.size())));
    for (int i = 0; i < m_book.sheetCount(); ++i) {
        ext.u16(0);
        ext.u16(quint16(i));
        ext.u16(quint16(i));
    }
    for (const Entry &e : m_entries) {
        ext.u16(quint16(e.supBook));
        ext.u16(quint16(e.sheet));
        ext.u16(quint16(e.sheet));
    }
    links.record(biff::kExternSheet, ext.bytes());
    *out = links.bytes() + names.bytes();
    return true;
}

}  // namespace corvanta
