/*
 * Presents an invitation under the inviter's name. The single enabled_ flag decides acceptable(),
 * the description and the buttons together, so an accept button appears only on an invitation that
 * acceptable() also reports as acceptable.
 */
#include "Data/InviteNotification.h"

namespace Data {

InviteNotification::InviteNotification(const std::string& inviter, const std::string& self, bool enabled)
    : inviter_(inviter), self_(self), enabled_(enabled)
{
}

bool InviteNotification::acceptable() const
{
    return enabled_;
}

void InviteNotification::post(NotificationView* view) const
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
