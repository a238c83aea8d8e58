// One earlier match of a player, for the match-record page; the request's context names the player.
#include "Data/MatchStatStructure.h"
#include "Msg/Error.h"
#include "Msg/Lobby.h"
#include "Msg/Types.h"
#include "logic/master/MasterSupport.h"
#include "protocol/records/HeroRewardReader.h"
#include "protocol/records/MatchStatusParser.h"

namespace protocol {
namespace TzHttp {
namespace processors {

namespace {
// Builds a Data::MatchStatStructure for one past match and sends it to the lobby. processData
// first rejects a refused answer, then checks that the nodes it needs are there, and only after
// that allocates and fills the record, so a partly readable answer never reaches the page. The
// player named by the context is passed to parseMatchStatus along with the whole tree.
const char* const kMatchRecordProcessorPath = "logic\\TzMasterConn\\MatchRecordProcessor";
const char* const kMatchRecordProcessorFunction = "protocol::TzHttp::processors::MatchRecordProcessor::processData";

// The line is a parameter because __LINE__ expands where it is written; taken in here, it would
// give the same number for every failure.
void logError(const char* message, int line)
{
    logic::logRecord(log4cxx::Level::getError(), "MatchRecordProcessor", message, kMatchRecordProcessorPath,
                     kMatchRecordProcessorFunction, line);
}
} // namespace

// Runs on the HTTP worker thread; keeps nothing between answers.
class MatchRecordProcessor : public logic::IProcessor, public SingletonT<MatchRecordProcessor>
{
public:
    void processData(const char* data, int length, boost::shared_ptr<void> context) override
    {
        logBody(log4cxx::Level::getDebug(), "MatchRecordProcessor", data, length, kMatchRecordProcessorPath,
                kMatchRecordProcessorFunction, __LINE__);
        const utils::CPHPData tree = answerTree(data, length);
        const std::string refusal = tree.getString("pelago_auth", "");
        // A non-empty pelago_auth is the server's refusal text. The error signal carries only a
        // general code, so the text itself goes to the log.
        if (!refusal.empty())
        {
            Msg::Error::Fatal_Error_Notify(Msg::EM_NetworkPacketReceiveError, kMatchRecordProcessorPath, __LINE__,
                                           kMatchRecordProcessorFunction);
            logic::logRecord(log4cxx::Level::getInfo(), "MatchRecordProcessor", refusal, kMatchRecordProcessorPath,
                             kMatchRecordProcessorFunction, __LINE__);
            return;
        }
        // Only the presence of match_summ is tested here; its contents are left to
        // parseMatchStatus, which receives the whole tree.
        if (!tree.find("match_summ"))
        {
            logError("CANT GET MATCHSUM FROM MATCHRECORDS", __LINE__);
            return;
        }
        const utils::CPHPData* players = tree.find("match_player_stats");
        if (!players)
        {
            logError("CANT GET MATCH_PLAYER_STATS FROM MATCHRECORDS", __LINE__);
            return;
        }
        const utils::CPHPData* first = players->at(0);
        if (!first)
        {
            logError("CANT GET PLAYERINFO FROM MATCHRECORDS", __LINE__);
            return;
        }
        if (!context)
            return;
        // This reference points into the context's own string, which the shared_ptr parameter
        // keeps alive until the method returns. The context must hold a std::string, as the cast
        // is unchecked.
        const std::string& player = *static_cast<const std::string*>(context.get());
        boost::shared_ptr<Data::MatchStatStructure> record(new Data::MatchStatStructure);
        Util::parseMatchStatus(&tree, *record, player);
        // The likes are read from the first player element alone, which is why its absence was
        // ruled out above.
        Util::parseLikeHistory(first, record->likedAccountIds);
        Msg::Lobby::UIMatchRecord_Return_Notify(record);
    }
};

namespace {
ProcessorRegistrar<MatchRecordProcessor> matchRecordProcessorRegistrar("MatchRecordProcessor");
}

} // namespace processors
} // namespace TzHttp
} // namespace protocol
