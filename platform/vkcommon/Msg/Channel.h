#pragma once
// Bus signals of the Channel area.
#include "Msg/Bus.h"

namespace Msg {
namespace Channel {

} // namespace Channel
} // namespace Msg
