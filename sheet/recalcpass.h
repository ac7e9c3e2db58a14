#pragma once
// One recalculation pass over a set of formulas: each formula is computed once, after the
// formulas of the set that it reads, in one walk (Tarjan's strongly connected components)
// over formulas and the ranges they read. A range is a node of its own, visited once however
// many formulas read it, so a thousand formulas over one large range cost a thousand steps,
// not a million. Formulas on a cycle get #VALUE!. A formula this program cannot compute keeps
// its result, marked as not computed; so does every formula left when the pass has spent its
// bound of evaluation work.

#include "sheet/formulacontext.h"
#include "sheet/workbook.h"

#include <QHash>
#include <vector>

namespace corvanta {

class FormulaNode;

using CellId = quint64;  // sheet << 32 | Sheet::key(col, row)

inline CellId MakeCellId(int sheet, int col, int row)
{
    return (quint64(quint32(sheet)) << 32) | Sheet::key(col, row);
}
inline int CellIdSheet(CellId id) { return int(id >> 32); }
inline int CellIdColumn(CellId id) { return Sheet::keyColumn(quint32(id & 0xFFFFFFFFu)); }
inline int CellIdRow(CellId id) { return Sheet::keyRow(quint32(id & 0xFFFFFFFFu)); }

class RecalcPass
{
public:
    // formulas: cells holding formulas (for an array formula its top-left cell).
    RecalcPass(Workbook &book, std::vector<CellId> formulas);
    // Computes them; progress (when set) is told percentages from `from` to `to`. Returns how
    // many were computed.
    int run(const LoadProgress &progress = {}, int from = 0, int to = 100);

private:
    struct Entry  // a formula cell of the set, for finding those inside a range
    {
        quint64 column;  // sheet << 8 | column
        int row;
        int node;
        bool operator<(const Entry &o) const { return column < o.column || (column == o.column && row < o.row); }
    };
    struct Frame
    {
        int node;
        std::vector<int> successors;  // a formula's
        size_t next = 0;
        int col = 0;                  // a range's walk: the column and the entry reached
        size_t pos = 0;
    };

    void index();
    int areaNode(int sheet, const QRect &area);
    size_t firstEntry(int sheet, int col, int row) const;
    bool nextSuccessor(Frame &frame, int *node);
    Frame makeFrame(int node);
    void visit(int node);
    void strongConnect(int root);
    void complete(const std::vector<int> &component);
    void evaluate(int node, bool cyclic);
    void evaluateArray(int sheet, const Sheet::ArrayFormula &array, const FormulaNode &tree);

    Workbook &m_book;
    std::vector<CellId> m_formulas;        // node i < m_formulas.size()
    std::vector<std::pair<int, QRect>> m_areas;  // node m_formulas.size() + i
    QHash<CellId, int> m_nodeOf;           // formula cells (array members too) -> node
    QHash<quint64, int> m_areaOf;         // packed (sheet, range) -> node
    std::vector<Entry> m_entries;          // sorted
    std::vector<int> m_index, m_low;
    std::vector<char> m_onStack, m_selfLoop;
    std::vector<int> m_stack;
    std::vector<Frame> m_frames;
    int m_counter = 0;
    int m_done = 0;
    int m_evaluated = 0;
    qint64 m_budget = 0;
    bool m_exhausted = false;
    AggregateMemo m_memo;
    LoadProgress m_progress;
    int m_from = 0, m_to = 100;
};

}  // namespace corvanta
