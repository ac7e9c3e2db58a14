#include "shell/buttonbar.h"

#include "shell/artwork.h"

#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace corvanta {

namespace {

const char *const kTag = "Tag";
const char *const kCaption = "Caption";

}  // namespace

QString EscapeMnemonics(const QString &caption)
{
    QString text = caption;
    return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

ButtonBar::ButtonBar(QWidget *parent)
    : QToolBox(parent)
{
    setObjectName(QStringLiteral("ButBar"));
}

int ButtonBar::addSection(const QString &caption, int tag, int imageIndex)
{
    auto *page = new QWidget;
    page->setProperty(kTag, tag);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    layout->addStretch(1);

    auto *scroll = new QScrollArea;
    scroll->setWidget(page);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return addItem(scroll, Artwork::listIcon(imageIndex), EscapeMnemonics(caption));
}

QToolButton *ButtonBar::addButton(int section, const QString &text, int tag, int imageIndex)
{
    auto *scroll = qobject_cast<QScrollArea *>(widget(section));
    Q_ASSERT(scroll);
    QWidget *page = scroll->widget();
    auto *button = new QToolButton(page);
    button->setProperty(kTag, tag);
    button->setProperty(kCaption, text);
    button->setText(EscapeMnemonics(text));
    button->setIcon(Artwork::listIcon(imageIndex));
    button->setIconSize(QSize(32, 32));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setAutoRaise(true);
    button->setFixedHeight(kItemHeight);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *layout = static_cast<QVBoxLayout *>(page->layout());
    layout->insertWidget(layout->count() - 1, button);  // before the closing stretch
    return button;
}

int ButtonBar::sectionTag(int section) const
{
    auto *scroll = qobject_cast<QScrollArea *>(widget(section));
    return scroll ? scroll->widget()->property(kTag).toInt() : 0;
}

QList<QToolButton *> ButtonBar::buttons(int section) const
{
    auto *scroll = qobject_cast<QScrollArea *>(widget(section));
    if (!scroll)
        return {};
    return scroll->widget()->findChildren<QToolButton *>(QString(), Qt::FindDirectChildrenOnly);
}

QString ButtonBar::buttonText(const QToolButton *button)
{
    return button->property(kCaption).toString();
}

int ButtonBar::buttonTag(const QToolButton *button)
{
    return button->property(kTag).toInt();
}

}  // namespace corvanta
