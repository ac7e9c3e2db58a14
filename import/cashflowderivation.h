#pragma once
// Derives one period's cash-flow statement through the cash-flow formula workbook
// "Formats/$Data3": the period's balance-sheet and income-statement columns and the required
// items go in, the workbook's own formulas compute, and its computed column comes back into
// the organised cash-flow sheet. The program only moves values; the arithmetic is the file's.

#include <QString>

namespace corvanta {

class Workbook;

// The three items the statements do not carry, as the required-items dialog hands them over.
struct RequiredItems
{
    enum TaxpayerKind { SmallScale = 0, General = 1 };  // CombGm's item indexes
    int taxpayerKind = SmallScale;
    QString wages;         // "支付给职工的工资", a number text or empty
    QString depreciation;  // "累计折旧", a number text or empty
};

class CashFlowDerivation
{
public:
    // Cells of the cash-flow workbook, as (column, row) from 0.
    static constexpr int kBalanceSheet = 0;   // B: chosen period, C: the one right of it
    static constexpr int kResultSheet = 1;    // B: the computed statement, row for row
    static constexpr int kIncomeSheet = 2;    // B: chosen period
    static constexpr int kItemsSheet = 4;     // the required items below
    static constexpr int kRateCol = 3, kSalesRateRow = 9, kPurchaseRateRow = 10;  // D10, D11
    static constexpr int kAmountCol = 2, kWagesRow = 4, kDepreciationRow = 22;    // C5, C23

    // The organised sheets read.
    static constexpr int kOrganisedBalance = 0;
    static constexpr int kOrganisedIncome = 1;

    // organised is the data-setup window's workbook; cashFlow the hidden form's, reloaded from
    // the file at every derivation. Neither is owned.
    CashFlowDerivation(Workbook &organised, Workbook &cashFlow);

    // The cash-flow workbook of the program folder appPath (ending in "/").
    static QString WorkbookPath(const QString &appPath);

    // The whole derivation: loads the workbook from path, writes the required items and the
    // period column (with the one right of it for the balance sheet), then writes the computed
    // column into targetColumn of organised sheet targetSheet, rows 1 on. False with *error
    // ("非法的文件名 %s", "非法页码", ...) at the failing step; earlier writes stay. A target
    // column below 1 (the item names) is refused before anything is loaded.
    bool Derive(const QString &path, const RequiredItems &items, int column, int targetSheet,
                int targetColumn, QString *error);
    // Derive after the load, for a caller that loads the cash-flow workbook itself.
    bool Fill(const RequiredItems &items, int column, int targetSheet, int targetColumn, QString *error);
    // False with *error when targetColumn cannot take a result.
    static bool CheckTarget(int targetColumn, QString *error);

    // The steps, in the order Derive runs them. The ones that touch a sheet missing from a
    // workbook throw WorkbookError("非法页码").
    bool Load(const QString &path, QString *error);
    void WriteRequiredItems(const RequiredItems &items);
    void CopyIncomeColumn(int column);
    void CopyBalanceColumns(int column);
    void WriteBack(int targetSheet, int targetColumn);

    // The rates typed into D10 and D11 for a taxpayer kind: "3%" and "0%" for a small-scale
    // taxpayer, "17%" twice for a general one.
    static QString SalesRate(int taxpayerKind);
    static QString PurchaseRate(int taxpayerKind);

private:
    Workbook &mOrganised;
    Workbook &mCashFlow;
};

}  // namespace corvanta
