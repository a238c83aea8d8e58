/*
 * Two answers are built as serialized PHP text, parsed one after the other into a single match
 * record, and the record is dumped to text after each read. The dumps are compared with two long
 * literals, so both the values a read fills and the values it leaves over from the read before are
 * pinned. The describe overloads turn the record and its player slots into text, and everyKey
 * makes one player element whose values name their own source. The order of the reads matters: the
 * second literal holds values that came from the first answer.
 */
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "net/protocol/records/MatchFixture.h"
#include "protocol/records/MatchStatusParser.h"

using namespace phptext;
using namespace matchfixture;
using utils::CPHPData;


namespace {

// Every field of a record as "name=value" lines, so a change in what the reader fills shows.
std::string describe(const Data::MatchPlayerStat& p)
{
    // The order of the fields below is the order of the lines in the expected literals, so adding,
    // removing or moving one means editing each slot that is written out in full in both of them.
    std::ostringstream o;
#define FIELD(f) o << #f "=" << p.f << '\n'
    FIELD(accountId); FIELD(heroClientName); FIELD(nickname); FIELD(selectedIcon); FIELD(team); FIELD(position);
    FIELD(netcafePoints); FIELD(level); FIELD(heroKills); FIELD(heroAssists); FIELD(deaths); FIELD(heroDamage);
    FIELD(teamCreepKills); FIELD(denies); FIELD(gold); FIELD(oldLevel); FIELD(preMatchExp); FIELD(totalExp);
    FIELD(newLevel); FIELD(newLevelLower); FIELD(newLevelUpper); FIELD(cafeCoinBonus); FIELD(cafeTeamCoinBonus);
    FIELD(zuBlueCoinBonus); FIELD(zuBlueTeamCoinBonus); FIELD(zuVipCoinBonus); FIELD(zuVipTeamCoinBonus);
    FIELD(netcafe2CoinBonus); FIELD(timeLimitCoinBonus); FIELD(productBonusGc); FIELD(cafeExpBonus);
    FIELD(cafeExpTeamBonus); FIELD(zuBlueExpBonus); FIELD(zuBlueExpTeamBonus); FIELD(zuVipExpBonus);
    FIELD(zuVipExpTeamBonus); FIELD(productBonusExp); FIELD(netcafe2ExpBonus); FIELD(timeLimitExpBonus);
    // The nested proficiency fields are listed one by one because their fresh values are not all
    // alike: a slot with nothing read into it still has an upperBound of 150, while the lower
    // bound, the level and the proficiency stand at 0.
    FIELD(proficiency.hero); FIELD(proficiency.level); FIELD(proficiency.upperBound); FIELD(proficiency.lowerBound);
    FIELD(proficiency.proficiency); FIELD(actions); FIELD(neutralCreepKills); FIELD(wards); FIELD(exp); FIELD(ks8);
    FIELD(doubleKills); FIELD(tripleKills); FIELD(quadKills); FIELD(annihilations); FIELD(ks15);
    FIELD(actionsPerMinute); FIELD(consumables); FIELD(goldSpent); FIELD(buildingDamage); FIELD(razed);
    FIELD(secondsDead); FIELD(bloodlust); FIELD(smackdown); FIELD(nemesis); FIELD(razed2); FIELD(denies2);
    FIELD(humiliation); FIELD(ks3); FIELD(ks4); FIELD(ks5); FIELD(ks6); FIELD(ks7); FIELD(ks9); FIELD(ks10);
    FIELD(bossKills); FIELD(powerUps); FIELD(flamingEyes); FIELD(manaEyes); FIELD(goldCoins); FIELD(matchId);
    FIELD(date); FIELD(teamWon); FIELD(accountRank); FIELD(likedCount); FIELD(privileges.accountId);
    FIELD(privileges.giftDate);
#undef FIELD
    // The int casts make the levels print as numbers even where a field has a character-sized
    // type, which a stream would write as a raw character. The six flags follow without
    // separators, so a slot with netcafe level 2 and no gifts reads "0,2,0,000000".
    o << "privileges=" << int(p.privileges.vipLevel) << ',' << int(p.privileges.netcafeLevel) << ','
      << int(p.privileges.blueLevel) << ',' << p.privileges.blueNewUserGift << p.privileges.blueDailyGift
      << p.privileges.blueYearDailyGift << p.privileges.vipNewUserGift << p.privileges.vipDailyGift
      << p.privileges.vipYearDailyGift << '\n';
    // Brackets around each item keep an empty list apart from a list of empty slots: no inventory
    // prints nothing after the equals sign, while six slots with just the fifth filled print
    // "[][][][][b5][]".
    o << "inventorySlots=";
    for (const std::string& item : p.inventorySlots)
        o << '[' << item << ']';
    // The leading line break closes the inventory line, which the loop above leaves open.
    o << "\ndroppedArtifacts=";
    for (const auto& a : p.droppedArtifacts)
        o << '(' << a.first << ',' << a.second << ')';
    o << '\n';
    return o.str();
}

// Dumps the match-wide fields first and then the player slots, using the overload above for each
// slot. The result is one text, so a single comparison covers the whole record and a failure shows
// as a line difference.
std::string describe(const Data::MatchStatStructure& s)
{
    std::ostringstream o;
// The macro is defined anew because this one reads from s rather than p; the #undef after each
// block keeps the two definitions from clashing.
#define FIELD(f) o << #f "=" << s.f << '\n'
    FIELD(timePlayed); FIELD(winningTeam); FIELD(localPlayerName); FIELD(localTeamWon); FIELD(matchClass);
    FIELD(playerCount); FIELD(map); FIELD(ap); FIELD(localPosition); FIELD(matchId); FIELD(oldLevel); FIELD(newLevel);
    FIELD(date); FIELD(trainingMapName);
#undef FIELD
    // The table holds pointers, so the maps are read in place and not copied. A std::map is walked
    // in key order, which makes the output the same whatever order the teams came in:
    // "kills=[1:2][2:7]" even though the player of team 2 is read first.
    const std::pair<const char*, const std::map<std::string, int32_t>*> sums[] = {
        {"kills", &s.killsByTeam}, {"deaths", &s.deathsByTeam}, {"assists", &s.assistsByTeam}, {"gold", &s.goldByTeam}};
    for (const auto& sum : sums) {
        o << sum.first << '=';
        for (const auto& team : *sum.second)
            o << '[' << team.first << ':' << team.second << ']';
        o << '\n';
    }
    // The size is printed in place of the ids. Both expected texts have 0 here, although the
    // players carry a liked_num, so that key feeds likedCount and not this container.
    o << "liked=" << s.likedAccountIds.size() << '\n';
    // A default-built player is dumped once and serves as the yardstick for all slots. Comparing
    // texts needs no equality operator on the struct, but it means a field absent from the dump
    // cannot make a slot count as changed.
    const std::string fresh = describe(Data::MatchPlayerStat());
    for (int i = 0; i < Data::MatchStatStructure::kPlayerSlots; ++i) {
        const std::string slot = describe(s.players[i]);
        // An untouched slot shrinks to one line, such as "-- players[5] fresh", which keeps the
        // literals readable and makes a stray write to an unused slot stand out as a full block of
        // fields.
        o << "-- players[" << i << "]" << (slot == fresh ? " fresh\n" : "\n" + slot);
    }
    return o.str();
}

// Every key the reader knows, with a text of its own, so a value read into the wrong field shows.
std::string everyKey(const std::string& account, int position, const std::string& team, const std::string& nickname)
{
    // These keys take a made-up text as value, so they must be ones the reader stores as plain
    // text. Keys whose values are summed, divided or converted to a number are written by hand
    // below. Two of them, perf_level_exp and perf_level_delta, have no value of their own in the
    // expected dumps.
    static const char* const plain[] = {"cli_name", "selected_icon", "level", "herodmg", "denies", "neutralcreepkills",
        "wards", "exp", "doublekill", "triplekill", "quadkill", "annihilation", "ks15", "ks8", "teamcreepkills", "bdmg",
        "bloodlust", "consumables", "gold_spent", "humiliation", "ks10", "ks3", "ks5", "ks4", "ks6", "ks7", "ks9",
        "nemesis", "razed", "secs_dead", "smackdown", "bosskill", "powerups", "flamingeyes", "manaeyes",
        "perf_pre_match_exp", "perf_level_exp", "perf_level_delta", "perf_new_level_upper", "perf_cafe_coin_bonus",
        "perf_cafe_team_coin_bonus", "perf_zu_blue_coin_bonus", "perf_zu_blue_team_coin_bonus",
        "perf_zu_vip_coin_bonus", "perf_zu_vip_team_coin_bonus", "perf_cafe_exp_bonus", "perf_cafe_exp_team_bonus",
        "perf_zu_blue_exp_bonus", "perf_zu_blue_exp_team_bonus", "perf_zu_vip_exp_bonus", "perf_zu_vip_exp_team_bonus",
        "perf_product_bonus_exp", "perf_product_bonus_gc", "perf_netcafe2_exp_bonus", "perf_time_limit_exp_bonus",
        "perf_netcafe2_coin_bonus", "perf_time_limit_coin_bonus"};
    // Numbers come as text in some places and as integers in others, so both forms are read. Some
    // values are chosen to force a fallback: perf_old_level is empty, so oldLevel comes from
    // perf_level as 21; perf_total_gc is "0", so goldCoins comes from perf_level_gc as 40;
    // upper_bounds is empty, so the bound stays at its fresh 150. Of the three privilege levels
    // given, the expected text has just netcafe's 2 filled, as "0,2,0".
    std::string body = S("account_id") + S(account) + S("match_id") + S("9001") + S("nickname") + S(nickname)
        + S("team") + S(team) + S("position") + I(position) + S("herokills") + S("7") + S("heroassists") + I(11)
        + S("deaths") + S("3") + S("gold") + S("2500") + S("actions") + S("1200") + S("liked_num") + S("9")
        + S("accountrank") + I(31) + S("netcafe_point") + I(77) + S("perf_old_level") + S("")
        + S("perf_level") + S("21") + S("perf_total_exp") + S("4400") + S("perf_new_level") + I(22)
        + S("perf_new_level_lower") + D("3.5") + S("perf_total_gc") + S("0") + S("perf_level_gc") + S("40")
        + S("hero_proficiency")
        + A({{"level", S("4")}, {"lower_bounds", S("100")}, {"upper_bounds", S("")}, {"proficiency", S("120")}})
        + S("privileges")
        + A({{"netcafe", A({{"LEVEL", S("2")}})}, {"zublue", A({{"BLUE", I(3)}})}, {"zuvip", A({{"VIP", I(5)}})}})
        + S("droped_artifact")
        + L({A({{"artifact_id", I(8)}, {"quantity", I(2)}}), A({{"artifact_id", S("9")}, {"quantity", S("1")}})});
    // Number of key and value pairs written by hand above. The array header has to state the exact
    // number of pairs, so this must change whenever a pair is added to or taken from that
    // expression.
    int count = 23;
    for (const char* key : plain) {
        // The value joins the key and the nickname, for example "wards@me". In the dump this shows
        // which key a field was read from and also which answer it came from, since the first
        // answer uses "me" and the second "b".
        body += S(key) + S(std::string(key) + "@" + nickname);
        ++count;
    }
    // The text is put together by hand because the array helper takes a fixed initializer list and
    // cannot be fed from a loop. With 23 pairs by hand and 57 from the table the header reads
    // "a:80:{".
    return "a:" + std::to_string(count) + ":{" + body + "}";
}

// What the reader left after each answer, field by field.
const char* const kAfterFirst = R"(timePlayed=1800
winningTeam=1
localPlayerName=me
localTeamWon=0
matchClass=2
playerCount=5
map=caldavar
ap=ap1
localPosition=7
matchId=9001
oldLevel=21
newLevel=22
date=2026-12-14
trainingMapName=
kills=[1:2][2:7]
deaths=[1:0][2:3]
assists=[1:0][2:11]
gold=[1:10][2:2500]
liked=0
-- players[0]
accountId=100
heroClientName=Hero_A
nickname=a
selectedIcon=
team=1
position=0
netcafePoints=0
level=x,3
heroKills=2
heroAssists=
deaths=true
heroDamage=
teamCreepKills=
denies=
gold=10.5
oldLevel=
preMatchExp=
totalExp=
newLevel=
newLevelLower=
newLevelUpper=
cafeCoinBonus=0
cafeTeamCoinBonus=0
zuBlueCoinBonus=0
zuBlueTeamCoinBonus=0
zuVipCoinBonus=0
zuVipTeamCoinBonus=0
netcafe2CoinBonus=0
timeLimitCoinBonus=0
productBonusGc=0
cafeExpBonus=0
cafeExpTeamBonus=0
zuBlueExpBonus=0
zuBlueExpTeamBonus=0
zuVipExpBonus=0
zuVipExpTeamBonus=0
productBonusExp=0
netcafe2ExpBonus=0
timeLimitExpBonus=0
proficiency.hero=Hero_A
proficiency.level=0
proficiency.upperBound=150
proficiency.lowerBound=0
proficiency.proficiency=0
actions=+600
neutralCreepKills=
wards=
exp=
ks8=
doubleKills=
tripleKills=
quadKills=
annihilations=
ks15=
actionsPerMinute=20
consumables=0
goldSpent=0
buildingDamage=0
razed=r1
secondsDead=0
bloodlust=0
smackdown=0
nemesis=0
razed2=r1
denies2=
humiliation=0
ks3=0
ks4=0
ks5=0
ks6=0
ks7=0
ks9=0
ks10=0
bossKills=0
powerUps=0
flamingEyes=0
manaEyes=0
goldCoins=0
matchId=
date=2026-12-14
teamWon=1
accountRank=0
likedCount=2
privileges.accountId=
privileges.giftDate=
privileges=0,0,0,000000
inventorySlots=
droppedArtifacts=
-- players[1] fresh
-- players[2] fresh
-- players[3] fresh
-- players[4]
accountId=104
heroClientName=
nickname=b
selectedIcon=
team=1
position=4
netcafePoints=0
level=
heroKills=
heroAssists=
deaths=
heroDamage=
teamCreepKills=
denies=
gold=
oldLevel=
preMatchExp=
totalExp=
newLevel=
newLevelLower=
newLevelUpper=
cafeCoinBonus=0
cafeTeamCoinBonus=0
zuBlueCoinBonus=0
zuBlueTeamCoinBonus=0
zuVipCoinBonus=0
zuVipTeamCoinBonus=0
netcafe2CoinBonus=0
timeLimitCoinBonus=0
productBonusGc=0
cafeExpBonus=0
cafeExpTeamBonus=0
zuBlueExpBonus=0
zuBlueExpTeamBonus=0
zuVipExpBonus=0
zuVipExpTeamBonus=0
productBonusExp=0
netcafe2ExpBonus=0
timeLimitExpBonus=0
proficiency.hero=
proficiency.level=0
proficiency.upperBound=150
proficiency.lowerBound=0
proficiency.proficiency=0
actions=
neutralCreepKills=
wards=
exp=
ks8=
doubleKills=
tripleKills=
quadKills=
annihilations=
ks15=
actionsPerMinute=0
consumables=0
goldSpent=0
buildingDamage=0
razed=0
secondsDead=0
bloodlust=0
smackdown=0
nemesis=0
razed2=0
denies2=0
humiliation=0
ks3=0
ks4=0
ks5=0
ks6=0
ks7=0
ks9=0
ks10=0
bossKills=0
powerUps=0
flamingEyes=0
manaEyes=0
goldCoins=0
matchId=9002
date=2026-12-14
teamWon=1
accountRank=0
likedCount=0
privileges.accountId=
privileges.giftDate=
privileges=0,0,0,000000
inventorySlots=[][][][][b5][]
droppedArtifacts=
-- players[5] fresh
-- players[6] fresh
-- players[7]
accountId=107
heroClientName=cli_name@me
nickname=me
selectedIcon=selected_icon@me
team=2
position=7
netcafePoints=77
level=level@me
heroKills=7
heroAssists=11
deaths=3
heroDamage=herodmg@me
teamCreepKills=teamcreepkills@me
denies=denies@me
gold=2500
oldLevel=21
preMatchExp=perf_pre_match_exp@me
totalExp=4400
newLevel=22
newLevelLower=3.5
newLevelUpper=perf_new_level_upper@me
cafeCoinBonus=perf_cafe_coin_bonus@me
cafeTeamCoinBonus=perf_cafe_team_coin_bonus@me
zuBlueCoinBonus=perf_zu_blue_coin_bonus@me
zuBlueTeamCoinBonus=perf_zu_blue_team_coin_bonus@me
zuVipCoinBonus=perf_zu_vip_coin_bonus@me
zuVipTeamCoinBonus=perf_zu_vip_team_coin_bonus@me
netcafe2CoinBonus=perf_netcafe2_coin_bonus@me
timeLimitCoinBonus=perf_time_limit_coin_bonus@me
productBonusGc=perf_product_bonus_gc@me
cafeExpBonus=perf_cafe_exp_bonus@me
cafeExpTeamBonus=perf_cafe_exp_team_bonus@me
zuBlueExpBonus=perf_zu_blue_exp_bonus@me
zuBlueExpTeamBonus=perf_zu_blue_exp_team_bonus@me
zuVipExpBonus=perf_zu_vip_exp_bonus@me
zuVipExpTeamBonus=perf_zu_vip_exp_team_bonus@me
productBonusExp=perf_product_bonus_exp@me
netcafe2ExpBonus=perf_netcafe2_exp_bonus@me
timeLimitExpBonus=perf_time_limit_exp_bonus@me
proficiency.hero=cli_name@me
proficiency.level=4
proficiency.upperBound=150
proficiency.lowerBound=100
proficiency.proficiency=120
actions=1200
neutralCreepKills=neutralcreepkills@me
wards=wards@me
exp=exp@me
ks8=ks8@me
doubleKills=doublekill@me
tripleKills=triplekill@me
quadKills=quadkill@me
annihilations=annihilation@me
ks15=ks15@me
actionsPerMinute=40
consumables=consumables@me
goldSpent=gold_spent@me
buildingDamage=bdmg@me
razed=razed@me
secondsDead=secs_dead@me
bloodlust=bloodlust@me
smackdown=smackdown@me
nemesis=nemesis@me
razed2=razed@me
denies2=denies@me
humiliation=humiliation@me
ks3=ks3@me
ks4=ks4@me
ks5=ks5@me
ks6=ks6@me
ks7=ks7@me
ks9=ks9@me
ks10=ks10@me
bossKills=bosskill@me
powerUps=powerups@me
flamingEyes=flamingeyes@me
manaEyes=manaeyes@me
goldCoins=40
matchId=9001
date=2026-12-14
teamWon=0
accountRank=31
likedCount=9
privileges.accountId=
privileges.giftDate=
privileges=0,2,0,000000
inventorySlots=[i1][][33][][][i6]
droppedArtifacts=(8,2)(9,1)
-- players[8] fresh
-- players[9] fresh
)";

// What the second answer leaves over shows here. Slot 0 is absent from it, so its account id and
// nickname are emptied while the rest, such as heroKills=2, stays. Slot 7 is present but sparse:
// its match values turn empty or 0, yet its perf values, netcafePoints, goldCoins, privileges and
// drops survive, because the local player is now "b" and those are read for the local player. Team
// sums start over, so team 2 falls to 0.
const char* const kAfterSecond = R"(timePlayed=600
winningTeam=1
localPlayerName=b
localTeamWon=0
matchClass=2
playerCount=2
map=caldavar
ap=ap1
localPosition=4
matchId=9001
oldLevel=21
newLevel=22
date=2026-12-14
trainingMapName=
kills=[1:7][2:0]
deaths=[1:3][2:0]
assists=[1:11][2:0]
gold=[1:2500][2:0]
liked=0
-- players[0]
accountId=
heroClientName=Hero_A
nickname=
selectedIcon=
team=1
position=0
netcafePoints=0
level=x,3
heroKills=2
heroAssists=
deaths=true
heroDamage=
teamCreepKills=
denies=
gold=10.5
oldLevel=
preMatchExp=
totalExp=
newLevel=
newLevelLower=
newLevelUpper=
cafeCoinBonus=0
cafeTeamCoinBonus=0
zuBlueCoinBonus=0
zuBlueTeamCoinBonus=0
zuVipCoinBonus=0
zuVipTeamCoinBonus=0
netcafe2CoinBonus=0
timeLimitCoinBonus=0
productBonusGc=0
cafeExpBonus=0
cafeExpTeamBonus=0
zuBlueExpBonus=0
zuBlueExpTeamBonus=0
zuVipExpBonus=0
zuVipExpTeamBonus=0
productBonusExp=0
netcafe2ExpBonus=0
timeLimitExpBonus=0
proficiency.hero=Hero_A
proficiency.level=0
proficiency.upperBound=150
proficiency.lowerBound=0
proficiency.proficiency=0
actions=+600
neutralCreepKills=
wards=
exp=
ks8=
doubleKills=
tripleKills=
quadKills=
annihilations=
ks15=
actionsPerMinute=20
consumables=0
goldSpent=0
buildingDamage=0
razed=r1
secondsDead=0
bloodlust=0
smackdown=0
nemesis=0
razed2=r1
denies2=
humiliation=0
ks3=0
ks4=0
ks5=0
ks6=0
ks7=0
ks9=0
ks10=0
bossKills=0
powerUps=0
flamingEyes=0
manaEyes=0
goldCoins=0
matchId=
date=2026-12-14
teamWon=1
accountRank=0
likedCount=2
privileges.accountId=
privileges.giftDate=
privileges=0,0,0,000000
inventorySlots=
droppedArtifacts=
-- players[1] fresh
-- players[2] fresh
-- players[3] fresh
-- players[4]
accountId=104
heroClientName=cli_name@b
nickname=b
selectedIcon=selected_icon@b
team=1
position=4
netcafePoints=77
level=level@b
heroKills=7
heroAssists=11
deaths=3
heroDamage=herodmg@b
teamCreepKills=teamcreepkills@b
denies=denies@b
gold=2500
oldLevel=21
preMatchExp=perf_pre_match_exp@b
totalExp=4400
newLevel=22
newLevelLower=3.5
newLevelUpper=perf_new_level_upper@b
cafeCoinBonus=perf_cafe_coin_bonus@b
cafeTeamCoinBonus=perf_cafe_team_coin_bonus@b
zuBlueCoinBonus=perf_zu_blue_coin_bonus@b
zuBlueTeamCoinBonus=perf_zu_blue_team_coin_bonus@b
zuVipCoinBonus=perf_zu_vip_coin_bonus@b
zuVipTeamCoinBonus=perf_zu_vip_team_coin_bonus@b
netcafe2CoinBonus=perf_netcafe2_coin_bonus@b
timeLimitCoinBonus=perf_time_limit_coin_bonus@b
productBonusGc=perf_product_bonus_gc@b
cafeExpBonus=perf_cafe_exp_bonus@b
cafeExpTeamBonus=perf_cafe_exp_team_bonus@b
zuBlueExpBonus=perf_zu_blue_exp_bonus@b
zuBlueExpTeamBonus=perf_zu_blue_exp_team_bonus@b
zuVipExpBonus=perf_zu_vip_exp_bonus@b
zuVipExpTeamBonus=perf_zu_vip_exp_team_bonus@b
productBonusExp=perf_product_bonus_exp@b
netcafe2ExpBonus=perf_netcafe2_exp_bonus@b
timeLimitExpBonus=perf_time_limit_exp_bonus@b
proficiency.hero=cli_name@b
proficiency.level=4
proficiency.upperBound=150
proficiency.lowerBound=100
proficiency.proficiency=120
actions=1200
neutralCreepKills=neutralcreepkills@b
wards=wards@b
exp=exp@b
ks8=ks8@b
doubleKills=doublekill@b
tripleKills=triplekill@b
quadKills=quadkill@b
annihilations=annihilation@b
ks15=ks15@b
actionsPerMinute=120
consumables=consumables@b
goldSpent=gold_spent@b
buildingDamage=bdmg@b
razed=razed@b
secondsDead=secs_dead@b
bloodlust=bloodlust@b
smackdown=smackdown@b
nemesis=nemesis@b
razed2=razed@b
denies2=denies@b
humiliation=humiliation@b
ks3=ks3@b
ks4=ks4@b
ks5=ks5@b
ks6=ks6@b
ks7=ks7@b
ks9=ks9@b
ks10=ks10@b
bossKills=bosskill@b
powerUps=powerups@b
flamingEyes=flamingeyes@b
manaEyes=manaeyes@b
goldCoins=40
matchId=9001
date=2026-12-14
teamWon=0
accountRank=31
likedCount=9
privileges.accountId=
privileges.giftDate=
privileges=0,2,0,000000
inventorySlots=
droppedArtifacts=(8,2)(9,1)
-- players[5] fresh
-- players[6] fresh
-- players[7]
accountId=107
heroClientName=
nickname=me
selectedIcon=
team=2
position=7
netcafePoints=77
level=
heroKills=
heroAssists=
deaths=
heroDamage=
teamCreepKills=
denies=
gold=
oldLevel=21
preMatchExp=perf_pre_match_exp@me
totalExp=4400
newLevel=22
newLevelLower=3.5
newLevelUpper=perf_new_level_upper@me
cafeCoinBonus=perf_cafe_coin_bonus@me
cafeTeamCoinBonus=perf_cafe_team_coin_bonus@me
zuBlueCoinBonus=perf_zu_blue_coin_bonus@me
zuBlueTeamCoinBonus=perf_zu_blue_team_coin_bonus@me
zuVipCoinBonus=perf_zu_vip_coin_bonus@me
zuVipTeamCoinBonus=perf_zu_vip_team_coin_bonus@me
netcafe2CoinBonus=perf_netcafe2_coin_bonus@me
timeLimitCoinBonus=perf_time_limit_coin_bonus@me
productBonusGc=perf_product_bonus_gc@me
cafeExpBonus=perf_cafe_exp_bonus@me
cafeExpTeamBonus=perf_cafe_exp_team_bonus@me
zuBlueExpBonus=perf_zu_blue_exp_bonus@me
zuBlueExpTeamBonus=perf_zu_blue_exp_team_bonus@me
zuVipExpBonus=perf_zu_vip_exp_bonus@me
zuVipExpTeamBonus=perf_zu_vip_exp_team_bonus@me
productBonusExp=perf_product_bonus_exp@me
netcafe2ExpBonus=perf_netcafe2_exp_bonus@me
timeLimitExpBonus=perf_time_limit_exp_bonus@me
proficiency.hero=
proficiency.level=4
proficiency.upperBound=150
proficiency.lowerBound=100
proficiency.proficiency=120
actions=
neutralCreepKills=
wards=
exp=
ks8=
doubleKills=
tripleKills=
quadKills=
annihilations=
ks15=
actionsPerMinute=0
consumables=0
goldSpent=0
buildingDamage=0
razed=0
secondsDead=0
bloodlust=0
smackdown=0
nemesis=0
razed2=0
denies2=0
humiliation=0
ks3=0
ks4=0
ks5=0
ks6=0
ks7=0
ks9=0
ks10=0
bossKills=0
powerUps=0
flamingEyes=0
manaEyes=0
goldCoins=40
matchId=
date=2026-12-14
teamWon=0
accountRank=0
likedCount=0
privileges.accountId=
privileges.giftDate=
privileges=0,2,0,000000
inventorySlots=
droppedArtifacts=(8,2)(9,1)
-- players[8] fresh
-- players[9] fresh
)";

} // namespace

// Reads a full answer (every key, values of every type, duplicates, keys the reader does not know),
// then a second answer into the same record, and pins every field either leaves.
TEST(ParseMatchStatus, FullAnswerEveryField)
{
    // Each element is already serialized text. Their order here is the order in which they are
    // read, and it does not decide the slot: that comes from the position key.
    std::vector<std::string> players;
    // The local player of the first read. With 1200 actions in 1800 seconds the expected
    // actionsPerMinute is 1200 * 60 / 1800 = 40, and team 2 against winner 1 gives localTeamWon=0.
    players.push_back(everyKey("107", 7, "2", "me"));
    // Values of other types than text, a key twice (the first counts), unknown keys, odd order.
    players.push_back(A({{"zz_unknown", S("x")}, {"position", S("0")}, {"team", S("1")}, {"account_id", S("100")},
                         {"nickname", S("a")}, {"cli_name", S("Hero_A")}, {"cli_name", S("Hero_B")},
                         {"herokills", I(2)}, {"gold", D("10.5")}, {"deaths", B(true)}, {"heroassists", N()},
                         {"level", L({S("x"), I(3)})}, {"actions", S("+600")}, {"perf_level", S("99")},
                         {"perf_total_gc", S("50")}, {"razed", S("r1")}, {"denies", S("")}, {"liked_num", D("2.9")},
                         {"hero_proficiency", S("flat")}, {"privileges", A({{"netcafe", A({{"LEVEL", I(7)}})}})},
                         {"droped_artifact", A({{"artifact_id", I(1)}, {"quantity", I(1)}})}}));
    // The match id differs from that of the local player on purpose. The inventory is looked up
    // under the player's own match id, so this slot gets "b5" from the 9002 branch.
    players.push_back(A({{"account_id", S("104")}, {"position", I(4)}, {"nickname", S("b")}, {"team", S("1")},
                         {"match_id", S("9002")}}));
    // An empty account id makes the reader skip the element, so slot 5 stays fresh. It still
    // counts in playerCount, which is 5 for the five elements pushed here.
    players.push_back(A({{"account_id", S("")}, {"position", I(5)}, {"nickname", S("skipped")}}));
    // Position 12 has no slot, so the element is dropped before its team is summed: the expected
    // sums have no entry for team 3.
    players.push_back(A({{"account_id", S("112")}, {"position", I(12)}, {"nickname", S("far")}, {"team", S("3")}}));
    // The array helper writes all-digit keys as integers, so the lookup has to match ids held as
    // text with integer keys. Slot names count from 1 and the vector from 0: slot_1, slot_3 and
    // slot_6 land at 0, 2 and 5, and the integer 33 is stored as text. Account 100 has an entry
    // here, but its player element gives no match id, so its inventorySlots stay empty.
    const std::string inventory = A({{"9001", A({{"107", A({{"slot_1", S("i1")}, {"slot_3", I(33)}, {"slot_6", S("i6")}})},
                                                 {"100", A({{"slot_2", S("a2")}})}})},
                                     {"9002", A({{"104", A({{"slot_5", S("b5")}})}})}});
    // Expected in slot 0: the list under level is joined to "x,3", true is kept as the text "true"
    // but adds 0 to the deaths, and 10.5 is kept as text but adds 10 to the gold. A liked_num of
    // 2.9 is cut to 2. The perf values, privileges and drop of that player are passed over, as it
    // is not the local one. A key present but empty, denies, leaves denies2 empty, while a missing
    // one gives 0.
    const std::string first = answer(summary(), players, inventory);

    std::vector<std::string> again;
    // The former local player comes back with few keys, to show which of its old values are
    // cleared. The empty proficiency level does not overwrite the 4 from the first answer, whereas
    // the missing cli_name does empty proficiency.hero.
    again.push_back(A({{"account_id", S("107")}, {"position", I(7)}, {"nickname", S("me")}, {"team", S("2")},
                       {"hero_proficiency", A({{"level", S("")}})}}));
    // Slot 4 was nearly empty after the first answer and is now filled from every key, with "b" as
    // the local player. Its match id moves from 9002 to 9001.
    again.push_back(everyKey("104", 4, "1", "b"));
    // This summary names no winner and lasts 600 seconds. The winner becomes team 1, the local
    // player's, but only after the flags of that player were set, so localTeamWon and teamWon of
    // slot 4 are 0. The shorter time gives 1200 * 60 / 600 = 120 actions per minute. Without an
    // inventory, slot 4 loses its "b5".
    const std::string second = answer(summary(false, "600"), again, "");

    // One record serves both reads. A new one for the second answer would hide everything that is
    // carried over.
    Data::MatchStatStructure s;
    {
        // The parsed tree lives just for this block and is gone before the record is dumped, so
        // what the dump reads must be held by the record itself.
        CPHPData root(first);
        // Stops the test at a malformed fixture, such as one with a wrong pair count, where going
        // on would give a long and misleading difference.
        ASSERT_TRUE(root.isValid());
        Util::parseMatchStatus(&root, s, "me");
    }
    // Has to be taken before the next read, which changes the same record.
    const std::string afterFirst = describe(s);
    {
        CPHPData root(second);
        ASSERT_TRUE(root.isValid());
        Util::parseMatchStatus(&root, s, "b");
    }
    const std::string afterSecond = describe(s);
    // Both comparisons come last and do not abort, so one run reports the differences of both
    // reads.
    EXPECT_EQ(afterFirst, kAfterFirst);
    EXPECT_EQ(afterSecond, kAfterSecond);
}
