#pragma once
// Pagination and printing of a document with a header and a footer document: the pages take
// the source document's page size and margins; the header is placed HeaderYMM mm below the top
// edge and the footer ends FooterYMM mm above the bottom edge (the body gives way where they
// would overlap it). A heading that would end its page goes to the next page with what follows
// it. paginate() lays out a snapshot of the documents; pages are drawn onto any
// QPainter (printer, PDF, preview, screen), each followed by the page hook that may draw more.

#include "doc/document.h"
#include "doc/positionmap.h"

#include <QFont>
#include <QRectF>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QPagedPaintDevice;
class QPainter;
class QTextBlock;
class QTextDocument;

namespace corvanta {

class DocPrint {
public:
    // Called after a page is drawn, with the painter in layout pixels (LayoutDpi): pageRect is the
    // whole sheet, printAreaRect the body between the margins. pageNo counts from 1.
    using PageHook = std::function<void(QPainter &painter, int pageNo, const QRectF &pageRect,
                                        const QRectF &printAreaRect)>;

    DocPrint();
    ~DocPrint();

    // Documents are read at paginate(); they are not owned and must live until then.
    void setSource(const Document *doc) { mSource = doc; }
    void setHeader(const Document *doc) { mHeader = doc; }
    void setFooter(const Document *doc) { mFooter = doc; }
    double HeaderYMM = 0;
    double FooterYMM = 0;
    // The height above the sheet's bottom edge (layout pixels) kept for what the page hook draws
    // there, the page number: the footer ends above it, whatever its alignment.
    double FootBandPx = 0;
    void setPageHook(PageHook hook) { mHook = std::move(hook); }
    // The font the page hook is handed (宋体 10.5 pt, as a pixel size of the layout).
    static QFont hookFont();

    // Lays the documents out on pages; without a source there are no pages.
    void paginate();
    int pageCount() const;
    // The first top-level item on page pageNo (1-based): the item holding the page's first line,
    // so an item that runs on from the page before counts here. -1 outside the pages.
    int firstItemOnPage(int pageNo) const;
    // The page on which the top-level item begins; 0 when it is not on any page.
    int pageOfItem(int item) const;

    QSizeF pageSizePx() const;  // in layout pixels
    QRectF printAreaPx() const;  // the body, in layout pixels on the sheet
    // Draws page pageNo scaled into target (painter coordinates of the whole sheet). Only the
    // lines standing on the page are drawn, so text read from a PDF holds every line once.
    void paintPage(QPainter &painter, int pageNo, const QRectF &target) const;
    // Prints pages from..to (1-based, clipped) onto a printer or PDF writer, one sheet each.
    bool print(QPagedPaintDevice &device, QString *error = nullptr, int fromPage = 1, int toPage = -1) const;
    // Writes every page to a PDF file.
    bool printToPdf(const QString &path, QString *error = nullptr) const;

    // For views: the laid-out body and where its items are.
    const QTextDocument *body() const { return mBody.get(); }
    const PositionMap &positions() const { return mPositions; }
    // The body position under a point of page pageNo's sheet (layout pixels); -1 outside the body.
    int positionAt(int pageNo, const QPointF &sheetPoint) const;
    // The link target under such a point; empty when none.
    QString anchorAt(int pageNo, const QPointF &sheetPoint) const;
    // Where the top-level item begins: its page and its top on that sheet (layout pixels).
    bool locateItem(int item, int *pageNo, double *sheetY) const;

private:
    std::unique_ptr<QTextDocument> layOutMargin(const Document *doc) const;
    void measurePages();
    // What one page draws of the body: the strip (body coordinates) handed to the layout as
    // its clip, and the paragraphs running on from an earlier page (block numbers).
    struct PageStrip {
        QRectF band;
        std::vector<int> runOns;
    };

    int pageOfLine(double y, int pages) const;
    void measureBands(const std::vector<double> &tops, const std::vector<double> &bottoms);
    void noteLine(int page, double sheetY, int from, int to);
    QPointF bodyPoint(int pageNo, const QPointF &sheetPoint) const;
    void paintBody(QPainter &painter, int page) const;
    void paintRunOn(QPainter &painter, const QTextBlock &block, int page) const;
    void paintMargins(QPainter &painter) const;

    const Document *mSource = nullptr;
    const Document *mHeader = nullptr;
    const Document *mFooter = nullptr;
    PageHook mHook;
    PageSetup mPage;
    QColor mBackground;
    std::unique_ptr<QTextDocument> mBody;
    std::unique_ptr<QTextDocument> mHeaderText;
    std::unique_ptr<QTextDocument> mFooterText;
    PositionMap mPositions;
    QRectF mBodyRect;
    double mFooterBottom = 0;  // on the sheet
    int mPageCount = 0;  // the pages on which lines stand
    std::vector<PageStrip> mStrips;
    std::vector<int> mFirstItems;
    std::vector<int> mLastItems;
    std::vector<int> mItemPages;
    std::vector<double> mItemTops;
};

}  // namespace corvanta
