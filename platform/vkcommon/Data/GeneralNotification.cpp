/*
 * A notice that shows a fixed title, a description picked by code and an ignore button, and can
 * never be accepted.
 */
#include "Data/GeneralNotification.h"

namespace Data {

GeneralNotification::GeneralNotification() : descIndex_(NF_InviteToGame) {}

// The code is checked before the cast, so a number without a description is kept as NF_Count
// rather than as an arbitrary enumerator.
GeneralNotification::GeneralNotification(uint32_t descIndex)
    : descIndex_(isValidNFDescIndex(static_cast<int>(descIndex)) ? static_cast<NFDescIndex>(descIndex)
                                                                  : NF_Count)
{
}

int GeneralNotification::type() const
{
    return General;
}

bool GeneralNotification::acceptable() const
{
    return false;
}

void GeneralNotification::post(NotificationView* view) const
{
    if (!view)
        return;
    Notification::post(view);
    view->setTitle("notification_system_message");
    // A code outside the text table shows no description rather than a wrong one.
    if (isValidNFDescIndex(descIndex_))
        view->setDescIndex(descIndex_);
    view->setButtons(NotificationView::IgnoreButton);
}

} // namespace Data
