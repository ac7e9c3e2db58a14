/*
 * Parses the workbook-globals part of a BIFF8 stream into an XlsGlobals and answers formula
 * lookups on the result. GlobalsParser reads records from the opening BOF to the EOF and sends
 * each one to a handler by its id. Most handlers write straight into the output. XF records and
 * FORMAT codes stay in the parser until EOF, when finish() joins them into cell styles, so an XF
 * can use a FORMAT record that comes after it. Any inconsistency throws a GlobalsError, which
 * ReadXlsGlobals turns into false plus a detail message. The externTarget, externName and nameText
 * methods then resolve formula references through the EXTERNSHEET, SUPBOOK and NAME tables filled
 * here.
 */
#include "sheet/xlsglobals.h"

#include "sheet/biffrecords.h"
#include "sheet/biffstream.h"
#include "sheet/definedname.h"

#include <QHash>
#include <array>

namespace corvanta {

namespace {

// One entry of the built-in table: a format index and its code as UTF-8 text.
struct BuiltinFormat
{
    int index;
    const char *code;
};

// Excel's built-in number formats 0-58 as a Chinese (zh-CN) Excel defines them; a file names
// them by index only. The currency and accounting ones (5-8, 41-44) are written by Excel as
// FORMAT records anyway; these stand in where a file leaves them out.
constexpr BuiltinFormat kBuiltinFormats[] = {
    {0, "General"}, {1, "0"}, {2, "0.00"}, {3, "#,##0"}, {4, "#,##0.00"},
    {5, "\"¥\"#,##0;\"¥\"\\-#,##0"}, {6, "\"¥\"#,##0;[Red]\"¥\"\\-#,##0"},
    {7, "\"¥\"#,##0.00;\"¥\"\\-#,##0.00"}, {8, "\"¥\"#,##0.00;[Red]\"¥\"\\-#,##0.00"},
    {9, "0%"}, {10, "0.00%"}, {11, "0.00E+00"}, {12, "# ?/?"}, {13, "# ?\?/?\?"},
    {14, "yyyy/m/d"}, {15, "d-mmm-yy"}, {16, "d-mmm"}, {17, "mmm-yy"}, {18, "h:mm AM/PM"},
    {19, "h:mm:ss AM/PM"}, {20, "h:mm"}, {21, "h:mm:ss"}, {22, "yyyy/m/d h:mm"},
    {27, "yyyy\"年\"m\"月\""}, {28, "m\"月\"d\"日\""}, {29, "m\"月\"d\"日\""}, {30, "m-d-yy"},
    {31, "yyyy\"年\"m\"月\"d\"日\""}, {32, "h\"时\"mm\"分\""}, {33, "h\"时\"mm\"分\"ss\"秒\""},
    {34, "上午/下午h\"时\"mm\"分\""}, {35, "上午/下午h\"时\"mm\"分\"ss\"秒\""}, {36, "yyyy\"年\"m\"月\""},
    {37, "#,##0 ;(#,##0)"}, {38, "#,##0 ;[Red](#,##0)"}, {39, "#,##0.00;(#,##0.00)"},
    {40, "#,##0.00;[Red](#,##0.00)"},
    {41, "_ * #,##0_ ;_ * \\-#,##0_ ;_ * \"-\"_ ;_ @_ "},
    {42, "_ \"¥\"* #,##0_ ;_ \"¥\"* \\-#,##0_ ;_ \"¥\"* \"-\"_ ;_ @_ "},
    {43, "_ * #,##0.00_ ;_ * \\-#,##0.00_ ;_ * \"-\"??_ ;_ @_ "},
    {44, "_ \"¥\"* #,##0.00_ ;_ \"¥\"* \\-#,##0.00_ ;_ \"¥\"* \"-\"??_ ;_ @_ "},
    {45, "mm:ss"}, {46, "[h]:mm:ss"}, {47, "mm:ss.0"}, {48, "##0.0E+0"}, {49, "@"},
    {50, "yyyy\"年\"m\"月\""}, {51, "m\"月\"d\"日\""}, {52, "yyyy\"年\"m\"月\""}, {53, "m\"月\"d\"日\""},
    {54, "m\"月\"d\"日\""}, {55, "上午/下午h\"时\"mm\"分\""}, {56, "上午/下午h\"时\"mm\"分\"ss\"秒\""},
    {57, "yyyy\"年\"m\"月\""}, {58, "m\"月\"d\"日\""},
};

// Thrown from any handler to abandon the whole parse; within this file only ReadXlsGlobals catches
// it, and it copies detail into its out-parameter.
struct GlobalsError
{
    QString detail;
};

// The part of an XF record kept until finish(): the number format index, the fill pattern and the
// foreground colour index.
struct RawXf
{
    int format = 0;
    int pattern = 0;
    int fore = kNoFill;
};

// A SUPBOOK's path: "\x01" starts Excel's encoded form (volume, directories); else plain.
QString decodedPath(const QString &raw)
{
    // A path without the leading code 1 is returned unchanged.
    if (!raw.startsWith(QChar(1)))
        return raw;
    QString out;
    for (qsizetype i = 1; i < raw.size(); ++i) {
        const ushort c = raw[i].unicode();
        // Code 1 followed by a character gives a drive; for example, codes 1 and 'C' give "C:\". A
        // lone trailing 1 falls through to the branches below and is dropped, because it is below
        // 0x20.
        if (c == 1 && i + 1 < raw.size()) {
            out += raw[++i] + QStringLiteral(":\\");
        } else if (c == 2 || c == 3) {
            out += QLatin1Char('\\');
        } else if (c == 4) {
            out += QStringLiteral("..\\");
        } else if (c >= 0x20) {
            out += raw[i];
        }
    }
    return out;
}

class GlobalsParser
{
public:
    GlobalsParser(const QByteArray &stream, XlsGlobals &out) : m_stream(stream), m_out(out) {}

    void run()
    {
        BiffStream records(m_stream);
        BiffRecord r;
        if (!records.next(&r) || r.id != biff::kBof)
            throw GlobalsError{QStringLiteral("no BOF record at the start")};
        checkBof(r);
        while (records.next(&r)) {
            if (r.id == biff::kEof) {
                // The offset just past the EOF record; the reader marks the stream from 0 up to
                // here as already taken.
                m_out.end = records.position();
                finish();
                return;
            }
            record(r);
        }
        // When the records run out before EOF, the message tells a truncated record apart from a
        // stream that simply ends.
        throw GlobalsError{records.failed() ? QStringLiteral("a record runs past the end of the stream")
                                            : QStringLiteral("the globals have no EOF record")};
    }

private:
    void checkBof(const BiffRecord &r)
    {
        ByteReader in = r.data();
        const quint16 version = in.u16();
        const quint16 type = in.u16();
        // A BOF too short for both words fails the same way as a wrong version.
        if (in.failed() || version != biff::kBiff8Version)
            throw GlobalsError{QStringLiteral("not BIFF8 (version 0x%1)").arg(version, 4, 16, QLatin1Char('0'))};
        if (type != biff::kBofGlobals)
            throw GlobalsError{QStringLiteral("the stream does not start with workbook globals")};
    }

    void record(const BiffRecord &r)
    {
        switch (r.id) {
        case biff::kBoundSheet: boundSheet(r); break;
        case biff::kSst: sharedStrings(r); break;
        case biff::kXf: xf(r); break;
        case biff::kFormat: format(r); break;
        case biff::kPalette: palette(r); break;
        case biff::kExternSheet: externSheet(r); break;
        case biff::kSupBook: supBook(r); break;
        case biff::kExternName: externName(r); break;
        case biff::kName: name(r); break;
        case biff::kWindow1: window1(r); break;
        // Any non-zero value selects the 1904 date system.
        case biff::kDateMode: m_out.date1904 = r.data().u16() != 0; break;
        case biff::kCodePage: m_out.codePage = r.data().u16(); break;  // BIFF8 strings are UTF-16 anyway
        case biff::kBof: throw GlobalsError{QStringLiteral("BOF inside the globals")};
        case biff::kFilePass: throw GlobalsError{QStringLiteral("the workbook is encrypted")};
        default: break;  // FONT and the rest carry nothing we keep
        }
    }

    void boundSheet(const BiffRecord &r)
    {
        ContinuedReader in(r);
        XlsSheetEntry e;
        e.offset = in.u32();
        in.u8();  // visibility
        e.type = in.u8();
        e.name = in.unicodeString(true);
        // An offset at or past the stream's end cannot hold the sheet's BOF, so the record is
        // rejected here rather than later, when the sheet is read.
        if (in.failed() || e.offset >= quint32(m_stream.size()))
            throw GlobalsError{QStringLiteral("bad BOUNDSHEET record")};
        m_out.sheets.push_back(e);
    }

    void sharedStrings(const BiffRecord &r)
    {
        // The SST is read across the record's parts, because its strings can run on into them.
        ContinuedReader in(r);
        in.u32();  // total references
        const quint32 unique = in.u32();
        // Each string takes at least 3 bytes: never reserve more than the stream can hold.
        m_out.strings.reserve(std::min<quint64>(unique, quint64(m_stream.size() / 3)));
        // The loop stops at the first failed read, so a string count larger than the data cannot
        // spin through millions of empty reads.
        for (quint32 i = 0; i < unique && !in.failed(); ++i)
            m_out.strings.push_back(in.unicodeString());
        if (in.failed())
            throw GlobalsError{QStringLiteral("SST shorter than its string count")};
    }

    void xf(const BiffRecord &r)
    {
        ByteReader in = r.data();
        RawXf x;
        in.u16();  // font
        x.format = in.u16();
        // Skips the 10 bytes between the format index and the pattern word.
        in.skip(10);
        const quint32 patternWord = in.u32();
        const quint16 colours = in.u16();
        if (in.failed())
            throw GlobalsError{QStringLiteral("XF record too short")};
        // The top six bits of the pattern word are the fill pattern, and 0 means no fill. The low
        // seven bits of the colour word are the foreground palette index.
        x.pattern = int(patternWord >> 26);
        x.fore = colours & 0x7F;
        // XFs are kept in record order, so a position in m_xfs is the XF index that finish()
        // numbers styles by.
        m_xfs.push_back(x);
    }

    void format(const BiffRecord &r)
    {
        ContinuedReader in(r);
        const int index = in.u16();
        const QString code = in.unicodeString();
        if (in.failed())
            throw GlobalsError{QStringLiteral("bad FORMAT record")};
        // A later FORMAT with the same index replaces the earlier one.
        m_formats.insert(index, code);
    }

    void palette(const BiffRecord &r)
    {
        ByteReader in = r.data();
        // At most 56 entries are taken, stored from palette index 8 upward (8 to 63); any further
        // entries in the record are ignored. Each entry is four bytes, and the fourth byte is
        // unused.
        const int count = std::min<int>(in.u16(), 56);
        for (int i = 0; i < count; ++i) {
            const quint8 red = in.u8(), green = in.u8(), blue = in.u8();
            in.u8();
            if (in.failed())
                throw GlobalsError{QStringLiteral("PALETTE record too short")};
            m_out.palette.setColor(8 + i, qRgb(red, green, blue));
        }
    }

    void supBook(const BiffRecord &r)
    {
        ContinuedReader in(r);
        const int count = in.u16();
        const quint16 marker = in.u16();
        XlsSupBook book;
        // Only a 4-byte record can be the workbook's own or the add-in SUPBOOK; the two markers
        // tell them apart.
        if (r.parts[0].size() == 4 && marker == 0x0401) {
            book.kind = XlsSupBook::Kind::Internal;
        } else if (r.parts[0].size() == 4 && marker == 0x3A01) {
            book.kind = XlsSupBook::Kind::AddIn;
        } else if (marker >= 1 && marker < 0x0400) {
            book.kind = XlsSupBook::Kind::External;
            book.book = decodedPath(in.unicodeChars(marker));
            for (int i = 0; i < count && !in.failed(); ++i)
                book.sheets << in.unicodeString();
            if (in.failed())
                book.kind = XlsSupBook::Kind::Other;
        }
        // Every SUPBOOK is pushed, including unreadable ones, so the SUPBOOK indexes stored in
        // EXTERNSHEET entries still point at the right books.
        m_out.supBooks.push_back(book);
    }

    void externName(const BiffRecord &r)
    {
        ContinuedReader in(r);
        in.u16();  // options
        in.skip(4);
        const int count = in.u8();
        const QString text = in.unicodeChars(quint32(count));
        // An EXTERNNAME belongs to the most recent SUPBOOK. One that comes before any SUPBOOK is
        // dropped. An unreadable one keeps its slot as an empty string, so that later 1-based
        // indexes still match.
        if (!m_out.supBooks.empty())
            m_out.supBooks.back().externNames.push_back(in.failed() ? QString() : text);
    }

    void name(const BiffRecord &r)
    {
        ContinuedReader in(r);
        XlsName n;
        n.options = in.u16();
        in.u8();  // keyboard shortcut
        const int length = in.u8();
        // size is the byte length of the definition's tokens. Everything after the name text is
        // collected and then split: the first size bytes are tokens, and the rest becomes extra.
        const int size = in.u16();
        in.u16();
        const int itab = in.u16();
        in.skip(4);  // lengths of menu, description, help and status texts
        const QString text = in.unicodeChars(quint32(length));
        QByteArray rest;
        while (!in.failed() && !in.atEnd())
            rest.append(char(in.u8()));
        if (in.failed() || rest.size() < size)
            throw GlobalsError{QStringLiteral("bad NAME record")};
        n.tokens = rest.left(size);
        n.extra = rest.mid(size);
        // itab 0 means the workbook; otherwise it is a 1-based sheet index, stored here 0-based
        // (itab 3 gives scope 2).
        n.scope = itab > 0 ? itab - 1 : -1;
        // Option bit 0x0020 marks a built-in name, whose text is a single code character. A code
        // with no known text gets a generated name, for example "Builtin_200".
        if ((n.options & 0x0020) && !text.isEmpty()) {
            n.builtin = quint8(text[0].unicode());
            n.text = BuiltinNameText(n.builtin);
            if (n.text.isEmpty())
                n.text = QStringLiteral("Builtin_%1").arg(n.builtin);
        } else {
            n.text = text;
        }
        m_out.names.push_back(n);
    }

    void externSheet(const BiffRecord &r)
    {
        ContinuedReader in(r);
        const int count = in.u16();
        // Each entry is three words: SUPBOOK index, first sheet and last sheet. Reading stops at
        // the first failure, so a count larger than the record throws instead of looping on failed
        // reads.
        for (int i = 0; i < count && !in.failed(); ++i) {
            const int book = in.u16(), first = in.u16(), last = in.u16();
            m_out.externSheets.push_back(XlsGlobals::ExternSheet{book, first, last});
        }
        if (in.failed())
            throw GlobalsError{QStringLiteral("EXTERNSHEET shorter than its count")};
    }

    void window1(const BiffRecord &r)
    {
        ByteReader in = r.data();
        // The active sheet index sits at offset 10. A short record leaves the default 0.
        in.skip(10);
        const int active = in.u16();
        if (!in.failed())
            m_out.activeSheet = active;
    }

    // Palette indexes 8-15 showing the fixed colours are read as 0-7, so that for instance
    // bright green reads as index 3 whichever of the two the writing program chose.
    int normalisedColour(int index) const
    {
        if (index >= 8 && index < 16 && m_out.palette.color(index) == Palette::defaultColor(index - 8))
            return index - 8;
        return index;
    }

    void finish()
    {
        for (const RawXf &x : m_xfs) {
            CellStyle s;
            // With no pattern, or a colour index of 64 or above, the cell has no fill.
            s.background = (x.pattern == 0 || x.fore >= 64) ? kNoFill : normalisedColour(x.fore);
            // A FORMAT record from the file wins over the built-in code with the same index.
            s.numberFormat = m_formats.contains(x.format) ? m_formats.value(x.format) : BuiltinNumberFormat(x.format);
            m_out.xfStyles.push_back(s);
        }
        // An active sheet index past the sheet list falls back to the first sheet.
        if (m_out.activeSheet >= int(m_out.sheets.size()))
            m_out.activeSheet = 0;
    }

    // Held by reference: the parser lives only within one ReadXlsGlobals call, so both objects
    // outlive it.
    const QByteArray &m_stream;
    XlsGlobals &m_out;
    std::vector<RawXf> m_xfs;
    QHash<int, QString> m_formats;
};

}  // namespace

ExternTarget XlsGlobals::externTarget(int ixti) const
{
    // Only an entry naming exactly one sheet resolves. A sheet range (first != last), or any index
    // out of range, gives an empty target.
    if (ixti < 0 || ixti >= int(externSheets.size()))
        return {};
    const ExternSheet &e = externSheets[size_t(ixti)];
    if (e.supBook < 0 || e.supBook >= int(supBooks.size()) || e.first != e.last)
        return {};
    const XlsSupBook &book = supBooks[size_t(e.supBook)];
    // Own sheets resolve with an empty book name, from this workbook's sheet list; external ones
    // resolve from the SUPBOOK's own sheet names.
    if (book.kind == XlsSupBook::Kind::Internal && e.first >= 0 && e.first < int(sheets.size()))
        return ExternTarget{true, QString(), sheets[size_t(e.first)].name};
    if (book.kind == XlsSupBook::Kind::External && e.first >= 0 && e.first < book.sheets.size())
        return ExternTarget{true, book.book, book.sheets[e.first]};
    return {};
}

QString XlsGlobals::externName(int ixti, int index) const
{
    if (ixti < 0 || ixti >= int(externSheets.size()))
        return QString();
    const int supBook = externSheets[size_t(ixti)].supBook;
    if (supBook < 0 || supBook >= int(supBooks.size()))
        return QString();
    const XlsSupBook &book = supBooks[size_t(supBook)];
    // For this workbook's SUPBOOK the index is a NAME index. Otherwise it is 1-based into the
    // EXTERNNAMEs that followed that SUPBOOK, so index 2 gives externNames[1].
    if (book.kind == XlsSupBook::Kind::Internal)
        return nameText(index);
    return index >= 1 && index <= int(book.externNames.size()) ? book.externNames[size_t(index - 1)] : QString();
}

QString XlsGlobals::nameText(int index) const
{
    // The index is 1-based, so index 1 is names[0]; 0 and out-of-range values give an empty
    // string.
    return index >= 1 && index <= int(names.size()) ? names[size_t(index - 1)].text : QString();
}

QString BuiltinNumberFormat(int index)
{
    for (const BuiltinFormat &f : kBuiltinFormats) {
        if (f.index == index)
            return QString::fromUtf8(f.code);
    }
    // Indexes missing from the table, such as 23 to 26, fall back to "General".
    return QStringLiteral("General");
}

int BuiltinFormatIndex(const QString &code)
{
    // Built once, on the first call. Some codes appear under several indexes; for example, 27 and
    // 36 share a code. Because the table is in ascending order and the first insert is kept, such
    // a code maps to its lowest index, here 27.
    static const QHash<QString, int> byCode = [] {
        QHash<QString, int> h;
        for (const BuiltinFormat &f : kBuiltinFormats) {
            if (!h.contains(QString::fromUtf8(f.code)))
                h.insert(QString::fromUtf8(f.code), f.index);
        }
        return h;
    }();
    return byCode.value(code, -1);
}

bool ReadXlsGlobals(const QByteArray &stream, XlsGlobals *globals, QString *detail)
{
    try {
        GlobalsParser(stream, *globals).run();
        return true;
    } catch (const GlobalsError &e) {
        *detail = e.detail;
        return false;
    }
}

}  // namespace corvanta
