/*
 * Provides one shared clock, created on the first call, whose milliseconds count from its own
 * creation and not from any calendar time.
 */
#include "UI/Toolkit/WidgetClock.h"

#include <QElapsedTimer>

namespace {
class SystemWidgetClock : public IWidgetClock
{
public:
    SystemWidgetClock() { timer_.start(); }
    qint64 nowMs() const override { return timer_.elapsed(); }

private:
    QElapsedTimer timer_;
};
} // namespace

std::shared_ptr<IWidgetClock> systemWidgetClock()
{
    static const std::shared_ptr<IWidgetClock> clock = std::make_shared<SystemWidgetClock>();
    return clock;
}
