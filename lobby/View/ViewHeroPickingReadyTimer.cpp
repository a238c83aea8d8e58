/*
 * Shows and hides a dark backdrop with a movie view above it, driven by two signals of the UI hub.
 * Opening animates the mReadyTimerBgAlpha property, whose setter rewrites the backdrop's style
 * sheet at each step; closing stops the animation, unloads the movie and hides the layer.
 */
#include "View/ViewHeroPickingReadyTimer.h"

#include "Controllers/UISignals.h"
#include "UI/Toolkit/FlashView.h"

#include <QCoreApplication>
#include <QPropertyAnimation>

const char* const ViewHeroPickingReadyTimer::kMoviePath = "/Resource/swf/heropick_timer.swf";

ViewHeroPickingReadyTimer::ViewHeroPickingReadyTimer(QWidget* parent)
    : ViewLayer(parent)
{
    if (objectName().isEmpty())
        setObjectName("ViewHeroPickingReadyTimer");
    resize(1280, 730);
    readyTimerBg_ = new QWidget(this);
    readyTimerBg_->setObjectName("readyTimerBg");
    readyTimerBg_->setGeometry(0, 0, 1280, 730);
    readyTimerBg_->setStyleSheet("#readyTimerBg {\n\tbackground-color: rgba(0,0,0,178);\n}");
    flash_ = new FlashView(this);
    flash_->setObjectName("flash");
    // Centred in the layer: 430 + 420 + 430 = 1280 and 155 + 420 + 155 = 730.
    flash_->setGeometry(430, 155, 420, 420);
    setWindowTitle(QCoreApplication::translate("ViewHeroPickingReadyTimer", "ViewHeroPickingReadyTimer"));
    QMetaObject::connectSlotsByName(this);

    readyTimerBg_->hide();
    flash_->hide();
    // The string must match the Q_PROPERTY name exactly, or the animation finds no setter to
    // drive.
    alphaAnimation_.reset(new QPropertyAnimation(this, "mReadyTimerBgAlpha"));
    UISignals* hub = UISignals::instance();
    connect(hub, SIGNAL(showHeroPickReadyTimerSig()), this, SLOT(fadeInReadyTimer()));
    connect(hub, SIGNAL(hideHeroPickReadyTimerSig()), this, SLOT(closeUI()));
}

ViewHeroPickingReadyTimer::~ViewHeroPickingReadyTimer()
{
    alphaAnimation_->stop();
}

void ViewHeroPickingReadyTimer::setReadyTimerBgAlpha(int alpha)
{
    mReadyTimerBgAlpha = alpha;
    readyTimerBg_->setStyleSheet(QString("#readyTimerBg { background-color: rgba(0,0,0,%1);}").arg(alpha));
}

void ViewHeroPickingReadyTimer::fadeInReadyTimer()
{
    // Made transparent before show(), or the alpha left by the constructor or the last fade would
    // appear for a moment.
    readyTimerBg_->setStyleSheet("#readyTimerBg { background-color: rgba(0,0,0,0);}");
    show();
    readyTimerBg_->show();
    flash_->show();
    // A repeated show signal restarts the fade from 0. Being linear, it stands at 89 after 100 of
    // its 200 ms.
    alphaAnimation_->stop();
    alphaAnimation_->setStartValue(0);
    alphaAnimation_->setEndValue(178);
    alphaAnimation_->setEasingCurve(QEasingCurve::Linear);
    alphaAnimation_->setDuration(200);
    // The unique_ptr owns the animation, so it must not delete itself when it stops.
    alphaAnimation_->start(QAbstractAnimation::KeepWhenStopped);
    // A Flash plug-in beside the program plays it; without one the page stays empty.
    moviePath_ = kMoviePath;
    flash_->loadFlash(moviePath_);
}

void ViewHeroPickingReadyTimer::closeUI()
{
    closeLayer();
}

void ViewHeroPickingReadyTimer::closeLayer()
{
    alphaAnimation_->stop();
    moviePath_.clear();
    // The empty path unloads the movie, so it does not run on behind the hidden layer.
    flash_->loadFlash(moviePath_);
    hide();
}
