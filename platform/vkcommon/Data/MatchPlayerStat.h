/*
 * A plain record of one player's result in one match, with no methods and no checks of its own.
 * Figures held as text must be converted by whoever calculates with them. Until filled, the bonus
 * texts read "0" while the other texts declared directly here are empty, so a conversion has to
 * cope with both: an untouched record has gold "" but cafeCoinBonus "0".
 */
#pragma once
// One player's statistics of a match; almost every figure is the server's text.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Data/HeroProficiencyEntry.h"
#include "Data/ZuIdentifier.h"

namespace Data {

struct MatchPlayerStat
{
    std::string accountId;
    std::string heroClientName;
    std::string nickname;
    std::string selectedIcon;
    std::string team;
    int32_t position = 0;
    int32_t netcafePoints = 0;
    std::string level;
    std::string heroKills;
    std::string heroAssists;
    std::string deaths;
    std::string heroDamage;
    std::string teamCreepKills;
    std::string denies;
    std::string gold;
    // The length is not fixed here and starts at zero, so check the size before indexing a slot.
    std::vector<std::string> inventorySlots;
    std::string oldLevel;
    std::string preMatchExp;
    std::string totalExp;
    std::string newLevel;
    std::string newLevelLower;
    std::string newLevelUpper;
    // Coin bonuses, then experience bonuses, in the server's key order.
    std::string cafeCoinBonus = "0";
    std::string cafeTeamCoinBonus = "0";
    std::string zuBlueCoinBonus = "0";
    std::string zuBlueTeamCoinBonus = "0";
    std::string zuVipCoinBonus = "0";
    std::string zuVipTeamCoinBonus = "0";
    std::string netcafe2CoinBonus = "0";
    std::string timeLimitCoinBonus = "0";
    std::string productBonusGc = "0";
    // The experience half does not mirror the coin half by position: the seventh coin bonus is
    // netcafe2CoinBonus, the seventh experience bonus productBonusExp. Pair them by name.
    std::string cafeExpBonus = "0";
    std::string cafeExpTeamBonus = "0";
    std::string zuBlueExpBonus = "0";
    std::string zuBlueExpTeamBonus = "0";
    std::string zuVipExpBonus = "0";
    std::string zuVipExpTeamBonus = "0";
    std::string productBonusExp = "0";
    std::string netcafe2ExpBonus = "0";
    std::string timeLimitExpBonus = "0";
    // Brings its own defaults, so an unfilled record already shows level "0" with bounds "0" to
    // "150".
    HeroProficiencyEntry proficiency;
    std::string actions;
    std::string neutralCreepKills;
    std::string wards;
    std::string exp;
    std::string ks8;
    std::string doubleKills;
    std::string tripleKills;
    std::string quadKills;
    std::string annihilations;
    std::string ks15;
    int32_t actionsPerMinute = 0;
    std::string consumables;
    std::string goldSpent;
    std::string buildingDamage;
    std::string razed;
    std::string secondsDead;
    std::string bloodlust;
    std::string smackdown;
    std::string nemesis;
    std::string razed2;
    // Stored apart from denies, as razed2 is from razed; setting one leaves the other unchanged.
    std::string denies2;
    std::string humiliation;
    std::string ks3;
    std::string ks4;
    std::string ks5;
    std::string ks6;
    std::string ks7;
    std::string ks9;
    std::string ks10;
    std::string bossKills;
    std::string powerUps;
    std::string flamingEyes;
    std::string manaEyes;
    int32_t goldCoins = 0;
    std::string matchId;
    std::string date;
    // Also false in a record nobody has filled, so false alone does not prove a loss.
    bool teamWon = false;
    int32_t accountRank = 0;
    ZuIdentifier privileges;
    int32_t likedCount = 0;
    // (artifact id, quantity)
    std::vector<std::pair<int32_t, int32_t>> droppedArtifacts;
};

} // namespace Data

using Data::MatchPlayerStat;
