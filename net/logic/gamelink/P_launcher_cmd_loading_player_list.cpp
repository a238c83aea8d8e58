// Game-link command 2: the game client asks for the players of the launched game, and gets
// them from the last launch record.
#include "DataPool/LogicState.h"
#include "logic/ISvrProcessor.h"
#include "logic/ProcessorSupport.h"
#include "protocol/TzTcp/CDataStreamPacket.h"
#include "protocol/TzTcphost/CPacketRouter.h"

namespace protocol {
namespace TzTcphost {
namespace processor {

namespace {
const char* const kLauncherCmdLoadingPlayerListPath = "logic\\QorClientConn\\P_LAUNCHER_CMD_LOADING_PLAYER_LIST";
const char* const kLauncherCmdLoadingPlayerListFunction = "protocol::TzTcphost::processor::P_launcher_cmd_loading_"
                                                          "player_list::processData";
const unsigned short kCommand = 2;
// The count is one byte and the frame's length field 16 bits: entries beyond either are not sent.
const std::size_t kMaxEntries = 255;
const std::size_t kMaxLength = 0xFFFF;

// The launch record the logic thread published last; empty before the first launch.
boost::shared_ptr<const Data::GameLaunchRecord> lastLaunch()
{
    const boost::shared_ptr<Data::LobbyStructure> lobby = boost::atomic_load(&DataPool::LogicState::lobbyState_);
    if (!lobby)
        return boost::shared_ptr<const Data::GameLaunchRecord>();
    return boost::atomic_load(&lobby->gameLaunch);
}
} // namespace

// Runs on the local link's server thread; keeps nothing between commands.
class P_launcher_cmd_loading_player_list : public logic::ISvrProcessor
{
public:
    void processData(const char* data, int length, logic::SvrReply reply) override
    {
        logic::logRecord(log4cxx::Level::getInfo(), "QorClientConn", "Recv loading player list request",
                         kLauncherCmdLoadingPlayerListPath, kLauncherCmdLoadingPlayerListFunction, __LINE__);
        logic::logRecord(log4cxx::Level::getDebug(), "LoadingPlayerPacket", logic::payloadText(data, length),
                         kLauncherCmdLoadingPlayerListPath, kLauncherCmdLoadingPlayerListFunction, __LINE__);
        std::vector<char> entries;
        std::size_t count = 0;
        if (const boost::shared_ptr<const Data::GameLaunchRecord> launch = lastLaunch())
        {
            // Frame bytes besides the entries: length, command, count.
            std::size_t room = kMaxLength + 2 - 5;
            for (const Data::GameLaunchPlayer& player : launch->players)
            {
                const std::size_t size = 1 + player.first.size() + 1 + player.second.size() + 1;
                if (count == kMaxEntries || size > room)
                    break;
                entries.push_back(static_cast<char>(player.value));
                entries.insert(entries.end(), player.first.begin(), player.first.end());
                entries.push_back('\0');
                entries.insert(entries.end(), player.second.begin(), player.second.end());
                entries.push_back('\0');
                room -= size;
                ++count;
            }
        }
        protocol::TzTcp::CDataStreamPacket packet(kCommand);
        packet.appendU8(static_cast<uint8_t>(count));
        packet.buffer_->insert(packet.buffer_->end(), entries.begin(), entries.end());
        if (reply)
            reply(packet.finalize());
    }
};

namespace {
const bool launcherCmdLoadingPlayerListRegistered =
    CPacketRouter::registerProcessor(kCommand, &logic::processorInstance<P_launcher_cmd_loading_player_list>());
}

} // namespace processor
} // namespace TzTcphost
} // namespace protocol
