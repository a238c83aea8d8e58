#pragma once
// An invitation into another player's team-finder group.
#include "Data/Notification.h"

#include <string>

namespace Data {

class PremadeInviteNotification : public Notification
{
public:
    // enabled: the invitation can be accepted in the stage it arrived in.
    PremadeInviteNotification(const std::string& inviter, const std::string& self, bool enabled);

    const std::string& inviter() const { return inviter_; }
    const std::string& self() const { return self_; }

    // Accepting asks the team finder to join the inviter's group.
    void onConfirm() override;
    int type() const override;
    bool acceptable() const override;
    void post(NotificationView* view) const override;

private:
    std::string inviter_;
    std::string self_;
    bool enabled_;
};

} // namespace Data
