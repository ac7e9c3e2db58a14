#pragma once
// A ruler beside the cover editor, in pixels: the page's extent with its margins shaded, ticks
// every 10 pixels and figures every 100, following the editor's scrolling.

#include <Qt>
#include <QWidget>

namespace corvanta {

class CoverEdit;

class PageRuler : public QWidget {
    Q_OBJECT

public:
    PageRuler(Qt::Orientation orientation, CoverEdit *editor, QWidget *parent = nullptr);

    // Space kept free at the ruler's two ends (left/right or top/bottom), in pixels.
    void setMargins(int leading, int trailing);
    int leadingMargin() const { return mLeading; }
    int trailingMargin() const { return mTrailing; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double offset() const;
    void paintTicks(QPainter &painter, double from, double to);

    Qt::Orientation mOrientation;
    CoverEdit *mEditor;
    int mLeading = 0;
    int mTrailing = 0;
};

}  // namespace corvanta
