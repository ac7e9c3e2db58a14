#pragma once
// An Excel 97-2003 workbook held in memory: sheets, palette and active sheet; loads and saves
// BIFF8 files whole and keeps formula results up to date as cells change.
//
// Errors: load and save return false and leave the reason in errorString() ("非法的文件名 %s"
// for a missing file, "非法的流格式" for anything that is no Excel 97-2003 workbook); page()
// throws WorkbookError("非法页码") for an index outside the workbook.

#include "sheet/palette.h"
#include "sheet/sheet.h"

#include <QObject>
#include <QString>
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

class Workbook : public QObject
{
    Q_OBJECT

public:
    explicit Workbook(QObject *parent = nullptr);
    ~Workbook() override;

    // Replaces the whole workbook with the file's. Formula results are the stored ones; only
    // formulas stored without a result (xlwt writes none) are computed, with the formulas that
    // depend on them. On failure the workbook keeps what it held.
    bool load(const QString &path);
    // Writes the whole workbook as BIFF8 through a temporary file renamed over path, so a
    // failed save leaves an existing file as it was.
    bool save(const QString &path);
    QString errorString() const { return m_error; }

    void clear();  // no sheets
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

    // Recomputes every formula (the file's results are replaced).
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
    void computeMissingResults();
    void formulaSet(Sheet *sheet, int col, int row);
    Recalculator &recalculator();

    std::vector<std::unique_ptr<Sheet>> m_sheets;
    Palette m_palette;
    int m_active = 0;
    bool m_autoRecalc = true;
    QString m_error;
    std::unique_ptr<Recalculator> m_recalc;
};

}  // namespace corvanta
