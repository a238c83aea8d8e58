/*
 * Decodes command 45, a name followed by a counted list of strings, and forwards the result to
 * Msg::Chat. The announced count is held against the bytes left before memory is reserved, so a
 * large number in a short payload cannot cause a huge allocation.
 */
#include "logic/chat/chat/P_chat_cmd_user_info_online.h"

#include "Msg/Chat.h"
#include "logic/ProcessorSupport.h"
#include "logic/chat/ChatPayload.h"
#include "protocol/TzTcp/CPacketRouter.h"
#include "utils/ChatUserInfoReader.h"

namespace protocol {
namespace TzTcp {
namespace processors {

namespace {
const char* const kChatCmdUserInfoOnlinePath = "logic\\TzChatConn\\chat\\P_chat_cmd_user_info_online";
const char* const
    kChatCmdUserInfoOnlineFunction = "protocol::TzTcp::processors::P_chat_cmd_user_info_online::processData";
const bool chatCmdUserInfoOnlineRegistered = CPacketRouter::instance().registerProcessor(
    45, &logic::processorInstance<P_chat_cmd_user_info_online>());
} // namespace

void P_chat_cmd_user_info_online::processData(const char* data, int length, boost::shared_ptr<void>)
{
    SequentialReader reader(data, length);
    logic::logRecord(log4cxx::Level::getDebug(), "UserinfoOnlinePacket", logic::payloadText(data, length),
                     kChatCmdUserInfoOnlinePath, kChatCmdUserInfoOnlineFunction, __LINE__);
    Data::Protocol::CHAT_CMD_USER_INFO_ONLINE_Packet packet;
    packet.name = reader.text();
    // Keeps the number as announced, even when fewer entries are read. With 1000 announced and 20
    // bytes left, at most 20 entries are stored, so loops over the list should use entries.size().
    packet.count = reader.u32();
    // Each entry takes at least its NUL: the list holds no more entries than the bytes left.
    const std::size_t entries = boundedCount(packet.count, reader.remaining(), 1);
    packet.entries.reserve(entries);
    // Uses the bounded number, not packet.count, so that the loop matches the reservation.
    for (std::size_t i = 0; i < entries; ++i)
        packet.entries.push_back(reader.text());
    Msg::Chat::ChatUserInf_Online_Notify(packet, kChatCmdUserInfoOnlinePath, __LINE__, kChatCmdUserInfoOnlineFunction);
}

} // namespace processors
} // namespace TzTcp
} // namespace protocol
