/*
 * Shows a Document as white sheets stacked down a grey viewport. Editor changes only set a dirty
 * flag, markDirty queues one zero-delay refresh, and ensureLaidOut, called before anything reads
 * pages, has DocPrint paginate and then resizes the scroll bars. Page p's sheet starts at content
 * y kGap + (p − 1) × stride, the formula that painting, scrolling and hit-testing share; viewport
 * points reach DocPrint through toSheet, and PositionMap turns a position into an item.
 */
#include "doc/reportview.h"

#include "doc/docrenderer.h"
#include "doc/standardstyles.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>

#include <cmath>

namespace corvanta {

namespace {

const int kGap = 16;  // pixels around and between the sheets
const QColor kDesk(128, 128, 128);
const QColor kMarginGuide(190, 190, 190);

}  // namespace

ReportView::ReportView(QWidget *parent) : ReportView(StandardStyles::RVViewDocument(), parent) {}

ReportView::ReportView(const Document &initial, QWidget *parent)
    : QAbstractScrollArea(parent), mDoc(initial), mEditor(&mDoc, this)
{
    // mDoc is declared before mEditor and mPrint, so both get a document that already exists and
    // lives as long as the view.
    mPrint.setSource(&mDoc);
    viewport()->setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    verticalScrollBar()->setSingleStep(20);
    horizontalScrollBar()->setSingleStep(20);
    connect(&mEditor, &DocEditor::changed, this, &ReportView::markDirty);
    // A report written anew (a module opened, a full diagnosis) is read from its top.
    connect(&mEditor, &DocEditor::cleared, this, [this] {
        verticalScrollBar()->setValue(0);
        horizontalScrollBar()->setValue(0);
    });
}

void ReportView::markDirty()
{
    // Set even when no refresh gets queued, so showing or enabling the view, or any call that lays
    // out, picks the change up later.
    mDirty = true;
    // A disabled view is being written by the program (the full diagnosis): laid out after
    // every piece it would take time growing with the square of the report.
    if (mRefreshQueued || !isVisible() || !isEnabled())
        return;
    // One queued refresh covers every change made in an event-loop turn; visibility is checked
    // again because the view may be hidden by the time it runs.
    mRefreshQueued = true;
    QTimer::singleShot(0, this, [this] {
        mRefreshQueued = false;
        if (mDirty && isVisible())
            refresh();
    });
}

void ReportView::refresh()
{
    mDirty = true;
    ensureLaidOut();
    viewport()->update();
}

void ReportView::ensureLaidOut()
{
    if (!mDirty)
        return;
    mPrint.paginate();
    mDirty = false;
    // Runs after paginate, as the ranges depend on the new page count.
    updateScrollBars();
}

int ReportView::pageCount()
{
    ensureLaidOut();
    return mPrint.pageCount();
}

// A sheet 1123 pixels high has a stride of 1139.
double ReportView::pageStride() const { return mPrint.pageSizePx().height() + kGap; }

void ReportView::updateScrollBars()
{
    const QSizeF sheet = mPrint.pageSizePx();
    const int contentWidth = int(std::ceil(sheet.width())) + 2 * kGap;
    // Two 1123-pixel sheets give 2 × 1139 + 16 = 2294: every stride plus the gap above the first
    // sheet.
    const int contentHeight = int(std::ceil(mPrint.pageCount() * pageStride())) + kGap;
    const QSize area = viewport()->size();
    horizontalScrollBar()->setRange(0, std::max(0, contentWidth - area.width()));
    horizontalScrollBar()->setPageStep(area.width());
    verticalScrollBar()->setRange(0, std::max(0, contentHeight - area.height()));
    verticalScrollBar()->setPageStep(area.height());
}

double ReportView::sheetLeft() const
{
    const double width = mPrint.pageSizePx().width();
    const double free = viewport()->width() - width;
    // A viewport 1000 wide and a 794-pixel sheet leave 206 > 32, so the sheet is centred at 103;
    // narrower views put it one gap in and scroll it.
    return free > 2 * kGap ? free / 2 : kGap - horizontalScrollBar()->value();
}

QRectF ReportView::pageRectInView(int pageNo) const
{
    const double top = kGap + (pageNo - 1) * pageStride() - verticalScrollBar()->value();
    return QRectF(QPointF(sheetLeft(), top), mPrint.pageSizePx());
}

void ReportView::changeEvent(QEvent *event)
{
    QAbstractScrollArea::changeEvent(event);
    // Queues the layout that markDirty held back while the program wrote the report.
    if (event->type() == QEvent::EnabledChange && isEnabled() && mDirty)
        markDirty();
}

void ReportView::paintEvent(QPaintEvent *)
{
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), kDesk);
    // Otherwise each paint would paginate a report still being written.
    if (mDirty && !isEnabled())
        return;  // no sheets until the program has written the report
    ensureLaidOut();
    // A scroll value of 2400 with stride 1139 starts at page 3.
    const int first = std::max(1, int(verticalScrollBar()->value() / pageStride()) + 1);
    for (int page = first; page <= mPrint.pageCount(); ++page) {
        if (pageRectInView(page).top() > viewport()->height())
            break;
        paintSheet(painter, page);
    }
}

void ReportView::paintSheet(QPainter &painter, int pageNo)
{
    const QRectF sheet = pageRectInView(pageNo);
    painter.fillRect(sheet, Qt::white);
    painter.setPen(QPen(kMarginGuide, 1, Qt::DashLine));
    painter.drawRect(mPrint.printAreaPx().translated(sheet.topLeft()));
    mPrint.paintPage(painter, pageNo, sheet);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(sheet.adjusted(-0.5, -0.5, 0.5, 0.5));
}

void ReportView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

void ReportView::showEvent(QShowEvent *event)
{
    QAbstractScrollArea::showEvent(event);
    ensureLaidOut();
}

bool ReportView::scrollToItem(int item)
{
    ensureLaidOut();
    int page = 0;
    double y = 0;
    if (!mPrint.locateItem(item, &page, &y))
        return false;
    // Same formula as pageRectInView, so the item's y lands at the view's top.
    verticalScrollBar()->setValue(int(std::floor(kGap + (page - 1) * pageStride() + y)));
    viewport()->update();
    return true;
}

int ReportView::topItem()
{
    ensureLaidOut();
    // One pixel lower, so an item starting exactly at the top edge counts.
    const double top = verticalScrollBar()->value() + 1.0;
    int found = -1;
    for (int item = 0; item < mDoc.itemCount(); ++item) {
        int page = 0;
        double y = 0;
        if (!mPrint.locateItem(item, &page, &y))
            continue;
        // The scan ends at the first located item starting below that line, so the result is the
        // last one at or above it.
        if (kGap + (page - 1) * pageStride() + y > top)
            break;
        found = item;
    }
    return found;
}

bool ReportView::toSheet(const QPoint &viewportPoint, int *pageNo, QPointF *sheetPoint)
{
    ensureLaidOut();
    const double y = viewportPoint.y() + verticalScrollBar()->value() - kGap;
    if (y < 0)
        return false;
    *pageNo = int(y / pageStride()) + 1;
    if (*pageNo > mPrint.pageCount())
        return false;
    *sheetPoint = QPointF(viewportPoint) - pageRectInView(*pageNo).topLeft();
    return QRectF(QPointF(0, 0), mPrint.pageSizePx()).contains(*sheetPoint);
}

int ReportView::itemAt(const QPoint &viewportPoint)
{
    int page = 0;
    QPointF point;
    if (!toSheet(viewportPoint, &page, &point))
        return -1;
    const int position = mPrint.positionAt(page, point);
    return position < 0 ? -1 : mPrint.positions().itemAt(position);
}

QString ReportView::linkAt(const QPoint &viewportPoint)
{
    int page = 0;
    QPointF point;
    return toSheet(viewportPoint, &page, &point) ? mPrint.anchorAt(page, point) : QString();
}

bool ReportView::followsLinks(Qt::KeyboardModifiers modifiers) const
{
    // Read-only: a plain click follows links; writable: only with Ctrl held.
    return isReadOnly() || (modifiers & Qt::ControlModifier);
}

void ReportView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && followsLinks(event->modifiers())) {
        // A link naming no item gives a negative number, and the press falls through to the scroll
        // area.
        const int item = DocRenderer::itemFromLink(linkAt(event->position().toPoint()));
        if (item >= 0) {
            emit jump(item);
            event->accept();
            return;
        }
    }
    QAbstractScrollArea::mousePressEvent(event);
}

void ReportView::mouseMoveEvent(QMouseEvent *event)
{
    // The hand shows only where a click now would follow a link.
    const bool onLink = followsLinks(event->modifiers()) && !linkAt(event->position().toPoint()).isEmpty();
    viewport()->setCursor(onLink ? Qt::PointingHandCursor : Qt::ArrowCursor);
    QAbstractScrollArea::mouseMoveEvent(event);
}

void ReportView::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Home:
        verticalScrollBar()->setValue(0);
        return;
    case Qt::Key_End:
        verticalScrollBar()->setValue(verticalScrollBar()->maximum());
        return;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
        QAbstractScrollArea::keyPressEvent(event);
        return;
    default:
        event->accept();  // typed text does not reach the report
    }
}

void ReportView::inputMethodEvent(QInputMethodEvent *event) { event->accept(); }

}  // namespace corvanta
