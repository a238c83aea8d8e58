#pragma once
// A widget clock that moves only when the test says so.
#include "UI/Toolkit/WidgetClock.h"

class SteppingClock : public IWidgetClock
{
public:
    qint64 nowMs() const override { return now_; }
    void advance(qint64 ms) { now_ += ms; }

private:
    qint64 now_ = 1000;
};
