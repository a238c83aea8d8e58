#pragma once
// Bus signals of the Reconnect area.
#include "Msg/Bus.h"

namespace Msg {
namespace Reconnect {

} // namespace Reconnect
} // namespace Msg
