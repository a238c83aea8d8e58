#include "UI/Toolkit/CWFlickeringBackground.h"
#include "UI/Toolkit/AnimationRest.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPropertyAnimation>

CWFlickeringBackground::CWFlickeringBackground(QWidget* parent) : QWidget(parent), form_(new Form)
{
    if (objectName().isEmpty())
        setObjectName("CWFlickeringBackground");
    resize(1106, 196);
    setWindowTitle(QCoreApplication::translate("CWFlickeringBackground", "CWFlickeringBackground"));
    form_->container = new QWidget(this);
    form_->container->setObjectName("container");
    form_->container->setGeometry(0, 0, 401, 71);
    form_->container->setStyleSheet(QString());
    form_->lblBg = new QLabel(form_->container);
    form_->lblBg->setObjectName("lblBg");
    form_->lblBg->setGeometry(0, 0, 401, 71);
    form_->lblBg->setStyleSheet("border-image: url(:/newLauncher/background/flicker.png)");

    animation_.reset(new QPropertyAnimation(form_->lblBg, "pos"));
}

CWFlickeringBackground::~CWFlickeringBackground() = default;

void CWFlickeringBackground::setDuration(int ms)
{
    duration_ = ms;
}

void CWFlickeringBackground::start()
{
    form_->container->setFixedSize(size());
    form_->lblBg->setFixedSize(size());
    form_->container->setStyleSheet("#container{background-color:rgba(195, 144, 80, 204);}");
    form_->container->show();
    form_->lblBg->show();
    const int w = width();
    animation_->setStartValue(QPoint(-w, 0));
    animation_->setEndValue(QPoint(w, 0));
    animation_->setDuration(duration_);
    animation_->start();
    animation_->setLoopCount(-1);
    // Started on a page not shown yet: it sweeps once the page shows.
    if (!isVisible())
        animation_->pause();
}

void CWFlickeringBackground::stop(bool showPanel)
{
    animation_->stop();
    form_->container->setVisible(showPanel);
}

void CWFlickeringBackground::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    restAnimationWhileHidden(animation_.get(), event);
}

void CWFlickeringBackground::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    restAnimationWhileHidden(animation_.get(), event);
}
