// The state of the game modes.
#include "Data/GameModePacket.h"
#include "Msg/Auth.h"
#include "logic/master/MasterSupport.h"
#include "protocol/records/StoreNoticeReader.h"

namespace protocol {
namespace TzHttp {
namespace processors {

// Runs on the HTTP worker thread; keeps nothing between answers.
class GameModeProcessor : public logic::IProcessor, public SingletonT<GameModeProcessor>
{
public:
    void processData(const char* data, int length, boost::shared_ptr<void>) override
    {
        const utils::CPHPData tree = answerTree(data, length);
        boost::shared_ptr<Data::GameModePacket> packet(Util::parseRefreshStatus(&tree));
        Msg::Auth::RespondGameMode(packet);
    }
};

namespace {
ProcessorRegistrar<GameModeProcessor> gameModeProcessorRegistrar("GameModeProcessor");
}

} // namespace processors
} // namespace TzHttp
} // namespace protocol
