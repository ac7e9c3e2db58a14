#pragma once
// Fills one module file against an organised-data workbook outside the main window: the
// module is split into a private program folder, its template filled with the given periods
// and company name, and the filled report kept for reading.

#include "doc/document.h"

#include <QString>
#include <QStringList>

namespace corvanta {

struct FillRequest
{
    QString modulePath;
    QString workbookPath;
    QStringList analysisPeriods;   // ListFx
    QStringList referencePeriods;  // ListCz
    QString companyName;
    QString caption;
    QStringList evaluate;          // ids evaluated after the fill, in the fill's own result cache
    bool listCharts = false;       // keep the data of every chart drawn (see chartlisting.h)
    bool keepReads = true;         // EngineContext::KeepFillReads
};

class ModuleDriver
{
public:
    // Runs the whole open and fill; false with errorString() naming the file and the reason.
    bool fill(const FillRequest &request);

    // The visible report view's document after fill().
    const Document &report() const { return mReport; }
    // The result of each id of FillRequest::evaluate, in order.
    const QStringList &evaluated() const { return mEvaluated; }
    // The lines of ListChartData for every chart the fill drew, in order, when asked for.
    const QStringList &charts() const { return mCharts; }
    QString errorString() const { return mError; }

private:
    bool fail(const QString &message);

    Document mReport;
    QStringList mEvaluated;
    QStringList mCharts;
    QString mError;
};

}  // namespace corvanta
