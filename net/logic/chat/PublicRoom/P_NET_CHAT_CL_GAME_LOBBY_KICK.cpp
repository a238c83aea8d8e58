/*
 * Answers command 0x0C17 by logging the payload and raising the kicked message. No field is
 * decoded: the arrival of the command is the whole information. Receivers therefore learn that the
 * player was kicked, but nothing more.
 */
#include "logic/chat/PublicRoom/P_NET_CHAT_CL_GAME_LOBBY_KICK.h"

#include "Msg/PublicRoom.h"
#include "logic/ProcessorSupport.h"
#include "protocol/TzTcp/CPacketRouter.h"

namespace protocol {
namespace TzTcp {
namespace processors {

namespace {
const char* const kNETCHATCLGAMELOBBYKICKPath = "logic\\TzChatConn\\PublicRoom\\P_NET_CHAT_CL_GAME_LOBBY_KICK";
const char* const
    kNETCHATCLGAMELOBBYKICKFunction = "protocol::TzTcp::processors::P_NET_CHAT_CL_GAME_LOBBY_KICK::processData";
// The address registered is that of the object processorInstance returns by reference, so that
// object must outlive the router's use of it.
const bool nETCHATCLGAMELOBBYKICKRegistered = CPacketRouter::instance().registerProcessor(
    0x0C17, &logic::processorInstance<P_NET_CHAT_CL_GAME_LOBBY_KICK>());
} // namespace

void P_NET_CHAT_CL_GAME_LOBBY_KICK::processData(const char* data, int length, boost::shared_ptr<void>)
{
    logic::logRecord(log4cxx::Level::getDebug(), "ChatCLGameLobbyKickacket", logic::payloadText(data, length),
                     kNETCHATCLGAMELOBBYKICKPath, kNETCHATCLGAMELOBBYKICKFunction, __LINE__);
    // The message takes a data pointer, and an empty one is passed because there is no packet to
    // carry.
    Msg::PublicRoom::Server2UilogicIamKicked(boost::shared_ptr<void>(), kNETCHATCLGAMELOBBYKICKPath, __LINE__,
                                             kNETCHATCLGAMELOBBYKICKFunction);
}

} // namespace processors
} // namespace TzTcp
} // namespace protocol
