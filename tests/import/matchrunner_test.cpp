#include "import/itemsynonyms.h"
#include "import/matchrunner.h"
#include "import/matchtable.h"
#include "sheet/workbook.h"
#include "sheet/workbooktext.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace corvanta;

namespace {

QString S(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

void build(Workbook &book, const char *description)
{
    QString error;
    ASSERT_TRUE(BuildWorkbook(S(description), book, &error)) << error.toStdString();
}

// Source names in column B of sheet 1 (column A holds codes); sheet 0 is another statement.
const char *kSource = R"(sheet 其他
row 1 x	营业收入
sheet 资产负债表
row 1 编码	项目	期末数
row 2 101	货币资金	100
row 3 102	 应收帐款 	200
row 4 103	预收帐款	300
row 5 104	经营活动现金流入小计	400
row 6 105	期初余额	500
row 7 106		600
row 8 107	存货跌价准备	700
row 9 108	应收帐款(净额)	800
)";

// Standard items of the organised balance sheet (sheet 0).
const char *kOrganised = R"(sheet 资产负债表
row 1 项目	2009年
row 2 货币资金
row 3 应收账款
row 4 预收款项
row 5 现金流入小计
row 6 期末余额
row 7 存货
row 8 
row 9 固定资产
sheet 利润表
row 1 项目
row 2 营业收入
)";

const char *kTable = R"(sheet 资产负债表
row 1 匹配项目	标准项目	匹配度	数据表	数据行	名称列
sheet 利润表
row 1 匹配项目	标准项目	匹配度	数据表	数据行	名称列
sheet 现金流量表
row 1 匹配项目	标准项目	匹配度	数据表	数据行	名称列
)";

struct Fixture {
    Workbook source, organised, book;
    MatchTable table{book};
    MatchRunner runner{source, organised, table};
    qint64 maximum = -1, position = 0;
    int pumps = 0, finishes = 0;
    std::function<void()> onPump;

    Fixture()
    {
        build(source, kSource);
        build(organised, kOrganised);
        build(book, kTable);
        source.setActiveSheet(1);
    }
    MatchRunner::Progress progress()
    {
        return {[this](qint64 m) { maximum = m; position = 0; },
                [this](qint64 steps) { position += steps; },
                [this] { ++pumps; if (onPump) onPump(); },
                [this] { ++finishes; }};
    }
    QString record(int row) const
    {
        QStringList texts;
        for (int col = 0; col <= 5; ++col)
            texts << book.sheet(0)->text(col, row);
        return texts.join(QLatin1Char('|'));
    }
};

}  // namespace

TEST(MatchRunner, RecordsTheBestSourceRowOfEveryItem)
{
    Fixture f;
    ASSERT_TRUE(f.runner.AutoMatchColumn(1, f.progress()));
    EXPECT_EQ(f.record(1), S("货币资金||100.00%|1|1|1"));
    // The untrimmed source text; the first row to reach 100 keeps it (row 8 scores 100 too).
    EXPECT_EQ(f.record(2), S(" 应收帐款 ||100.00%|1|2|1"));
    EXPECT_EQ(f.record(3), S("预收帐款||100.00%|1|3|1"));
    EXPECT_EQ(f.record(4), S("经营活动现金流入小计||80.50%|1|4|1"));
    // Stored below 80: score only.
    EXPECT_EQ(f.record(5), S("||75.00%|||"));
    EXPECT_EQ(f.record(6), S("||66.67%|||"));
    // An empty item name never gets a score. 固定资产 shares only 资 with 货币资金, whose row
    // is 货币资金's full match and so counts for no other item.
    EXPECT_EQ(f.record(7), S("|||||"));
    EXPECT_EQ(f.record(8), S("|||||"));
    EXPECT_EQ(f.maximum, 9 * 8);  // source rows 0 to 8, items 1 to 8
    EXPECT_EQ(f.position, f.maximum);
    EXPECT_GE(f.pumps, 8);        // at least once per item
    EXPECT_EQ(f.finishes, 1);
    EXPECT_TRUE(f.book.sheet(1)->text(2, 1).isEmpty());  // other sheets untouched
}

TEST(MatchRunner, EarlierResultsAreReplacedOnlyByStrictlyHigherScores)
{
    Fixture f;
    MatchTable &t = f.table;
    t.SetMatchPercent(4, 0, 85);            // above this run's 80.50
    t.SetMatchText(4, 0, S("手工"));
    t.SetMatchSource(4, 0, 0, 9, 0);
    t.SetMatchPercent(5, 0, 75);            // equal: kept
    t.SetMatchPercent(6, 0, 20);            // lower: replaced, still below 80
    t.SetMatchText(6, 0, S("旧"));
    t.SetManualMatch(1, 0, S("手选"), 0, 3, 4);  // settled: never compared
    ASSERT_TRUE(f.runner.AutoMatchColumn(1, f.progress()));
    EXPECT_EQ(f.record(4), S("手工||85.00%|0|9|0"));
    EXPECT_EQ(f.record(5), S("||75.00%|||"));
    EXPECT_EQ(f.record(6), S("旧||66.67%|||"));
    EXPECT_EQ(f.record(1), S("手选||100%|0|3|4"));
    EXPECT_EQ(f.position, f.maximum);          // the settled row advances by the source rows
    EXPECT_GE(f.pumps, 8);
}

TEST(MatchRunner, RunsOnTheSheetsShownAtItsStartAndRefusesASecondRun)
{
    Fixture f;
    int refused = 0;
    f.onPump = [&] {
        f.source.setActiveSheet(0);     // the user shows other sheets meanwhile
        f.organised.setActiveSheet(1);
        if (!f.runner.AutoMatchColumn(1, f.progress()))
            ++refused;
    };
    ASSERT_TRUE(f.runner.AutoMatchColumn(1, f.progress()));
    EXPECT_EQ(refused, f.pumps);
    EXPECT_TRUE(f.runner.errorString().isEmpty());
    EXPECT_EQ(f.record(1), S("货币资金||100.00%|1|1|1"));
    EXPECT_TRUE(f.book.sheet(1)->text(2, 1).isEmpty());
    EXPECT_FALSE(f.runner.isRunning());
}

// The names are read when the run starts: workbooks replaced meanwhile change nothing of it.
TEST(MatchRunner, WorkbooksReplacedDuringTheRunLeaveItsNamesAsTheyWere)
{
    Fixture f;
    f.onPump = [&] {
        if (f.pumps == 3) {
            build(f.source, "sheet 唯一\nrow 1 货币资金\n");  // sheet 1 is gone now
            build(f.organised, "sheet 唯一\nrow 1 项目\n");
        }
    };
    ASSERT_TRUE(f.runner.AutoMatchColumn(1, f.progress()));
    EXPECT_EQ(f.record(1), S("货币资金||100.00%|1|1|1"));
    EXPECT_EQ(f.record(2), S(" 应收帐款 ||100.00%|1|2|1"));
    EXPECT_EQ(f.record(4), S("经营活动现金流入小计||80.50%|1|4|1"));
}

TEST(MatchRunner, AMissingTableSheetStopsTheRun)
{
    Fixture f;
    build(f.organised, "sheet A\nsheet B\nsheet C\nsheet D\nrow 1 项目\nrow 2 货币资金\n");
    f.organised.setActiveSheet(3);
    EXPECT_FALSE(f.runner.AutoMatchColumn(1, f.progress()));
    EXPECT_EQ(f.runner.errorString(), S("非法页码"));
    EXPECT_EQ(f.finishes, 1);
    EXPECT_FALSE(f.runner.isRunning());
    // The income statement against source sheet 0 of the same workbooks.
    Fixture g;
    g.organised.setActiveSheet(1);
    g.source.setActiveSheet(0);
    ASSERT_TRUE(g.runner.AutoMatchColumn(1, g.progress()));
    EXPECT_EQ(g.book.sheet(1)->text(0, 1), S("营业收入"));
    EXPECT_EQ(g.book.sheet(1)->text(2, 1), S("100.00%"));
    EXPECT_EQ(g.maximum, 1);
}

namespace {

void buildFromSource(Workbook &book, const char *relative)
{
    QFile file(S(CORVANTA_SOURCE_DIR "/") + S(relative));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << relative;
    QString error;
    ASSERT_TRUE(BuildWorkbook(QString::fromUtf8(file.readAll()), book, &error)) << error.toStdString();
}

}  // namespace

// The shipped template against the sample company's workbook, which uses the standard names:
// every item of every statement finds its own name at 100%; the repeat of the operating net
// in the 补充资料, whose bracketed qualifier matching ignores, finds the line it repeats.
TEST(MatchRunner, ShippedTemplateMatchesTheSampleWorkbookFully)
{
    Workbook source, organised, book;
    buildFromSource(source, "data/workbooks/江苏澄锐精密机械股份有限公司.txt");
    buildFromSource(organised, "data/formats/Data.txt");
    buildFromSource(book, "data/matchtables/MatchTable.txt");
    MatchTable table(book);
    MatchRunner runner(source, organised, table);
    MatchRunner::Progress quiet;
    quiet.pump = [] {};
    for (int s = 0; s < 3; ++s) {
        source.setActiveSheet(s);
        organised.setActiveSheet(s);
        ASSERT_TRUE(runner.AutoMatchColumn(0, quiet));
        for (int row = 1; row < organised.sheet(s)->usedRowCount(); ++row) {
            const MatchRecord record = table.ReadMatchRecord(row, s);
            QString own = organised.sheet(s)->text(0, row);
            if (own == S("经营活动产生的现金流量净额（间接法）"))
                own = S("经营活动产生的现金流量净额");
            EXPECT_EQ(source.sheet(s)->text(0, record.MatchRow), own) << s << " " << row;
            EXPECT_EQ(record.MatchSheet, s);
            EXPECT_DOUBLE_EQ(table.MatchPercent(row, s), 100.0);
        }
    }
}

// A user's own balance sheet written by xlwt: names in column B with old and variant wording.
TEST(MatchRunner, UserWorkbookFromXlwtMatchesTheStandardItems)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(S("用户.xls"));
    const QString script = S(R"(
import sys, xlwt
book = xlwt.Workbook(encoding='utf-8')
s = book.add_sheet('资产负债表')
names = ['资产', '一、流动资产：', '  货币资金', '应收帐款（净额）', '预付帐款', '其它应收款',
         '存货', '流动资产合计', '固定资产(原价)', '预收帐款', '预计非流动负债', 2009]
for r, name in enumerate(names):
    s.write(r, 0, r)
    s.write(r, 1, name)
    s.write(r, 2, xlwt.Formula('A%d*10' % (r + 1)))
book.save(sys.argv[1])
)");
    QProcess python;
    python.start(S("/usr/bin/python3"), {S("-"), path});
    python.write(script.toUtf8());
    python.closeWriteChannel();
    ASSERT_TRUE(python.waitForFinished(60000));
    ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();

    Workbook source, organised, book;
    ASSERT_TRUE(source.load(path)) << source.errorString().toStdString();
    buildFromSource(organised, "data/formats/Data.txt");
    buildFromSource(book, "data/matchtables/MatchTable.txt");
    MatchTable table(book);
    MatchRunner runner(source, organised, table);
    ASSERT_TRUE(runner.AutoMatchColumn(1));

    auto matchedRow = [&](const char *item) {
        const Sheet &items = *organised.sheet(0);
        for (int row = 1; row < items.usedRowCount(); ++row) {
            if (items.text(0, row) == S(item))
                return table.MatchPercent(row, 0) >= 80 ? table.ReadMatchRecord(row, 0).MatchRow : -1;
        }
        return -2;
    };
    EXPECT_EQ(matchedRow("货币资金"), 2);
    EXPECT_EQ(matchedRow("应收账款"), 3);
    EXPECT_EQ(matchedRow("预付款项"), 4);
    EXPECT_EQ(matchedRow("其他应收款"), 5);
    EXPECT_EQ(matchedRow("存货"), 6);
    EXPECT_EQ(matchedRow("流动资产合计"), 7);
    EXPECT_EQ(matchedRow("固定资产"), 8);
    EXPECT_EQ(matchedRow("预收款项"), 9);
    EXPECT_EQ(matchedRow("预计负债"), 10);
    EXPECT_EQ(matchedRow("商誉"), -1);
    EXPECT_EQ(book.sheet(0)->text(0, 1), S("  货币资金"));  // the source text as it stands
}

namespace {

// Matches the standard items against name column 0 of the one-sheet source and gives, per item
// (counted from 1), "row|score|text" as the record holds them (row -1 and no text below 80).
struct SmallRun {
    Workbook source, organised, book;
    MatchTable table{book};
    ItemSynonyms synonyms;

    SmallRun(const char *source_, const QStringList &items)
    {
        build(source, source_);
        QString description = S("sheet 资产负债表\nrow 1 项目\n");
        for (int i = 0; i < items.size(); ++i)
            description += S("row %1 %2\n").arg(i + 2).arg(items[i]);
        build(organised, description.toUtf8().constData());
        build(book, kTable);
    }
    QString result(int item) const
    {
        const int row = item;  // item k (from 1) stands on organised row k
        const bool matched = table.MatchPercent(row, 0) >= 80;
        return S("%1|%2|%3").arg(matched ? table.ReadMatchRecord(row, 0).MatchRow : -1)
            .arg(book.sheet(0)->text(2, row), book.sheet(0)->text(0, row));
    }
    void run(int nameColumn = 0)
    {
        MatchRunner runner(source, organised, table);
        runner.setSynonyms(&synonyms);
        MatchRunner::Progress quiet;
        quiet.pump = [] {};
        ASSERT_TRUE(runner.AutoMatchColumn(nameColumn, quiet));
    }
};

}  // namespace

// A row that is one item's full match goes to no other item on a lower score: that item takes
// its next best row at 80 or more, or stays unmatched with the score of its best free row.
TEST(MatchRunner, AFullMatchRowIsNotGivenToAnotherItem)
{
    SmallRun f("sheet 表\nrow 1 固定资产\t100\nrow 2 固定资产清理损益净额\t5\nrow 3 其他应收款\t7\n"
               "row 4 应收账款\t8\nrow 5 应收账款(净额)\t8\n",
               {S("固定资产清理"), S("固定资产"), S("其他应付款"), S("其他应收款"), S("应收账款（净额）"),
                S("应收账款"), S("固定资产净额")});
    f.run();
    EXPECT_EQ(f.result(1), S("1|80.00%|固定资产清理损益净额"));  // 83.33 on row 0 without the rule
    EXPECT_EQ(f.result(2), S("0|100.00%|固定资产"));
    EXPECT_EQ(f.result(3), S("-1||"));                          // 80.00 on 其他应收款's row
    EXPECT_EQ(f.result(4), S("2|100.00%|其他应收款"));
    // Two items whose full match is the same row both keep it; the first full row wins.
    EXPECT_EQ(f.result(5), S("3|100.00%|应收账款"));
    EXPECT_EQ(f.result(6), S("3|100.00%|应收账款"));
    // A row that is no item's full match stays open to every item.
    EXPECT_EQ(f.result(7), S("1|80.00%|固定资产清理损益净额"));
}

// A settled record (a hand match, or a full match of an earlier run) holds its row the same way,
// when it points into the name column of the run.
TEST(MatchRunner, ASettledRecordKeepsItsRowFromOtherItems)
{
    for (const int settledColumn : {0, 1}) {
        SmallRun f("sheet 表\nrow 1 固定资产\t100\n", {S("固定资产清理"), S("固定资产")});
        f.table.SetManualMatch(2, 0, S("固定资产"), 0, 0, settledColumn);
        f.run();
        EXPECT_EQ(f.result(1), settledColumn == 0 ? S("-1||") : S("0|83.33%|固定资产")) << settledColumn;
    }
}

// A name printed over two rows, the first without values: matched to the row with the values,
// recording both texts, when the joined name scores higher than either row on its own; the two
// rows are then read as one name by every item. A heading ("非流动负债：") names no item.
TEST(MatchRunner, ANameOverTwoRowsMatchesTheRowWithTheValues)
{
    SmallRun f("sheet 表\n"
               "row 1 资产\t\t负债和所有者权益\n"                  // two-sided: B empty, C a name
               "row 2 交易性金融资产\t\t\n"                        // an item without values
               "row 3 衍生金融资产\t5\n"
               "row 4 负债和所有者权益\t\t-\n"                     // "-" is no value
               "row 5 （或股东权益）总计\t1,500.00\n"              // a number as text
               "row 6 以公允价值计量且其变动计入\t12\n"            // values on the first row
               "row 7 当期损益的金融负债\n"
               "row 8 投资收益（损失以“－”号填列）\t9\n"
               "row 9 其中：对联营企业和合营企业的\t七、3\n"       // a note reference, no values
               "row 10 投资收益\t4\n"
               "row 11 非流动负债：　\n"
               "row 12 非流动负债合计\t七、4\t6\n",
               {S("负债和所有者权益（或股东权益）总计"), S("交易性金融资产"), S("衍生金融资产"), S("交易性金融负债"),
                S("投资收益"), S("对联营企业和合营企业的投资收益"), S("其他非流动负债"), S("非流动负债合计")});
    f.synonyms.add(S("以公允价值计量且其变动计入当期损益的金融负债"), S("交易性金融负债"));
    f.run();
    EXPECT_EQ(f.result(1), S("4|100.00%|负债和所有者权益（或股东权益）总计"));
    EXPECT_EQ(f.result(2), S("1|100.00%|交易性金融资产"));
    EXPECT_EQ(f.result(3), S("2|100.00%|衍生金融资产"));
    EXPECT_EQ(f.result(4), S("-1|50.79%|"));
    EXPECT_EQ(f.result(5), S("7|100.00%|投资收益（损失以“－”号填列）"));
    // 投资收益 alone would be 投资收益's full match, and so out of reach.
    EXPECT_EQ(f.result(6), S("9|94.12%|其中：对联营企业和合营企业的投资收益"));
    EXPECT_EQ(f.result(7), S("-1|25.40%|"));  // 85.71 on the heading, 71.43 on a full match
    EXPECT_EQ(f.result(8), S("11|100.00%|非流动负债合计"));
}

// Names padded with blanks of any width, and names of the older formats through the synonym
// table, even behind a numbering or prefix; the record keeps the source text as it stands.
TEST(MatchRunner, PaddedNamesAndSynonymsMatchFully)
{
    SmallRun f("sheet 表\nrow 1 存　　货\t1\nrow 2 资 产 总 计\t2\nrow 3 减：营业税金及附加\t3\n"
               "row 4 以公允价值计量且其变动计入当期损益的金融资产\t4\nrow 5 股\u00a0本\t5\n",
               {S("存货"), S("资产总计"), S("税金及附加"), S("交易性金融资产"), S("实收资本（或股本）"), S("营业税金及附加")});
    f.synonyms.add(S("营业税金及附加"), S("税金及附加"));
    f.synonyms.add(S("以公允价值计量且其变动计入当期损益的金融资产"), S("交易性金融资产"));
    f.synonyms.add(S("股本"), S("实收资本（或股本）"));
    f.run();
    EXPECT_EQ(f.result(1), S("0|100.00%|存　　货"));
    EXPECT_EQ(f.result(2), S("1|100.00%|资 产 总 计"));
    EXPECT_EQ(f.result(3), S("2|100.00%|减：营业税金及附加"));
    EXPECT_EQ(f.result(4), S("3|100.00%|以公允价值计量且其变动计入当期损益的金融资产"));
    EXPECT_EQ(f.result(5), S("4|100.00%|股\u00a0本"));
    // The older name as an item of its own: both names stand for 税金及附加.
    EXPECT_EQ(f.result(6), S("2|100.00%|减：营业税金及附加"));
}

// The parts of a line ("其中：" and the line after it) are read behind the line's name as well,
// so each finds its own standard item; a line after them is read alone.
TEST(MatchRunner, PartsOfALineMatchBehindItsName)
{
    SmallRun f("sheet 表\nrow 1 应付债券\t5\nrow 2 其中：优先股\t1\nrow 3 永续债\t2\nrow 4 租赁负债\t3\n"
               "row 5 其他权益工具\t4\nrow 6 　其中：优先股\t6\nrow 7 　　　　　永续债\t7\nrow 8 减：库存股\t8\n",
               {S("应付债券"), S("应付债券：优先股"), S("应付债券：永续债"), S("租赁负债"), S("其他权益工具"),
                S("其他权益工具：优先股"), S("其他权益工具：永续债"), S("永续债租赁负债")});
    f.run();
    EXPECT_EQ(f.result(1), S("0|100.00%|应付债券"));
    EXPECT_EQ(f.result(2), S("1|100.00%|其中：优先股"));
    EXPECT_EQ(f.result(3), S("2|100.00%|永续债"));      // 78.57 alone
    EXPECT_EQ(f.result(4), S("3|100.00%|租赁负债"));
    EXPECT_EQ(f.result(5), S("4|100.00%|其他权益工具"));
    EXPECT_EQ(f.result(6), S("5|100.00%|　其中：优先股"));
    EXPECT_EQ(f.result(7), S("6|100.00%|　　　　　永续债"));
    EXPECT_EQ(f.result(8).left(3), S("-1|"));           // 租赁负债 is no part of 永续债
}

// A line naming two standard items joined by 及 holds their sum: neither item takes it, though
// each scores 83.33 on it; an item of that whole name does. 税金 and 附加 are no items.
TEST(MatchRunner, ALineOfTwoItemsGoesToNeither)
{
    SmallRun f("sheet 表\nrow 1 应收票据及应收账款\t5\nrow 2 税金及附加\t3\n",
               {S("应收票据"), S("应收账款"), S("税金及附加")});
    f.run();
    EXPECT_EQ(f.result(1), S("-1||"));
    EXPECT_EQ(f.result(2), S("-1||"));
    EXPECT_EQ(f.result(3), S("1|100.00%|税金及附加"));
    SmallRun whole("sheet 表\nrow 1 应收票据及应收账款\t5\n", {S("应收票据"), S("应收账款"), S("应收票据及应收账款")});
    whole.run();
    EXPECT_EQ(whole.result(3), S("0|100.00%|应收票据及应收账款"));
    EXPECT_EQ(whole.result(1), S("-1||"));
}
