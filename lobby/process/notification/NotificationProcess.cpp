#include "process/notification/NotificationProcess.h"

#include "VkCore.h"

#include "DataPool/LogicState.h"
#include "Msg/Notfication.h"

#include <boost/bind/bind.hpp>

#define NOTIFICATION_HOP(...)                                                                   \
    if (VkCore::hop(boost::bind(__VA_ARGS__)))                                                  \
    return

namespace process {

NotificationProcess::NotificationProcess()
{
    using boost::placeholders::_1;
    using boost::placeholders::_2;
    using boost::placeholders::_3;
    using boost::placeholders::_4;
    bus_ += Msg::Notfication::Core_NotificationConfirmed_Invoke.connect(
        boost::bind(&NotificationProcess::onNotificationConfirmed_Invoke, this, _1, _2, _3, _4));
    bus_ += Msg::Notfication::Core_NotificationIgnored_Invoke.connect(
        boost::bind(&NotificationProcess::onNotificationIgnored_Invoke, this, _1, _2, _3, _4));
    bus_ += Msg::Notfication::Core_NotificationFadeout_Invoke.connect(
        boost::bind(&NotificationProcess::onNotificationFadeout_Invoke, this, _1, _2, _3, _4));
}

void NotificationProcess::onNotificationConfirmed_Invoke(boost::shared_ptr<Data::Notification> note,
                                                         const std::string& file, int line, const std::string& func)
{
    NOTIFICATION_HOP(&NotificationProcess::onNotificationConfirmed_Invoke, this, note, file, line, func);
    if (!note)
        return;
    note->onConfirm();
    DataPool::LogicState::notificationState_->removeNotificationById(note->id());
}

void NotificationProcess::onNotificationIgnored_Invoke(boost::shared_ptr<Data::Notification> note,
                                                       const std::string& file, int line, const std::string& func)
{
    NOTIFICATION_HOP(&NotificationProcess::onNotificationIgnored_Invoke, this, note, file, line, func);
    if (!note)
        return;
    note->onIgnore();
    DataPool::LogicState::notificationState_->removeNotificationById(note->id());
}

void NotificationProcess::onNotificationFadeout_Invoke(boost::shared_ptr<Data::Notification> note,
                                                       const std::string& file, int line, const std::string& func)
{
    NOTIFICATION_HOP(&NotificationProcess::onNotificationFadeout_Invoke, this, note, file, line, func);
    if (!note)
        return;
    note->onFadeout();
    // Read in place: the count the UI is handed changes with it.
    DataPool::LogicState::notificationState_->publishUnread();
}

} // namespace process
