// Custom rooms, match statistics and notification answers.
#include "tmm/ProcessFixture.h"

#include "Data/GeneralNotification.h"
#include "Data/MatchStateInfo.h"
#include "Data/NET_CHAT_CL_GAME_LOBBY_INVITE_Packet.h"
#include "Msg/GameStatMsg.h"
#include "Msg/HeroPick.h"
#include "Msg/Notfication.h"
#include "Msg/PublicRoom.h"
#include "Msg/TeamFinder.h"

#include <vector>

using namespace process;

// Drives the lobby's handlers for custom rooms, match statistics and notifications by emitting the
// signals the chat server, the statistics source or the UI would raise. SetUp hooks the outgoing
// signals, so each one the handlers raise leaves a short text in the shared recorder. Tests pick a
// stage with goTo, emit one or more input signals, then compare the recorder, the current stage
// and the global DataPool::LogicState. The outcome often depends on the stage, and a handled
// signal may itself change it, so a test that repeats an input has to set the stage again first.
class RoomStatsNotificationTest : public logic2test::ProcessTest
{
protected:
    void SetUp() override
    {
        ProcessTest::SetUp();
        namespace R = Msg::PublicRoom;
        // Hooks one signal whose payload is an untyped pointer. A null payload is recorded as the
        // name plus " empty", so a match on the plain name also shows that a payload was passed
        // on. The inner handler copies the name because the string built for the call is gone by
        // the time the signal fires.
        auto record = [this](Msg::Signal<void(boost::shared_ptr<void>, VK_LOCATION_ARGS)>& s, const std::string& name) {
            rec_.keep(s.connect([this, name](boost::shared_ptr<void> p, VK_LOCATION_ARGS) { rec_.add(name + (p ? "" : " empty")); }));
        };
        record(R::Uilogic2UiCreateGameRoomAsInvitee, "invitee");
        record(R::Uilogic2UiCreateGameRoomAsInviter, "inviter");
        record(R::Uilogic2ServerPlayerQuit, "player quit");
        record(R::Uilogic2ServerKickPlayer, "kick");
        rec_.keep(R::Uilogic2UiShowAllTitles.connect([this](VK_LOCATION_ARGS) { rec_.add("titles"); }));
        rec_.keep(R::Uilogic2ServerLeftGameRoom.connect([this](VK_LOCATION_ARGS) { rec_.add("left room"); }));
        // The payload carries no type of its own: the cast holds only while the sender puts a
        // std::string in it. Recording the text lets a test tell which player was invited.
        rec_.keep(R::Uilogic2ServerInvitePlayer.connect([this](boost::shared_ptr<void> p, VK_LOCATION_ARGS) {
            rec_.add("invite " + *boost::static_pointer_cast<std::string>(p));
        }));
        rec_.keep(Msg::HeroPick::UIHeroPicking_CloseReadyTimer_Notify.connect([this](VK_LOCATION_ARGS) { rec_.add("close"); }));
        rec_.keep(Msg::GameStatMsg::UI_MatchStat_Ready_Notify.connect(
            [this](bool ok, int code) { rec_.add(std::string(ok ? "stats ok " : "stats failed ") + std::to_string(code)); }));
        rec_.keep(Msg::Notfication::UINotification_RemoveNotification_Notify.connect(
            [this](const std::string&, VK_LOCATION_ARGS) { rec_.add("removed"); }));
    }

    // Emits an invitation as if it came from the chat server. Only the account id varies between
    // calls. The inviter name stays "Host", which differs from the name stored in the block list,
    // so a block on 66 cannot come from matching names.
    static void roomInvitation(uint32_t from)
    {
        boost::shared_ptr<Data::Protocol::NET_CHAT_CL_GAME_LOBBY_INVITE_Packet> invite =
            boost::make_shared<Data::Protocol::NET_CHAT_CL_GAME_LOBBY_INVITE_Packet>();
        invite->inviter.accountId = from;
        invite->inviter.name = "Host";
        invite->roomText2 = "Room";
        Msg::PublicRoom::Server2UilogicReceiveInvitaion(invite, VK_HERE);
    }
    static Data::NotificationStructure::List& notes() { return DataPool::LogicState::notificationState_->notifications; }
};

// The list is not emptied between the steps, so the counts build up: 0 after the main hall, 1
// after the team finder, 2 after the statistics page. Only the last step, with the unblocked
// inviter 67, also moves the stage.
TEST_F(RoomStatsNotificationTest, RoomInvitationsByStageAndBlockList)
{
    DataPool::LogicState::chatState_->bannedUsers[66].name = "Blocked";
    goTo(Stage_MainHall);
    roomInvitation(66);
    EXPECT_TRUE(notes().empty());

    goTo(Stage_TeamFinder);
    roomInvitation(66); // listed even from a blocked inviter, but disabled
    ASSERT_EQ(1u, notes().size());
    EXPECT_FALSE(notes().back()->acceptable());
    EXPECT_EQ(Stage_TeamFinder, core()->getStage());

    goTo(Stage_MatchStat);
    roomInvitation(67);
    ASSERT_EQ(2u, notes().size());
    EXPECT_TRUE(notes().back()->acceptable());
    EXPECT_EQ(Stage_MainHall, core()->getStage());
}

TEST_F(RoomStatsNotificationTest, RoomAnswerDuringHeroPickStopsItAndShowsTheRoom)
{
    goTo(Stage_HeroPicking);
    // Set by hand so that the 0 checked below shows the room answer cleared it.
    DataPool::LogicState::heropickingState_->pickingActive = 1;
    Msg::PublicRoom::Server2UilogicCreateGameRoom(boost::make_shared<int>(1), VK_HERE);
    // Compares the whole list, so order matters and extra entries fail: the hero pick is closed
    // first, then the titles are shown, then the room.
    EXPECT_EQ((std::vector<std::string>{"close", "titles", "invitee"}), rec_.entries());
    EXPECT_EQ(0u, DataPool::LogicState::heropickingState_->pickingActive);
    EXPECT_EQ(Stage_PublicRoom, core()->getStage());
}

TEST_F(RoomStatsNotificationTest, RoomRequestsForwardAndChangeStages)
{
    // A kick request goes out whatever the stage.
    goTo(Stage_MainHall);
    Msg::PublicRoom::Ui2UilogicKickPlayer(boost::make_shared<int>(1), VK_HERE);
    EXPECT_TRUE(rec_.has("kick"));

    goTo(Stage_PublicRoom);
    // Three names go in but only the first becomes a room invitation: Ann is recorded once and Bob
    // not at all.
    Msg::TeamFinder::CoreTeamfinder_NewInvite_Invoke({"Ann", "Bob", "Cid"}, VK_HERE);
    EXPECT_EQ(1, rec_.count("invite Ann"));
    EXPECT_FALSE(rec_.has("invite Bob"));

    Msg::PublicRoom::Ui2UilogicPlayerQuit(boost::make_shared<int>(1), VK_HERE);
    EXPECT_TRUE(rec_.has("player quit"));
    EXPECT_EQ(Stage_MainHall, core()->getStage());

    goTo(Stage_MatchStat);
    Msg::PublicRoom::Ui2UilogicLeftGameRoom(VK_HERE);
    EXPECT_TRUE(rec_.has("left room"));
    EXPECT_EQ(Stage_MainHall, core()->getStage());
}

TEST_F(RoomStatsNotificationTest, StatisticsAreCopiedAndTheStageMovesToTheStatisticsPage)
{
    goTo(Stage_BackFromGame);
    boost::shared_ptr<Data::Protocol::MatchStateInfo> stats = boost::make_shared<Data::Protocol::MatchStateInfo>();
    stats->map = "duskhollow";
    stats->matchId = "42";
    Msg::GameStatMsg::MatchStat_Ready_Notify(true, stats, 0);
    EXPECT_EQ(Stage_MatchStat, core()->getStage());
    EXPECT_EQ("duskhollow", DataPool::LogicState::matchStatStructure_->map);
    EXPECT_EQ("42", DataPool::LogicState::matchStatStructure_->matchId);
    EXPECT_EQ("Me", DataPool::LogicState::upgradesWindowStructure_->playerName());
    EXPECT_TRUE(rec_.has("stats ok 0"));

    // Outside the back-from-game stage nothing happens.
    rec_.clear();
    // The first result already moved the stage to the statistics page, so this one arrives in the
    // wrong stage. Its map is not set, so had it been taken, "duskhollow" would have been lost.
    Msg::GameStatMsg::MatchStat_Ready_Notify(true, boost::make_shared<Data::Protocol::MatchStateInfo>(), 0);
    EXPECT_TRUE(rec_.entries().empty());
    EXPECT_EQ("duskhollow", DataPool::LogicState::matchStatStructure_->map);
}

// The screens load the record on the GUI thread and read it later: the next match's statistics
// replace it, never change the one a screen holds.
TEST_F(RoomStatsNotificationTest, ARecordAScreenHoldsKeepsItsMatchWhenTheNextOneArrives)
{
    // Delivers one match's statistics. It returns to the back-from-game stage each time because
    // the previous delivery left it, and results arriving elsewhere are dropped.
    const auto arrive = [this](const std::string& id, const std::string& map, const std::string& player) {
        goTo(Stage_BackFromGame);
        boost::shared_ptr<Data::Protocol::MatchStateInfo> stats = boost::make_shared<Data::Protocol::MatchStateInfo>();
        stats->matchId = id;
        stats->map = map;
        stats->players[3].accountId = player;
        stats->killsByTeam["1"] = 7;
        Msg::GameStatMsg::MatchStat_Ready_Notify(true, stats, 0);
    };
    arrive("42", "duskhollow", "1001");
    // Takes shared ownership of the current record, as a screen would. A reference to the global
    // pointer would follow it to match 43 and prove nothing. The atomic load matters where another
    // thread may swap the pointer meanwhile.
    const boost::shared_ptr<Data::MatchStatStructure> held =
        boost::atomic_load(&DataPool::LogicState::matchStatStructure_);
    arrive("43", "brackmoor", "1002");
    EXPECT_EQ("42", held->matchId);
    EXPECT_EQ("duskhollow", held->map);
    EXPECT_EQ("1001", held->players[3].accountId);
    EXPECT_EQ("43", DataPool::LogicState::matchStatStructure_->matchId);
    EXPECT_EQ("1002", DataPool::LogicState::matchStatStructure_->players[3].accountId);
}

TEST_F(RoomStatsNotificationTest, FailedStatisticsKeepThePreviousMatchAndStillMoveOn)
{
    DataPool::LogicState::matchStatStructure_->map = "previous";
    goTo(Stage_BackFromGame);
    // A failure comes with a null record, so nothing can be copied from it. The error code still
    // reaches the UI, and the stage moves on as it does after a success.
    Msg::GameStatMsg::MatchStat_Ready_Notify(false, boost::shared_ptr<Data::Protocol::MatchStateInfo>(), 404);
    EXPECT_EQ(Stage_MatchStat, core()->getStage());
    EXPECT_EQ("previous", DataPool::LogicState::matchStatStructure_->map);
    EXPECT_TRUE(rec_.has("stats failed 404"));
}

TEST_F(RoomStatsNotificationTest, GameLinkPortIsKeptForTheCommandLine)
{
    Msg::GameStatMsg::GameIPC_Ready_Notify(4100, VK_HERE);
    // The later port replaces the earlier one: 4100, then 4200, leaves 4200.
    Msg::GameStatMsg::GameIPC_Ready_Notify(4200, VK_HERE);
    EXPECT_EQ(4200u, DataPool::LogicState::gameStatStructure_->gameLinkPort);
}

TEST_F(RoomStatsNotificationTest, ConfirmRemovesOnceAndFadeOutKeeps)
{
    boost::shared_ptr<Data::Notification> first = boost::make_shared<Data::GeneralNotification>(2u);
    boost::shared_ptr<Data::Notification> second = boost::make_shared<Data::GeneralNotification>(4u);
    DataPool::LogicState::notificationState_->addNotification(VK_HERE, first);
    DataPool::LogicState::notificationState_->addNotification(VK_HERE, second);

    Msg::Notfication::Core_NotificationFadeout_Invoke(first, VK_HERE);
    EXPECT_EQ(2u, notes().size());
    Msg::Notfication::Core_NotificationConfirmed_Invoke(first, VK_HERE);
    // The first confirmation already took the entry out, so the repeat finds nothing to remove and
    // "removed" stays at one.
    Msg::Notfication::Core_NotificationConfirmed_Invoke(first, VK_HERE);
    EXPECT_EQ(1, rec_.count("removed"));
    ASSERT_EQ(1u, notes().size());
    EXPECT_EQ(second, notes().front());
    Msg::Notfication::Core_NotificationIgnored_Invoke(second, VK_HERE);
    EXPECT_TRUE(notes().empty());
    // An empty pointer has to be tolerated. There is no expectation here: the test passes if the
    // call returns normally.
    Msg::Notfication::Core_NotificationIgnored_Invoke(boost::shared_ptr<Data::Notification>(), VK_HERE);
}

namespace {

// Records which description the notification asked the view to show.
class RecordingView : public Data::NotificationView
{
public:
    void setDescriptionIndex(int index) override { indexes.push_back(index); }
    std::vector<int> indexes;
};

} // namespace

TEST_F(RoomStatsNotificationTest, DescriptionIndexOutsideTheTextTableShowsNoText)
{
    RecordingView view;
    Data::GeneralNotification(Data::NF_MessageSendFailed).post(&view);
    Data::GeneralNotification(99).post(&view);
    // One entry for two posts: index 99 leads to no call on the view at all, rather than a call
    // with a substitute index. The braces build a vector holding that single value, where
    // parentheses would give that many zeros.
    EXPECT_EQ(std::vector<int>{Data::NF_MessageSendFailed}, view.indexes);
}
