#pragma once
// The page-layout editor of the cover document: a QTextEdit that lays its text out on the pages
// of a page setup (size and margins) and shows the sheets, their margin bounds and page numbers.
// Tab is typed as text; Ctrl+click on hypertext reports the link.

#include "doc/pagesetup.h"

#include <QColor>
#include <QTextEdit>

namespace corvanta {

class CoverEdit : public QTextEdit {
    Q_OBJECT

public:
    explicit CoverEdit(QWidget *parent = nullptr);

    const PageSetup &pageSetup() const { return mPage; }
    void setPageSetup(const PageSetup &page);
    QColor paperColor() const { return mPaper; }  // invalid: white paper
    void setPaperColor(const QColor &color);
    // Lays the document out on pages again (after the document was replaced).
    void applyLayout();
    int pageCount() const;
    // The page size and the body's offsets in pixels.
    QSizeF pageSizePx() const;
    QMarginsF marginsPx() const;

signals:
    void linkActivated(const QString &link);
    void layoutChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    // The page height and margins on the document (QTextEdit resets the height when it relays).
    void applyPageSize();
    void paintSheets();

    PageSetup mPage;
    QColor mPaper;
};

}  // namespace corvanta
