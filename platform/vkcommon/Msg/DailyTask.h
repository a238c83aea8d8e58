#pragma once
// Bus signals of the DailyTask area.
#include "Msg/Bus.h"

namespace Msg {
namespace DailyTask {

VK_BUS_SIGNAL(RequestDailyTasks, void(bool));
VK_BUS_SIGNAL(RequestChangeTask, void(int));
VK_BUS_SIGNAL(ReceiveDailyTasks, void(boost::shared_ptr<void>));
VK_BUS_SIGNAL(ReceiveChangeTask, void(boost::shared_ptr<void>));
} // namespace DailyTask
} // namespace Msg
