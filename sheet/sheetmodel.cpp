/*
 * Adapts one Sheet to a Qt table model for the grid. setSheet resets the model and sizes it from
 * the sheet's used range plus spare room, capped at the sheet limits. data() answers each role
 * from a Sheet reader: display, edit, background, the not-computed mark, tooltip and alignment.
 * setData writes through setCellText, so the workbook recalculates and reports back through
 * cellChanged. cellChanged and refresh only ever grow the row and column counts through growTo, so
 * the model shrinks only when setSheet resets it.
 */
#include "sheet/sheetmodel.h"

#include "sheet/sheet.h"
#include "sheet/workbook.h"

#include <QBrush>
#include <QColor>

#include <algorithm>

namespace corvanta {

namespace {

// Room beyond the used range, so that a user can type below and right of the data.
constexpr int kMinRows = 100;
constexpr int kMinColumns = 26;
constexpr int kSpareRows = 20;
constexpr int kSpareColumns = 5;

}  // namespace

QString GridColumnName(int col)
{
    QString name;
    // The letters form a base-26 numeral without a zero digit: col 27 gives n = 28, then 'B' from
    // (27 % 26), then n = 1 gives 'A', so "AB".
    for (int n = col + 1; n > 0; n = (n - 1) / 26)
        name.prepend(QChar(u'A' + (n - 1) % 26));
    return name;
}

SheetModel::SheetModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

void SheetModel::setSheet(Sheet *sheet)
{
    beginResetModel();
    mSheet = sheet;
    mRows = wantedRows();
    mCols = wantedColumns();
    endResetModel();
}

int SheetModel::wantedRows() const
{
    if (!mSheet)
        return 0;
    // The used rows plus spare, at least 100 and at most the sheet's row limit: 30 used rows give
    // 50, while an empty sheet gives 100.
    return std::min(kMaxRows, std::max(kMinRows, mSheet->usedRowCount() + kSpareRows));
}

int SheetModel::wantedColumns() const
{
    if (!mSheet)
        return 0;
    return std::min(kMaxColumns, std::max(kMinColumns, mSheet->usedColumnCount() + kSpareColumns));
}

int SheetModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : mRows;
}

int SheetModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : mCols;
}

QVariant SheetModel::data(const QModelIndex &index, int role) const
{
    if (!mSheet || !index.isValid())
        return QVariant();
    const int col = index.column();
    const int row = index.row();
    switch (role) {
    case Qt::DisplayRole:
        return mSheet->displayText(col, row);
    case Qt::EditRole:
        return mSheet->editText(col, row);
    case Qt::BackgroundRole: {
        // A cell without a fill shows white, palette index 1.
        const int fill = mSheet->backgroundColor(col, row);
        const Palette &palette = mSheet->workbook()->palette();
        // The fill is a palette index that the workbook's palette turns into a colour.
        return QBrush(QColor(palette.color(fill == kNoFill ? 1 : fill)));
    }
    case NotComputedRole:
        return !mSheet->isComputed(col, row);
    case Qt::ToolTipRole: {
        const QString reason = mSheet->notComputedReason(col, row);
        if (reason.isEmpty())
            return QVariant();
        return QStringLiteral("%1\n本程序不计算这个公式（%2），这里显示的是文件中保存的结果。")
            .arg(mSheet->editText(col, row), reason);
    }
    case Qt::TextAlignmentRole: {
        // Alignment follows the value, so a formula with a numeric result is right-aligned too.
        const bool number = mSheet->value(col, row).isNumber();
        return int((number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    }
    default:
        return QVariant();
    }
}

bool SheetModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!mSheet || !index.isValid() || role != Qt::EditRole)
        return false;
    // The workbook raises cellChanged when the content changed; the grid repaints from there.
    mSheet->setCellText(index.column(), index.row(), value.toString());
    return true;
}

Qt::ItemFlags SheetModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

QVariant SheetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QVariant();
    if (orientation == Qt::Horizontal)
        return GridColumnName(section);
    return QString::number(section + 1);
}

void SheetModel::cellChanged(int col, int row)
{
    // Asks for room 20 rows and 5 columns past the written cell but never shrinks: with 100 rows,
    // a write to row 150 grows the model to 171.
    growTo(std::max(mRows, std::min(kMaxRows, row + 1 + kSpareRows)),
           std::max(mCols, std::min(kMaxColumns, col + 1 + kSpareColumns)));
    const QModelIndex cell = index(row, col);
    if (cell.isValid())
        emit dataChanged(cell, cell);
}

void SheetModel::refresh()
{
    growTo(std::max(mRows, wantedRows()), std::max(mCols, wantedColumns()));
    // Without a sheet both counts are 0, and index(-1, -1) would be invalid.
    if (mRows > 0 && mCols > 0)
        emit dataChanged(index(0, 0), index(mRows - 1, mCols - 1));
}

void SheetModel::growTo(int rows, int cols)
{
    // Rows and columns are only appended at the end, announced through begin/end so that attached
    // views learn the new counts.
    if (rows > mRows) {
        beginInsertRows(QModelIndex(), mRows, rows - 1);
        mRows = rows;
        endInsertRows();
    }
    if (cols > mCols) {
        beginInsertColumns(QModelIndex(), mCols, cols - 1);
        mCols = cols;
        endInsertColumns();
    }
}

}  // namespace corvanta
