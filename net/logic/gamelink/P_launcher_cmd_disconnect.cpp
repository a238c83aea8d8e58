// Game-link command 1: the game client lost its game connection and says why.
#include "Msg/Lobby.h"
#include "logic/ISvrProcessor.h"
#include "logic/ProcessorSupport.h"
#include "protocol/TzTcphost/CPacketRouter.h"

namespace protocol {
namespace TzTcphost {
namespace processor {

namespace {
const char* const kPath = "logic\\QorClientConn\\P_launcher_cmd_disconnect";
const char* const kFunction = "protocol::TzTcphost::processor::P_launcher_cmd_disconnect::processData";
} // namespace

// Runs on the local link's server thread; keeps nothing between commands.
class P_launcher_cmd_disconnect : public logic::ISvrProcessor
{
public:
    void processData(const char* data, int length, logic::SvrReply) override
    {
        // The reason text ends at its first NUL or at the end of the payload.
        const std::string reason = logic::payloadText(data, length);
        logic::logRecord(log4cxx::Level::getInfo(), "QorClientConn", "Disconnect recv:" + reason, kPath, kFunction,
                         __LINE__);
        Msg::Lobby::GameDisconnected_Notify(reason, kPath, __LINE__, kFunction);
    }
};

namespace {
const bool registered =
    CPacketRouter::registerProcessor(1, &logic::processorInstance<P_launcher_cmd_disconnect>());
}

} // namespace processor
} // namespace TzTcphost
} // namespace protocol
