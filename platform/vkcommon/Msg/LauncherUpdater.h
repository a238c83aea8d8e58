#pragma once
// Bus signals of the LauncherUpdater area.
#include "Msg/Bus.h"

namespace Msg {
namespace LauncherUpdater {

VK_BUS_SIGNAL(MsgLauncherUpdaterSaveData, void(int, boost::shared_ptr<void>));
VK_BUS_SIGNAL(MsgLauncherUpdaterSendData, void());
} // namespace LauncherUpdater
} // namespace Msg
