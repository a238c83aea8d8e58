// The fakes' constructors (each call recorded in the journal by default) and destructors.
#include "FakeWindows.h"

namespace fakes {

// Joins the prefix and the method's name into one literal, so "main." with leaveRoom records as
// "main.leaveRoom", followed by the arguments. Naming the method without a parameter list matches
// any arguments, which works only while it is not overloaded. The lambda returns nothing, so a
// method with a result needs its own ON_CALL. These are defaults and not expectations: a test may
// still replace one or set an EXPECT_CALL.
#define FAKE_RECORD(prefix, op)                                                                                       \
    ON_CALL(*this, op).WillByDefault([this](const auto&... a) { journal_->record(prefix #op, a...); })

// The defaults read journal_ through this when a call arrives, so the journal must be set for as
// long as the mock is used. A void method added to the mock needs a line here too, or its calls
// leave no trace in the journal.
FakeMainWindow::FakeMainWindow(std::shared_ptr<Journal> journal) : journal_(std::move(journal))
{
    FAKE_RECORD("main.", quitApplication);
    FAKE_RECORD("main.", onUiStarted);
    FAKE_RECORD("main.", showGameDisconnect);
    FAKE_RECORD("main.", hideStartupMask);
    FAKE_RECORD("main.", showReconnectPrompt);
    FAKE_RECORD("main.", showMainHall);
    FAKE_RECORD("main.", onBackFromGame);
    FAKE_RECORD("main.", showTeamPage);
    FAKE_RECORD("main.", showGameRoomPage);
    FAKE_RECORD("main.", returnToLobby);
    FAKE_RECORD("main.", showMainHallAfterGame);
    FAKE_RECORD("main.", resumeMessages);
    FAKE_RECORD("main.", showHeldMessages);
    FAKE_RECORD("main.", showGameRoom);
    FAKE_RECORD("main.", showStatisticsPage);
    FAKE_RECORD("main.", showTutorialPage);
    FAKE_RECORD("main.", showTrainingCampPage);
    FAKE_RECORD("main.", onNicknameResult);
    FAKE_RECORD("main.", showGroupError);
    FAKE_RECORD("main.", showNotification);
    FAKE_RECORD("main.", hideNotificationDialogs);
    FAKE_RECORD("main.", hideMainWindow);
    FAKE_RECORD("main.", onRoomPlayerJoined);
    FAKE_RECORD("main.", onRoomPlayerLeft);
    FAKE_RECORD("main.", onRoomSlotChanged);
    FAKE_RECORD("main.", leaveRoom);
    FAKE_RECORD("main.", onRoomList);
    FAKE_RECORD("main.", onSpectatorReady);
    FAKE_RECORD("main.", showAllRoomTitles);
    FAKE_RECORD("main.", onRoomChannelMessage);
    FAKE_RECORD("main.", onPurchaseResult);
    FAKE_RECORD("main.", showJoinRoomError);
    FAKE_RECORD("main.", onReceiveTasks);
    FAKE_RECORD("main.", onReceiveChangeTask);
    FAKE_RECORD("main.", showQueueTimeout);
    FAKE_RECORD("main.", onChatServerReady);
    FAKE_RECORD("main.", onHeroPickRejected);
}

// Defined here and not in the class body, so the code that tears down the mocked methods is
// compiled once, in this source file.
FakeMainWindow::~FakeMainWindow() = default;

// The "chat." prefix keeps these entries apart from those of the other windows, which write to the
// same journal.
FakeChatWindow::FakeChatWindow(std::shared_ptr<Journal> journal) : journal_(std::move(journal))
{
    FAKE_RECORD("chat.", hideChatPanels);
    FAKE_RECORD("chat.", showBuddySearchResult);
    FAKE_RECORD("chat.", showFriendList);
    FAKE_RECORD("chat.", hideFriendList);
    FAKE_RECORD("chat.", showFriendPage);
    FAKE_RECORD("chat.", showGroupPage);
    FAKE_RECORD("chat.", openBuddyChat);
    FAKE_RECORD("chat.", showChatPopup);
    FAKE_RECORD("chat.", hideChatPopup);
    FAKE_RECORD("chat.", showNotificationList);
    FAKE_RECORD("chat.", hideNotificationList);
    FAKE_RECORD("chat.", receiveBuddyMessage);
    FAKE_RECORD("chat.", showOwnMessage);
    FAKE_RECORD("chat.", addNotification);
    FAKE_RECORD("chat.", removeNotification);
    FAKE_RECORD("chat.", reloadChatHistory);
    // Written out because the method returns a value, which the macro's lambda cannot supply; the
    // call is still recorded under the same naming scheme.
    ON_CALL(*this, getInputText()).WillByDefault([this]() {
        journal_->record("chat.getInputText");
        return std::string();
    });
    // The flag is read at each call and not when the default is set, so a change to
    // notificationListVisible shows in the next answer.
    ON_CALL(*this, isNotificationListVisible()).WillByDefault([this]() {
        journal_->record("chat.isNotificationListVisible");
        return notificationListVisible;
    });
}

FakeChatWindow::~FakeChatWindow() = default;

FakeMatchWindow::FakeMatchWindow(std::shared_ptr<Journal> journal) : journal_(std::move(journal))
{
    FAKE_RECORD("match.", backToMainHall);
    FAKE_RECORD("match.", setInviteCandidates);
    FAKE_RECORD("match.", hideInviteDialog);
    FAKE_RECORD("match.", showInviteDialogForRoom);
    FAKE_RECORD("match.", showInviteDialogForTeam);
    FAKE_RECORD("match.", setGroupBusy);
    FAKE_RECORD("match.", onTeamChannelMessage);
    FAKE_RECORD("match.", onTeamSystemMessage);
}

FakeMatchWindow::~FakeMatchWindow() = default;

// Tests match the recorded names as text, so renaming a mocked method changes its journal entry as
// well.
FakeHeroPickWindow::FakeHeroPickWindow(std::shared_ptr<Journal> journal) : journal_(std::move(journal))
{
    FAKE_RECORD("pick.", reserved);
    FAKE_RECORD("pick.", setPlayerIdentity);
    FAKE_RECORD("pick.", setCountDown);
    FAKE_RECORD("pick.", finishSelection);
    FAKE_RECORD("pick.", updatePlayerHero);
    FAKE_RECORD("pick.", confirmPlayerHero);
    FAKE_RECORD("pick.", setTeamProficiency);
    FAKE_RECORD("pick.", setPlayerProficiency);
    FAKE_RECORD("pick.", enterHeroPick);
    FAKE_RECORD("pick.", showPlayerChat);
    FAKE_RECORD("pick.", appendStrategyMessage);
    FAKE_RECORD("pick.", closeReadyTimer);
    FAKE_RECORD("pick.", cancelPendingEntry);
}

FakeHeroPickWindow::~FakeHeroPickWindow() = default;

#undef FAKE_RECORD

// One journal is shared by the four windows, so it holds their calls in a single sequence and a
// test can check order across windows. Members are initialised in the order of their declaration,
// so journal has to be declared before the windows that receive it. NiceMock silences the warnings
// about calls without an expectation; the recording defaults still run.
FakeWindows::FakeWindows()
    : journal(std::make_shared<Journal>()),
      chat(new testing::NiceMock<FakeChatWindow>(journal)),
      main(new testing::NiceMock<FakeMainWindow>(journal)),
      match(new testing::NiceMock<FakeMatchWindow>(journal)),
      pick(new testing::NiceMock<FakeHeroPickWindow>(journal))
{
}

// Each window holds its own shared pointer to the journal, so the order in which the members are
// destroyed cannot leave a window with a dangling journal.
FakeWindows::~FakeWindows() = default;

} // namespace fakes
