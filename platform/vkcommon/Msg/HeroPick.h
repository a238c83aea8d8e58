#pragma once
// Bus signals of the HeroPick area.
#include "Msg/Bus.h"

namespace Msg {
namespace HeroPick {

} // namespace HeroPick
} // namespace Msg
