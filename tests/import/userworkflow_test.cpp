// End to end: an accountant's first day with the program as it is wired at start. A company's
// own statements, written by xlwt with its own item names, two periods and its totals as
// formulas (xlwt stores no results for them), are organised in "数据整理": automatic matching of
// the name column, import of both period columns, the cash-flow statement derived through the
// required-items dialog, and " 保存数据", which connects the saved workbook. The full diagnosis
// then reports the company's figures, and "导出到Word" writes a document that LibreOffice Writer
// reads. Every dialog on the way is answered as a user would answer it.
#include "app/programwiring.h"
#include "doc/reportview.h"
#include "doc/tableitem.h"
#include "doc/textitem.h"
#include "import/amountedit.h"
#include "import/querymodel.h"
#include "import/tfrmbt.h"
#include "import/tfrmdateview.h"
#include "import/tfrmpp.h"
#include "import/tfrmscxj.h"
#include "import/tfrmzl.h"
#include "report/contentsjump.h"
#include "report/tfrmprintview.h"
#include "report/tfrmym.h"
#include "sheet/gridwidget.h"
#include "shell/applicationstyle.h"
#include "shell/errorreport.h"
#include "shell/periodpanel.h"
#include "shell/startup.h"
#include "shell/tfrmlogn.h"
#include "shell/tfrmmain.h"
#include "tests/support/programfolder.h"
#include "tests/support/reportsection.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <map>

#include "../sheet/qstringprint.h"

using namespace corvanta;

namespace {

const QString kProgram = QStringLiteral(CORVANTA_PROGRAM_DIR "/");
const QString kThisYear = QStringLiteral("2010年");
const QString kLastYear = QStringLiteral("2009年");

// One line of the company's statements: its own wording, the standard item it stands for, the
// amounts of 2010 and 2009, and for a total the formula that the company's workbook computes it
// with ("#" stands for the period's column letter).
struct Line {
    const char *own;
    const char *standard;
    double thisYear;
    double lastYear;
    const char *formula = nullptr;
};

// Balanced in both years, so the derived cash flow ends on the year's 货币资金.
const Line kBalance[] = {
    {"货币资金（期末）", "货币资金", 3256480.50, 2874310.20},
    {"应收帐款", "应收账款", 1845000.00, 1620500.00},
    {"预付帐款", "预付款项", 215600.00, 187300.00},
    {"存货", "存货", 2468900.75, 2310420.30},
    {"流动资产合计", "流动资产合计", 7785981.25, 6992530.50, "SUM(#2:#5)"},
    {"固定资产净值", "固定资产", 5630000.00, 5180000.00},
    {"无形资产", "无形资产", 820000.00, 860000.00},
    {"非流动资产合计", "非流动资产合计", 6450000.00, 6040000.00, "SUM(#7:#8)"},
    {"资产总计", "资产总计", 14235981.25, 13032530.50, "#6+#9"},
    {"短期借款", "短期借款", 1200000.00, 1500000.00},
    {"应付帐款", "应付账款", 1436250.40, 1298760.00},
    {"应交税费", "应交税费", 186430.85, 154220.50},
    {"流动负债合计", "流动负债合计", 2822681.25, 2952980.50, "SUM(#11:#13)"},
    {"长期借款", "长期借款", 2000000.00, 1600000.00},
    {"非流动负债合计", "非流动负债合计", 2000000.00, 1600000.00, "#15"},
    {"负债合计", "负债合计", 4822681.25, 4552980.50, "#14+#16"},
    {"实收资本", "实收资本（或股本）", 6000000.00, 6000000.00},
    {"资本公积", "资本公积", 850000.00, 850000.00},
    {"盈余公积", "盈余公积", 666500.00, 512000.00},
    {"未分配利润", "未分配利润", 1896800.00, 1117550.00},
    {"所有者权益合计", "所有者权益（或股东权益）合计", 9413300.00, 8479550.00, "SUM(#18:#21)"},
    {"负债及所有者权益总计", "负债和所有者权益（或股东权益）总计", 14235981.25, 13032530.50, "#17+#22"},
};

const Line kIncome[] = {
    {"一、营业收入", "营业收入", 18650000.00, 16420000.00},
    {"减：营业成本", "营业成本", 13980000.00, 12350000.00},
    {"营业税金及附加", "税金及附加", 112000.00, 98500.00},
    {"销售费用", "销售费用", 905000.00, 842000.00},
    {"管理费用", "管理费用", 1486000.00, 1390000.00},
    {"财务费用", "财务费用", 118000.00, 126000.00},
    {"加：投资收益", "投资收益", 20000.00, 15000.00},
    {"二、营业利润", "营业利润", 2069000.00, 1628500.00, "#2-#3-#4-#5-#6-#7+#8"},
    {"加：营业外收入", "营业外收入", 35000.00, 28000.00},
    {"减：营业外支出", "营业外支出", 44000.00, 31500.00},
    {"三、利润总额", "利润总额", 2060000.00, 1625000.00, "#9+#10-#11"},
    {"减：所得税费用", "所得税费用", 515000.00, 406250.00},
    {"四、净利润", "净利润", 1545000.00, 1218750.00, "#12-#13"},
};

// How the company lays out a statement: its sheet name, the header row, the column of the item
// names and the columns of this year and last year.
struct SourceSheet {
    const char *name;
    QStringList header;
    int nameColumn;
    const Line *lines;
    int count;
};

const SourceSheet kSourceSheets[] = {
    {"资产负债", {"行次", "资产负债项目", "期末余额", "年初余额"}, 1, kBalance, int(std::size(kBalance))},
    {"损益表", {"项目", "本年累计", "上年同期"}, 0, kIncome, int(std::size(kIncome))},
};

// Writes the company's workbook with xlwt: argv[1] the file, argv[2] the sheets as JSON, where
// {"=": text} is a formula. xlwt stores no results for formulas; Excel computes them on opening.
const char kWriteSource[] = R"(
import json, sys, xlwt
book = xlwt.Workbook(encoding="utf-8")
for sheet in json.loads(sys.argv[2]):
    s = book.add_sheet(sheet["name"])
    for r, row in enumerate(sheet["rows"]):
        for c, value in enumerate(row):
            s.write(r, c, xlwt.Formula(value["="]) if isinstance(value, dict) else value)
book.save(sys.argv[1])
)";

// One line per row of every sheet: sheet, item, then per period column its value and "G" for
// a bright green fill ("-" otherwise).
const char kReadSaved[] = R"(
import sys, xlrd
b = xlrd.open_workbook(sys.argv[1], formatting_info=True)
def cell(s, r, c):
    if c >= s.ncols:
        return ["", "-"]
    v = s.cell_value(r, c)
    bg = b.xf_list[s.cell_xf_index(r, c)].background
    green = bg.fill_pattern == 1 and b.colour_map.get(bg.pattern_colour_index) == (0, 255, 0)
    return [v if isinstance(v, str) else repr(v), "G" if green else "-"]
for s in b.sheets():
    for r in range(s.nrows):
        print("\t".join([s.name, s.cell_value(r, 0)] + cell(s, r, 1) + cell(s, r, 2) + cell(s, r, 3)))
)";

QString run(const QString &program, const QStringList &args, int timeoutMs = 60000)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(timeoutMs) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QStringLiteral("FAILED: ") + program + QLatin1Char('\n') + QString::fromUtf8(p.readAllStandardError());
    return QString::fromUtf8(p.readAllStandardOutput());
}

QByteArray sourceSheetsJson()
{
    QJsonArray sheets;
    for (const SourceSheet &sheet : kSourceSheets) {
        QJsonArray rows{QJsonArray::fromStringList(sheet.header)};
        for (int i = 0; i < sheet.count; ++i) {
            const Line &line = sheet.lines[i];
            QJsonArray row;
            if (sheet.nameColumn == 1)
                row.append(i + 1);  // 行次
            row.append(QString::fromUtf8(line.own));
            for (int period = 0; period < 2; ++period) {
                const QChar letter(u'A' + sheet.nameColumn + 1 + period);
                if (line.formula)
                    row.append(QJsonObject{{QStringLiteral("="), QString::fromUtf8(line.formula).replace(u'#', letter)}});
                else
                    row.append(period == 0 ? line.thisYear : line.lastYear);
            }
            rows.append(row);
        }
        sheets.append(QJsonObject{{QStringLiteral("name"), QString::fromUtf8(sheet.name)}, {QStringLiteral("rows"), rows}});
    }
    return QJsonDocument(sheets).toJson(QJsonDocument::Compact);
}

void waitMs(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Answers the next modal window that a command opens, as the user would. A window the answer
// leaves open is closed after a while, and the test fails, so that the run never hangs.
void answerNextModal(const std::function<void(QWidget *)> &answer)
{
    auto *timer = new QTimer;
    timer->setInterval(20);
    auto waited = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, answer, waited] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal && ++*waited < 1000)
            return;
        timer->stop();
        timer->deleteLater();
        if (!modal) {
            ADD_FAILURE() << "no dialog opened";
            return;
        }
        answer(modal);
        QTimer::singleShot(5000, [window = QPointer<QWidget>(modal)] {
            if (window && window->isVisible()) {
                ADD_FAILURE() << "the dialog stayed open: " << window->windowTitle().toStdString();
                window->close();
            }
        });
    });
    timer->start();
}

// Types a file's path into the name box of the file dialog that the command opened and accepts
// it. (selectFile would leave the box alone once it has the focus.)
std::function<void(QWidget *)> chooseFile(const QString &path)
{
    return [path](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        ASSERT_NE(dialog, nullptr) << modal->metaObject()->className();
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        name->setText(path);
        static_cast<QDialog *>(dialog)->accept();  // as the dialog's own button does
    };
}

QAction *menuCommand(QMenuBar *bar, const QString &caption)
{
    for (QAction *top : bar->actions()) {
        if (!top->menu())
            continue;
        for (QAction *item : top->menu()->actions())
            if (item->text() == caption)
                return item;
    }
    return nullptr;
}

// The saved workbook as xlrd reads it: per "sheet|item" the fields value, fill of columns 1 to 3.
using SavedRows = std::map<QString, QStringList>;

SavedRows readSaved(const QString &file, QString *output)
{
    *output = run(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromUtf8(kReadSaved), file});
    SavedRows rows;
    for (const QString &line : output->split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList fields = line.split(QLatin1Char('\t'));
        if (fields.size() == 8)
            rows[fields[0] + QLatin1Char('|') + fields[1]] = fields.mid(2);
    }
    return rows;
}

class UserWorkflowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        previousDir = QDir::currentPath();
        ErrorReport::setHandler([this](const QString &text) { errors << text; });
        ASSERT_TRUE(dir.isValid());
        // A program folder of our own (the run rewrites working files below Formats/), which is
        // also the current directory the module tree is read from.
        program = dir.filePath(QStringLiteral("程序")) + QLatin1Char('/');
        ASSERT_TRUE(corvanta::testsupport::CopyProgramFolder(program));
        ASSERT_TRUE(QDir::setCurrent(program));
        source = dir.filePath(QStringLiteral("本公司报表.xls"));
        const QString made = run(QStringLiteral("/usr/bin/python3"),
                                 {QStringLiteral("-c"), QString::fromUtf8(kWriteSource), source,
                                  QString::fromUtf8(sourceSheetsJson())});
        ASSERT_FALSE(made.startsWith(QStringLiteral("FAILED"))) << made;
    }
    void TearDown() override
    {
        startup.reset();
        ErrorReport::setHandler({});
        QDir::setCurrent(previousDir);
    }

    // The program started as main() starts it, the splash cut short, every window working on
    // our program folder.
    void startProgram()
    {
        startup = std::make_unique<Startup>();
        WireProgram(*startup);
        ASSERT_TRUE(startup->CreateWindows());
        ASSERT_TRUE(FrmZl && FrmPP && FrmBt && FrmScXj && FrmYm && FrmLogn);
        FrmYm->setAppPath(program);
        FrmZl->AppPath = program;
        FrmPP->AppPath = program;
        FrmScXj->AppPath = program;
        FrmLogn->Timer1->setInterval(0);
        QElapsedTimer clock;
        clock.start();
        while (!FrmMain && clock.elapsed() < 10000)
            waitMs(20);
        ASSERT_NE(FrmMain, nullptr);
        FrmMain->AppPath = program;
        FrmMain->Engine().AppPath = program;
    }

    // "自动匹配此列" on the selected name column; the match-status window that follows is read
    // and closed.
    void matchNameColumn(int nameColumn, QStringList *scores)
    {
        FrmZl->GridData->setSelection(QRect(nameColumn, 1, 1, 1));
        answerNextModal([scores](QWidget *modal) {
            ASSERT_EQ(modal, FrmPP);
            const Sheet &shown = FrmPP->GridPP->workbook().page(FrmPP->GridPP->activeSheet());
            for (int row = 1; row < shown.usedRowCount(); ++row)
                *scores << shown.text(2, row);
            FrmPP->reject();
        });
        FrmZl->N1->trigger();
    }

    // "导入此列数据到：" of a source column into the organised column chosen by moving there.
    void importColumn(int sourceColumn, int organisedColumn)
    {
        FrmZl->GridTmp->setActiveCell(organisedColumn, 1);
        FrmZl->GridData->setSelection(QRect(sourceColumn, 1, 1, 1));
        FrmZl->N2->trigger();
    }

    void typeHeader(int col, const QString &text)
    {
        QAbstractItemModel *model = FrmZl->GridTmp->view()->model();
        ASSERT_TRUE(model->setData(model->index(0, col), text, Qt::EditRole));
    }

    QString previousDir;
    QTemporaryDir dir;
    QString program;
    QString source;
    QStringList errors;
    std::unique_ptr<Startup> startup;
};

void expectLines(const SavedRows &saved, const char *sheet, const Line *lines, int count)
{
    for (int i = 0; i < count; ++i) {
        const QString key = QString::fromUtf8(sheet) + QLatin1Char('|') + QString::fromUtf8(lines[i].standard);
        SCOPED_TRACE(key.toStdString());
        const auto found = saved.find(key);
        ASSERT_NE(found, saved.end());
        const QStringList &f = found->second;
        EXPECT_EQ(f[0].toDouble(), lines[i].thisYear) << f[0];
        EXPECT_EQ(f[2].toDouble(), lines[i].lastYear) << f[2];
        EXPECT_EQ(f[1] + f[3], QStringLiteral("GG"));
        EXPECT_EQ(f[4] + f[5], QStringLiteral("-"));  // the third period stays empty
    }
}

// The standard items that the company's statements do not carry stay empty and unmarked.
void expectOthersEmpty(const SavedRows &saved, const char *sheet, const Line *lines, int count)
{
    const QString prefix = QString::fromUtf8(sheet) + QLatin1Char('|');
    int others = 0;
    for (const auto &[key, f] : saved) {
        if (!key.startsWith(prefix) || key == prefix + QStringLiteral("项目"))
            continue;
        bool carried = false;
        for (int i = 0; i < count; ++i)
            carried = carried || key == prefix + QString::fromUtf8(lines[i].standard);
        if (carried)
            continue;
        ++others;
        EXPECT_EQ(f.join(QLatin1Char('|')), QStringLiteral("|-||-||-")) << key.toStdString();
    }
    EXPECT_GE(others, 2);
}

}  // namespace

TEST_F(UserWorkflowTest, OwnStatementsOrganisedDiagnosedAndExported)
{
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n'));

    // 数据整理: the data-setup window with the empty template; the company's workbook opened.
    QAction *dataSetup = menuCommand(FrmMain->menuBar(), QStringLiteral("数据整理"));
    ASSERT_NE(dataSetup, nullptr);
    dataSetup->trigger();
    ASSERT_TRUE(FrmZl->isVisible());
    answerNextModal(chooseFile(source));
    FrmZl->bsSkinSpeedButton2->click();
    ASSERT_EQ(FrmZl->SourceFileName, source);
    ASSERT_EQ(FrmZl->GridData->workbook().sheetCount(), 2);

    // The two periods named once; the names stand on every sheet.
    typeHeader(1, kThisYear);
    typeHeader(2, kLastYear);

    // Each statement: its names matched, then this year and last year imported.
    QStringList scores[2];
    for (int s = 0; s < 2; ++s) {
        SCOPED_TRACE(s);
        const SourceSheet &own = kSourceSheets[s];
        FrmZl->GridTmp->setActiveSheet(s);
        FrmZl->GridData->setActiveSheet(s);
        matchNameColumn(own.nameColumn, &scores[s]);
        // Every line of the company's is matched (80 % or more) to a standard item.
        int matched = 0;
        for (QString score : scores[s]) {
            score.chop(1);  // "%"
            matched += score.toDouble() >= 80.0 ? 1 : 0;
        }
        EXPECT_EQ(matched, own.count) << scores[s].join(u' ');
        importColumn(own.nameColumn + 1, 1);
        EXPECT_EQ(FrmZl->N2->text(), QStringLiteral("导入此列数据到：[%1]%2").arg(FrmZl->GridTmp->workbook().page(s).name(), kThisYear));
        importColumn(own.nameColumn + 2, 2);
        ASSERT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n'));
    }

    // The cash-flow statement of 2010 derived: offered on the period columns of its sheet, the
    // required items entered in the dialog.
    FrmZl->GridTmp->setActiveSheet(2);
    FrmZl->GridTmp->setActiveCell(1, 1);
    ASSERT_EQ(FrmZl->GridTmp->popupMenu(), FrmZl->bsSkinPopupMenu2);
    answerNextModal([](QWidget *modal) {
        ASSERT_EQ(modal, FrmBt);
        FrmBt->CombGm->setCurrentIndex(1);  // 一般纳税人
        FrmBt->EditZfgz->insert(QStringLiteral("1,268,000.00"));
        FrmBt->EditLjZj->insert(QStringLiteral("412,000"));
        FrmBt->bsSkinSpeedButton1->click();
    });
    FrmZl->GridTmp->popupMenu()->actions().value(0)->trigger();
    ASSERT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n'));
    EXPECT_FALSE(FrmBt->isVisible());

    // " 保存数据" to a new workbook, which becomes the connected one.
    const QString organised = dir.filePath(QStringLiteral("整理后报表.xls"));
    answerNextModal(chooseFile(organised));
    FrmZl->bsSkinSpeedButton1->click();
    ASSERT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n'));
    ASSERT_TRUE(QFile::exists(organised));
    EXPECT_EQ(FrmMain->DataFileName(), organised);
    // Descending by bytes: the untouched placeholder of the third column sorts first.
    EXPECT_EQ(FrmMain->PnlTime->Periods(), (QStringList{QStringLiteral("期间1"), kThisYear, kLastYear}));

    // What another reader sees in the saved workbook.
    QString xlrd;
    const SavedRows saved = readSaved(organised, &xlrd);
    ASSERT_FALSE(xlrd.startsWith(QStringLiteral("FAILED"))) << xlrd;
    for (const char *sheet : {"资产负债表", "利润表", "现金流量表"}) {
        const auto header = saved.find(QString::fromUtf8(sheet) + QStringLiteral("|项目"));
        ASSERT_NE(header, saved.end()) << sheet << "\n" << xlrd;
        EXPECT_EQ(header->second.join(u'|'), QStringLiteral("2010年|-|2009年|-|期间1|-")) << sheet;
    }
    expectLines(saved, "资产负债表", kBalance, int(std::size(kBalance)));
    expectLines(saved, "利润表", kIncome, int(std::size(kIncome)));
    expectOthersEmpty(saved, "资产负债表", kBalance, int(std::size(kBalance)));
    expectOthersEmpty(saved, "利润表", kIncome, int(std::size(kIncome)));
    const struct { const char *item; double thisYear; } cashFlow[] = {
        {"支付给职工以及为职工支付的现金", 1268000.00},
        // Worked out by hand from the statements: the indirect method on the year's changes,
        // the depreciation entered, the dividends as net profit less retained earnings' growth.
        {"经营活动产生的现金流量净额", 1853420.30},
        {"投资活动产生的现金流量净额", -842000.00},
        {"筹资活动产生的现金流量净额", -629250.00},
        {"现金及现金等价物净增加额", 382170.30},
        {"期初现金及现金等价物余额", 2874310.20},
        {"期末现金及现金等价物余额", 3256480.50},
    };
    for (const auto &line : cashFlow) {
        const auto found = saved.find(QStringLiteral("现金流量表|") + QString::fromUtf8(line.item));
        ASSERT_NE(found, saved.end()) << line.item;
        EXPECT_NEAR(found->second[0].toDouble(), line.thisYear, 0.005) << line.item;
        EXPECT_EQ(found->second[2], QString()) << line.item;  // only 2010 was derived
    }

    // 数据查看 shows the connected workbook's balance sheet with the period names as captions.
    QAction *dataView = menuCommand(FrmMain->menuBar(), QStringLiteral("数据查看"));
    ASSERT_TRUE(dataView && FrmDateView);
    dataView->trigger();
    const int balanceTable = FrmDateView->CombTabName->findText(QStringLiteral("资产负债表$"));
    ASSERT_GE(balanceTable, 0);
    FrmDateView->CombTabName->setCurrentIndex(balanceTable);
    emit FrmDateView->CombTabName->activated(balanceTable);
    const QueryModel &grid = *FrmDateView->DsData;
    QStringList captions;
    for (int col = 0; col < grid.columnCount(); ++col)
        captions << grid.headerData(col, Qt::Horizontal).toString();
    EXPECT_EQ(captions.mid(0, 4), (QStringList{QStringLiteral("项目"), kThisYear, kLastYear, QStringLiteral("期间1")}));
    int totalRow = 0;
    while (totalRow < grid.rowCount() && grid.index(totalRow, 0).data().toString() != QStringLiteral("资产总计"))
        ++totalRow;
    EXPECT_EQ(grid.index(totalRow, 1).data().toString(), QStringLiteral("14235981.25"));
    ASSERT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n'));

    // The full diagnosis over 2010 against 2009.
    PeriodPanel &periods = *FrmMain->PnlTime;
    periods.ListAll()->setCurrentRow(1);
    periods.SetAnalysisPeriod();
    periods.ListAll()->setCurrentRow(2);
    periods.AddReferencePeriod();
    ASSERT_EQ(periods.AnalysisPeriods(), QStringList{kThisYear});
    ASSERT_EQ(periods.ReferencePeriods(), QStringList{kLastYear});
    FrmMain->bsSkinSpeedButton3->click();
    ASSERT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n'));

    const struct { const char *id; QStringList expected; } modules[] = {
        {"11", {"1,423.60万元", "778.60万元", "占54.69%", "与2009年相比，资产总计增加120.35万元，增长9.23%"}},
        {"12", {"482.27万元", "占33.88%"}},
        {"21", {"流动比率为2.76，达到2的经验标准"}},
        {"23", {"资产负债率为33.88%，低于40%"}},
    };
    for (ReportView *view : {FrmMain->RVView, FrmMain->RvOutView}) {
        SCOPED_TRACE(view->objectName().toStdString());
        for (const auto &module : modules) {
            const QString text = testsupport::ReportSection(view->document(), QLatin1String(module.id));
            for (const QString &expected : module.expected)
                EXPECT_TRUE(text.contains(expected)) << module.id << " " << expected << "\n" << text;
            // With two periods there is no second reference period, and the modules say so.
            EXPECT_FALSE(text.contains(QStringLiteral("N/A"))) << module.id << "\n" << text;
        }
    }

    // 导出到Word, the save dialog answered; LibreOffice Writer reads the company's figures.
    QAction *exportWord = menuCommand(FrmMain->menuBar(), QStringLiteral("导出到Word"));
    ASSERT_NE(exportWord, nullptr);
    const QString doc = dir.filePath(QStringLiteral("诊断报告.doc"));
    answerNextModal(chooseFile(dir.filePath(QStringLiteral("诊断报告"))));  // typed without ".doc"
    exportWord->trigger();
    ASSERT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n'));
    ASSERT_TRUE(QFile::exists(doc));
    if (QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty())
        GTEST_SKIP() << "LibreOffice is not installed";
    const QString converted = run(QStringLiteral("soffice"),
                                  {QStringLiteral("-env:UserInstallation=file://") + dir.filePath(QStringLiteral("profile")),
                                   QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                                   QStringLiteral("txt:Text (encoded):UTF8"), QStringLiteral("--outdir"),
                                   dir.filePath(QStringLiteral("out")), doc},
                                  180000);
    ASSERT_FALSE(converted.startsWith(QStringLiteral("FAILED"))) << converted;
    QFile text(dir.filePath(QStringLiteral("out/诊断报告.txt")));
    ASSERT_TRUE(text.open(QIODevice::ReadOnly)) << converted;
    const QString written = QString::fromUtf8(text.readAll());
    for (const char *expected : {"一、财务状况分析", "1、资产结构分析", "1,423.60", "资产负债率为33.88%",
                                 "流动比率为2.76"})
        EXPECT_TRUE(written.contains(QString::fromUtf8(expected))) << expected << "\n" << written;
}

// The menu commands that show a window bring it back when it was minimised; the overall-analysis
// button's look stays its own, off the data-setup windows' buttons of the same object name.
TEST_F(UserWorkflowTest, MenuWindowsComeBackAndButtonsKeepTheirOwnLook)
{
    ApplyApplicationStyle(*qApp);
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_NE(FrmPrintView, nullptr);
    const std::pair<const char *, QWidget *> windows[] = {{"数据整理", FrmZl}, {"打印预览", FrmPrintView}};
    for (const auto &[caption, window] : windows) {
        SCOPED_TRACE(caption);
        QAction *command = menuCommand(FrmMain->menuBar(), QString::fromUtf8(caption));
        ASSERT_NE(command, nullptr);
        command->trigger();
        ASSERT_TRUE(window->isVisible());
        window->showMinimized();
        QCoreApplication::processEvents();
        ASSERT_TRUE(window->windowState() & Qt::WindowMinimized);
        command->trigger();
        EXPECT_FALSE(window->windowState() & Qt::WindowMinimized);
        EXPECT_TRUE(window->isVisible());
    }
    EXPECT_TRUE(FrmPrintView->windowState() & Qt::WindowMaximized);

    auto looksOwn = [](QPushButton *button) {
        button->ensurePolished();
        return button->font().bold() && button->palette().color(QPalette::ButtonText) == QColor(Qt::white);
    };
    EXPECT_TRUE(looksOwn(FrmMain->bsSkinSpeedButton3));
    for (QPushButton *other : {FrmZl->bsSkinSpeedButton3, FrmPP->bsSkinSpeedButton3}) {
        EXPECT_EQ(other->objectName(), FrmMain->bsSkinSpeedButton3->objectName());
        EXPECT_FALSE(looksOwn(other)) << other->text().toStdString();
        EXPECT_FALSE(other->font().bold()) << other->text().toStdString();
    }
}
