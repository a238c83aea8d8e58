// The statistics of the match just played, then the local player's proficiency in its hero.
#include "Data/MatchStateInfo.h"
#include "Data/UserHeroProficiency.h"
#include "DataPool/LogicState.h"
#include "Msg/Auth.h"
#include "Msg/Error.h"
#include "Msg/GameStatMsg.h"
#include "Msg/Types.h"
#include "logic/master/MasterSupport.h"
#include "protocol/records/HeroRewardReader.h"
#include "protocol/records/MatchStatusParser.h"
#include "protocol/records/UpgradeReader.h"

namespace protocol {
namespace TzHttp {
namespace processors {

namespace {
// Turns the end-of-match answer into two messages: the full statistics for Msg::GameStatMsg, and a
// one-hero proficiency record for Msg::Auth taken from the local player's row in those statistics.
// The parse must therefore come before the search for that row. The chat state supplies the local
// player's id and name. When the request itself fails, onRequestFailed sends the statistics
// message with a false flag instead.
const char* const kMatchStatProcessorPath = "logic\\TzMasterConn\\MatchStatProcessor";
const char* const kMatchStatProcessorFunction = "protocol::TzHttp::processors::MatchStatProcessor::processData";
} // namespace

// Runs on the HTTP worker thread; keeps nothing between answers.
class MatchStatProcessor : public logic::IProcessor, public SingletonT<MatchStatProcessor>
{
public:
    void processData(const char* data, int length, boost::shared_ptr<void>) override
    {
        logBody(log4cxx::Level::getDebug(), "MatchStatProcessor", data, length, kMatchStatProcessorPath,
                kMatchStatProcessorFunction, __LINE__);
        const utils::CPHPData tree = answerTree(data, length);
        const std::string refusal = tree.getString("pelago_auth", "");
        // A refusal or a missing match_summ ends the method before either message is sent, so
        // neither of these paths reports through MatchStat_Ready_Notify.
        if (!refusal.empty())
        {
            Msg::Error::Fatal_Error_Notify(Msg::EM_NetworkPacketReceiveError, kMatchStatProcessorPath, __LINE__,
                                           kMatchStatProcessorFunction);
            logic::logRecord(log4cxx::Level::getInfo(), "MatchStatProcessor", refusal, kMatchStatProcessorPath,
                             kMatchStatProcessorFunction, __LINE__);
            return;
        }
        if (!tree.find("match_summ"))
        {
            logic::logRecord(log4cxx::Level::getError(), "MatchStatProcessor", "CANT GET match_summ field",
                             kMatchStatProcessorPath, kMatchStatProcessorFunction, __LINE__);
            return;
        }

        boost::shared_ptr<Data::Protocol::MatchStateInfo> stats(new Data::Protocol::MatchStateInfo);
        Util::parseUpgrades(tree.find("my_upgrades_info"), stats->upgrades);
        // Read-only look-ups: this thread never inserts into the chat state's maps.
        const boost::shared_ptr<Data::ChatStructure> chat = boost::atomic_load(&DataPool::LogicState::chatState_);
        // The local shared_ptr keeps one chat state alive across both look-ups, so id and name
        // come from the same object even if the pool's pointer is replaced meanwhile. With no chat
        // state both are empty strings.
        const std::string ownId = chat ? chat->getSelfId() : std::string();
        const std::string ownName = chat ? chat->getNameById(ownId) : std::string();
        Util::parseMatchStatus(&tree, *stats, ownName);
        Util::parseLikeHistory(&tree, stats->likedAccountIds);

        boost::shared_ptr<Data::UserHeroProficiency> proficiency(new Data::UserHeroProficiency);
        logic::logRecord(log4cxx::Level::getInfo(), "stateEnter_MatchStatReady_Notify", "Updating Individual players...",
                         kMatchStatProcessorPath, kMatchStatProcessorFunction, __LINE__);
        for (const Data::MatchPlayerStat& player : stats->players)
        {
            // The row is matched by account id, while parseMatchStatus was given the name. The
            // search stops at the first match, so the proficiency record holds at most one hero.
            if (player.accountId != ownId)
                continue;
            // A copy is adjusted, so the changes below do not show up in the statistics sent to
            // the other listeners.
            HeroProficiencyEntry entry = player.proficiency;
            entry.hero = player.heroClientName;
            // Zero proficiency is reported as level zero whatever level was parsed: proficiency
            // "0" with level "1" goes out as level "0". The comparison is on text, so only the
            // exact string "0" counts.
            if (entry.proficiency == "0")
                entry.level = "0";
            proficiency->heroes.push_back(entry);
            break;
        }
        Msg::GameStatMsg::MatchStat_Ready_Notify(true, stats, 0);
        // Sent even when no row matched the local player; the hero list is then empty.
        Msg::Auth::HeroProficiency_Return_Notyfify(proficiency);
    }

    // The statistics process hears of the failure; the HTTP error signals still report it.
    bool onRequestFailed(int code) override
    {
        // There are no statistics to pass, so the pointer is null and a listener has to test the
        // flag before using it. The code is the one the failed request gave, where the success
        // path passes 0.
        Msg::GameStatMsg::MatchStat_Ready_Notify(false, boost::shared_ptr<Data::Protocol::MatchStateInfo>(), code);
        return false;
    }
};

namespace {
ProcessorRegistrar<MatchStatProcessor> matchStatProcessorRegistrar("MatchStatProcessor");
}

} // namespace processors
} // namespace TzHttp
} // namespace protocol
