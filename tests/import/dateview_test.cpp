#include "import/querymodel.h"
#include "import/tfrmdateview.h"
#include "db/connectionstring.h"
#include "shell/dataconnection.h"
#include "shell/errorreport.h"
#include "shell/periodpanel.h"
#include "tests/sheet/qstringprint.h"
#include "tests/support/samplecompany.h"

#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QProcess>
#include <QTableView>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace corvanta;

namespace {

QString S(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

const QString kSample = testsupport::SampleWorkbook();

// The viewer beside a real workbook connection of the program and its period panel; the
// open dialog answers from a list of choices ("" cancels).
struct Viewer
{
    DataConnection data;
    PeriodPanel panel;
    QString companyName = S("甲公司");
    TFrmDateView view;
    QStringList choices;
    int asked = 0;
    QStringList errors;

    Viewer()
    {
        view.hooks.DataConnStr = [this] { return data.DataConnStr(); };
        view.hooks.OpenFileD = [this] {
            ++asked;
            return choices.isEmpty() ? QString() : choices.takeFirst();
        };
        view.hooks.Reconnect = [this](const QString &file, QString *error) {
            return data.Reconnect(file, panel, error);
        };
        ErrorReport::setHandler([this](const QString &text) { errors << text; });
    }
    ~Viewer() { ErrorReport::setHandler({}); }

    QStringList sheets() const
    {
        QStringList names;
        for (int i = 0; i < view.CombTabName->count(); ++i)
            names << view.CombTabName->itemText(i);
        return names;
    }

    // The user picks a sheet from the list.
    void pick(const QString &name)
    {
        const int index = view.CombTabName->findText(name);
        ASSERT_GE(index, 0) << name;
        view.CombTabName->setCurrentIndex(index);
        emit view.CombTabName->activated(index);
    }

    QStringList captions() const
    {
        QStringList names;
        for (int col = 0; col < view.DsData->columnCount(); ++col)
            names << view.DsData->headerData(col, Qt::Horizontal).toString();
        return names;
    }

    QString cell(int row, int col) const { return view.DsData->index(row, col).data().toString(); }
};

const QStringList kSampleSheets{S("资产负债表$"), S("利润表$"), S("现金流量表$")};

// A workbook that another tool wrote: python3-xlwt, two sheets.
QString writeXlwtWorkbook(const QString &path)
{
    const QString script = QStringLiteral(
        "import sys, xlwt\n"
        "b = xlwt.Workbook(encoding='utf-8')\n"
        "s = b.add_sheet(u'资产负债表')\n"
        "for c, t in enumerate([u'项目', u'2011年', u'2010年', u'2009年']): s.write(0, c, t)\n"
        "s.write(1, 0, u'货币资金'); s.write(1, 1, 1234.5); s.write(1, 2, 1000)\n"
        "b.add_sheet(u'附注').write(0, 0, u'说明')\n"
        "b.save(sys.argv[1])\n");
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), script, path});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QString::fromUtf8(p.readAllStandardError());
    return QString();
}

}  // namespace

// Before any connection the viewer asks at once; the choice is connected for the program
// (period list refilled, company name kept) and its sheets are listed without a selection.
TEST(DateView, FirstOpenAsksAndConnectsTheProgram)
{
    Viewer v;
    v.choices << kSample;
    v.view.Open();  // "数据查看"
    EXPECT_TRUE(v.view.isVisible());
    EXPECT_EQ(v.asked, 1);
    EXPECT_EQ(v.data.DataFileName(), kSample);
    EXPECT_EQ(v.data.DataConnStr(), WorkbookConnStr(kSample));
    EXPECT_EQ(v.panel.Periods(), (QStringList{S("2025年"), S("2024年"), S("2023年")}));
    EXPECT_EQ(v.companyName, S("甲公司"));
    EXPECT_EQ(v.sheets(), kSampleSheets);
    EXPECT_EQ(v.view.CombTabName->currentIndex(), -1);
    EXPECT_TRUE(v.errors.isEmpty());
}

// Connected, or disconnected after "数据断开" (the connection string still names the
// workbook), the viewer lists the sheets without asking.
TEST(DateView, ConnectedWorkbookIsListedWithoutAsking)
{
    Viewer v;
    QString company;
    ASSERT_TRUE(v.data.ConnectFile(kSample, v.panel, company));
    for (bool disconnect : {false, true}) {
        if (disconnect)
            v.data.DataDisconnect(v.panel);
        v.view.CombTabName->clear();
        EXPECT_TRUE(v.view.ConnectWorkbook());
        EXPECT_EQ(v.asked, 0);
        EXPECT_EQ(v.sheets(), kSampleSheets);
    }
}

// Picking "资产负债表$" shows the balance sheet: row 0's texts as captions, 150-pixel columns,
// numbers in the general format.
TEST(DateView, PickedSheetFillsTheGrid)
{
    Viewer v;
    v.choices << kSample;
    ASSERT_TRUE(v.view.ConnectWorkbook());
    v.pick(S("资产负债表$"));
    EXPECT_EQ(v.captions(), (QStringList{S("项目"), S("2025年"), S("2024年"), S("2023年")}));
    EXPECT_EQ(v.view.DsData->rowCount(), 72);
    EXPECT_EQ(v.cell(0, 0), S("货币资金"));
    EXPECT_EQ(v.cell(0, 1), S("59511379.07"));
    for (int col = 0; col < 4; ++col)
        EXPECT_EQ(v.view.Table->columnWidth(col), 150);
    v.pick(S("利润表$"));
    EXPECT_EQ(v.cell(23, 0), S("净利润"));
    EXPECT_EQ(v.cell(23, 1), S("34355779.47"));
}

// Cancelling the dialog leaves the list and the grid as they were.
TEST(DateView, CancelKeepsListAndGrid)
{
    Viewer v;
    EXPECT_FALSE(v.view.ConnectWorkbook());  // nothing connected, nothing chosen
    EXPECT_EQ(v.asked, 1);
    EXPECT_TRUE(v.sheets().isEmpty());

    v.choices << kSample;
    ASSERT_TRUE(v.view.ConnectWorkbook());
    v.pick(S("利润表$"));
    QTemporaryDir dir;
    QString company;
    v.data.ConnectFile(dir.filePath(QStringLiteral("gone.xls")), v.panel, company);  // fails
    EXPECT_FALSE(v.view.ConnectWorkbook());
    EXPECT_EQ(v.asked, 3);
    EXPECT_EQ(v.sheets(), kSampleSheets);
    EXPECT_EQ(v.cell(23, 0), S("净利润"));
    EXPECT_TRUE(v.errors.isEmpty());
}

// A chosen file that the program cannot connect goes to the default error report once; the
// viewer does not ask again.
TEST(DateView, UnconnectableChoiceIsReportedOnce)
{
    QTemporaryDir dir;
    const QString text = dir.filePath(QStringLiteral("notes.xls"));
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a workbook");
    file.close();
    Viewer v;
    v.choices << text << kSample;
    EXPECT_FALSE(v.view.ConnectWorkbook());
    EXPECT_EQ(v.asked, 1);
    ASSERT_EQ(v.errors.size(), 1);
    EXPECT_FALSE(v.errors.first().isEmpty());
    EXPECT_TRUE(v.sheets().isEmpty());
}

// After another workbook was connected (one python3-xlwt wrote), the list shows its sheets
// while the grid keeps the sheet shown before, until a sheet is picked.
TEST(DateView, OtherWorkbookListedWhileTheGridKeepsTheOldSheet)
{
    QTemporaryDir dir;
    const QString other = dir.filePath(S("乙公司.xls"));
    ASSERT_EQ(writeXlwtWorkbook(other), QString());
    Viewer v;
    v.choices << kSample;
    ASSERT_TRUE(v.view.ConnectWorkbook());
    v.pick(S("资产负债表$"));

    QString company;
    ASSERT_TRUE(v.data.ConnectFile(other, v.panel, company));
    ASSERT_TRUE(v.view.ConnectWorkbook());
    EXPECT_EQ(v.sheets(), (QStringList{S("资产负债表$"), S("附注$")}));
    EXPECT_EQ(v.view.CombTabName->currentIndex(), -1);
    EXPECT_EQ(v.cell(0, 1), S("59511379.07"));  // still the sample's balance sheet

    v.pick(S("资产负债表$"));
    EXPECT_EQ(v.captions(), (QStringList{S("项目"), S("2011年"), S("2010年"), S("2009年")}));
    EXPECT_EQ(v.cell(0, 1), S("1234.5"));
    EXPECT_EQ(v.cell(0, 3), QString());
}

// A query that fails reaches the default error report and leaves the grid without columns.
TEST(DateView, FailingSheetLeavesNoColumns)
{
    Viewer v;
    v.choices << kSample;
    ASSERT_TRUE(v.view.ConnectWorkbook());
    v.pick(S("利润表$"));
    EXPECT_FALSE(v.view.OpenSheet(S("不存在$")));
    EXPECT_EQ(v.errors.size(), 1);
    EXPECT_EQ(v.view.DsData->columnCount(), 0);
    EXPECT_EQ(v.view.Table->horizontalHeader()->count(), 0);
}
