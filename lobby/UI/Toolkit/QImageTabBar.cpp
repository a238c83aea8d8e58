/*
 * Draws tabs as pictures side by side and gives the rest of the row to a side widget. setTabImage
 * records an icon under its tab index with its largest size and adds to tabsWidth_. paintEvent
 * lays the pictures out from those sizes, leaving a tab without an entry to the style, and
 * resizeEvent starts the side widget at tabsWidth_.
 */
#include "UI/Toolkit/QImageTabBar.h"

#include <QResizeEvent>
#include <QStyleOptionTab>
#include <QStylePainter>

#include <algorithm>

QImageTabBar::QImageTabBar(QWidget* parent) : QTabBar(parent), sideWidget_(this)
{
    setCursor(Qt::PointingHandCursor);
    sideWidget_.setCursor(Qt::ArrowCursor);
    setDrawBase(false);
}

void QImageTabBar::setTabImage(int index, QIcon images)
{
    TabImage& image = images_[index];
    image.icon = images;
    const QList<QSize> sizes = images.availableSizes(QIcon::Normal);
    // An icon without sizes keeps its entry at 0 by 0, so paintEvent draws nothing for it and does
    // not move x on.
    if (sizes.isEmpty()) {
        image.width = 0;
        image.height = 0;
        return;
    }
    image.width = 0;
    image.height = 0;
    // Width and height are maximised apart: pictures of 80 by 30 and 60 by 40 give 80 by 40.
    for (const QSize& size : sizes) {
        image.width = std::max(image.width, size.width());
        image.height = std::max(image.height, size.height());
    }
    tabsWidth_ += image.width;
}

QSize QImageTabBar::tabImageSize(int index) const
{
    const auto it = images_.find(index);
    return it == images_.end() ? QSize() : QSize(it->width, it->height);
}

void QImageTabBar::paintEvent(QPaintEvent*)
{
    if (count() == 0)
        return;
    QStylePainter painter(this);
    QStyleOptionTab first;
    initStyleOption(&first, 0);
    int x = first.rect.left();
    const int y = first.rect.top();
    for (int i = 0; i < count(); ++i) {
        QStyleOptionTab option;
        initStyleOption(&option, i);
        const auto it = images_.constFind(i);
        if (it == images_.constEnd()) {
            painter.drawControl(QStyle::CE_TabBarTab, option);
            continue;
        }
        QIcon::Mode mode = QIcon::Normal;
        // The first match wins: a selected tab under the pointer gets Selected, not Active, and a
        // disabled one gets Disabled whatever else holds.
        if (!(option.state & QStyle::State_Enabled))
            mode = QIcon::Disabled;
        else if (option.state & QStyle::State_Selected)
            mode = QIcon::Selected;
        else if (option.state & QStyle::State_MouseOver)
            mode = QIcon::Active;
        painter.drawPixmap(x, y, it->icon.pixmap(QSize(it->width, it->height), mode, QIcon::Off));
        x += it->width;
    }
}

void QImageTabBar::resizeEvent(QResizeEvent* event)
{
    QTabBar::resizeEvent(event);
    const int rowWidth = parentWidget() ? parentWidget()->width() : width();
    // With a parent 1000 wide and tabsWidth_ at 300, the side widget is 700 wide and starts at x
    // 300.
    sideWidget_.resize(rowWidth - tabsWidth_, event->size().height());
    sideWidget_.move(tabsWidth_, 0);
}
