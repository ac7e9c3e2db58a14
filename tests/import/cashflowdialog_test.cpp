#include "import/amountedit.h"
#include "import/cashflowcommand.h"
#include "import/tfrmbt.h"
#include "import/tfrmscxj.h"
#include "import/tfrmzl.h"
#include "sheet/gridwidget.h"
#include "sheet/workbooktext.h"
#include "tests/sheet/qstringprint.h"
#include "tests/support/samplecompany.h"
#include "shell/errorreport.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QTimer>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace corvanta;

namespace {

QString S(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// The dialog over the sample company's organised workbook, shown on its cash-flow sheet.
struct Dialog
{
    TFrmScXj scxj;
    GridWidget organised;
    TFrmBt bt;
    int target = 2;
    QStringList errors;

    Dialog()
    {
        scxj.AppPath = QStringLiteral(CORVANTA_PROGRAM_DIR "/");
        bt.setCashFlowForm(&scxj);
        EXPECT_TRUE(organised.load(testsupport::SampleWorkbook()));
        organised.setActiveSheet(2);
        bt.setOrganised(&organised, [this] { return target; });
        ErrorReport::setHandler([this](const QString &text) { errors << text; });
    }
    ~Dialog() { ErrorReport::setHandler({}); }

    QString column(int col) const
    {
        QStringList texts;
        const Sheet &sheet = *organised.workbook().sheet(2);
        for (int r = 0; r < sheet.usedRowCount(); ++r)
            texts << sheet.text(col, r);
        return texts.join(QLatin1Char('|'));
    }
};

}  // namespace

// A selection over columns 2 and 3 reads period 2 (2024年 against 2023年) and writes the
// target column; "确定" closes the dialog.
TEST(CashFlowDialog, OkDerivesTheLeftmostSelectedPeriodIntoTheTarget)
{
    Dialog d;
    d.organised.setSelection(QRect(2, 3, 2, 5));
    d.bt.CombGm->setCurrentIndex(1);
    d.bt.EditZfgz->setText(QStringLiteral("65,286,200"));
    d.bt.EditLjZj->setText(QStringLiteral("19638200"));
    d.bt.show();
    const QString before = d.column(2);
    d.bt.bsSkinSpeedButton1->click();
    EXPECT_TRUE(d.errors.isEmpty()) << d.errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(d.bt.result(), QDialog::Accepted);
    EXPECT_FALSE(d.bt.isVisible());
    const Sheet &result = *d.organised.workbook().sheet(2);
    EXPECT_EQ(result.text(2, 0), S("2024年"));
    EXPECT_EQ(result.text(2, 6), S("65286200"));        // wages paid
    EXPECT_EQ(result.text(2, 10), S("53896061.16"));    // operating, by hand
    EXPECT_EQ(result.text(2, 34), S("85063841.85"));    // 货币资金 2023年
    EXPECT_EQ(result.text(2, 35), S("74593953.01"));    // 货币资金 2024年
    EXPECT_NE(d.column(2), before);
    // The formula workbook shows what it computed: the rates typed for a general taxpayer.
    EXPECT_EQ(d.scxj.GridPP->workbook().sheet(4)->text(3, 9), S("17%"));
}

// "取消" touches nothing, and the fields keep their values for the next use.
TEST(CashFlowDialog, CancelChangesNothingAndFieldsAreKept)
{
    Dialog d;
    d.organised.setSelection(QRect(1, 1, 1, 1));
    d.bt.CombGm->setCurrentIndex(1);
    d.bt.EditZfgz->setText(QStringLiteral("1200"));
    const QString organised = DescribeWorkbook(d.organised.workbook());
    const QString formulas = DescribeWorkbook(d.scxj.GridPP->workbook());
    d.bt.show();
    d.bt.bsSkinSpeedButton2->click();
    EXPECT_EQ(d.bt.result(), QDialog::Rejected);
    EXPECT_EQ(DescribeWorkbook(d.organised.workbook()), organised);
    EXPECT_EQ(DescribeWorkbook(d.scxj.GridPP->workbook()), formulas);
    d.bt.show();
    EXPECT_EQ(d.bt.CombGm->currentText(), S("一般纳税人"));
    EXPECT_EQ(d.bt.Items().wages, QStringLiteral("1200"));
}

// A failure goes to the default error report and leaves the dialog open, the organised data
// untouched.
TEST(CashFlowDialog, FailuresAreReportedAndTheDialogStays)
{
    QTemporaryDir empty;
    struct Case { bool missingFile; int target; QString error; };
    const Case cases[] = {
        {true, 2, S("非法的文件名 ") + empty.path() + S("/Formats/$Data3")},
        {false, -1, S("未选择“导入到:”的目标列，不能生成现金流量表")},
    };
    for (const Case &c : cases) {
        Dialog d;
        if (c.missingFile)
            d.scxj.AppPath = empty.path() + QLatin1Char('/');
        d.target = c.target;
        d.organised.setSelection(QRect(1, 1, 1, 1));
        const QString before = DescribeWorkbook(d.organised.workbook());
        d.bt.show();
        d.bt.bsSkinSpeedButton1->click();
        EXPECT_EQ(d.errors, QStringList{c.error});
        EXPECT_TRUE(d.bt.isVisible());
        EXPECT_EQ(DescribeWorkbook(d.organised.workbook()), before);
    }
}

TEST(CashFlowDialog, AmountsAreHandedOverAsPlainNumbers)
{
    AmountEdit edit;
    const std::pair<const char *, const char *> cases[] = {
        {"8,650,000.50", "8650000.50"}, {"", ""}, {"-", ""}, {"12.", "12"}, {" 300 ", "300"}, {"-1,000", "-1000"}};
    for (const auto &[typed, handed] : cases) {
        edit.setText(S(typed));
        EXPECT_EQ(edit.amountText(), S(handed)) << typed;
    }
    // Typing goes through the validator: letters and a third decimal are refused.
    int pos = 0;
    QString letters = QStringLiteral("12a"), decimals = QStringLiteral("1.234");
    EXPECT_EQ(edit.validator()->validate(letters, pos), QValidator::Invalid);
    EXPECT_EQ(edit.validator()->validate(decimals, pos), QValidator::Invalid);
}

// From the data-setup window: the command offered on a period column of the cash-flow sheet
// opens the dialog modally, and "确定" fills the column of the import target that the move
// into the column selected.
TEST(CashFlowDialog, DataSetupCommandDerivesIntoItsTarget)
{
    TFrmScXj scxj;
    scxj.AppPath = QStringLiteral(CORVANTA_PROGRAM_DIR "/");
    TFrmZl zl;
    TFrmBt bt;
    bt.setCashFlowForm(&scxj);
    WireCashFlowCommand(zl, bt);
    ASSERT_TRUE(zl.GridTmp->load(testsupport::SampleWorkbook()));
    zl.GridTmp->setActiveSheet(2);
    zl.GridTmp->setActiveCell(3, 5);
    ASSERT_EQ(zl.GridTmp->popupMenu(), zl.bsSkinPopupMenu2);
    ASSERT_EQ(zl.TargetColumn(), 3);

    bt.EditZfgz->setText(QStringLiteral("57953100"));
    bool wasModal = false;
    QTimer::singleShot(0, &bt, [&] {
        wasModal = bt.isModal() && bt.isVisible();
        bt.bsSkinSpeedButton1->click();
    });
    zl.N3->trigger();
    EXPECT_TRUE(wasModal);
    EXPECT_EQ(bt.result(), QDialog::Accepted);
    const Sheet &result = *zl.GridTmp->workbook().sheet(2);
    EXPECT_EQ(result.text(3, 0), S("2023年"));
    EXPECT_EQ(result.text(3, 6), S("57953100"));
    EXPECT_EQ(result.text(3, 34), S("0"));            // no balances before the last period
    EXPECT_EQ(result.text(3, 35), S("85063841.85"));  // 货币资金 2023年
    EXPECT_EQ(result.text(2, 35), S("74593953.01"));  // the other periods as they were
}
