#pragma once
// Bus signals of the Tmm area.
#include "Msg/Bus.h"

namespace Msg {
namespace Tmm {

} // namespace Tmm
} // namespace Msg
