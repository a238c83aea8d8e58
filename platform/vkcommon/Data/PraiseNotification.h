#pragma once
// Someone liked the player's play; only a text to show.
#include "Data/Notification.h"

#include <string>

namespace Data {

class PraiseNotification : public Notification
{
public:
    explicit PraiseNotification(const std::string& text) : text_(text) {}

    const std::string& text() const { return text_; }

    int type() const override;
    void post(NotificationView* view) const override;

private:
    std::string text_;
};

} // namespace Data
