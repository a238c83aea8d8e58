#pragma once
// Bus signals of the StoreRequest area.
#include "Msg/Bus.h"

namespace Msg {
namespace StoreRequest {

} // namespace StoreRequest
} // namespace Msg
