/*
 * Declares the signals that pass notifications between the UI and the core, as shared pointers or,
 * for removal, as a string.
 */
#pragma once
// Bus signals of the Notfication area.
#include "Msg/Bus.h"

namespace Data {
// A forward declaration is enough to pass the shared pointer along; code that reads the object
// needs the full class.
class Notification;
}

namespace Msg {
namespace Notfication {

VK_BUS_SIGNAL(Core_NotificationConfirmed_Invoke, void(boost::shared_ptr<Data::Notification>, VK_LOCATION_ARGS));
VK_BUS_SIGNAL(Core_NotificationIgnored_Invoke, void(boost::shared_ptr<Data::Notification>, VK_LOCATION_ARGS));
VK_BUS_SIGNAL(Core_NotificationFadeout_Invoke, void(boost::shared_ptr<Data::Notification>, VK_LOCATION_ARGS));
VK_BUS_SIGNAL(UINotification_NewNotification_Notify, void(boost::shared_ptr<Data::Notification>, VK_LOCATION_ARGS));
VK_BUS_SIGNAL(UINotification_RemoveNotification_Notify, void(const std::string&, VK_LOCATION_ARGS));
} // namespace Notfication
} // namespace Msg
