#include "import/matchcolumncommand.h"
#include "import/matchtable.h"
#include "import/tfrmzl.h"
#include "sheet/gridwidget.h"
#include "sheet/workbooktext.h"
#include "shell/errorreport.h"

#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using namespace corvanta;

namespace {

QString S(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

void load(GridWidget &grid, const QString &dir, const char *name, const char *description)
{
    Workbook book;
    QString error;
    ASSERT_TRUE(BuildWorkbook(S(description), book, &error)) << error.toStdString();
    const QString path = dir + QLatin1Char('/') + S(name);
    ASSERT_TRUE(book.save(path));
    ASSERT_TRUE(grid.load(path)) << grid.errorString().toStdString();
}

struct Fixture {
    QTemporaryDir dir;
    TFrmZl zl;
    GridWidget table;
    int statusShown = 0;
    QStringList reports;
    MatchColumnCommand command{zl, table, [this] { ++statusShown; }};

    Fixture()
    {
        load(*zl.GridData, dir.path(), "source.xls",
             "sheet 源\nrow 1 编码\t项目\nrow 2 1\t货币资金\nrow 3 2\t应收帐款\nrow 4 3\t存货\n");
        load(*zl.GridTmp, dir.path(), "organised.xls",
             "sheet 资产负债表\nrow 1 项目\nrow 2 存货\nrow 3 货币资金\nsheet 利润表\nsheet 现金流量表\nsheet 其他\n");
        load(table, dir.path(), "table.xls", "sheet 甲\nsheet 乙\nsheet 丙\n");
        ErrorReport::setHandler([this](const QString &text) { reports << text; });
    }
    ~Fixture() { ErrorReport::setHandler({}); }
};

}  // namespace

TEST(MatchColumnCommand, MatchesTheSelectedColumnWithProgressThenShowsTheStatus)
{
    Fixture f;
    f.zl.GridData->setSelection(QRect(1, 2, 2, 3));
    bool busy = false, barShown = false;
    int barMaximum = 0;
    QTimer::singleShot(0, [&] {
        busy = f.command.isRunning() && !f.zl.bsSkinSpeedButton2->isEnabled();
        barShown = f.zl.ProgressBar->isVisible() || !f.zl.ProgressBar->isHidden();
        barMaximum = f.zl.ProgressBar->maximum();
        f.command.N1Click();  // a second start while the first pumps events: ignored
    });
    f.command.N1Click();
    EXPECT_TRUE(busy);
    EXPECT_TRUE(barShown);
    EXPECT_EQ(barMaximum, 4 * 2);
    EXPECT_EQ(f.zl.ProgressBar->value(), 4 * 2);
    EXPECT_TRUE(f.zl.ProgressBar->isHidden());
    EXPECT_TRUE(f.zl.bsSkinSpeedButton2->isEnabled());
    EXPECT_EQ(f.zl.LabName->text(), S("当前导入名称列为：[B] 列"));
    EXPECT_EQ(f.zl.LabName->Tag, 1);
    EXPECT_EQ(f.statusShown, 1);
    EXPECT_TRUE(f.reports.isEmpty());
    const MatchTable table(f.table.workbook());
    EXPECT_EQ(table.ReadMatchRecord(1, 0).MatchRow, 3);
    EXPECT_EQ(table.ReadMatchRecord(2, 0).MatchRow, 1);
    EXPECT_EQ(table.ReadMatchRecord(2, 0).MatchCol, 1);
    EXPECT_EQ(f.table.workbook().sheet(0)->text(2, 2), S("100.00%"));
}

TEST(MatchColumnCommand, AMissingTableSheetIsReportedAndTheStatusNotShown)
{
    Fixture f;
    f.zl.GridTmp->setActiveSheet(3);
    f.zl.GridTmp->workbook().sheet(3)->setCellText(0, 1, S("货币资金"));
    f.command.AutoMatchColumn();
    EXPECT_EQ(f.reports, QStringList({S("非法页码")}));
    EXPECT_EQ(f.statusShown, 0);
    EXPECT_TRUE(f.zl.ProgressBar->isHidden());
    EXPECT_TRUE(f.zl.bsSkinSpeedButton1->isEnabled());
}
