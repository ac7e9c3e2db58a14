/*
 * Writes one worksheet substream from a Sheet: BOF, default column width, COLINFO for hidden
 * columns, DIMENSIONS, each row's ROW record and cells, WINDOW2, merged ranges and EOF, in that
 * order. The context carries workbook-wide tables: styles become XF indexes, cell text enters the
 * shared strings with a reference count, and the link table numbers external references, names and
 * functions for the formula encoder. A formula that cannot be encoded leaves its cell out and sets
 * the context's error without stopping the sheet.
 */
#include "sheet/xlssheetwriter.h"

#include "sheet/biffrecords.h"
#include "sheet/bytewriter.h"
#include "sheet/formulatokens.h"
#include "sheet/cellref.h"
#include "sheet/sheet.h"
#include "sheet/xlslinktable.h"
#include "sheet/xlsrecordwriter.h"
#include "sheet/xlssstwriter.h"
#include "sheet/xlsstyletable.h"

namespace corvanta {

namespace {

// Longer cell text is cut to this many characters before it enters the shared strings.
constexpr int kMaxCellText = 32767;      // Excel's limit for a cell
constexpr int kMaxResultText = 4000;     // a formula's text result kept in one STRING record
// At 8 bytes per range, a full record holds 2 + 1026 * 8 = 8210 bytes of data.
constexpr int kMergedPerRecord = 1026;

class SheetWriter
{
public:
    SheetWriter(const Sheet &sheet, const XlsSheetWriteContext &context) : m_sheet(sheet), m_ctx(context) {}

    QByteArray run()
    {
        ByteWriter bof;
        bof.u16(biff::kBiff8Version);
        bof.u16(biff::kBofWorksheet);
        bof.u16(0x0DBB);
        bof.u16(0x07CC);
        bof.u32(0);
        bof.u32(0x06);
        m_out.record(biff::kBof, bof.bytes());
        ByteWriter width;
        width.u16(8);
        m_out.record(biff::kDefColWidth, width.bytes());
        hiddenColumns();
        dimensions();
        rows();
        window2();
        mergedCells();
        m_out.record(biff::kEof, QByteArray());
        return m_out.bytes();
    }

private:
    // The row, column and XF header every cell record starts with; the XF comes from the style
    // table for this sheet's style.
    ByteWriter cellHeader(int col, int row, const CellSlot &slot) const
    {
        ByteWriter w;
        w.u16(quint16(row));
        w.u16(quint16(col));
        w.u16(quint16(m_ctx.styles.xfIndex(m_ctx.sheet, slot.style)));
        return w;
    }

    // Each run of hidden columns becomes one COLINFO: columns 2, 3 and 4 hidden give one record
    // with first 2 and last 4, and c then jumps past the run.
    void hiddenColumns()
    {
        for (int c = 0; c < kMaxColumns; ++c) {
            if (!m_sheet.isColumnHidden(c))
                continue;
            int last = c;
            while (last + 1 < kMaxColumns && m_sheet.isColumnHidden(last + 1))
                ++last;
            ByteWriter w;
            w.u16(quint16(c));
            w.u16(quint16(last));
            w.u16(0x0924);  // standard width
            w.u16(15);
            w.u16(0x0001);  // hidden
            w.u16(0);
            m_out.record(biff::kColInfo, w.bytes());
            c = last;
        }
    }

    void dimensions()
    {
        ByteWriter w;
        const CellMap &cells = m_sheet.cells();
        // The first column is the smallest first cell over all rows; an empty sheet writes 0 for
        // both first row and first column.
        int firstCol = kMaxColumns;
        for (int r = 0; r < cells.rowCount(); ++r) {
            if (!cells.row(r).empty())
                firstCol = std::min(firstCol, int(cells.row(r).front().col));
        }
        const bool empty = cells.empty();
        w.u32(empty ? 0 : quint32(cells.firstRow()));
        w.u32(quint32(m_sheet.usedRowCount()));
        w.u16(quint16(empty ? 0 : firstCol));
        w.u16(quint16(m_sheet.usedColumnCount()));
        w.u16(0);
        m_out.record(biff::kDimensions, w.bytes());
    }

    // Each row as xlwt writes it and Excel reads it: its ROW record, then its cells.
    void rows()
    {
        const CellMap &cells = m_sheet.cells();
        for (int r = 0; r < cells.rowCount(); ++r) {
            const CellMap::Row &row = cells.row(r);
            if (row.empty())
                continue;
            ByteWriter w;
            w.u16(quint16(r));
            // The span runs from the row's first cell to one past its last, which relies on a
            // row's slots being in column order.
            w.u16(quint16(row.front().col));
            w.u16(quint16(row.back().col + 1));
            w.u16(0x80FF);        // default height
            w.u16(0);
            w.u16(0);
            w.u32(0x000F0100);
            m_out.record(biff::kRow, w.bytes());
            for (const CellSlot &slot : row)
                writeCell(slot.col, r, slot);
        }
    }

    void writeCell(int col, int row, const CellSlot &slot)
    {
        if (slot.isFormula())
            writeFormula(col, row, slot);
        else
            writeValue(col, row, slot);
    }

    void writeValue(int col, int row, const CellSlot &slot)
    {
        ByteWriter w = cellHeader(col, row, slot);
        const CellValue v = m_sheet.valueOf(slot);
        switch (v.type()) {
        case CellValue::Type::Empty:
            m_out.record(biff::kBlank, w.bytes());
            return;
        case CellValue::Type::Number:
            w.f64(v.toNumber());
            m_out.record(biff::kNumber, w.bytes());
            return;
        case CellValue::Type::Text:
            // Text is cut to kMaxCellText and added to the shared strings, and every LABELSST
            // reference is counted.
            w.u32(quint32(m_ctx.strings.add(v.toText().left(kMaxCellText))));
            ++*m_ctx.stringReferences;
            m_out.record(biff::kLabelSst, w.bytes());
            return;
        case CellValue::Type::Bool:
        case CellValue::Type::Error:
            // BOOLERR holds the bool or error code, then 1 when it is an error.
            w.u8(v.isBool() ? quint8(v.toBool()) : quint8(v.toError()));
            w.u8(v.isError() ? 1 : 0);
            m_out.record(biff::kBoolErr, w.bytes());
            return;
        }
    }

    TokenEncodeContext encodeContext(int col, int row, bool array) const
    {
        TokenEncodeContext c;
        c.col = col;
        c.row = row;
        c.arrayFormula = array;
        XlsLinkTable &links = m_ctx.links;
        const int sheet = m_ctx.sheet;
        // The callbacks hold a reference to the link table, so the returned context must not
        // outlive m_ctx.links.
        c.externIndex = [&links](const QString &book, const QString &name) { return links.externIndex(book, name); };
        c.nameIndex = [&links, sheet](const QString &name) { return links.nameIndex(name, sheet); };
        c.functionIndex = [&links](const QString &stored) { return links.functionIndex(stored); };
        return c;
    }

    // A formula with its result. The cells of an array formula point to its top-left cell
    // (tExp), which is followed by the ARRAY record holding the formula.
    void writeFormula(int col, int row, const CellSlot &slot)
    {
        const FormulaPtr tree = m_sheet.formulaOf(slot);
        // arrayRange is looked up only when the sheet has array formulas; a null range means a
        // plain formula.
        const QRect array = m_sheet.arrayFormulas().isEmpty() ? QRect() : m_sheet.arrayRange(col, row);
        QByteArray tokens, extra, arrayTokens, arrayExtra;
        QString reason;
        if (array.isNull()) {
            // A failed encode records the reason and writes nothing for the cell.
            if (!EncodeFormulaTokens(*tree, encodeContext(col, row, false), &tokens, &extra, &reason))
                return refuse(col, row, reason);
        } else {
            // Every array member, top-left included, gets a 5-byte tExp naming the top-left row
            // then column, as the reader expects; only the top-left encodes the formula into
            // arrayTokens.
            ByteWriter exp;
            exp.u8(0x01);
            exp.u16(quint16(array.top()));
            exp.u16(quint16(array.left()));
            tokens = exp.bytes();
            if (array.topLeft() == QPoint(col, row)
                && !EncodeFormulaTokens(*tree, encodeContext(col, row, true), &arrayTokens, &arrayExtra, &reason))
                return refuse(col, row, reason);
        }
        ByteWriter w = cellHeader(col, row, slot);
        const CellValue v = m_sheet.valueOf(slot);
        // Non-numbers use the 8-byte form ending 0xFF 0xFF: true gives 01 00 01 00 00 00 FF FF,
        // and empty text takes type 3 so no STRING follows.
        if (v.isNumber()) {
            w.f64(v.toNumber());
        } else {
            const quint8 type = v.isText() ? (v.toText().isEmpty() ? 3 : 0) : v.isBool() ? 1 : v.isError() ? 2 : 3;
            const quint8 data = v.isBool() ? quint8(v.toBool()) : v.isError() ? quint8(v.toError()) : 0;
            for (quint8 b : {type, quint8(0), data, quint8(0), quint8(0), quint8(0), quint8(0xFF), quint8(0xFF)})
                w.u8(b);
        }
        w.u16(0x0002);  // calculate on load
        w.u32(0);
        w.u16(quint16(tokens.size()));
        w.raw(tokens);
        w.raw(extra);
        m_out.record(biff::kFormula, w.bytes());
        // The ARRAY record must follow the top-left cell's FORMULA; other members leave
        // arrayTokens empty.
        if (!arrayTokens.isEmpty()) {
            ByteWriter a;
            a.u16(quint16(array.top()));
            a.u16(quint16(array.bottom()));
            a.u8(quint8(array.left()));
            a.u8(quint8(array.right()));
            a.u16(0x0002);
            a.u32(0);
            a.u16(quint16(arrayTokens.size()));
            a.raw(arrayTokens);
            a.raw(arrayExtra);
            m_out.record(biff::kArray, a.bytes());
        }
        // Only non-empty text results get a STRING record, cut to kMaxResultText characters.
        if (v.isText() && !v.toText().isEmpty())
            m_out.record(biff::kString, XlsRecordWriter::unicodeString(v.toText().left(kMaxResultText), false));
    }

    void refuse(int col, int row, const QString &reason)
    {
        // Only the first failure is kept, and only when an error string was given.
        if (m_ctx.error && m_ctx.error->isEmpty())
            *m_ctx.error = QStringLiteral("单元格 %1!%2 的公式无法保存：%3")
                               .arg(QuotedSheetName(m_sheet.name()), CellName(col, row), reason);
    }

    void window2()
    {
        ByteWriter w;
        w.u16(m_ctx.active ? 0x06B6 : 0x00B6);  // grid, headers, zeros, outline; selected if active
        w.u16(0);
        w.u16(0);
        w.u16(64);
        w.u16(0);
        w.u16(0);
        w.u16(0);
        w.u32(0);
        m_out.record(biff::kWindow2, w.bytes());
    }

    void mergedCells()
    {
        const QList<QRect> ranges = m_sheet.mergedRanges();
        // Ranges go out in chunks: 2100 ranges give records of 1026, 1026 and 48.
        for (qsizetype start = 0; start < ranges.size(); start += kMergedPerRecord) {
            const qsizetype n = std::min<qsizetype>(kMergedPerRecord, ranges.size() - start);
            ByteWriter w;
            w.u16(quint16(n));
            for (qsizetype i = start; i < start + n; ++i) {
                const QRect &r = ranges[i];
                w.u16(quint16(r.top()));
                w.u16(quint16(r.bottom()));
                w.u16(quint16(r.left()));
                w.u16(quint16(r.right()));
            }
            m_out.record(biff::kMergedCells, w.bytes());
        }
    }

    const Sheet &m_sheet;
    const XlsSheetWriteContext &m_ctx;
    XlsRecordWriter m_out;
};

}  // namespace

// A fresh writer per call, so no record buffer carries over between sheets.
QByteArray WriteXlsSheet(const Sheet &sheet, const XlsSheetWriteContext &context)
{
    return SheetWriter(sheet, context).run();
}

}  // namespace corvanta
