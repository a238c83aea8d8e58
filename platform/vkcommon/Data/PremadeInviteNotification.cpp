#include "Data/PremadeInviteNotification.h"

#include "Msg/TeamFinder.h"

namespace Data {

PremadeInviteNotification::PremadeInviteNotification(const std::string& inviter, const std::string& self,
    bool enabled)
    : inviter_(inviter), self_(self), enabled_(enabled)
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

bool PremadeInviteNotification::acceptable() const
{
    return enabled_;
}

void PremadeInviteNotification::post(NotificationView* view) const
{
    if (!view)
        return;
    Notification::post(view);
    view->setTitle(inviter_);
    view->setDescIndex(enabled_ ? NF_InviteToGame : NF_InviteIgnoredInGroup);
    view->setButtons(enabled_ ? NotificationView::AcceptButton | NotificationView::IgnoreButton
                              : NotificationView::IgnoreButton);
}

} // namespace Data
