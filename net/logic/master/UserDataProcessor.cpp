// The plain user-data answer: the account's summary, and its recent matches kept in the shared
// match-record map.
#include "Data/UserDataStructure.h"
#include "DataPool/LogicState.h"
#include "Msg/Error.h"
#include "Msg/Lobby.h"
#include "Msg/Types.h"
#include "logic/master/MasterSupport.h"

#include <algorithm>

namespace protocol {
namespace TzHttp {
namespace processors {

namespace {
const char* const kUserDataProcessorPath = "logic\\TzMasterConn\\UserDataProcessor";
const char* const kUserDataProcessorFunction = "protocol::TzHttp::processors::UserDataProcessor::processData";
// matchIds and matchDates are cut into fields of ten characters with no separators, so field i
// starts at i * 10.
const std::size_t kUserDataProcessorFieldWidth = 10;
const std::size_t kMaxMatches = 10;
} // namespace

// Runs on the HTTP worker thread; keeps nothing between answers.
class UserDataProcessor : public logic::IProcessor, public SingletonT<UserDataProcessor>
{
public:
    // Works in a fixed order: refusal, account id, match lists, then the summary. The history is
    // stored before the summary goes out, so a receiver that looks it up by nickname finds this
    // answer's matches, provided the shared record exists.
    void processData(const char* data, int length, boost::shared_ptr<void>) override
    {
        logBody(log4cxx::Level::getDebug(), "UserDataProcessor", data, length, kUserDataProcessorPath,
                kUserDataProcessorFunction, __LINE__);
        const utils::CPHPData tree = answerTree(data, length);
        const std::string refusal = tree.getString("pelago_auth", "");
        if (!refusal.empty())
        {
            logic::logRecord(log4cxx::Level::getInfo(), "UserDataProcessor", refusal, kUserDataProcessorPath,
                             kUserDataProcessorFunction, __LINE__);
            return;
        }
        boost::shared_ptr<Data::UserDataStructure> record(new Data::UserDataStructure);
        record->accountId = tree.getString("account_id", "");
        record->nickname = tree.getString("nickname", "");
        // Leaves before the shared match record is touched, so an answer without an account cannot
        // overwrite a stored history.
        if (record->accountId.empty())
            return;

        const std::string ids = tree.getString("matchIds", "");
        const std::string dates = tree.getString("matchDates", "");
        // Whole fields only: 25 characters give 2 ids and the last 5 are ignored. Two empty texts
        // give 0 on both sides, which passes the check below and replaces the stored history with
        // an empty one.
        const std::size_t n = ids.size() / kUserDataProcessorFieldWidth;
        // Ids and dates are paired by position, so differing counts could tie matches to the wrong
        // dates; the whole answer is dropped, summary included.
        if (n != dates.size() / kUserDataProcessorFieldWidth)
        {
            Msg::Error::Fatal_Error_Notify(Msg::EM_NetworkPacketReceiveError, kUserDataProcessorPath, __LINE__,
                                           kUserDataProcessorFunction);
            return;
        }
        Data::PlayMatchRecordStructure::History history;
        // With 12 matches sent, the first 10 are kept. The bound by n also keeps both substr calls
        // inside their texts, since substr throws on a start past the end.
        for (std::size_t i = 0; i < std::min(n, kMaxMatches); ++i)
        {
            std::string id = ids.substr(i * kUserDataProcessorFieldWidth, kUserDataProcessorFieldWidth);
            // Blanks that fill up a short id are removed: "   1234567" becomes "1234567". The date
            // keeps its full ten characters.
            id.erase(std::remove(id.begin(), id.end(), ' '), id.end());
            history.push_back(
                std::make_pair(id, dates.substr(i * kUserDataProcessorFieldWidth, kUserDataProcessorFieldWidth)));
        }
        // The GUI thread reads this map: the record's own lock guards the write.
        if (const boost::shared_ptr<Data::PlayMatchRecordStructure> records =
                boost::atomic_load(&DataPool::LogicState::playMatchRecordStructure_))
            records->replaceHistory(record->nickname, history);

        const utils::CPHPData* upgrades = tree.find("selected_upgrades");
        if (upgrades && upgrades->isArray() && upgrades->size() > 0)
        {
            record->selectedUpgrades = upgrades->toString();
            // Cuts a leading "ai." when there is one; compare stops at the end of a shorter text,
            // which then does not match.
            if (record->selectedUpgrades.compare(0, 3, "ai.") == 0)
                record->selectedUpgrades.erase(0, 3);
        }
        record->level = tree.getString("level", "");
        record->levelExp = tree.getString("level_exp", "");
        record->levelLower = tree.getString("level_lower", "");
        record->levelUpper = tree.getString("level_upper", "");
        record->gamesPlayed = tree.getString("games_played", "");
        record->csGamesPlayed = tree.getString("cs_games_played", "");
        record->csWins = tree.getString("cs_wins", "");
        record->csLosses = tree.getString("cs_losses", "");
        record->csGold = tree.getString("cs_gold", "");
        record->accountRank = tree.getInt("accountrank");
        record->likedNum = tree.getInt("liked_num");
        Msg::Lobby::UIUserData_Return_Notyfify(record, kUserDataProcessorPath, __LINE__, kUserDataProcessorFunction);
    }
};

namespace {
ProcessorRegistrar<UserDataProcessor> userDataProcessorRegistrar("UserDataProcessor");
}

} // namespace processors
} // namespace TzHttp
} // namespace protocol
