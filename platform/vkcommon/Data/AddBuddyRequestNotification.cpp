/*
 * Shows a buddy request with accept and ignore buttons and, on confirmation, approves it by
 * account id; with an empty id no approval is sent.
 */
#include "Data/AddBuddyRequestNotification.h"

#include "Msg/Chat.h"

namespace Data {

void AddBuddyRequestNotification::onConfirm()
{
    Notification::onConfirm();
    if (!accountId_.empty())
        Msg::Chat::ChatBuddy_Approve_Invoke(accountId_, VK_HERE);
}

int AddBuddyRequestNotification::type() const
{
    return AddBuddyRequest;
}

bool AddBuddyRequestNotification::acceptable() const
{
    return !accountId_.empty();
}

void AddBuddyRequestNotification::post(NotificationView* view) const
{
    if (!view)
        return;
    // Comes first so that the values set below have the last word.
    Notification::post(view);
    view->setTitle(name_);
    view->setDescIndex(NF_AddBuddyRequest);
    view->setButtons(NotificationView::AcceptButton | NotificationView::IgnoreButton);
}

} // namespace Data
