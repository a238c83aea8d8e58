// The bonus for a finished training-camp level.
#include "Data/LevelBonusStructure.h"
#include "Msg/Error.h"
#include "Msg/Lobby.h"
#include "Msg/Types.h"
#include "logic/master/MasterSupport.h"

namespace protocol {
namespace TzHttp {
namespace processors {

namespace {
const char* const kFinishTraingLevelProcessorPath = "logic\\TzMasterConn\\FinishTraingLevelProcessor";
const char* const
    kFinishTraingLevelProcessorFunction = "protocol::TzHttp::processors::FinishTraingLevelProcessor::processData";
} // namespace

// Runs on the HTTP worker thread; keeps nothing between answers.
class FinishTraingLevelProcessor : public logic::IProcessor, public SingletonT<FinishTraingLevelProcessor>
{
public:
    void processData(const char* data, int length, boost::shared_ptr<void>) override
    {
        const utils::CPHPData tree = answerTree(data, length);
        // A non-empty "pelago_auth" marks a refused request: it is reported as a fatal network
        // error, and the return keeps any bonus in the same answer from being read.
        if (!tree.getString("pelago_auth", "").empty())
        {
            Msg::Error::Fatal_Error_Notify(Msg::EM_NetworkPacketReceiveError, kFinishTraingLevelProcessorPath, __LINE__,
                                           kFinishTraingLevelProcessorFunction);
            return;
        }
        const utils::CPHPData* bonus = tree.find("training_level_bonus");
        logic::logRecord(log4cxx::Level::getInfo(), "FinishTraingLevelProcessor",
                         bonus ? "training_level_bonus found" : "training_level_bonus missing",
                         kFinishTraingLevelProcessorPath, kFinishTraingLevelProcessorFunction, __LINE__);
        // Without a bonus entry the answer ends at the log record above, and the lobby is not
        // notified.
        if (!bonus)
            return;
        boost::shared_ptr<Data::LevelBonusStructure> record(new Data::LevelBonusStructure);
        // Both amounts stay text, as the record holds them. A missing field becomes "0", so an
        // entry with only "coin" set to "50" is delivered as "50" and "0".
        record->coin = bonus->getString("coin", "0");
        record->exp = bonus->getString("exp", "0");
        Msg::Lobby::UIFinishTraining_Return_Notify(record);
    }
};

namespace {
// The processor is registered under this string during static initialization, so renaming the
// class alone leaves the registered name as it is.
ProcessorRegistrar<FinishTraingLevelProcessor> finishTraingLevelProcessorRegistrar("FinishTraingLevelProcessor");
}

} // namespace processors
} // namespace TzHttp
} // namespace protocol
