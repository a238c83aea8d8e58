#pragma once
// Bus signals of the StoreRequest area.
#include "Msg/Bus.h"

namespace Msg {
namespace StoreRequest {

VK_BUS_SIGNAL(NotifyChatServerBoughtAvatar, void());
} // namespace StoreRequest
} // namespace Msg
