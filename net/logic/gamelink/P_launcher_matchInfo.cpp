// Game-link command 0xff: the match's progress as the game client sees it: started, loaded,
// ended (with the win flag) and back to the lobby.
#include "Msg/GameStatMsg.h"
#include "Msg/Lobby.h"
#include "logic/ISvrProcessor.h"
#include "logic/ProcessorSupport.h"
#include "protocol/TzTcphost/CPacketRouter.h"
#include "utils/CDataStreamReader.h"

#include <string>

namespace protocol {
namespace TzTcphost {
namespace processor {

namespace {
const char* const kLauncherMatchInfoPath = "logic\\QorClientConn\\P_launcher_cmd_matchInfo";
const char* const kLauncherMatchInfoFunction = "protocol::TzTcphost::processor::P_launcher_matchInfo::processData";

void logInfo(const std::string& message, int line)
{
    logic::logRecord(log4cxx::Level::getInfo(), "QorClientConn matchInfo", message, kLauncherMatchInfoPath,
                     kLauncherMatchInfoFunction, line);
}
} // namespace

// Runs on the local link's server thread; keeps nothing between commands.
class P_launcher_matchInfo : public logic::ISvrProcessor
{
public:
    void processData(const char* data, int length, logic::SvrReply) override
    {
        logic::logRecord(log4cxx::Level::getDebug(), "MatchEndPacket", logic::payloadText(data, length),
                         kLauncherMatchInfoPath, kLauncherMatchInfoFunction, __LINE__);
        // A field the payload cannot hold whole stays 0 and the position does not move.
        protocol::CDataStreamReader reader(data, length);
        uint16_t sub = 0;
        reader.readUInt16(sub);
        uint32_t matchId = 0;
        switch (sub)
        {
        case 0:
            logInfo("Match Client Start:", __LINE__);
            break;
        case 1:
            reader.readUInt32(matchId);
            logInfo("Match Client FIRST_SNAPSHOT:" + std::to_string(matchId), __LINE__);
            Msg::GameStatMsg::NotifyMatchLoadFinish(matchId);
            break;
        case 2:
        {
            uint8_t win = 0;
            reader.readUInt32(matchId);
            reader.readUInt8(win);
            logInfo("Match end:" + std::to_string(matchId) + "win" + std::to_string(win), __LINE__);
            Msg::GameStatMsg::NotifyMatchEnd(matchId, win != 0);
            break;
        }
        case 3:
            reader.readUInt32(matchId);
            logInfo("Match status ready:" + std::to_string(matchId), __LINE__);
            Msg::Lobby::BackFrmGame_Notify(matchId, false, kLauncherMatchInfoPath, __LINE__,
                                           kLauncherMatchInfoFunction);
            break;
        default:
            logInfo("Unknown Sub Command" + std::to_string(sub), __LINE__);
            break;
        }
    }
};

namespace {
const bool launcherMatchInfoRegistered = CPacketRouter::registerProcessor(
    0xFF, &logic::processorInstance<P_launcher_matchInfo>());
}

} // namespace processor
} // namespace TzTcphost
} // namespace protocol
