/*
 * Decodes command 46 into three consecutive strings and forwards them to Msg::Chat in one packet.
 * The layout is fixed: no count or result byte selects between variants.
 */
#include "logic/chat/chat/P_cmd_user_info_in_game.h"

#include "Msg/Chat.h"
#include "logic/ProcessorSupport.h"
#include "logic/chat/ChatPayload.h"
#include "protocol/TzTcp/CPacketRouter.h"
#include "utils/ChatUserInfoReader.h"

namespace protocol {
namespace TzTcp {
namespace processors {

namespace {
const char* const kCmdUserInfoInGamePath = "logic\\TzChatConn\\chat\\P_cmd_user_info_in_game";
const char* const kCmdUserInfoInGameFunction = "protocol::TzTcp::processors::P_cmd_user_info_in_game::processData";
// Registered during static initialisation under command 46.
const bool cmdUserInfoInGameRegistered = CPacketRouter::instance().registerProcessor(
    46, &logic::processorInstance<P_cmd_user_info_in_game>());
} // namespace

void P_cmd_user_info_in_game::processData(const char* data, int length, boost::shared_ptr<void>)
{
    SequentialReader reader(data, length);
    logic::logRecord(log4cxx::Level::getDebug(), "UserInfoIngamePacket", logic::payloadText(data, length),
                     kCmdUserInfoInGamePath, kCmdUserInfoInGameFunction, __LINE__);
    Data::Protocol::CHAT_CMD_USER_INFO_IN_GAME_Packet packet;
    // The three reads share one position in the payload, so each field depends on the reads before
    // it. Reordering these lines would put texts into the wrong fields without any type error.
    packet.name = reader.text();
    packet.gameText = reader.text();
    packet.thirdText = reader.text();
    Msg::Chat::ChatUserInf_InGame_Notify(packet, kCmdUserInfoInGamePath, __LINE__, kCmdUserInfoInGameFunction);
}

} // namespace processors
} // namespace TzTcp
} // namespace protocol
