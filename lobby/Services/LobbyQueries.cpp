/*
 * Answers small questions for the screens from data held elsewhere: the store's products, the
 * shared chat state, the team-finder service, a match record and the game-data configuration. Most
 * answers are a lookup with a plain fallback, such as null, 0, false or an empty text, when the
 * thing asked for is missing. GenerateFunStat is the larger part: it reads each player's figures
 * through the fragment table, gives every ordinary statistic to at most one slot, then uses the
 * match id to cut or fill each player's awards to two.
 */
#include "Services/LobbyQueries.h"

#include "DataPool/LogicState.h"
#include "Data/MatchStatStructure.h"
#include "DataResLoader/GameDataConfig.h"
#include "Services/UISvcAccess.h"
#include "Services/UISvcTeamFinder.h"
#include "Products/HeroProduct.h"
#include "Products/IconProduct.h"
#include "Products/StoreDataService.h"
#include "Utils/DecimalText.h"
#include "config/CommonConfig.h"

#include <QCoreApplication>

#include <log4cxx/logger.h>

#include <limits>
#include <vector>

namespace {

// The leading ":/" makes this a Qt resource path, unlike getLocalGameDataDir, which points at a
// directory on disk.
const char* const kIconPathPrefix = ":/newRes/game_data/";

HeroProduct* storeHeroOf(const std::string& key)
{
    // The cast gives null both when the store finds nothing and when the product found is not a
    // HeroProduct, so callers need only one null check.
    return dynamic_cast<HeroProduct*>(StoreDataService::getInstance()->findProductByKind(key, ProductTypeHero));
}

// Whole decimal text with an optional sign to a 32-bit number; false for anything else.
bool parseDecimalInt32(const std::string& text, int32_t& value)
{
    // Parsing in 64 bits first lets the range be tested before narrowing: "3000000000" parses here
    // but is refused, not wrapped to a negative number. On failure value keeps what the caller had
    // in it.
    int64_t wide = 0;
    if (!parseDecimalInt64(text, wide) || wide < std::numeric_limits<int32_t>::min()
        || wide > std::numeric_limits<int32_t>::max())
        return false;
    value = static_cast<int32_t>(wide);
    return true;
}

// A statistic or match id as GenerateFunStat counts it: empty and non-numeric texts count 0.
int32_t funStatNumber(const std::string& text)
{
    // A number outside the 32-bit range also ends up as 0, so callers cannot tell a real 0 from an
    // unreadable text.
    int32_t value = 0;
    return parseDecimalInt32(text, value) ? value : 0;
}

log4cxx::LoggerPtr funStatLogger()
{
    // Looked up once, on the first call, and kept for the rest of the run.
    static log4cxx::LoggerPtr l = log4cxx::Logger::getLogger("FunStat");
    return l;
}

// The statistic a fun-statistic key names: the first fragment found anywhere in the key wins.
typedef std::string Data::MatchPlayerStat::*StatField;
// Pairs a piece of key text with the member of MatchPlayerStat it stands for. A null field marks a
// statistic that is known but has no figure, which is different from a key that matches no
// fragment.
struct StatFragment
{
    const char* fragment;
    StatField field;
};
// Order matters because the search stops at the first hit. "gold_spent_" must stay before "gold_":
// a key containing "gold_spent_" contains "gold_" too and would otherwise read the gold figure.
// Put a new fragment before any shorter one it contains.
const StatFragment kStatFragments[] = {
    {"consumables_", &Data::MatchPlayerStat::consumables},
    {"herokills_", &Data::MatchPlayerStat::heroKills},
    {"level_", &Data::MatchPlayerStat::level},
    {"deaths_", &Data::MatchPlayerStat::deaths},
    {"heroassists_", &Data::MatchPlayerStat::heroAssists},
    {"gold_spent_", &Data::MatchPlayerStat::goldSpent},
    {"gold_", &Data::MatchPlayerStat::gold},
    {"herodmg_", &Data::MatchPlayerStat::heroDamage},
    {"bdmg_", &Data::MatchPlayerStat::buildingDamage},
    {"razed_", &Data::MatchPlayerStat::razed},
    {"secs_dead_", &Data::MatchPlayerStat::secondsDead},
    {"actions_", &Data::MatchPlayerStat::actions},
    {"bloodlust_", &Data::MatchPlayerStat::bloodlust},
    {"smackdown_", &Data::MatchPlayerStat::smackdown},
    {"nemesis_", &Data::MatchPlayerStat::nemesis},
    // The match record carries no retribution figure: it reads as an empty text.
    {"retribution_", nullptr},
    {"teamcreepkills_", &Data::MatchPlayerStat::teamCreepKills},
    {"doublekill_", &Data::MatchPlayerStat::doubleKills},
    {"triplekill_", &Data::MatchPlayerStat::tripleKills},
    {"quadkill_", &Data::MatchPlayerStat::quadKills},
    {"annihilation_", &Data::MatchPlayerStat::annihilations},
    {"denies_", &Data::MatchPlayerStat::denies},
    {"neutcreepkills_", &Data::MatchPlayerStat::neutralCreepKills},
    {"_wards_", &Data::MatchPlayerStat::wards},
    {"humiliation_", &Data::MatchPlayerStat::humiliation},
    {"ks15_", &Data::MatchPlayerStat::ks15},
    {"ks10_", &Data::MatchPlayerStat::ks10},
    {"ks5_", &Data::MatchPlayerStat::ks5},
    {"ks3_", &Data::MatchPlayerStat::ks3},
    {"avg_xpm_", &Data::MatchPlayerStat::exp},
};

// -1 for every player when the key names no statistic.
int32_t statValueOf(const Data::MatchPlayerStat& player, const std::string& key)
{
    // The scan tests containment, not a prefix, so a fragment in the middle of a key counts as
    // well.
    for (const StatFragment& f : kStatFragments) {
        if (key.find(f.fragment) != std::string::npos)
            return f.field ? funStatNumber(player.*(f.field)) : 0;
    }
    return -1;
}

} // namespace

// ---- Heroes

HeroProfStructure* getHeroProficiencyInfo(const std::string& heroKey)
{
    HeroProduct* hero = storeHeroOf(heroKey);
    return hero ? hero->getProficiencyInfo() : nullptr;
}

// Accepts 0 and 2. State 2 is the one isFreeHeroState accepts, so a free hero is usable too; keep
// the two functions in step.
bool isUsableHeroState(int state)
{
    return state == 0 || state == 2;
}

bool isFreeHeroState(int state)
{
    return state == 2;
}

// ---- Paths

std::string getLocalGameDataDir()
{
    // Worked out on the first call and then fixed. Qt needs the application object to find its
    // directory, so the first call must come after that object is made.
    static const std::string dir =
        QCoreApplication::applicationDirPath().toStdString() + "/Resource/local/game_data/";
    return dir;
}

std::string getAccountIconPath(const std::string& iconId)
{
    StoreDataService* store = StoreDataService::getInstance();
    IProduct* product = nullptr;
    // The size test sends a bare "ai." to the icon-key lookup, since no code follows the prefix;
    // "ai.x" is the shortest id looked up as a code.
    if (iconId.empty())
        product = store->findProductByKind("Default Icon", ProductTypeIcon);
    else if (iconId.size() > 3 && iconId.compare(0, 3, "ai.") == 0)
        product = store->findProductByCode(iconId);
    else
        product = store->findProductByKind(iconId, ProductTypeIcon);
    // The lookup by code names no product type, so the cast also turns away a product that is not
    // an icon. That case and a failed lookup both end in the bare prefix.
    const IconProduct* icon = dynamic_cast<const IconProduct*>(product);
    return icon ? kIconPathPrefix + std::string(icon->iconFile()) : std::string(kIconPathPrefix);
}

// ---- The lobby state

bool isFriend(const std::string& accountId)
{
    log4cxx::LoggerPtr logger = log4cxx::Logger::getLogger("UICommonFun ");
    LOG4CXX_INFO(logger, "account_id is: " << accountId);
    bool result = false;
    // The atomic load takes a reference of its own, so the chat record stays alive through this
    // call even if another thread replaces the shared pointer meanwhile.
    boost::shared_ptr<Data::ChatStructure> chat = boost::atomic_load(&DataPool::LogicState::chatState_);
    if (chat) {
        Data::UserBasicInfo user;
        // Works on a copy of the user's entry, and reads the relation only if copyUser found one.
        // The local player counts as a friend of himself.
        result = chat->copyUser(accountId, user)
                 && (user.relation == Data::UserBasicInfo::RelationSelf
                     || user.relation == Data::UserBasicInfo::RelationBuddy);
    }
    LOG4CXX_INFO(logger, "current account is friend or not: " << (result ? 1 : 0));
    return result;
}

// Takes the first player whose nickname matches exactly. A missing record, an unknown name and an
// empty level text all give 0.
int matchPlayerLevel(const Data::MatchStatStructure* stat, const std::string& name)
{
    if (!stat)
        return 0;
    for (const Data::MatchPlayerStat& player : stat->players) {
        if (player.nickname == name)
            return player.newLevel.empty() ? 0 : asciiToInt(player.newLevel);
    }
    return 0;
}

bool isBelowMatchDetailLevel(const Data::MatchStatStructure* stat, const std::string& name)
{
    // An unknown player has level 0 and therefore counts as below any positive minimum.
    return matchPlayerLevel(stat, name) < config::CommonConfig::getInstance().getMinLevelToShowMatchdetail();
}

QueueStatus currentQueueStatus()
{
    QueueStatus status;
    const boost::shared_ptr<UISvcTeamFinder> finder = findUISvc<UISvcTeamFinder>(SvcTeamFinder);
    if (!finder)
        return status;
    status.mode = static_cast<uint32_t>(finder->getQueueValue());
    status.solo = finder->isQueueFlagSet();
    status.difficulty = finder->getGameServerByte();
    return status;
}

void lookupFunStatTexts(const std::string& key, FunStatTexts& texts)
{
    // Cleared first, so a key found in neither section leaves three empty texts and nothing from
    // an earlier lookup.
    texts = FunStatTexts();
    const auto copy = [&](GameDataSection<FunStatInfo>& section) {
        auto it = section.records.find(key);
        if (it != section.records.end()) {
            texts.showPNG = it->second.showPNG;
            texts.name = it->second.name;
            texts.desc = it->second.Desc;
        }
    };
    // The special section is copied last, so its texts win when a key is in both sections.
    copy(g_gameDataConfig.getFunStats());
    copy(g_gameDataConfig.getSpecialFunStats());
}

// ---- Match statistics

void GenerateFunStat(const Data::MatchStatStructure* stat, std::string (*rows)[2])
{
    // Only slots that take part are written. Other rows, and places no statistic could fill, keep
    // the caller's contents, so pass empty strings in.
    if (!stat || !rows)
        return;
    const int kSlots = Data::MatchStatStructure::kPlayerSlots;
    // A slot without an account id is an empty seat and is passed over in every step below.
    const auto takesPart = [&](int s) { return !stat->players[s].accountId.empty(); };

    // 1. The special list, in key order.
    GameDataSection<FunStatInfo>& ordinary = g_gameDataConfig.getFunStats();
    // A copy, because step 4 erases entries as it hands them out and the shared configuration must
    // stay whole.
    std::vector<FunStatInfo> specials;
    for (const auto& kv : g_gameDataConfig.getSpecialFunStats().records)
        specials.push_back(kv.second);

    // 2. Each ordinary fun statistic goes to the best player.
    std::vector<std::string> awards[Data::MatchStatStructure::kPlayerSlots];
    for (const auto& kv : ordinary.records) {
        const FunStatInfo& info = kv.second;
        if (info.name.empty())
            continue;
        // Keys holding "_m" reward the largest figure, the others the smallest. Both searches
        // start from best = 0, so a "_m" statistic needs a figure above 0, and any other goes to a
        // player at 0 or below. With deaths of 3, 0 and 5 the second player wins; with 3, 1 and 5
        // nobody does.
        const bool highest = info.key.find("_m") != std::string::npos;
        int32_t best = 0;
        int winner = -1;
        for (int s = 0; s < kSlots; ++s) {
            if (!takesPart(s))
                continue;
            const int32_t value = statValueOf(stat->players[s], info.key);
            bool tie = false;
            if (highest) {
                if (value == 0)
                    continue;
                if (value > best) {
                    best = value;
                    winner = s;
                } else if (value == best) {
                    tie = true;
                }
            } else {
                if (value < best) {
                    best = value;
                    winner = s;
                } else if (value == best) {
                    tie = true;
                }
            }
            // On a tie the player with fewer awards so far takes it, which spreads them out. With
            // equal counts the earlier slot keeps it. The winner < 0 test covers the first player
            // whose figure equals the starting 0.
            if (tie && (winner < 0 || awards[s].size() < awards[winner].size()))
                winner = s;
        }
        if (winner >= 0) {
            awards[winner].push_back(info.key);
            LOG4CXX_DEBUG(funStatLogger(),
                info.key << " got by " << stat->players[winner].accountId << " with value " << best);
        }
    }

    // 3. The match id decides every choice, so all players of a match see the same awards.
    int32_t matchId = 0;
    // The record's own id comes first; otherwise the first slot that takes part supplies it, even
    // if its text turns out to count 0.
    if (!stat->matchId.empty()) {
        matchId = funStatNumber(stat->matchId);
    } else {
        for (int s = 0; s < kSlots; ++s) {
            if (takesPart(s)) {
                matchId = funStatNumber(stat->players[s].matchId);
                break;
            }
        }
    }
    if (matchId == 0)
        LOG4CXX_DEBUG(funStatLogger(), "ERROR: match id is empty");
    // Unsigned, so the products below wrap in a defined way and the remainders are never negative,
    // even for a negative id.
    const uint32_t id = static_cast<uint32_t>(matchId);

    // 4. Two awards per player; special ones fill the gaps, each handed out once.
    for (int s = 0; s < kSlots; ++s) {
        if (!takesPart(s))
            continue;
        const std::vector<std::string>& list = awards[s];
        const uint32_t n = static_cast<uint32_t>(list.size());
        const std::string& account = stat->players[s].accountId;
        if (n > 2) {
            // Picks two neighbours from the list, wrapping at its end. Slot 3 with id 12345 and 4
            // awards: 37035 % 4 = 3, so entries 3 and 0 are taken. As n is above 2, the two always
            // come from different positions.
            const uint32_t start = (static_cast<uint32_t>(s) * id) % n;
            for (uint32_t k = 0; k < 2; ++k) {
                rows[s][k] = list[(start + k) % n];
                LOG4CXX_INFO(funStatLogger(), rows[s][k] << " belong to " << account);
            }
            continue;
        }
        const uint32_t r = id % 10;
        for (uint32_t k = 0; k < 2; ++k) {
            if (k < n) {
                rows[s][k] = list[k];
            } else if (!specials.empty()) {
                // Slot 2, id 12345 (r = 5), second place, 7 specials left: 3 * 6 % 7 = 4. The size
                // is read afresh each time because the erase below shortens the list, so the
                // result also depends on the slots being served in ascending order.
                const uint32_t index =
                    ((static_cast<uint32_t>(s) + 1) * (r + k)) % static_cast<uint32_t>(specials.size());
                rows[s][k] = specials[index].key;
                specials.erase(specials.begin() + index);
            } else {
                // No special statistic left: the place stays empty.
                continue;
            }
            LOG4CXX_INFO(funStatLogger(), rows[s][k] << " belong to " << account << "in match " << matchId);
        }
    }
}
