#pragma once
// The program as diagbench drives it: its windows made as main() makes them (the splash cut
// short), working in the program folder the benchmark was started in, with the sample
// company's workbook connected and the default periods chosen.

#include "benchclock.h"
#include "shell/moduletree.h"

#include <QString>

#include <memory>

namespace corvanta {
class Startup;
}

namespace corvanta::bench {

class DiagnosisProbe;

class BenchProgram
{
public:
    BenchProgram();
    ~BenchProgram();

    // Makes the windows with the probe's commands and waits for the main window. False with
    // *error when the folder holds no module tree or the window does not come.
    bool start(const QString &programFolder, DiagnosisProbe &probe, QString *error);
    // Connects the workbook through the main window and chooses the default periods.
    bool connect(const QString &workbook, QString *error);

    // The module tree the program works on (read at start unless replaced).
    const ModuleTree &tree() const;
    // Puts tree in place of the program's module tree; menus and buttons stay as they were.
    void setTree(const ModuleTree &tree);
    QString companyName() const;

    // The print-preview command after a full diagnosis, until its first page is painted;
    // *pages: the report's pages as previewed (contents and body).
    Cost previewFirstPage(int *pages);
    // The print command into a PDF file: cover, report pages and back cover. *sheets: the
    // sheets printed.
    bool printPdf(const QString &file, Cost *cost, int *sheets, QString *error);

private:
    std::unique_ptr<Startup> mStartup;
};

// The workbook of the sample company in folder: the one .xls file there; empty when there is
// none or more than one.
QString FindWorkbook(const QString &folder);

}  // namespace corvanta::bench
