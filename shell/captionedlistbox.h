#pragma once
// A list box with a caption bar above its entries, as the period panel's lists are: pressing
// the caption bar and moving drags the whole control, known by its object name.

#include <QWidget>

class QListWidget;
class QMimeData;

namespace corvanta {

class CaptionedListBox : public QWidget
{
    Q_OBJECT

public:
    CaptionedListBox(const QString &name, const QString &caption, QWidget *parent = nullptr);

    QListWidget *list() const { return mList; }
    QWidget *captionBar() const { return mCaption; }

    // The drag data of a control drag, and the name of the dragged control in such data
    // (empty for any other data).
    static QMimeData *controlDragData(const QString &controlName);
    static QString draggedControlName(const QMimeData *data);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void startControlDrag();

    QWidget *mCaption = nullptr;
    QListWidget *mList = nullptr;
    QPoint mPressPos;
    bool mPressed = false;
};

}  // namespace corvanta
