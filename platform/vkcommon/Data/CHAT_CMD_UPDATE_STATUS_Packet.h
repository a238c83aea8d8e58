#pragma once
// A buddy's status changed: the whole chat user record.
#include "Data/ChatClientInfo.h"

namespace Data {
namespace Protocol {

struct CHAT_CMD_UPDATE_STATUS_Packet : ChatClientInfo
{
};

} // namespace Protocol
} // namespace Data
