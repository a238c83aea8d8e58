/*
 * Decodes command 7188 into a number and the user record of the player who gave the like, and
 * passes them on as a Msg::Chat message.
 */
#include "logic/chat/chat/NetChatBeLikedNotification.h"

#include "Data/NetChatBeLikedNotificationPacket.h"
#include "Msg/Chat.h"
#include "logic/ProcessorSupport.h"
#include "protocol/TzTcp/CPacketRouter.h"
#include "utils/ChatUserInfoReader.h"

namespace protocol {
namespace TzTcp {
namespace processors {

namespace {
// 7188 is 0x1C14, close to the 0x1C10 and 0x1C12 that the room processors register in hexadecimal.
const bool netChatBeLikedNotificationRegistered = CPacketRouter::instance().registerProcessor(
    7188, &logic::processorInstance<NetChatBeLikedNotification>());
} // namespace

void NetChatBeLikedNotification::processData(const char* data, int length, boost::shared_ptr<void>)
{
    // This notice writes no log record.
    boost::shared_ptr<Data::Protocol::NetChatBeLikedNotificationPacket> notice(
        new Data::Protocol::NetChatBeLikedNotificationPacket);
    CDataStreamReader reader(data, length);
    reader.readUInt32(notice->value);
    readChatUserInfo(reader, notice->client, false);
    // This message takes the packet alone, without the path, line and function that many of the
    // others carry. The shared_ptr lets a receiver keep the notice after this call.
    Msg::Chat::ReceiveLikedNotification(notice);
}

} // namespace processors
} // namespace TzTcp
} // namespace protocol
