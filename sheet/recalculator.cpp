#include "sheet/recalculator.h"

#include "sheet/formulaevaluator.h"
#include "sheet/workbook.h"

#include <functional>

namespace corvanta {

namespace {

quint64 makeId(int sheet, quint32 key)
{
    return (quint64(quint32(sheet)) << 32) | key;
}

int idSheet(quint64 id)
{
    return int(id >> 32);
}

quint32 idKey(quint64 id)
{
    return quint32(id & 0xFFFFFFFFu);
}

void collectTargets(const Workbook &book, int ownSheet, const FormulaNode &node,
                    std::vector<std::pair<int, QRect>> &out)
{
    if (node.kind == FormulaNode::Kind::Ref || node.kind == FormulaNode::Kind::Area) {
        const int sheet = node.sheet.isEmpty() ? ownSheet : book.findSheet(node.sheet);
        if (sheet >= 0)
            out.emplace_back(sheet, QRect(QPoint(node.first.col, node.first.row),
                                          QPoint(node.last.col, node.last.row)).normalized());
    }
    for (const FormulaPtr &a : node.args)
        collectTargets(book, ownSheet, *a, out);
}

}  // namespace

void Recalculator::rebuild()
{
    m_refs.clear();
    m_pointDeps.clear();
    m_areaDeps.clear();
    for (int s = 0; s < m_book.sheetCount(); ++s) {
        for (const auto &[key, cell] : m_book.sheet(s)->cells()) {
            if (cell.compiled)
                index(makeId(s, key), *cell.compiled);
        }
    }
    m_valid = true;
}

void Recalculator::index(CellId id, const FormulaNode &node)
{
    std::vector<std::pair<int, QRect>> targets;
    collectTargets(m_book, idSheet(id), node, targets);
    std::vector<Target> &refs = m_refs[id];
    for (const auto &[sheet, area] : targets) {
        refs.push_back(Target{sheet, area});
        if (area.width() == 1 && area.height() == 1)
            m_pointDeps[makeId(sheet, Sheet::key(area.left(), area.top()))].push_back(id);
        else
            m_areaDeps.add(sheet, area, id);
    }
}

void Recalculator::unindex(CellId id)
{
    const auto refs = m_refs.constFind(id);
    if (refs == m_refs.constEnd())
        return;
    for (const Target &t : *refs) {
        if (t.area.width() == 1 && t.area.height() == 1) {
            auto deps = m_pointDeps.find(makeId(t.sheet, Sheet::key(t.area.left(), t.area.top())));
            if (deps != m_pointDeps.end())
                std::erase(*deps, id);
        } else {
            m_areaDeps.remove(t.sheet, t.area, id);
        }
    }
    m_refs.remove(id);
}

void Recalculator::formulaChanged(int sheet, int col, int row)
{
    if (!m_valid)
        return;  // rebuilt in full when next needed
    const CellId id = makeId(sheet, Sheet::key(col, row));
    unindex(id);
    const Sheet *s = m_book.sheet(sheet);
    const Cell *cell = s ? s->cell(col, row) : nullptr;
    if (cell && cell->compiled)
        index(id, *cell->compiled);
}

void Recalculator::addDependents(CellId cell, QSet<CellId> &set, std::vector<CellId> &queue) const
{
    auto add = [&](CellId f) {
        if (!set.contains(f)) {
            set.insert(f);
            queue.push_back(f);
        }
    };
    if (const auto it = m_pointDeps.constFind(cell); it != m_pointDeps.constEnd()) {
        for (CellId f : *it)
            add(f);
    }
    m_areaDeps.forEachContaining(idSheet(cell), Sheet::keyColumn(idKey(cell)), Sheet::keyRow(idKey(cell)), add);
}

int Recalculator::cellChanged(int sheet, int col, int row)
{
    if (!m_valid)
        rebuild();
    const CellId start = makeId(sheet, Sheet::key(col, row));
    QSet<CellId> set;
    std::vector<CellId> queue;
    if (m_refs.contains(start)) {
        set.insert(start);
        queue.push_back(start);
    }
    addDependents(start, set, queue);
    for (size_t i = 0; i < queue.size(); ++i)
        addDependents(queue[i], set, queue);
    recompute(set);
    return int(set.size());
}

int Recalculator::recalculateAll()
{
    rebuild();
    QSet<CellId> set;
    for (auto it = m_refs.constBegin(); it != m_refs.constEnd(); ++it)
        set.insert(it.key());
    recompute(set);
    return int(set.size());
}

std::vector<Recalculator::CellId> Recalculator::precedentsIn(CellId formula, const QSet<CellId> &set) const
{
    std::vector<CellId> out;
    const auto refs = m_refs.constFind(formula);
    if (refs == m_refs.constEnd())
        return out;
    for (const Target &t : *refs) {
        const qint64 area = qint64(t.area.width()) * t.area.height();
        if (area <= set.size()) {
            for (int r = t.area.top(); r <= t.area.bottom(); ++r)
                for (int c = t.area.left(); c <= t.area.right(); ++c)
                    if (const CellId id = makeId(t.sheet, Sheet::key(c, r)); set.contains(id))
                        out.push_back(id);
        } else {
            for (CellId id : set) {
                const QPoint p(Sheet::keyColumn(idKey(id)), Sheet::keyRow(idKey(id)));
                if (idSheet(id) == t.sheet && t.area.contains(p))
                    out.push_back(id);
            }
        }
    }
    return out;
}

// Evaluates the formulas of set, every formula after the ones of set it reads. The walk is
// iterative (long chains of formulas must not exhaust the stack); a formula met again while it
// waits for its own precedents closes a cycle, and every formula on it gets an error.
void Recalculator::recompute(const QSet<CellId> &set)
{
    enum class State { Pending, Visiting, Done };
    QHash<CellId, State> state;
    QSet<CellId> cyclic;
    struct Frame
    {
        CellId id;
        std::vector<CellId> precedents;
        size_t next = 0;
    };
    for (CellId root : set) {
        if (state.value(root, State::Pending) != State::Pending)
            continue;
        std::vector<Frame> stack;
        stack.push_back(Frame{root, precedentsIn(root, set)});
        state[root] = State::Visiting;
        while (!stack.empty()) {
            Frame &top = stack.back();
            if (top.next < top.precedents.size()) {
                const CellId p = top.precedents[top.next++];
                const State s = state.value(p, State::Pending);
                if (s == State::Pending) {
                    state[p] = State::Visiting;
                    stack.push_back(Frame{p, precedentsIn(p, set)});
                } else if (s == State::Visiting) {
                    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
                        cyclic.insert(it->id);
                        if (it->id == p)
                            break;
                    }
                }
                continue;
            }
            evaluate(top.id, cyclic.contains(top.id));
            state[top.id] = State::Done;
            stack.pop_back();
        }
    }
}

void Recalculator::evaluate(CellId formula, bool cyclic)
{
    Sheet *sheet = m_book.sheet(idSheet(formula));
    const quint32 key = idKey(formula);
    if (!sheet)
        return;
    const Cell *found = sheet->cell(Sheet::keyColumn(key), Sheet::keyRow(key));
    if (!found || !found->compiled)
        return;
    Cell &cell = sheet->rawCell(Sheet::keyColumn(key), Sheet::keyRow(key));
    cell.value = cyclic ? CellValue::error(CellError::Value)
                        : FormulaEvaluator(m_book, idSheet(formula)).evaluate(*cell.compiled);
}

}  // namespace corvanta
