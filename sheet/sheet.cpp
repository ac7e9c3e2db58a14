/*
 * Stores a sheet's cells compactly and puts the workbook's notifications on every public write.
 * Each CellSlot holds a type tag, either a number or an index into a pool, a style index, and
 * formula number + 1 (0 meaning none). Texts and formulas live in pools whose freed indexes are
 * reused. Styles are deduplicated, with index 0 as the default. Array formulas are kept by their
 * top-left cell key; each member's formula slot holds that key + 1. Public setters go through
 * putValue and putFormula, which tell the workbook (formulaSet, contentWritten). The raw* setters
 * change storage only and send no notice.
 */
#include "sheet/sheet.h"

#include "sheet/cellentry.h"
#include "sheet/cellformat.h"
#include "sheet/formulaparser.h"
#include "sheet/workbook.h"

#include <QStringList>

namespace corvanta {

// m_styles(1) creates the default style at index 0, which unstyled cells use.
Sheet::Sheet(Workbook *book, const QString &name) : m_book(book), m_name(name), m_styles(1) {}

void Sheet::setName(const QString &name)
{
    m_name = name;
    // Reported to the workbook as a formula change with no cell (-1, -1).
    if (m_book)
        m_book->formulaSet(this, -1, -1);
}

int Sheet::index() const
{
    return m_book ? m_book->sheetIndex(this) : -1;
}

CellValue Sheet::valueOf(const CellSlot &slot) const
{
    // Booleans are stored as index 0 or 1, and errors as the enum's value in the index field.
    switch (CellValue::Type(slot.type)) {
    case CellValue::Type::Empty: return CellValue();
    case CellValue::Type::Number: return CellValue::number(slot.data.number);
    case CellValue::Type::Text: return CellValue::text(m_texts[slot.data.index]);
    case CellValue::Type::Bool: return CellValue::boolean(slot.data.index != 0);
    case CellValue::Type::Error: return CellValue::error(CellError(slot.data.index));
    }
    return CellValue();
}

FormulaPtr Sheet::formulaOf(const CellSlot &slot) const
{
    // Formula numbers are stored one-based, so slot.formula == 0 means no formula.
    return slot.formula ? m_formulas[slot.formula - 1].tree : nullptr;
}

std::optional<Cell> Sheet::cell(int col, int row) const
{
    const CellSlot *s = inRange(col, row) ? m_cells.find(col, row) : nullptr;
    if (!s)
        return std::nullopt;
    return Cell{valueOf(*s), m_styles[s->style], formulaOf(*s)};
}

CellValue Sheet::value(int col, int row) const
{
    const CellSlot *s = inRange(col, row) ? m_cells.find(col, row) : nullptr;
    return s ? valueOf(*s) : CellValue();
}

bool Sheet::isFormula(int col, int row) const
{
    const CellSlot *s = inRange(col, row) ? m_cells.find(col, row) : nullptr;
    return s && s->isFormula();
}

FormulaPtr Sheet::formula(int col, int row) const
{
    const CellSlot *s = inRange(col, row) ? m_cells.find(col, row) : nullptr;
    return s ? formulaOf(*s) : nullptr;
}

QString Sheet::formulaText(int col, int row) const
{
    const QRect array = arrayRange(col, row);
    const FormulaPtr f = formula(col, row);
    if (!f)
        return QString();
    // Every cell of an array formula shows the formula of its top-left cell.
    return array.isNull() ? FormulaText(*f, col, row) : FormulaText(*f, array.left(), array.top());
}

bool Sheet::isComputed(int col, int row) const
{
    const CellSlot *s = inRange(col, row) ? m_cells.find(col, row) : nullptr;
    // Cells without a formula always count as computed.
    if (!s || !s->isFormula())
        return true;
    const FormulaSlot &f = m_formulas[s->formula - 1];
    return f.computed && f.tree->computable;
}

namespace {

void collectReasons(const FormulaNode &node, QStringList &functions, bool &external)
{
    if (node.kind == FormulaNode::Kind::Function && node.function < 0 && !functions.contains(node.text))
        functions << node.text;
    if (!node.book.isEmpty())
        external = true;
    for (const FormulaPtr &a : node.args)
        collectReasons(*a, functions, external);
}

}  // namespace

QString Sheet::notComputedReason(int col, int row) const
{
    // Past this point the cell holds a formula, so dereferencing formula() below cannot see null.
    if (isComputed(col, row))
        return QString();
    QStringList functions;
    bool external = false;
    collectReasons(*formula(col, row), functions, external);
    QStringList reasons;
    // Names each unresolved function once and notes a reference to another workbook. With neither,
    // a fallback reason for arrays or the work limit is given. Reasons are joined with the
    // full-width semicolon.
    if (!functions.isEmpty())
        reasons << QStringLiteral("函数 %1").arg(functions.join(QStringLiteral("、")));
    if (external)
        reasons << QStringLiteral("引用了其他工作簿");
    if (reasons.isEmpty())
        reasons << QStringLiteral("数组或计算量超出限度");
    return reasons.join(QStringLiteral("；"));
}

QRect Sheet::arrayRange(int col, int row) const
{
    if (m_arrays.isEmpty())
        return QRect();
    const CellSlot *s = inRange(col, row) ? m_cells.find(col, row) : nullptr;
    if (!s || !s->formula || !m_formulas[s->formula - 1].arrayAnchor)
        return QRect();
    // arrayAnchor is the array's top-left key + 1, so subtracting 1 gives the key into m_arrays.
    return m_arrays.value(m_formulas[s->formula - 1].arrayAnchor - 1).range;
}

void Sheet::rawSetArrayMember(int col, int row, const QRect &range)
{
    CellSlot *s = inRange(col, row) ? m_cells.find(col, row) : nullptr;
    // Cells without a formula, and cells outside range, are ignored.
    if (!s || !s->formula || !range.contains(col, row))
        return;
    const quint32 anchor = key(range.left(), range.top());
    // Repeating the call for the same cell and array returns here, so a member is never listed
    // twice.
    if (m_formulas[s->formula - 1].arrayAnchor == anchor + 1)
        return;
    m_formulas[s->formula - 1].arrayAnchor = anchor + 1;
    ArrayFormula &array = m_arrays[anchor];
    array.range = range;
    array.members.push_back(key(col, row));
}

bool Sheet::insideArray(int col, int row) const
{
    return !m_arrays.isEmpty() && !arrayRange(col, row).isNull();
}

CellStyle Sheet::style(int col, int row) const
{
    const CellSlot *s = inRange(col, row) ? m_cells.find(col, row) : nullptr;
    return s ? m_styles[s->style] : CellStyle();
}

QString Sheet::editText(int col, int row) const
{
    const CellSlot *s = inRange(col, row) ? m_cells.find(col, row) : nullptr;
    if (!s)
        return QString();
    if (s->isFormula()) {
        const QString text = QLatin1Char('=') + formulaText(col, row);
        // Array members are shown in braces around "=formula".
        return insideArray(col, row) ? QLatin1Char('{') + text + QLatin1Char('}') : text;
    }
    const CellValue v = valueOf(*s);
    // Example: 0.25 with a percent format is edited as "25%", so typing it back in keeps the
    // value.
    if (v.isNumber() && IsPercentFormat(m_styles[s->style].numberFormat))
        return GeneralNumberText(v.toNumber() * 100) + QLatin1Char('%');
    return FormatCellValue(v, QStringLiteral("General"));
}

QString Sheet::displayText(int col, int row) const
{
    const CellSlot *s = inRange(col, row) ? m_cells.find(col, row) : nullptr;
    if (!s)
        return QString();
    return FormatCellValue(valueOf(*s), m_styles[s->style].numberFormat, m_book && m_book->dateMode1904());
}

int Sheet::backgroundColor(int col, int row) const
{
    return style(col, row).background;
}

QString Sheet::numberFormat(int col, int row) const
{
    return style(col, row).numberFormat;
}

int Sheet::usedRowCount() const
{
    return m_cells.lastRow() + 1;
}

int Sheet::usedColumnCount() const
{
    // Takes the widest row, using the column of each row's last slot.
    int count = 0;
    for (int r = 0; r < m_cells.rowCount(); ++r) {
        const CellMap::Row &cells = m_cells.row(r);
        if (!cells.empty())
            count = std::max(count, int(cells.back().col) + 1);
    }
    return count;
}

bool Sheet::isColumnHidden(int col) const
{
    // Out-of-range columns are reported as not hidden instead of being passed to the bitset.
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
        // A formula that fails to parse is kept as text. setFormula returns true after a good
        // parse even on an array cell it leaves unchanged, so that case does not fall back to
        // text.
        if (!setFormula(col, row, entry.formula))
            setValue(col, row, CellValue::text(text));  // a formula that does not parse stays text
        return;
    case CellEntry::Kind::Value:
        // A number format found while parsing (for example from "25%") is applied only outside
        // arrays, matching setValue, which refuses array cells.
        if (!entry.numberFormat.isEmpty() && !insideArray(col, row)) {
            CellStyle s = style(col, row);
            s.numberFormat = entry.numberFormat;
            rawSetStyle(col, row, styleIndex(s));
        }
        setValue(col, row, entry.value);
        return;
    }
}

void Sheet::setValue(int col, int row, const CellValue &value)
{
    if (inRange(col, row) && !insideArray(col, row))
        putValue(col, row, value);
}

bool Sheet::setFormula(int col, int row, const QString &formula, QString *error)
{
    if (!inRange(col, row))
        return false;
    const QString body = formula.startsWith(QLatin1Char('=')) ? formula.mid(1) : formula;
    FormulaPtr parsed = ParseFormula(body, col, row, error);
    if (!parsed)
        return false;
    // Cells inside an array formula cannot be overwritten one by one.
    if (!insideArray(col, row))
        putFormula(col, row, std::move(parsed));
    return true;
}

void Sheet::clearCell(int col, int row)
{
    // Clearing is the same as writing an empty value, which erases the slot unless the cell
    // carries a style.
    setValue(col, row, CellValue());
}

void Sheet::putValue(int col, int row, const CellValue &value)
{
    CellSlot *existing = m_cells.find(col, row);
    const bool wasFormula = existing && existing->isFormula();
    // Replacing a formula always counts as a change, even when the value equals the formula's
    // result.
    const bool changed = existing ? (wasFormula || valueOf(*existing) != value) : !value.isEmpty();
    if (changed) {
        // An empty value erases a slot only if it has the default style, so a formatted empty cell
        // keeps its format.
        if (value.isEmpty() && (!existing || existing->style == 0))
            rawErase(col, row);
        else
            rawSetValue(col, row, value);
        if (m_book && wasFormula)
            m_book->formulaSet(this, col, row);
    }
    // contentWritten is called even when nothing changed, with the changed flag passed along.
    if (m_book)
        m_book->contentWritten(this, col, row, changed);
}

void Sheet::putFormula(int col, int row, FormulaPtr formula)
{
    const FormulaPtr old = this->formula(col, row);
    // The same formula text is no change: it keeps its result.
    const bool changed = !old || FormulaText(*old, col, row) != FormulaText(*formula, col, row);
    if (changed) {
        // Stored with an empty result. That empty type is what marks the formula as missing a
        // result for computeMissing.
        rawSetFormula(col, row, std::move(formula), CellValue());
        if (m_book)
            m_book->formulaSet(this, col, row);
    }
    if (m_book)
        m_book->contentWritten(this, col, row, changed);
}

void Sheet::setBackgroundColor(int col, int row, int colorIndex)
{
    if (!inRange(col, row))
        return;
    CellStyle s = style(col, row);
    s.background = colorIndex;
    rawSetStyle(col, row, styleIndex(s));
}

void Sheet::setNumberFormat(int col, int row, const QString &format)
{
    if (!inRange(col, row))
        return;
    CellStyle s = style(col, row);
    // An empty format is stored as "General".
    s.numberFormat = format.isEmpty() ? QStringLiteral("General") : format;
    rawSetStyle(col, row, styleIndex(s));
}

void Sheet::hideColumns(int first, int last, bool hidden)
{
    // Clamped to the valid columns; nothing happens when first > last.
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

int Sheet::styleIndex(const CellStyle &style)
{
    for (size_t i = 0; i < m_styles.size(); ++i) {
        // A linear search, so equal styles share one index.
        if (m_styles[i] == style)
            return int(i);
    }
    // Slot style indexes are 16-bit, so once the table is full new styles fall back to index 0.
    if (m_styles.size() >= 0xFFFF)
        return 0;  // more distinct styles than a file can name: the default one
    m_styles.push_back(style);
    return int(m_styles.size()) - 1;
}

quint32 Sheet::addText(const QString &text)
{
    // Reuses a freed text index before growing the pool.
    if (!m_freeTexts.empty()) {
        const quint32 i = m_freeTexts.back();
        m_freeTexts.pop_back();
        m_texts[i] = text;
        return i;
    }
    m_texts.push_back(text);
    return quint32(m_texts.size() - 1);
}

void Sheet::releaseValue(CellSlot &slot)
{
    if (CellValue::Type(slot.type) == CellValue::Type::Text) {
        // The text is emptied so its memory is freed while the index waits for reuse.
        m_texts[slot.data.index] = QString();
        m_freeTexts.push_back(slot.data.index);
    }
    slot.type = quint8(CellValue::Type::Empty);
    slot.data.number = 0;
}

void Sheet::releaseFormula(int col, int row, CellSlot &slot)
{
    if (!slot.formula)
        return;
    m_formulas[slot.formula - 1] = FormulaSlot();
    m_freeFormulas.push_back(slot.formula - 1);
    slot.formula = 0;
    // Only an array's top-left cell has an entry keyed by its own position, so removing a member's
    // key changes nothing.
    if (!m_arrays.isEmpty())
        m_arrays.remove(key(col, row));
}

void Sheet::storeValue(CellSlot &slot, const CellValue &value)
{
    // The old value is released first, so a text replaced by a number returns its pool index.
    releaseValue(slot);
    slot.type = quint8(value.type());
    switch (value.type()) {
    case CellValue::Type::Empty: break;
    case CellValue::Type::Number: slot.data.number = value.toNumber(); break;
    case CellValue::Type::Text: slot.data.index = addText(value.toText()); break;
    case CellValue::Type::Bool: slot.data.index = value.toBool() ? 1 : 0; break;
    case CellValue::Type::Error: slot.data.index = quint32(value.toError()); break;
    }
}

void Sheet::rawSetValue(int col, int row, const CellValue &value, int styleIndex)
{
    Q_ASSERT(inRange(col, row));
    CellSlot &slot = m_cells.get(col, row);
    // Writing a value removes any formula the cell held.
    releaseFormula(col, row, slot);
    storeValue(slot, value);
    if (styleIndex >= 0)
        slot.style = quint16(std::min(styleIndex, int(m_styles.size()) - 1));
}

void Sheet::rawSetFormula(int col, int row, FormulaPtr formula, const CellValue &result)
{
    Q_ASSERT(inRange(col, row) && formula);
    CellSlot &slot = m_cells.get(col, row);
    // A cell that already has a formula keeps its formula number and overwrites that slot.
    // Otherwise a freed number is reused before the pool grows.
    if (!slot.formula) {
        if (!m_freeFormulas.empty()) {
            slot.formula = m_freeFormulas.back() + 1;
            m_freeFormulas.pop_back();
        } else {
            m_formulas.emplace_back();
            slot.formula = quint32(m_formulas.size());
        }
    }
    // The new formula starts out marked computed, and its result is then stored in the cell.
    m_formulas[slot.formula - 1] = FormulaSlot{std::move(formula), true, 0};
    storeValue(slot, result);
}

void Sheet::rawSetResult(int col, int row, const CellValue &result, bool computed)
{
    CellSlot *slot = inRange(col, row) ? m_cells.find(col, row) : nullptr;
    if (!slot || !slot->formula)
        return;
    // With computed false, the stored value stays and only the flag changes. RecalcPass relies on
    // this to keep old results.
    m_formulas[slot->formula - 1].computed = computed;
    if (computed)
        storeValue(*slot, result);
}

void Sheet::rawSetStyle(int col, int row, int styleIndex)
{
    Q_ASSERT(inRange(col, row));
    // Clamped to existing styles, so a bad index cannot point past the table.
    m_cells.get(col, row).style = quint16(std::clamp(styleIndex, 0, int(m_styles.size()) - 1));
}

void Sheet::rawErase(int col, int row)
{
    CellSlot *slot = m_cells.find(col, row);
    if (!slot)
        return;
    // Both pools get their indexes back before the slot itself is removed.
    releaseValue(*slot);
    releaseFormula(col, row, *slot);
    m_cells.erase(col, row);
}

}  // namespace corvanta
