#include "import/cashflowderivation.h"

#include "sheet/workbook.h"

#include <exception>

namespace corvanta {

namespace {

// An organised cell into the cash-flow workbook. A value goes as its edit text, as typed; a
// formula goes as its result, since its references name cells of the organised workbook and
// would point elsewhere in the cash-flow workbook (another column, another sheet's rows).
void copyCell(const Sheet &from, int fromCol, int row, Sheet &to, int toCol)
{
    if (from.isFormula(fromCol, row))
        to.setValue(toCol, row, from.value(fromCol, row));
    else
        to.setCellText(toCol, row, from.editText(fromCol, row));
}

}  // namespace

CashFlowDerivation::CashFlowDerivation(Workbook &organised, Workbook &cashFlow)
    : mOrganised(organised), mCashFlow(cashFlow)
{
}

QString CashFlowDerivation::WorkbookPath(const QString &appPath)
{
    return appPath + QStringLiteral("Formats/$Data3");
}

QString CashFlowDerivation::SalesRate(int taxpayerKind)
{
    return taxpayerKind == RequiredItems::General ? QStringLiteral("17%") : QStringLiteral("3%");
}

QString CashFlowDerivation::PurchaseRate(int taxpayerKind)
{
    return taxpayerKind == RequiredItems::General ? QStringLiteral("17%") : QStringLiteral("0%");
}

bool CashFlowDerivation::Derive(const QString &path, const RequiredItems &items, int column,
                                int targetSheet, int targetColumn, QString *error)
{
    return CheckTarget(targetColumn, error) && Load(path, error)
        && Fill(items, column, targetSheet, targetColumn, error);
}

// Column 0 holds the item names; without a chosen target there is nothing to write to.
bool CashFlowDerivation::CheckTarget(int targetColumn, QString *error)
{
    if (targetColumn >= 1)
        return true;
    if (error)
        *error = QStringLiteral("未选择“导入到:”的目标列，不能生成现金流量表");
    return false;
}

bool CashFlowDerivation::Fill(const RequiredItems &items, int column, int targetSheet, int targetColumn,
                              QString *error)
{
    if (!CheckTarget(targetColumn, error))
        return false;
    try {
        WriteRequiredItems(items);
        CopyIncomeColumn(column);
        CopyBalanceColumns(column);
        WriteBack(targetSheet, targetColumn);
    } catch (const WorkbookError &e) {
        if (error)
            *error = e.message();
        return false;
    } catch (const std::exception &e) {
        if (error)
            *error = QString::fromLocal8Bit(e.what());
        return false;
    }
    return true;
}

bool CashFlowDerivation::Load(const QString &path, QString *error)
{
    if (mCashFlow.load(path))
        return true;
    if (error)
        *error = mCashFlow.errorString();
    return false;
}

void CashFlowDerivation::WriteRequiredItems(const RequiredItems &items)
{
    Sheet &sheet = mCashFlow.page(kItemsSheet);
    sheet.setCellText(kRateCol, kSalesRateRow, SalesRate(items.taxpayerKind));
    sheet.setCellText(kRateCol, kPurchaseRateRow, PurchaseRate(items.taxpayerKind));
    sheet.setCellText(kAmountCol, kWagesRow, items.wages);
    sheet.setCellText(kAmountCol, kDepreciationRow, items.depreciation);
}

// Runs over the rows of the cash-flow workbook's income sheet, row 0 (the period) included.
void CashFlowDerivation::CopyIncomeColumn(int column)
{
    Sheet &to = mCashFlow.page(kIncomeSheet);
    const Sheet &from = mOrganised.page(kOrganisedIncome);
    const int rows = to.usedRowCount();
    for (int r = 0; r < rows; ++r)
        copyCell(from, column, r, to, 1);
}

// Column B takes the chosen period, column C the one right of it: the balances a period's
// changes are measured against.
void CashFlowDerivation::CopyBalanceColumns(int column)
{
    Sheet &to = mCashFlow.page(kBalanceSheet);
    const Sheet &from = mOrganised.page(kOrganisedBalance);
    const int rows = to.usedRowCount();
    for (int r = 0; r < rows; ++r) {
        copyCell(from, column, r, to, 1);
        copyCell(from, column + 1, r, to, 2);
    }
}

// Runs over the rows of the organised sheet; its row 0, the period name, is never written.
void CashFlowDerivation::WriteBack(int targetSheet, int targetColumn)
{
    const Sheet &from = mCashFlow.page(kResultSheet);
    Sheet &to = mOrganised.page(targetSheet);
    const int rows = to.usedRowCount();
    for (int r = 1; r < rows; ++r)
        to.setCellText(targetColumn, r, from.displayText(1, r));
}

}  // namespace corvanta
