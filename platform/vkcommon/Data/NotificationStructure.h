#pragma once
// The pending notifications, in arrival order.
#include "Data/Notification.h"

#include <boost/shared_ptr.hpp>
#include <list>
#include <string>

namespace Data {

// Changed on the logic thread only; the UI reads it and learns of changes through the bus.
class NotificationStructure
{
public:
    typedef std::list<boost::shared_ptr<Notification> > List;

    // Any player can send notices: the list keeps the newest this many.
    static constexpr size_t kMaxNotifications = 50;

    // Appends and emits Notfication::UINotification_NewNotification_Notify with the caller's
    // location. An empty pointer is ignored. A notification of the same kind from the same player
    // (or a general notice with the same text) replaces the older one, and beyond
    // kMaxNotifications the oldest goes; each one dropped is removed as removeNotificationById
    // does.
    void addNotification(const std::string& file, int line, const std::string& function,
        boost::shared_ptr<Notification> notification);
    // Removes the first notification with that id and emits
    // Notfication::UINotification_RemoveNotification_Notify; nothing when no id matches.
    void removeNotificationById(const std::string& id);
    boost::shared_ptr<Notification> findById(const std::string& id) const;
    int countUnread() const;

    List notifications;
};

} // namespace Data
