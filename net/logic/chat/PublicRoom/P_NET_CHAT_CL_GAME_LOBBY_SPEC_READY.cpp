/*
 * Answers command 0x1C12 by logging the payload and raising the spectator-ready message. The
 * payload goes no further than the log, since no field is read from it. Receivers get only the
 * signal and its origin.
 */
#include "logic/chat/PublicRoom/P_NET_CHAT_CL_GAME_LOBBY_SPEC_READY.h"

#include "Msg/PublicRoom.h"
#include "logic/ProcessorSupport.h"
#include "protocol/TzTcp/CPacketRouter.h"

namespace protocol {
namespace TzTcp {
namespace processors {

namespace {
const char* const
    kNETCHATCLGAMELOBBYSPECREADYPath = "logic\\TzChatConn\\PublicRoom\\P_NET_CHAT_CL_GAME_LOBBY_SPEC_READY";
// Two adjacent literals that the compiler joins into one name; a comma between them would break
// the declaration.
const char* const kNETCHATCLGAMELOBBYSPECREADYFunction = "protocol::TzTcp::processors::P_NET_CHAT_CL_GAME_LOBBY_SPEC_"
                                                         "READY::processData";
const bool nETCHATCLGAMELOBBYSPECREADYRegistered = CPacketRouter::instance().registerProcessor(
    0x1C12, &logic::processorInstance<P_NET_CHAT_CL_GAME_LOBBY_SPEC_READY>());
} // namespace

void P_NET_CHAT_CL_GAME_LOBBY_SPEC_READY::processData(const char* data, int length, boost::shared_ptr<void>)
{
    // __LINE__ expands separately here and in the message call, so the two report different lines,
    // and both numbers move when lines are added above.
    logic::logRecord(log4cxx::Level::getDebug(), "ChatCLGameLobbySpecReadyPacket", logic::payloadText(data, length),
                     kNETCHATCLGAMELOBBYSPECREADYPath, kNETCHATCLGAMELOBBYSPECREADYFunction, __LINE__);
    Msg::PublicRoom::Server2UilogicSpectatorReady(kNETCHATCLGAMELOBBYSPECREADYPath, __LINE__,
                                                  kNETCHATCLGAMELOBBYSPECREADYFunction);
}

} // namespace processors
} // namespace TzTcp
} // namespace protocol
