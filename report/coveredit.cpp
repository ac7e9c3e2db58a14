/*
 * A QTextEdit that lays its text out on fixed pages and draws those pages over the text. The wrap
 * width and document page size come from the PageSetup in millimetres converted to pixels.
 * Relayouts and resizes re-apply the page size because QTextEdit resets it. After the normal
 * paint, each visible sheet gets its margin box, bottom edge and a centred page number in the
 * footer band.
 */
#include "report/coveredit.h"

#include "doc/docrenderer.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextFrame>

namespace corvanta {

CoverEdit::CoverEdit(QWidget *parent) : QTextEdit(parent)
{
    // Tab inserts a tab character instead of moving focus.
    setTabChangesFocus(false);
    // A scroll bar that comes and goes resizes the viewport, and QTextEdit then lays the text out
    // again without pages.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setAcceptRichText(true);
    applyLayout();
}

void CoverEdit::setPageSetup(const PageSetup &page)
{
    mPage = page;
    applyLayout();
}

void CoverEdit::setPaperColor(const QColor &color)
{
    mPaper = color;
    QPalette palette = viewport()->palette();
    // Only the viewport shows white for an invalid colour; mPaper keeps the invalid value.
    palette.setColor(QPalette::Base, color.isValid() ? color : QColor(Qt::white));
    viewport()->setPalette(palette);
}

QSizeF CoverEdit::pageSizePx() const
{
    return {DocRenderer::mmToPx(mPage.widthMM), DocRenderer::mmToPx(mPage.heightMM)};
}

QMarginsF CoverEdit::marginsPx() const
{
    return {DocRenderer::mmToPx(mPage.leftMM), DocRenderer::mmToPx(mPage.topMM),
            DocRenderer::mmToPx(mPage.rightMM), DocRenderer::mmToPx(mPage.bottomMM)};
}

// QTextEdit gives its document an unbounded page height whenever it lays the text out anew;
// the page height is set back after it, so the layout breaks lines onto pages as printing does.
void CoverEdit::applyLayout()
{
    setLineWrapMode(QTextEdit::FixedPixelWidth);
    // Wrapping at a fixed pixel width keeps lines as long as on paper whatever the viewport's
    // width.
    setLineWrapColumnOrWidth(qRound(pageSizePx().width()));
    applyPageSize();
}

void CoverEdit::applyPageSize()
{
    // The width is rounded like the wrap width so both agree; the height keeps its fraction so
    // page breaks follow the exact size.
    const QSizeF page(qRound(pageSizePx().width()), pageSizePx().height());
    QTextFrame *root = document()->rootFrame();
    QTextFrameFormat format = root->frameFormat();
    const QMarginsF margins = marginsPx();
    format.setLeftMargin(margins.left());
    format.setTopMargin(margins.top());
    format.setRightMargin(margins.right());
    format.setBottomMargin(margins.bottom());
    root->setFrameFormat(format);
    // setPageSize triggers a relayout, so it runs only when the size really differs.
    if (document()->pageSize() != page)
        document()->setPageSize(page);
    viewport()->update();
    emit layoutChanged();
}

int CoverEdit::pageCount() const
{
    return document()->pageCount();
}

void CoverEdit::resizeEvent(QResizeEvent *event)
{
    QTextEdit::resizeEvent(event);
    // The base class may have relaid out the text with an unbounded height, so the pages are
    // restored.
    applyPageSize();
}

void CoverEdit::paintEvent(QPaintEvent *event)
{
    QTextEdit::paintEvent(event);
    paintSheets();
}

// Sheet edges, the margin bounds and page numbers over the laid-out text.
void CoverEdit::paintSheets()
{
    QPainter painter(viewport());
    const QSizeF page = pageSizePx();
    // Subtracting the scroll offsets keeps the sheets aligned with the text; sheet i starts i page
    // heights down.
    const QPointF origin(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
    const double right = origin.x() + page.width();
    // The area right of the page width is filled grey; qMax keeps the width non-negative when the
    // page is wider than the viewport.
    painter.fillRect(QRectF(right, 0, qMax(0.0, viewport()->width() - right), viewport()->height()),
                     QColor(160, 160, 160));
    QFont numberFont(QStringLiteral("Arial"));
    numberFont.setPixelSize(11);
    painter.setFont(numberFont);
    for (int i = 0; i < pageCount(); ++i) {
        const QRectF sheet(origin + QPointF(0, i * page.height()), page);
        if (!sheet.intersects(QRectF(viewport()->rect())))
            continue;
        painter.setPen(QPen(QColor(128, 128, 128), 0, Qt::DotLine));
        painter.drawRect(sheet.marginsRemoved(marginsPx()));
        painter.setPen(QPen(QColor(96, 96, 96), 2));
        painter.drawLine(sheet.bottomLeft(), sheet.bottomRight());
        painter.setPen(QColor(96, 96, 96));
        // The number is centred in the bottom-margin band, reading "- 2 -" on the second sheet.
        const QRectF foot(sheet.left(), sheet.bottom() - marginsPx().bottom(), sheet.width(), marginsPx().bottom());
        painter.drawText(foot, Qt::AlignCenter, QStringLiteral("- %1 -").arg(i + 1));
    }
}

void CoverEdit::mouseReleaseEvent(QMouseEvent *event)
{
    QTextEdit::mouseReleaseEvent(event);
    // Only a Ctrl+left click reports a link; a plain click keeps placing the cursor for editing.
    if (event->button() == Qt::LeftButton && (event->modifiers() & Qt::ControlModifier)) {
        const QString link = anchorAt(event->position().toPoint());
        if (!link.isEmpty())
            emit linkActivated(link);
    }
}

}  // namespace corvanta
