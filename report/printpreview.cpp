#include "report/printpreview.h"

#include "doc/docprint.h"
#include "doc/docrenderer.h"

#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace corvanta {

namespace {

const int kGap = 10;          // pixels of desk around the sheet
const int kWheelStep = 20;    // pixels scrolled per wheel notch
const QColor kDesk(128, 128, 128);

}  // namespace

PrintPreview::PrintPreview(QWidget *parent) : QAbstractScrollArea(parent)
{
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    verticalScrollBar()->setSingleStep(kWheelStep);
    horizontalScrollBar()->setSingleStep(kWheelStep);
}

void PrintPreview::setPrint(const DocPrint *print)
{
    mPrint = print;
    refresh();
}

void PrintPreview::refresh()
{
    mCurrentPage = std::clamp(mCurrentPage, 1, std::max(1, pageCount()));
    updateScrollBars();
    viewport()->update();
}

void PrintPreview::setZoomMode(ZoomMode mode)
{
    mZoomMode = mode;
    refresh();
}

void PrintPreview::setZoomPercent(int percent)
{
    mZoomPercent = percent;
    mZoomMode = ZoomMode::Custom;
    refresh();
}

int PrintPreview::pageCount() const { return mPrint ? mPrint->pageCount() : 0; }

void PrintPreview::setCurrentPage(int pageNo)
{
    if (pageNo < 1 || pageNo > pageCount() || pageNo == mCurrentPage)
        return;
    mCurrentPage = pageNo;
    verticalScrollBar()->setValue(0);
    viewport()->update();
    emit currentPageChanged(pageNo);
}

void PrintPreview::First() { setCurrentPage(1); }
void PrintPreview::Prev() { setCurrentPage(mCurrentPage - 1); }
void PrintPreview::Next() { setCurrentPage(mCurrentPage + 1); }
void PrintPreview::Last() { setCurrentPage(pageCount()); }

double PrintPreview::scale() const
{
    const QSizeF sheet = mPrint ? mPrint->pageSizePx() : QSizeF();
    if (sheet.isEmpty())
        return 1.0;
    const QSizeF room = QSizeF(viewport()->size()) - QSizeF(2 * kGap, 2 * kGap);
    switch (mZoomMode) {
    case ZoomMode::FullPage:
        return std::max(0.01, std::min(room.width() / sheet.width(), room.height() / sheet.height()));
    case ZoomMode::PageWidth:
        return std::max(0.01, room.width() / sheet.width());
    case ZoomMode::Custom:
        break;
    }
    // 100 % is the sheet's real size on this screen.
    return mZoomPercent / 100.0 * logicalDpiX() / DocRenderer::LayoutDpi;
}

void PrintPreview::updateScrollBars()
{
    const QSizeF sheet = mPrint ? mPrint->pageSizePx() * scale() : QSizeF();
    const QSize area = viewport()->size();
    // Rounded down: a sheet scaled to fit must not call up a scroll bar for a fraction of a pixel.
    const int width = int(sheet.width()) + 2 * kGap;
    const int height = int(sheet.height()) + 2 * kGap;
    horizontalScrollBar()->setRange(0, std::max(0, width - area.width()));
    horizontalScrollBar()->setPageStep(area.width());
    verticalScrollBar()->setRange(0, std::max(0, height - area.height()));
    verticalScrollBar()->setPageStep(area.height());
}

// The sheet in viewport coordinates: centred where it fits, else scrolled.
QRectF PrintPreview::sheetRect() const
{
    const QSizeF sheet = mPrint->pageSizePx() * scale();
    const QSizeF area = viewport()->size();
    const double x = sheet.width() + 2 * kGap <= area.width() ? (area.width() - sheet.width()) / 2
                                                              : kGap - horizontalScrollBar()->value();
    const double y = sheet.height() + 2 * kGap <= area.height() ? (area.height() - sheet.height()) / 2
                                                                : kGap - verticalScrollBar()->value();
    return QRectF(QPointF(x, y), sheet);
}

void PrintPreview::paintEvent(QPaintEvent *)
{
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), kDesk);
    if (pageCount() < 1)
        return;
    const QRectF sheet = sheetRect();
    painter.fillRect(sheet.translated(3, 3), Qt::black);
    painter.fillRect(sheet, Qt::white);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    mPrint->paintPage(painter, mCurrentPage, sheet);
}

void PrintPreview::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

void PrintPreview::wheelEvent(QWheelEvent *event)
{
    const int notches = event->angleDelta().y() / 120;
    if (notches == 0) {
        QAbstractScrollArea::wheelEvent(event);
        return;
    }
    verticalScrollBar()->setValue(verticalScrollBar()->value() - notches * kWheelStep);
    event->accept();
}

}  // namespace corvanta
