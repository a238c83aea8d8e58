#pragma once
// Bus signals of the DailyTask area.
#include "Msg/Bus.h"

namespace Msg {
namespace DailyTask {

VK_BUS_SIGNAL(RequestDailyTasks, void(bool));
VK_BUS_SIGNAL(RequestChangeTask, void(int));
} // namespace DailyTask
} // namespace Msg
