#include "sheet/xlssheetreader.h"

#include "sheet/biffrecords.h"
#include "sheet/biffstream.h"
#include "sheet/formulatokens.h"
#include "sheet/sheet.h"
#include "sheet/xlsglobals.h"

#include <QHash>
#include <cmath>
#include <cstring>

namespace corvanta {

namespace {

struct SheetError
{
    QString detail;
};

// An RK number: a 30-bit integer or the top 30 bits of a double, optionally divided by 100.
double rkValue(quint32 rk)
{
    double v = 0;
    if (rk & 0x02) {
        v = double(qint32(rk) >> 2);
    } else {
        const quint64 bits = quint64(rk & 0xFFFFFFFCu) << 32;
        std::memcpy(&v, &bits, sizeof v);
    }
    return (rk & 0x01) ? v / 100.0 : v;
}

struct SharedFormula
{
    int firstRow, lastRow, firstCol, lastCol;
    QByteArray tokens;
};

struct PendingShared
{
    int col, row, baseCol, baseRow;
};

class SheetParser
{
public:
    SheetParser(const QByteArray &stream, const XlsGlobals &globals, Sheet &sheet)
        : m_stream(stream), m_globals(globals), m_sheet(sheet)
    {
        m_context.sheetOfExternIndex = [this](int ixti) { return sheetOfExtern(ixti); };
        for (const CellStyle &style : globals.xfStyles)
            m_styled.push_back(!style.isDefault());
    }

    void run(quint32 offset)
    {
        BiffStream records(m_stream);
        records.seek(offset);
        BiffRecord r;
        if (!records.next(&r) || r.id != biff::kBof)
            throw SheetError{QStringLiteral("sheet has no BOF record")};
        ByteReader bof = r.data();
        const quint16 version = bof.u16(), type = bof.u16();
        if (version != biff::kBiff8Version)
            throw SheetError{QStringLiteral("sheet is not BIFF8")};
        const bool worksheet = type == biff::kBofWorksheet;
        int depth = 0;  // embedded substreams (charts) have BOF/EOF pairs of their own
        while (records.next(&r)) {
            if (r.id == biff::kBof) {
                ++depth;
            } else if (r.id == biff::kEof) {
                if (depth-- == 0) {
                    resolveSharedFormulas();
                    return;
                }
            } else if (worksheet && depth == 0) {
                record(r);
            }
        }
        throw SheetError{records.failed() ? QStringLiteral("a record runs past the end of the stream")
                                          : QStringLiteral("sheet has no EOF record")};
    }

private:
    QString sheetOfExtern(int ixti) const
    {
        if (ixti < 0 || ixti >= int(m_globals.externSheets.size()))
            return QString();
        const int s = m_globals.externSheets[size_t(ixti)];
        return s >= 0 && s < int(m_globals.sheets.size()) ? m_globals.sheets[size_t(s)].name : QString();
    }

    void record(const BiffRecord &r)
    {
        if (r.id != biff::kString && r.id != biff::kSharedFormula && r.id != biff::kArray)
            m_pendingString = -1;
        switch (r.id) {
        case biff::kNumber: number(r); break;
        case biff::kRk: rk(r); break;
        case biff::kMulRk: mulRk(r); break;
        case biff::kLabelSst: labelSst(r); break;
        case biff::kLabel:
        case biff::kRString: label(r); break;
        case biff::kBoolErr: boolErr(r); break;
        case biff::kBlank: blank(r); break;
        case biff::kMulBlank: mulBlank(r); break;
        case biff::kFormula: formula(r); break;
        case biff::kString: string(r); break;
        case biff::kSharedFormula: sharedFormula(r); break;
        case biff::kColInfo: colInfo(r); break;
        case biff::kRow: rowInfo(r); break;
        case biff::kMergedCells: mergedCells(r); break;
        default: break;
        }
    }

    // The cell at (col, row) with the style of XF index xf.
    Cell &cellAt(int col, int row, int xf)
    {
        if (!Sheet::inRange(col, row))
            throw SheetError{QStringLiteral("cell outside the sheet")};
        const size_t before = m_sheet.cells().size();
        Cell &c = m_sheet.rawCell(col, row);
        if (m_sheet.cells().size() == before)
            c = Cell();  // a cell given twice: the later record wins
        if (isStyled(xf))
            c.style = m_globals.xfStyles[size_t(xf)];
        return c;
    }

    bool isStyled(int xf) const { return xf >= 0 && xf < int(m_styled.size()) && m_styled[size_t(xf)]; }

    static void need(const ByteReader &in, const char *what)
    {
        if (in.failed())
            throw SheetError{QStringLiteral("%1 record too short").arg(QLatin1String(what))};
    }

    void number(const BiffRecord &r)
    {
        ByteReader in = r.data();
        const int row = in.u16(), col = in.u16(), xf = in.u16();
        const double v = in.f64();
        need(in, "NUMBER");
        cellAt(col, row, xf).value = CellValue::number(v);
    }

    void rk(const BiffRecord &r)
    {
        ByteReader in = r.data();
        const int row = in.u16(), col = in.u16(), xf = in.u16();
        const quint32 v = in.u32();
        need(in, "RK");
        cellAt(col, row, xf).value = CellValue::number(rkValue(v));
    }

    void mulRk(const BiffRecord &r)
    {
        ByteReader in = r.data();
        const int row = in.u16(), first = in.u16();
        const qsizetype count = (in.size() - 6) / 6;
        if (count < 1 || in.size() != 6 + count * 6)
            throw SheetError{QStringLiteral("bad MULRK record")};
        for (qsizetype i = 0; i < count; ++i) {
            const int xf = in.u16();
            cellAt(first + int(i), row, xf).value = CellValue::number(rkValue(in.u32()));
        }
        need(in, "MULRK");
    }

    void labelSst(const BiffRecord &r)
    {
        ByteReader in = r.data();
        const int row = in.u16(), col = in.u16(), xf = in.u16();
        const quint32 index = in.u32();
        need(in, "LABELSST");
        if (index >= m_globals.strings.size())
            throw SheetError{QStringLiteral("LABELSST refers past the shared strings")};
        cellAt(col, row, xf).value = CellValue::text(m_globals.strings[index]);
    }

    void label(const BiffRecord &r)
    {
        ContinuedReader in(r);
        const int row = in.u16(), col = in.u16(), xf = in.u16();
        const QString text = in.unicodeString();  // RSTRING's runs follow and are not needed
        if (in.failed() && r.id == biff::kLabel)
            throw SheetError{QStringLiteral("bad LABEL record")};
        cellAt(col, row, xf).value = CellValue::text(text);
    }

    void boolErr(const BiffRecord &r)
    {
        ByteReader in = r.data();
        const int row = in.u16(), col = in.u16(), xf = in.u16();
        const quint8 value = in.u8(), isError = in.u8();
        need(in, "BOOLERR");
        CellError e = CellError::NA;
        Cell &c = cellAt(col, row, xf);
        if (!isError)
            c.value = CellValue::boolean(value != 0);
        else
            c.value = CellValue::error(CellErrorFromCode(value, &e) ? e : CellError::NA);
    }

    void blank(const BiffRecord &r)
    {
        ByteReader in = r.data();
        const int row = in.u16(), col = in.u16(), xf = in.u16();
        need(in, "BLANK");
        keepStyledBlank(col, row, xf);
    }

    void mulBlank(const BiffRecord &r)
    {
        ByteReader in = r.data();
        const int row = in.u16(), first = in.u16();
        const qsizetype count = (in.size() - 6) / 2;
        if (count < 1)
            throw SheetError{QStringLiteral("bad MULBLANK record")};
        for (qsizetype i = 0; i < count; ++i)
            keepStyledBlank(first + int(i), row, in.u16());
        need(in, "MULBLANK");
    }

    // A blank cell is kept only when it carries a fill or format worth keeping.
    void keepStyledBlank(int col, int row, int xf)
    {
        if (!Sheet::inRange(col, row))
            throw SheetError{QStringLiteral("cell outside the sheet")};
        if (isStyled(xf))
            cellAt(col, row, xf);
    }

    void formula(const BiffRecord &r)
    {
        ByteReader in = r.data();
        const int row = in.u16(), col = in.u16(), xf = in.u16();
        const QByteArray result = in.bytes(8);
        in.skip(6);  // options, chn
        const int size = in.u16();
        const QByteArray tokens = in.bytes(size);
        need(in, "FORMULA");
        Cell &c = cellAt(col, row, xf);
        c.value = cachedResult(result);
        if (c.value.isText() && result[0] == 0)
            m_pendingString = qint64(Sheet::key(col, row));
        if (!tokens.isEmpty() && tokens[0] == 0x01 && tokens.size() >= 5) {  // tExp: shared or array
            ByteReader exp(tokens);
            exp.u8();
            const int baseRow = exp.u16(), baseCol = exp.u16();
            m_pendingShared.push_back(PendingShared{col, row, baseCol, baseRow});
            return;
        }
        setFormula(c, tokens, col, row);
    }

    static CellValue cachedResult(const QByteArray &result)
    {
        ByteReader in(result);
        if (quint8(result[6]) != 0xFF || quint8(result[7]) != 0xFF)
            return CellValue::number(in.f64());
        switch (quint8(result[0])) {
        case 0: return CellValue::text(QString());  // the STRING record that follows has the text
        case 1: return CellValue::boolean(result[2] != 0);
        case 2: {
            CellError e = CellError::NA;
            return CellValue::error(CellErrorFromCode(quint8(result[2]), &e) ? e : CellError::NA);
        }
        case 3: return CellValue();  // none stored (xlwt stores none); the workbook computes it
        default: return CellValue::text(QString());
        }
    }

    // Keeps the formula when its tokens can be read; otherwise the cell keeps its result only.
    void setFormula(Cell &c, const QByteArray &tokens, int col, int row)
    {
        m_context.col = col;
        m_context.row = row;
        if (FormulaPtr f = DecodeFormulaTokens(tokens, m_context, nullptr)) {
            c.formula = FormulaText(*f);
            c.compiled = std::move(f);
        }
    }

    void string(const BiffRecord &r)
    {
        if (m_pendingString < 0)
            return;
        ContinuedReader in(r);
        const QString text = in.unicodeString();
        if (in.failed())
            throw SheetError{QStringLiteral("bad STRING record")};
        const quint32 key = quint32(m_pendingString);
        m_sheet.rawCell(Sheet::keyColumn(key), Sheet::keyRow(key)).value = CellValue::text(text);
        m_pendingString = -1;
    }

    void sharedFormula(const BiffRecord &r)
    {
        ByteReader in = r.data();
        SharedFormula f;
        f.firstRow = in.u16();
        f.lastRow = in.u16();
        f.firstCol = in.u8();
        f.lastCol = in.u8();
        in.skip(2);
        f.tokens = in.bytes(in.u16());
        need(in, "SHRFMLA");
        m_shared.insert(Sheet::key(f.firstCol, f.firstRow), f);
    }

    void resolveSharedFormulas()
    {
        for (const PendingShared &p : m_pendingShared) {
            const auto it = m_shared.constFind(Sheet::key(p.baseCol, p.baseRow));
            if (it == m_shared.constEnd() || p.row < it->firstRow || p.row > it->lastRow
                || p.col < it->firstCol || p.col > it->lastCol)
                continue;  // an array formula or a lost range: the cached value stays
            setFormula(m_sheet.rawCell(p.col, p.row), it->tokens, p.col, p.row);
        }
    }

    // A ROW record announces how many cells its row holds.
    void rowInfo(const BiffRecord &r)
    {
        ByteReader in = r.data();
        const int row = in.u16(), first = in.u16(), end = in.u16();
        if (!in.failed() && end > first)
            m_sheet.rawReserveRow(row, end - first);
    }

    void colInfo(const BiffRecord &r)
    {
        ByteReader in = r.data();
        const int first = in.u16(), last = in.u16();
        in.skip(4);
        const quint16 options = in.u16();
        need(in, "COLINFO");
        if (options & 0x0001)
            m_sheet.hideColumns(first, std::min(last, kMaxColumns - 1));
    }

    void mergedCells(const BiffRecord &r)
    {
        ByteReader in = r.data();
        const int count = in.u16();
        for (int i = 0; i < count; ++i) {
            const int r1 = in.u16(), r2 = in.u16(), c1 = in.u16(), c2 = in.u16();
            need(in, "MERGEDCELLS");
            if (c1 < kMaxColumns && c2 < kMaxColumns)
                m_sheet.addMergedRange(QRect(QPoint(c1, r1), QPoint(c2, r2)).normalized());
        }
    }

    const QByteArray &m_stream;
    const XlsGlobals &m_globals;
    Sheet &m_sheet;
    TokenDecodeContext m_context;
    qint64 m_pendingString = -1;
    QHash<quint32, SharedFormula> m_shared;
    std::vector<PendingShared> m_pendingShared;
    std::vector<bool> m_styled;  // by XF index: carries a fill or number format
};

}  // namespace

bool ReadXlsSheet(const QByteArray &stream, const XlsGlobals &globals, int index, Sheet &sheet, QString *detail)
{
    try {
        SheetParser(stream, globals, sheet).run(globals.sheets[size_t(index)].offset);
        return true;
    } catch (const SheetError &e) {
        *detail = QStringLiteral("sheet %1: %2").arg(index).arg(e.detail);
        return false;
    }
}

}  // namespace corvanta
