#include "sheet/sheet.h"

#include "sheet/cellentry.h"
#include "sheet/cellformat.h"
#include "sheet/formulaparser.h"
#include "sheet/workbook.h"

namespace corvanta {

Sheet::Sheet(Workbook *book, const QString &name) : m_book(book), m_name(name) {}

void Sheet::setName(const QString &name)
{
    m_name = name;
    if (m_book)
        m_book->formulaSet(this, -1, -1);
}

int Sheet::index() const
{
    return m_book ? m_book->sheetIndex(this) : -1;
}

const Cell *Sheet::cell(int col, int row) const
{
    return inRange(col, row) ? m_cells.find(col, row) : nullptr;
}

CellValue Sheet::value(int col, int row) const
{
    const Cell *c = cell(col, row);
    return c ? c->value : CellValue();
}

QString Sheet::editText(int col, int row) const
{
    const Cell *c = cell(col, row);
    if (!c)
        return QString();
    if (c->isFormula())
        return QLatin1Char('=') + c->formula;
    if (c->value.isNumber() && IsPercentFormat(c->style.numberFormat))
        return GeneralNumberText(c->value.toNumber() * 100) + QLatin1Char('%');
    return FormatCellValue(c->value, QStringLiteral("General"));
}

QString Sheet::displayText(int col, int row) const
{
    const Cell *c = cell(col, row);
    return c ? FormatCellValue(c->value, c->style.numberFormat) : QString();
}

int Sheet::backgroundColor(int col, int row) const
{
    const Cell *c = cell(col, row);
    return c ? c->style.background : kNoFill;
}

QString Sheet::numberFormat(int col, int row) const
{
    const Cell *c = cell(col, row);
    return c ? c->style.numberFormat : QStringLiteral("General");
}

int Sheet::usedRowCount() const
{
    return m_cells.lastRow() + 1;
}

int Sheet::usedColumnCount() const
{
    int count = 0;
    for (const auto &entry : m_cells)
        count = std::max(count, keyColumn(entry.first) + 1);
    return count;
}

bool Sheet::isColumnHidden(int col) const
{
    return col >= 0 && col < kMaxColumns && m_hidden.test(size_t(col));
}

void Sheet::setCellText(int col, int row, const QString &text)
{
    if (!inRange(col, row))
        return;
    const CellEntry entry = ParseCellEntry(text);
    switch (entry.kind) {
    case CellEntry::Kind::Empty:
        clearCell(col, row);
        return;
    case CellEntry::Kind::Formula:
        if (!setFormula(col, row, entry.formula))
            setValue(col, row, CellValue::text(text));  // a formula that does not parse stays text
        return;
    case CellEntry::Kind::Value:
        if (!entry.numberFormat.isEmpty())
            rawCell(col, row).style.numberFormat = entry.numberFormat;
        setValue(col, row, entry.value);
        return;
    }
}

void Sheet::setValue(int col, int row, const CellValue &value)
{
    if (!inRange(col, row))
        return;
    Cell content;
    content.value = value;
    putContent(col, row, std::move(content));
}

bool Sheet::setFormula(int col, int row, const QString &formula, QString *error)
{
    if (!inRange(col, row))
        return false;
    const QString body = formula.startsWith(QLatin1Char('=')) ? formula.mid(1) : formula;
    FormulaPtr parsed = ParseFormula(body, error);
    if (!parsed)
        return false;
    Cell content;
    content.formula = FormulaText(*parsed);
    content.compiled = std::move(parsed);
    const Cell *old = cell(col, row);
    if (old && old->formula == content.formula)
        content.value = old->value;  // the same formula: no change
    putContent(col, row, std::move(content));
    return true;
}

void Sheet::clearCell(int col, int row)
{
    setValue(col, row, CellValue());
}

void Sheet::putContent(int col, int row, Cell content)
{
    Cell *existing = m_cells.find(col, row);
    const bool wasFormula = existing && existing->isFormula();
    const bool nowFormula = content.isFormula();
    const bool nowEmpty = content.value.isEmpty() && !nowFormula;
    const bool changed = existing ? !existing->sameContent(content) : !nowEmpty;
    if (changed) {
        if (nowEmpty && (!existing || existing->style.isDefault())) {
            m_cells.erase(col, row);
        } else {
            Cell &target = rawCell(col, row);
            target.value = std::move(content.value);
            target.formula = std::move(content.formula);
            target.compiled = std::move(content.compiled);
        }
        if (m_book && (wasFormula || nowFormula))
            m_book->formulaSet(this, col, row);
    }
    if (m_book)
        m_book->contentWritten(this, col, row, changed);
}

void Sheet::setBackgroundColor(int col, int row, int colorIndex)
{
    if (inRange(col, row))
        rawCell(col, row).style.background = colorIndex;
}

void Sheet::setNumberFormat(int col, int row, const QString &format)
{
    if (inRange(col, row))
        rawCell(col, row).style.numberFormat = format.isEmpty() ? QStringLiteral("General") : format;
}

void Sheet::hideColumns(int first, int last, bool hidden)
{
    for (int c = std::max(first, 0); c <= std::min(last, kMaxColumns - 1); ++c)
        m_hidden.set(size_t(c), hidden);
}

void Sheet::setColumnHidden(int col, bool hidden)
{
    hideColumns(col, col, hidden);
}

void Sheet::addMergedRange(const QRect &range)
{
    m_merged.append(range);
}

Cell &Sheet::rawCell(int col, int row)
{
    Q_ASSERT(inRange(col, row));
    return m_cells.get(col, row);
}

void Sheet::rawErase(int col, int row)
{
    m_cells.erase(col, row);
}

}  // namespace corvanta
