#pragma once
// Bus signals of the Chat area.
#include "Msg/Bus.h"

namespace Msg {
namespace Chat {

} // namespace Chat
} // namespace Msg
