/*
 * Builds a list of sheets, each a print component and a 1-based page, from the view's cover
 * document (RVPrint2) and its report (RVPrint1). Copies the printer cannot make itself are added
 * by repeating sheets. Each sheet is then painted onto a paged paint device, using a page layout
 * sized to that sheet's own document. N10Click paginates both documents again, asks for printer
 * settings, turns a chosen page range into report pages without covers, and calls Print. Failures
 * come back as false with a translated message.
 */
#include "report/reportprinter.h"

#include "doc/docrenderer.h"
#include "report/tfrmprintview.h"
#include "shell/errorreport.h"

#include <QCoreApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include <algorithm>
#include <utility>
#include <vector>

namespace corvanta {

namespace {

using Sheet = std::pair<const DocPrint *, int>;

// Converts the page size from layout pixels to millimetres (25.4 mm per inch, divided by
// LayoutDpi) and uses zero margins, so the sheet matches the document page exactly.
QPageLayout sheetLayout(const DocPrint &print)
{
    const QSizeF mm = print.pageSizePx() * (25.4 / DocRenderer::LayoutDpi);
    return QPageLayout(QPageSize(mm, QPageSize::Millimeter), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
}

// Copies that the printer does not make itself are printed here, collated or page by page.
std::vector<Sheet> withCopies(const std::vector<Sheet> &sheets, const QPagedPaintDevice &device)
{
    // Only a QPrinter has a copy count; any other device gets the sheets unchanged, as do a single
    // copy or a printer that makes its copies itself.
    const auto *printer = dynamic_cast<const QPrinter *>(&device);
    if (!printer || printer->copyCount() <= 1 || printer->supportsMultipleCopies())
        return sheets;
    std::vector<Sheet> result;
    const int copies = printer->copyCount();
    // With three copies of sheets A and B, collated gives A B A B A B and uncollated gives A A A B
    // B B.
    if (printer->collateCopies()) {
        for (int i = 0; i < copies; ++i)
            result.insert(result.end(), sheets.begin(), sheets.end());
    } else {
        for (const Sheet &sheet : sheets)
            result.insert(result.end(), size_t(copies), sheet);
    }
    return result;
}

// Stores the text only when the caller asked for it, and returns false so callers can return the
// result directly.
bool fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

}  // namespace

bool ReportPrinter::Print(TFrmPrintView &view, QPagedPaintDevice &device, const Pages &pages, QString *error)
{
    std::vector<Sheet> sheets;
    // An empty cover document gives no cover sheets, rather than blank ones.
    const bool covers = pages.covers && view.RVPrint2.positions().itemCount() > 0;
    // The cover is page 1 of the cover document and goes first; the back cover is page 2 and goes
    // last; each is added only if the cover document paginated that far.
    if (covers && view.RVPrint2.pageCount() >= 1)
        sheets.emplace_back(&view.RVPrint2, 1);
    // A to below 1 means the last page, and a larger to is clipped: over 12 pages, from 0 to 0
    // gives 1..12 and from 5 to 20 gives 5..12.
    const int last = pages.to < 1 ? view.RVPrint1.pageCount() : std::min(pages.to, view.RVPrint1.pageCount());
    for (int page = std::max(1, pages.from); page <= last; ++page)
        sheets.emplace_back(&view.RVPrint1, page);
    if (covers && view.RVPrint2.pageCount() >= 2)
        sheets.emplace_back(&view.RVPrint2, 2);
    sheets = withCopies(sheets, device);
    if (sheets.empty())
        return fail(error, QCoreApplication::translate("ReportPrinter", "没有可打印的页"));

    // Full-page mode puts the painter's origin at the paper corner rather than at the printable
    // area, which matches the zero-margin layout.
    if (auto *printer = dynamic_cast<QPrinter *>(&device))
        printer->setFullPage(true);
    // The first sheet's layout is set before begin(), because the first page starts there.
    device.setPageLayout(sheetLayout(*sheets.front().first));
    QPainter painter;
    if (!painter.begin(&device))
        return fail(error, QCoreApplication::translate("ReportPrinter", "无法开始打印"));
    // The report's page hook reads mPrinting and updates the preview label only while it is false.
    view.mPrinting = true;
    for (size_t i = 0; i < sheets.size(); ++i) {
        const auto [print, page] = sheets[i];
        if (i > 0) {
            device.setPageLayout(sheetLayout(*print));  // takes effect on the new sheet
            device.newPage();
        }
        // Scales the layout size by the device's logical DPI over LayoutDpi, so the page fills the
        // same physical size on any device.
        const QSizeF size = print->pageSizePx() * (device.logicalDpiX() / DocRenderer::LayoutDpi);
        print->paintPage(painter, page, QRectF(QPointF(0, 0), size));
    }
    view.mPrinting = false;
    if (!painter.end())
        return fail(error, QCoreApplication::translate("ReportPrinter", "打印未能完成"));
    return true;
}

bool ReportPrinter::AskPrintDialog(QPrinter &printer, int pageCount, QWidget *parent)
{
    QPrintDialog dialog(&printer, parent);
    dialog.setOptions(QAbstractPrintDialog::PrintPageRange | QAbstractPrintDialog::PrintSelection
                      | QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintCollateCopies
                      | QAbstractPrintDialog::PrintShowPageSize);
    dialog.setMinMax(1, std::max(1, pageCount));
    return dialog.exec() == QDialog::Accepted;
}

void ReportPrinter::N10Click(TFrmPrintView &view, QWidget *parent, const Ask &ask)
{
    // Both documents are paginated again so that the dialog's page limit and the printout reflect
    // their present content.
    view.PrepareReportPrint();
    view.PrepareCoverPrint();
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("Corvanta"));
    printer.setCopyCount(1);
    // Selection stands for the whole job with covers; only a page range chosen in the dialog
    // narrows Pages.
    printer.setPrintRange(QPrinter::Selection);
    // A supplied ask decides in place of the dialog; false cancels without printing or reporting.
    const bool accepted = ask ? ask(printer) : AskPrintDialog(printer, view.RVPrint1.pageCount(), parent);
    if (!accepted)
        return;
    Pages pages;
    if (printer.printRange() == QPrinter::PageRange) {
        pages.from = printer.fromPage();
        pages.to = printer.toPage();
        pages.covers = false;
    }
    QString error;
    if (!Print(view, printer, pages, &error))
        ErrorReport::show(error);
}

}  // namespace corvanta
