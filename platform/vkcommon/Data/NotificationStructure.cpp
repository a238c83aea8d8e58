#include "Data/NotificationStructure.h"

#include "Data/ChatClientInfo.h"
#include "Data/GeneralNotification.h"
#include "Data/PraiseNotification.h"
#include "Msg/Notfication.h"

namespace Data {

namespace {

// Only true repeats fold: the same kind from the same player with the same content. A general
// notice is its code and the player it names; two codes, or two players, are two notices.
bool sameClient(const Notification& a, const Notification& b)
{
    const boost::shared_ptr<const Protocol::ChatClientInfo> ca = a.client();
    const boost::shared_ptr<const Protocol::ChatClientInfo> cb = b.client();
    if (ca && cb)
        return ca->accountId == cb->accountId && ca->name == cb->name;
    return !ca && !cb;
}

bool isRepeat(const Notification& a, const Notification& b)
{
    if (a.type() != b.type() || !sameClient(a, b))
        return false;
    const GeneralNotification* ga = dynamic_cast<const GeneralNotification*>(&a);
    const GeneralNotification* gb = dynamic_cast<const GeneralNotification*>(&b);
    if (ga || gb)
        return ga && gb && ga->descIndex() == gb->descIndex();
    const PraiseNotification* pa = dynamic_cast<const PraiseNotification*>(&a);
    const PraiseNotification* pb = dynamic_cast<const PraiseNotification*>(&b);
    if (pa || pb)
        return pa && pb && pa->text() == pb->text();
    // A request or invitation from a player stands for his latest one.
    return a.client() != nullptr;
}

// Notices only to be read; requests and invitations wait for the player's answer.
bool informational(const Notification& n)
{
    return n.type() == Notification::General || n.type() == Notification::Praise;
}

} // namespace

void NotificationStructure::addNotification(const std::string& file, int line, const std::string& function,
    boost::shared_ptr<Notification> notification)
{
    if (!notification)
        return;
    for (List::iterator it = notifications.begin(); it != notifications.end(); ++it) {
        if (*it && isRepeat(**it, *notification)) {
            removeNotificationById((*it)->id());
            break;
        }
    }
    while (notifications.size() >= kMaxNotifications) {
        List::iterator victim = notifications.begin();
        while (victim != notifications.end() && *victim && !informational(**victim))
            ++victim;
        if (victim == notifications.end()) {
            // Only answers wait: an informational newcomer is the one that goes.
            if (informational(*notification))
                return;
            victim = notifications.begin();
        }
        if (*victim)
            removeNotificationById((*victim)->id());
        else
            notifications.erase(victim);
    }
    notifications.push_back(notification);
    publishUnread();
    Msg::Notfication::UINotification_NewNotification_Notify(notifications.back(), file, line, function);
}

void NotificationStructure::removeNotificationById(const std::string& idRef)
{
    // The caller may pass the notification's own id, which dies with the erase.
    const std::string id = idRef;
    for (List::iterator it = notifications.begin(); it != notifications.end(); ++it) {
        if (*it && (*it)->id() == id) {
            notifications.erase(it);
            publishUnread();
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
