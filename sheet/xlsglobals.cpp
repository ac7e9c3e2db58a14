#include "sheet/xlsglobals.h"

#include "sheet/biffrecords.h"
#include "sheet/biffstream.h"

#include <QMap>
#include <array>

namespace corvanta {

namespace {

struct BuiltinFormat
{
    int index;
    const char *code;
};

constexpr std::array<BuiltinFormat, 16> kBuiltinFormats = {{
    {0, "General"}, {1, "0"}, {2, "0.00"}, {3, "#,##0"}, {4, "#,##0.00"}, {9, "0%"}, {10, "0.00%"},
    {11, "0.00E+00"}, {37, "#,##0 ;(#,##0)"}, {38, "#,##0 ;[Red](#,##0)"}, {39, "#,##0.00;(#,##0.00)"},
    {40, "#,##0.00;[Red](#,##0.00)"}, {48, "##0.0E+0"}, {49, "@"}, {12, "# ?/?"}, {13, "# ?" "?/?" "?"},
}};

struct GlobalsError
{
    QString detail;
};

struct RawXf
{
    int format = 0;
    int pattern = 0;
    int fore = kNoFill;
};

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
                finish();
                return;
            }
            record(r);
        }
        throw GlobalsError{records.failed() ? QStringLiteral("a record runs past the end of the stream")
                                            : QStringLiteral("the globals have no EOF record")};
    }

private:
    void checkBof(const BiffRecord &r)
    {
        ByteReader in = r.data();
        const quint16 version = in.u16();
        const quint16 type = in.u16();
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
        case biff::kWindow1: window1(r); break;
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
        if (in.failed() || e.offset >= quint32(m_stream.size()))
            throw GlobalsError{QStringLiteral("bad BOUNDSHEET record")};
        m_out.sheets.push_back(e);
    }

    void sharedStrings(const BiffRecord &r)
    {
        ContinuedReader in(r);
        in.u32();  // total references
        const quint32 unique = in.u32();
        // Each string takes at least 3 bytes: never reserve more than the stream can hold.
        m_out.strings.reserve(std::min<quint64>(unique, quint64(m_stream.size() / 3)));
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
        in.skip(10);
        const quint32 patternWord = in.u32();
        const quint16 colours = in.u16();
        if (in.failed())
            throw GlobalsError{QStringLiteral("XF record too short")};
        x.pattern = int(patternWord >> 26);
        x.fore = colours & 0x7F;
        m_xfs.push_back(x);
    }

    void format(const BiffRecord &r)
    {
        ContinuedReader in(r);
        const int index = in.u16();
        const QString code = in.unicodeString();
        if (in.failed())
            throw GlobalsError{QStringLiteral("bad FORMAT record")};
        m_formats.insert(index, code);
    }

    void palette(const BiffRecord &r)
    {
        ByteReader in = r.data();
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
        ByteReader in = r.data();
        in.u16();
        // An internal reference is marked 0x0401; everything else names other workbooks.
        m_internalSupBook.push_back(in.u16() == 0x0401 && r.parts[0].size() == 4);
    }

    void externSheet(const BiffRecord &r)
    {
        ContinuedReader in(r);
        const int count = in.u16();
        for (int i = 0; i < count && !in.failed(); ++i) {
            const int book = in.u16(), first = in.u16(), last = in.u16();
            const bool internal = book < int(m_internalSupBook.size()) && m_internalSupBook[size_t(book)];
            m_out.externSheets.push_back(internal && first == last ? first : -1);
        }
        if (in.failed())
            throw GlobalsError{QStringLiteral("EXTERNSHEET shorter than its count")};
    }

    void window1(const BiffRecord &r)
    {
        ByteReader in = r.data();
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
            s.background = (x.pattern == 0 || x.fore >= 64) ? kNoFill : normalisedColour(x.fore);
            s.numberFormat = m_formats.contains(x.format) ? m_formats.value(x.format) : BuiltinNumberFormat(x.format);
            m_out.xfStyles.push_back(s);
        }
        if (m_out.activeSheet >= int(m_out.sheets.size()))
            m_out.activeSheet = 0;
    }

    const QByteArray &m_stream;
    XlsGlobals &m_out;
    std::vector<RawXf> m_xfs;
    QHash<int, QString> m_formats;
    std::vector<bool> m_internalSupBook;
};

}  // namespace

QString BuiltinNumberFormat(int index)
{
    for (const BuiltinFormat &f : kBuiltinFormats) {
        if (f.index == index)
            return QLatin1String(f.code);
    }
    return QStringLiteral("General");
}

int BuiltinFormatIndex(const QString &code)
{
    for (const BuiltinFormat &f : kBuiltinFormats) {
        if (code == QLatin1String(f.code))
            return f.index;
    }
    return -1;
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
