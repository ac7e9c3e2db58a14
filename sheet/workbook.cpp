/*
 * Holds a workbook's sheets, defined names, palette, active sheet and date mode, and links them to
 * a Recalculator that keeps formula results current. load reads a file into a separate Workbook,
 * computes formulas stored without results there, and then moves the pieces into this one,
 * pointing each sheet back at it. Sheets report writes through contentWritten and formulaSet,
 * which drive the Recalculator and emit cellChanged and formulasRecalculated. Any change to the
 * set of sheets or their names clears the case-folded name table, and findSheet rebuilds it on its
 * next call. save computes pending formulas before the writer runs.
 */
#include "sheet/workbook.h"

#include "sheet/recalculator.h"
#include "sheet/xlsreader.h"
#include "sheet/xlswriter.h"

namespace corvanta {

QString InvalidFileNameMessage(const QString &path)
{
    return QStringLiteral("非法的文件名 %1").arg(path);
}

QString InvalidStreamMessage()
{
    return QStringLiteral("非法的流格式");
}

QString InvalidPageMessage()
{
    return QStringLiteral("非法页码");
}

// The QString is kept beside the std::string so that message() returns the text exactly, while
// what() holds its UTF-8 bytes.
WorkbookError::WorkbookError(const QString &message)
    : std::runtime_error(message.toStdString()), m_message(message)
{
}

Workbook::Workbook(QObject *parent) : QObject(parent), m_recalc(std::make_unique<Recalculator>(*this)) {}

Workbook::~Workbook() = default;

bool Workbook::load(const QString &path, const LoadProgress &progress)
{
    // Read and computed aside, then taken over whole: views of this workbook keep showing
    // its old sheets while progress is shown, and a failure leaves them as they were.
    Workbook loaded;
    XlsReader reader;
    // A failed read returns before anything in this workbook is touched.
    if (!reader.read(path, loaded, progress)) {
        m_error = reader.errorString();
        return false;
    }
    // Computing happens on the loaded copy, whose own Recalculator sees the new sheets.
    if (reader.formulasWithoutResult() > 0)
        loaded.computeFormulasWithoutResult(progress);
    if (progress)
        progress(100);
    m_sheets = std::move(loaded.m_sheets);
    // The old name table described the replaced sheets, and each moved sheet must point at this
    // workbook rather than at loaded, which is destroyed on return.
    m_sheetByName.clear();
    for (auto &s : m_sheets)
        s->m_book = this;
    m_names = std::move(loaded.m_names);
    m_palette = loaded.m_palette;
    m_active = loaded.m_active;
    m_date1904 = loaded.m_date1904;
    m_error.clear();
    // Dependency data built for the old sheets no longer applies.
    m_recalc->invalidate();
    return true;
}

// Excel and LibreOffice compute a formula whose file holds no result when they open the file,
// so a total written by such a generator shows its sum; a formula with a result keeps it.
void Workbook::computeFormulasWithoutResult(const LoadProgress &progress)
{
    m_recalc->computeMissing(progress);
}

bool Workbook::save(const QString &path)
{
    // Formulas still without a result are computed first. Views are told when any were computed,
    // because the file gets those results.
    if (m_recalc->computeMissing({}) > 0)
        emit formulasRecalculated();
    XlsWriter writer;
    if (!writer.write(*this, path)) {
        m_error = writer.errorString();
        return false;
    }
    m_error.clear();
    return true;
}

void Workbook::clear()
{
    m_sheets.clear();
    m_sheetByName.clear();
    m_names.clear();
    // The palette and the 1900 date mode return to their defaults, as in a new workbook.
    m_palette = Palette();
    m_active = 0;
    m_date1904 = false;
    m_recalc->invalidate();
}

Sheet *Workbook::sheet(int index)
{
    return index >= 0 && index < sheetCount() ? m_sheets[size_t(index)].get() : nullptr;
}

const Sheet *Workbook::sheet(int index) const
{
    return index >= 0 && index < sheetCount() ? m_sheets[size_t(index)].get() : nullptr;
}

Sheet &Workbook::page(int index)
{
    if (Sheet *s = sheet(index))
        return *s;
    // page is the throwing form of sheet, for callers that treat a bad index as an error.
    throw WorkbookError(InvalidPageMessage());
}

const Sheet &Workbook::page(int index) const
{
    if (const Sheet *s = sheet(index))
        return *s;
    throw WorkbookError(InvalidPageMessage());
}

int Workbook::sheetIndex(const Sheet *s) const
{
    // This is a linear scan by pointer, so a sheet from another workbook gives -1.
    for (int i = 0; i < sheetCount(); ++i) {
        if (m_sheets[size_t(i)].get() == s)
            return i;
    }
    return -1;
}

int Workbook::findSheet(const QString &name) const
{
    // Formulas look sheets up at every evaluation: by a table, built when first needed.
    if (m_sheetByName.isEmpty()) {
        // The table is filled from the last sheet to the first. QHash::insert replaces the value,
        // so when two names fold to the same key, the lower index wins.
        for (int i = sheetCount() - 1; i >= 0; --i)
            m_sheetByName.insert(m_sheets[size_t(i)]->name().toCaseFolded(), i);
    }
    return m_sheetByName.value(name.toCaseFolded(), -1);
}

Sheet &Workbook::addSheet(const QString &name)
{
    m_sheets.push_back(std::make_unique<Sheet>(this, name));
    // The table is rebuilt on the next findSheet call, and the Recalculator must re-resolve
    // references.
    m_sheetByName.clear();
    m_recalc->invalidate();
    return *m_sheets.back();
}

void Workbook::addName(const DefinedName &name)
{
    m_names.push_back(name);
    m_recalc->invalidate();
}

const DefinedName *Workbook::findName(const QString &name, int sheetIndex) const
{
    const DefinedName *global = nullptr;
    // A name scoped to sheetIndex is returned at once. The first global name (scope below 0) is
    // kept as a fallback, and names scoped to other sheets are ignored.
    for (const DefinedName &n : m_names) {
        if (n.name.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        if (n.scope == sheetIndex)
            return &n;
        if (n.scope < 0 && !global)
            global = &n;
    }
    return global;
}

void Workbook::setActiveSheet(int index)
{
    if (index >= 0 && index < sheetCount())
        m_active = index;
}

void Workbook::recalculateAll()
{
    if (m_recalc->recalculateAll() > 0)
        emit formulasRecalculated();
}

void Workbook::contentWritten(Sheet *s, int col, int row, bool changed)
{
    if (!changed)
        return;
    const int index = sheetIndex(s);
    // With automatic recalculation off, dependents are not recomputed, but cellChanged is still
    // emitted. cellChanged is always emitted before formulasRecalculated.
    const bool recalculated = m_autoRecalc && m_recalc->cellChanged(index, col, row) > 0;
    emit cellChanged(index, col, row);
    if (recalculated)
        emit formulasRecalculated();
}

void Workbook::formulaSet(Sheet *sheet, int col, int row)
{
    // A negative col is the signal used for a rename rather than a cell.
    if (col < 0) {  // a sheet was renamed: references may now resolve elsewhere
        m_sheetByName.clear();
        m_recalc->invalidate();
    }
    else
        m_recalc->formulaChanged(sheetIndex(sheet), col, row);
}

}  // namespace corvanta
