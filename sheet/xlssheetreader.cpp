/*
 * Turns one worksheet substream into Sheet contents through the sheet's raw setters. ReadXlsSheet
 * starts SheetParser at the sheet's BOF offset from the globals, and run() walks records to the
 * matching EOF, handing top-level worksheet records to one handler per type. XF styles are mapped
 * lazily, alike formulas share a tree through the interner, and cells pointing at a shared or
 * array formula wait until EOF to be bound to their group. A malformed record throws SheetError,
 * which ReadXlsSheet turns into false and a detail naming the sheet index.
 */
#include "sheet/xlssheetreader.h"

#include "sheet/biffrecords.h"
#include "sheet/biffstream.h"
#include "sheet/formulainterner.h"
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
        // The arithmetic shift keeps the sign: rk 0x0A gives 10 >> 2 = 2, and rk 0x0B gives 2 /
        // 100 = 0.02.
        v = double(qint32(rk) >> 2);
    } else {
        // The two flag bits are masked off and the rest becomes the high 32 bits of the double,
        // with its low 32 bits zero.
        const quint64 bits = quint64(rk & 0xFFFFFFFCu) << 32;
        std::memcpy(&v, &bits, sizeof v);
    }
    return (rk & 0x01) ? v / 100.0 : v;
}

// A SHRFMLA or ARRAY record: the range it covers and its expression, decoded when first used.
struct GroupFormula
{
    QRect range;  // x column, y row
    QByteArray tokens, extra;
    bool array = false;
    FormulaPtr tree;
    // Set before decoding, so a failed decode is not retried for every member of the group.
    bool decoded = false;
};

struct PendingCell  // a FORMULA whose expression is a group's (tExp)
{
    // col and row are the cell itself; baseCol and baseRow are the group's top-left cell as its
    // tExp token names it.
    int col, row, baseCol, baseRow;
};

class SheetParser
{
public:
    // m_styleOfXf starts with one -1 slot per XF of the globals, so styleOf can index it directly.
    SheetParser(const QByteArray &stream, const XlsGlobals &globals, Sheet &sheet, FormulaInterner &interner,
                XlsSheetRead &read, const std::function<void(qsizetype)> &position)
        : m_stream(stream), m_globals(globals), m_sheet(sheet), m_interner(interner), m_read(read),
          m_position(position), m_styleOfXf(globals.xfStyles.size(), -1)
    {
        // These callbacks let the token decoder resolve external sheets, defined names and
        // external names through the globals.
        m_context.externSheet = [this](int ixti) { return m_globals.externTarget(ixti); };
        m_context.nameOf = [this](int index) { return m_globals.nameText(index); };
        m_context.externNameOf = [this](int ixti, int index) { return m_globals.externName(ixti, index); };
    }

    void run(quint32 offset)
    {
        BiffStream records(m_stream);
        records.seek(offset);
        // Room reserved for rows as ROW records announce them, bounded by what the rest of
        // the stream could hold (a cell takes at least 2 bytes there).
        m_reserveBudget = (m_stream.size() - qsizetype(offset)) / 2;
        BiffRecord r;
        if (!records.next(&r) || r.id != biff::kBof)
            throw SheetError{QStringLiteral("sheet has no BOF record")};
        ByteReader bof = r.data();
        const quint16 version = bof.u16(), type = bof.u16();
        if (version != biff::kBiff8Version)
            throw SheetError{QStringLiteral("sheet is not BIFF8")};
        // Charts and other non-worksheet substreams are still walked to their EOF, but none of
        // their records reach record().
        const bool worksheet = type == biff::kBofWorksheet;
        int depth = 0;  // embedded substreams (charts) have BOF/EOF pairs of their own
        for (qint64 n = 1; records.next(&r); ++n) {
            if (m_position && n % 65536 == 0)
                m_position(records.position());
            if (r.id == biff::kBof) {
                ++depth;
            } else if (r.id == biff::kEof) {
                // Only the EOF that finds depth at 0 closes the sheet; each nested EOF just lowers
                // depth.
                if (depth-- == 0) {
                    m_read.end = records.position();
                    // A tExp cell can come before the SHRFMLA or ARRAY record it names, so binding
                    // waits until every record of the sheet is read.
                    resolveGroups();
                    m_sheet.rawSqueeze();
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
    void record(const BiffRecord &r)
    {
        // A STRING belongs to the FORMULA before it; only group and table records may come
        // between, and any other record drops the waiting cell.
        if (r.id != biff::kString && r.id != biff::kSharedFormula && r.id != biff::kArray && r.id != biff::kTable)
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
        case biff::kSharedFormula: group(r, false); break;
        case biff::kArray: group(r, true); break;
        case biff::kColInfo: colInfo(r); break;
        case biff::kRow: rowInfo(r); break;
        case biff::kMergedCells: mergedCells(r); break;
        default: break;
        }
    }

    // Out-of-range and default XFs give style 0; any other XF is added to the sheet on first use
    // and then read from the cache.
    int styleOf(int xf)
    {
        if (xf < 0 || xf >= int(m_styleOfXf.size()))
            return 0;
        int &index = m_styleOfXf[size_t(xf)];
        if (index < 0)
            index = m_globals.xfStyles[size_t(xf)].isDefault() ? 0 : m_sheet.styleIndex(m_globals.xfStyles[size_t(xf)]);
        return index;
    }

    static void inSheet(int col, int row)
    {
        if (!Sheet::inRange(col, row))
            throw SheetError{QStringLiteral("cell outside the sheet")};
    }

    // The cell (col, row) with a value and the style of XF index xf; a cell given twice
    // takes the later record.
    void put(int col, int row, int xf, const CellValue &value)
    {
        inSheet(col, row);
        m_sheet.rawSetValue(col, row, value, styleOf(xf));
    }

    // Called after all fields are read, so one check catches a short read at any of them.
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
        put(col, row, xf, CellValue::number(v));
    }

    void rk(const BiffRecord &r)
    {
        ByteReader in = r.data();
        const int row = in.u16(), col = in.u16(), xf = in.u16();
        const quint32 v = in.u32();
        need(in, "RK");
        put(col, row, xf, CellValue::number(rkValue(v)));
    }

    void mulRk(const BiffRecord &r)
    {
        ByteReader in = r.data();
        const int row = in.u16(), first = in.u16();
        // Six bytes lie outside the entries: row and first column read here, and two trailing
        // bytes left unread. An 18-byte record gives (18 - 6) / 6 = 2 cells; a size not 6 + 6n is
        // refused.
        const qsizetype count = (in.size() - 6) / 6;
        if (count < 1 || in.size() != 6 + count * 6)
            throw SheetError{QStringLiteral("bad MULRK record")};
        for (qsizetype i = 0; i < count; ++i) {
            const int xf = in.u16();
            put(first + int(i), row, xf, CellValue::number(rkValue(in.u32())));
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
        put(col, row, xf, CellValue::text(m_globals.strings[index]));
    }

    void label(const BiffRecord &r)
    {
        ContinuedReader in(r);
        const int row = in.u16(), col = in.u16(), xf = in.u16();
        const QString text = in.unicodeString();  // RSTRING's runs follow and are not needed
        // Only a short LABEL is refused; an RSTRING whose string read fails still gets a cell with
        // the text returned.
        if (in.failed() && r.id == biff::kLabel)
            throw SheetError{QStringLiteral("bad LABEL record")};
        put(col, row, xf, CellValue::text(text));
    }

    void boolErr(const BiffRecord &r)
    {
        ByteReader in = r.data();
        const int row = in.u16(), col = in.u16(), xf = in.u16();
        const quint8 value = in.u8(), isError = in.u8();
        need(in, "BOOLERR");
        CellError e = CellError::NA;
        if (!isError)
            put(col, row, xf, CellValue::boolean(value != 0));
        else
            put(col, row, xf, CellValue::error(CellErrorFromCode(value, &e) ? e : CellError::NA));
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
        // Two bytes per XF beyond the six fixed bytes: a 12-byte record gives (12 - 6) / 2 = 3
        // cells.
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
        inSheet(col, row);
        // Style 0 is the default, so a blank without a style of its own adds nothing to the sheet.
        if (styleOf(xf) != 0)
            m_sheet.rawSetValue(col, row, CellValue(), styleOf(xf));
    }

    void formula(const BiffRecord &r)
    {
        // A FORMULA split over CONTINUE records is joined into a local copy that outlives the
        // reader over it; a single part is read in place.
        const QByteArray data = r.parts.size() > 1 ? r.joined() : QByteArray();
        ByteReader in = r.parts.size() > 1 ? ByteReader(data) : r.data();
        const int row = in.u16(), col = in.u16(), xf = in.u16();
        // need() below throws on a short record before result is indexed.
        const QByteArray result = in.bytes(8);
        in.skip(6);  // options, chn
        const int size = in.u16();
        const QByteArray tokens = in.bytes(size);
        const QByteArray extra = in.bytes(in.remaining());
        need(in, "FORMULA");
        // The stored result is put first; a decoded formula then keeps it as its value.
        const CellValue value = storedResult(result, Sheet::key(col, row));
        put(col, row, xf, value);
        // Only result type 0 expects a following STRING record, so only then is the cell's key
        // remembered.
        if (value.isText() && result[0] == 0)
            m_pendingString = qint64(Sheet::key(col, row));
        // 0x01 is tExp and 0x02 tTbl; neither is decoded here, so the cell keeps its stored
        // result. A tExp needs its 5 bytes (token, row, column) to be queued.
        if (!tokens.isEmpty() && (tokens[0] == 0x01 || tokens[0] == 0x02)) {
            if (tokens[0] == 0x01 && tokens.size() >= 5) {  // tExp: a shared or array formula
                ByteReader exp(tokens);
                exp.u8();
                const int baseRow = exp.u16(), baseCol = exp.u16();
                m_pending.push_back(PendingCell{col, row, baseCol, baseRow});
            }
            return;  // tTbl: a data table's cell keeps its value
        }
        // Alike formulas (a column of =B1*2, =B2*2, ...) are decoded once.
        QByteArray key;
        // Only formulas without extra data get a key; a hit reuses the tree decoded for an alike
        // formula and skips decoding.
        const bool keyed = extra.isEmpty() && FormulaTokenKey(tokens, col, row, &key);
        if (keyed) {
            if (FormulaPtr known = m_interner.byKey(key)) {
                m_sheet.rawSetFormula(col, row, std::move(known), value);
                return;
            }
        }
        // Relative references resolve against this cell and are read as cells, not offsets.
        m_context.col = col;
        m_context.row = row;
        m_context.offsets = false;
        // When decoding fails the cell keeps only its stored result as a plain value.
        if (FormulaPtr f = DecodeFormulaTokens(tokens, extra, m_context, nullptr)) {
            f = m_interner.intern(std::move(f));
            if (keyed)
                m_interner.rememberKey(key, f);
            m_sheet.rawSetFormula(col, row, std::move(f), value);
        }
    }

    // The result of a FORMULA record. Type 3 is the empty text; a file whose formulas all
    // carry it stores no results at all (python3-xlwt), which the workbook reader decides.
    CellValue storedResult(const QByteArray &result, quint32 key)
    {
        ByteReader in(result);
        // Bytes 6 and 7 both 0xFF mark a non-number; otherwise all 8 bytes are a double, such as
        // 1.0, whose last two bytes are 0xF0 0x3F.
        if (quint8(result[6]) != 0xFF || quint8(result[7]) != 0xFF) {
            ++m_read.storedResults;
            return CellValue::number(in.f64());
        }
        const quint8 type = quint8(result[0]);
        if (type == 3) {
            // Type 3 cells are listed rather than counted, so the caller can weigh them against
            // storedResults.
            m_read.blankResults.push_back(key);
            return CellValue();
        }
        ++m_read.storedResults;
        switch (type) {
        case 1: return CellValue::boolean(result[2] != 0);
        case 2: {
            CellError e = CellError::NA;
            return CellValue::error(CellErrorFromCode(quint8(result[2]), &e) ? e : CellError::NA);
        }
        // Unknown types land here too.
        default: return CellValue::text(QString());  // 0: the STRING record that follows has the text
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
        const int col = Sheet::keyColumn(key), row = Sheet::keyRow(key);
        // A cell whose formula was never set (tExp, tTbl or a failed decode) takes the text as its
        // plain value.
        if (m_sheet.isFormula(col, row))
            m_sheet.rawSetResult(col, row, CellValue::text(text));
        else
            m_sheet.rawSetValue(col, row, CellValue::text(text));
        m_pendingString = -1;
    }

    void group(const BiffRecord &r, bool array)
    {
        const QByteArray data = r.joined();
        ByteReader in(data);
        GroupFormula g;
        const int firstRow = in.u16(), lastRow = in.u16();
        const int firstCol = in.u8(), lastCol = in.u8();
        in.skip(array ? 6 : 2);  // ARRAY: options and chn; SHRFMLA: reserved and use count
        const int size = in.u16();
        g.tokens = in.bytes(size);
        g.extra = in.bytes(in.remaining());
        need(in, array ? "ARRAY" : "SHRFMLA");
        g.range = QRect(QPoint(firstCol, firstRow), QPoint(lastCol, lastRow)).normalized();
        g.array = array;
        // Keyed by the top-left cell, which a member's tExp names; a later group with the same
        // top-left replaces the earlier one.
        m_groups.insert(Sheet::key(g.range.left(), g.range.top()), g);
    }

    FormulaPtr groupTree(GroupFormula &g)
    {
        // Decoded on first use at the group's top-left cell; a shared formula is read as offsets,
        // so one tree serves every member.
        if (!g.decoded) {
            g.decoded = true;
            m_context.col = g.range.left();
            m_context.row = g.range.top();
            m_context.offsets = !g.array;  // shared formulas hold offsets, array formulas cells
            if (FormulaPtr f = DecodeFormulaTokens(g.tokens, g.extra, m_context, nullptr))
                g.tree = m_interner.intern(std::move(f));
        }
        return g.tree;
    }

    void resolveGroups()
    {
        for (const PendingCell &p : m_pending) {
            const auto it = m_groups.find(Sheet::key(p.baseCol, p.baseRow));
            // A member is bound only when its group exists and its range covers the cell.
            if (it == m_groups.end() || !it->range.contains(p.col, p.row))
                continue;  // a lost group: the stored value stays
            const FormulaPtr tree = groupTree(*it);
            if (!tree)
                continue;
            // The value stored from FORMULA and STRING stays as the formula's result.
            m_sheet.rawSetFormula(p.col, p.row, tree, m_sheet.value(p.col, p.row));
            if (it->array)
                m_sheet.rawSetArrayMember(p.col, p.row, it->range);
        }
    }

    // A ROW record announces how many cells its row holds.
    void rowInfo(const BiffRecord &r)
    {
        ByteReader in = r.data();
        const int row = in.u16(), first = in.u16(), end = in.u16();
        // Short records, empty spans, rows past kMaxRows and spans beyond the budget left are
        // skipped. E.g. offset 1000 in a 5000-byte stream gives a budget of 2000 cells; a ROW
        // spanning 0 to 300 leaves 1700.
        if (in.failed() || end <= first || row >= kMaxRows || end - first > m_reserveBudget)
            return;
        m_reserveBudget -= end - first;
        m_sheet.rawReserveRow(row, end - first);
    }

    void colInfo(const BiffRecord &r)
    {
        ByteReader in = r.data();
        const int first = in.u16(), last = in.u16();
        in.skip(4);
        const quint16 options = in.u16();
        need(in, "COLINFO");
        // Bit 0 of options is the hidden flag; last is clamped to the sheet's final column.
        if (options & 0x0001)
            m_sheet.hideColumns(first, std::min(last, kMaxColumns - 1));
    }

    void mergedCells(const BiffRecord &r)
    {
        ByteReader in = r.data();
        // A range count, then each range as rows then columns; a range reaching past kMaxColumns
        // is dropped.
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
    FormulaInterner &m_interner;
    XlsSheetRead &m_read;
    const std::function<void(qsizetype)> &m_position;
    std::vector<int> m_styleOfXf;  // the sheet's style index of each XF, -1 until first used
    TokenDecodeContext m_context;
    // Sheet::key of the formula cell awaiting a STRING record, or -1 when none is.
    qint64 m_pendingString = -1;
    // Cells still allowed for ROW reservations, set in run() and lowered by each accepted ROW.
    qsizetype m_reserveBudget = 0;
    QHash<quint32, GroupFormula> m_groups;  // by top-left cell
    std::vector<PendingCell> m_pending;
};

}  // namespace

// index must name an entry of globals.sheets and read must be non-null; on false the sheet keeps
// what was read before the error.
bool ReadXlsSheet(const QByteArray &stream, const XlsGlobals &globals, int index, Sheet &sheet,
                  FormulaInterner &interner, XlsSheetRead *read, QString *detail,
                  const std::function<void(qsizetype)> &position)
{
    try {
        SheetParser(stream, globals, sheet, interner, *read, position).run(globals.sheets[size_t(index)].offset);
        return true;
    } catch (const SheetError &e) {
        *detail = QStringLiteral("sheet %1: %2").arg(index).arg(e.detail);
        return false;
    }
}

}  // namespace corvanta
