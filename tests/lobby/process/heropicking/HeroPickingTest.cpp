// Hero pick: the two-phase count-down, the skin-time cut, players joining, updating and leaving.
#include "tmm/ProcessFixture.h"

#include "process/heropicking/HeroPickingProcess.h"

#include "Data/GeneralNotification.h"
#include "Data/NET_CHAT_CL_GAME_LOBBY_JOINED_Packet.h"
#include "Msg/Auth.h"
#include "Msg/HeroPick.h"
#include "Msg/PublicRoom.h"

using namespace process;
using Data::Protocol::NET_CHAT_CL_GAME_LOBBY_PLAYER_JOINED_Packet;
using Data::Protocol::NET_CHAT_CL_GAME_LOBBY_PLAYER_UPDATE_Packet;

namespace {

// Plays the server's side of a hero pick lobby and checks the slots, the count-down and what the
// screens and the network are told. The helpers build one packet each and raise it; a place is
// given as team and position, which becomes index team * 5 + position in the ten slots. The
// fixture records notices as strings and starts from match making, from where joining a lobby
// moves to the hero pick stage. After a join, poll() brings the first count-down notice and tick()
// the following ones.
void joinLobby(uint8_t team, uint8_t slot, uint8_t kind = 0, const std::string& map = "arena")
{
    Data::Protocol::NET_CHAT_CL_GAME_LOBBY_JOINED_Packet joined;
    joined.teamSize = 5;
    joined.lobbyKind = kind;
    joined.team = team;
    joined.slot = slot;
    joined.text1 = map;
    Msg::HeroPick::Lobby_Joined_Notify(boost::make_shared<Data::Protocol::NET_CHAT_CL_GAME_LOBBY_JOINED_Packet>(joined),
                                       VK_HERE);
}

void playerJoins(uint8_t team, uint8_t slot, uint32_t id, const std::string& name)
{
    NET_CHAT_CL_GAME_LOBBY_PLAYER_JOINED_Packet p;
    p.team = team;
    p.slot = slot;
    p.user.accountId = id;
    p.user.name = name;
    Msg::HeroPick::Lobby_PlayerJoined_Notify(p, VK_HERE);
}

// Status 1 confirms the hero, 2 also marks the slot ready, and 0 is a choice still open. A
// non-zero flag makes the update change the slot without telling the screens.
void playerUpdates(uint8_t team, uint8_t slot, uint8_t status, const std::string& hero, uint8_t flag = 0)
{
    NET_CHAT_CL_GAME_LOBBY_PLAYER_UPDATE_Packet u;
    u.team = team;
    u.slot = slot;
    u.byte1 = status;
    u.byte2 = flag;
    u.heroName = hero;
    Msg::HeroPick::Lobby_Player_Update_Notify(u, VK_HERE);
}

Data::HeroPickingStructure& pick()
{
    return *DataPool::LogicState::heropickingState_;
}

} // namespace

class HeroPickingTest : public logic2test::ProcessTest
{
protected:
    void SetUp() override
    {
        ProcessTest::SetUp();
        rec_.keep(Msg::HeroPick::UIHeroPicking_UpdateCountDown_Notify.connect([this](int s, bool ready, VK_LOCATION_ARGS) {
            rec_.add("cd " + std::to_string(s) + (ready ? " ready" : ""));
        }));
        rec_.keep(Msg::HeroPick::UIHeroPicking_SelectOver_Notify.connect([this](VK_LOCATION_ARGS) { rec_.add("select over"); }));
        rec_.keep(Msg::HeroPick::LobbyHero_SetReady_Invoke.connect([this](VK_LOCATION_ARGS) { rec_.add("set ready"); }));
        rec_.keep(Msg::HeroPick::UIHeroPicking_CloseReadyTimer_Notify.connect([this](VK_LOCATION_ARGS) { rec_.add("close"); }));
        rec_.keep(Msg::HeroPick::UIHeroPicking_Joined_Notify.connect(
            [this](unsigned mode, std::wstring, VK_LOCATION_ARGS) { rec_.add("joined " + std::to_string(mode)); }));
        rec_.keep(Msg::HeroPick::UIHeroPicking_PlayerJoined_Notify.connect(
            [this](int i, VK_LOCATION_ARGS) { rec_.add("player joined " + std::to_string(i)); }));
        rec_.keep(Msg::HeroPick::UIHeroPicking_PlayerLeft_Notify.connect(
            [this](int i, VK_LOCATION_ARGS) { rec_.add("player left " + std::to_string(i)); }));
        rec_.keep(Msg::HeroPick::UIHeroPicking_HeroUpdate_Notify.connect([this](int i, const std::string& before, VK_LOCATION_ARGS) {
            rec_.add("hero update " + std::to_string(i) + " was " + before);
        }));
        rec_.keep(Msg::HeroPick::LobbyHero_Select_Invoke.connect(
            [this](const std::string& key, int status, VK_LOCATION_ARGS) { rec_.add("select " + key + " " + std::to_string(status)); }));
        rec_.keep(Msg::Auth::HeroProficiency_WithAcc_Required_Invoke.connect(
            [this](const std::string& id, const std::string& hero) { rec_.add("proficiency " + id + " " + hero); }));
        goTo(Stage_MatchMaking);
    }

    // Counts the entries that begin with "cd ", whatever second they show and with or without the
    // ready mark.
    int countDownUpdates()
    {
        int n = 0;
        for (const std::string& e : rec_.entries())
            n += e.compare(0, 3, "cd ") == 0;
        return n;
    }
};

TEST_F(HeroPickingTest, SelectionThenReadyCountDownEndsWithTheReadyRequest)
{
    joinLobby(0, 0);
    EXPECT_EQ(Stage_HeroPicking, core()->getStage());
    EXPECT_TRUE(rec_.has("joined 0"));
    EXPECT_EQ("arena", pick().mapName);
    poll();
    tick(10);
    // The selection counts from 3 to 0 and ends with "select over"; a second count from 2 to 0
    // then ends with the ready request. Comparing the whole list also shows that the remaining
    // ticks add nothing after it.
    const std::vector<std::string> expected = {"joined 0", "cd 3", "cd 2", "cd 1", "cd 0", "select over",
                                               "cd 2", "cd 1", "cd 0", "set ready"};
    EXPECT_EQ(expected, rec_.entries());
    EXPECT_EQ(HeroPickingProcess::Phase_Finished, pick().pickPhase());
    EXPECT_FALSE(SingletonT<HeroPickingProcess>::getInstance()->running());
}

TEST_F(HeroPickingTest, UpdatesCarryReadyOnlyWhileTheOwnSlotIsReady)
{
    joinLobby(0, 1);
    poll();
    EXPECT_EQ("cd 3", rec_.entries().back());
    // The only player is now ready: every place is confirmed, so the skin time (1) applies too.
    playerUpdates(0, 1, 2, "hero_a");
    // The plain sequence would show 2 here, as in the test above. The skin time has cut the count
    // to 1 before this tick.
    tick();
    EXPECT_EQ("cd 1 ready", rec_.entries().back());
}

TEST_F(HeroPickingTest, SkinTimeCutIsAppliedOnceWhenTheLastPlayerConfirms)
{
    // Written before the join, which takes its count-down of 40 from it. The skin time of 15 lies
    // well below, so a cut is easy to tell from a tick.
    writeConfig("hero_pick_count_down=40\nhero_pick_count_down_for_skin=15\nhero_pick_count_down_to_ready=2\n", "A");
    joinLobby(0, 0);
    // A second player keeps the first confirmation from being the last: with one of two confirmed
    // the count stays at 40, with both it drops to 15.
    playerJoins(1, 0, 700, "Opp");
    playerUpdates(0, 0, 1, "hero_a");
    EXPECT_EQ(40, pick().countDownSeconds);
    playerUpdates(1, 0, 1, "hero_b");
    EXPECT_EQ(15, pick().countDownSeconds);
    EXPECT_EQ(HeroPickingProcess::Phase_AllConfirmed, pick().pickPhase());
    // Set by hand above the skin time. If the cut were applied again by the next update, the count
    // would fall back to 15 instead of staying at 30.
    pick().countDownSeconds = 30;
    playerUpdates(1, 0, 2, "hero_b");
    EXPECT_EQ(30, pick().countDownSeconds);
}

TEST_F(HeroPickingTest, OwnTeamUpdateTellsTheScreensAndAsksForProficiency)
{
    joinLobby(0, 0);
    playerJoins(0, 1, 701, "Mate");
    EXPECT_TRUE(rec_.has("player joined 1"));
    playerUpdates(0, 1, 0, "hero_a");
    // The notice carries the hero the slot held before this update, so the earlier choice of
    // hero_a has to be read before hero_b overwrites it.
    playerUpdates(0, 1, 1, "hero_b");
    EXPECT_TRUE(rec_.has("hero update 1 was hero_a"));
    EXPECT_TRUE(rec_.has("proficiency 701 hero_b"));
    // The other team's updates and flagged updates are stored silently.
    rec_.clear();
    playerJoins(1, 2, 702, "Opp");
    playerUpdates(1, 2, 1, "hero_c");
    playerUpdates(0, 1, 1, "hero_d", 1);
    // Nothing is recorded for either update, but the next check shows that the flagged one still
    // reached the slot.
    EXPECT_TRUE(rec_.entries().empty());
    EXPECT_EQ("hero_d", pick().players[1].heroName);
}

TEST_F(HeroPickingTest, APlayerLeavingStopsTheTicks)
{
    joinLobby(0, 0);
    playerJoins(1, 0, 700, "Opp");
    poll();
    // The leave carries just a name, so the place is looked up among the slots: "Opp" sits at team
    // 1, position 0, which is index 5.
    Msg::HeroPick::Lobby_Player_Left_Notify("Opp", VK_HERE);
    EXPECT_TRUE(rec_.has("close"));
    EXPECT_TRUE(rec_.has("player left 5"));
    const boost::shared_ptr<Data::GeneralNotification> note = boost::dynamic_pointer_cast<Data::GeneralNotification>(
        DataPool::LogicState::notificationState_->notifications.back());
    ASSERT_TRUE(note);
    EXPECT_EQ(Data::NF_OpponentLeftHeroPicking, note->descIndex());
    // Taken after the leave, so that notices from before it do not matter; five more ticks must
    // leave the number as it is.
    const int before = countDownUpdates();
    tick(5);
    EXPECT_EQ(before, countDownUpdates());
    EXPECT_EQ(0, pick().countDownSeconds);
}

// A leave without a name names nobody: it must not hit an empty place of the team.
TEST_F(HeroPickingTest, ALeaveWithoutANameLeavesEverySlot)
{
    joinLobby(0, 0);
    poll();
    ASSERT_TRUE(pick().players[1].name.empty());
    // An empty slot has an empty name and would match an empty leave. The hero placed here is a
    // marker that would be lost if the slot were cleared.
    pick().players[1].heroName = "hero_a";
    // Remembers the number of notifications, since a leave that did match would add one.
    const std::size_t notes = DataPool::LogicState::notificationState_->notifications.size();
    Msg::HeroPick::Lobby_Player_Left_Notify("", VK_HERE);
    EXPECT_FALSE(rec_.has("player left 1"));
    EXPECT_FALSE(rec_.has("close"));
    EXPECT_EQ("hero_a", pick().players[1].heroName);
    EXPECT_EQ(notes, DataPool::LogicState::notificationState_->notifications.size());
}

TEST_F(HeroPickingTest, SlotIndexesFromTheServerAreBoundsChecked)
{
    // Team 2 puts the own place at 12: no slot of the ten is touched.
    joinLobby(2, 2);
    EXPECT_EQ(Stage_HeroPicking, core()->getStage());
    // 1 * 5 + 7 is 12 and 2 * 5 + 0 is 10, both past the last index 9. Team 0, position 5 gives 5,
    // which is inside the array but belongs to the other team, so a check of the index alone would
    // let it through.
    playerJoins(1, 7, 703, "Far");
    playerUpdates(2, 0, 1, "hero_a");
    playerUpdates(0, 5, 1, "hero_a");
    for (const Data::LobbyPlayerSlot& slot : pick().players)
    {
        EXPECT_TRUE(slot.name.empty());
        EXPECT_TRUE(slot.heroName.empty());
    }
    // The hero is pickable, so what refuses the choice below is that the player has no valid slot
    // of his own.
    pick().heroes["hero_a"].pickable = 1;
    Msg::HeroPick::CoreLobbyHero_Select_Invoke("hero_a", "", 1, VK_HERE);
    EXPECT_FALSE(rec_.has("select hero_a 1"));
    poll();
    // A place out of range does not stop the lobby itself: the count-down still starts.
    EXPECT_TRUE(rec_.has("cd 3"));
}

// A position past a team's five is no place: it never lands in the other team's slots, for another
// player or for the player himself.
TEST_F(HeroPickingTest, APositionPastATeamsFiveIsNoPlaceOfTheOtherTeam)
{
    joinLobby(0, 1);
    // Team 0, position 7 would be index 7: the other team's third place.
    playerJoins(0, 7, 703, "Foe");
    EXPECT_TRUE(pick().players[7].name.empty());
    EXPECT_FALSE(rec_.has("player joined 7"));

    // Back to match making first, so that the second join enters the hero pick anew.
    goTo(Stage_MatchMaking);
    joinLobby(0, 6);
    ASSERT_EQ(Stage_HeroPicking, core()->getStage());
    Data::LobbyPlayerSlot own;
    // Position 6 of team 0 would be index 6, the second place of team 1. The stored own index must
    // not resolve to a slot, or that opponent would be taken for the player.
    EXPECT_FALSE(pick().copySlot(pick().ownSlotIndex(), own));
    // Team 1's second place is not the player's own.
    playerUpdates(1, 1, 0, "hero_b");
    EXPECT_EQ("hero_b", pick().players[6].heroName);
    // The slot held no hero before, so a notice would end right after "was ".
    EXPECT_FALSE(rec_.has("hero update 6 was "));
}

TEST_F(HeroPickingTest, HeroChoiceNeedsAPickableHeroAndAnUnconfirmedSlot)
{
    joinLobby(0, 0);
    // No entry marks hero_a as pickable yet, so nothing may be sent to the server.
    Msg::HeroPick::CoreLobbyHero_Select_Invoke("hero_a", "", 1, VK_HERE);
    EXPECT_FALSE(rec_.has("select hero_a 1"));
    pick().heroes["hero_a"].pickable = 1;
    Msg::HeroPick::CoreLobbyHero_Select_Invoke("hero_a", "", 1, VK_HERE);
    EXPECT_TRUE(rec_.has("select hero_a 1"));
    // A skin goes out through the same select request as a hero, with the skin's key in place of
    // the hero's and status 2 instead of 1.
    Msg::HeroPick::CoreLobbyHeroSkin_Select_Invoke("hero_a", "skin_x", VK_HERE);
    EXPECT_TRUE(rec_.has("select skin_x 2"));
    playerUpdates(0, 0, 1, "hero_a");
    // Drops what the player's own confirmation recorded, so that an empty list afterwards proves
    // the repeated choice was refused. The same call went through before the slot was confirmed.
    rec_.clear();
    Msg::HeroPick::CoreLobbyHero_Select_Invoke("hero_a", "", 1, VK_HERE);
    EXPECT_TRUE(rec_.entries().empty());
}

TEST_F(HeroPickingTest, RoomFlaggedUpdateGoesToTheRoomScreens)
{
    int moves = 0;
    rec_.keep(Msg::PublicRoom::Uilogic2UiChangeSlot.connect([&](boost::shared_ptr<void>, VK_LOCATION_ARGS) { ++moves; }));
    joinLobby(0, 0);
    NET_CHAT_CL_GAME_LOBBY_PLAYER_UPDATE_Packet u;
    // This byte sends the update to the room screens instead of the hero pick.
    u.byte3 = 1;
    u.heroName = "hero_a";
    Msg::HeroPick::Lobby_Player_Update_Notify(u, VK_HERE);
    EXPECT_EQ(1, moves);
    // The player's own slot stays without a hero, so the room update was not applied to the pick
    // as well.
    EXPECT_TRUE(pick().players[0].heroName.empty());
}
