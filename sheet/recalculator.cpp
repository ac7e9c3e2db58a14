/*
 * Keeps a reverse index of which formulas read which cells, and uses it to pick the formulas a
 * write affects before running a RecalcPass over them. m_refs records each formula's targets so
 * unindex can undo index exactly. Single cells go to m_pointDeps, and larger ranges go to the
 * AreaIndex. While m_valid is false, formulaChanged does nothing, and the next cellChanged
 * rebuilds everything first.
 */
#include "sheet/recalculator.h"

#include "sheet/formuladependencies.h"

#include <QSet>

namespace corvanta {

void Recalculator::invalidate()
{
    m_valid = false;
    m_refs.clear();
    m_pointDeps.clear();
    m_areaDeps.clear();
}

// The formula cells of the workbook: an array formula by its top-left cell only.
std::vector<CellId> Recalculator::allFormulas(bool missingOnly) const
{
    // Walks every slot of every sheet row by row. The array check runs only on sheets that hold
    // array formulas.
    std::vector<CellId> out;
    for (int s = 0; s < m_book.sheetCount(); ++s) {
        const Sheet &sheet = *m_book.sheet(s);
        const CellMap &cells = sheet.cells();
        for (int r = 0; r < cells.rowCount(); ++r) {
            for (const CellSlot &slot : cells.row(r)) {
                // With missingOnly, only formulas whose stored result is Empty are kept. A freshly
                // set formula is stored with an empty result.
                if (!slot.isFormula() || (missingOnly && slot.type != quint8(CellValue::Type::Empty)))
                    continue;
                const QRect array = sheet.arrayFormulas().isEmpty() ? QRect() : sheet.arrayRange(slot.col, r);
                // Array members other than the top-left cell are skipped, because RecalcPass
                // expands an array from its top-left cell.
                if (!array.isNull() && array.topLeft() != QPoint(slot.col, r))
                    continue;
                out.push_back(MakeCellId(s, slot.col, r));
            }
        }
    }
    return out;
}

void Recalculator::rebuild()
{
    invalidate();
    for (CellId id : allFormulas(false))
        index(id);
    m_valid = true;
}

void Recalculator::index(CellId id)
{
    const int sheet = CellIdSheet(id), col = CellIdColumn(id), row = CellIdRow(id);
    const FormulaPtr tree = m_book.sheet(sheet)->formula(col, row);
    // A cell whose formula was removed gets no entry. That is how formulaChanged unindexes a
    // cleared formula for good.
    if (!tree)
        return;
    std::vector<FormulaTarget> targets;
    CollectFormulaTargets(m_book, sheet, col, row, *tree, targets);
    // operator[] creates the entry even when the formula reads nothing. That lets dependents tell
    // a formula cell with no references apart from a plain cell.
    std::vector<Target> &refs = m_refs[id];
    for (const FormulaTarget &t : targets) {
        refs.push_back(Target{t.sheet, t.area});
        if (t.area.width() == 1 && t.area.height() == 1)
            m_pointDeps[MakeCellId(t.sheet, t.area.left(), t.area.top())].push_back(id);
        else
            m_areaDeps.add(t.sheet, t.area, id);
    }
}

void Recalculator::unindex(CellId id)
{
    const auto refs = m_refs.constFind(id);
    if (refs == m_refs.constEnd())
        return;
    for (const Target &t : *refs) {
        if (t.area.width() == 1 && t.area.height() == 1) {
            auto deps = m_pointDeps.find(MakeCellId(t.sheet, t.area.left(), t.area.top()));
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
    const CellId id = MakeCellId(sheet, col, row);
    // Drops the old references before recording the new ones, so a formula whose references
    // changed leaves no stale entries.
    unindex(id);
    index(id);
}

// The formulas that depend on start, directly or through others, and start itself when it
// holds a formula. Each range is followed once, however many of its cells change.
std::vector<CellId> Recalculator::dependents(CellId start)
{
    // Breadth-first search over changed, which grows while it is walked; hence the index loop.
    // seen keeps each formula to one entry in out.
    QSet<CellId> seen;
    std::vector<CellId> out;
    std::vector<CellId> changed{start};
    // One flag per indexed range. Once a range's formulas have been added, later changed cells
    // inside the same range skip it.
    std::vector<char> followed(size_t(m_areaDeps.areaCount()), 0);
    auto add = [&](CellId f) {
        if (seen.contains(f))
            return;
        seen.insert(f);
        out.push_back(f);
        // The cells of an array formula all change with it.
        const Sheet *s = m_book.sheet(CellIdSheet(f));
        const auto array = s->arrayFormulas().constFind(Sheet::key(CellIdColumn(f), CellIdRow(f)));
        if (array == s->arrayFormulas().constEnd()) {
            // A plain formula is queued as changed so its own readers are found. For an array
            // formula, every member cell is queued instead.
            changed.push_back(f);
            return;
        }
        for (quint32 member : array->members)
            changed.push_back(MakeCellId(CellIdSheet(f), Sheet::keyColumn(member), Sheet::keyRow(member)));
    };
    if (m_refs.contains(start))
        add(start);
    // Example: A1 written, B1 = A1 and C1 = SUM(B1:B10). A1 finds B1 through m_pointDeps; B1 then
    // finds C1 through the range. out is [B1, C1].
    for (size_t i = 0; i < changed.size(); ++i) {
        const CellId cell = changed[i];
        if (const auto it = m_pointDeps.constFind(cell); it != m_pointDeps.constEnd()) {
            for (CellId f : *it)
                add(f);
        }
        m_areaDeps.forEachContaining(CellIdSheet(cell), CellIdColumn(cell), CellIdRow(cell), [&](int area) {
            if (followed[size_t(area)])
                return;
            followed[size_t(area)] = 1;
            for (CellId f : m_areaDeps.area(area).formulas)
                add(f);
        });
    }
    return out;
}

int Recalculator::cellChanged(int sheet, int col, int row)
{
    if (!m_valid)
        rebuild();
    std::vector<CellId> formulas = dependents(MakeCellId(sheet, col, row));
    // An empty dependents list makes run() return 0 at once.
    return RecalcPass(m_book, std::move(formulas)).run();
}

int Recalculator::recalculateAll()
{
    return RecalcPass(m_book, allFormulas(false)).run();
}

int Recalculator::computeMissing(const LoadProgress &progress)
{
    // Reports progress in the 80 to 99 range.
    return RecalcPass(m_book, allFormulas(true)).run(progress, 80, 99);
}

}  // namespace corvanta
