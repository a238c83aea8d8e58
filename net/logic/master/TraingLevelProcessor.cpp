// The training-camp levels: their bonuses and whether each was played.
#include "Data/LevelStatusStructures.h"
#include "Msg/Error.h"
#include "Msg/Lobby.h"
#include "Msg/Types.h"
#include "logic/master/MasterSupport.h"

#include <sstream>

namespace protocol {
namespace TzHttp {
namespace processors {

namespace {
const char* const kTraingLevelProcessorPath = "logic\\TzMasterConn\\TraingLevelProcessor";
const char* const kTraingLevelProcessorFunction = "protocol::TzHttp::processors::TraingLevelProcessor::processData";
} // namespace

// Runs on the HTTP worker thread; keeps nothing between answers.
class TraingLevelProcessor : public logic::IProcessor, public SingletonT<TraingLevelProcessor>
{
public:
    // An answer ends in one of three ways: a refusal raises the fatal network error, a missing
    // level list ends quietly, and otherwise the receiver gets one record.
    void processData(const char* data, int length, boost::shared_ptr<void>) override
    {
        const utils::CPHPData tree = answerTree(data, length);
        if (!tree.getString("pelago_auth", "").empty())
        {
            Msg::Error::Fatal_Error_Notify(Msg::EM_NetworkPacketReceiveError, kTraingLevelProcessorPath, __LINE__,
                                           kTraingLevelProcessorFunction);
            return;
        }
        const utils::CPHPData* status = tree.find("training_level_status");
        // The node's address is logged in hex, ahead of the null test, so a missing list shows up
        // as "0" in the log. The node belongs to the local tree, so the address means nothing
        // after this call.
        std::ostringstream identity;
        identity << std::hex << reinterpret_cast<std::uintptr_t>(status);
        logic::logRecord(log4cxx::Level::getInfo(), "TraingLevelProcessor", identity.str(), kTraingLevelProcessorPath,
                         kTraingLevelProcessorFunction, __LINE__);
        if (!status)
            return;
        boost::shared_ptr<Data::LevelStatusStructures> record(new Data::LevelStatusStructures);
        // A status that is there but is not an array still yields a record, with no levels in it,
        // and the notice is sent.
        if (status->isArray())
        {
            for (const utils::CPHPData& level : status->children())
            {
                Data::LevelStatus entry;
                // Missing numbers become the text "0" rather than an empty one, so a level sent
                // without bonuses reads as 0 coins and 0 experience.
                entry.levelId = level.getString("level_id", "0");
                entry.coinBonus = level.getString("coin_bonus", "0");
                entry.expBonus = level.getString("exp_bonus", "0");
                entry.played = boolOf(&level, "played");
                record->levels.push_back(entry);
            }
        }
        Msg::Lobby::UITrainingLevel_Return_Notify(record);
    }
};

namespace {
ProcessorRegistrar<TraingLevelProcessor> traingLevelProcessorRegistrar("TraingLevelProcessor");
}

} // namespace processors
} // namespace TzHttp
} // namespace protocol
