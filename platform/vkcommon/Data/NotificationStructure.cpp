#include "Data/NotificationStructure.h"

#include "Msg/Notfication.h"

namespace Data {

void NotificationStructure::addNotification(const std::string& file, int line, const std::string& function,
    boost::shared_ptr<Notification> notification)
{
    if (!notification)
        return;
    notifications.push_back(notification);
    Msg::Notfication::UINotification_NewNotification_Notify(notifications.back(), file, line, function);
}

void NotificationStructure::removeNotificationById(const std::string& idRef)
{
    // The caller may pass the notification's own id, which dies with the erase.
    const std::string id = idRef;
    for (List::iterator it = notifications.begin(); it != notifications.end(); ++it) {
        if (*it && (*it)->id() == id) {
            notifications.erase(it);
            Msg::Notfication::UINotification_RemoveNotification_Notify(id, VK_HERE);
            return;
        }
    }
}

boost::shared_ptr<Notification> NotificationStructure::findById(const std::string& id) const
{
    for (const boost::shared_ptr<Notification>& n : notifications) {
        if (n && n->id() == id)
            return n;
    }
    return boost::shared_ptr<Notification>();
}

int NotificationStructure::countUnread() const
{
    int count = 0;
    for (const boost::shared_ptr<Notification>& n : notifications) {
        if (n && !n->isRead())
            ++count;
    }
    return count;
}

} // namespace Data
