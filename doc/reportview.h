#pragma once
// A page-layout report view: shows its document as pages one under the other (sheet outline and
// margins visible), scrolls, follows hypertext (a click while read-only, Ctrl+click while
// writable) and reports the item, and scrolls an item to the top. It owns its document and the
// editor over it. Changes made through the editor show after the next event-loop turn (a hidden
// view waits until it is shown or asked), or at once after refresh(). The program writes the
// report through the editor; the view itself takes no typing. While disabled, the view leaves
// changes unlaid and shows no sheets until it is enabled again. Emptying the document through
// the editor scrolls the view back to the top.

#include "doc/doceditor.h"
#include "doc/docprint.h"
#include "doc/document.h"

#include <QAbstractScrollArea>

namespace corvanta {

class ReportView : public QAbstractScrollArea {
    Q_OBJECT

public:
    // An empty report with the style sheet Rvsv on A4 pages with 25 mm margins (RVView).
    explicit ReportView(QWidget *parent = nullptr);
    explicit ReportView(const Document &initial, QWidget *parent = nullptr);

    Document &document() { return mDoc; }
    DocEditor &editor() { return mEditor; }
    bool isReadOnly() const { return mEditor.isReadOnly(); }
    void setReadOnly(bool readOnly) { mEditor.setReadOnly(readOnly); }

    // Lays the document out again now.
    void refresh();
    int pageCount();
    // Scrolls so that the top-level item is at the top of the view; false for an unknown item.
    bool scrollToItem(int item);
    // The item whose content is shown at the top of the view; -1 when empty.
    int topItem();
    // The top-level item at a point of the viewport; -1 when none.
    int itemAt(const QPoint &viewportPoint);
    // The link target under a viewport point, empty when none.
    QString linkAt(const QPoint &viewportPoint);

signals:
    // A hyperlink of the top-level item was followed.
    void jump(int item);

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;

private:
    void markDirty();
    void ensureLaidOut();
    void updateScrollBars();
    double pageStride() const;
    double sheetLeft() const;
    QRectF pageRectInView(int pageNo) const;
    void paintSheet(QPainter &painter, int pageNo);
    // The page under a viewport point and the point on that sheet (layout pixels).
    bool toSheet(const QPoint &viewportPoint, int *pageNo, QPointF *sheetPoint);
    bool followsLinks(Qt::KeyboardModifiers modifiers) const;

    Document mDoc;
    DocEditor mEditor;
    DocPrint mPrint;
    bool mDirty = true;
    bool mRefreshQueued = false;
};

}  // namespace corvanta
