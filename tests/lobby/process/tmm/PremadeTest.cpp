// Team finder: group life cycle, queue, count-downs and invitations, driven through the bus.
#include "tmm/ProcessFixture.h"

#include "process/tmm/PremadeProcess.h"

#include "Data/GeneralNotification.h"
#include "Data/NET_CHAT_CL_GAME_LOBBY_JOINED_Packet.h"
#include "Data/NET_CHAT_CL_TMM_GROUP_UPDATE_Packet.h"
#include "Data/PremadeInviteNotification.h"
#include "Msg/HeroPick.h"
#include "Msg/Notfication.h"
#include "Msg/PublicRoom.h"
#include "Msg/TeamFinder.h"
#include "Msg/Tmm.h"

using namespace process;
using Data::Protocol::NET_CHAT_CL_TMM_GROUP_UPDATE_Packet;

namespace {

struct Member
{
    uint32_t id;
    const char* name;
    bool ready;
};

// Builds a group update whose members take slots 0, 1, 2 and so on in list order, with one false
// entry in memberFlags for each. Group kind 3 asks for the mode "bm|", any other kind for "ap|";
// the map and the region are the same for all.
NET_CHAT_CL_TMM_GROUP_UPDATE_Packet update(uint8_t kind, uint32_t subject, uint32_t leader,
                                           std::initializer_list<Member> members, uint8_t groupKind = 2)
{
    NET_CHAT_CL_TMM_GROUP_UPDATE_Packet u;
    u.updateType = kind;
    u.subjectAccountId = subject;
    u.creatorAccountId = leader;
    u.groupKind = groupKind;
    u.mapKind = 2;
    u.mapName = "brackmoor";
    u.gameModes = groupKind == 3 ? "bm|" : "ap|";
    u.regions = "DX|";
    uint8_t slot = 0;
    for (const Member& m : members)
    {
        Data::Protocol::TmmGroupMember e;
        e.accountId = m.id;
        e.nickname = m.name;
        e.slot = slot++;
        e.readyFlag = m.ready;
        u.members.push_back(e);
        u.memberFlags.push_back(false);
    }
    u.memberCount = static_cast<uint8_t>(u.members.size());
    return u;
}

// Copies the packet into a shared pointer, so a test can pass a temporary.
void send(const NET_CHAT_CL_TMM_GROUP_UPDATE_Packet& u)
{
    Msg::Tmm::Tmm_Update_Notify(boost::make_shared<NET_CHAT_CL_TMM_GROUP_UPDATE_Packet>(u), VK_HERE);
}

PremadeProcess& premade()
{
    return *SingletonT<PremadeProcess>::getInstance();
}

size_t notificationCount()
{
    return DataPool::LogicState::notificationState_->notifications.size();
}

// Gives -1 when the newest notification is not a GeneralNotification. The list must not be empty,
// because back() is called without a check.
int lastNotificationIndex()
{
    const boost::shared_ptr<Data::GeneralNotification> note =
        boost::dynamic_pointer_cast<Data::GeneralNotification>(DataPool::LogicState::notificationState_->notifications.back());
    return note ? static_cast<int>(note->descIndex()) : -1;
}

} // namespace

// Turns the bus signals that the team finder tests watch into short text lines in rec_, so a test
// can compare strings and their order. "cd 90 1", for example, is a count-down update with 90 left
// in the second numbered 1.
class PremadeTest : public logic2test::ProcessTest
{
protected:
    void SetUp() override
    {
        // The base brings up the core and the configuration first; whatever that emits comes
        // before the connections below and is not recorded.
        ProcessTest::SetUp();
        rec_.keep(Msg::Tmm::Tmm_Create_Invoke.connect([this](Data::Protocol::NET_CHAT_CL_TMM_GROUP_CREATE_Packet p, VK_LOCATION_ARGS) {
            rec_.add("create " + std::to_string(p.byte1) + " " + p.text2 + " " + p.text3);
        }));
        rec_.keep(Msg::Tmm::Tmm_SetBot_Invoke.connect([this](Data::Protocol::NET_CHAT_CL_TMM_BOT_GROUP_UPDATE_Packet p, VK_LOCATION_ARGS) {
            rec_.add("bot " + std::to_string(p.byte2) + " " + p.text1);
        }));
        rec_.keep(Msg::Tmm::Tmm_PlayerReadyStatus_Invoke.connect([this](bool r, VK_LOCATION_ARGS) { rec_.add(r ? "ready" : "unready"); }));
        rec_.keep(Msg::Tmm::Tmm_Invite_Invoke.connect([this](const std::string& n, VK_LOCATION_ARGS) { rec_.add("invite " + n); }));
        rec_.keep(Msg::Tmm::Tmm_Join_Invoke.connect(
            [this](const std::string& v, const std::string& n, VK_LOCATION_ARGS) { rec_.add("join " + v + " " + n); }));
        rec_.keep(Msg::TeamFinder::UITeamfinder_SoloTeamFormed_Notify.connect([this](VK_LOCATION_ARGS) { rec_.add("solo formed"); }));
        rec_.keep(Msg::TeamFinder::UITeamfinder_SwitchUIToTF_Notify.connect([this](VK_LOCATION_ARGS) { rec_.add("switch"); }));
        rec_.keep(Msg::TeamFinder::UITeamfinder_ShowCountDown_Notify.connect([this](VK_LOCATION_ARGS) { rec_.add("show"); }));
        rec_.keep(Msg::TeamFinder::UITeamfinder_HideCountDown_Notify.connect([this](VK_LOCATION_ARGS) { rec_.add("hide"); }));
        rec_.keep(Msg::TeamFinder::UITeamfinder_TeamDismiss_Notify.connect(
            [this](bool byLeader, VK_LOCATION_ARGS) { rec_.add(byLeader ? "dismiss leader" : "dismiss self"); }));
        rec_.keep(Msg::TeamFinder::UITeamfinder_SysMsg_Notify.connect(
            [this](int code, const std::string& n, VK_LOCATION_ARGS) { rec_.add("sys " + std::to_string(code) + " " + n); }));
        rec_.keep(Msg::HeroPick::Lobby_QuitHeroPicking_Notify.connect([this](VK_LOCATION_ARGS) { rec_.add("quit pick"); }));
        rec_.keep(Msg::TeamFinder::UITeamfinder_CountDownUpdate_Notify.connect([this](unsigned q, unsigned t, VK_LOCATION_ARGS) {
            rec_.add("cd " + std::to_string(q) + " " + std::to_string(t));
        }));
        rec_.keep(Msg::TeamFinder::UITeamfinder_FailedToJoin_BannedTime_Notify.connect(
            [this](int s, VK_LOCATION_ARGS) { rec_.add("ban " + std::to_string(s)); }));
        rec_.keep(Msg::TeamFinder::UITeamfinder_FailedToJoin_Notify.connect(
            [this](int r, int v, VK_LOCATION_ARGS) { rec_.add("failed " + std::to_string(r) + " " + std::to_string(v)); }));
    }

    // A premade group on the main map led by 200, with the player (100) and 300 in it.
    void formGroup()
    {
        goTo(Stage_TeamFinder);
        send(update(1, 0, 200, {{200, "Lead", true}, {100, "Me", true}, {300, "Other", true}}));
        // Drops the signals of forming the group, so that a test finds only those of its own
        // steps.
        rec_.clear();
    }
};

TEST_F(PremadeTest, SoloGroupAgainstBotsGoesFromRequestToMatchFound)
{
    goTo(Stage_MainHall);
    Msg::TeamFinder::CoreTeamfinder_onSinglePlayer_Invoke(PremadeProcess::Mode_Bots, VK_HERE);
    EXPECT_TRUE(rec_.has("create 3 brackmoor bm|"));
    EXPECT_TRUE(rec_.has("show"));
    // The request alone does not change the stage; the creation update sent further down does.
    EXPECT_EQ(Stage_MainHall, core()->getStage());
    EXPECT_EQ(1u, DataPool::LogicState::matchmakingState_->soloMode);
    EXPECT_EQ(1u, DataPool::LogicState::matchmakingState_->modeKind);
    poll(); // the count-down runs from the request on
    EXPECT_TRUE(rec_.has("cd 0 0"));

    rec_.clear();
    send(update(0, 100, 100, {{100, "Me", false}}, 3));
    EXPECT_EQ(Stage_TeamFinder, core()->getStage());
    // Five different names out of six, in ascending order on slots 0 to 4.
    std::vector<std::string> names;
    for (const std::string& e : rec_.entries())
        if (e.compare(0, 4, "bot ") == 0)
        {
            // The number of names found so far is the slot expected next, so the first entry must
            // begin with "bot 0 " and the fifth with "bot 4 ".
            EXPECT_EQ("bot " + std::to_string(names.size()) + " ", e.substr(0, 6));
            names.push_back(e.substr(6));
        }
    ASSERT_EQ(5u, names.size());
    // Strictly ascending neighbours also prove that no name occurs twice.
    for (size_t i = 1; i < names.size(); ++i)
        EXPECT_LT(names[i - 1], names[i]);
    EXPECT_EQ(1, rec_.count("ready"));
    EXPECT_TRUE(rec_.has("solo formed"));

    // A second creation notice in the team finder has no cell.
    rec_.clear();
    send(update(0, 100, 100, {{100, "Me", false}}, 3));
    EXPECT_EQ(0, rec_.count("ready"));
    EXPECT_EQ(Stage_TeamFinder, core()->getStage());

    Msg::Tmm::Tmm_JoinQueue_Notify(VK_HERE);
    EXPECT_EQ(Stage_MatchMaking, core()->getStage());
    EXPECT_TRUE(premade().countdownRunning());

    Data::Protocol::NET_CHAT_CL_GAME_LOBBY_JOINED_Packet joined;
    joined.teamSize = 5;
    Msg::HeroPick::Lobby_Joined_Notify(boost::make_shared<Data::Protocol::NET_CHAT_CL_GAME_LOBBY_JOINED_Packet>(joined),
                                       VK_HERE);
    EXPECT_EQ(Stage_HeroPicking, core()->getStage());
    // The joined lobby ends the wait, so the count-down that ran through the queue must have
    // stopped by now.
    EXPECT_FALSE(premade().countdownRunning());
    EXPECT_EQ(1u, DataPool::LogicState::heropickingState_->pickingActive);
}

TEST_F(PremadeTest, PremadeGroupOnMainMapSetsLeaderBitOnlyForTheLeader)
{
    // The player is account 100: he leads in the first pass and 200 leads in the second. That
    // order also shows that the leader bit set in the first pass does not survive into the second.
    for (uint32_t leader : {100u, 200u})
    {
        goTo(Stage_MainHall);
        Msg::TeamFinder::CoreTeamfinder_InitialStateSet_Invoke(PremadeProcess::Mode_MainMap, VK_HERE);
        EXPECT_TRUE(rec_.has("create 2 brackmoor ap|"));
        send(update(0, leader, leader, {{leader, "L", false}, {100, "Me", false}}));
        EXPECT_EQ(Stage_TeamFinder, core()->getStage());
        EXPECT_EQ(leader == 100u, DataPool::LogicState::role_->has(PlayerRole::GroupLeader)) << leader;
        EXPECT_TRUE(rec_.has("sys 0 Me"));
        // Without this, the lines of the first pass would satisfy the checks of the second.
        rec_.clear();
    }
}

TEST_F(PremadeTest, LeaveUpdatesByWhoLeftAndStage)
{
    // One leave update: the stage the player is in, the account that leaves, and the stage, signal
    // and notification that must follow. expectedSignal need only be among the recorded lines, not
    // be the only one.
    struct Case
    {
        int stage;
        uint32_t subject;
        int expectedStage;
        const char* expectedSignal;
        int expectedNote; // -1: none
    };
    // Account 100 is the player, 200 the leader and 300 another member. The player's own leave
    // ends in the hall without a notification. The leader's leave ends the group for everyone and
    // adds one. When 300 leaves, the player falls back to the team finder, and a notification
    // comes only if he was in match making.
    const Case cases[] = {
        {Stage_MatchMaking, 100, Stage_MainHall, "dismiss self", -1},
        {Stage_TeamFinder, 100, Stage_MainHall, "dismiss self", -1},
        // The leave of a team page whose group never came back (a rematch unanswered) is answered
        // in the hall.
        {Stage_MainHall, 100, Stage_MainHall, "dismiss self", -1},
        {Stage_TeamFinder, 200, Stage_MainHall, "dismiss leader", Data::NF_GroupDismissed},
        {Stage_HeroPicking, 200, Stage_MainHall, "quit pick", Data::NF_GroupDismissed},
        {Stage_MatchMaking, 300, Stage_TeamFinder, "sys 3 Other", Data::NF_MemberLeftMatchMaking},
        {Stage_TeamFinder, 300, Stage_TeamFinder, "sys 3 Other", -1},
        {Stage_HeroPicking, 300, Stage_TeamFinder, "quit pick", -1},
    };
    for (const Case& c : cases)
    {
        // Each case starts from a full group again, since the case before may have ended it.
        formGroup();
        goTo(c.stage);
        // Notifications of earlier cases can still be in the list, so a case that expects none
        // compares the size before and after instead of asking for an empty list.
        const size_t notesBefore = notificationCount();
        send(update(4, c.subject, 200, {}));
        EXPECT_EQ(c.expectedStage, core()->getStage()) << c.stage << "/" << c.subject;
        EXPECT_TRUE(rec_.has(c.expectedSignal)) << c.stage << "/" << c.subject;
        if (c.expectedNote >= 0)
            EXPECT_EQ(c.expectedNote, lastNotificationIndex()) << c.stage << "/" << c.subject;
        else
            EXPECT_EQ(notesBefore, notificationCount()) << c.stage << "/" << c.subject;
    }
}

TEST_F(PremadeTest, StatusOnlyUpdateChangesMembersInPlaceAndReadiesAgain)
{
    formGroup();
    // Two entries for three members: the list is not rebuilt, the player's ready flag was reset.
    send(update(2, 0, 200, {{0, "", true}, {0, "", false}}));
    // The entries carry neither account nor name, so only their place ties them to members. The
    // second one, not ready, falls on the player in slot 1; member 300 in slot 2 has no entry and
    // stays ready.
    const Data::TeamFinderStructure& team = *DataPool::LogicState::teamfinderState_;
    ASSERT_EQ(3u, team.members.size());
    EXPECT_EQ("Me", team.members[1]->nickname);
    EXPECT_FALSE(team.members[1]->ready);
    EXPECT_TRUE(team.members[2]->ready);
    // The player's flag came back as false, and that is answered with exactly one new ready
    // request.
    EXPECT_EQ(1, rec_.count("ready"));
}

TEST_F(PremadeTest, KickOfAnotherMemberKeepsTheStageAndOfThePlayerEndsTheGroup)
{
    formGroup();
    send(update(5, 300, 200, {}));
    EXPECT_EQ(Stage_TeamFinder, core()->getStage());
    EXPECT_TRUE(rec_.has("sys 1 Other"));
    // The group is not formed again in between: the second kick meets the same group after 300 has
    // gone.
    send(update(5, 100, 200, {}));
    EXPECT_EQ(Stage_MainHall, core()->getStage());
    EXPECT_EQ(Data::NF_KickedByLeader, lastNotificationIndex());
    EXPECT_TRUE(DataPool::LogicState::teamfinderState_->members.empty());
}

TEST_F(PremadeTest, QueueCountDownTakesTheFirstQueueTimeAndRestartsFromTheLatest)
{
    goTo(Stage_TeamFinder);
    Msg::Tmm::Tmm_JoinQueue_Notify(VK_HERE);
    poll();
    Data::MatchMakingStructure& queue = *DataPool::LogicState::matchmakingState_;
    // The count starts from the default of 40, and its first tick, which poll() runs at once,
    // takes it to 39.
    EXPECT_EQ(39u, queue.countDown);

    Msg::Tmm::Tmm_QueueUpdate_Notify(11, 90, VK_HERE);
    // The first queue time replaces the running count immediately instead of waiting for it to run
    // out.
    EXPECT_EQ(90u, queue.countDown);
    rec_.clear();
    tick();
    // The signal carries the count before it is lowered: 90 is announced, and 89 is left
    // afterwards. Comparing the whole list also shows that one second gives one signal.
    EXPECT_EQ(std::vector<std::string>{"cd 90 1"}, rec_.entries());
    EXPECT_EQ(89u, queue.countDown);

    Msg::Tmm::Tmm_QueueUpdate_Notify(11, 120, VK_HERE);
    // A later queue time is only stored. The running count goes on from 89, so the display does
    // not jump.
    EXPECT_EQ(89u, queue.countDown);
    EXPECT_EQ(120u, queue.queueTime);
    // 89 ticks take the count from 89 to exactly 0; the restart comes with the tick after that.
    tick(89);
    EXPECT_EQ(0u, queue.countDown);
    tick();
    // The tick that finds 0 puts in the latest queue time, 120, and announces it without lowering
    // it. The second number keeps counting through the restart: 1 + 89 + 1 ticks make 91.
    EXPECT_EQ(120u, queue.countDown);
    EXPECT_EQ("cd 120 91", rec_.entries().back());
}

TEST_F(PremadeTest, QueueTimeZeroFallsBackToForty)
{
    goTo(Stage_TeamFinder);
    Msg::Tmm::Tmm_JoinQueue_Notify(VK_HERE);
    Msg::Tmm::Tmm_QueueUpdate_Notify(11, 0, VK_HERE);
    // A count-down from 0 would have nothing to count, so the default takes the place of a zero
    // queue time.
    EXPECT_EQ(40u, DataPool::LogicState::matchmakingState_->queueTime);
}

TEST_F(PremadeTest, StopAndStartInOneBatchKeepsOneTickPerSecond)
{
    goTo(Stage_TeamFinder);
    Msg::Tmm::Tmm_JoinQueue_Notify(VK_HERE);
    poll();
    // Nothing polls the io_service between the stop and the start, so the restart happens before
    // any leftover of the old count-down could run. If the old one went on beside the new one, two
    // seconds would give four ticks instead of two.
    premade().stopCountDown();
    premade().startCountDown();
    rec_.clear();
    tick();
    tick();
    int ticks = 0;
    for (const std::string& e : rec_.entries())
        ticks += e.compare(0, 3, "cd ") == 0;
    EXPECT_EQ(2, ticks);
}

TEST_F(PremadeTest, BanCountsDownOncePerSecondToZero)
{
    goTo(Stage_MainHall);
    // The first argument is the reason and the second the wait in seconds, here a ban of three
    // seconds.
    Msg::Tmm::Tmm_FailedToJoin_Notify(4, 3, VK_HERE);
    EXPECT_TRUE(rec_.has("failed 4 3"));
    poll();
    // Five seconds are more than the ban lasts. The exact list below therefore also proves that
    // nothing follows "ban 0", neither a repeated zero nor a negative value.
    tick(5);
    std::vector<std::string> bans;
    for (const std::string& e : rec_.entries())
        if (e.compare(0, 4, "ban ") == 0)
            bans.push_back(e);
    EXPECT_EQ((std::vector<std::string>{"ban 3", "ban 2", "ban 1", "ban 0"}), bans);
    EXPECT_EQ(Stage_MainHall, core()->getStage());
}

TEST_F(PremadeTest, WaitsPastTheSignedRangeShowAsTheLongestWaitNotANegativeOne)
{
    goTo(Stage_MainHall);
    // 0x80000000 is 2147483648, one more than a signed int can hold, and 0xFFFFFFFF would turn
    // into -1 in a plain conversion. Both must arrive as 2147483647.
    Msg::Tmm::Tmm_FailedToJoin_Notify(8, 0x80000000u, VK_HERE);
    Msg::Tmm::Tmm_FailedToJoin_Notify(4, 0xFFFFFFFFu, VK_HERE);
    poll();
    // The whole wait cannot be stepped through, so the first two values must be enough to show the
    // direction.
    tick(2);
    EXPECT_TRUE(rec_.has("failed 8 2147483647"));
    EXPECT_TRUE(rec_.has("failed 4 2147483647"));
    std::vector<std::string> bans;
    for (const std::string& e : rec_.entries())
        if (e.compare(0, 4, "ban ") == 0)
            bans.push_back(e);
    // The ban counts down from the longest wait instead of ending at once on a negative one.
    ASSERT_GE(bans.size(), 2u);
    EXPECT_EQ("ban 2147483647", bans[0]);
    EXPECT_EQ("ban 2147483646", bans[1]);
}

TEST_F(PremadeTest, RoomRefusalGoesOnlyToTheRoomScreens)
{
    int room = -1;
    rec_.keep(Msg::PublicRoom::Uilogic2UiFailToJoinRoom.connect([&](int r) { room = r; }));
    goTo(Stage_MainHall);
    // Starts a count-down before the player enters the room, so that the last check can show that
    // a room refusal leaves it alone.
    Msg::TeamFinder::CoreTeamfinder_onSinglePlayer_Invoke(PremadeProcess::Mode_MainMap, VK_HERE);
    goTo(Stage_PublicRoom);
    Msg::Tmm::Tmm_FailedToJoin_Notify(11, 0, VK_HERE);
    EXPECT_EQ(11, room);
    // The same refusal must not reach the team finder screen as well, or the player would be told
    // twice.
    EXPECT_FALSE(rec_.has("failed 11 0"));
    EXPECT_TRUE(premade().countdownRunning());
}

TEST_F(PremadeTest, BotsWithFewerThanFiveDistinctNamesUseWhatThereIs)
{
    writeConfig(commonIni(), "Aldric|Aldric|Brenna");
    premade().setBots();
    // The doubled name counts once, and the slots stay without gaps: two distinct names fill slots
    // 0 and 1, and no request is sent for slots 2 to 4.
    EXPECT_EQ((std::vector<std::string>{"bot 0 Aldric", "bot 1 Brenna"}), rec_.entries());
    rec_.clear();
    writeConfig(commonIni(), "");
    premade().setBots();
    EXPECT_TRUE(rec_.entries().empty());
}

TEST_F(PremadeTest, InvitationAcceptedInTheMainHallJoinsTheGroup)
{
    goTo(Stage_MainHall);
    Data::Protocol::NET_CHAT_CL_TMM_GROUP_INVITE_Packet invite;
    invite.inviter.name = "Inviter";
    invite.inviter.accountId = 500;
    Msg::Tmm::Tmm_Invite_Notify(invite, VK_HERE);
    ASSERT_EQ(1u, notificationCount());
    EXPECT_TRUE(DataPool::LogicState::notificationState_->notifications.back()->acceptable());

    // The player is made a leader beforehand, so the zero role after accepting shows that the old
    // role was cleared and was not merely unset from the start.
    DataPool::LogicState::role_->set(PlayerRole::GroupLeader);
    Msg::TeamFinder::CoreTeamfinder_AcceptInvite_Invoke("Inviter", VK_HERE);
    EXPECT_TRUE(rec_.has("join 9.9.9.9 Inviter"));
    EXPECT_EQ(0u, DataPool::LogicState::role_->get());

    rec_.clear();
    // Accepting only asks to join. This update, with the player himself as its subject, brings him
    // into the team finder, where he is readied at once.
    send(update(3, 100, 500, {{500, "Inviter", true}, {100, "Me", false}}));
    EXPECT_EQ(Stage_TeamFinder, core()->getStage());
    EXPECT_TRUE(rec_.has("switch"));
    EXPECT_TRUE(rec_.has("ready"));
    EXPECT_TRUE(rec_.has("sys 2 Me"));
}

TEST_F(PremadeTest, InvitationInTheTeamFinderIsListedDisabledAndCannotBeAccepted)
{
    formGroup();
    Data::Protocol::NET_CHAT_CL_TMM_GROUP_INVITE_Packet invite;
    invite.inviter.name = "Inviter";
    invite.inviter.accountId = 500;
    Msg::Tmm::Tmm_Invite_Notify(invite, VK_HERE);
    ASSERT_EQ(1u, notificationCount());
    EXPECT_FALSE(DataPool::LogicState::notificationState_->notifications.back()->acceptable());
    // The accept names a listed inviter and must still send no join request, so being disabled is
    // more than a matter of display.
    Msg::TeamFinder::CoreTeamfinder_AcceptInvite_Invoke("Inviter", VK_HERE);
    EXPECT_TRUE(rec_.entries().empty());
    EXPECT_EQ(Stage_TeamFinder, core()->getStage());
}

TEST_F(PremadeTest, InvitationFromABlockedPlayerIsDropped)
{
    // The block list is keyed by account id, and 500 is the inviter's id below.
    DataPool::LogicState::chatState_->bannedUsers[500].name = "Inviter";
    Data::Protocol::NET_CHAT_CL_TMM_GROUP_INVITE_Packet invite;
    invite.inviter.name = "Inviter";
    invite.inviter.accountId = 500;
    // Both stages are tried because they treat an invitation differently: it can be accepted in
    // the hall and is listed as disabled in the team finder. A blocked sender must appear in
    // neither.
    for (int stage : {Stage_MainHall, Stage_TeamFinder})
    {
        goTo(stage);
        Msg::Tmm::Tmm_Invite_Notify(invite, VK_HERE);
    }
    EXPECT_EQ(0u, notificationCount());
}

TEST_F(PremadeTest, InvitingFriendsFromTheMainHallCreatesTheGroupFirst)
{
    goTo(Stage_MainHall);
    Msg::TeamFinder::CoreTeamfinder_NewInvite_Invoke({"Ann", "Bob"}, VK_HERE);
    // The whole list is compared because the order matters: the group must be requested before
    // anyone is invited into it. The names follow in the order given.
    EXPECT_EQ((std::vector<std::string>{"create 2 brackmoor ap|", "switch", "invite Ann", "invite Bob"}), rec_.entries());
    EXPECT_EQ(Stage_MainHall, core()->getStage());
}

TEST_F(PremadeTest, InvitingWhileQueuedOnlyAddsANotice)
{
    goTo(Stage_MatchMaking);
    Msg::TeamFinder::CoreTeamfinder_NewInvite_Invoke({"Ann"}, VK_HERE);
    // A queued group takes nobody in, so the request must not go out; the player gets a
    // notification instead.
    EXPECT_FALSE(rec_.has("invite Ann"));
    EXPECT_EQ(Data::NF_CannotInviteInGroup, lastNotificationIndex());
}

TEST_F(PremadeTest, SignalsAfterCleanUpReachNoDeletedProcess)
{
    // TearDown calls cleanUP again after this test, so the core has to bear being cleaned up
    // twice.
    core()->cleanUP();
    DataPool::LogicState::allocateRecords();
    // The processes are gone with their connections: nothing runs, nothing crashes.
    send(update(0, 100, 100, {{100, "Me", false}}));
    Msg::TeamFinder::CoreTeamfinder_onSinglePlayer_Invoke(PremadeProcess::Mode_MainMap, VK_HERE);
    tick(2);
    // The recorder is still connected, so an answer from a process that had stayed on the bus
    // would show up here.
    EXPECT_TRUE(rec_.entries().empty());
}
