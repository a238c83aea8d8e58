#include "Data/PremadeInviteNotification.h"

#include "Msg/TeamFinder.h"

namespace Data {

PremadeInviteNotification::PremadeInviteNotification(const std::string& inviter, const std::string& self,
    bool enabled)
    : InviteNotification(inviter, self, enabled)
{
}

void PremadeInviteNotification::onConfirm()
{
    Notification::onConfirm();
    // An invitation that arrived while the player could not join is only dismissed.
    if (enabled_)
        Msg::TeamFinder::CoreTeamfinder_AcceptInvite_Invoke(inviter_, VK_HERE);
}

int PremadeInviteNotification::type() const
{
    return PremadeInvite;
}



} // namespace Data
