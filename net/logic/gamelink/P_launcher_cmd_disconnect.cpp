// Game-link command 1: the game client lost its game connection and says why.
#include "Msg/Lobby.h"
#include "logic/ISvrProcessor.h"
#include "logic/ProcessorSupport.h"
#include "protocol/TzTcphost/CPacketRouter.h"

namespace protocol {
namespace TzTcphost {
namespace processor {

namespace {
const char* const kLauncherCmdDisconnectPath = "logic\\QorClientConn\\P_launcher_cmd_disconnect";
const char* const
    kLauncherCmdDisconnectFunction = "protocol::TzTcphost::processor::P_launcher_cmd_disconnect::processData";
} // namespace

// Runs on the local link's server thread; keeps nothing between commands.
class P_launcher_cmd_disconnect : public logic::ISvrProcessor
{
public:
    void processData(const char* data, int length, logic::SvrReply) override
    {
        // The reason text ends at its first NUL or at the end of the payload.
        const std::string reason = logic::payloadText(data, length);
        logic::logRecord(log4cxx::Level::getInfo(), "QorClientConn", "Disconnect recv:" + reason,
                         kLauncherCmdDisconnectPath, kLauncherCmdDisconnectFunction, __LINE__);
        Msg::Lobby::GameDisconnected_Notify(reason, kLauncherCmdDisconnectPath, __LINE__,
                                            kLauncherCmdDisconnectFunction);
    }
};

namespace {
const bool launcherCmdDisconnectRegistered =
    CPacketRouter::registerProcessor(1, &logic::processorInstance<P_launcher_cmd_disconnect>());
}

} // namespace processor
} // namespace TzTcphost
} // namespace protocol
