#include "doc/docprint.h"

#include "common/savefile.h"
#include "doc/docrenderer.h"
#include "doc/headingkeeper.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QCoreApplication>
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
// How far a page's paint strip stays from the lines of the neighbouring pages: more than the
// 1/64 pixel to which the text layout rounds its clip.
const double kBandGapPx = 0.25;

double px(double mm) { return DocRenderer::mmToPx(mm); }

// Keeps blocks out of the layout's painting for as long as it lives. Visibility is only read
// when painting, so the layout stays as it is.
class HiddenBlocks {
public:
    HiddenBlocks(const QTextDocument &doc, const std::vector<int> &numbers)
    {
        for (int number : numbers) {
            mBlocks.push_back(doc.findBlockByNumber(number));
            mBlocks.back().setVisible(false);
        }
    }
    ~HiddenBlocks()
    {
        for (QTextBlock &block : mBlocks)
            block.setVisible(true);
    }
    HiddenBlocks(const HiddenBlocks &) = delete;
    HiddenBlocks &operator=(const HiddenBlocks &) = delete;

private:
    std::vector<QTextBlock> mBlocks;
};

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
    mFooterBottom = px(mPage.heightMM - FooterYMM);
    if (FootBandPx > 0)
        mFooterBottom = std::min(mFooterBottom, pageSizePx().height() - FootBandPx - px(kMarginGapMM));
    if (mFooterText) {
        const double top = mFooterBottom - px(kMarginGapMM) - mFooterText->size().height();
        if (top < mBodyRect.bottom())
            mBodyRect.setBottom(top);
    }
    if (mBodyRect.height() < px(10))
        mBodyRect.setHeight(px(10));  // keep a usable body whatever the margins say
    mBody = DocRenderer::render(*mSource, mBodyRect.size(), &mPositions);
    KeepHeadingsWithNext(*mBody, *mSource, mPositions, mBodyRect.height());
    measurePages();
}

int DocPrint::pageCount() const { return mBody ? mPageCount : 0; }

QFont DocPrint::hookFont()
{
    // Point sizes would follow the device's resolution; under the page's scale a pixel size is right.
    QFont font(QStringLiteral("宋体"));
    font.setPixelSize(qRound(DocRenderer::ptToPx(10.5)));
    return font;
}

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

int DocPrint::pageOfLine(double y, int pages) const
{
    return std::clamp(int(std::floor((y + 0.5) / mBodyRect.height())), 0, std::max(0, pages - 1));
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
    mStrips.assign(size_t(pages), PageStrip());
    const double height = mBodyRect.height();
    double linesBottom = 0;
    std::vector<double> tops(size_t(pages), HUGE_VAL);
    std::vector<double> bottoms(size_t(pages), -HUGE_VAL);
    QAbstractTextDocumentLayout *layout = mBody->documentLayout();
    for (QTextBlock block = mBody->begin(); block.isValid(); block = block.next()) {
        const QRectF rect = layout->blockBoundingRect(block);
        const QTextLayout *lines = block.layout();
        int firstPage = -1;
        for (int i = 0; i < lines->lineCount(); ++i) {
            const QTextLine line = lines->lineAt(i);
            const double y = rect.top() + line.y();
            linesBottom = std::max(linesBottom, y + line.height());
            const int page = pageOfLine(y, pages);
            tops[size_t(page)] = std::min(tops[size_t(page)], y);
            bottoms[size_t(page)] = std::max(bottoms[size_t(page)], y + line.height());
            if (firstPage < 0)
                firstPage = page;
            std::vector<int> &runOns = mStrips[size_t(page)].runOns;
            if (page > firstPage && (runOns.empty() || runOns.back() != block.blockNumber()))
                runOns.push_back(block.blockNumber());
            const int from = block.position() + line.textStart();
            noteLine(page, y - page * height + mBodyRect.top(), from, from + line.textLength());
        }
    }
    // The spacing after the last line may reach onto a page of its own: that page shows nothing.
    mPageCount = std::clamp(int(std::ceil(linesBottom / height - 0.001)), 1, std::max(1, pages));
    mFirstItems.resize(size_t(mPageCount));
    mStrips.resize(size_t(mPageCount));
    measureBands(tops, bottoms);
    // A page on which no line begins is covered by the item running on from the page before.
    int running = mPositions.itemCount() > 0 ? 0 : -1;
    for (size_t page = 0; page < mFirstItems.size(); ++page) {
        if (mFirstItems[page] == INT_MAX)
            mFirstItems[page] = running;
        running = std::max({running, mFirstItems[page], mLastItems[page]});
    }
}

// The layout draws every block, cell and line that touches the paint clip, edges included.
// Text drawn for the neighbouring pages would be hidden by the sheet's clip, yet written into
// a PDF, where search and copy find it a second time. So each page's strip of the body begins
// past the last line of the pages before it and ends short of the first line of the pages after.
void DocPrint::measureBands(const std::vector<double> &tops, const std::vector<double> &bottoms)
{
    const double height = mBodyRect.height();
    std::vector<double> below(tops.size() + 1, HUGE_VAL);  // below[p]: the top of pages p and on
    for (size_t page = tops.size(); page-- > 0;)
        below[page] = std::min(below[page + 1], tops[page]);
    double above = -HUGE_VAL;
    for (size_t page = 0; page < mStrips.size(); ++page) {
        const double top = std::max(double(page) * height, above + kBandGapPx);
        const double bottom = std::min(double(page + 1) * height, below[page + 1] - kBandGapPx);
        mStrips[page].band = bottom > top ? QRectF(0, top, mBodyRect.width(), bottom - top) : QRectF();
        above = std::max(above, bottoms[page]);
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
    // Half a pixel off the bottom keeps the edge of a table border that begins the next page
    // from showing.
    painter.setClipRect(mBodyRect.adjusted(0, 0, 0, -0.5));
    painter.translate(mBodyRect.left(), mBodyRect.top() - (pageNo - 1) * mBodyRect.height());
    paintBody(painter, pageNo - 1);
    painter.restore();
    if (mHook) {
        painter.setFont(hookFont());
        painter.setPen(Qt::black);
        mHook(painter, pageNo, QRectF(QPointF(0, 0), sheet), mBodyRect);
    }
    painter.restore();
}

// Draws the body's share of page (0-based), painter in body coordinates.
void DocPrint::paintBody(QPainter &painter, int page) const
{
    const PageStrip &strip = mStrips[size_t(page)];
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = strip.band;
    context.palette.setColor(QPalette::Text, Qt::black);
    // With a line inside the clip the layout also draws the line of its paragraph just above
    // it: a paragraph running on from an earlier page would bring back its last line there.
    // The layout passes over such paragraphs; they are drawn here a line at a time.
    {
        HiddenBlocks hidden(*mBody, strip.runOns);
        // An empty strip would be an invalid clip, which the layout reads as "draw everything".
        if (context.clip.isValid())
            mBody->documentLayout()->draw(&painter, context);
    }
    painter.setPen(Qt::black);
    for (int number : strip.runOns)
        paintRunOn(painter, mBody->findBlockByNumber(number), page);
}

// The lines of a running-on paragraph that stand on page (0-based), with the paragraph's
// background as the layout draws it.
void DocPrint::paintRunOn(QPainter &painter, const QTextBlock &block, int page) const
{
    const QPointF origin = mBody->documentLayout()->blockBoundingRect(block).topLeft();
    const QTextLayout *lines = block.layout();
    const QBrush background = block.blockFormat().background();
    if (background.style() != Qt::NoBrush)
        painter.fillRect(lines->boundingRect().translated(origin), background);
    for (int i = 0; i < lines->lineCount(); ++i) {
        const QTextLine line = lines->lineAt(i);
        if (pageOfLine(origin.y() + line.y(), mBody->pageCount()) == page)
            line.draw(&painter, origin);
    }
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
        painter.translate(mBodyRect.left(), mFooterBottom - mFooterText->size().height());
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
    // Drawn into memory and saved whole, so a failed write leaves an old file as it was.
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&pdf);
        writer.setResolution(1200);
        writer.setCreator(QStringLiteral("Corvanta"));
        if (!print(writer, error))
            return false;
    }
    QString reason;
    if (!SaveFileWhole(path, pdf.data(), &reason)) {
        if (error)
            *error = QCoreApplication::translate("DocPrint", "无法保存文件“%1”：%2").arg(path, reason);
        return false;
    }
    return true;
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
