#include "sheet/xlswriter.h"
#include "common/savefile.h"

#include "sheet/biffrecords.h"
#include "sheet/bytewriter.h"
#include "sheet/ole2storage.h"
#include "sheet/workbook.h"
#include "sheet/xlslinktable.h"
#include "sheet/xlsrecordwriter.h"
#include "sheet/xlssheetwriter.h"
#include "sheet/xlssstwriter.h"
#include "sheet/xlsstyletable.h"


namespace corvanta {

namespace {

constexpr int kMaxSheetName = 31;  // Excel's limit

QByteArray u16Data(quint16 v)
{
    ByteWriter w;
    w.u16(v);
    return w.bytes();
}

QByteArray bofGlobals()
{
    ByteWriter w;
    w.u16(biff::kBiff8Version);
    w.u16(biff::kBofGlobals);
    w.u16(0x0DBB);
    w.u16(0x07CC);
    w.u32(0);
    w.u32(0x06);
    return w.bytes();
}

QByteArray window1(int active)
{
    ByteWriter w;
    for (quint16 v : {quint16(0), quint16(0), quint16(0x3A5C), quint16(0x2328), quint16(0x0038)})
        w.u16(v);
    w.u16(quint16(active));
    w.u16(0);
    w.u16(1);
    w.u16(0x0258);
    return w.bytes();
}

QByteArray paletteRecord(const Palette &palette)
{
    ByteWriter w;
    w.u16(56);
    for (int i = 8; i < 64; ++i) {
        const QRgb c = palette.color(i);
        w.u8(quint8(qRed(c)));
        w.u8(quint8(qGreen(c)));
        w.u8(quint8(qBlue(c)));
        w.u8(0);
    }
    return w.bytes();
}

void workbookSettings(XlsRecordWriter &out, const Workbook &book)
{
    out.record(biff::kInterfaceHdr, u16Data(1200));
    out.record(biff::kMms, u16Data(0));
    out.record(biff::kInterfaceEnd, QByteArray());
    out.record(biff::kCodePage, u16Data(1200));
    out.record(biff::kWindowProtect, u16Data(0));
    out.record(biff::kProtect, u16Data(0));
    out.record(biff::kPassword, u16Data(0));
    out.record(biff::kBackup, u16Data(0));
    out.record(biff::kHideObj, u16Data(0));
    out.record(biff::kWindow1, window1(book.activeSheet()));
    out.record(biff::kDateMode, u16Data(book.dateMode1904() ? 1 : 0));
    out.record(biff::kPrecision, u16Data(1));
    out.record(biff::kBookBool, u16Data(0));
}

}  // namespace

QByteArray XlsWriter::workbookStream(const Workbook &book)
{
    m_error.clear();
    const XlsStyleTable styles(book);
    XlsSstWriter strings;
    XlsLinkTable links(book);
    int stringReferences = 0;

    std::vector<QByteArray> sheets;
    for (int i = 0; i < book.sheetCount(); ++i) {
        const XlsSheetWriteContext context{i, styles, strings, links, &stringReferences, i == book.activeSheet(), &m_error};
        sheets.push_back(WriteXlsSheet(*book.sheet(i), context));
    }
    QByteArray linkRecords;
    if (m_error.isEmpty())
        links.records(&linkRecords, &m_error);
    if (!m_error.isEmpty())
        return QByteArray();

    XlsRecordWriter globals;
    globals.record(biff::kBof, bofGlobals());
    workbookSettings(globals, book);
    globals.bytes().append(styles.records());
    if (!book.palette().isDefault())
        globals.record(biff::kPalette, paletteRecord(book.palette()));
    std::vector<qsizetype> sheetOffsetFields;
    for (int i = 0; i < book.sheetCount(); ++i) {
        ByteWriter w;
        w.u32(0);  // offset of the sheet's BOF, filled in below
        w.u16(0);  // visible worksheet
        w.raw(XlsRecordWriter::unicodeString(book.sheet(i)->name().left(kMaxSheetName), true));
        sheetOffsetFields.push_back(globals.size() + 4);
        globals.record(biff::kBoundSheet, w.bytes());
    }
    ByteWriter country;
    country.u16(1);
    country.u16(86);
    globals.record(biff::kCountry, country.bytes());
    globals.bytes().append(linkRecords);
    globals.bytes().append(strings.records(globals.size(), stringReferences));
    globals.record(biff::kEof, QByteArray());

    QByteArray stream = globals.bytes();
    for (size_t i = 0; i < sheets.size(); ++i) {
        qToLittleEndian(quint32(stream.size()), stream.data() + sheetOffsetFields[i]);
        stream.append(sheets[i]);
    }
    return stream;
}

bool XlsWriter::write(const Workbook &book, const QString &path)
{
    const QByteArray stream = workbookStream(book);
    if (!m_error.isEmpty()) {
        m_error = QStringLiteral("%1: %2").arg(path, m_error);
        return false;
    }
    QString detail;
    const QByteArray file = MakeWorkbookFile(stream, &detail);
    if (file.isEmpty()) {
        m_error = QStringLiteral("%1: %2").arg(path, detail);
        return false;
    }
    QString reason;
    if (!SaveFileWhole(path, file, &reason)) {
        m_error = QStringLiteral("%1: %2").arg(path, reason);
        return false;
    }
    m_error.clear();
    return true;
}

}  // namespace corvanta
