#pragma once
// Bus signals of the DailyTask area.
#include "Msg/Bus.h"

namespace Msg {
namespace DailyTask {

} // namespace DailyTask
} // namespace Msg
