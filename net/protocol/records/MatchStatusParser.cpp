/*
 * Builds one match record from a parsed server answer. parseMatchStatus copies the match-wide
 * fields from the first summary, resets the totals, then indexes each player element once with
 * PlayerKeys and fills the slot named by the element's position. The order within a slot matters:
 * readPlayerStats sets the hero name, match id and account id that the proficiency and inventory
 * readers then use. Performance figures are read just for the player whose nickname equals the
 * local name. The other public functions run single steps of this on one slot.
 */
#include "protocol/records/MatchStatusParser.h"

#include <algorithm>
#include <cstring>

#include <log4cxx/logger.h>

#include "Utils/NumberText.h"
#include "protocol/records/StoreNoticeReader.h"
#include "utils/LogText.h"

namespace Util {

namespace {

// The static tables in readPlayerStats keep pointers to these two strings, so they must live as
// long as the program and cannot become locals.
const std::string kEmpty;
const std::string kZero("0");

// The keys of a player's element the reader reads. An element holds some eighty keys and the
// reader asks for about as many: looking each up in turn is a scan of the element per key, so
// the element is walked once instead and every known key's first value noted.
#define MATCH_PLAYER_KEYS(X)                                                                           \
    X(AccountId, "account_id") X(MatchId, "match_id") X(CliName, "cli_name") X(Nickname, "nickname")       \
    X(SelectedIcon, "selected_icon") X(Team, "team") X(Position, "position") X(Level, "level")             \
    X(HeroKills, "herokills") X(HeroDmg, "herodmg") X(HeroAssists, "heroassists") X(Deaths, "deaths")      \
    X(Gold, "gold") X(Denies, "denies") X(Actions, "actions") X(NeutralCreepKills, "neutralcreepkills")    \
    X(Wards, "wards") X(Exp, "exp") X(DoubleKill, "doublekill") X(TripleKill, "triplekill")                \
    X(QuadKill, "quadkill") X(Annihilation, "annihilation") X(Ks15, "ks15") X(Ks8, "ks8")                  \
    X(TeamCreepKills, "teamcreepkills") X(Bdmg, "bdmg") X(Bloodlust, "bloodlust")                          \
    X(Consumables, "consumables") X(GoldSpent, "gold_spent") X(Humiliation, "humiliation") X(Ks10, "ks10") \
    X(Ks3, "ks3") X(Ks5, "ks5") X(Ks4, "ks4") X(Ks6, "ks6") X(Ks7, "ks7") X(Ks9, "ks9")                    \
    X(Nemesis, "nemesis") X(Razed, "razed") X(SecsDead, "secs_dead") X(Smackdown, "smackdown")             \
    X(LikedNum, "liked_num") X(AccountRank, "accountrank") X(BossKill, "bosskill") X(PowerUps, "powerups") \
    X(FlamingEyes, "flamingeyes") X(ManaEyes, "manaeyes") X(Privileges, "privileges")                      \
    X(HeroProficiency, "hero_proficiency") X(PerfOldLevel, "perf_old_level") X(PerfLevel, "perf_level")    \
    X(PerfPreMatchExp, "perf_pre_match_exp") X(PerfLevelExp, "perf_level_exp")                             \
    X(PerfTotalExp, "perf_total_exp") X(PerfLevelDelta, "perf_level_delta")                                \
    X(PerfNewLevel, "perf_new_level") X(PerfNewLevelLower, "perf_new_level_lower")                         \
    X(PerfNewLevelUpper, "perf_new_level_upper") X(PerfCafeCoinBonus, "perf_cafe_coin_bonus")              \
    X(PerfCafeTeamCoinBonus, "perf_cafe_team_coin_bonus") X(PerfZuBlueCoinBonus, "perf_zu_blue_coin_bonus") \
    X(PerfZuBlueTeamCoinBonus, "perf_zu_blue_team_coin_bonus")                                             \
    X(PerfZuVipCoinBonus, "perf_zu_vip_coin_bonus") X(PerfZuVipTeamCoinBonus, "perf_zu_vip_team_coin_bonus") \
    X(PerfCafeExpBonus, "perf_cafe_exp_bonus") X(PerfCafeExpTeamBonus, "perf_cafe_exp_team_bonus")         \
    X(PerfZuBlueExpBonus, "perf_zu_blue_exp_bonus") X(PerfZuBlueExpTeamBonus, "perf_zu_blue_exp_team_bonus") \
    X(PerfZuVipExpBonus, "perf_zu_vip_exp_bonus") X(PerfZuVipExpTeamBonus, "perf_zu_vip_exp_team_bonus")   \
    X(PerfProductBonusExp, "perf_product_bonus_exp") X(PerfProductBonusGc, "perf_product_bonus_gc")        \
    X(PerfNetcafe2ExpBonus, "perf_netcafe2_exp_bonus") X(PerfTimeLimitExpBonus, "perf_time_limit_exp_bonus") \
    X(PerfNetcafe2CoinBonus, "perf_netcafe2_coin_bonus")                                                   \
    X(PerfTimeLimitCoinBonus, "perf_time_limit_coin_bonus") X(PerfTotalGc, "perf_total_gc")                \
    X(PerfLevelGc, "perf_level_gc") X(NetcafePoint, "netcafe_point") X(DropedArtifact, "droped_artifact")

// The enumerators and the text array in PlayerKeyTable expand from the same list, so an id is also
// the index of its text. A new key is added to the list alone. kPlayerKeyCount sizes the arrays
// and doubles as the "unknown key" answer.
enum PlayerKey : uint8_t {
#define MATCH_PLAYER_KEY_ID(id, text) k##id,
    MATCH_PLAYER_KEYS(MATCH_PLAYER_KEY_ID)
#undef MATCH_PLAYER_KEY_ID
        kPlayerKeyCount
};

// The length and four of the bytes: cheap beside hashing every byte, and spread enough that a
// probe rarely goes past its first slot.
uint32_t keyHash(const char* key, std::size_t length)
{
    // Without this, key[length - 1] would read in front of the text.
    if (length == 0)
        return 0;
    // Each index stays within 0 to length - 1 for any length from 1 up. For "exp" the picks are
    // 'e', 'p', 'x' and 'x' again. Keys that agree in these picks and in length collide, which
    // costs extra probes but no wrong result, since lookUp compares the whole key.
    const uint32_t mixed = (uint32_t(length) << 24) ^ uint8_t(key[0]) ^ (uint32_t(uint8_t(key[length - 1])) << 8)
        ^ (uint32_t(uint8_t(key[length / 2])) << 16) ^ (uint32_t(uint8_t(key[length - 1 - length / 3])) << 4);
    // The product wraps modulo 2^32; its top byte is taken because the high bits are influenced by
    // all the lower bits of the input.
    return (mixed * 0x9E3779B1u) >> 24; // one byte: the table has 256 slots
}

// Open addressing over a power of two well above the key count, so a probe is short.
class PlayerKeyTable
{
public:
    // Places every known key by linear probing. Nothing is ever removed, so a key always sits
    // before the first empty slot on its probe path, which is what lets lookUp stop there.
    PlayerKeyTable()
    {
        static const char* const texts[] = {
#define MATCH_PLAYER_KEY_TEXT(id, text) text,
            MATCH_PLAYER_KEYS(MATCH_PLAYER_KEY_TEXT)
#undef MATCH_PLAYER_KEY_TEXT
        };
        static_assert(sizeof(texts) / sizeof(texts[0]) == kPlayerKeyCount, "one text per key");
        // This also guarantees empty slots, without which the endless loop in lookUp would not
        // finish for an unknown key. It keeps the count at 128 or less too, so ids fit in a
        // uint8_t and the loop counter below cannot wrap.
        static_assert(kPlayerKeyCount * 2 <= kSlots, "the table stays at most half full");
        for (uint8_t id = 0; id < kPlayerKeyCount; ++id) {
            const std::size_t length = std::strlen(texts[id]);
            // The mask works as a modulo because kSlots is a power of two; stepping on from slot
            // 255 leads back to slot 0.
            uint32_t i = keyHash(texts[id], length) & (kSlots - 1);
            while (slots_[i].text)
                i = (i + 1) & (kSlots - 1);
            slots_[i] = Slot{texts[id], uint8_t(length), id};
        }
    }

    // The id of the value's key, or kPlayerKeyCount for a key the reader does not read.
    PlayerKey lookUp(const utils::CPHPData& value) const
    {
        // Must start from the same hash and step the same way as the constructor, or stored keys
        // would be missed. The hash only picks the starting place; hasKey decides whether the key
        // matches.
        for (uint32_t i = keyHash(value.keyData(), value.keyLength()) & (kSlots - 1);; i = (i + 1) & (kSlots - 1)) {
            const Slot& slot = slots_[i];
            if (!slot.text)
                return kPlayerKeyCount;
            if (value.hasKey(slot.text, slot.length))
                return PlayerKey(slot.id);
        }
    }

private:
    // Changing this needs care: it must stay a power of two for the mask, and keyHash gives one
    // byte, so slots above 255 would be reached by probing alone.
    static constexpr uint32_t kSlots = 256;
    struct Slot
    {
        // A null text marks an empty slot, for the constructor and lookUp alike.
        const char* text = nullptr;
        uint8_t length = 0;
        uint8_t id = 0;
    };
    Slot slots_[kSlots];
};

// A player's element read once: the first value of each known key, as find() would give it.
class PlayerKeys
{
public:
    // Stores pointers to the element's children, not copies, so the element must outlive this
    // object and stay unchanged meanwhile.
    explicit PlayerKeys(const utils::CPHPData& element)
    {
        // Built on the first call and shared by all later ones; it is const, so concurrent readers
        // need no lock.
        static const PlayerKeyTable table;
        for (const utils::CPHPData& child : element.members()) {
            const PlayerKey id = table.lookUp(child);
            // The null test makes the first of several equal keys win. Unknown keys have to be
            // dropped here, as kPlayerKeyCount is one past the end of found_.
            if (id != kPlayerKeyCount && !found_[id])
                found_[id] = &child;
        }
    }

    // Null when the element lacks the key.
    const utils::CPHPData* find(PlayerKey key) const { return found_[key]; }
    // The fallback replaces an absent key only. A key that is present with an empty text does not
    // get it, which is why firstNonEmpty tests the result for emptiness.
    void text(PlayerKey key, const std::string& fallback, std::string& out) const
    {
        if (found_[key])
            found_[key]->assignTextTo(out);
        else
            out = fallback;
    }
    std::string text(PlayerKey key, const std::string& fallback) const
    {
        return found_[key] ? found_[key]->toString() : fallback;
    }
    // An absent key reads as 0, so a caller cannot tell it from a sent 0.
    int32_t number(PlayerKey key) const { return found_[key] ? found_[key]->toInt() : 0; }

private:
    const utils::CPHPData* found_[kPlayerKeyCount] = {};
};

// A decimal figure of the server; anything but a sign and digits that fit counts as 0.
int32_t strictInt(const std::string& text)
{
    int32_t v = 0;
    return utils::parseStrictInt32(text, v) ? v : 0;
}

// The first key's text, or the second's when the first gives an empty text.
void firstNonEmpty(const PlayerKeys& keys, PlayerKey first, PlayerKey second, std::string& out)
{
    keys.text(first, kEmpty, out);
    if (out.empty())
        keys.text(second, kEmpty, out);
}

// Wrapping sum: server figures are not trusted to stay small.
void addToTeam(std::map<std::string, int32_t>& sums, const std::string& team, const std::string& figure)
{
    // A team seen for the first time gets an entry starting at 0, so teams need no setup
    // beforehand.
    int32_t& sum = sums[team];
    // The addition is done unsigned because signed overflow is undefined behaviour: 2147483647
    // plus 1 becomes -2147483648 instead.
    sum = int32_t(uint32_t(sum) + uint32_t(utils::textToInt(figure)));
}

// Fills the slot from an indexed element. Every text field in the table is overwritten on each
// call, with its fallback if the key is absent, so a reused slot keeps no older text in them.
void readPlayerStats(const PlayerKeys& p, Data::MatchPlayerStat& s)
{
    struct Text
    {
        PlayerKey key;
        std::string Data::MatchPlayerStat::*field;
        const std::string* fallback;
    };
    using M = Data::MatchPlayerStat;
    // A key may feed two fields with different fallbacks: when "denies" is absent, denies becomes
    // empty while denies2 becomes "0". Rows pair a key with a member pointer, so the order of the
    // rows does not matter.
    static const Text texts[] = {
        {kAccountId, &M::accountId, &kEmpty},
        {kMatchId, &M::matchId, &kEmpty},
        {kCliName, &M::heroClientName, &kEmpty},
        {kNickname, &M::nickname, &kEmpty},
        {kSelectedIcon, &M::selectedIcon, &kEmpty},
        {kTeam, &M::team, &kEmpty},
        {kLevel, &M::level, &kEmpty},
        {kHeroKills, &M::heroKills, &kEmpty},
        {kHeroDmg, &M::heroDamage, &kEmpty},
        {kHeroAssists, &M::heroAssists, &kEmpty},
        {kDeaths, &M::deaths, &kEmpty},
        {kGold, &M::gold, &kEmpty},
        {kDenies, &M::denies, &kEmpty},
        {kActions, &M::actions, &kEmpty},
        {kNeutralCreepKills, &M::neutralCreepKills, &kEmpty},
        {kWards, &M::wards, &kEmpty},
        {kExp, &M::exp, &kEmpty},
        {kDoubleKill, &M::doubleKills, &kEmpty},
        {kTripleKill, &M::tripleKills, &kEmpty},
        {kQuadKill, &M::quadKills, &kEmpty},
        {kAnnihilation, &M::annihilations, &kEmpty},
        {kKs15, &M::ks15, &kEmpty},
        {kKs8, &M::ks8, &kEmpty},
        {kTeamCreepKills, &M::teamCreepKills, &kEmpty},
        {kBdmg, &M::buildingDamage, &kZero},
        {kBloodlust, &M::bloodlust, &kZero},
        {kConsumables, &M::consumables, &kZero},
        {kDenies, &M::denies2, &kZero},
        {kGoldSpent, &M::goldSpent, &kZero},
        {kHumiliation, &M::humiliation, &kZero},
        {kKs10, &M::ks10, &kZero},
        {kKs3, &M::ks3, &kZero},
        {kKs5, &M::ks5, &kZero},
        {kKs4, &M::ks4, &kZero},
        {kKs6, &M::ks6, &kZero},
        {kKs7, &M::ks7, &kZero},
        {kKs9, &M::ks9, &kZero},
        {kNemesis, &M::nemesis, &kZero},
        {kRazed, &M::razed, &kZero},
        {kRazed, &M::razed2, &kZero},
        {kSecsDead, &M::secondsDead, &kZero},
        {kSmackdown, &M::smackdown, &kZero},
        {kBossKill, &M::bossKills, &kZero},
        {kPowerUps, &M::powerUps, &kZero},
        {kFlamingEyes, &M::flamingEyes, &kZero},
        {kManaEyes, &M::manaEyes, &kZero}};
    for (const Text& t : texts)
        p.text(t.key, *t.fallback, s.*t.field);
    s.position = p.number(kPosition);
    s.likedCount = p.number(kLikedNum);
    s.accountRank = p.number(kAccountRank);
    parsePrivilegeFlags(p.find(kPrivileges), s.privileges);
}

// Fills the experience, level, bonus and coin fields. It relies on nothing that readPlayerStats
// sets, so parseMatchPerformance can run it alone.
void readPerformance(const PlayerKeys& p, Data::MatchPlayerStat& s)
{
    // Each of these three values can come under either of two keys. With both absent the field
    // ends empty, and parseMatchStatus checks for that before it converts oldLevel to a number.
    firstNonEmpty(p, kPerfOldLevel, kPerfLevel, s.oldLevel);
    firstNonEmpty(p, kPerfPreMatchExp, kPerfLevelExp, s.preMatchExp);
    firstNonEmpty(p, kPerfTotalExp, kPerfLevelDelta, s.totalExp);
    p.text(kPerfNewLevel, kEmpty, s.newLevel);
    p.text(kPerfNewLevelLower, kEmpty, s.newLevelLower);
    p.text(kPerfNewLevelUpper, kEmpty, s.newLevelUpper);

    struct Bonus
    {
        PlayerKey key;
        std::string Data::MatchPlayerStat::*field;
    };
    using M = Data::MatchPlayerStat;
    // Unlike the level texts above, an absent bonus becomes "0", never an empty text.
    static const Bonus bonuses[] = {
        {kPerfCafeCoinBonus, &M::cafeCoinBonus},
        {kPerfCafeTeamCoinBonus, &M::cafeTeamCoinBonus},
        {kPerfZuBlueCoinBonus, &M::zuBlueCoinBonus},
        {kPerfZuBlueTeamCoinBonus, &M::zuBlueTeamCoinBonus},
        {kPerfZuVipCoinBonus, &M::zuVipCoinBonus},
        {kPerfZuVipTeamCoinBonus, &M::zuVipTeamCoinBonus},
        {kPerfCafeExpBonus, &M::cafeExpBonus},
        {kPerfCafeExpTeamBonus, &M::cafeExpTeamBonus},
        {kPerfZuBlueExpBonus, &M::zuBlueExpBonus},
        {kPerfZuBlueExpTeamBonus, &M::zuBlueExpTeamBonus},
        {kPerfZuVipExpBonus, &M::zuVipExpBonus},
        {kPerfZuVipExpTeamBonus, &M::zuVipExpTeamBonus},
        {kPerfProductBonusExp, &M::productBonusExp},
        {kPerfProductBonusGc, &M::productBonusGc},
        {kPerfNetcafe2ExpBonus, &M::netcafe2ExpBonus},
        {kPerfTimeLimitExpBonus, &M::timeLimitExpBonus},
        {kPerfNetcafe2CoinBonus, &M::netcafe2CoinBonus},
        {kPerfTimeLimitCoinBonus, &M::timeLimitCoinBonus}};
    for (const Bonus& b : bonuses)
        p.text(b.key, kZero, s.*b.field);

    // An absent, malformed or zero total all give 0 and so lead to the second key. With a total of
    // "12x" and a perf_level_gc of "30", the result is 30.
    int32_t goldCoins = strictInt(p.text(kPerfTotalGc, kZero));
    if (goldCoins == 0)
        goldCoins = strictInt(p.text(kPerfLevelGc, kZero));
    s.netcafePoints = p.number(kNetcafePoint);
    s.goldCoins = goldCoins;

    // One drop as an entry of its own, or several as a list of such entries.
    s.droppedArtifacts.clear();
    const utils::CPHPData* dropped = p.find(kDropedArtifact);
    // An artifact_id directly under the node means a single drop, so the node itself is the entry;
    // its children would then be plain values, not drops.
    if (dropped && dropped->find("artifact_id")) {
        s.droppedArtifacts.emplace_back(dropped->getInt("artifact_id"), dropped->getInt("quantity"));
    } else if (dropped) {
        for (const utils::CPHPData& entry : dropped->children()) {
            // Children that are not arrays or have no artifact_id are passed over, so no drop with
            // a made-up id 0 is added for them.
            if (entry.isArray() && entry.find("artifact_id"))
                s.droppedArtifacts.emplace_back(entry.getInt("artifact_id"), entry.getInt("quantity"));
        }
    }
}

// The reason is passed as the logger's name, so it shows up wherever the log layout prints that
// name, not in the message.
void logNoPlayers(const char* logger, const Data::MatchStatStructure& stat)
{
    LOG4CXX_INFO(log4cxx::Logger::getLogger(logger), "matchStatus.matchId =  " << stat.matchId);
}

} // namespace

void parseMatchPlayerStats(const utils::CPHPData* player, Data::MatchPlayerStat& s)
{
    // The temporary index lives until the call ends, which is long enough because readPlayerStats
    // keeps no reference to it.
    if (player)
        readPlayerStats(PlayerKeys(*player), s);
}

void parseMatchHeroProficiency(const utils::CPHPData* node, Data::MatchPlayerStat& s)
{
    // Copied before the null test, so the hero is set even without proficiency data.
    // heroClientName must already be read, which is why this runs after readPlayerStats.
    s.proficiency.hero = s.heroClientName;
    if (!node)
        return;
    struct Field
    {
        const char* key;
        std::string* target;
    } fields[] = {{"level", &s.proficiency.level},
                  {"lower_bounds", &s.proficiency.lowerBound},
                  {"upper_bounds", &s.proficiency.upperBound},
                  {"proficiency", &s.proficiency.proficiency}};
    for (const Field& f : fields) {
        std::string v = node->getString(f.key, kEmpty);
        // An absent or empty value leaves the target as it was; no default is put in, unlike in
        // parseHeroProficiency. The swap hands the text over without copying it.
        if (!v.empty())
            f.target->swap(v);
    }
}

// Looks the player up in two steps, by match id and then by account id, so both must have been
// read into the slot first. The result is either an empty list, when no entry is found, or exactly
// six texts.
void parseMatchInventory(Data::MatchPlayerStat& s, const utils::CPHPData* inventory)
{
    s.inventorySlots.clear();
    if (!inventory)
        return;
    const utils::CPHPData* match = inventory->find(s.matchId);
    const utils::CPHPData* player = match ? match->find(s.accountId) : nullptr;
    if (!player)
        return;
    // "slot_1" to "slot_6", each slot's first value: one walk over the entry, not six searches.
    const utils::CPHPData* items[6] = {};
    for (const utils::CPHPData& item : player->members()) {
        const char* key = item.keyData();
        // The length test comes first: it makes the five compared bytes and key[5] valid to read.
        if (item.keyLength() == 6 && std::memcmp(key, "slot_", 5) == 0) {
            // '1' to '6' become 0 to 5. A '0' gives -1, which turns into a huge unsigned number,
            // so the single test n < 6 rejects characters on both sides of the range.
            const unsigned n = unsigned(uint8_t(key[5]) - uint8_t('1'));
            if (n < 6 && !items[n])
                items[n] = &item;
        }
    }
    // Sized even when some slots are missing, so index i always means "slot_" i + 1 and a missing
    // slot is an empty text.
    s.inventorySlots.resize(6);
    for (unsigned i = 0; i < 6; ++i) {
        if (items[i])
            items[i]->assignTextTo(s.inventorySlots[i]);
    }
}

void parseMatchPerformance(const utils::CPHPData* player, Data::MatchPlayerStat& s)
{
    // parseMatchStatus calls readPerformance directly instead, because it already holds an index
    // of the element and would otherwise walk it twice.
    if (player)
        readPerformance(PlayerKeys(*player), s);
}

void parseMatchStatus(const utils::CPHPData* root, Data::MatchStatStructure& stat,
                      const std::string& localPlayerName)
{
    // Looked up once: finding a logger by name takes the repository's lock and a map search.
    static const log4cxx::LoggerPtr logger = log4cxx::Logger::getLogger("parseMatchStatus ");
    LOG4CXX_INFO(logger, "localPlayerName is: " << utils::logText(localPlayerName));
    // Each step passes a null on, so a null root, an absent match_summ and one without a first
    // element all end in the same early return.
    const utils::CPHPData* summaries = root ? root->find("match_summ") : nullptr;
    const utils::CPHPData* summary = summaries ? summaries->at(0) : nullptr;
    if (!summary) {
        // No summary element to read from: the record stays as it was.
        LOG4CXX_WARN(logger, "match_summ is not a non-empty array");
        return;
    }
    stat.ap = summary->getString("ap", kEmpty);
    stat.timePlayed = summary->getString("time_played", kZero);
    // Kept as a number for the rate computed per player below.
    const int32_t timePlayed = utils::textToInt(stat.timePlayed);
    stat.matchClass = utils::textToInt(summary->getString("class", kEmpty));
    stat.winningTeam = summary->getString("winning_team", kEmpty);
    stat.map = summary->getString("map", kEmpty);
    stat.date = summary->getString("date", kEmpty);

    stat.localPlayerName = localPlayerName;
    stat.oldLevel = 0;
    stat.newLevel = 0;
    stat.localTeamWon = false;
    // The record may hold an earlier match. Slots that no element fills end with an empty
    // accountId, while accepted elements always have a non-empty one, so that field tells the two
    // apart. The remaining slot fields are not cleared here.
    for (Data::MatchPlayerStat& slot : stat.players) {
        slot.accountId.clear();
        slot.nickname.clear();
    }
    stat.playerCount = 0;
    // The team sums are built by adding, so figures from an earlier call would be counted again
    // without these clears.
    stat.killsByTeam.clear();
    stat.deathsByTeam.clear();
    stat.assistsByTeam.clear();
    stat.goldByTeam.clear();
    stat.matchId.clear();

    const utils::CPHPData* playerStats = root->find("match_player_stats");
    if (!playerStats) {
        logNoPlayers("No match_player_stats!!!", stat);
        return;
    }
    // The emptiness test protects the [0] below. The node is a list whose first element holds the
    // players.
    if (!playerStats->isArray() || playerStats->children().empty()) {
        logNoPlayers("No playerInfo!!!", stat);
        return;
    }
    const utils::CPHPData& players = playerStats->children()[0];
    const utils::CPHPData* inventory = root->find("inventory");
    // Logged but not fatal: parseMatchInventory accepts a null table and leaves the slot's list
    // empty.
    if (!inventory)
        logNoPlayers("No inventoryInfo!!!", stat);
    // Counts the elements received, including those the loop skips or does not reach, so it is not
    // a bound for indexing stat.players.
    stat.playerCount = int32_t(players.size());

    // Elements beyond the number of slots are not read at all.
    const unsigned readable = std::min(players.size(), unsigned(Data::MatchStatStructure::kPlayerSlots));
    for (unsigned i = 0; i < readable; ++i) {
        const utils::CPHPData* element = players.at(i);
        if (!element)
            continue;
        const PlayerKeys keys(*element);
        // Decided from the index before any slot is touched, so a skipped element cannot overwrite
        // a slot filled earlier.
        if (keys.text(kAccountId, kEmpty).empty())
            continue;
        const int32_t position = keys.number(kPosition);
        // The position comes from the server and is used as an array index, so it is checked
        // against both ends. The slot depends on it and not on i, so elements may come in any
        // order and leave gaps.
        if (position < 0 || position >= Data::MatchStatStructure::kPlayerSlots)
            continue;
        Data::MatchPlayerStat& slot = stat.players[position];
        readPlayerStats(keys, slot);
        parseMatchHeroProficiency(keys.find(kHeroProficiency), slot);
        parseMatchInventory(slot, inventory);
        slot.date = stat.date;
        const int32_t actions = strictInt(keys.text(kActions, kZero));
        // The 64-bit product keeps actions * 60 from overflowing, which in 32 bits happens above
        // 35791394. 4500 actions with a time_played of 1800 give 270000 / 1800 = 150; a zero or
        // negative time gives 0 instead of a division by zero.
        slot.actionsPerMinute = timePlayed > 0 ? int32_t(int64_t(actions) * 60 / timePlayed) : 0;

        // The record takes its match id from the first accepted element that has one.
        if (stat.matchId.empty())
            stat.matchId = slot.matchId;
        slot.teamWon = slot.team == stat.winningTeam;
        if (slot.nickname == localPlayerName) {
            stat.localPosition = slot.position;
            if (stat.winningTeam.empty())
                stat.winningTeam = slot.team;
            readPerformance(keys, slot);
            // An empty text keeps the 0 set during the reset.
            if (!slot.oldLevel.empty())
                stat.oldLevel = utils::textToInt(slot.oldLevel);
            if (!slot.newLevel.empty())
                stat.newLevel = utils::textToInt(slot.newLevel);
            stat.localTeamWon = slot.teamWon;
        }
        // These run for every accepted element, the local player's included, after readPlayerStats
        // has set the team and the figures.
        addToTeam(stat.killsByTeam, slot.team, slot.heroKills);
        addToTeam(stat.deathsByTeam, slot.team, slot.deaths);
        addToTeam(stat.assistsByTeam, slot.team, slot.heroAssists);
        addToTeam(stat.goldByTeam, slot.team, slot.gold);
    }
}

} // namespace Util
