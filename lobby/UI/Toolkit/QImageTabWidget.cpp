/*
 * Installs an image tab bar in a tab widget and passes tab pictures and the side widget's colour
 * on to it.
 */
#include "UI/Toolkit/QImageTabWidget.h"

#include "UI/Toolkit/QImageTabBar.h"

QImageTabWidget::QImageTabWidget(QWidget* parent) : QTabWidget(parent), bar_(new QImageTabBar(this))
{
    // Qt requires the bar to be set before any tab is added.
    setTabBar(bar_);
}

void QImageTabWidget::setTabImages(int index, QIcon images)
{
    bar_->setTabImage(index, images);
}

void QImageTabWidget::setBarColor(QColor color)
{
    bar_->sideWidget()->setStyleSheet(QString::asprintf("background-color: rgba(%d,%d,%d,%d);", color.red(),
                                                        color.green(), color.blue(), color.alpha()));
}
