#pragma once
// Test helpers for module sources: compiling one into a module file, filling it with the fill
// driver against a workbook, and reading the filled report and evaluated values back.

#include "doc/docformat.h"
#include "shell/modulefile.h"
#include "tools/modpack/modulecompiler.h"
#include "tools/modpack/rulesdatabase.h"

#include <QFile>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

namespace moduletest {

inline QString readText(const QString &path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return QString::fromUtf8(file.readAll());
}

// Compiles source (its text) with the items of catalogText into the module file at out.
inline bool compileModule(const QString &name, const QString &source, const QString &catalogText, const QString &out,
                          corvanta::modsource::CompiledModule *compiled)
{
    corvanta::modsource::ItemCatalog items;
    items.parse(catalogText);
    corvanta::modsource::ModuleCompiler compiler(items);
    if (!compiler.compile(name, source, compiled)) {
        ADD_FAILURE() << compiler.errors().join(QLatin1Char('\n')).toStdString();
        return false;
    }
    corvanta::modsource::RulesDatabase database;
    QByteArray bytes;
    const QString schema = readText(QStringLiteral(CORVANTA_SOURCE_DIR "/data/modules/schema.sql"));
    if (!database.build(schema, compiled->records, &bytes)) {
        ADD_FAILURE() << database.errorString().toStdString();
        return false;
    }
    QFile file(out);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(corvanta::ModuleFile::compose(bytes, corvanta::DocFormat::save(compiled->templ)));
    return true;
}

// The periods as the fill driver takes them: the analysis period, then the reference periods.
struct Periods
{
    QStringList list;
    QStringList arguments() const
    {
        QStringList args;
        for (int i = 0; i < list.size(); ++i)
            args << (i == 0 ? QStringLiteral("--fx") : QStringLiteral("--cz")) << list.at(i);
        return args;
    }
};

struct Filled
{
    int exitCode = -1;
    QString errors;
    QStringList lines;              // the fill driver's item lines
    QStringList charts;             // with listCharts: the data each chart drew, "chart\t…" lines
    QHash<QString, QString> values; // --eval id -> result

    // The text of the first text item tagged tag, at the top level or in a cell.
    QString tagged(const QString &tag) const
    {
        const QRegularExpression pattern(QStringLiteral("^\\s*(cell \\d+,\\d+: )?text\\t\\d+\\t")
                                         + QRegularExpression::escape(tag) + QStringLiteral("\\t(.*)$"));
        for (const QString &line : lines) {
            const QRegularExpressionMatch m = pattern.match(line);
            if (m.hasMatch())
                return m.captured(2);
        }
        return QStringLiteral("<no item tagged %1>").arg(tag);
    }

    // Every text item's (tag, text), top level and cells, in order.
    QList<QPair<QString, QString>> texts() const
    {
        static const QRegularExpression pattern(QStringLiteral("^\\s*(?:cell \\d+,\\d+: )?text\\t\\d+\\t([^\\t]*)\\t(.*)$"));
        QList<QPair<QString, QString>> out;
        for (const QString &line : lines) {
            const QRegularExpressionMatch m = pattern.match(line);
            if (m.hasMatch())
                out.append({m.captured(1), m.captured(2)});
        }
        return out;
    }
};

inline Filled fill(const QString &module, const QString &workbook, const Periods &periods,
                   const QStringList &evaluate = {}, bool listCharts = false,
                   const QStringList &options = {})
{
    QStringList args{module, workbook};
    args << periods.arguments() << options;
    if (listCharts)
        args << QStringLiteral("--charts");
    for (const QString &id : evaluate)
        args << QStringLiteral("--eval") << id;
    QProcess driver;
    driver.start(QStringLiteral(CORVANTA_TOOLS_DIR "/filldriver"), args);
    Filled filled;
    if (!driver.waitForFinished(120000))
        return filled;
    filled.exitCode = driver.exitCode();
    filled.errors = QString::fromUtf8(driver.readAllStandardError());
    for (const QString &line : QString::fromUtf8(driver.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("eval\t")))
            filled.values.insert(line.section(QLatin1Char('\t'), 1, 1), line.section(QLatin1Char('\t'), 2));
        else if (line.startsWith(QLatin1String("chart\t")))
            filled.charts << line;
        else if (!line.isEmpty())
            filled.lines << line;
    }
    return filled;
}

}  // namespace moduletest
