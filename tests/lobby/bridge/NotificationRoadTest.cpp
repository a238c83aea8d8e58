// Bus notifications on their way to the windows: emitted on a worker thread, each one reaches its
// window operations on the GUI thread, in emission order, one notification per dispatcher tick.
#include <QCoreApplication>
#include <QTimer>
#include <boost/make_shared.hpp>
#include <functional>
#include <thread>

#include "BridgeFixture.h"
#include "Msg/Auth.h"
#include "Msg/Channel.h"
#include "Msg/Chat.h"
#include "Msg/DailyTask.h"
#include "Msg/Error.h"
#include "Msg/HeroPick.h"
#include "Msg/Lobby.h"
#include "Msg/Notfication.h"
#include "Msg/PublicRoom.h"
#include "Msg/Reconnect.h"
#include "Msg/StoreRequest.h"
#include "Msg/TeamFinder.h"
#include "UiMsg.h"

using fakes::call;

namespace {

// Fires bus notifications and compares the resulting window calls, which the fixture's journal
// records as text, with expected strings. Emitted from a worker thread, a notification is queued
// and handled when the test ticks the dispatcher; emitted from the test's own thread, it is
// handled before the emit returns, so those tests never tick. The large table covers the queued
// path row by row, while the later tests use the direct path for special cases such as slot
// ranges, panel flags and unread counts. The last ones cover teardown: a destroyed bridge, and
// windows released by cleanUP.
#define LOC std::string("emitter.cpp"), 12, std::string("Emitter::run")

// 09:05 local time today, whatever the machine's zone.
uint32_t localTime(int hour, int minute)
{
    // Starts from the current time so that the date fields are valid; only hour, minute and second
    // are then replaced.
    std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    t.tm_hour = hour;
    t.tm_min = minute;
    // Nonzero seconds show that formatting drops them: 09:05:30 must still come out as 09:05.
    t.tm_sec = 30;
    // Minus one makes mktime work out daylight saving for the requested hour. The flag copied from
    // the current time could shift the result by an hour on a day when the clocks change.
    t.tm_isdst = -1;
    return static_cast<uint32_t>(std::mktime(&t));
}

struct Row
{
    // Only a label for failure messages; nothing is looked up by it, so it may carry extra words
    // such as "found" or "absent".
    const char* signal;
    std::function<void()> fire;
    // The complete list of window calls for the row's ticks, in order. An empty list on a row that
    // posts means its handler runs but touches no window; on a row that does not post, the list is
    // not compared at all.
    std::vector<std::string> expected;
    bool posts = true; // false: the handler neither hops nor works
    // UI services that take the same notification post their own handler right after the bridge's;
    // they drive no window.
    int servicePosts = 0;
};

class NotificationRoadTest : public BridgeFixture
{
protected:
    void SetUp() override
    {
        BridgeFixture::SetUp();
        // Slot 7 is filled because the hero-pick notifications carry only a slot number and the
        // handlers fetch the rest from here. The PlayerJoined row, for example, expects 3,
        // "Seventh", "icon-77" and 41, which are byte1, name, text4 and value2.
        Data::LobbyPlayerSlot& p = DataPool::LogicState::heropickingState_->players[7];
        p.status = 1;
        p.name = "Seventh";
        p.text4 = "icon-77";
        p.heroName = "Lumen";
        p.byte1 = 3;
        p.value2 = 41;
    }

    // Payload for the rows that just pass a pointer on to a window; the expected text is built
    // from this same pointer.
    boost::shared_ptr<void> packet = boost::make_shared<int>(7);
    boost::shared_ptr<Data::Notification> notice = boost::make_shared<Data::Notification>();
};

TEST_F(NotificationRoadTest, EachNotificationReachesItsWindowOnTheGuiThreadInOrderOnePerTick)
{
    // Both messages are captured by reference in the rows below and read on the worker thread,
    // which is joined before they go out of scope.
    Data::UserChatMsg in{"Ann", localTime(9, 5), "hi"};
    Data::UserChatMsg own{"Me", localTime(23, 40), "yo"};
    // The order of the rows is the order of emission and therefore of the ticks that handle them.
    // Rows that share a queue depend on it: the first one fired posts the handler, and the calls
    // of the later one are listed under the first. Moving a row can therefore change what its
    // neighbours must expect.
    const std::vector<Row> rows = {
        // UILogic: application, sign-in and chat.
        {"UIApp_ReadyToQuit", [] { Msg::Lobby::UIApp_ReadyToQuit_Notify(LOC); }, {"main.quitApplication()"}},
        {"UIInGame_NavigateToMainHall", [] { Msg::Lobby::UIInGame_NavigateToMainHall_Notify(3, LOC); },
         {"main.showMainHall()", "chat.showFriendList()", "main.onBackFromGame(3)"}},
        {"UITeamfinder_NavigateToMainHall", [] { Msg::Lobby::UITeamfinder_NavigateToMainHall_Notify(LOC); },
         {"main.showMainHall()", "main.showHeldMessages()"}},
        {"PelagoRegister_Required", [] { Msg::Auth::PelagoRegister_Required_Notify(LOC); },
         {"main.hideStartupMask()", "main.showTutorialPage(0)"}},
        {"UIRegister_Failed", [] { Msg::Auth::UIRegister_Failed_Notify(5, LOC); },
         {call("main.onNicknameResult", 5, std::string())}},
        {"UIChatServer_Ready", [] { Msg::Lobby::UIChatServer_Ready_Notify(LOC); },
         {"main.onChatServerReady()", "main.showHeldMessages()"}},
        {"UIReconnect_Prompt", [] { Msg::Reconnect::UIReconnect_Prompt_Notify(60, LOC); },
         {"main.showReconnectPrompt(60)"}},
        {"UIBuddy_SearchFinish found", [] { Msg::Chat::UIBuddy_SearchFinish_Notify("Bob", 2, LOC); },
         {call("chat.showBuddySearchResult", std::string("Bob"), true)}},
        {"UIBuddy_SearchFinish absent", [] { Msg::Chat::UIBuddy_SearchFinish_Notify("Bob", 0, LOC); },
         {call("chat.showBuddySearchResult", std::string("Bob"), false)}},
        // Whispers and the player's own lines wait in one queue, in the order they came, for one
        // handler (a peer can repeat them): the own line comes in the tick of the whisper before it.
        {"UIBuddy_MsgReceive", [&] { Msg::Chat::UIBuddy_MsgReceive_Notify(in, LOC); },
         {call("chat.receiveBuddyMessage", std::string("Ann"), std::string("09:05"), std::string("hi")),
          call("chat.showOwnMessage", std::string("Me"), std::string("23:40"), std::string("yo"))},
         true, 1},
        {"UIBuddy_SelfMsgSend", [&] { Msg::Chat::UIBuddy_SelfMsgSend_Notify(own, LOC); }, {}, false},
        {"UIBuddy_ChatMsgLoad", [] { Msg::Chat::UIBuddy_ChatMsgLoad_Notify(LOC); }, {"chat.reloadChatHistory()"}},
        // The team's channel and system lines share one queue too: the system line fired later
        // rides on the channel line's handler.
        {"UITeamFinderChannel_Receive",
         [] { Msg::Channel::UITeamFinderChannel_Receive_Notify("Ann", "10:11", "go", LOC); },
         {call("match.onTeamChannelMessage", std::string("Ann"), std::string("10:11"), std::string("go")),
          call("match.onTeamSystemMessage", 2, std::string("Ann"))}},
        // Errors and notifications (the three error signals have their own test).
        {"Disconnect_Error", [] { Msg::Error::Disconnect_Error_Notify(12, LOC); }, {"main.showGameDisconnect(12)"}},
        // Changes of the notification list wait together for one handler (a peer can repeat them),
        // and so does the unread recount of the service: the removal of another notice comes in
        // the same tick as the new one.
        {"UINotification_NewNotification hidden list",
         [&] { Msg::Notfication::UINotification_NewNotification_Notify(notice, LOC); },
         {call("chat.addNotification", notice), "chat.isNotificationListVisible()",
          call("main.showNotification", notice), call("chat.removeNotification", std::string("shown-before"))},
         true, 1},
        {"UINotification_RemoveNotification",
         [] { Msg::Notfication::UINotification_RemoveNotification_Notify("shown-before", LOC); }, {}, false},
        // Team finder and queue.
        {"UITeamfinder_SysMsg", [] { Msg::TeamFinder::UITeamfinder_SysMsg_Notify(2, "Ann", LOC); }, {}, false},
        {"UITeamfinder_SwitchUIToTF", [] { Msg::TeamFinder::UITeamfinder_SwitchUIToTF_Notify(LOC); },
         {"main.showTeamPage()", "match.setGroupBusy(true)"}},
        {"UITeamfinder_TeamFormed", [] { Msg::TeamFinder::UITeamfinder_TeamFormed_Notify(1, LOC); },
         {"match.setGroupBusy(false)"}},
        {"UITeamfinder_FailedToJoin", [] { Msg::TeamFinder::UITeamfinder_FailedToJoin_Notify(2, 9, LOC); },
         {"main.showGroupError(2,9)"}, true, 1},
        {"UITeamfinder_FailedToJoin_BannedTime",
         [] { Msg::TeamFinder::UITeamfinder_FailedToJoin_BannedTime_Notify(300, LOC); },
         {"main.showGroupError(4,300)"}, true, 1},
        {"UITeamfinder_TeamDismiss false", [] { Msg::TeamFinder::UITeamfinder_TeamDismiss_Notify(false, LOC); },
         {"match.setGroupBusy(false)", "match.hideInviteDialog()"}, true, 1},
        {"UITeamfinder_TeamDismiss true", [] { Msg::TeamFinder::UITeamfinder_TeamDismiss_Notify(true, LOC); },
         {"match.hideInviteDialog()"}, true, 1},
        {"UITeamfinder_NewInvite", [] { Msg::TeamFinder::UITeamfinder_NewInvite_Notify("Ann", LOC); }, {}},
        {"UITeamfinder_AcceptInvite", [] { Msg::TeamFinder::UITeamfinder_AcceptInvite_Notify(LOC); }, {}},
        {"UITeamfinder_BuddyKick", [] { Msg::TeamFinder::UITeamfinder_BuddyKick_Notify(LOC); }, {"main.showMainHall()"}},
        {"UITeamfinder_SetGameMode", [] { Msg::TeamFinder::UITeamfinder_SetGameMode_Notify(true, LOC); }, {}, false},
        {"UITeamfinder_NoMatchesFound", [] { Msg::TeamFinder::UITeamfinder_NoMatchesFound_Notify(LOC); },
         {"main.showQueueTimeout()"}},
        // Custom game rooms.
        {"Uilogic2UiCreateGameRoomAsInvitee", [&] { Msg::PublicRoom::Uilogic2UiCreateGameRoomAsInvitee(packet, LOC); },
         {call("main.showGameRoom", 1, packet), "main.showHeldMessages()"}},
        {"Uilogic2UiCreateGameRoomAsInviter", [&] { Msg::PublicRoom::Uilogic2UiCreateGameRoomAsInviter(packet, LOC); },
         {call("main.showGameRoom", 0, packet)}},
        {"Uilogic2UiPlayerJoined", [&] { Msg::PublicRoom::Uilogic2UiPlayerJoined(packet, LOC); },
         {call("main.onRoomPlayerJoined", packet)}},
        {"Uilogic2UiIamKicked", [&] { Msg::PublicRoom::Uilogic2UiIamKicked(packet, LOC); },
         {"main.leaveRoom()", "main.showGameRoomPage()"}},
        {"Uilogic2UiPlayerLeft", [&] { Msg::PublicRoom::Uilogic2UiPlayerLeft(packet, LOC); },
         {call("main.onRoomPlayerLeft", packet)}},
        {"Uilogic2UiChangeSlot", [&] { Msg::PublicRoom::Uilogic2UiChangeSlot(packet, LOC); },
         {call("main.onRoomSlotChanged", packet)}},
        {"Uilogic2UiRequestRoomList", [&] { Msg::PublicRoom::Uilogic2UiRequestRoomList(packet, LOC); },
         {call("main.onRoomList", packet)}},
        {"Uilogic2UiSpectatorReady", [] { Msg::PublicRoom::Uilogic2UiSpectatorReady(LOC); }, {"main.onSpectatorReady()"}},
        {"Uilogic2UiSpectatorQuit", [&] { Msg::PublicRoom::Uilogic2UiSpectatorQuit(packet, LOC); },
         {"main.leaveRoom()", "main.showGameRoomPage()"}},
        {"Uilogic2UiShowAllTitles", [] { Msg::PublicRoom::Uilogic2UiShowAllTitles(LOC); }, {"main.showAllRoomTitles()"}},
        {"UIReceivePublicRoomMsg", [&] { Msg::Channel::UIReceivePublicRoomMsg(packet, LOC); },
         {call("main.onRoomChannelMessage", packet)}},
        {"Uilogic2UiFailToJoinRoom", [] { Msg::PublicRoom::Uilogic2UiFailToJoinRoom(3); }, {"main.showJoinRoomError(3)"}},
        // Store, daily tasks and hero pick.
        {"UiReceivePurchase", [] { Msg::StoreRequest::UiReceivePurchase(-1); }, {"main.onPurchaseResult(-1)"}},
        {"ReceiveDailyTasks", [&] { Msg::DailyTask::ReceiveDailyTasks(packet); }, {call("main.onReceiveTasks", packet)}},
        {"ReceiveChangeTask", [&] { Msg::DailyTask::ReceiveChangeTask(packet); },
         {call("main.onReceiveChangeTask", packet)}},
        {"RejectHeroPicking", [] { Msg::HeroPick::RejectHeroPicking(); }, {"main.onHeroPickRejected()"}},
        // The hero-pick controller's notifications.
        {"UIHeroPicking_Joined", [] { Msg::HeroPick::UIHeroPicking_Joined_Notify(1, L"training -hero ", LOC); },
         {"chat.hideChatPopup()", "chat.hideFriendList()", "chat.hideNotificationList()",
          call("pick.enterHeroPick", 1u, std::wstring(L"training -hero "))}},
        {"UIHeroPicking_Update", [] { Msg::HeroPick::UIHeroPicking_Update_Notify(2, LOC); }, {}},
        {"UIHeroPicking_PlayerJoined", [] { Msg::HeroPick::UIHeroPicking_PlayerJoined_Notify(7, LOC); },
         {call("pick.setPlayerIdentity", 7, 3, std::string("Seventh"), std::string("icon-77"), 41)}},
        {"UIHeroPicking_HeroUpdate", [] { Msg::HeroPick::UIHeroPicking_HeroUpdate_Notify(7, "Tess", LOC); },
         {call("pick.updatePlayerHero", 7, std::string("Lumen"), std::string("Tess"), 1)}},
        {"UIHeroPicking_HeroConfirm", [] { Msg::HeroPick::UIHeroPicking_HeroConfirm_Notify(7, LOC); },
         {"pick.confirmPlayerHero(7)"}},
        {"UIHeroPicking_SelectOver", [] { Msg::HeroPick::UIHeroPicking_SelectOver_Notify(LOC); },
         {"pick.finishSelection()"}},
        {"UIHeroPicking_CloseReadyTimer", [] { Msg::HeroPick::UIHeroPicking_CloseReadyTimer_Notify(LOC); },
         {"pick.closeReadyTimer()"}},
        {"UIHeroPicking_UpdateCountDown", [] { Msg::HeroPick::UIHeroPicking_UpdateCountDown_Notify(25, true, LOC); },
         {"pick.setCountDown(25,true)"}},
        {"UIHeroPicking_Proficiency", [&] { Msg::HeroPick::UIHeroPicking_Proficiency_Notify(packet, LOC); },
         {call("pick.setTeamProficiency", packet)}},
        {"UIUserHeroPicking_Proficiency",
         [] { Msg::HeroPick::UIUserHeroPicking_Proficiency_Notify("Ann", "87", LOC); },
         {call("pick.setPlayerProficiency", std::string("Ann"), std::string("87"))}},
        {"Lobby_QuitHeroPicking", [] { Msg::HeroPick::Lobby_QuitHeroPicking_Notify(LOC); },
         {"pick.cancelPendingEntry()"}},
        {"UIHeroPickChannel_Receive", [] { Msg::Channel::UIHeroPickChannel_Receive_Notify(7, "mid", LOC); },
         {call("pick.appendStrategyMessage", std::string("Seventh"), std::string("mid")),
          call("pick.showPlayerChat", 2, std::string("mid"))}},
    };

    // Joining before the first tick means everything is already queued when handling starts. That
    // is why a handler can also pick up a line that was fired by a later row.
    std::thread([&] {
        for (const Row& row : rows)
            row.fire();
    }).join();
    EXPECT_TRUE(w.journal->calls().empty()) << "nothing reaches a window off the GUI thread";

    // Number of journal entries already matched by earlier rows. The first row leaves it at 1, and
    // the second, with three calls, moves it to 4.
    std::size_t seen = 0;
    for (const Row& row : rows) {
        // Such a row has no handler in the queue. A tick spent on it would run the next row's
        // handler and put every later comparison out of step.
        if (!row.posts)
            continue;
        // Runs one tick for the bridge's handler plus one for each service handler behind it, so
        // servicePosts of 1 gives two ticks. Leaving the service's handler queued would make the
        // next row start on the wrong one.
        for (int tick = 0; tick <= row.servicePosts; ++tick)
            ui().pollOne();
        const std::vector<fakes::Journal::Entry> entries = w.journal->entries();
        std::vector<std::string> now;
        for (std::size_t i = seen; i < entries.size(); ++i) {
            now.push_back(entries[i].call);
            // The journal noted the thread of each call; it must be the one running this test,
            // since that is where the ticks happen.
            EXPECT_EQ(entries[i].thread, boost::this_thread::get_id()) << row.signal << ": " << entries[i].call;
        }
        EXPECT_EQ(now, row.expected) << row.signal;
        seen = entries.size();
    }
    // One tick more than the rows account for: a handler posted twice would still be waiting and
    // could add a window call here.
    ui().pollOne();
    EXPECT_EQ(w.journal->size(), seen) << "every notification was handled exactly once";
}

TEST_F(NotificationRoadTest, OnTheGuiThreadANotificationIsHandledInsideTheEmit)
{
    // There is no tick between the emits and the check, so a handler that was merely queued would
    // leave the list empty.
    Msg::HeroPick::UIHeroPicking_SelectOver_Notify(LOC);
    Msg::TeamFinder::UITeamfinder_FailedToJoin_BannedTime_Notify(300, LOC);
    EXPECT_EQ(calls(), (std::vector<std::string>{"pick.finishSelection()", "main.showGroupError(4,300)"}));
}

TEST_F(NotificationRoadTest, ANewNotificationWhileTheListIsShownOpensNoDialog)
{
    // The table above covers the hidden list, where main.showNotification follows the visibility
    // query. Here the query is answered with true and that call must be missing.
    w.chat->notificationListVisible = true;
    Msg::Notfication::UINotification_NewNotification_Notify(notice, LOC);
    EXPECT_EQ(calls(), (std::vector<std::string>{call("chat.addNotification", notice),
                                                 "chat.isNotificationListVisible()"}));
}

TEST_F(NotificationRoadTest, RemovingTheLastUnreadNotificationClosesThePageOnlyWhenTheControllerOpenedIt)
{
    // The page closes only if both conditions hold: nothing unread is left and the controller's
    // own flag says that it opened the page.
    struct Case
    {
        const char* name;
        int unreadLeft;
        bool pageOpen;
        bool closes;
    } cases[] = {
        {"others still unread", 1, true, false},
        {"last one, page opened", 0, true, true},
        {"last one, page not opened", 0, false, false},
    };
    for (const Case& c : cases) {
        // The cases share one fixture, so calls from the previous case have to be cleared before
        // the next comparison.
        w.journal->clear();
        Data::NotificationStructure& state = *DataPool::LogicState::notificationState_;
        state.notifications.clear();
        boost::shared_ptr<Data::Notification> read = boost::make_shared<Data::Notification>();
        // One read notification stays in the list in every case. With unreadLeft at 0 the list
        // still has one entry, which shows that the unread count decides and not the length of the
        // list.
        read->setRead(true);
        state.notifications.push_back(read);
        for (int i = 0; i < c.unreadLeft; ++i)
            state.notifications.push_back(boost::make_shared<Data::Notification>());
        // Laid out by hand: published as the logic thread does with each change.
        state.publishUnread();
        // Set for each case because the handler changes it: after the second case it is false,
        // while the first leaves it true.
        ui().chatController_.notificationPageOpen_ = c.pageOpen;

        Msg::Notfication::UINotification_RemoveNotification_Notify("gone", LOC);

        std::vector<std::string> expected{call("chat.removeNotification", std::string("gone"))};
        if (c.closes)
            expected.push_back("chat.hideNotificationList()");
        EXPECT_EQ(calls(), expected) << c.name;
        // Closing must also reset the flag, and not closing must leave it alone. The three cases
        // give true, false and false.
        EXPECT_EQ(ui().chatController_.notificationPageOpen_, c.pageOpen && !c.closes) << c.name;
    }
}

TEST_F(NotificationRoadTest, ChatTimeStampsAreTwoDigitHoursAndMinutes)
{
    // Covers a padded hour and minute, midnight as 00 and not 24, and an hour past noon on the
    // 24-hour clock.
    EXPECT_EQ(formatHourMinute(localTime(9, 5)), "09:05");
    EXPECT_EQ(formatHourMinute(localTime(0, 0)), "00:00");
    EXPECT_EQ(formatHourMinute(localTime(23, 40)), "23:40");
}

TEST_F(NotificationRoadTest, HeroPickSlotsOutsideTheTenAreDroppedBeforeAnythingIsRead)
{
    // The slot is an index into the ten players, so valid values run from 0 to 9. The list takes
    // the nearest value on each side, -1 and 10, and one further out in each direction.
    for (int slot : {-1, 10, 1000, -6}) {
        Msg::HeroPick::UIHeroPicking_PlayerJoined_Notify(slot, LOC);
        Msg::HeroPick::UIHeroPicking_HeroUpdate_Notify(slot, "Tess", LOC);
        Msg::HeroPick::UIHeroPicking_HeroConfirm_Notify(slot, LOC);
        Msg::Channel::UIHeroPickChannel_Receive_Notify(slot, "hi", LOC);
    }
    // The streamed text is evaluated only when the expectation fails, and then the list has an
    // entry, so front() is not called on an empty one.
    EXPECT_TRUE(calls().empty()) << calls().front();
    // The edges of the range still work.
    Msg::HeroPick::UIHeroPicking_HeroConfirm_Notify(0, LOC);
    // Slot 9 is the last valid index; a range check that is off by one would drop it, or let 10
    // through above.
    Msg::HeroPick::UIHeroPicking_HeroConfirm_Notify(9, LOC);
    EXPECT_EQ(calls(), (std::vector<std::string>{"pick.confirmPlayerHero(0)", "pick.confirmPlayerHero(9)"}));
}

TEST_F(NotificationRoadTest, EnteringTheHeroPickClosesTheChatPanelsAndTellsTheLogicCore)
{
    // All three panels are marked open so that each flag has to be cleared by the entry itself; a
    // default of false would prove nothing.
    ui().chatController_.chatPopupOpen_ = true;
    ui().chatController_.friendListOpen_ = true;
    ui().chatController_.notificationPageOpen_ = true;
    std::vector<bool> checks;
    // The scoped connection ends with the test, so the lambda cannot be called once the local
    // vector it refers to is gone.
    boost::signals2::scoped_connection c = Msg::Chat::CoreBuddy_ChatMsgCheck_Invoke.connect(
        [&](bool open, const std::string&, int, const std::string& fn) {
            checks.push_back(open);
            // The signal carries the emitter's function name as text, so renaming that controller
            // method means changing this string too.
            EXPECT_EQ(fn, "HeroPickWindowModelController::onUIHeroPicking_LobbyJoined_Notify");
        });
    Msg::HeroPick::UIHeroPicking_Joined_Notify(0, L"", LOC);
    // One element means the logic core is told once, with false, although three panels were
    // closed.
    EXPECT_EQ(checks, std::vector<bool>{false});
    EXPECT_FALSE(ui().chatController_.chatPopupOpen_);
    EXPECT_FALSE(ui().chatController_.friendListOpen_);
    EXPECT_FALSE(ui().chatController_.notificationPageOpen_);
}

TEST_F(NotificationRoadTest, AHandlerStillQueuedWhenTheBridgeGoesIsDropped)
{
    // The emit has to come from another thread; on this one the handler would run at once and
    // leave nothing in the queue.
    std::thread([] { Msg::Lobby::UIChatServer_Ready_Notify(LOC); }).join();
    SingletonT<UILogic>::destroy();
    // The queue outlives the bridge; its handler must not call into the freed one.
    UiDispatcher::service->poll();
    EXPECT_TRUE(calls().empty());
    // Puts an instance back before the fixture is torn down.
    SingletonT<UILogic>::create();
}

TEST_F(NotificationRoadTest, WithoutAMainWindowTheEndOfTheQuitHandshakeStillEndsTheEventLoop)
{
    // After this the bridge has no main window to pass the quit to, so the handler must end the
    // event loop by itself.
    ui().cleanUP();
    QTimer deadline;
    deadline.setSingleShot(true);
    // The distinct exit code turns a hang into a failure: exec() returns 7 after ten seconds
    // instead of the expected 0.
    QObject::connect(&deadline, &QTimer::timeout, [] { QCoreApplication::exit(7); });
    deadline.start(10000);
    // Only queues the handler. It has to run inside exec(), since a request to exit made before
    // the loop starts has no effect.
    std::thread([] { Msg::Lobby::UIApp_ReadyToQuit_Notify(LOC); }).join();
    QTimer pump;
    // Takes over the ticking while exec() blocks the test: every millisecond one queued handler
    // runs inside the loop.
    QObject::connect(&pump, &QTimer::timeout, [] { SingletonT<UILogic>::getInstance()->pollOne(); });
    pump.start(1);
    EXPECT_EQ(QCoreApplication::exec(), 0);
}

TEST_F(NotificationRoadTest, AfterCleanUpOnlyTheHeroPickWindowIsStillDriven)
{
    ui().cleanUP();
    // Before the clean-up this notification and the next one call the main and chat windows, as
    // the table shows. Now they must be handled without a call and without a crash, while the
    // third still reaches the pick window.
    Msg::Lobby::UIChatServer_Ready_Notify(LOC);
    Msg::Chat::UIBuddy_ChatMsgLoad_Notify(LOC);
    Msg::HeroPick::UIHeroPicking_SelectOver_Notify(LOC);
    EXPECT_EQ(calls(), std::vector<std::string>{"pick.finishSelection()"});
}

} // namespace
