#pragma once
// The data-setup window and the match-status window, offscreen and wired as at program start,
// driven as a user drives them: "打开数据表格" on a source workbook, then "自动匹配此列" on a
// column of a source sheet while an organised sheet is shown. The match status is not shown
// after a run. The tools that report on matching (matchdump, the accuracy tool) run on it.

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

namespace corvanta {

class TFrmPP;
class TFrmZl;
class Workbook;

class MatchSession
{
public:
    // programFolder holds "Formats/$Data", "$Data1" and "$Synonyms"; needs a QApplication.
    explicit MatchSession(const QString &programFolder);
    ~MatchSession();
    MatchSession(const MatchSession &) = delete;
    MatchSession &operator=(const MatchSession &) = delete;

    // Shows the window (the template and the current match table loaded) and opens the source
    // workbook. False with errorString() when a file cannot be read.
    bool open(const QString &sourcePath);
    // "自动匹配此列" on column nameColumn of source sheet sourceSheet, organised sheet
    // organisedSheet shown. False with errorString() when a sheet is missing or the run failed.
    bool match(int sourceSheet, int nameColumn, int organisedSheet);

    // A match record as the match table shows it, beside its standard item.
    struct Record {
        QString item;   // the standard item (column 0 of the organised row)
        int row = -1;   // the matched source row; -1 below 80 %
        int sheet = 0;  // the matched source sheet and name column (0 when unmatched)
        int column = 0;
        QString text;   // the matched source text as recorded; empty when unmatched
        QString score;  // the score as shown ("83.33%")
    };
    // One record per standard item of the organised sheet (rows 1 on); none without the sheet.
    QList<Record> records(int organisedSheet) const;
    QString organisedSheetName(int organisedSheet) const;

    QString errorString() const { return mError; }

    // The windows, for tools that measure them.
    TFrmZl &window() { return *mWindow; }
    TFrmPP &status() { return *mStatus; }

private:
    bool fail(const QString &reason);

    std::unique_ptr<TFrmZl> mWindow;
    std::unique_ptr<TFrmPP> mStatus;
    QStringList mReports;  // what the windows sent to the default error report
    QString mError;
};

}  // namespace corvanta
