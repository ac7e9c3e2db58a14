#pragma once
// A print preview: one page of a print component's pagination at a time, at full-page,
// page-width or percentage zoom, with first, previous, next and last page. It shows what the
// print component paginated last; call refresh() after paginating it again.

#include <QAbstractScrollArea>

namespace corvanta {

class DocPrint;

class PrintPreview : public QAbstractScrollArea
{
    Q_OBJECT
public:
    enum class ZoomMode { FullPage, PageWidth, Custom };

    explicit PrintPreview(QWidget *parent = nullptr);

    void setPrint(const DocPrint *print);
    // Takes the print component's present pagination; the current page is kept within it.
    void refresh();

    ZoomMode zoomMode() const { return mZoomMode; }
    void setZoomMode(ZoomMode mode);
    int zoomPercent() const { return mZoomPercent; }
    // Switches to the custom zoom mode at that percentage.
    void setZoomPercent(int percent);
    // The scale from layout pixels to screen pixels that the zoom gives now.
    double scale() const;

    int pageCount() const;
    int currentPage() const { return mCurrentPage; }
    // Shows that page; a page outside the pagination is ignored.
    void setCurrentPage(int pageNo);
    void First();
    void Prev();
    void Next();
    void Last();

signals:
    void currentPageChanged(int pageNo);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void updateScrollBars();
    QRectF sheetRect() const;

    const DocPrint *mPrint = nullptr;
    ZoomMode mZoomMode = ZoomMode::FullPage;
    int mZoomPercent = 100;
    int mCurrentPage = 1;
};

}  // namespace corvanta
