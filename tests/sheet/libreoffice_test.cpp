// Workbooks that LibreOffice Calc wrote and reads: every function the evaluator computes,
// compared cell by cell with Calc's own results, and a workbook saved here opened again by
// Calc with every formula still a formula.
#include "sheet/workbook.h"
#include "qstringprint.h"

#include <QFile>
#include <QHash>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>
#include <cmath>

using namespace corvanta;

namespace {

QString fixture(const QString &name)
{
    return QStringLiteral(CORVANTA_FIXTURES "/sheet/") + name;
}

QString soffice()
{
    return QStandardPaths::findExecutable(QStringLiteral("soffice"));
}

// soffice --headless --convert-to format file, into dir; the converted file, or empty.
QString convert(const QString &file, const QString &format, const QString &extension, const QTemporaryDir &dir)
{
    QProcess p;
    p.setWorkingDirectory(dir.path());
    p.start(soffice(), {QStringLiteral("--headless"),
                        QStringLiteral("-env:UserInstallation=file://") + dir.filePath(QStringLiteral("profile")),
                        QStringLiteral("--convert-to"), format, QStringLiteral("--outdir"), dir.path(), file});
    if (!p.waitForFinished(240000))
        return QString();
    const QString base = file.section(QLatin1Char('/'), -1).section(QLatin1Char('.'), 0, -2);
    const QString out = dir.filePath(base + QLatin1Char('.') + extension);
    return QFile::exists(out) ? out : QString();
}

// The functions workbook: converted from its .fods source here where LibreOffice is
// installed, else the .xls the same command made (see the fixtures' README).
QString functionsWorkbook(const QTemporaryDir &dir)
{
    if (!soffice().isEmpty()) {
        const QString converted = convert(fixture(QStringLiteral("libreoffice_functions.fods")), QStringLiteral("xls"),
                                          QStringLiteral("xls"), dir);
        EXPECT_FALSE(converted.isEmpty()) << "soffice did not convert the .fods source";
        if (!converted.isEmpty())
            return converted;
    }
    return fixture(QStringLiteral("libreoffice_functions.xls"));
}

// Formulas whose result in Calc's .xls differs from Excel's rules, which the evaluator keeps:
// Calc's own error codes all leave as #VALUE!, and a few functions answer otherwise.
struct ExcelRule
{
    const char *formula;  // as column A of the sheet 公式 spells it
    CellValue excel;
};

const ExcelRule kExcelRules[] = {
    {"VLOOKUP(\"存货\",数据!A2:C11,4,FALSE)", CellValue::error(CellError::Ref)},  // past the table
    {"INDEX(数据!A2:C11,11,1)", CellValue::error(CellError::Ref)},
    {"CEILING(2.5,-1)", CellValue::error(CellError::Num)},
    {"FLOOR(2.5,0)", CellValue::error(CellError::Div0)},
    {"FLOOR(5,-1)", CellValue::error(CellError::Num)},
    {"LN(0)", CellValue::error(CellError::Num)},
    {"SQRT(-1)", CellValue::error(CellError::Num)},
    {"SUM(\"5\",1)", CellValue::number(6)},  // a number text typed as an argument counts
    {"LARGE(数据!B2:B11,11)", CellValue::error(CellError::Num)},
    {"RANK(999,数据!B2:B11)", CellValue::error(CellError::NA)},  // not in the list
    {"DATE(109,1,1)", CellValue::number(39814)},  // years below 1900 count from 1900
    {"IRR({1,2,3})", CellValue::error(CellError::Num)},
};

bool sameResult(const CellValue &a, const CellValue &b)
{
    if (a.isNumber() && b.isNumber())
        return std::fabs(a.toNumber() - b.toNumber()) <= 1e-9 * std::max(1.0, std::fabs(b.toNumber()));
    return a == b;
}

}  // namespace

TEST(LibreOffice, FunctionsComputeAsCalcComputedThem)
{
    QTemporaryDir dir;
    Workbook book;
    ASSERT_TRUE(book.load(functionsWorkbook(dir))) << book.errorString();
    const int sheet = book.findSheet(QStringLiteral("公式"));
    ASSERT_GE(sheet, 0);
    Sheet &s = *book.sheet(sheet);

    // What Calc computed, as the file stores it.
    QHash<QPoint, CellValue> calc;
    QHash<QPoint, QString> labels;
    int formulas = 0;
    for (int row = 0; row < s.usedRowCount(); ++row) {
        for (int col = 0; col < 4; ++col) {
            if (s.isFormula(col, row)) {
                calc.insert(QPoint(col, row), s.value(col, row));
                labels.insert(QPoint(col, row), col == 1 ? s.value(0, row).toText() : s.formulaText(col, row));
                ++formulas;
            }
        }
    }
    ASSERT_GT(formulas, 200);
    QHash<QString, CellValue> rules;
    for (const ExcelRule &r : kExcelRules)
        rules.insert(QString::fromUtf8(r.formula), r.excel);

    book.recalculateAll();
    int compared = 0;
    for (auto it = calc.constBegin(); it != calc.constEnd(); ++it) {
        const QPoint p = it.key();
        const QString label = labels.value(p);
        SCOPED_TRACE(label.toStdString());
        if (label.startsWith(QLatin1String("NORMDIST"))) {  // not computed here: Calc's result stays
            EXPECT_FALSE(s.isComputed(p.x(), p.y()));
            EXPECT_EQ(s.value(p.x(), p.y()), *it);
            continue;
        }
        EXPECT_TRUE(s.isComputed(p.x(), p.y())) << s.notComputedReason(p.x(), p.y());
        const CellValue expected = rules.value(label, *it);
        EXPECT_TRUE(sameResult(s.value(p.x(), p.y()), expected))
            << "ours " << s.displayText(p.x(), p.y()) << " (" << int(s.value(p.x(), p.y()).type()) << "), expected "
            << (expected.isError() ? CellErrorText(expected.toError()) : expected.isText() ? expected.toText()
                                                                                         : QString::number(expected.toNumber(), 'g', 17));
        ++compared;
    }
    EXPECT_EQ(compared, formulas - 1);
    // Every rule above still names a formula of the workbook.
    for (const ExcelRule &r : kExcelRules)
        EXPECT_TRUE(labels.values().contains(QString::fromUtf8(r.formula))) << r.formula;
}

namespace {

struct CalcCell
{
    bool formula = false;
    QString value;  // office:value, office:string-value or the text
};

// The cells of a flat ODF spreadsheet by sheet name and (column, row).
QHash<QString, QHash<QPoint, CalcCell>> readFods(const QString &path)
{
    QHash<QString, QHash<QPoint, CalcCell>> out;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return out;
    QXmlStreamReader xml(&file);
    QString table;
    int row = -1, col = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        if (xml.name() == QLatin1String("table")) {
            table = a.value(QLatin1String("table:name")).toString();
            row = -1;
        } else if (xml.name() == QLatin1String("table-row")) {
            row += 1;
            col = 0;
            const int repeated = a.value(QLatin1String("table:number-rows-repeated")).toInt();
            if (repeated > 1)
                row += repeated - 1;
        } else if (xml.name() == QLatin1String("table-cell") || xml.name() == QLatin1String("covered-table-cell")) {
            const int repeated = std::max(1, a.value(QLatin1String("table:number-columns-repeated")).toInt());
            if (a.hasAttribute(QLatin1String("table:formula"))) {
                CalcCell c;
                c.formula = true;
                c.value = a.value(QLatin1String("office:value")).toString();
                out[table].insert(QPoint(col, row), c);
            }
            col += repeated;
        }
    }
    return out;
}

}  // namespace

TEST(LibreOffice, SavedWorkbookKeepsEveryFormulaAsAFormula)
{
    if (soffice().isEmpty())
        GTEST_SKIP() << "LibreOffice is not installed";
    QTemporaryDir dir;
    Workbook book;
    ASSERT_TRUE(book.load(functionsWorkbook(dir))) << book.errorString();
    const QString saved = dir.filePath(QStringLiteral("ours.xls"));
    ASSERT_TRUE(book.save(saved)) << book.errorString();
    const QString reopened = convert(saved, QStringLiteral("fods"), QStringLiteral("fods"), dir);
    ASSERT_FALSE(reopened.isEmpty());
    const auto calc = readFods(reopened);

    int formulas = 0;
    for (int i = 0; i < book.sheetCount(); ++i) {
        const Sheet &s = *book.sheet(i);
        for (int row = 0; row < s.usedRowCount(); ++row) {
            for (int col = 0; col < s.usedColumnCount(); ++col) {
                const QRect array = s.arrayRange(col, row);
                if (!s.isFormula(col, row) || (!array.isNull() && array.topLeft() != QPoint(col, row)))
                    continue;  // Calc keeps an array formula at its top-left cell only
                ++formulas;
                SCOPED_TRACE(s.name().toStdString() + " " + s.formulaText(col, row).toStdString());
                const CalcCell c = calc.value(s.name()).value(QPoint(col, row));
                EXPECT_TRUE(c.formula);
                // Calc computes what we computed (numbers only: Calc reports them by value).
                if (c.formula && s.value(col, row).isNumber() && s.isComputed(col, row) && !c.value.isEmpty()) {
                    EXPECT_NEAR(c.value.toDouble(), s.value(col, row).toNumber(),
                                1e-9 * std::max(1.0, std::fabs(s.value(col, row).toNumber())));
                }
            }
        }
    }
    EXPECT_GT(formulas, 200);
    // The name and the array formula came back as such.
    QFile text(reopened);
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    const QString xml = QString::fromUtf8(text.readAll());
    EXPECT_TRUE(xml.contains(QStringLiteral("table:name=\"税率表\"")));
    EXPECT_TRUE(xml.contains(QStringLiteral("table:number-matrix-rows-spanned=\"3\"")));
}
