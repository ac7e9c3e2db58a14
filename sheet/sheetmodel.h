#pragma once
// The cells of one sheet as a Qt table model for the grid: shown text, edit text, background
// colour from the workbook palette, and for a formula whose result is not computed here a
// mark (NotComputedRole) and a tooltip saying why; edits are written as a user's entry. The
// model is a little larger than the sheet's used range and grows as cells are written further
// out.

#include <QAbstractTableModel>

namespace corvanta {

class Sheet;

// "A" for 0, "Z" for 25, "AA" for 26: the letters heading a 0-based column.
QString GridColumnName(int col);

class SheetModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    // true for a formula showing the result its file stored, which this program does not compute
    static constexpr int NotComputedRole = Qt::UserRole + 1;

    explicit SheetModel(QObject *parent = nullptr);

    // Shows sheet (nullptr for none); resets the model.
    void setSheet(Sheet *sheet);
    Sheet *sheet() const { return mSheet; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // A cell of the shown sheet changed: grows the model to hold it and repaints it.
    void cellChanged(int col, int row);
    // Everything may have changed (styles, formula results): grows as needed and repaints.
    void refresh();

private:
    void growTo(int rows, int cols);
    int wantedRows() const;
    int wantedColumns() const;

    Sheet *mSheet = nullptr;
    int mRows = 0;
    int mCols = 0;
};

}  // namespace corvanta
