#include "import/matchsession.h"

#include "import/matchtable.h"
#include "import/matchwindows.h"
#include "import/tfrmpp.h"
#include "import/tfrmzl.h"
#include "sheet/gridwidget.h"
#include "shell/errorreport.h"

#include <QAction>
#include <QRect>

namespace corvanta {

MatchSession::MatchSession(const QString &programFolder)
    : mWindow(std::make_unique<TFrmZl>())
    , mStatus(std::make_unique<TFrmPP>())
{
    const QString appPath = programFolder.endsWith(QLatin1Char('/')) ? programFolder : programFolder + QLatin1Char('/');
    mWindow->AppPath = appPath;
    mStatus->AppPath = appPath;
    ConnectMatchStatusWindow(*mWindow, *mStatus, {});
    ErrorReport::setHandler([this](const QString &text) { mReports << text; });
}

MatchSession::~MatchSession()
{
    ErrorReport::setHandler({});
}

bool MatchSession::fail(const QString &reason)
{
    mError = reason;
    return false;
}

bool MatchSession::open(const QString &sourcePath)
{
    mReports.clear();
    mWindow->show();
    mWindow->OpenDialog1 = [sourcePath] { return sourcePath; };
    mWindow->bsSkinSpeedButton2Click();
    return mReports.isEmpty() ? true : fail(mReports.join(QLatin1Char('\n')));
}

bool MatchSession::match(int sourceSheet, int nameColumn, int organisedSheet)
{
    mReports.clear();
    if (!mWindow->GridData->workbook().sheet(sourceSheet))
        return fail(QStringLiteral("no source sheet %1").arg(sourceSheet));
    if (!mWindow->GridTmp->workbook().sheet(organisedSheet))
        return fail(QStringLiteral("no organised sheet %1").arg(organisedSheet));
    mWindow->GridTmp->setActiveSheet(organisedSheet);
    mWindow->GridData->setActiveSheet(sourceSheet);
    mWindow->GridData->setSelection(QRect(nameColumn, 0, 1, 1));
    mWindow->N1->trigger();
    return mReports.isEmpty() ? true : fail(mReports.join(QLatin1Char('\n')));
}

QString MatchSession::organisedSheetName(int organisedSheet) const
{
    const Sheet *sheet = mWindow->GridTmp->workbook().sheet(organisedSheet);
    return sheet ? sheet->name() : QString();
}

QList<MatchSession::Record> MatchSession::records(int organisedSheet) const
{
    QList<Record> list;
    const Sheet *organised = mWindow->GridTmp->workbook().sheet(organisedSheet);
    const Sheet *table = mStatus->GridPP->workbook().sheet(organisedSheet);
    if (!organised || !table)
        return list;
    const MatchTable reader(mStatus->GridPP->workbook());
    for (int row = 1; row < organised->usedRowCount(); ++row) {
        Record record;
        record.item = organised->text(0, row);
        record.score = table->text(2, row);
        if (reader.MatchPercent(row, organisedSheet) >= MatchTable::kMatchedScore) {
            const MatchRecord source = reader.ReadMatchRecord(row, organisedSheet);
            record.row = source.MatchRow;
            record.sheet = source.MatchSheet;
            record.column = source.MatchCol;
            record.text = table->text(0, row);
        }
        list << record;
    }
    return list;
}

}  // namespace corvanta
