#pragma once
// Bus signals of the GameStatMsg area.
#include "Msg/Bus.h"

namespace Msg {
namespace GameStatMsg {

} // namespace GameStatMsg
} // namespace Msg
