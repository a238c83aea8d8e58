#pragma once
// Bus signals of the Lobby area.
#include "Msg/Bus.h"

namespace Msg {
namespace Lobby {

VK_BUS_SIGNAL(UIInGame_NavigateToMainHall_Notify, void(int, VK_LOCATION_ARGS));
VK_BUS_SIGNAL(UITeamfinder_NavigateToMainHall_Notify, void(VK_LOCATION_ARGS));
} // namespace Lobby
} // namespace Msg
