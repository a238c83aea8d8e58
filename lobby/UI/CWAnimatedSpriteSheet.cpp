/*
 * Advances a sprite sheet by elapsed clock time instead of by counting timer ticks, so a late tick
 * skips frames rather than slowing the animation. Each tick turns the time since lastStep_ into
 * whole frames and keeps the remainder for the next one. After a wrap, a longer slow interval can
 * hold the frame before stepping on.
 */
#include "UI/CWAnimatedSpriteSheet.h"

#include "UI/WidgetClock.h"

#include <QTimerEvent>

CWAnimatedSpriteSheet::CWAnimatedSpriteSheet(QWidget* parent)
    : CWSpriteSheet(parent), clock_(systemWidgetClock())
{
}

CWAnimatedSpriteSheet::~CWAnimatedSpriteSheet()
{
    stop();
}

void CWAnimatedSpriteSheet::setClock(std::shared_ptr<IWidgetClock> clock)
{
    clock_ = clock ? std::move(clock) : systemWidgetClock();
    // Readings of the old clock mean nothing to the new one.
    if (isRunning())
        start();
    else
        clockStarted_ = false;
}

int CWAnimatedSpriteSheet::clockReading() const
{
    return clockStarted_ ? static_cast<int>(clock_->nowMs() - clockStart_) : 0;
}

void CWAnimatedSpriteSheet::setFrameInterval(int ms)
{
    // A running timer keeps its old period until the next start(), but its ticks already step by
    // the new interval.
    frameInterval_ = ms;
    if (ms <= 0)
        stop();
}

void CWAnimatedSpriteSheet::setSlowInterval(int ms)
{
    slowInterval_ = ms;
}

void CWAnimatedSpriteSheet::start()
{
    // -1 means "not animated"; 0 or below would make the catch-up loop never end.
    if (frameInterval_ <= 0)
        return;
    // Without this a second start() would lose the id of the running timer, and both would keep
    // ticking.
    stop();
    clockStart_ = clock_->nowMs();
    clockStarted_ = true;
    lastStep_ = clockReading();
    timerId_ = startTimer(frameInterval_, Qt::CoarseTimer);
}

void CWAnimatedSpriteSheet::stop()
{
    if (timerId_ != -1)
        killTimer(timerId_);
    timerId_ = -1;
}

void CWAnimatedSpriteSheet::timerEvent(QTimerEvent*)
{
    if (frameInterval_ <= 0)
        return;
    const int now = clockReading();
    int elapsed = now - lastStep_;
    const int before = currentFrame();
    int frame = before;
    if (slowInterval_ > frameInterval_ && restPending_) {
        while (elapsed >= slowInterval_ && elapsed > 0) {
            ++frame;
            elapsed -= slowInterval_;
        }
        if (frame == before)
            return; // the first frame stays up; the time keeps accumulating
        setFrame(frame);
        restPending_ = false;
        lastStep_ = now - elapsed;
    } else {
        // With an interval of 40 and 100 ms elapsed this steps two frames and leaves 20, so
        // lastStep_ becomes now - 20 and those 20 ms count towards the next frame.
        while (elapsed >= frameInterval_ && elapsed > 0) {
            ++frame;
            elapsed -= frameInterval_;
        }
        setFrame(frame);
        lastStep_ = now - elapsed;
    }
    // A lower frame than before means setFrame wrapped round to the start of the range, which is
    // where the rest is due.
    if (currentFrame() < before)
        restPending_ = true;
}
