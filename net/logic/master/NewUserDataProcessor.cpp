// A player's data page: identity, level, likes, two game modes with their recent matches, the
// selected icon and the favourite heroes.
#include "Data/NewUserDataStructure.h"
#include "Msg/Error.h"
#include "Msg/Lobby.h"
#include "Msg/Types.h"
#include "logic/master/MasterSupport.h"
#include "protocol/records/HeroRewardReader.h"

#include <algorithm>

namespace protocol {
namespace TzHttp {
namespace processors {

namespace {
// Assembles a Data::NewUserDataStructure from a player's answer and hands it to the lobby.
// processData copies the plain fields itself and leaves each game mode to modeStat, which reads
// the counters and calls serializeMatchDatesIds to cut the packed match texts into lists. An
// answer that is refused or has no account id sends nothing; other missing parts are skipped and
// the rest of the page still goes out.
const char* const kNewUserDataProcessorPath = "logic\\TzMasterConn\\NewUserDataProcessor";
const char* const kNewUserDataProcessorFunction = "protocol::TzHttp::processors::NewUserDataProcessor::processData";
// Each match id and each match date fills one field of this width.
const std::size_t kFieldWidth = 10;

Data::GameModeStat modeStat(const utils::CPHPData& element, const std::string& prefix);
} // namespace

// Splits the fixed-width match ids and dates of one game mode; texts with different field
// counts fill nothing and raise the receive error.
void serializeMatchDatesIds(Data::GameModeStat& stat, std::string ids, std::string dates)
{
    // Integer division drops an incomplete last field: 25 characters of ids count as 2 fields. The
    // comparison is between field counts and not lengths, so 20 characters of ids go with 29 of
    // dates (2 and 2) but not with 30 (2 and 3).
    const std::size_t n = ids.size() / kFieldWidth;
    if (n != dates.size() / kFieldWidth)
    {
        Msg::Error::Fatal_Error_Notify(Msg::EM_NetworkPacketReceiveError, kNewUserDataProcessorPath, __LINE__,
                                       "protocol::TzHttp::processors::serializeMatchDatesIds");
        return;
    }
    for (std::size_t k = 0; k < n; ++k)
    {
        // k stays below the field count of both texts, so each substr starts inside its text and
        // yields a full field.
        std::string id = ids.substr(k * kFieldWidth, kFieldWidth);
        // Ids shorter than the field are padded with blanks, which are removed wherever they
        // stand; "1234567   " becomes "1234567". Dates keep their blanks.
        id.erase(std::remove(id.begin(), id.end(), ' '), id.end());
        // Ids and dates are appended in pairs, so the same index in both lists means the same
        // match.
        stat.matchIds.push_back(id);
        stat.matchDates.push_back(dates.substr(k * kFieldWidth, kFieldWidth));
    }
}

namespace {
Data::GameModeStat modeStat(const utils::CPHPData& element, const std::string& prefix)
{
    Data::GameModeStat stat;
    // The counters carry the mode's prefix in their keys, as in cs_wins, whereas matchIds and
    // matchDates have the same key in every mode and are told apart by the element they sit in.
    stat.gamesPlayed = element.getInt(prefix + "_games_played");
    stat.wins = element.getInt(prefix + "_wins");
    stat.losses = element.getInt(prefix + "_losses");
    // If the two texts disagree, the lists stay empty but the counters above are kept and the mode
    // is still returned.
    serializeMatchDatesIds(stat, element.getString("matchIds", ""), element.getString("matchDates", ""));
    return stat;
}
} // namespace

// Runs on the HTTP worker thread; keeps nothing between answers.
class NewUserDataProcessor : public logic::IProcessor, public SingletonT<NewUserDataProcessor>
{
public:
    void processData(const char* data, int length, boost::shared_ptr<void>) override
    {
        logBody(log4cxx::Level::getDebug(), "NewUserDataProcessor", data, length, kNewUserDataProcessorPath,
                kNewUserDataProcessorFunction, __LINE__);
        const utils::CPHPData tree = answerTree(data, length);
        const std::string refusal = tree.getString("pelago_auth", "");
        // A refusal here is only logged; unlike a mismatch in the match lists, it raises no
        // receive error.
        if (!refusal.empty())
        {
            logic::logRecord(log4cxx::Level::getInfo(), "NewUserDataProcessor", refusal, kNewUserDataProcessorPath,
                             kNewUserDataProcessorFunction, __LINE__);
            return;
        }
        boost::shared_ptr<Data::NewUserDataStructure> record(new Data::NewUserDataStructure);
        record->accountId = tree.getString("account_id", "");
        record->nickname = tree.getString("nickname", "");
        // Without an account id the page has no owner, so the method stops before the costlier
        // parsing and sends nothing.
        if (record->accountId.empty())
            return;

        if (const utils::CPHPData* modes = tree.find("match_info"))
        {
            // The modes are told apart by position in match_info: element 1 goes to slot 2 and
            // element 0 to slot 5. The prefix must fit the position, or modeStat looks for keys
            // the element does not have.
            if (const utils::CPHPData* cs = modes->at(1))
                record->gameModes[2] = modeStat(*cs, "cs");
            if (const utils::CPHPData* dusk = modes->at(0))
                record->gameModes[5] = modeStat(*dusk, "duskhollow");
        }
        const utils::CPHPData* upgrades = tree.find("selected_upgrades");
        // Only the first selected upgrade is used as the icon; a missing or empty list leaves the
        // field as constructed.
        if (const utils::CPHPData* first = upgrades ? upgrades->at(0) : nullptr)
        {
            record->selectedIcon = first->toString();
            // The "ai." prefix is cut off, so "ai.sample" is stored as "sample". compare looks at
            // no more characters than the text has, so a shorter or empty value simply does not
            // match.
            if (record->selectedIcon.compare(0, 3, "ai.") == 0)
                record->selectedIcon.erase(0, 3);
        }
        record->level = tree.getString("level", "");
        record->levelExp = tree.getString("level_exp", "");
        record->levelLower = tree.getString("level_lower", "");
        record->levelUpper = tree.getString("level_upper", "");
        record->accountRank = tree.getInt("accountrank");
        record->likedNum = tree.getInt("liked_num");

        if (const utils::CPHPData* heroes = tree.find("fav_heroes"))
        {
            for (unsigned i = 0; i < heroes->size(); ++i)
            {
                const utils::CPHPData* hero = heroes->at(i);
                if (!hero)
                {
                    logic::logRecord(log4cxx::Level::getError(), "NewUserDataProcessor", "CANT GET hero field",
                                     kNewUserDataProcessorPath, kNewUserDataProcessorFunction, __LINE__);
                    continue;
                }
                Data::FavouriteHero favourite;
                favourite.heroName = hero->getString("hero_name", "");
                favourite.heroId = hero->getString("hero_id", "");
                // The name is copied into the proficiency entry before the optional parse, so a
                // hero without a proficiency node still has its entry labelled.
                favourite.proficiency.hero = favourite.heroName;
                if (const utils::CPHPData* proficiency = hero->find("proficiency"))
                    Util::parseHeroProficiency(proficiency, favourite.proficiency);
                record->favouriteHeroes.push_back(favourite);
            }
        }
        Msg::Lobby::UIUserData_Return_Notyfify(record, kNewUserDataProcessorPath, __LINE__,
                                               kNewUserDataProcessorFunction);
    }
};

namespace {
ProcessorRegistrar<NewUserDataProcessor> newUserDataProcessorRegistrar("NewUserDataProcessor");
}

} // namespace processors
} // namespace TzHttp
} // namespace protocol
