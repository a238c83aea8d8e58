#pragma once
// A sprite sheet that steps through its frame range at a fixed interval, with an optional
// longer rest on the first frame after each full cycle. GUI thread.
#include "UI/Toolkit/CWSpriteSheet.h"

#include <memory>

class IWidgetClock;

class CWAnimatedSpriteSheet : public CWSpriteSheet
{
    Q_OBJECT

public:
    explicit CWAnimatedSpriteSheet(QWidget* parent = nullptr);
    ~CWAnimatedSpriteSheet() override;

    // An interval of 0 or below stops a running sheet: the step loop needs a positive one.
    void setFrameInterval(int ms);
    void setSlowInterval(int ms);
    int frameInterval() const { return frameInterval_; }
    int slowInterval() const { return slowInterval_; }
    // A running sheet steps only while it is shown: hidden, it leaves the shared timer, and once
    // shown again it catches up with its clock.
    void start();
    void stop();
    bool isRunning() const { return running_; }
    // The id of the shared timer that steps this sheet, -1 when stopped or hidden.
    int timerId() const;
    // Milliseconds until its next frame is due by its clock (the rest after a cycle included).
    int msUntilDue() const;
    bool restPending() const { return restPending_; }
    // Milliseconds until a due frame first changes the picture: frames with the same pixels as
    // the one before them are stepped through unseen.
    int msUntilChange();

    // Tests give a stepping clock; the default is the machine's steady clock.
    void setClock(std::shared_ptr<IWidgetClock> clock);

    // One step of the clock: the frames that are due, with the rest after a full cycle.
    void step();

protected:
    // A timer event steps the sheet as a tick of its shared timer does.
    void timerEvent(QTimerEvent* event) override;
    bool event(QEvent* event) override;
    void framesChanged() override;

private:
    int clockReading() const;
    void joinTicker();
    void leaveTicker();

    std::shared_ptr<IWidgetClock> clock_;
    qint64 clockStart_ = 0;
    bool clockStarted_ = false;
    int frameInterval_ = 33;
    int slowInterval_ = 0;
    bool restPending_ = false;
    bool running_ = false;
    int timerId_ = -1;
    int tickInterval_ = 0; // the interval of the shared timer it was started on
    int lastStep_ = 0;
};
