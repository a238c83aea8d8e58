#pragma once
// What the two invitations (team-finder group, custom game room) share: who invites whom, whether
// the invitation can be accepted where it arrived, and how it shows itself.
#include "Data/Notification.h"

#include <string>

namespace Data {

class InviteNotification : public Notification
{
public:
    const std::string& inviter() const { return inviter_; }
    const std::string& self() const { return self_; }

    bool acceptable() const override;
    void post(NotificationView* view) const override;

protected:
    // enabled: the invitation can be accepted in the stage it arrived in.
    InviteNotification(const std::string& inviter, const std::string& self, bool enabled);

    std::string inviter_;
    std::string self_;
    bool enabled_;
};

} // namespace Data
