// Every shipped module (data/modules/*.module, packed into the program folder's Modules/)
// filled against the sample company, as a user would see it: no "N/A", no "100000000", no
// empty figure and no failed chart, with the default periods, with only one or two periods
// chosen, and for companies whose divisors are zero; and each module's key values equal the
// same figures computed from the workbook by python3-xlrd (tests/tools/workbookvalues.py).
//
// Module writers: add each new module to kModules with its key values, written as Python over
// the workbook: bs(item, p), pl(item, p) and cf(item, p) read 资产负债表, 利润表 and 现金流量表
// for period p (1 the analysis period, 2 and 3 the reference periods); abs() is at hand.
#include "common/numberformat.h"
#include "tests/support/samplecompany.h"
#include "tests/tools/modulerun.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

using namespace moduletest;

namespace {

struct KeyValue
{
    const char *name;      // as the module source names it: "营运资本@1"
    const char *expected;  // Python over the workbook
};

struct ModuleCase
{
    const char *module;  // data/modules/<module>.module
    std::vector<KeyValue> values;
    // Rules the report shows, each with a key value it states in every case where its divisors
    // are not zero (for the sample company): {rule, key value}.
    std::vector<std::pair<const char *, const char *>> said = {};
};

#define BS(item, p) "bs('" item "'," #p ")"

const ModuleCase kModules[] = {
    {"ZCJG",
     {
         {"资产总计@1", BS("资产总计", 1)},
         {"流动资产占比@1", BS("流动资产合计", 1) " / " BS("资产总计", 1) " * 100"},
         {"流动资产占比@2", BS("流动资产合计", 2) " / " BS("资产总计", 2) " * 100"},
         {"非流动资产占比@1", BS("非流动资产合计", 1) " / " BS("资产总计", 1) " * 100"},
         {"资产增长率", "(" BS("资产总计", 1) " - " BS("资产总计", 2) ") / " BS("资产总计", 2) " * 100"},
     }},
    {"FZJG",
     {
         {"资产负债率@1", BS("负债合计", 1) " / (" BS("负债合计", 1) " + " BS("所有者权益（或股东权益）合计", 1) ") * 100"},
         {"资产负债率@2", BS("负债合计", 2) " / (" BS("负债合计", 2) " + " BS("所有者权益（或股东权益）合计", 2) ") * 100"},
         {"产权比率@1", BS("负债合计", 1) " / " BS("所有者权益（或股东权益）合计", 1)},
         {"流动负债占比@1", BS("流动负债合计", 1) " / " BS("负债合计", 1) " * 100"},
     },
     {{"结论", "资产负债率@1"}}},
    {"CZNL",
     {
         {"流动比率@1", BS("流动资产合计", 1) " / " BS("流动负债合计", 1)},
         {"流动比率@2", BS("流动资产合计", 2) " / " BS("流动负债合计", 2)},
         {"速动比率@1", "(" BS("流动资产合计", 1) " - " BS("存货", 1) ") / " BS("流动负债合计", 1)},
         {"现金比率@1", BS("货币资金", 1) " / " BS("流动负债合计", 1)},
     },
     {{"结论", "流动比率@1"}}},
    {"YYZB",
     {
         {"营运资本@1", BS("流动资产合计", 1) " - " BS("流动负债合计", 1)},
         {"营运资本万元@1", "(" BS("流动资产合计", 1) " - " BS("流动负债合计", 1) ") / 10000"},
         {"营运资本@2", BS("流动资产合计", 2) " - " BS("流动负债合计", 2)},
         {"营运资本@3", BS("流动资产合计", 3) " - " BS("流动负债合计", 3)},
         {"配置比率@1", "(" BS("流动资产合计", 1) " - " BS("流动负债合计", 1) ") / " BS("流动资产合计", 1) " * 100"},
         {"配置比率@2", "(" BS("流动资产合计", 2) " - " BS("流动负债合计", 2) ") / " BS("流动资产合计", 2) " * 100"},
         {"配置比率@3", "(" BS("流动资产合计", 3) " - " BS("流动负债合计", 3) ") / " BS("流动资产合计", 3) " * 100"},
         {"营运资本变动", "(" BS("流动资产合计", 1) " - " BS("流动负债合计", 1) ") - (" BS("流动资产合计", 2) " - "
                           BS("流动负债合计", 2) ")"},
     },
     {{"水平", "配置比率@1"}, {"水平", "营运资本万元@1"}}},
    // 二、偿债能力分析 (after CZNL above)

    // 三、营运能力分析

    // 四、盈利能力分析

    // 五、发展能力分析

    // 六、现金流量分析

    // 七、综合分析

};

// Divisors the modules guard: a company with these at zero must still read well.
const char kZeroItems[] = "存货,应收账款,流动负债合计,负债合计,流动资产合计,营业收入,营业成本,财务费用,其中：利息费用,"
                          "经营活动产生的现金流量净额,所有者权益（或股东权益）合计";

const QString kSample = corvanta::testsupport::SampleWorkbook();
const QString kScript = QStringLiteral(CORVANTA_SOURCE_DIR "/tests/tools/workbookvalues.py");

QJsonObject python(const QStringList &args, const QByteArray &input = QByteArray())
{
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), QStringList{kScript} + args);
    p.write(input);
    p.closeWriteChannel();
    EXPECT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}

corvanta::modsource::CompiledModule compiled(const QString &module)
{
    corvanta::modsource::ItemCatalog items;
    EXPECT_TRUE(items.loadFile(QStringLiteral(CORVANTA_SOURCE_DIR "/data/formats/Data.txt")));
    corvanta::modsource::ModuleCompiler compiler(items);
    corvanta::modsource::CompiledModule out;
    EXPECT_TRUE(compiler.compileFile(QStringLiteral(CORVANTA_SOURCE_DIR "/data/modules/") + module + QStringLiteral(".module"), &out))
        << compiler.errors().join(QLatin1Char('\n')).toStdString();
    return out;
}

QString moduleFile(const QString &module)
{
    return QStringLiteral(CORVANTA_PROGRAM_DIR "/Modules/") + module + QStringLiteral(".tqm");
}

QStringList shippedModules()
{
    QStringList names;
    for (const QString &file : QDir(QStringLiteral(CORVANTA_SOURCE_DIR "/data/modules")).entryList({QStringLiteral("*.module")}))
        names << file.section(QLatin1Char('.'), 0, 0);
    return names;
}

// What the reader must never see in a filled report.
void expectReadable(const Filled &f, const QString &what, bool workbookHoldsAHundredMillion)
{
    ASSERT_EQ(f.exitCode, 0) << what.toStdString() << ": " << f.errors.toStdString();
    for (const auto &[tag, text] : f.texts()) {
        EXPECT_FALSE(text.contains(QLatin1String("N/A"))) << what.toStdString() << " [" << tag.toStdString() << "] " << text.toStdString();
        if (!workbookHoldsAHundredMillion) {
            EXPECT_FALSE(text.contains(QLatin1String("100000000")) || text.contains(QLatin1String("100,000,000")))
                << what.toStdString() << " [" << tag.toStdString() << "] " << text.toStdString();
        }
        if (!tag.isEmpty()) {
            EXPECT_FALSE(text.trimmed().isEmpty()) << what.toStdString() << ": the item tagged " << tag.toStdString() << " is empty";
        }
    }
    for (const QString &line : f.lines) {
        EXPECT_FALSE(line.startsWith(QLatin1String("table\t")) && line.contains(QLatin1String("Visible=0")))
            << what.toStdString() << ": a hidden chart table stayed in the report";
        if (line.startsWith(QLatin1String("picture\t"))) {
            EXPECT_TRUE(line.startsWith(QLatin1String("picture\t450x300\t"))) << what.toStdString() << ": a chart failed: " << line.toStdString();
        }
    }
}

}  // namespace

TEST(Modules, EveryShippedModuleHasItsKeyValuesListed)
{
    QStringList listed;
    for (const ModuleCase &c : kModules)
        listed << QString::fromUtf8(c.module);
    for (const QString &module : shippedModules())
        EXPECT_TRUE(listed.contains(module)) << module.toStdString() << " has no entry in kModules";
}

// A module the tree does not list has no button and no place in the full diagnosis.
TEST(Modules, EveryShippedModuleStandsInTheModuleTree)
{
    QStringList inTree;
    for (const QString &line : readText(QStringLiteral(CORVANTA_SOURCE_DIR "/data/tree/AllTree.txt")).split(QLatin1Char('\n'))) {
        const QStringList fields = line.split(QLatin1Char('|'));
        if (fields.size() == 4 && fields.at(1).trimmed() == QLatin1String("4"))
            inTree << fields.at(0).trimmed().section(QLatin1Char('.'), 0, 0);
    }
    for (const QString &module : shippedModules())
        EXPECT_EQ(inTree.count(module), 1) << module.toStdString() << " in data/tree/AllTree.txt";
    for (const QString &module : inTree)
        EXPECT_TRUE(shippedModules().contains(module)) << module.toStdString() << " has no data/modules/" << module.toStdString() << ".module";
}

TEST(Modules, KeyValuesEqualTheWorkbooksFigures)
{
    const QStringList periods = python({QStringLiteral("periods"), kSample}).value(QStringLiteral("periods")).toVariant().toStringList();
    ASSERT_EQ(periods.size(), 3);
    for (const ModuleCase &c : kModules) {
        const QString module = QString::fromUtf8(c.module);
        SCOPED_TRACE(module.toStdString());
        const corvanta::modsource::CompiledModule m = compiled(module);
        QStringList ids;
        QJsonArray expressions;
        for (const KeyValue &v : c.values) {
            ids << m.idOf(QString::fromUtf8(v.name));
            ASSERT_FALSE(ids.last().isEmpty()) << v.name << " is not a name of " << c.module;
            expressions.append(QString::fromUtf8(v.expected));
        }
        const QJsonObject expected = python({QStringLiteral("values"), kSample}, QJsonDocument(expressions).toJson());
        const Filled f = fill(moduleFile(module), kSample, Periods{periods}, ids);
        ASSERT_EQ(f.exitCode, 0) << f.errors.toStdString();
        QHash<QString, double> wanted;
        for (size_t i = 0; i < c.values.size(); ++i) {
            const QJsonValue want = expected.value(QStringLiteral("values")).toArray().at(qsizetype(i));
            ASSERT_TRUE(want.isDouble()) << expected.value(QStringLiteral("errors")).toArray().at(qsizetype(i)).toString().toStdString();
            bool ok = false;
            const double got = f.values.value(ids.at(qsizetype(i))).toDouble(&ok);
            ASSERT_TRUE(ok) << c.values[i].name << " = " << f.values.value(ids.at(qsizetype(i))).toStdString();
            // Formulas paste the values they read rounded to two decimals.
            EXPECT_NEAR(got, want.toDouble(), 0.01 + 1e-9 * std::fabs(want.toDouble())) << c.values[i].name;
            wanted.insert(QString::fromUtf8(c.values[i].name), got);
        }
        // The sentences state the figures as the report shows them: grouped, two decimals.
        for (const auto &[rule, key] : c.said) {
            const QString figure = corvanta::FormatNumber(wanted.value(QString::fromUtf8(key)), QStringLiteral(",0.00"));
            EXPECT_TRUE(f.tagged(m.idOf(QString::fromUtf8(rule))).contains(figure))
                << rule << " does not say " << key << " = " << figure.toStdString() << ": "
                << f.tagged(m.idOf(QString::fromUtf8(rule))).toStdString();
        }
    }
}

TEST(Modules, ReportsReadWellWhateverPeriodsAreChosen)
{
    const QJsonObject sample = python({QStringLiteral("values"), kSample}, "[]");
    const QStringList periods = sample.value(QStringLiteral("periods")).toVariant().toStringList();
    const bool hundredMillion = sample.value(QStringLiteral("numbers")).toVariant().toList().contains(1e8);
    for (const QString &module : shippedModules()) {
        for (qsizetype chosen = 3; chosen >= 1; --chosen) {
            const Periods p{periods.mid(0, chosen)};
            expectReadable(fill(moduleFile(module), kSample, p), module + QStringLiteral(" ") + p.list.join(QLatin1Char(',')),
                           hundredMillion);
        }
    }
}

TEST(Modules, ReportsReadWellWhenDivisorsAreZero)
{
    QTemporaryDir dir;
    const QString zeros = dir.filePath(QStringLiteral("零项目公司.xls"));
    const QString empty = dir.filePath(QStringLiteral("空白公司.xls"));
    python({QStringLiteral("variant"), kSample, zeros, QStringLiteral("--zero"), QString::fromUtf8(kZeroItems)});
    python({QStringLiteral("variant"), kSample, empty, QStringLiteral("--all-zero")});
    const QStringList periods = python({QStringLiteral("periods"), kSample}).value(QStringLiteral("periods")).toVariant().toStringList();
    for (const QString &workbook : {zeros, empty}) {
        for (const QString &module : shippedModules())
            expectReadable(fill(moduleFile(module), workbook, Periods{periods}), module + QStringLiteral(" ") + workbook, false);
    }
}
