#include "Data/NotificationStructure.h"

#include "Data/ChatClientInfo.h"
#include "Data/GeneralNotification.h"
#include "Msg/Notfication.h"

namespace Data {

namespace {

// Repeats of one kind from one player fold into one row.
bool sameKindAndSender(const Notification& a, const Notification& b)
{
    if (a.type() != b.type())
        return false;
    const boost::shared_ptr<const Protocol::ChatClientInfo> ca = a.client();
    const boost::shared_ptr<const Protocol::ChatClientInfo> cb = b.client();
    if (ca && cb)
        return ca->accountId == cb->accountId && ca->name == cb->name;
    if (ca || cb)
        return false;
    const GeneralNotification* ga = dynamic_cast<const GeneralNotification*>(&a);
    const GeneralNotification* gb = dynamic_cast<const GeneralNotification*>(&b);
    return ga && gb && ga->descIndex() == gb->descIndex();
}

} // namespace

void NotificationStructure::addNotification(const std::string& file, int line, const std::string& function,
    boost::shared_ptr<Notification> notification)
{
    if (!notification)
        return;
    for (List::iterator it = notifications.begin(); it != notifications.end(); ++it) {
        if (*it && sameKindAndSender(**it, *notification)) {
            removeNotificationById((*it)->id());
            break;
        }
    }
    while (notifications.size() >= kMaxNotifications) {
        const boost::shared_ptr<Notification> oldest = notifications.front();
        if (oldest)
            removeNotificationById(oldest->id());
        else
            notifications.pop_front();
    }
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
