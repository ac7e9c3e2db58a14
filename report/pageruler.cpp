#include "report/pageruler.h"

#include "report/coveredit.h"

#include <QPainter>
#include <QScrollBar>

namespace corvanta {

namespace {
constexpr int kThickness = 22;
}

PageRuler::PageRuler(Qt::Orientation orientation, CoverEdit *editor, QWidget *parent)
    : QWidget(parent), mOrientation(orientation), mEditor(editor)
{
    if (orientation == Qt::Horizontal)
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    else
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    auto repaint = [this] { update(); };
    connect(editor->horizontalScrollBar(), &QScrollBar::valueChanged, this, repaint);
    connect(editor->verticalScrollBar(), &QScrollBar::valueChanged, this, repaint);
    connect(editor, &CoverEdit::layoutChanged, this, repaint);
}

void PageRuler::setMargins(int leading, int trailing)
{
    mLeading = leading;
    mTrailing = trailing;
    update();
}

QSize PageRuler::sizeHint() const
{
    return mOrientation == Qt::Horizontal ? QSize(200, kThickness) : QSize(kThickness, 200);
}

// Where the page's edge lies on the ruler: the editor's frame and scrolling taken off.
double PageRuler::offset() const
{
    const bool across = mOrientation == Qt::Horizontal;
    const QScrollBar *bar = across ? mEditor->horizontalScrollBar() : mEditor->verticalScrollBar();
    const QPoint viewport = mEditor->viewport()->mapTo(mEditor, QPoint(0, 0));
    double start = mLeading + (across ? viewport.x() : viewport.y()) - bar->value();
    if (!across) {
        const double page = mEditor->pageSizePx().height();
        while (start + page < 0)
            start += page;  // the page at the top of the view
    }
    return start;
}

void PageRuler::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(200, 200, 200));
    const bool across = mOrientation == Qt::Horizontal;
    const QSizeF page = mEditor->pageSizePx();
    const QMarginsF margins = mEditor->marginsPx();
    const double start = offset();
    const double length = across ? page.width() : page.height();
    const double lead = across ? margins.left() : margins.top();
    const double trail = across ? margins.right() : margins.bottom();
    const double end = qMin(start + length, double((across ? width() : height()) - mTrailing));
    auto span = [&](double a, double b) {
        return across ? QRectF(a, 3, b - a, kThickness - 6) : QRectF(3, a, kThickness - 6, b - a);
    };
    painter.fillRect(span(start, end), QColor(170, 170, 170));
    painter.fillRect(span(start + lead, qMin(end, start + length - trail)), Qt::white);
    paintTicks(painter, start, end);
}

void PageRuler::paintTicks(QPainter &painter, double from, double to)
{
    const bool across = mOrientation == Qt::Horizontal;
    QFont font = painter.font();
    font.setPixelSize(8);
    painter.setFont(font);
    painter.setPen(QColor(64, 64, 64));
    for (int px = 0; from + px <= to; px += 10) {
        const double at = from + px;
        const int tick = px % 100 == 0 ? 8 : (px % 50 == 0 ? 5 : 3);
        if (across)
            painter.drawLine(QPointF(at, kThickness - 3 - tick), QPointF(at, kThickness - 3));
        else
            painter.drawLine(QPointF(kThickness - 3 - tick, at), QPointF(kThickness - 3, at));
        if (px % 100 == 0 && px > 0) {
            const QString label = QString::number(px);
            if (across)
                painter.drawText(QPointF(at + 2, 10), label);
            else
                painter.drawText(QPointF(2, at - 2), label);
        }
    }
}

}  // namespace corvanta
