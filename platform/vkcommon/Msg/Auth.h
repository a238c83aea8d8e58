#pragma once
// Bus signals of the Auth area.
#include "Msg/Bus.h"

namespace Msg {
namespace Auth {

VK_BUS_SIGNAL(HeroProficiency_WithAcc_Required_Invoke, void(const std::string&, const std::string&));
VK_BUS_SIGNAL(HeroProficiency_WithAcc_Return_Notify, void(boost::shared_ptr<void>, VK_LOCATION_ARGS));
VK_BUS_SIGNAL(ChatServer_Disconnect_Notify, void(int, boost::shared_ptr<void>, VK_LOCATION_ARGS));
VK_BUS_SIGNAL(App_Start_Notify, void(VK_LOCATION_ARGS));
VK_BUS_SIGNAL(GameToken_Ready_Notify, void(const std::string&, VK_LOCATION_ARGS));
} // namespace Auth
} // namespace Msg
