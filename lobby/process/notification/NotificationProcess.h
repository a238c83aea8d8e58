#pragma once
// Carries the player's answer to a notification back into the logic core: the notification acts
// itself, and a confirmed or ignored one leaves the shared list. Owned by the logic thread: the
// handlers hop there before they touch the list.
#include "process/BusConnections.h"
#include "Data/Notification.h"

#include <boost/shared_ptr.hpp>

#include <string>

namespace process {

class NotificationProcess
{
public:
    NotificationProcess();
    NotificationProcess(const NotificationProcess&) = delete;
    NotificationProcess& operator=(const NotificationProcess&) = delete;

    void onNotificationConfirmed_Invoke(boost::shared_ptr<Data::Notification> note, const std::string& file, int line,
                                        const std::string& func);
    void onNotificationIgnored_Invoke(boost::shared_ptr<Data::Notification> note, const std::string& file, int line,
                                      const std::string& func);
    void onNotificationFadeout_Invoke(boost::shared_ptr<Data::Notification> note, const std::string& file, int line,
                                      const std::string& func);

private:
    BusConnections bus_;
};

} // namespace process
