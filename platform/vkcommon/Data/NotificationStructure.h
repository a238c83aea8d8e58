#pragma once
// The pending notifications, in arrival order.
#include "Data/Notification.h"

#include <boost/shared_ptr.hpp>
#include <atomic>
#include <list>
#include <string>

namespace Data {

// Changed and walked on the logic thread only. Other threads never touch the list: they get
// each notification through the bus and the unread count through unread(), which the logic
// thread publishes before it announces each change.
class NotificationStructure
{
public:
    typedef std::list<boost::shared_ptr<Notification> > List;

    // Any player can send notices: the list keeps the newest this many.
    static constexpr size_t kMaxNotifications = 50;

    // Appends and emits Notfication::UINotification_NewNotification_Notify with the caller's
    // location. An empty pointer is ignored. A true repeat (the same kind from the same player
    // with the same content, or a general notice with the same code and player) replaces the
    // older one. Beyond kMaxNotifications an informational notice (general or like) goes before
    // any request or invitation, oldest first; a new informational notice finding none to make
    // room is itself dropped. Each one dropped is removed as removeNotificationById does.
    void addNotification(const std::string& file, int line, const std::string& function,
        boost::shared_ptr<Notification> notification);
    // Removes the first notification with that id and emits
    // Notfication::UINotification_RemoveNotification_Notify; nothing when no id matches.
    void removeNotificationById(const std::string& id);
    boost::shared_ptr<Notification> findById(const std::string& id) const;
    // Walks the list: logic thread only.
    int countUnread() const;
    // Recounts and publishes the unread count after a notification was marked read in place.
    void publishUnread() { unread_.store(countUnread()); }
    // The unread count as of the last change: any thread.
    int unread() const { return unread_.load(); }

    List notifications;

private:
    std::atomic<int> unread_{0};
};

} // namespace Data
