#include "doc/docprint.h"

#include "doc/docrenderer.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <climits>
#include <cmath>

namespace corvanta {

namespace {

// Space kept between a header or footer and the body when they would touch.
const double kMarginGapMM = 2.0;

double px(double mm) { return DocRenderer::mmToPx(mm); }

}  // namespace

DocPrint::DocPrint() = default;
DocPrint::~DocPrint() = default;

std::unique_ptr<QTextDocument> DocPrint::layOutMargin(const Document *doc) const
{
    if (!doc || doc->isEmpty())
        return nullptr;
    return DocRenderer::render(*doc, mBodyRect.width());
}

void DocPrint::paginate()
{
    mBody.reset();
    mPositions.clear();
    mFirstItems.clear();
    mItemPages.clear();
    mItemTops.clear();
    if (!mSource)
        return;
    mPage = mSource->pageSetup();
    mBackground = mSource->background();
    mBodyRect = QRectF(px(mPage.leftMM), px(mPage.topMM), px(mPage.bodyWidthMM()), px(mPage.bodyHeightMM()));
    mHeaderText = layOutMargin(mHeader);
    mFooterText = layOutMargin(mFooter);
    // A header or footer reaching into the body pushes the body's edge away.
    if (mHeaderText) {
        const double bottom = px(HeaderYMM + kMarginGapMM) + mHeaderText->size().height();
        if (bottom > mBodyRect.top())
            mBodyRect.setTop(bottom);
    }
    if (mFooterText) {
        const double top = px(mPage.heightMM - FooterYMM - kMarginGapMM) - mFooterText->size().height();
        if (top < mBodyRect.bottom())
            mBodyRect.setBottom(top);
    }
    if (mBodyRect.height() < px(10))
        mBodyRect.setHeight(px(10));  // keep a usable body whatever the margins say
    mBody = DocRenderer::render(*mSource, mBodyRect.width(), &mPositions);
    mBody->setPageSize(mBodyRect.size());
    measurePages();
}

int DocPrint::pageCount() const { return mBody ? mPageCount : 0; }

QSizeF DocPrint::pageSizePx() const { return QSizeF(px(mPage.widthMM), px(mPage.heightMM)); }

QRectF DocPrint::printAreaPx() const { return mBodyRect; }

int DocPrint::firstItemOnPage(int pageNo) const
{
    return pageNo >= 1 && pageNo <= int(mFirstItems.size()) ? mFirstItems[size_t(pageNo - 1)] : -1;
}

int DocPrint::pageOfItem(int item) const
{
    return item >= 0 && item < int(mItemPages.size()) ? mItemPages[size_t(item)] : 0;
}

bool DocPrint::locateItem(int item, int *pageNo, double *sheetY) const
{
    const int page = pageOfItem(item);
    if (page < 1)
        return false;
    *pageNo = page;
    *sheetY = mItemTops[size_t(item)];
    return true;
}

// Every line of the body, in cells too, tells which items it holds and on which page it stands.
void DocPrint::measurePages()
{
    const int pages = mBody->pageCount();
    mPageCount = pages;
    mFirstItems.assign(size_t(pages), INT_MAX);
    mLastItems.assign(size_t(pages), -1);
    mItemPages.assign(size_t(mPositions.itemCount()), 0);
    mItemTops.assign(size_t(mPositions.itemCount()), 0);
    const double height = mBodyRect.height();
    double linesBottom = 0;
    QAbstractTextDocumentLayout *layout = mBody->documentLayout();
    for (QTextBlock block = mBody->begin(); block.isValid(); block = block.next()) {
        const QRectF rect = layout->blockBoundingRect(block);
        const QTextLayout *lines = block.layout();
        for (int i = 0; i < lines->lineCount(); ++i) {
            const QTextLine line = lines->lineAt(i);
            const double y = rect.top() + line.y();
            linesBottom = std::max(linesBottom, y + line.height());
            const int page = std::clamp(int(std::floor((y + 0.5) / height)), 0, std::max(0, pages - 1));
            const int from = block.position() + line.textStart();
            noteLine(page, y - page * height + mBodyRect.top(), from, from + line.textLength());
        }
    }
    // The spacing after the last line may reach onto a page of its own: that page shows nothing.
    mPageCount = std::clamp(int(std::ceil(linesBottom / height - 0.001)), 1, std::max(1, pages));
    mFirstItems.resize(size_t(mPageCount));
    // A page on which no line begins is covered by the item running on from the page before.
    int running = mPositions.itemCount() > 0 ? 0 : -1;
    for (size_t page = 0; page < mFirstItems.size(); ++page) {
        if (mFirstItems[page] == INT_MAX)
            mFirstItems[page] = running;
        running = std::max({running, mFirstItems[page], mLastItems[page]});
    }
}

void DocPrint::noteLine(int page, double sheetY, int from, int to)
{
    for (int item = mPositions.itemAt(from); item >= 0 && item < mPositions.itemCount(); ++item) {
        if (item > mPositions.itemAt(from) && mPositions.startOf(item) >= std::max(to, from + 1))
            break;
        if (page < int(mFirstItems.size())) {
            mFirstItems[size_t(page)] = std::min(mFirstItems[size_t(page)], item);
            mLastItems[size_t(page)] = std::max(mLastItems[size_t(page)], item);
        }
        if (mItemPages[size_t(item)] == 0) {
            mItemPages[size_t(item)] = page + 1;
            mItemTops[size_t(item)] = sheetY;
        }
    }
}

void DocPrint::paintPage(QPainter &painter, int pageNo, const QRectF &target) const
{
    if (!mBody || pageNo < 1 || pageNo > pageCount())
        return;
    const QSizeF sheet = pageSizePx();
    painter.save();
    painter.translate(target.topLeft());
    painter.scale(target.width() / sheet.width(), target.height() / sheet.height());
    if (mBackground.isValid())
        painter.fillRect(QRectF(QPointF(0, 0), sheet), mBackground);
    paintMargins(painter);
    painter.save();
    const double offset = (pageNo - 1) * mBodyRect.height();
    // Half a pixel off the bottom keeps the edge of a line that begins the next page from showing.
    painter.setClipRect(mBodyRect.adjusted(0, 0, 0, -0.5));
    painter.translate(mBodyRect.left(), mBodyRect.top() - offset);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = QRectF(0, offset, mBodyRect.width(), mBodyRect.height());
    context.palette.setColor(QPalette::Text, Qt::black);
    mBody->documentLayout()->draw(&painter, context);
    painter.restore();
    if (mHook) {
        // Point sizes would follow the device's resolution; under the scale a pixel size is right.
        QFont font(QStringLiteral("宋体"));
        font.setPixelSize(qRound(DocRenderer::ptToPx(10.5)));
        painter.setFont(font);
        painter.setPen(Qt::black);
        mHook(painter, pageNo, QRectF(QPointF(0, 0), sheet), mBodyRect);
    }
    painter.restore();
}

void DocPrint::paintMargins(QPainter &painter) const
{
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, Qt::black);
    if (mHeaderText) {
        painter.save();
        painter.translate(mBodyRect.left(), px(HeaderYMM));
        mHeaderText->documentLayout()->draw(&painter, context);
        painter.restore();
    }
    if (mFooterText) {
        painter.save();
        painter.translate(mBodyRect.left(), px(mPage.heightMM - FooterYMM) - mFooterText->size().height());
        mFooterText->documentLayout()->draw(&painter, context);
        painter.restore();
    }
}

bool DocPrint::print(QPagedPaintDevice &device, QString *error, int fromPage, int toPage) const
{
    const int last = toPage < 1 ? pageCount() : std::min(toPage, pageCount());
    const int first = std::max(1, fromPage);
    // The sheet is drawn whole; the document's own margins place the body.
    if (QPrinter *printer = dynamic_cast<QPrinter *>(&device))
        printer->setFullPage(true);
    device.setPageLayout(QPageLayout(QPageSize(QSizeF(mPage.widthMM, mPage.heightMM), QPageSize::Millimeter),
                                     QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    QPainter painter;
    if (!painter.begin(&device)) {
        if (error)
            *error = QCoreApplication::translate("DocPrint", "无法开始打印");
        return false;
    }
    for (int page = first; page <= last; ++page) {
        if (page > first)
            device.newPage();
        paintPage(painter, page, QRectF(0, 0, device.width(), device.height()));
    }
    return painter.end();
}

bool DocPrint::printToPdf(const QString &path, QString *error) const
{
    QFile probe(path);
    if (!probe.open(QIODevice::WriteOnly)) {
        if (error)
            *error = QCoreApplication::translate("DocPrint", "文件“%1”：%2").arg(path, probe.errorString());
        return false;
    }
    probe.close();
    QPdfWriter writer(path);
    writer.setResolution(1200);
    writer.setCreator(QStringLiteral("Corvanta"));
    return print(writer, error);
}

QPointF DocPrint::bodyPoint(int pageNo, const QPointF &sheetPoint) const
{
    return sheetPoint - mBodyRect.topLeft() + QPointF(0, (pageNo - 1) * mBodyRect.height());
}

int DocPrint::positionAt(int pageNo, const QPointF &sheetPoint) const
{
    if (!mBody || pageNo < 1 || pageNo > pageCount() || !mBodyRect.contains(sheetPoint))
        return -1;
    return mBody->documentLayout()->hitTest(bodyPoint(pageNo, sheetPoint), Qt::FuzzyHit);
}

QString DocPrint::anchorAt(int pageNo, const QPointF &sheetPoint) const
{
    if (!mBody || pageNo < 1 || pageNo > pageCount() || !mBodyRect.contains(sheetPoint))
        return QString();
    return mBody->documentLayout()->anchorAt(bodyPoint(pageNo, sheetPoint));
}

}  // namespace corvanta
