#pragma once
// Reads one user entry of a chat-server packet (member lists, status updates, invitations).
#include "Data/ChatClientInfo.h"
#include "utils/CDataStreamReader.h"

namespace protocol {
namespace TzTcp {

// Reads as far as the data goes; fields that do not fit keep their values. `extended` adds the
// trailing value and text that only the live-broadcast list carries.
void readChatUserInfo(CDataStreamReader& reader, Data::Protocol::ChatClientInfo& info, bool extended);

} // namespace TzTcp
} // namespace protocol
