#include "shell/captionedlistbox.h"

#include <QApplication>
#include <QDrag>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace corvanta {

namespace {

const QString kControlMime = QStringLiteral("application/x-corvanta-control");
constexpr int kCaptionHeight = 20;
constexpr int kEntryHeight = 20;

}  // namespace

CaptionedListBox::CaptionedListBox(const QString &name, const QString &caption, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(name);
    auto *label = new QLabel(caption, this);
    label->setObjectName(name + QStringLiteral("Caption"));
    label->setFixedHeight(kCaptionHeight);
    label->setAlignment(Qt::AlignCenter);
    label->setAutoFillBackground(true);
    label->setBackgroundRole(QPalette::Mid);
    label->installEventFilter(this);
    mCaption = label;

    mList = new QListWidget(this);
    mList->setObjectName(name + QStringLiteral("Entries"));
    mList->setSelectionMode(QAbstractItemView::SingleSelection);
    mList->setSortingEnabled(false);
    mList->setUniformItemSizes(true);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(14);
    mList->setFont(font);
    mList->setStyleSheet(QStringLiteral("QListWidget::item { height: %1px; }").arg(kEntryHeight));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(mCaption);
    layout->addWidget(mList);
}

QMimeData *CaptionedListBox::controlDragData(const QString &controlName)
{
    auto *data = new QMimeData;
    data->setData(kControlMime, controlName.toUtf8());
    return data;
}

QString CaptionedListBox::draggedControlName(const QMimeData *data)
{
    if (!data || !data->hasFormat(kControlMime))
        return QString();
    return QString::fromUtf8(data->data(kControlMime));
}

bool CaptionedListBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != mCaption)
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::MouseButtonPress) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        mPressed = mouse->button() == Qt::LeftButton;
        mPressPos = mouse->position().toPoint();
    } else if (event->type() == QEvent::MouseButtonRelease) {
        mPressed = false;
    } else if (event->type() == QEvent::MouseMove && mPressed) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if ((mouse->position().toPoint() - mPressPos).manhattanLength() >= QApplication::startDragDistance()) {
            mPressed = false;
            startControlDrag();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void CaptionedListBox::startControlDrag()
{
    auto *drag = new QDrag(this);
    drag->setMimeData(controlDragData(objectName()));
    drag->setPixmap(grab().scaled(size() / 2));
    drag->exec(Qt::MoveAction);
}

}  // namespace corvanta
