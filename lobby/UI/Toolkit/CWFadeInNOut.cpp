/*
 * Steps an opacity effect from a timer: start() sets the mode and the starting opacity, and
 * changeOpacity() moves it by 0.05 per tick, about 20 ticks or 0.6 s, then stops the timer on a
 * further tick.
 */
#include "UI/Toolkit/CWFadeInNOut.h"

#include <QGraphicsOpacityEffect>
#include <QTimer>
#include <QWidget>

namespace {

const double kStep = 0.05;
const int kTickMs = 30;

} // namespace

CWFadeInNOut::CWFadeInNOut(QWidget* target) : QObject(target), target_(target)
{
    effect_ = new QGraphicsOpacityEffect();
    target_->setGraphicsEffect(effect_);
    effect_->setOpacity(0.0);
    timer_ = new QTimer(this);
    connect(timer_, &QTimer::timeout, this, &CWFadeInNOut::changeOpacity);
}

CWFadeInNOut::~CWFadeInNOut()
{
    delete effect_.data();
}

void CWFadeInNOut::start(int mode)
{
    if (running_ && mode == mode_)
        return;
    // Another mode takes over a running fade from its own starting value, not from the current
    // opacity.
    mode_ = mode;
    opacity_ = mode == 0 ? 0.0 : 1.0;
    timer_->start(kTickMs);
    running_ = true;
}

void CWFadeInNOut::changeOpacity()
{
    if (mode_ == 0) {
        if (1.0 > opacity_) {
            opacity_ += kStep;
            if (effect_)
                effect_->setOpacity(opacity_);
        } else {
            timer_->stop();
            running_ = false;
        }
        return;
    }
    if (opacity_ > 0.0) {
        opacity_ -= kStep;
        if (effect_)
            effect_->setOpacity(opacity_);
        return;
    }
    // Stopped before the end action, so a start() called from the target's close or hide handling
    // is not undone here.
    timer_->stop();
    running_ = false;
    // No mode ends the program: that would skip the lobby's shutdown order.
    if (mode_ == 1)
        target_->close();
    else if (mode_ == 4)
        target_->hide();
}
