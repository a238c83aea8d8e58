/*
 * Shows two map pictures side by side and remembers which map is chosen. Each picture lies under a
 * click area of the same size; a click there goes through setMap, which enables one picture and
 * disables the other, and then leaves as mapChanged. Calling setMap from outside updates the
 * display without the signal, so an owner can apply a state without getting it back as a request.
 */
#include "UI/TMM/CWidgetMapSelector.h"

#include "UI/Toolkit/QClickableLabel2.h"

#include <QPixmap>

CWidgetMapSelector::CWidgetMapSelector(QWidget* parent)
    : QWidget(parent)
{
    setObjectName("WidgetMapSelector");
    resize(492, 262);
    // Bottom to top: the pictures under the click areas.
    ui_.cimage = new QLabel(this);
    ui_.cimage->setObjectName("cimage");
    ui_.cimage->setGeometry(4, 10, 240, 252);
    ui_.cimage->setScaledContents(true);
    ui_.cimage->setPixmap(QPixmap(":/newLauncher/images/map-1.png"));
    ui_.classic = new QClickableLabel2(this);
    ui_.classic->setObjectName("classic");
    ui_.classic->setGeometry(4, 10, 240, 252);
    ui_.dimage = new QClickableLabel2(this);
    ui_.dimage->setObjectName("dimage");
    ui_.dimage->setGeometry(248, 10, 240, 252);
    ui_.dimage->setScaledContents(true);
    ui_.dimage->setPixmap(QPixmap(":/newLauncher/images/map-2.png"));
    ui_.duskhollow = new QClickableLabel2(this);
    ui_.duskhollow->setObjectName("duskhollow");
    ui_.duskhollow->setGeometry(248, 10, 240, 252);
    ui_.classic->setCursor(Qt::PointingHandCursor);
    ui_.duskhollow->setCursor(Qt::PointingHandCursor);
    connect(ui_.classic, SIGNAL(clicked()), this, SLOT(onClassicClicked()));
    connect(ui_.duskhollow, SIGNAL(clicked()), this, SLOT(onDuskhollowClicked()));
    setMap(0);
}

void CWidgetMapSelector::onClassicClicked()
{
    // A click on the map already chosen emits nothing.
    if (current_ == 0)
        return;
    setMap(0);
    emit mapChanged(0);
}

void CWidgetMapSelector::onDuskhollowClicked()
{
    if (current_ == 1)
        return;
    setMap(1);
    emit mapChanged(1);
}

void CWidgetMapSelector::setMap(size_t map)
{
    // A value other than 0 or 1 is stored as given and leaves both pictures disabled.
    current_ = map;
    ui_.dimage->setEnabled(map == 1);
    ui_.cimage->setEnabled(map == 0);
}

void CWidgetMapSelector::setSelectable(bool enabled)
{
    // Only the click areas are switched; the pictures keep showing the current map.
    ui_.classic->setEnabled(enabled);
    ui_.duskhollow->setEnabled(enabled);
}
