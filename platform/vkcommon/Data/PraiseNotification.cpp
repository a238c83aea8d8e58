/*
 * Shows a like as a titled text notice that offers no accept button.
 */
#include "Data/PraiseNotification.h"

namespace Data {

int PraiseNotification::type() const
{
    return Praise;
}

void PraiseNotification::post(NotificationView* view) const
{
    if (!view)
        return;
    // The base fills in icon and time.
    Notification::post(view);
    view->setTitle("notification_system_message");
    view->setDescText(text_);
    view->setButtons(NotificationView::IgnoreButton);
}

} // namespace Data
