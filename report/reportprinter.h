#pragma once
// Prints the report as one job: the cover (page 1 of the cover document), the report's pages
// with header, footer and page numbers, and the back cover (page 2), each on a sheet of its
// document's page size. A page range prints report pages only.

#include <QString>

#include <functional>

class QPagedPaintDevice;
class QPrinter;
class QWidget;

namespace corvanta {

class TFrmPrintView;

class ReportPrinter
{
public:
    struct Pages {
        int from = 1;        // report pages, 1-based over RVPrint1's pagination
        int to = 0;          // 0: the last page
        bool covers = true;  // the cover and back cover around them
    };

    // Prints what the view's print components paginated last.
    static bool Print(TFrmPrintView &view, QPagedPaintDevice &device, const Pages &pages,
                      QString *error = nullptr);

    // The print command: paginates the report and the cover again, asks through the print
    // dialog (ask, unset: QPrintDialog) and prints; a failure goes to the default error report.
    using Ask = std::function<bool(QPrinter &printer)>;
    static void N10Click(TFrmPrintView &view, QWidget *parent, const Ask &ask = Ask());

private:
    static bool AskPrintDialog(QPrinter &printer, int pageCount, QWidget *parent);
};

}  // namespace corvanta
