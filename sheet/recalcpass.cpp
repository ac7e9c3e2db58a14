/*
 * Runs one recalculation over a chosen set of formula cells, ordering the work with an iterative
 * Tarjan walk. index() gives each formula a node and builds a sorted table of formula cells for
 * finding those inside a range. Ranges become nodes lazily, when a formula first reads them.
 * strongConnect walks the graph with an explicit frame stack instead of recursion. Each finished
 * component goes to complete(), so a formula is evaluated only after the components it reads. The
 * node arrays m_index/m_low/m_onStack/m_selfLoop are shared by all these steps and grow whenever a
 * range node is added. A global evaluation-step counter, reset in run(), is checked against
 * m_budget after each evaluation.
 */
#include "sheet/recalcpass.h"

#include "sheet/formulaevaluator.h"
#include "sheet/formuladependencies.h"
#include "sheet/formulafunctions.h"

#include <algorithm>

namespace corvanta {

namespace {

// Evaluation work one pass may spend: generous for real workbooks (ten thousand SUMIFs over
// ten thousand rows take a tenth of it), a bound for files made to take hours.
constexpr qint64 kBaseBudget = 200'000'000;
// The budget grows with the workbook. For example, 1,000,000 cells give 200,000,000 + 50 ×
// 1,000,000 = 250,000,000 steps.
constexpr qint64 kBudgetPerCell = 50;

quint64 columnKey(int sheet, int col)
{
    // The sheet sits above bit 8 and the column in the low 8 bits. Sorting by this key keeps each
    // sheet's columns in order, and nextSuccessor recovers the column with & 0xFF.
    return (quint64(quint32(sheet)) << 8) | quint64(col);
}

quint64 areaKey(int sheet, const QRect &a)
{
    // Packs sheet (16 bits), left and right column (8 bits each) and top and bottom row (16 bits
    // each) into one key. Each distinct range on a sheet gets its own cache entry in m_areaOf.
    return (quint64(sheet & 0xFFFF) << 48) | (quint64(a.left()) << 40) | (quint64(a.right()) << 32)
        | (quint64(a.top()) << 16) | quint64(a.bottom());
}

// Whether a tree calls a function no table knows (a misspelt name): #NAME?, as Excel gives.
bool callsUnknownFunction(const FormulaNode &node)
{
    // Only calls the parser left unresolved (function < 0) and that FindFunction also does not
    // know count. The search goes depth-first through all arguments.
    if (node.kind == FormulaNode::Kind::Function && node.function < 0 && !FindFunction(node.text))
        return true;
    for (const FormulaPtr &a : node.args) {
        if (callsUnknownFunction(*a))
            return true;
    }
    return false;
}

}  // namespace

// The budget is fixed here from the cell count of all sheets, not just the formulas in the set.
RecalcPass::RecalcPass(Workbook &book, std::vector<CellId> formulas) : m_book(book), m_formulas(std::move(formulas))
{
    qint64 cells = 0;
    for (int s = 0; s < book.sheetCount(); ++s)
        cells += qint64(book.sheet(s)->cellCount());
    m_budget = kBaseBudget + kBudgetPerCell * cells;
}

void RecalcPass::index()
{
    // Every member cell of an array formula maps to the same node. A formula reading any cell of
    // the array therefore depends on the top-left formula that fills it.
    m_nodeOf.reserve(qsizetype(m_formulas.size()));
    for (size_t i = 0; i < m_formulas.size(); ++i) {
        const CellId id = m_formulas[i];
        const int sheet = CellIdSheet(id), col = CellIdColumn(id), row = CellIdRow(id);
        const Sheet *s = m_book.sheet(sheet);
        const auto array = s->arrayFormulas().constFind(Sheet::key(col, row));
        if (array == s->arrayFormulas().constEnd()) {
            m_nodeOf.insert(id, int(i));
            m_entries.push_back(Entry{columnKey(sheet, col), row, int(i)});
            continue;
        }
        // The cells of an array formula all stand for the formula at its top-left cell.
        for (quint32 member : array->members) {
            const int c = Sheet::keyColumn(member), r = Sheet::keyRow(member);
            m_nodeOf.insert(MakeCellId(sheet, c, r), int(i));
            m_entries.push_back(Entry{columnKey(sheet, c), r, int(i)});
        }
    }
    // Entries end up ordered by sheet, column, then row, so the cells of one column inside a range
    // lie next to each other. The Tarjan arrays are sized for formula nodes only; areaNode appends
    // range nodes after them.
    std::sort(m_entries.begin(), m_entries.end());
    m_index.assign(m_formulas.size(), -1);
    m_low.assign(m_formulas.size(), 0);
    m_onStack.assign(m_formulas.size(), 0);
    m_selfLoop.assign(m_formulas.size(), 0);
}

size_t RecalcPass::firstEntry(int sheet, int col, int row) const
{
    // Finds the first formula cell at or after (col, row) in that sheet's column order. That may
    // lie in a later column, or be the end.
    const Entry probe{columnKey(sheet, col), row, 0};
    return size_t(std::lower_bound(m_entries.begin(), m_entries.end(), probe) - m_entries.begin());
}

// The node of a range holding formulas of the set; -1 for a range holding none.
int RecalcPass::areaNode(int sheet, const QRect &area)
{
    const quint64 key = areaKey(sheet, area);
    // Both found ranges and ranges with no formulas (-1) are cached, so each distinct range is
    // checked only once per pass.
    if (const auto found = m_areaOf.constFind(key); found != m_areaOf.constEnd())
        return *found;
    const size_t pos = firstEntry(sheet, area.left(), area.top());
    // Checks columns only. A range whose columns hold formula cells only outside its rows still
    // gets a node, but its walk then yields nothing.
    const bool holdsAny = pos < m_entries.size() && m_entries[pos].column <= columnKey(sheet, area.right());
    int node = -1;
    if (holdsAny) {
        node = int(m_formulas.size() + m_areas.size());
        m_areas.emplace_back(sheet, area);
        // A new range node needs a slot in every per-node array, because visit indexes them by
        // node number.
        m_index.push_back(-1);
        m_low.push_back(0);
        m_onStack.push_back(0);
        m_selfLoop.push_back(0);
    }
    m_areaOf.insert(key, node);
    return node;
}

RecalcPass::Frame RecalcPass::makeFrame(int node)
{
    Frame f;
    f.node = node;
    // A range node gets no successor list. Its frame holds a cursor (column, entry position) that
    // nextSuccessor moves forward lazily.
    if (node >= int(m_formulas.size())) {
        const auto &[sheet, area] = m_areas[size_t(node) - m_formulas.size()];
        f.col = area.left();
        f.pos = firstEntry(sheet, area.left(), area.top());
        return f;
    }
    const CellId id = m_formulas[size_t(node)];
    const int sheet = CellIdSheet(id), col = CellIdColumn(id), row = CellIdRow(id);
    const FormulaPtr tree = m_book.sheet(sheet)->formula(col, row);
    // A formula with no tree, or one this program cannot compute, gets no successors. It still
    // gets evaluated, where its old result is kept.
    if (!tree || !tree->computable)
        return f;  // kept as it is: what it reads does not matter
    std::vector<FormulaTarget> targets;
    CollectFormulaTargets(m_book, sheet, col, row, *tree, targets);
    for (const FormulaTarget &t : targets) {
        int successor = -1;
        // A single cell links straight to the formula node that holds it (-1 if it is not in the
        // set). Larger ranges go through a shared range node.
        if (t.area.width() == 1 && t.area.height() == 1)
            successor = m_nodeOf.value(MakeCellId(t.sheet, t.area.left(), t.area.top()), -1);
        else
            successor = areaNode(t.sheet, t.area);
        // Marked separately because Tarjan reports a cell that reads itself (A1 = A1+1) as a
        // one-node component, which complete() must still treat as cyclic.
        if (successor == node)
            m_selfLoop[size_t(node)] = 1;
        if (successor >= 0)
            f.successors.push_back(successor);
    }
    return f;
}

// The next node the frame's node reads: a formula's references, a range's formula cells.
bool RecalcPass::nextSuccessor(Frame &f, int *node)
{
    if (f.node < int(m_formulas.size())) {
        if (f.next >= f.successors.size())
            return false;
        *node = f.successors[f.next++];
        return true;
    }
    const auto &[sheet, area] = m_areas[size_t(f.node) - m_formulas.size()];
    // Example: range B2:D10 with entries (B,5), (D,3), (D,20). It yields (B,5). Then (D,3) is in
    // another column, so it jumps to the first entry from column C, lands on D and yields (D,3).
    // Then (D,20) lies below row 10; the jump from column E finds nothing, so the walk ends.
    while (f.col <= area.right()) {
        if (f.pos < m_entries.size()) {
            const Entry &e = m_entries[f.pos];
            const quint64 column = columnKey(sheet, f.col);
            if (e.column == column && e.row <= area.bottom()) {
                ++f.pos;
                *node = e.node;
                return true;
            }
            // This column is done: go straight to the next column holding an entry.
            const size_t next = firstEntry(sheet, f.col + 1, area.top());
            // Stops once the next entry falls beyond the range's last column or on a later sheet.
            // Because of the sheet bits, a later sheet's keys compare greater.
            if (next >= m_entries.size() || m_entries[next].column > columnKey(sheet, area.right()))
                return false;
            f.col = int(m_entries[next].column & 0xFF);
            f.pos = firstEntry(sheet, f.col, area.top());
            continue;
        }
        return false;
    }
    return false;
}

void RecalcPass::visit(int node)
{
    // index and lowlink start equal. m_counter only grows, so the numbers are unique across all
    // roots in this pass.
    m_index[size_t(node)] = m_low[size_t(node)] = m_counter++;
    m_stack.push_back(node);
    m_onStack[size_t(node)] = 1;
    m_frames.push_back(makeFrame(node));
}

// Iterative Tarjan. The top frame is the node being explored. An unvisited successor gets a new
// frame. A successor still on the stack lowers the lowlink with its index. A finished frame passes
// its lowlink up to its parent.
void RecalcPass::strongConnect(int root)
{
    visit(root);
    while (!m_frames.empty()) {
        int w = -1;
        if (nextSuccessor(m_frames.back(), &w)) {
            if (m_index[size_t(w)] < 0)
                visit(w);
            else if (m_onStack[size_t(w)])
                m_low[size_t(m_frames.back().node)] = std::min(m_low[size_t(m_frames.back().node)], m_index[size_t(w)]);
            continue;
        }
        const int v = m_frames.back().node;
        m_frames.pop_back();
        if (!m_frames.empty())
            m_low[size_t(m_frames.back().node)] = std::min(m_low[size_t(m_frames.back().node)], m_low[size_t(v)]);
        // Only a component's root has low == index. Everything above it on m_stack belongs to its
        // component, and components finish in dependency order.
        if (m_low[size_t(v)] != m_index[size_t(v)])
            continue;
        std::vector<int> component;
        int x = -1;
        do {
            x = m_stack.back();
            m_stack.pop_back();
            m_onStack[size_t(x)] = 0;
            component.push_back(x);
        } while (x != v);
        complete(component);
    }
}

void RecalcPass::complete(const std::vector<int> &component)
{
    // Example: A1 = SUM(A1:A3) makes a two-node component (A1 and the range node), so it counts as
    // cyclic. Range nodes are dropped here; they only carry order.
    const bool cyclic = component.size() > 1 || m_selfLoop[size_t(component.front())];
    for (int node : component) {
        if (node < int(m_formulas.size()))
            evaluate(node, cyclic);
    }
}

void RecalcPass::evaluate(int node, bool cyclic)
{
    const CellId id = m_formulas[size_t(node)];
    const int sheetIndex = CellIdSheet(id), col = CellIdColumn(id), row = CellIdRow(id);
    Sheet *sheet = m_book.sheet(sheetIndex);
    const FormulaPtr tree = sheet->formula(col, row);
    // Progress is reported every 512 formulas. Example: from 80 to 99, 1024 of 2048 done gives 80
    // + 19 × 1024 / 2048 = 89.
    if (++m_done % 512 == 0 && m_progress)
        m_progress(m_from + int(qint64(m_to - m_from) * m_done / qint64(m_formulas.size())));
    if (!tree)
        return;
    const auto array = sheet->arrayFormulas().constFind(Sheet::key(col, row));
    const bool isArray = array != sheet->arrayFormulas().constEnd();
    if (cyclic) {
        // Every cell of a cyclic array formula gets #VALUE!. The loop over an empty vector covers
        // the plain case.
        if (!isArray)
            sheet->rawSetResult(col, row, CellValue::error(CellError::Value));
        for (quint32 member : isArray ? array->members : std::vector<quint32>())
            sheet->rawSetResult(Sheet::keyColumn(member), Sheet::keyRow(member), CellValue::error(CellError::Value));
        return;
    }
    if (m_exhausted || !tree->computable) {
        // rawSetResult stores only when computed is true. So #NAME? is written only for a
        // non-computable formula with no stored result that calls an unknown function. Any other
        // case keeps its old value and is marked not computed, including every formula once the
        // budget is spent.
        const bool unknown = !tree->computable && sheet->value(col, row).isEmpty() && callsUnknownFunction(*tree);
        sheet->rawSetResult(col, row, CellValue::error(CellError::Name), unknown);
        return;
    }
    try {
        if (isArray) {
            evaluateArray(sheetIndex, *array, *tree);
        } else {
            EvalContext context{m_book, sheetIndex, col, row};
            context.memo = &m_memo;
            sheet->rawSetResult(col, row, EvaluateFormula(context, *tree));
        }
        ++m_evaluated;
    } catch (const CannotCompute &) {
        // Marks the cell not computed and leaves its stored value as it was.
        sheet->rawSetResult(col, row, CellValue(), false);
    }
    // Checked after each formula, so the formula that crosses the budget still finishes its own
    // evaluation.
    m_exhausted = EvaluationSteps() > m_budget;
}

// An array formula: its result spread over its cells (a single value fills them all, cells
// beyond the result's size get #N/A).
void RecalcPass::evaluateArray(int sheetIndex, const Sheet::ArrayFormula &array, const FormulaNode &tree)
{
    Sheet *sheet = m_book.sheet(sheetIndex);
    const QRect &range = array.range;
    // Evaluated once at the top-left cell with the array flag set. The result is then spread over
    // the members.
    EvalContext context{m_book, sheetIndex, range.left(), range.top(), true};
    context.memo = &m_memo;
    Evaluator evaluator(context);
    const Operand result = evaluator.eval(tree);
    for (quint32 member : array.members) {
        const int r = Sheet::keyRow(member) - range.top(), c = Sheet::keyColumn(member) - range.left();
        CellValue v;
        if (result.isValue())
            v = result.value;
        else if ((result.rows() == 1 || r < result.rows()) && (result.cols() == 1 || c < result.cols()))
            v = result.at(result.rows() == 1 ? 0 : r, result.cols() == 1 ? 0 : c);
        else
            v = CellValue::error(CellError::NA);
        // An empty element is stored as 0.
        sheet->rawSetResult(range.left() + c, range.top() + r, v.isEmpty() ? CellValue::number(0) : v);
    }
}

int RecalcPass::run(const LoadProgress &progress, int from, int to)
{
    // An empty set returns before touching progress or the step counter.
    if (m_formulas.empty())
        return 0;
    m_progress = progress;
    m_from = from;
    m_to = to;
    // The step counter is global. Resetting it makes the budget count only this pass.
    EvaluationSteps() = 0;
    index();
    // Each formula not yet reached by an earlier walk starts a new one. Range nodes are only ever
    // reached from formulas.
    for (size_t i = 0; i < m_formulas.size(); ++i) {
        if (m_index[i] < 0)
            strongConnect(int(i));
    }
    return m_evaluated;
}

}  // namespace corvanta
