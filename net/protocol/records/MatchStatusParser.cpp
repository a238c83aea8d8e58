#include "protocol/records/MatchStatusParser.h"

#include <algorithm>

#include <log4cxx/logger.h>

#include "Utils/NumberText.h"
#include "protocol/records/StoreNoticeReader.h"
#include "utils/LogText.h"

namespace Util {

namespace {

const std::string kEmpty;
const std::string kZero("0");

// A decimal figure of the server; anything but a sign and digits that fit counts as 0.
int32_t strictInt(const std::string& text)
{
    int32_t v = 0;
    return utils::parseStrictInt32(text, v) ? v : 0;
}

// The first key's text, or the second's when the first gives an empty text.
std::string firstNonEmpty(const utils::CPHPData& node, const char* first, const char* second)
{
    std::string s = node.getString(first, kEmpty);
    return s.empty() ? node.getString(second, kEmpty) : s;
}

// Wrapping sum: server figures are not trusted to stay small.
void addToTeam(std::map<std::string, int32_t>& sums, const std::string& team, const std::string& figure)
{
    int32_t& sum = sums[team];
    sum = int32_t(uint32_t(sum) + uint32_t(utils::textToInt(figure)));
}

void logNoPlayers(const char* logger, const Data::MatchStatStructure& stat)
{
    LOG4CXX_INFO(log4cxx::Logger::getLogger(logger), "matchStatus.matchId =  " << stat.matchId);
}

} // namespace

void parseMatchPlayerStats(const utils::CPHPData* player, Data::MatchPlayerStat& s)
{
    if (!player)
        return;
    const utils::CPHPData& p = *player;
    s.accountId = p.getString("account_id", kEmpty);
    s.matchId = p.getString("match_id", kEmpty);
    s.heroClientName = p.getString("cli_name", kEmpty);
    s.nickname = p.getString("nickname", kEmpty);
    s.selectedIcon = p.getString("selected_icon", kEmpty);
    s.team = p.getString("team", kEmpty);
    s.position = p.getInt("position");
    s.level = p.getString("level", kEmpty);
    s.heroKills = p.getString("herokills", kEmpty);
    s.heroDamage = p.getString("herodmg", kEmpty);
    s.heroAssists = p.getString("heroassists", kEmpty);
    s.deaths = p.getString("deaths", kEmpty);
    s.gold = p.getString("gold", kEmpty);
    s.denies = p.getString("denies", kEmpty);
    s.actions = p.getString("actions", kEmpty);
    s.neutralCreepKills = p.getString("neutralcreepkills", kEmpty);
    s.wards = p.getString("wards", kEmpty);
    s.exp = p.getString("exp", kEmpty);
    s.doubleKills = p.getString("doublekill", kEmpty);
    s.tripleKills = p.getString("triplekill", kEmpty);
    s.quadKills = p.getString("quadkill", kEmpty);
    s.annihilations = p.getString("annihilation", kEmpty);
    s.ks15 = p.getString("ks15", kEmpty);
    s.ks8 = p.getString("ks8", kEmpty);
    s.teamCreepKills = p.getString("teamcreepkills", kEmpty);
    s.buildingDamage = p.getString("bdmg", kZero);
    s.bloodlust = p.getString("bloodlust", kZero);
    s.consumables = p.getString("consumables", kZero);
    s.denies2 = p.getString("denies", kZero);
    s.goldSpent = p.getString("gold_spent", kZero);
    s.humiliation = p.getString("humiliation", kZero);
    s.ks10 = p.getString("ks10", kZero);
    s.ks3 = p.getString("ks3", kZero);
    s.ks5 = p.getString("ks5", kZero);
    s.ks4 = p.getString("ks4", kZero);
    s.ks6 = p.getString("ks6", kZero);
    s.ks7 = p.getString("ks7", kZero);
    s.ks9 = p.getString("ks9", kZero);
    s.nemesis = p.getString("nemesis", kZero);
    s.razed = p.getString("razed", kZero);
    s.razed2 = p.getString("razed", kZero);
    s.secondsDead = p.getString("secs_dead", kZero);
    s.smackdown = p.getString("smackdown", kZero);
    s.likedCount = p.getInt("liked_num");
    s.accountRank = p.getInt("accountrank");
    s.bossKills = p.getString("bosskill", kZero);
    s.powerUps = p.getString("powerups", kZero);
    s.flamingEyes = p.getString("flamingeyes", kZero);
    s.manaEyes = p.getString("manaeyes", kZero);
    parsePrivilegeFlags(p.find("privileges"), s.privileges);
}

void parseMatchHeroProficiency(const utils::CPHPData* node, Data::MatchPlayerStat& s)
{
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
        if (!v.empty())
            f.target->swap(v);
    }
}

void parseMatchInventory(Data::MatchPlayerStat& s, const utils::CPHPData* inventory)
{
    s.inventorySlots.clear();
    if (!inventory)
        return;
    const utils::CPHPData* match = inventory->find(s.matchId);
    const utils::CPHPData* player = match ? match->find(s.accountId) : nullptr;
    if (!player)
        return;
    static const char* const slots[] = {"slot_1", "slot_2", "slot_3", "slot_4", "slot_5", "slot_6"};
    for (const char* key : slots)
        s.inventorySlots.push_back(player->getString(key, kEmpty));
}

void parseMatchPerformance(const utils::CPHPData* player, Data::MatchPlayerStat& s)
{
    if (!player)
        return;
    const utils::CPHPData& p = *player;
    s.oldLevel = firstNonEmpty(p, "perf_old_level", "perf_level");
    s.preMatchExp = firstNonEmpty(p, "perf_pre_match_exp", "perf_level_exp");
    s.totalExp = firstNonEmpty(p, "perf_total_exp", "perf_level_delta");
    s.newLevel = p.getString("perf_new_level", kEmpty);
    s.newLevelLower = p.getString("perf_new_level_lower", kEmpty);
    s.newLevelUpper = p.getString("perf_new_level_upper", kEmpty);

    struct Bonus
    {
        const char* key;
        std::string Data::MatchPlayerStat::*field;
    };
    static const Bonus bonuses[] = {
        {"perf_cafe_coin_bonus", &Data::MatchPlayerStat::cafeCoinBonus},
        {"perf_cafe_team_coin_bonus", &Data::MatchPlayerStat::cafeTeamCoinBonus},
        {"perf_zu_blue_coin_bonus", &Data::MatchPlayerStat::zuBlueCoinBonus},
        {"perf_zu_blue_team_coin_bonus", &Data::MatchPlayerStat::zuBlueTeamCoinBonus},
        {"perf_zu_vip_coin_bonus", &Data::MatchPlayerStat::zuVipCoinBonus},
        {"perf_zu_vip_team_coin_bonus", &Data::MatchPlayerStat::zuVipTeamCoinBonus},
        {"perf_cafe_exp_bonus", &Data::MatchPlayerStat::cafeExpBonus},
        {"perf_cafe_exp_team_bonus", &Data::MatchPlayerStat::cafeExpTeamBonus},
        {"perf_zu_blue_exp_bonus", &Data::MatchPlayerStat::zuBlueExpBonus},
        {"perf_zu_blue_exp_team_bonus", &Data::MatchPlayerStat::zuBlueExpTeamBonus},
        {"perf_zu_vip_exp_bonus", &Data::MatchPlayerStat::zuVipExpBonus},
        {"perf_zu_vip_exp_team_bonus", &Data::MatchPlayerStat::zuVipExpTeamBonus},
        {"perf_product_bonus_exp", &Data::MatchPlayerStat::productBonusExp},
        {"perf_product_bonus_gc", &Data::MatchPlayerStat::productBonusGc},
        {"perf_netcafe2_exp_bonus", &Data::MatchPlayerStat::netcafe2ExpBonus},
        {"perf_time_limit_exp_bonus", &Data::MatchPlayerStat::timeLimitExpBonus},
        {"perf_netcafe2_coin_bonus", &Data::MatchPlayerStat::netcafe2CoinBonus},
        {"perf_time_limit_coin_bonus", &Data::MatchPlayerStat::timeLimitCoinBonus}};
    for (const Bonus& b : bonuses)
        s.*b.field = p.getString(b.key, kZero);

    int32_t goldCoins = strictInt(p.getString("perf_total_gc", kZero));
    if (goldCoins == 0)
        goldCoins = strictInt(p.getString("perf_level_gc", kZero));
    s.netcafePoints = p.getInt("netcafe_point");
    s.goldCoins = goldCoins;

    // One drop as an entry of its own, or several as a list of such entries.
    s.droppedArtifacts.clear();
    const utils::CPHPData* dropped = p.find("droped_artifact");
    if (dropped && dropped->find("artifact_id")) {
        s.droppedArtifacts.emplace_back(dropped->getInt("artifact_id"), dropped->getInt("quantity"));
    } else if (dropped) {
        for (const utils::CPHPData& entry : dropped->children()) {
            if (entry.isArray() && entry.find("artifact_id"))
                s.droppedArtifacts.emplace_back(entry.getInt("artifact_id"), entry.getInt("quantity"));
        }
    }
}

void parseMatchStatus(const utils::CPHPData* root, Data::MatchStatStructure& stat,
                      const std::string& localPlayerName)
{
    LOG4CXX_INFO(log4cxx::Logger::getLogger("parseMatchStatus "), "localPlayerName is: " << utils::logText(localPlayerName));
    const utils::CPHPData* summaries = root ? root->find("match_summ") : nullptr;
    const utils::CPHPData* summary = summaries ? summaries->at(0) : nullptr;
    if (!summary) {
        // No summary element to read from: the record stays as it was.
        LOG4CXX_WARN(log4cxx::Logger::getLogger("parseMatchStatus "), "match_summ is not a non-empty array");
        return;
    }
    stat.ap = summary->getString("ap", kEmpty);
    stat.timePlayed = summary->getString("time_played", kZero);
    const int32_t timePlayed = utils::textToInt(stat.timePlayed);
    stat.matchClass = utils::textToInt(summary->getString("class", kEmpty));
    stat.winningTeam = summary->getString("winning_team", kEmpty);
    stat.map = summary->getString("map", kEmpty);
    stat.date = summary->getString("date", kEmpty);

    stat.localPlayerName = localPlayerName;
    stat.oldLevel = 0;
    stat.newLevel = 0;
    stat.localTeamWon = false;
    for (Data::MatchPlayerStat& slot : stat.players) {
        slot.accountId.clear();
        slot.nickname.clear();
    }
    stat.playerCount = 0;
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
    if (!playerStats->isArray() || playerStats->children().empty()) {
        logNoPlayers("No playerInfo!!!", stat);
        return;
    }
    const utils::CPHPData& players = playerStats->children()[0];
    const utils::CPHPData* inventory = root->find("inventory");
    if (!inventory)
        logNoPlayers("No inventoryInfo!!!", stat);
    stat.playerCount = int32_t(players.size());

    const unsigned readable = std::min(players.size(), unsigned(Data::MatchStatStructure::kPlayerSlots));
    for (unsigned i = 0; i < readable; ++i) {
        const utils::CPHPData* element = players.at(i);
        if (!element || element->getString("account_id", kEmpty).empty())
            continue;
        const int32_t position = element->getInt("position");
        if (position < 0 || position >= Data::MatchStatStructure::kPlayerSlots)
            continue;
        Data::MatchPlayerStat& slot = stat.players[position];
        parseMatchPlayerStats(element, slot);
        parseMatchHeroProficiency(element->find("hero_proficiency"), slot);
        parseMatchInventory(slot, inventory);
        slot.date = stat.date;
        const int32_t actions = strictInt(element->getString("actions", kZero));
        slot.actionsPerMinute = timePlayed > 0 ? int32_t(int64_t(actions) * 60 / timePlayed) : 0;

        if (stat.matchId.empty())
            stat.matchId = slot.matchId;
        slot.teamWon = slot.team == stat.winningTeam;
        if (slot.nickname == localPlayerName) {
            stat.localPosition = slot.position;
            if (stat.winningTeam.empty())
                stat.winningTeam = slot.team;
            parseMatchPerformance(element, slot);
            if (!slot.oldLevel.empty())
                stat.oldLevel = utils::textToInt(slot.oldLevel);
            if (!slot.newLevel.empty())
                stat.newLevel = utils::textToInt(slot.newLevel);
            stat.localTeamWon = slot.teamWon;
        }
        addToTeam(stat.killsByTeam, slot.team, slot.heroKills);
        addToTeam(stat.deathsByTeam, slot.team, slot.deaths);
        addToTeam(stat.assistsByTeam, slot.team, slot.heroAssists);
        addToTeam(stat.goldByTeam, slot.team, slot.gold);
    }
}

} // namespace Util
