#include "Services/LobbyQueries.h"

#include "Data/MatchStatStructure.h"
#include "DataResLoader/GameDataConfig.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <string>

namespace {

// Builds a match statistics record slot by slot.
class MatchStatBuilder
{
public:
    MatchStatBuilder& matchId(const std::string& id)
    {
        stat_.matchId = id;
        return *this;
    }
    // A taking-part player (account id "p<slot>").
    MatchStatBuilder& player(int slot, const std::string& ownMatchId = std::string())
    {
        stat_.players[slot].accountId = "p" + std::to_string(slot);
        stat_.players[slot].matchId = ownMatchId;
        return *this;
    }
    MatchStatBuilder& stat(int slot, std::string Data::MatchPlayerStat::*field, const std::string& value)
    {
        stat_.players[slot].*field = value;
        return *this;
    }
    const Data::MatchStatStructure* get() const { return &stat_; }

private:
    Data::MatchStatStructure stat_;
};

// The fun-statistics section of each test, in place of the loaded one.
class FunStat : public ::testing::Test
{
protected:
    void SetUp() override
    {
        savedOrdinary_ = ordinary().records;
        savedSpecial_ = special().records;
        ordinary().records.clear();
        special().records.clear();
    }
    void TearDown() override
    {
        ordinary().records = savedOrdinary_;
        special().records = savedSpecial_;
    }

    static GameDataSection<FunStatInfo>& ordinary() { return g_gameDataConfig.getFunStats(); }
    static GameDataSection<FunStatInfo>& special() { return g_gameDataConfig.getSpecialFunStats(); }

    static void addOrdinary(std::initializer_list<const char*> keys)
    {
        for (const char* key : keys)
            ordinary().records[key] = FunStatInfo{key, std::string("name of ") + key, "p.png", "d"};
    }
    static void addSpecials(int count)
    {
        for (int i = 0; i < count; ++i) {
            const std::string key = "special_" + std::to_string(i);
            special().records[key] = FunStatInfo{key, "s", "s.png", "d"};
        }
    }

    std::string rows_[10][2];

private:
    std::map<std::string, FunStatInfo> savedOrdinary_;
    std::map<std::string, FunStatInfo> savedSpecial_;
};

TEST_F(FunStat, ThreeAwardsStartAtSlotTimesMatchId)
{
    addOrdinary({"a_herokills_m", "b_deaths_m", "c_gold_m"});
    MatchStatBuilder b;
    // No summary match id: the first taking-part slot's own one (4) counts.
    b.player(2, "4").player(5, "99");
    b.stat(2, &Data::MatchPlayerStat::heroKills, "9").stat(2, &Data::MatchPlayerStat::deaths, "9");
    b.stat(2, &Data::MatchPlayerStat::gold, "9");
    b.stat(5, &Data::MatchPlayerStat::heroKills, "1").stat(5, &Data::MatchPlayerStat::gold, "8");
    GenerateFunStat(b.get(), rows_);
    // start = (2 * 4) mod 3 = 2: c, then a.
    EXPECT_EQ(rows_[2][0], "c_gold_m");
    EXPECT_EQ(rows_[2][1], "a_herokills_m");
}

TEST_F(FunStat, SpecialsFillMissingPlacesOnceEach)
{
    addOrdinary({"herokills_m"});
    addSpecials(5);
    MatchStatBuilder b;
    b.matchId("23").player(0).player(1);
    b.stat(0, &Data::MatchPlayerStat::heroKills, "5").stat(1, &Data::MatchPlayerStat::heroKills, "0");
    rows_[7][0] = "untouched";
    GenerateFunStat(b.get(), rows_);
    // Slot 0: its own award, then special index (1 * (3 + 1)) mod 5 = 4.
    EXPECT_EQ(rows_[0][0], "herokills_m");
    EXPECT_EQ(rows_[0][1], "special_4");
    // Slot 1 draws from the four left: (2 * 3) mod 4 = 2, then (2 * 4) mod 3 = 2.
    EXPECT_EQ(rows_[1][0], "special_2");
    EXPECT_EQ(rows_[1][1], "special_3");
    // A slot with an empty account id is left as it was.
    EXPECT_EQ(rows_[7][0], "untouched");
    EXPECT_EQ(rows_[7][1], "");
}

TEST_F(FunStat, HighestKindGoesToNobodyWhenAllAreZero)
{
    addOrdinary({"herokills_m", "nothing_m"});
    MatchStatBuilder b;
    b.matchId("1").player(0).player(1);
    b.stat(0, &Data::MatchPlayerStat::heroKills, "0");
    GenerateFunStat(b.get(), rows_);
    for (int s : {0, 1}) {
        EXPECT_EQ(rows_[s][0], "") << s; // no award and no special left: the places stay empty
        EXPECT_EQ(rows_[s][1], "") << s;
    }
}

TEST_F(FunStat, LowestKindTiesGoToTheFewestAwardsThenTheEarliestSlot)
{
    // Slot 0 wins the first award; the tie on deaths then goes to slot 1, not slot 2.
    addOrdinary({"a_herokills_m", "b_deaths_l"});
    MatchStatBuilder b;
    b.matchId("1").player(0).player(1).player(2);
    b.stat(0, &Data::MatchPlayerStat::heroKills, "3");
    b.stat(0, &Data::MatchPlayerStat::deaths, "0").stat(1, &Data::MatchPlayerStat::deaths, "0");
    b.stat(2, &Data::MatchPlayerStat::deaths, "");
    GenerateFunStat(b.get(), rows_);
    EXPECT_EQ(rows_[0][0], "a_herokills_m");
    EXPECT_EQ(rows_[1][0], "b_deaths_l");
    EXPECT_EQ(rows_[2][0], "");
}

TEST_F(FunStat, KeysWithoutAStatisticAndEmptyNames)
{
    addOrdinary({"a_herokills_m", "mystery", "mystery_m"});
    ordinary().records["z_gold_l"] = FunStatInfo{"z_gold_l", "", "p.png", "d"}; // never awarded
    MatchStatBuilder b;
    b.matchId("1").player(3).player(4);
    b.stat(3, &Data::MatchPlayerStat::heroKills, "2");
    GenerateFunStat(b.get(), rows_);
    // "mystery" is -1 for everybody: the player with the fewest awards (slot 4) gets it.
    EXPECT_EQ(rows_[3][0], "a_herokills_m");
    EXPECT_EQ(rows_[3][1], "");
    EXPECT_EQ(rows_[4][0], "mystery");
    EXPECT_EQ(rows_[4][1], "");
}

TEST_F(FunStat, TextThatIsNoNumberCountsZero)
{
    addOrdinary({"herokills_m", "secs_dead_l"});
    addSpecials(3);
    MatchStatBuilder b;
    b.matchId("12abc").player(0).player(1);
    b.stat(0, &Data::MatchPlayerStat::heroKills, "lots").stat(1, &Data::MatchPlayerStat::heroKills, "2");
    b.stat(0, &Data::MatchPlayerStat::secondsDead, "9999999999").stat(1, &Data::MatchPlayerStat::secondsDead, "5");
    ASSERT_NO_THROW(GenerateFunStat(b.get(), rows_));
    EXPECT_EQ(rows_[1][0], "herokills_m");
    EXPECT_EQ(rows_[0][0], "secs_dead_l");
    // Match id 0: slot 0's special index is (1 * (0 + 1)) mod 3 = 1.
    EXPECT_EQ(rows_[0][1], "special_1");
}

TEST_F(FunStat, NegativeMatchIdActsAsItsUnsignedValue)
{
    addOrdinary({"a_herokills_m", "b_deaths_m", "c_gold_m"});
    MatchStatBuilder b;
    b.matchId("-1").player(2);
    b.stat(2, &Data::MatchPlayerStat::heroKills, "1").stat(2, &Data::MatchPlayerStat::deaths, "1");
    b.stat(2, &Data::MatchPlayerStat::gold, "1");
    GenerateFunStat(b.get(), rows_);
    // (2 * 4294967295) mod 2^32 = 4294967294; mod 3 = 2.
    EXPECT_EQ(rows_[2][0], "c_gold_m");
    EXPECT_EQ(rows_[2][1], "a_herokills_m");
}

TEST_F(FunStat, NoRecordOrNoRowsDoesNothing)
{
    addOrdinary({"herokills_m"});
    GenerateFunStat(nullptr, rows_);
    MatchStatBuilder b;
    GenerateFunStat(b.get(), nullptr);
    GenerateFunStat(b.get(), rows_);
    for (auto& row : rows_)
        EXPECT_TRUE(row[0].empty() && row[1].empty());
}

} // namespace
