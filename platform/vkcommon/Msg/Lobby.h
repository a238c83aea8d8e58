#pragma once
// Bus signals of the Lobby area.
#include "Msg/Bus.h"

namespace Msg {
namespace Lobby {

} // namespace Lobby
} // namespace Msg
