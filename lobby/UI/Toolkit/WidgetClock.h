#pragma once
// Monotonic milliseconds for the widgets' own frame clocks; tests put a stepping clock in its place.
#include <QtGlobal>
#include <memory>

class IWidgetClock
{
public:
    virtual ~IWidgetClock() = default;
    virtual qint64 nowMs() const = 0;
};

// The steady clock of the machine; shared by every widget that is given no other.
std::shared_ptr<IWidgetClock> systemWidgetClock();
