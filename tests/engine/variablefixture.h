/*
 * Builds, for each test, a SQLite rule database file named "$system" inside a Formats folder of a
 * fresh temporary directory, and points an EngineContext at it. SetUp runs in a fixed order: it
 * creates the folder, then opens a named connection and creates four empty tables through exec,
 * and only then sets AppPath and calls ReconnectSystemDb. The context's ListFx, ListCz,
 * CompanyName and DataConnStr callbacks read the fixture's public fields when they are called, so
 * a test can change those fields after SetUp. The add helpers insert rows through the fixture's
 * own connection. TearDown disconnects the engine's connection before it removes the fixture's
 * connection.
 */
#pragma once
// A rule database and an organised-data workbook built for one test: tables TVariable, TCon,
// TCs and FIfEx in "Formats/$system" below a temporary program folder, the workbook written by
// Debian's python3-xlwt, and an EngineContext connected to both.

#include "db/connectionstring.h"
#include "engine/enginecontext.h"
#include "engine/systemdb.h"

#include <QDir>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>
#include <gtest/gtest.h>

// Lets gtest print a QString as quoted UTF-8 in failure messages; argument-dependent lookup finds
// it because it sits in QString's namespace.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &text, std::ostream *os) { *os << '"' << text.toStdString() << '"'; }
QT_END_NAMESPACE

namespace corvanta::testing {

// One TVariable row; columns left as they are read as the usual values.
struct VariableSpec
{
    // Each field is bound positionally in addVariable, so its place in that bind list decides its
    // column, not its place in this struct.
    QString id;
    int type = 0;
    QString table = QStringLiteral("资产负债表$");
    QString formula;
    QString display;
    QString typeStr;
    QString pmStr;
    int valueType = 0;
    // Held as QVariant so that a test can bind a null or a number instead of the default text.
    QVariant format = QStringLiteral("2");
    QVariant hsl = 1.0;
    QVariant pm = 0;
    QString valueField = QStringLiteral("2009年");
    // Bound second, into FConID, even though it is declared last.
    QString conId = QStringLiteral("1");
};

// One FIfEx row.
struct RuleSpec
{
    QString id;
    QString ruleId;
    QVariant fullId;
    QVariant parentId;
    int order = 0;
    QVariant formula = QStringLiteral("1>0");
    QVariant types = QStringLiteral("5");
    QVariant modes = QStringLiteral("0");
    // Left null by default, so FIfResult is stored as NULL.
    QVariant result;
    QVariant resultTypes = QStringLiteral("0");
    QVariant display;  // FIfFormulaDisplay; by default one line per formula line
};

class EvaluationFixture : public ::testing::Test
{
protected:
    // An ASSERT failing here returns from SetUp, and gtest then skips the test body.
    void SetUp() override
    {
        ASSERT_TRUE(mDir.isValid());
        // SQLite does not create missing folders, so Formats must exist before createRuleDatabase
        // opens the file.
        ASSERT_TRUE(QDir(mDir.path()).mkpath(QStringLiteral("Formats")));
        createRuleDatabase();
        // Set with a trailing slash, and before ReconnectSystemDb, which receives ctx.
        ctx.AppPath = mDir.path() + QLatin1Char('/');
        QString error;
        ASSERT_TRUE(ReconnectSystemDb(ctx, &error)) << error.toStdString();
        // Each lambda captures this, so it returns the field's value at call time rather than a
        // copy taken in SetUp.
        ctx.ListFx = [this] { return fx; };
        ctx.ListCz = [this] { return cz; };
        ctx.CompanyName = [this] { return company; };
        ctx.DataConnStr = [this] { return dataConnStr; };
        addParameter(QStringLiteral("Cs1"), QStringLiteral("第1期"));
        addParameter(QStringLiteral("Cs2"), QStringLiteral("第2期"));
        addParameter(QStringLiteral("Cs3"), QStringLiteral("第3期"));
        addParameter(QStringLiteral("CsName"), QStringLiteral("公司名称"));
    }

    void TearDown() override
    {
        // Drops the engine's connection first, so that removeDatabase below is not called while
        // that connection is still open.
        ctx.AdoCon.disconnect();
        QSqlDatabase::removeDatabase(connectionName());
    }

    // Runs SQL on the rule database through a connection of the test's own.
    void exec(const QString &sql, const QVariantList &values = {})
    {
        // Looks up the connection that createRuleDatabase registered under this fixture's name.
        QSqlQuery q(QSqlDatabase::database(connectionName()));
        // ASSERT inside a void helper returns only from exec, not from the test. The failure is
        // still recorded and the test is marked failed.
        ASSERT_TRUE(q.prepare(sql)) << q.lastError().text().toStdString();
        for (const QVariant &v : values)
            q.addBindValue(v);
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString() << " in " << sql.toStdString();
    }

    void addVariable(const VariableSpec &v)
    {
        // Binds 13 values in the column order of the create statement, so a change to one list
        // needs the same change in the other.
        exec(QStringLiteral("insert into TVariable values (?,?,?,?,?,?,?,?,?,?,?,?,?)"),
             {v.id, v.conId, v.table, v.type, v.formula, v.display, v.typeStr, v.pmStr, v.valueType, v.format,
              v.hsl, v.pm, v.valueField});
    }

    // A constant (kind 2) variable with the given text and FFormat.
    void addConstant(const QString &id, const QString &text, const QVariant &format = QStringLiteral("2"))
    {
        VariableSpec v;
        v.id = id;
        v.type = 2;
        v.formula = text;
        v.format = format;
        addVariable(v);
    }

    void addParameter(const QString &id, const QString &name)
    {
        exec(QStringLiteral("insert into TCs values (?,?)"), {id, name});
    }

    void addRule(const RuleSpec &r)
    {
        // Worked example: a formula "a\nb" has one newline, so the default display is "d\nd\n",
        // one line per formula line. A null formula leaves display null.
        QVariant display = r.display;
        if (display.isNull() && !r.formula.isNull())
            display = QString(QStringLiteral("d\n")).repeated(r.formula.toString().count(QLatin1Char('\n')) + 1);
        // Binds 14 values. FIfName is always the fixed title, and FIfResultDisplay and FIfColor
        // are empty strings. modes goes into FpmStr and types into FTypStr.
        exec(QStringLiteral("insert into FIfEx values (?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
             {r.id, r.ruleId, r.fullId, r.parentId, r.order, QStringLiteral("标题"), r.formula, display, r.types,
              r.modes, r.result, r.resultTypes, QString(), QString()});
    }

    // Writes an .xls with python3-xlwt: sheets as {name: [[header...], [row...], ...]} in
    // Python literal syntax.
    QString writeWorkbook(const QString &name, const QString &sheets)
    {
        const QString path = mDir.filePath(name);
        // The sheets text is pasted in verbatim as %1 and iterated as (name, rows) pairs. None
        // cells are skipped and left blank.
        const QString script = QStringLiteral(
            "import sys, xlwt\n"
            "wb = xlwt.Workbook(encoding='utf-8')\n"
            "for name, rows in %1:\n"
            "    ws = wb.add_sheet(name)\n"
            "    for r, row in enumerate(rows):\n"
            "        for c, v in enumerate(row):\n"
            "            if v is not None: ws.write(r, c, v)\n"
            "wb.save(sys.argv[1])\n").arg(sheets);
        QProcess python;
        // The output path goes in as argv[1] rather than inside the script text.
        python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), script, path});
        // EXPECT rather than ASSERT, because ASSERT needs a void function. On failure the path is
        // still returned, and it may name no file.
        EXPECT_TRUE(python.waitForFinished(30000));
        EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
        return path;
    }

    // The sample statements used by most tests: three periods of a balance sheet and a sheet
    // with a period column for where pieces.
    void connectSampleWorkbook()
    {
        // The sheet name is given without the trailing "$". 货币资金 appears twice with different
        // values. The 文字 row holds text cells. 指标 mixes a text period, a numeric 2008 and a period
        // containing a quote.
        const QString path = writeWorkbook(QStringLiteral("样本公司.xls"), QStringLiteral(R"([
            ('资产负债表', [['项目', '2009年', '2008年', '2007年'],
                            ['货币资金', 100, 200, 300],
                            ['流动资产合计', 1234.5, 1000, 800],
                            ['流动负债合计', 617.25, 800, 1000],
                            ['文字', 'abc', '12.5', '1,234'],
                            ['货币资金', 1, 2, 3]]),
            ('指标', [['期间', '值'], ['2009年', 5], [2008, 7], ["O'Neil年", 9]]),
        ])"));
        // Stored for the DataConnStr callback, so the engine only sees this workbook from the next
        // time it calls that callback.
        dataConnStr = WorkbookConnStr(path);
    }

    EngineContext ctx;
    // One current-period column and two comparison columns by default, all of them headers of the
    // sample balance sheet.
    QStringList fx{QStringLiteral("2009年")};
    QStringList cz{QStringLiteral("2008年"), QStringLiteral("2007年")};
    QString company = QStringLiteral("样本公司");
    QString dataConnStr;

private:
    // The temporary path makes the name unique to this fixture instance within Qt's process-wide
    // connection registry.
    QString connectionName() const { return QStringLiteral("fixture-") + mDir.path(); }

    void createRuleDatabase()
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName());
        db.setDatabaseName(mDir.filePath(QStringLiteral("Formats/$system")));
        ASSERT_TRUE(db.open());
        // Column order here must match the positional binds in addVariable and addRule.
        exec(QStringLiteral("create table TVariable (FVarID text, FConID text, FTbName text, FType integer, "
                            "FVarFormual text, FVarFormualDesplay text, FTypeStr text, FpmStr text, "
                            "FValueType integer, FFormat text, FHsl real, Fpm integer, FValueField text)"));
        // Created empty; no helper fills it.
        exec(QStringLiteral("create table TCon (ID text)"));
        exec(QStringLiteral("create table TCs (FCsID text, FCsName text)"));
        exec(QStringLiteral("create table FIfEx (ID text, FIfId text, FFullId text, FIfParentId text, FSx integer, "
                            "FIfName text, FIfFormula text, FIfFormulaDisplay text, FTypStr text, FpmStr text, "
                            "FIfResult text, FIfResultTyp text, FIfResultDisplay text, FIfColor text)"));
    }

    // Declared last, so it is destroyed first, deleting the folder after TearDown has already
    // closed both connections.
    QTemporaryDir mDir;
};

}  // namespace corvanta::testing
