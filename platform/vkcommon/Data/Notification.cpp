/*
 * Gives each notification its id and creation time, plus default behaviour in which confirming,
 * ignoring and fading out all just mark it read.
 */
#include "Data/Notification.h"

#include <atomic>
#include <ctime>

namespace Data {

namespace {

std::string nextId()
{
    // Atomic, so notifications built on different threads still get distinct ids; the first is
    // "n1".
    static std::atomic<unsigned long> counter(0);
    return "n" + std::to_string(++counter);
}

std::string clockText()
{
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // "23:59" takes five characters plus the terminator, so eight are enough.
    char buffer[8];
    std::strftime(buffer, sizeof buffer, "%H:%M", &local);
    return buffer;
}

} // namespace

Notification::Notification() : id_(nextId()), time_(clockText()) {}

Notification::~Notification() {}

void Notification::onConfirm()
{
    read_ = true;
}

void Notification::onIgnore()
{
    read_ = true;
}

void Notification::onFadeout()
{
    // The pop-up was seen; the notification stays listed.
    read_ = true;
}

int Notification::type() const
{
    return General;
}

bool Notification::acceptable() const
{
    return false;
}

void Notification::post(NotificationView* view) const
{
    if (!view)
        return;
    // Without an icon id, the view's current icon stays.
    if (!iconId_.empty())
        view->setIcon(iconId_);
    view->setTime(time_);
}

} // namespace Data
