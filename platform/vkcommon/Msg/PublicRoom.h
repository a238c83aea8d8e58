#pragma once
// Bus signals of the PublicRoom area.
#include "Msg/Bus.h"

namespace Msg {
namespace PublicRoom {

} // namespace PublicRoom
} // namespace Msg
