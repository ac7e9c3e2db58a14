// The workbook connection: the period sort, the company name of a path, and "数据连接" /
// "数据断开" on workbooks written by python3-xlwt and gnumeric, with the failure states.
#include "shell/dataconnection.h"

#include "common/gbk.h"
#include "shell/periodpanel.h"
#include "tests/support/samplecompany.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QProcess>
#include <QTimer>

#include <functional>

using namespace corvanta;

namespace {

// Decodes each literal as UTF-8, so Chinese period texts compare equal to what the code under test
// produces.
QStringList L(std::initializer_list<const char *> texts)
{
    QStringList list;
    for (const char *t : texts)
        list << QString::fromUtf8(t);
    return list;
}

// Builds an absolute path into the db fixtures folder.
QString fixture(const char *name)
{
    return QStringLiteral(CORVANTA_FIXTURES "/db/") + QString::fromUtf8(name);
}

// Answers the modal dialogs that come up while a command runs, one step per dialog, in order.
// A dialog that a step left open (or that no step expects) is rejected after a few seconds and
// counted, so that a test fails instead of hanging in the dialog's event loop.
class ModalScript
{
public:
    using Step = std::function<void(QWidget *)>;
    // The timer keeps firing inside a modal dialog's own event loop, so poll sees each dialog
    // while the command is still blocked in it.
    explicit ModalScript(QList<Step> steps) : mSteps(std::move(steps))
    {
        QObject::connect(&mTimer, &QTimer::timeout, [this] { poll(); });
        mTimer.start(10);
    }
    // Counts dialogs that had to be rejected for lack of a step or because their step left them
    // open.
    ~ModalScript() { EXPECT_EQ(mLeftOpen, 0) << "dialogs left open"; }
    // Number of steps already run, one per dialog seen.
    int done() const { return mDone; }

private:
    // At one poll every 10 ms, 500 polls is about five seconds before a dialog is rejected.
    static constexpr int kPatiencePolls = 500;

    void poll()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        // A dialog is new only if it is a different widget from the last one handled. It then gets
        // the next unused step.
        if (modal != mLast && mDone < mSteps.size()) {
            mLast = modal;
            mPolls = 0;
            mSteps.at(mDone++)(modal);
        } else if (++mPolls > kPatiencePolls) {
            ++mLeftOpen;
            // The counter restarts, so a widget that stays open after reject or close is counted
            // again after another five seconds.
            mPolls = 0;
            if (auto *dialog = qobject_cast<QDialog *>(modal))
                dialog->reject();
            else
                modal->close();
        }
    }
    QList<Step> mSteps;
    QTimer mTimer;
    // Used only for comparison with the current modal widget and never dereferenced.
    QWidget *mLast = nullptr;
    int mDone = 0;
    int mPolls = 0;
    int mLeftOpen = 0;
};

// Types path into a file dialog's name field and accepts, as a user does. (selectFile() leaves
// the field alone while it has the focus, and the dialog then stays open.)
void chooseFile(QWidget *w, const QString &path)
{
    auto *dialog = qobject_cast<QFileDialog *>(w);
    auto *name = dialog ? dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")) : nullptr;
    // If w is not a file dialog, the ASSERT returns early and leaves the dialog open, so
    // ModalScript rejects it and its destructor reports the failure.
    ASSERT_NE(name, nullptr);
    name->setText(path);
    static_cast<QDialog *>(dialog)->accept();  // the file dialog's own accept, which reads the field
}

struct Fixture {
    PeriodPanel panel;
    DataConnection data;
    QString company;

    // A connected workbook and a chosen analysis and reference period.
    void connectOrganised()
    {
        // After connecting, the period list is 2009年, 2008年, 2007年. Row 1 (2008年) becomes the
        // analysis period and row 2 (2007年) the reference period.
        ASSERT_TRUE(data.ConnectFile(fixture("organised.xls"), panel, company));
        panel.ListAll()->setCurrentRow(1);
        panel.SetAnalysisPeriod();
        panel.ListAll()->setCurrentRow(2);
        panel.AddReferencePeriod();
    }
};

}  // namespace

TEST(SortPeriods, DescendingByGbkBytes)
{
    struct Case {
        const char *what;
        QStringList before;
        QStringList after;
    };
    // Order is descending by GBK bytes, not numbers. For example, 9月 comes first because byte '9'
    // is greater than '1', and 11月 precedes 10月 because the second bytes are '1' and '0'. Equal
    // texts keep their relative order.
    const Case cases[] = {
        {"years", L({"2007年", "2009年", "2008年"}), L({"2009年", "2008年", "2007年"})},
        {"a prefix is smaller", L({"2008", "2008年"}), L({"2008年", "2008"})},
        {"bytes, not numbers", L({"10月", "9月", "11月"}), L({"9月", "11月", "10月"})},
        {"Chinese, lower, upper, digits", L({"1", "A", "甲", "a"}), L({"甲", "a", "A", "1"})},
        {"equal entries stay", L({"2008年", "2007年", "2008年"}), L({"2008年", "2008年", "2007年"})},
        {"empty text is smallest", L({"", "2007年"}), L({"2007年", ""})},
        {"nothing to sort", {}, {}},
    };
    for (const Case &c : cases) {
        QStringList list = c.before;
        // Sorts the list in place.
        SortPeriods(list);
        EXPECT_EQ(list, c.after) << c.what;
    }
}

TEST(FileBaseName, TextAfterTheLastSeparatorUpToTheFirstDot)
{
    const QString joe = fromGbk(QByteArray("\x81\x5c"));  // second GBK byte 0x5C
    // The GBK pair must decode to exactly one character for the 0x5C case to test what it names.
    ASSERT_EQ(joe.size(), 1);
    struct Case {
        const char *what;
        QString path;
        QString name;
    };
    // The base name is the text after the last slash or backslash, up to the first dot. For
    // example, D:\a.b\乙公司.2009.xls gives 乙公司.2009.xls, then 乙公司.
    const Case cases[] = {
        {"backslashes", QStringLiteral("D:\\数据\\甲公司.xls"), QStringLiteral("甲公司")},
        {"dot in a folder", QStringLiteral("D:\\a.b\\乙公司.2009.xls"), QStringLiteral("乙公司")},
        {"two dots", QStringLiteral("D:\\报表\\甲公司.2009.xls"), QStringLiteral("甲公司")},
        {"slashes", QStringLiteral("/home/u/丙公司.xls"), QStringLiteral("丙公司")},
        {"mixed", QStringLiteral("/home/u\\x.y/丁公司.xls"), QStringLiteral("丁公司")},
        {"no dot: the whole name", QStringLiteral("D:\\a.b\\丙公司"), QStringLiteral("丙公司")},
        {"no separator", QStringLiteral("甲公司.xls"), QStringLiteral("甲公司")},
        {"neither", QStringLiteral("甲公司"), QStringLiteral("甲公司")},
        {"leading dot", QStringLiteral("/x/.xls"), QString()},
        {"trailing separator", QStringLiteral("/x/y/"), QString()},
        {"0x5C second byte ends the scan", QStringLiteral("/d/甲") + joe + QStringLiteral("公司.xls"), QStringLiteral("公司")},
        {"outside GBK kept", QStringLiteral("/d/\U0001F600公司.xls"), QStringLiteral("\U0001F600公司")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FileBaseName(c.path), c.name) << c.what;
}

// The company name is the file name up to its first dot, so organised-gnumeric.xls gives
// organised-gnumeric.
TEST(DataConnection, ConnectingListsThePeriodsAndNamesTheCompany)
{
    struct Case {
        const char *file;
        QStringList periods;
    };
    const Case cases[] = {
        {"organised.xls", L({"2009年", "2008年", "2007年"})},
        {"organised-gnumeric.xls", L({"2009年", "2008年", "2007年"})},
        // A repeated header is named by its column (F3), as every field of a sheet needs its own name.
        {"equalheaders.xls", L({"F3", "2008年", "2008"})},
    };
    for (const Case &c : cases) {
        Fixture f;
        QString error;
        ASSERT_TRUE(f.data.ConnectFile(fixture(c.file), f.panel, f.company, &error)) << c.file << error.toStdString();
        EXPECT_EQ(f.panel.Periods(), c.periods) << c.file;
        EXPECT_EQ(f.company, QString::fromUtf8(c.file).section(QLatin1Char('.'), 0, 0)) << c.file;
        EXPECT_EQ(f.data.DataFileName(), fixture(c.file));
        // The connection string is the fixed provider text with the data file path inserted.
        EXPECT_EQ(f.data.DataConnStr(), QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + fixture(c.file)
                                            + QStringLiteral(";Extended Properties=Excel 8.0;Persist Security Info=False"));
        EXPECT_TRUE(f.data.AdoConDb().isConnected());
    }
}

TEST(DataConnection, FailureStatesAfterARejectedFile)
{
    struct Case {
        const char *file;
        bool connected;
        QStringList periods;
    };
    const QStringList before = L({"2009年", "2008年", "2007年"});
    const Case cases[] = {
        {"notaworkbook.xls", false, before},
        {"missing.xls", false, before},
        {"nobalance.xls", true, {}},
        {"twocolumns.xls", true, L({"2007年", "2009年"})},  // column order, unsorted
    };
    // Each case starts from a connected organised.xls with 2008年 and 2007年 chosen.
    for (const Case &c : cases) {
        Fixture f;
        f.connectOrganised();
        QString error;
        EXPECT_FALSE(f.data.ConnectFile(fixture(c.file), f.panel, f.company, &error)) << c.file;
        EXPECT_FALSE(error.isEmpty()) << c.file;
        // A file that cannot be opened or is no workbook drops the connection and keeps the old
        // periods. The two files that do open stay connected, and their periods replace the list
        // even though the connection is refused.
        EXPECT_EQ(f.data.AdoConDb().isConnected(), c.connected) << c.file;
        EXPECT_EQ(f.panel.Periods(), c.periods) << c.file;
        // The company is never renamed by a rejected file.
        EXPECT_EQ(f.company, QStringLiteral("organised")) << c.file;
        // The file name and connection string already point at the rejected file.
        EXPECT_EQ(f.data.DataFileName(), fixture(c.file)) << c.file;
        EXPECT_TRUE(f.data.DataConnStr().contains(fixture(c.file))) << c.file;
        // The chosen periods stay as they were.
        EXPECT_EQ(f.panel.AnalysisPeriods(), L({"2008年"})) << c.file;
        EXPECT_EQ(f.panel.ReferencePeriods(), L({"2007年"})) << c.file;
    }
}

TEST(DataConnection, ReconnectKeepsTheCompanyAndDisconnectKeepsTheNames)
{
    Fixture f;
    f.connectOrganised();
    // Reconnect replaces the periods but not the company. 2008年 is also in the new list and stays
    // the analysis period.
    ASSERT_TRUE(f.data.Reconnect(fixture("equalheaders.xls"), f.panel));
    EXPECT_EQ(f.company, QStringLiteral("organised"));
    EXPECT_EQ(f.panel.Periods(), L({"F3", "2008年", "2008"}));
    EXPECT_EQ(f.panel.AnalysisPeriods(), L({"2008年"}));

    // Disconnecting empties all three period lists but keeps the file name, connection string and
    // company.
    f.data.DataDisconnect(f.panel);
    EXPECT_FALSE(f.data.AdoConDb().isConnected());
    EXPECT_TRUE(f.panel.Periods().isEmpty());
    EXPECT_TRUE(f.panel.AnalysisPeriods().isEmpty());
    EXPECT_TRUE(f.panel.ReferencePeriods().isEmpty());
    EXPECT_EQ(f.data.DataFileName(), fixture("equalheaders.xls"));
    EXPECT_TRUE(f.data.DataConnStr().contains(fixture("equalheaders.xls")));
    EXPECT_EQ(f.company, QStringLiteral("organised"));

    // Connecting another workbook after the disconnection names the new company.
    ASSERT_TRUE(f.data.ConnectFile(fixture("organised-gnumeric.xls"), f.panel, f.company));
    EXPECT_EQ(f.company, QStringLiteral("organised-gnumeric"));
}

TEST(DataConnection, TheCommandAsksForAFileAndReportsARejectedOne)
{
    Fixture f;
    f.connectOrganised();
    QWidget window;

    // Cancelled: nothing changes.
    QString filter;
    {
        ModalScript script({[&](QWidget *w) {
            auto *dialog = qobject_cast<QFileDialog *>(w);
            ASSERT_NE(dialog, nullptr);
            // The first name filter of the file dialog is captured so the dialog's filter text can
            // be checked after it closes.
            filter = dialog->nameFilters().value(0);
            dialog->reject();
        }});
        f.data.DataConnect(&window, f.panel, f.company);
        EXPECT_EQ(script.done(), 1);
    }
    EXPECT_EQ(filter, QStringLiteral("数据文件(*.xls) (*xls)"));
    EXPECT_EQ(f.data.DataFileName(), fixture("organised.xls"));
    EXPECT_TRUE(f.data.AdoConDb().isConnected());
    EXPECT_EQ(f.panel.Periods(), L({"2009年", "2008年", "2007年"}));

    // A file that is no workbook: the message, then the failure state.
    QString title, text;
    {
        // The file dialog gets a path typed in, then the message box that reports the rejected
        // file is read and accepted. Exactly two dialogs are expected.
        ModalScript script({[&](QWidget *w) { chooseFile(w, fixture("notaworkbook.xls")); },
                            [&](QWidget *w) {
                                auto *box = qobject_cast<QMessageBox *>(w);
                                ASSERT_NE(box, nullptr);
                                title = box->windowTitle();
                                text = box->text();
                                box->accept();
                            }});
        f.data.DataConnect(&window, f.panel, f.company);
        EXPECT_EQ(script.done(), 2);
    }
    EXPECT_EQ(title, QStringLiteral("系统提示"));
    EXPECT_EQ(text, QStringLiteral("不是有效的数据文件！"));
    EXPECT_EQ(f.data.DataFileName(), fixture("notaworkbook.xls"));
    // The failure state is the same as ConnectFile's for this file: disconnected, with the file
    // name updated and the company kept.
    EXPECT_FALSE(f.data.AdoConDb().isConnected());
    EXPECT_EQ(f.company, QStringLiteral("organised"));
}

TEST(DataConnection, TheShippedSampleWorkbookConnectsAndBalances)
{
    const QString sample = testsupport::SampleWorkbook();
    Fixture f;
    QString error;
    ASSERT_TRUE(f.data.ConnectFile(sample, f.panel, f.company, &error)) << error.toStdString();
    EXPECT_EQ(f.company, testsupport::SampleCompany());
    EXPECT_EQ(f.panel.Periods(), L({"2025年", "2024年", "2023年"}));
    // Sheet tables are listed under their names with a trailing $, in workbook order.
    EXPECT_EQ(f.data.AdoConDb().tableNames(),
              L({"资产负债表$", "利润表$", "现金流量表$"}));

    Query q(&f.data.AdoConDb());
    const auto item = [&q](const QString &table, const QString &name, const QString &period) {
        // The period text is the column name and the table is the sheet name plus $. The item is
        // bound as a parameter, and the sum adds every row carrying that item.
        q.setSql(QStringLiteral("select sum([%1]) from [%2$] where [项目]=:item").arg(period, table));
        q.setParameter(QStringLiteral("item"), name);
        EXPECT_TRUE(q.open()) << q.errorString().toStdString();
        return q.value(0).toDouble();
    };
    for (const QString &p : f.panel.Periods()) {
        const double assets = item(QStringLiteral("资产负债表"), QStringLiteral("资产总计"), p);
        EXPECT_GT(assets, 0.0);
        // Total assets must equal liabilities plus owner's equity within 0.005 for each period.
        EXPECT_NEAR(assets, item(QStringLiteral("资产负债表"), QStringLiteral("负债合计"), p)
                                + item(QStringLiteral("资产负债表"), QStringLiteral("所有者权益（或股东权益）合计"), p), 0.005);
        // Cash on the balance sheet must equal the closing cash on the cash flow statement
        // exactly.
        EXPECT_DOUBLE_EQ(item(QStringLiteral("资产负债表"), QStringLiteral("货币资金"), p),
                         item(QStringLiteral("现金流量表"), QStringLiteral("期末现金及现金等价物余额"), p));
        EXPECT_GT(item(QStringLiteral("利润表"), QStringLiteral("净利润"), p), 0.0);
    }

    // Another reader sees the same workbook.
    QProcess xlrd;
    // xlrd reads the same file independently. It checks the sheet order, the three period headers,
    // and that the asset total row equals the liabilities-and-equity total row in columns 1 to 3.
    xlrd.start(QStringLiteral("/usr/bin/python3"),
               {QStringLiteral("-c"),
                QStringLiteral("import sys, xlrd\n"
                               "b = xlrd.open_workbook(sys.argv[1])\n"
                               "s = b.sheet_by_name('资产负债表')\n"
                               "rows = {s.cell_value(r, 0): s.row_values(r) for r in range(1, s.nrows)}\n"
                               "print(b.sheet_names(), s.row_values(0)[1:4])\n"
                               "print(rows['资产总计'][1:4] == rows['负债和所有者权益（或股东权益）总计'][1:4])\n"),
                sample});
    ASSERT_TRUE(xlrd.waitForFinished(30000));
    const QString out = QString::fromUtf8(xlrd.readAllStandardOutput());
    EXPECT_EQ(xlrd.exitCode(), 0) << xlrd.readAllStandardError().toStdString();
    // The printed Python list and bool are compared as exact text, including the final newline.
    EXPECT_EQ(out, QStringLiteral("['资产负债表', '利润表', '现金流量表'] ['2025年', '2024年', '2023年']\nTrue\n"));
}
