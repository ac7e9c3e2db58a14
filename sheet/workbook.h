#pragma once
// An Excel 97-2003 workbook held in memory: sheets, defined names, palette and active sheet;
// loads and saves BIFF8 files whole and keeps formula results up to date as cells change.
//
// Errors: load and save return false and leave the reason in errorString() ("非法的文件名 %s"
// for a missing file, "非法的流格式" for anything that is no Excel 97-2003 workbook, a message
// naming the file and the reason for a workbook beyond what the program reads or writes);
// page() throws WorkbookError("非法页码") for an index outside the workbook.

#include "sheet/definedname.h"
#include "sheet/palette.h"
#include "sheet/sheet.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace corvanta {

class Recalculator;

// The workbook control's error texts.
QString InvalidFileNameMessage(const QString &path);  // "非法的文件名 " + path
QString InvalidStreamMessage();                        // "非法的流格式"
QString InvalidPageMessage();                          // "非法页码"

class WorkbookError : public std::runtime_error
{
public:
    explicit WorkbookError(const QString &message);
    QString message() const { return m_message; }

private:
    QString m_message;
};

// Told how far a load has come, in percent (0 to 100), now and then while it runs.
using LoadProgress = std::function<void(int percent)>;

class Workbook : public QObject
{
    Q_OBJECT

public:
    explicit Workbook(QObject *parent = nullptr);
    ~Workbook() override;

    // Replaces the whole workbook with the file's. Formula results are the stored ones; only
    // formulas stored without a result (python3-xlwt stores none) are computed, in one pass
    // over their dependencies. On failure the workbook keeps what it held.
    bool load(const QString &path, const LoadProgress &progress = {});
    // Writes the whole workbook as BIFF8 through a temporary file renamed over path, so a
    // failed save leaves an existing file as it was. Formulas not yet computed are computed
    // first. A formula the file format cannot hold is refused: nothing is written and
    // errorString() names the cell and the reason.
    bool save(const QString &path);
    QString errorString() const { return m_error; }

    void clear();  // no sheets, no names
    int sheetCount() const { return int(m_sheets.size()); }
    Sheet *sheet(int index);  // nullptr outside the workbook
    const Sheet *sheet(int index) const;
    Sheet &page(int index);   // throws WorkbookError(InvalidPageMessage()) outside
    const Sheet &page(int index) const;
    int sheetIndex(const Sheet *sheet) const;  // -1 when not ours
    int findSheet(const QString &name) const;  // case-insensitive, as formulas look sheets up; -1
    Sheet &addSheet(const QString &name);

    int activeSheet() const { return m_active; }
    void setActiveSheet(int index);  // an index outside the workbook does nothing

    Palette &palette() { return m_palette; }
    const Palette &palette() const { return m_palette; }
    // Dates count from 1904-01-01 rather than 1900-01-00 (Macintosh workbooks).
    bool dateMode1904() const { return m_date1904; }
    void setDateMode1904(bool on) { m_date1904 = on; }

    const std::vector<DefinedName> &names() const { return m_names; }
    void addName(const DefinedName &name);
    // The name as a formula on sheet sheetIndex sees it: that sheet's own first, then the
    // workbook's; null when there is none (letter case ignored).
    const DefinedName *findName(const QString &name, int sheetIndex) const;

    // Recomputes every formula (the file's results are replaced where computed).
    void recalculateAll();
    // Whether writes recalculate dependents (on by default).
    void setAutoRecalculate(bool on) { m_autoRecalc = on; }
    bool autoRecalculate() const { return m_autoRecalc; }

signals:
    // After a write that changed the content (value or formula) of cell (col, row) of sheet.
    void cellChanged(int sheet, int col, int row);
    // After formulas were computed again (their results may have changed), for views to repaint.
    void formulasRecalculated();

private:
    friend class Sheet;
    void contentWritten(Sheet *sheet, int col, int row, bool changed);
    void formulaSet(Sheet *sheet, int col, int row);
    void computeFormulasWithoutResult(const LoadProgress &progress);

    std::vector<std::unique_ptr<Sheet>> m_sheets;
    mutable QHash<QString, int> m_sheetByName;  // case-folded name -> index, rebuilt when empty
    std::vector<DefinedName> m_names;
    Palette m_palette;
    int m_active = 0;
    bool m_date1904 = false;
    bool m_autoRecalc = true;
    QString m_error;
    std::unique_ptr<Recalculator> m_recalc;
};

}  // namespace corvanta
