#include "sheet/xlsstyletable.h"

#include "sheet/biffrecords.h"
#include "sheet/bytewriter.h"
#include "sheet/workbook.h"
#include "sheet/xlsglobals.h"
#include "sheet/xlsrecordwriter.h"

namespace corvanta {

namespace {

constexpr int kFirstCellXf = 16;
constexpr int kFirstCustomFormat = 164;

QByteArray fontRecord()
{
    ByteWriter w;
    w.u16(200);     // 10 pt
    w.u16(0);       // options
    w.u16(0x7FFF);  // automatic colour
    w.u16(400);     // normal weight
    w.u16(0);
    w.u8(0);
    w.u8(0);
    w.u8(0);
    w.u8(0);
    const QByteArray name("Arial");
    w.u8(quint8(name.size()));
    w.u8(0);
    w.raw(name);
    return w.bytes();
}

QByteArray xfRecord(int format, bool styleXf, int pattern, int fore)
{
    ByteWriter w;
    w.u16(0);  // font
    w.u16(quint16(format));
    w.u16(styleXf ? 0xFFF5 : 0x0001);  // style XF with no parent / locked cell XF of parent 0
    w.u8(0x20);                        // bottom aligned
    w.u8(0);
    w.u8(0);
    w.u8(styleXf ? 0xF4 : 0xF8);       // attribute groups of their own, as Excel writes them
    w.u32(0);                          // no borders
    w.u32(quint32(pattern) << 26);
    w.u16(quint16(fore | (65 << 7)));
    return w.bytes();
}

}  // namespace

XlsStyleTable::XlsStyleTable(const Workbook &book) : m_palette(book.palette())
{
    QHash<QString, int> seen;
    for (int s = 0; s < book.sheetCount(); ++s) {
        const Sheet &sheet = *book.sheet(s);
        std::vector<int> &xfs = m_xfOf.emplace_back();
        for (int i = 0; i < sheet.styleCount(); ++i) {
            const CellStyle &style = sheet.styleAt(i);
            if (style.isDefault()) {
                xfs.push_back(15);
                continue;
            }
            const QString key = QString::number(style.background) + QLatin1Char('|') + style.numberFormat;
            auto found = seen.constFind(key);
            if (found == seen.constEnd()) {
                found = seen.insert(key, int(m_styles.size()));
                m_styles.push_back(style);
            }
            xfs.push_back(kFirstCellXf + *found);
            if (BuiltinFormatIndex(style.numberFormat) < 0 && !m_customFormats.contains(style.numberFormat)) {
                m_customFormats.insert(style.numberFormat, kFirstCustomFormat + int(m_customOrder.size()));
                m_customOrder.push_back(style.numberFormat);
            }
        }
    }
}

int XlsStyleTable::xfIndex(int sheet, int style) const
{
    if (sheet < 0 || sheet >= int(m_xfOf.size()) || style < 0 || style >= int(m_xfOf[size_t(sheet)].size()))
        return 15;
    return m_xfOf[size_t(sheet)][size_t(style)];
}

int XlsStyleTable::formatIndex(const QString &code) const
{
    const int builtin = BuiltinFormatIndex(code);
    return builtin >= 0 ? builtin : m_customFormats.value(code, 0);
}

// Fixed colours 0-7 are written as the palette entries 8-15 that show them, which every
// reader maps through the palette.
int XlsStyleTable::writtenColour(int index) const
{
    if (index >= 0 && index < 8 && m_palette.color(index + 8) == Palette::defaultColor(index))
        return index + 8;
    return index;
}

QByteArray XlsStyleTable::records() const
{
    XlsRecordWriter out;
    for (int i = 0; i < 5; ++i)
        out.record(biff::kFont, fontRecord());
    for (const QString &code : m_customOrder) {
        ByteWriter w;
        w.u16(quint16(m_customFormats.value(code)));
        w.raw(XlsRecordWriter::unicodeString(code, false));
        out.record(biff::kFormat, w.bytes());
    }
    for (int i = 0; i < 15; ++i)
        out.record(biff::kXf, xfRecord(0, true, 0, 64));
    out.record(biff::kXf, xfRecord(0, false, 0, 64));
    for (const CellStyle &s : m_styles) {
        const bool filled = s.background >= 0 && s.background < 64;
        out.record(biff::kXf, xfRecord(formatIndex(s.numberFormat), false, filled ? 1 : 0,
                                       filled ? writtenColour(s.background) : 64));
    }
    ByteWriter style;
    style.u16(0x8000);  // built-in style of XF 0: "Normal"
    style.u8(0);
    style.u8(0xFF);
    out.record(biff::kStyle, style.bytes());
    return out.bytes();
}

}  // namespace corvanta
