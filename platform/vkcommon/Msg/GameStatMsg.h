#pragma once
// Bus signals of the GameStatMsg area.
#include "Msg/Bus.h"

namespace Data {
namespace Protocol {
struct MatchStateInfo;
}
}

namespace Msg {
namespace GameStatMsg {

VK_BUS_SIGNAL(Get_StatInfo_Invoke, void(VK_LOCATION_ARGS));
VK_BUS_SIGNAL(GameIPC_Ready_Notify, void(unsigned int, VK_LOCATION_ARGS));
// A game client joined (true) or left (false) the local link; a leave comes after its last frame.
VK_BUS_SIGNAL(GameIPC_Client_Notify, void(bool));
VK_BUS_SIGNAL(UI_MatchStat_Ready_Notify, void(bool, int));
VK_BUS_SIGNAL(MatchStat_Ready_Notify, void(bool, boost::shared_ptr<Data::Protocol::MatchStateInfo>, int));
VK_BUS_SIGNAL(NotifyMatchStart, void(bool));
VK_BUS_SIGNAL(NotifyGameClientClose, void(bool));
VK_BUS_SIGNAL(Get_MatchInfoStat_Invoke, void(VK_LOCATION_ARGS));
VK_BUS_SIGNAL(NotifyMatchLoadFinish, void(unsigned int));
VK_BUS_SIGNAL(NotifyMatchEnd, void(unsigned int, bool));
} // namespace GameStatMsg
} // namespace Msg
