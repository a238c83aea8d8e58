// The road from a widget to the bus and the windows: a slot adapter, reached through its Qt
// meta-object like a connection would, turns its texts into UTF-8 and calls its controller; the
// controller drives the windows and sends its request with its own location.
#include <QMetaObject>
#include <QString>
#include <boost/make_shared.hpp>
#include <functional>

#include "BridgeFixture.h"
#include "BusRecorder.h"
#include "Controllers/SlotsChatWindow.h"
#include "Controllers/SlotsHeroPickWindow.h"
#include "Controllers/SlotsMainWindow.h"
#include "Controllers/SlotsMatchWindow.h"
#include "Data/ClientInfo.h"
#include "config/TextFilter.h"

// Its own namespace: the tests compile in batches, where a name may repeat from file to file.
namespace controller_test_file {


using fakes::call;

namespace {

// A name in three scripts: the slots must hand it on as UTF-8 bytes.
const QString kName = QString::fromUtf8(u8"Åsa李🙂");
// The characters take from one to four bytes each, and the last one is a surrogate pair inside a
// QString, so a detour through Latin-1 would lose part of the name. A std::string takes a u8
// literal only before C++20, where the literal's type changes to char8_t.
const std::string kNameUtf8 = u8"Åsa李🙂";

// Puts the real controllers between slot adapters and fake windows. Window calls and bus requests
// end up in the one journal of the base fixture, which is why the tests can compare a single
// ordered list.
class ControllerTest : public BridgeFixture
{
protected:
    // The base must come first: it creates the UILogic and the state records that the tests work
    // on. The two words set here are what the filter cases below rely on, one in Latin letters and
    // one that is a single three-byte character.
    void SetUp() override
    {
        BridgeFixture::SetUp();
        SingletonT<config::TextFilter>::getInstance()->setWords({L"dirt", L"坏"});
    }
    void TearDown() override
    {
        // The filter is a singleton that this fixture does not destroy, so the words would stay in
        // force for later tests of the same process.
        SingletonT<config::TextFilter>::getInstance()->setWords({});
        BridgeFixture::TearDown();
    }

    // The slot is found by name at run time, so a misspelt name or a wrong Q_ARG type shows up as
    // a failed assertion and not as a compile error. The direct connection runs the slot before
    // invoke() returns, so the journal can be read at once and the Q_ARG temporaries are still
    // alive. ASSERT_TRUE leaves only this helper; the calling test goes on.
    template <class... A>
    void invoke(QObject& target, const char* slot, A... args)
    {
        ASSERT_TRUE(QMetaObject::invokeMethod(&target, slot, Qt::DirectConnection, args...)) << slot;
    }

    // Replaces the whole set of role bits, so passing 0 takes all roles away.
    void setRole(uint32_t bits) { DataPool::LogicState::role_->set(bits); }
    // Appends without looking for an equal nickname. Only the nickname is filled in, as the tests
    // tell members apart by name alone.
    void addMember(const std::string& nickname)
    {
        boost::shared_ptr<Data::ClientInfo> m = boost::make_shared<Data::ClientInfo>();
        m->nickname = nickname;
        DataPool::LogicState::teamfinderState_->members.push_back(m);
    }
    // The membership belongs to the group, the name and status to the one user record of the id.
    // Adding the same id to a second group therefore overwrites that shared record with the values
    // given last.
    void addBuddy(const std::string& group, const std::string& id, const std::string& name, uint8_t status)
    {
        Data::ChatStructure& chat = *DataPool::LogicState::chatState_;
        chat.buddyGroups[group].members.insert(id);
        Data::UserBasicInfo& u = chat.users[id];
        u.name = name;
        u.status = status;
    }

    // The journal comes from w in the base class, which is constructed before the members here and
    // destroyed after them. The recorder listens before SetUp runs, so a request sent during SetUp
    // would be in the journal too.
    BusRecorder bus{w.journal};
    SlotsChatWindow chatSlots;
    SlotsMainWindow mainSlots;
    SlotsMatchWindow matchSlots;
    SlotsHeroPickWindow pickSlots;
};

// One line of the table: act does the clicks, expected is the complete journal afterwards, in
// order. The expected texts are built with the table, before the first act runs.
struct Row
{
    const char* name;
    std::function<void()> act;
    std::vector<std::string> expected;
};

// The argument must be a string literal, because the macros work by joining adjacent literals:
// "bus.X(true)" CHAT("op") becomes "bus.X(true) by ChatWindowModelController::op". After call(),
// which gives a string object, a plus sign is needed.
#define CHAT(op) " by ChatWindowModelController::" op
#define MAIN(op) " by MainWindowModelController::" op
#define MATCH(op) " by MatchWindowModelController::" op
#define PICK(op) " by HeroPickWindowModelController::" op

// The operation in the expected location is the one that sends the request, and it need not bear
// the slot's name or sit in the same window's controller: onAddBuddyAsFriend of the chat window
// ends in MatchWindowModelController::on_AddPlayerAsFriend.
TEST_F(ControllerTest, EachSlotCallsItsControllerWithUtf8TextAndEachRequestCarriesItsLocation)
{
    const QString name = kName;
    // The same pointer goes into the slots and into the expected texts, so the rows can check that
    // the notification arrives as it was handed in.
    boost::shared_ptr<Data::Notification> notice = boost::make_shared<Data::Notification>();
    // Not const, because onReport is called with a std::string& argument, which needs a named
    // string that may be changed.
    std::string reason = u8"説明";
    const std::vector<Row> rows = {
        // Chat window.
        {"buddyDoubleClicked", [&] { invoke(chatSlots, "buddyDoubleClicked", Q_ARG(QString, name)); },
         {call("chat.openBuddyChat", kNameUtf8), "chat.showChatPopup()",
          "bus.CoreBuddy_ChatMsgCheck_Invoke(true)" CHAT("buddyDoubleClicked")}},
        {"searchUserFrmNet", [&] { invoke(chatSlots, "searchUserFrmNet", Q_ARG(QString, name)); },
         {call("bus.ChatUserInfo_Get_Invoke", kNameUtf8) + CHAT("searchUserFrmNet")}},
        {"searchUserFrmNet empty", [&] { invoke(chatSlots, "searchUserFrmNet", Q_ARG(QString, QString())); }, {}},
        {"popupCloseBtnClicked", [&] { invoke(chatSlots, "popupCloseBtnClicked"); },
         {"chat.hideChatPopup()", "bus.CoreBuddy_ChatMsgCheck_Invoke(false)" CHAT("popupCloseBtnClicked")}},
        {"popupMessageSendClicked",
         [&] { invoke(chatSlots, "popupMessageSendClicked", Q_ARG(QString, name), Q_ARG(QString, QString("hello"))); },
         {call("bus.CoreBuddy_MsgSend_Invoke", kNameUtf8, std::string("hello")) + CHAT("popupMessageSendClicked")}},
        {"popupChatTabChanged", [&] { invoke(chatSlots, "popupChatTabChanged", Q_ARG(QString, name)); },
         {call("bus.CoreBuddy_ChatChange_Invoke", kNameUtf8) + CHAT("popupChatTabChanged")}},
        {"onFriendDeleteTriggered", [&] { invoke(chatSlots, "onFriendDeleteTriggered", Q_ARG(QString, name)); },
         {call("bus.ChatBuddy_Remove_Invoke", kNameUtf8) + CHAT("onFriendDeleteTriggered")}},
        {"onAddBuddyAsFriend", [&] { invoke(chatSlots, "onAddBuddyAsFriend", Q_ARG(QString, name)); },
         {call("bus.ChatBuddy_Add_Invoke", kNameUtf8) + MATCH("on_AddPlayerAsFriend")}},
        {"onInviteFriendToGame", [&] { invoke(chatSlots, "onInviteFriendToGame", Q_ARG(QString, name)); },
         {call("bus.CoreTeamfinder_NewInvite_Invoke", std::vector<std::string>{kNameUtf8}) + CHAT("onInviteFriendToGame")}},
        {"buddyClicked, buddyTabSelected, groupTabSelected do nothing",
         [&] {
             // The empty expected list covers the doing nothing; invoke() still fails if one of
             // the three slots cannot be found.
             invoke(chatSlots, "buddyClicked");
             invoke(chatSlots, "buddyTabSelected");
             invoke(chatSlots, "groupTabSelected");
         },
         {}},
        // Hero pick.
        {"on_HeroLabelSelection select then confirm",
         [&] {
             // The last argument reaches the request unchanged. Both clicks send the same signal,
             // and only the 0 or 1 at its end tells selecting from confirming.
             invoke(pickSlots, "on_HeroLabelSelection", Q_ARG(std::string, kNameUtf8), Q_ARG(std::string, "skin"),
                    Q_ARG(int, 0));
             invoke(pickSlots, "on_HeroLabelSelection", Q_ARG(std::string, kNameUtf8), Q_ARG(std::string, "skin"),
                    Q_ARG(int, 1));
         },
         {call("bus.CoreLobbyHero_Select_Invoke", kNameUtf8, std::string("skin"), 0) + PICK("on_HeroLabelSelection"),
          call("bus.CoreLobbyHero_Select_Invoke", kNameUtf8, std::string("skin"), 1) + PICK("on_HeroLabelSelection")}},
        {"on_SkinSelectionFinished",
         [&] {
             // These slots take std::string and not QString, so no text conversion lies on this
             // road. A direct call hands the arguments over by address, which spares registering
             // std::string as a meta type; a queued call would need that.
             invoke(pickSlots, "on_SkinSelectionFinished", Q_ARG(std::string, "Lumen"), Q_ARG(std::string, "gold"));
         },
         {call("bus.CoreLobbyHeroSkin_Select_Invoke", std::string("Lumen"), std::string("gold")) +
          PICK("on_SkinSelectionFinished")}},
        {"on_StrategyChatSend", [&] { invoke(pickSlots, "on_StrategyChatSend", Q_ARG(std::string, "mid")); },
         {call("bus.CoreHeroCurrentChannel_SendMsg_Invoke", std::string("mid")) + PICK("on_StrategyChatSend")}},
        // Main window.
        {"on_PublicRoomBtn_click", [&] { invoke(mainSlots, "on_PublicRoomBtn_click"); }, {"main.showGameRoomPage()"}},
        {"on_TrainingCampBtn_click", [&] { invoke(mainSlots, "on_TrainingCampBtn_click"); },
         {"main.showTrainingCampPage()"}},
        {"on_GamePageBackToHall_click", [&] { invoke(mainSlots, "on_GamePageBackToHall_click"); },
         {"main.showMainHall()"}},
        {"on_ReconnectToGame_click", [&] { invoke(mainSlots, "on_ReconnectToGame_click"); },
         {"bus.CoreCheckGame_Reconnect_Invoke(true)" MAIN("on_ReconnectToGame_click")}},
        {"on_GameDisconnectReturn_Clicked", [&] { invoke(mainSlots, "on_GameDisconnectReturn_Clicked"); },
         {"bus.CoreTeamfinder_PlayerLeft_Invoke()" MAIN("on_GameDisconnectReturn_Clicked"),
          "bus.CoreCheckGame_Reconnect_Invoke(false)" MAIN("on_GameDisconnectReturn_Clicked"),
          "main.returnToLobby()"}},
        {"on_BackToHallConfirm_click", [&] { invoke(mainSlots, "on_BackToHallConfirm_click"); },
         {"bus.CoreTeamfinder_PlayerLeft_Invoke()" MAIN("on_BackToHallConfirm_click"),
          "bus.CoreStopReconnect_Check_Invoke()" MAIN("on_BackToHallConfirm_click"), "main.returnToLobby()"}},
        {"on_FailToJoinConfirm_click", [&] { invoke(mainSlots, "on_FailToJoinConfirm_click"); },
         {"main.showMainHall()", "bus.CoreTeamfinder_StopBannerTimer_Invoke()" MAIN("on_FailToJoinConfirm_click")}},
        {"on_SoloGame_CloseButton_click leaves the queue before the team",
         [&] { invoke(mainSlots, "on_SoloGame_CloseButton_click"); },
         {"bus.CoreTeamfinder_LeftQueue_Invoke()" MAIN("on_SoloGame_CloseButton_click"),
          "bus.CoreTeamfinder_PlayerLeft_Invoke()" MAIN("on_SoloGame_CloseButton_click")}},
        {"acceptNotification",
         [&] { invoke(mainSlots, "acceptNotification", Q_ARG(boost::shared_ptr<Data::Notification>, notice)); },
         {call("bus.Core_NotificationConfirmed_Invoke", notice) + MAIN("on_Notification_ConfirmButton_Clicked")}},
        {"rejectNotification",
         [&] { invoke(mainSlots, "rejectNotification", Q_ARG(boost::shared_ptr<Data::Notification>, notice)); },
         {call("bus.Core_NotificationIgnored_Invoke", notice) + MAIN("on_Notification_CancelButton_Clicked")}},
        {"on_NotificationList_ConfirmButton_Clicked",
         [&] {
             // The list's buttons share the controller operations of acceptNotification and
             // rejectNotification, so the expected location is the same as in those rows.
             invoke(mainSlots, "on_NotificationList_ConfirmButton_Clicked",
                    Q_ARG(boost::shared_ptr<Data::Notification>, notice));
         },
         {call("bus.Core_NotificationConfirmed_Invoke", notice) + MAIN("on_Notification_ConfirmButton_Clicked")}},
        {"on_NotificationList_CancelButton_Clicked",
         [&] {
             invoke(mainSlots, "on_NotificationList_CancelButton_Clicked",
                    Q_ARG(boost::shared_ptr<Data::Notification>, notice));
         },
         {call("bus.Core_NotificationIgnored_Invoke", notice) + MAIN("on_Notification_CancelButton_Clicked")}},
        {"on_QuitAppConfirm_click outside a room", [&] { invoke(mainSlots, "on_QuitAppConfirm_click"); },
         {"bus.CoreApp_AboutToQuit_Invoke()" MAIN("on_QuitAppConfirm_click"), "main.hideMainWindow()"}},
        {"on_QuitAppConfirm_click inside a room leaves it first",
         [&] {
             // Set inside the action because the loop resets the role just before it. With the
             // InRoom bit the room is left and its page shown before the quit request goes out.
             setRole(PlayerRole::InRoom);
             invoke(mainSlots, "on_QuitAppConfirm_click");
         },
         {"main.leaveRoom()", "main.showGameRoomPage()", "bus.CoreApp_AboutToQuit_Invoke()" MAIN("on_QuitAppConfirm_click"),
          "main.hideMainWindow()"}},
        {"onReport",
         [&] {
             // Four different numbers, so that two swapped arguments would change the recorded
             // text.
             invoke(mainSlots, "onReport", Q_ARG(unsigned int, 9u), Q_ARG(unsigned int, 1u), Q_ARG(unsigned int, 2u),
                    Q_ARG(unsigned int, 3u), Q_ARG(std::string&, reason));
         },
         {call("bus.ChatReport_Invoke", 9u, 1u, 2u, 3u, reason) + MAIN("onReport")}},
        // Match window.
        {"on_TeamMatch_StartGameButton_Clicked", [&] { invoke(matchSlots, "on_TeamMatch_StartGameButton_Clicked"); },
         {"bus.CoreTeamfinder_PlayerReady_Invoke()" MATCH("on_TeamMatch_StartGameButton_Clicked")}},
        {"on_TeamMatch_ExitButton_Clicked", [&] { invoke(matchSlots, "on_TeamMatch_ExitButton_Clicked"); },
         {"bus.CoreTeamfinder_PlayerLeft_Invoke()" MATCH("on_TeamMatch_ExitButton_Clicked"), "match.setGroupBusy(true)"}},
        {"on_CustomGame_ExitButton_Clicked", [&] { invoke(matchSlots, "on_CustomGame_ExitButton_Clicked"); },
         {"main.leaveRoom()", "main.showGameRoomPage()"}},
        {"on_TeamMatch_KickButton_Clicked member and stranger",
         [&] {
             // The loop empties the member list before each row, so the member has to be added
             // here.
             addMember("Ann");
             invoke(matchSlots, "on_TeamMatch_KickButton_Clicked", Q_ARG(std::string, "Ann"));
             // "Annie" begins with "Ann" but is no member. The single expected request shows that
             // the whole name must match.
             invoke(matchSlots, "on_TeamMatch_KickButton_Clicked", Q_ARG(std::string, "Annie"));
         },
         {call("bus.CoreTeamfinder_BuddyKick_Invoke", std::string("Ann")) + MATCH("on_TeamMatch_KickUser")}},
        {"on_TeamMatch_AddButton_Clicked member and stranger",
         [&] {
             addMember("Ann");
             invoke(matchSlots, "on_TeamMatch_AddButton_Clicked", Q_ARG(std::string, "Ann"));
             // The reverse of the kick row: here the stranger's name is the beginning of the
             // member's, and again only the exact name gets through.
             invoke(matchSlots, "on_TeamMatch_AddButton_Clicked", Q_ARG(std::string, "An"));
         },
         {call("bus.ChatBuddy_Add_Invoke", std::string("Ann")) + MATCH("on_TeamMatch_AddBuddy")}},
        {"on_InviteDialog_CloseBtn_Clicked", [&] { invoke(matchSlots, "on_InviteDialog_CloseBtn_Clicked"); },
         {"match.hideInviteDialog()"}},
    };
    for (const Row& row : rows) {
        // Journal, role and members start afresh for each row. The chat controller's panel flags
        // do not, so a toggle click in this table would depend on the rows before it; such clicks
        // have a test of their own.
        w.journal->clear();
        setRole(0);
        DataPool::LogicState::teamfinderState_->members.clear();
        row.act();
        // Compares the whole list, so an extra, missing or misplaced entry fails the row. The
        // remaining rows still run.
        EXPECT_EQ(calls(), row.expected) << row.name;
    }
}

TEST_F(ControllerTest, ThePremadeButtonAsksForAGroupAndShowsItsPageBusy)
{
    invoke(mainSlots, "on_PremadeBtn_click");
    // The journal was not cleared before the click, so this also needs SetUp to leave nothing in
    // it. The request goes out first, then the page is shown and marked busy.
    EXPECT_EQ(calls(), (std::vector<std::string>{"bus.CoreTeamfinder_InitialStateSet_Invoke(0u)" MAIN("on_PremadeBtn_click"),
                                                 "main.showTeamPage()", "match.setGroupBusy(true)"}));
}

TEST_F(ControllerTest, PanelTogglesFollowWhatTheControllerLastAskedFor)
{
    // The button has no open or closed argument: the first click shows the popup and reports true,
    // the second hides it and reports false, each from the controller's own flag.
    invoke(chatSlots, "messageButtonClicked");
    invoke(chatSlots, "messageButtonClicked");
    invoke(chatSlots, "notificationButtonClicked");
    invoke(chatSlots, "friendlistButtonClicked");
    invoke(chatSlots, "notificationButtonClicked");
    // Minimising clears the notification flag as well, so the next click on the button opens the
    // page instead of closing it.
    invoke(chatSlots, "minimizeNotificationBtnClicked");
    invoke(chatSlots, "notificationButtonClicked");
    // The friend list is already hidden at this point. The call still reaches the window, but it
    // must leave the open notification page alone.
    invoke(chatSlots, "minimizeFriendListBtnClicked");
    EXPECT_EQ(calls(), (std::vector<std::string>{
                           "chat.showChatPopup()", "bus.CoreBuddy_ChatMsgCheck_Invoke(true)" CHAT("messageButtonClicked"),
                           "chat.hideChatPopup()", "bus.CoreBuddy_ChatMsgCheck_Invoke(false)" CHAT("messageButtonClicked"),
                           // Notification page opens, hiding the friend list and the two dialogs.
                           "chat.hideFriendList()", "chat.showNotificationList()", "main.hideNotificationDialogs()",
                           // The friend list takes the panel and the notification flag is cleared ...
                           "chat.showFriendList()",
                           // ... so the next click opens the notification page again.
                           "chat.hideFriendList()", "chat.showNotificationList()", "main.hideNotificationDialogs()",
                           "chat.hideNotificationList()",
                           "chat.hideFriendList()", "chat.showNotificationList()", "main.hideNotificationDialogs()",
                           "chat.hideFriendList()"}));
    // The flags are read directly because the journal shows only what was asked of the windows,
    // not what the controller believes to be open.
    EXPECT_TRUE(ui().chatController_.notificationPageOpen_);
    EXPECT_FALSE(ui().chatController_.friendListOpen_);
}

// Masking counts characters and not bytes: "dirt" gives four stars, while the three-byte "坏" gives
// one. "ok🙂" has 2 + 4 bytes, so cutting it to 5 leaves three bytes of the last character, and
// they go. "李李" cut to 4 keeps its first character and drops the one stray byte. An empty text is
// still sent.
TEST_F(ControllerTest, TypedTextIsFilteredAndLosesACutLastCharacterBeforeItIsSent)
{
    struct Case
    {
        const char* name;
        std::string typed;
        std::string sent;
    } cases[] = {
        {"clean", "gg wp", "gg wp"},
        {"forbidden word masked per character", "you dirt bag", "you **** bag"},
        {"forbidden wide character masked", u8"好坏", u8"好*"},
        {"cut four-byte ending dropped", std::string(u8"ok🙂").substr(0, 5), "ok"},
        {"cut three-byte ending dropped", std::string(u8"李李").substr(0, 4), u8"李"},
        {"empty", "", ""},
    };
    for (const Case& c : cases) {
        w.journal->clear();
        // Called on the controller directly, since the chat slot takes a QString, and decoding a
        // cut UTF-8 sequence into one would put a replacement character where the stray bytes
        // were.
        ui().chatController_.popupMessageSendClicked("Bob", c.typed);
        invoke(pickSlots, "on_StrategyChatSend", Q_ARG(std::string, c.typed));
        EXPECT_EQ(calls(), (std::vector<std::string>{
                               call("bus.CoreBuddy_MsgSend_Invoke", std::string("Bob"), c.sent) +
                                   CHAT("popupMessageSendClicked"),
                               call("bus.CoreHeroCurrentChannel_SendMsg_Invoke", c.sent) + PICK("on_StrategyChatSend")}))
            << c.name;
    }
}

// Returning from the statistics page ends with no role bits in each case, even for a group leader
// outside a room, while playing again keeps them. A host who returns sends one request more than a
// plain member, and it comes before the room is left.
TEST_F(ControllerTest, StatisticsPageButtonsFollowThePlayersRole)
{
    struct Case
    {
        const char* name;
        // Chooses between the two buttons; the slot name is picked from it in the loop.
        bool playAgain;
        uint32_t role;
        std::vector<std::string> expected;
        uint32_t roleAfter;
    } cases[] = {
        {"return: room member", false, PlayerRole::InRoom, {"main.leaveRoom()", "match.backToMainHall()"}, 0},
        {"return: room host", false, PlayerRole::InRoom | PlayerRole::RoomHost,
         {"bus.Ui2UilogicLeftGameRoom()" MAIN("on_StatReturnHallBtn_click"), "main.leaveRoom()", "match.backToMainHall()"},
         0},
        {"return: no room", false, PlayerRole::GroupLeader,
         {"bus.CoreTeamfinder_PlayerLeft_Invoke()" MAIN("on_StatReturnHallBtn_click"), "main.showMainHall()"}, 0},
        {"again: group leader", true, PlayerRole::GroupLeader,
         {"bus.Tmm_Process_Rematch()", "main.showTeamPage()", "match.setGroupBusy(true)"}, PlayerRole::GroupLeader},
        {"again: room host", true, PlayerRole::InRoom | PlayerRole::RoomHost,
         {"bus.Ui2UilogicReturnGameRoom()" MAIN("on_StatPlayAgainBtn_click"), "main.showMainHall()"},
         PlayerRole::InRoom | PlayerRole::RoomHost},
        {"again: anybody else", true, 0, {"main.showMainHall()"}, 0},
    };
    for (const Case& c : cases) {
        w.journal->clear();
        // Needed in each turn, because the case before may have left its role bits standing.
        setRole(c.role);
        invoke(mainSlots, c.playAgain ? "on_StatPlayAgainBtn_click" : "on_StatReturnHallBtn_click");
        EXPECT_EQ(calls(), c.expected) << c.name;
        EXPECT_EQ(DataPool::LogicState::role_->get(), c.roleAfter) << c.name;
    }
}

// Of the codes tried, -1 has no effect, 11 asks for a chat reconnect and 16 takes the same road as
// a confirmed quit, which is why its request names on_QuitAppConfirm_click.
TEST_F(ControllerTest, ConfirmingTheFatalErrorDialogActsOnTheLastErrorCode)
{
    struct Case
    {
        int code;
        std::vector<std::string> expected;
    } cases[] = {
        {-1, {}},
        {11, {"bus.Chat_ReConnect_Invoke()" MAIN("on_FatalErrorConfirm_Clicked")}},
        {16, {"bus.CoreApp_AboutToQuit_Invoke()" MAIN("on_QuitAppConfirm_click"), "main.hideMainWindow()"}},
    };
    for (const Case& c : cases) {
        w.journal->clear();
        // The slot has no argument, so the controller takes the code from the UILogic, and it must
        // be stored before the click.
        ui().setLastErrorCode(c.code);
        invoke(mainSlots, "on_FatalErrorConfirm_Clicked");
        EXPECT_EQ(calls(), c.expected) << c.code;
    }
}

// Before anyone is taken out, the candidates are Ann, Cid, Ann: the first group gives ids 1 and 3,
// the second gives id 1 again. Statuses 1 and 2 both count as online, 0 does not.
TEST_F(ControllerTest, InviteCandidatesAreOnlineFriendsNotYetInTheGroupOrRoom)
{
    addBuddy("a-friends", "1", "Ann", 1);
    addBuddy("a-friends", "2", "Bob", 0);    // offline
    addBuddy("a-friends", "3", "Cid", 2);
    addBuddy("b-work", "1", "Ann", 1);       // Ann is in two groups
    // Inserted by hand because addBuddy() would create the user record too. An id without a record
    // must be passed over.
    DataPool::LogicState::chatState_->buddyGroups["b-work"].members.insert("9"); // no user record
    addMember("Ann");

    invoke(matchSlots, "on_TeamMatch_InviteButton_Clicked");
    // The room's names come as the argument and the team's members play no part: Ann is in the
    // team, yet both her entries stay and only Cid goes.
    invoke(matchSlots, "on_CustomGame_InviteButton_Clicked",
           Q_ARG(std::vector<std::string>, std::vector<std::string>{"Cid"}));
    // With nobody in the room all three entries remain, the duplicate included.
    invoke(matchSlots, "on_CustomGame_InviteButton_Clicked", Q_ARG(std::vector<std::string>, std::vector<std::string>{}));
    EXPECT_EQ(calls(), (std::vector<std::string>{
                           // One of Ann's two entries goes with her group membership.
                           call("match.setInviteCandidates", std::vector<std::string>{"Cid", "Ann"}),
                           "match.showInviteDialogForTeam()",
                           call("match.setInviteCandidates", std::vector<std::string>{"Ann", "Ann"}),
                           "match.showInviteDialogForRoom()",
                           call("match.setInviteCandidates", std::vector<std::string>{"Ann", "Cid", "Ann"}),
                           "match.showInviteDialogForRoom()"}));
}

// Mode 0 sends one request for each name, mode 1 a single request with all the names, and both
// then hide the dialog. Mode 2, or a reader that returns false, leads to no request and no window
// call.
TEST_F(ControllerTest, ConfirmingTheInviteDialogTakesTheRoadItWasOpenedFor)
{
    struct Case
    {
        const char* name;
        // What the reader returns. The last case pairs false with mode 0, which would otherwise
        // send the room invitations.
        bool dialog;
        int mode;
        std::vector<std::string> expected;
    } cases[] = {
        {"room", true, 0,
         {"bus.Uilogic2ServerInvitePlayer(\"Ann\")" MATCH("on_CustomGame_InviteDialog_ConfirmButton_Clicked"),
          "bus.Uilogic2ServerInvitePlayer(\"Bob\")" MATCH("on_CustomGame_InviteDialog_ConfirmButton_Clicked"),
          "bus.Uilogic2ServerInvitePlayer(\"Cid\")" MATCH("on_CustomGame_InviteDialog_ConfirmButton_Clicked"),
          "match.hideInviteDialog()"}},
        {"team", true, 1,
         {call("bus.CoreTeamfinder_NewInvite_Invoke", std::vector<std::string>{"Ann", "Bob", "Cid"}) +
              MATCH("on_TeamMatch_InviteDialog_ConfirmButton_Clicked"),
          "match.hideInviteDialog()"}},
        {"never opened", true, 2, {}},
        {"no dialog", false, 0, {}},
    };
    for (const Case& c : cases) {
        w.journal->clear();
        // Stands in for reading a real dialog. It fills in mode and names even when it returns
        // false, so only the return value can stop the invitations.
        SlotsMatchWindow::setInviteDialogReader([&c](int& mode, std::vector<std::string>& names) {
            mode = c.mode;
            names = {"Ann", "Bob", "Cid"};
            return c.dialog;
        });
        invoke(matchSlots, "on_InviteDialog_ConfirmBtn_Clicked");
        EXPECT_EQ(calls(), c.expected) << c.name;
    }
    // The reader is static and its lambda refers to a case of this test's local array, so it must
    // be replaced before the test returns.
    SlotsMatchWindow::setInviteDialogReader(SlotsMatchWindow::InviteDialogReader());
}

} // namespace

} // namespace controller_test_file
