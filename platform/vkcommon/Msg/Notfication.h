#pragma once
// Bus signals of the Notfication area.
#include "Msg/Bus.h"

namespace Msg {
namespace Notfication {

} // namespace Notfication
} // namespace Msg
