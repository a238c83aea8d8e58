/*
 * Declares the signals for returning to a running game: checking for one, reporting the time left,
 * prompting the user and reconnecting.
 */
#pragma once
// Bus signals of the Reconnect area.
#include "Msg/Bus.h"
#include <cstdint>

namespace Data {
// Passed by shared pointer, so the declaration is enough here.
struct ReconnectStructure;
}

namespace Msg {
namespace Reconnect {

VK_BUS_SIGNAL(CoreCheckGame_Reconnect_Invoke, void(bool, VK_LOCATION_ARGS));
VK_BUS_SIGNAL(GameReconnect_TimeLeft_Notify, void(int32_t, VK_LOCATION_ARGS));
VK_BUS_SIGNAL(CoreStopReconnect_Check_Invoke, void(VK_LOCATION_ARGS));
VK_BUS_SIGNAL(Chat_GetLastKnownServer_Invoke, void(VK_LOCATION_ARGS));
// The last three strings share a type, so swapping them compiles unnoticed.
VK_BUS_SIGNAL(NetQorGame_Reconnect_Invoke, void(const std::string&, uint16_t, const std::string&, const std::string&, const std::string&, VK_LOCATION_ARGS));
VK_BUS_SIGNAL(UIReconnect_Prompt_Notify, void(int32_t, VK_LOCATION_ARGS));
VK_BUS_SIGNAL(ToServerQuitReconnect, void());
VK_BUS_SIGNAL(ChatCMD_LastKnwonServer_Notify, void(boost::shared_ptr<Data::ReconnectStructure>, VK_LOCATION_ARGS));
} // namespace Reconnect
} // namespace Msg
