// filldriver: fills one module file against an organised-data workbook, offscreen, and prints
// the filled report's items, one a line (see itemlisting.h).
// Usage: filldriver MODULE WORKBOOK [--fx PERIOD] [--cz PERIOD]... [--company NAME] [--caption TEXT]
//                   [--pictures DIR]   (also writes the report's pictures, charts too, as PNGs)
//                   [--eval VARIABLE]... [--charts] [--fresh-reads]
// Each --eval prints "eval<TAB>id<TAB>result" after the items: the variable's result in the
// fill's result cache (or evaluated then), as the engine yields it before any display.
// --charts prints, after the items, the data of every chart the fill drew (chartlisting.h).
// --fresh-reads fills reading the rule database afresh at every use (EngineContext::KeepFillReads).
#include "common/savefile.h"
#include "itemlisting.h"
#include "moduledriver.h"

#include "doc/document.h"
#include "doc/pictureitem.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

namespace {

// The company name "数据连接" gives a workbook: its file name up to the first dot.
QString companyOf(const QString &workbookPath)
{
    const QString name = QFileInfo(workbookPath).fileName();
    return name.left(name.indexOf(QLatin1Char('.')));
}

bool parseArguments(const QStringList &args, corvanta::FillRequest *request, QString *pictures,
                    QString *error)
{
    QStringList positional;
    bool companyGiven = false;
    for (int i = 1; i < args.size(); ++i) {
        const QString &arg = args.at(i);
        const bool takesValue = arg == QLatin1String("--fx") || arg == QLatin1String("--cz")
            || arg == QLatin1String("--company") || arg == QLatin1String("--caption")
            || arg == QLatin1String("--pictures") || arg == QLatin1String("--eval");
        if (arg == QLatin1String("--charts")) {
            request->listCharts = true;
            continue;
        }
        if (arg == QLatin1String("--fresh-reads")) {
            request->keepReads = false;
            continue;
        }
        if (!takesValue) {
            positional << arg;
            continue;
        }
        if (i + 1 >= args.size()) {
            *error = arg + QStringLiteral(" needs a value");
            return false;
        }
        const QString value = args.at(++i);
        if (arg == QLatin1String("--fx"))
            request->analysisPeriods << value;
        else if (arg == QLatin1String("--cz"))
            request->referencePeriods << value;
        else if (arg == QLatin1String("--pictures"))
            *pictures = value;
        else if (arg == QLatin1String("--eval"))
            request->evaluate << value;
        else if (arg == QLatin1String("--company")) {
            request->companyName = value;
            companyGiven = true;
        } else
            request->caption = value;
    }
    if (positional.size() != 2) {
        *error = QStringLiteral("usage: filldriver MODULE WORKBOOK [--fx PERIOD] [--cz PERIOD]... "
                                "[--company NAME] [--caption TEXT] [--pictures DIR] [--eval VARIABLE]... [--charts] "
                                "[--fresh-reads]");
        return false;
    }
    request->modulePath = positional.at(0);
    request->workbookPath = positional.at(1);
    if (!companyGiven)
        request->companyName = companyOf(request->workbookPath);
    return true;
}

// Writes the document's top-level pictures to dir as "<item index>-<tag>.png".
bool writePictures(const corvanta::Document &doc, const QString &dir, QString *error)
{
    if (!QDir().mkpath(dir)) {
        *error = QStringLiteral("无法建立目录：%1").arg(dir);
        return false;
    }
    for (int i = 0; i < doc.itemCount(); ++i) {
        const corvanta::PictureItem *picture = doc.item(i)->asPicture();
        if (!picture)
            continue;
        const QString path = QDir(dir).filePath(QStringLiteral("%1-%2.png").arg(i).arg(picture->tag()));
        if (!picture->image().save(path)) {
            *error = QStringLiteral("无法写入图片：%1").arg(path);
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char **argv)
{
    corvanta::IgnoreFileSizeSignal();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
    QApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    corvanta::FillRequest request;
    QString pictures;
    QString error;
    if (!parseArguments(app.arguments(), &request, &pictures, &error)) {
        err << error << '\n';
        return 2;
    }
    corvanta::ModuleDriver driver;
    if (!driver.fill(request)) {
        err << driver.errorString() << '\n';
        return 1;
    }
    for (const QString &line : corvanta::ListDocumentItems(driver.report()))
        out << line << '\n';
    for (const QString &line : driver.charts())
        out << line << '\n';
    for (int i = 0; i < request.evaluate.size(); ++i)
        out << "eval\t" << request.evaluate.at(i) << '\t' << driver.evaluated().value(i) << '\n';
    if (!pictures.isEmpty() && !writePictures(driver.report(), pictures, &error)) {
        err << error << '\n';
        return 1;
    }
    return 0;
}
