// The four window adapters over the real main window: the hero-pick entry that waits for the
// personal info, the road of a game start through the bridge, and the chat lines they write.
#include "lobby/View/WindowTestSupport.h"

#include "Data/NET_CHAT_CL_GAME_LOBBY_JOIN_Packet.h"
#include "Data/SystemNotificationPacket.h"
#include "DataPool/LogicState.h"
#include "LobbyUI.h"
#include "UI/Window/FrameHost.h"
#include "Msg/Chat.h"
#include "Msg/Lobby.h"
#include "Msg/PublicRoom.h"
#include "UI/Chat/CWWidgetChatPopup.h"
#include "UI/Chat/CWWidgetChatRelatedPages.h"
#include "UI/Toolkit/CWSimpleButton.h"
#include "UI/Window/FrmLobbyMain.h"
#include "UI/Message/MessageDisplayManager.h"
#include "UI/Message/MessageQueue.h"
#include "UI/Toolkit/CWGeneralButton.h"
#include "UI/Toolkit/Dialogs/CWDialogGeneral.h"
#include "UILogic.h"
#include "UiMsg.h"
#include "View/ViewChatWindow.h"
#include "View/ViewHeroPickWindow.h"
#include "View/ViewMainWindow.h"
#include "View/ViewManager.h"
#include "View/ViewMatchWindow.h"
#include "View/ViewSystemOperation.h"
#include "View/FrameParts.h"
#include "support/RecordingSoundManager.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTextEdit>
#include <boost/make_shared.hpp>
#include <boost/signals2/connection.hpp>
#include <boost/thread/thread.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

// Builds the program's front end for real: session records, the UI bridge, the main window and the
// four adapters. Tests act either on an adapter or by sending a message through the bridge, then
// read the result from the view manager, the chat pop-up, the message display or the recorded
// sounds. Each test gets its own set, but the message display manager and the message queue are
// shared by the whole program, so a test must not leave anything behind in them.
class WindowAdaptersTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The order matters: the records exist before the bridge, the bridge before the front
        // object, and the adapters before setWindows() hands them over.
        DataPool::LogicState::allocateRecords();
        SingletonT<UILogic>::create();
        logic().init();
        // Names the test's thread as the UI thread. The tests rely on this when they send a Notify
        // and read its effect on the next line, without pumping the bridge.
        logic().setUiThreadId(boost::this_thread::get_id());
        ui = &createLobbyUI();
        ui->mainForm_.reset(new FrmLobbyMain());
        // The tutorial the chat server's ready may open keeps its progress in this test's folder,
        // not beside the program, where test programs running at the same time would share it.
        ASSERT_TRUE(progressDir.isValid());
        // Has to be set before any test reports the chat server ready, since that is what may open
        // the tutorial and write the file.
        views()->setTutorialProgressFile(QDir(progressDir.path()).filePath("tutprogress.cfg").toStdWString());
        ui->chatWindowView_.reset(new ViewChatWindow());
        ui->mainWindowView_.reset(new ViewMainWindow());
        ui->matchWindowView_.reset(new ViewMatchWindow());
        ui->heroPickWindowView_.reset(new ViewHeroPickWindow());
        logic().setWindows(ui->chatWindowView_, ui->mainWindowView_, ui->matchWindowView_,
                           ui->heroPickWindowView_);
        // Only counts the requests and answers none. A test that wants the answer sends
        // PersonalInfo_Return_Notify itself, and so decides when, and whether, it arrives.
        requests = Msg::Lobby::RequestLocalUserUpgrades.connect(
            [this](const std::string&, int, const std::string&) { ++personalInfoRequests; });
        ui->mainForm_->show();
        window_test::settle();
    }

    void TearDown() override
    {
        // A plain connection does not end with its object, and the lambda holds this fixture. Left
        // connected, the next request would count into a destroyed test.
        requests.disconnect();
        ui = nullptr;
        // Roughly SetUp in reverse: the bridge, which was given the adapters, goes before the
        // front object, and the session records go last. The pointer is cleared first because
        // releaseLobbyUI() ends what it points to.
        SingletonT<UILogic>::destroy();
        releaseLobbyUI();
        // The display manager is the program's one instance: the next test starts unstopped.
        MessageDisplayManager::getInstance().setStopped(false);
        MessageDisplayManager::getInstance().setTutorialHold(false);
        DataPool::LogicState::releaseSessionRecords();
    }

    // Valid only between create() in SetUp and destroy() in TearDown; outside that span there is
    // no instance to dereference.
    static UILogic& logic() { return *SingletonT<UILogic>::getInstance(); }
    ViewManager* views() { return ui->mainForm_->viewManager(); }
    ViewHeroPickWindow& pick() { return *ui->heroPickWindowView_; }
    CWWidgetChatPopup* popup() { return ui->mainForm_->chatPopup(); }
    Data::ChatStructure& chat() { return *DataPool::LogicState::chatState_; }
    // Counts how often a sound was played since the test began, as the recorder is a member of the
    // fixture and starts anew with it.
    long count(const std::string& key) { return std::count(sound.keys().begin(), sound.keys().end(), key); }

    // The player's name is found through the account id, so both entries are needed: the id
    // \"100\" and a user of that id. Lines from this name then count as the player's own.
    void setSelf(const std::string& name)
    {
        chat().accountId = "100";
        chat().users["100"].name = name;
    }

    ScopedRecordingSound sound;
    QTemporaryDir progressDir;
    // Does not own the front object, which createLobbyUI() and releaseLobbyUI() manage. A test
    // that releases it early must clear this pointer.
    LobbyUI* ui = nullptr;
    boost::signals2::connection requests;
    int personalInfoRequests = 0;
};

// A line as the chat core would deliver it. The time is fixed at 0, since the tests using it look
// at names and texts only.
Data::UserChatMsg message(const std::string& sender, const std::string& text)
{
    Data::UserChatMsg m;
    m.sender = sender;
    m.time = 0;
    m.text = text;
    return m;
}

// ---- Hero pick entry ----------------------------------------------------------------------------

TEST_F(WindowAdaptersTest, HeroPickIsEnteredOnceAfterThePersonalInfo)
{
    views()->showMainHall();
    // Each call sends its own request, so two are counted, but they share a single pending entry:
    // the later mode, 2, replaces 0, and one answer uses the entry up.
    pick().enterHeroPick(0, std::wstring());
    pick().enterHeroPick(2, std::wstring());
    EXPECT_EQ(personalInfoRequests, 2);
    EXPECT_EQ(pick().lobbyMode(), 2u);
    EXPECT_EQ(views()->lobbyState(), 2) << "the lobby waits for the answer";
    EXPECT_EQ(count("match_found"), 0);

    // Success false and a code of 7 still enter the hero pick, because the answer serves only as
    // the signal to go on.
    UiMsg::PersonalInfo_Return_Notify(false, 7);   // whatever the answer says
    EXPECT_EQ(views()->lobbyState(), 3);
    EXPECT_EQ(count("match_found"), 1);
    EXPECT_FALSE(pick().pendingEntry());

    // Back to state 2 first, so that a wrong second entry would show as a change to 3 and as a
    // second sound.
    views()->showMainHall();
    UiMsg::PersonalInfo_Return_Notify(true, 0);
    EXPECT_EQ(views()->lobbyState(), 2) << "the second answer enters nothing";
    EXPECT_EQ(count("match_found"), 1);
}

TEST_F(WindowAdaptersTest, HeroPickCancelledBeforeTheAnswerEntersNothing)
{
    views()->showMainHall();
    pick().enterHeroPick(0, std::wstring());
    // Cancelling drops the pending entry but not the request already sent. The answer still comes
    // and must find nothing to enter.
    pick().cancelPendingEntry();
    UiMsg::PersonalInfo_Return_Notify(true, 0);
    EXPECT_EQ(views()->lobbyState(), 2);
    EXPECT_EQ(count("match_found"), 0);
}

// ---- A game through the bridge -----------------------------------------------------------------

TEST_F(WindowAdaptersTest, GameStartReachesInGameStateWithMessagesStopped)
{
    // Status 0 is the one that leads into the game here; the next test sends 1, 2 and 3, which end
    // in the hall instead.
    Msg::Lobby::UIInGame_NavigateToMainHall_Notify(0, VK_HERE);
    EXPECT_EQ(views()->lobbyState(), 4);
    EXPECT_TRUE(MessageDisplayManager::getInstance().stopped());
    EXPECT_TRUE(ui->mainForm_->chatPages()->isVisible()) << "the friends list is shown on the way";

    // Undoes all three effects at once: the state, the stopped messages and the friends list.
    logic().mainWindow()->returnToLobby();
    EXPECT_EQ(views()->lobbyState(), 2);
    EXPECT_FALSE(MessageDisplayManager::getInstance().stopped());
    EXPECT_FALSE(ui->mainForm_->chatPages()->isVisible());
}

TEST_F(WindowAdaptersTest, GameThatQuitEndsInTheLobbyWithMessagesStillStopped)
{
    // Reaching the hall does not let messages flow again by itself; that takes resumeMessages().
    // Calling it in each round also means the next status has to stop them anew for its check to
    // hold.
    for (int status : {1, 2, 3}) {
        Msg::Lobby::UIInGame_NavigateToMainHall_Notify(status, VK_HERE);
        EXPECT_EQ(views()->lobbyState(), 2) << status;
        EXPECT_TRUE(MessageDisplayManager::getInstance().stopped()) << status;
        logic().mainWindow()->resumeMessages();
        EXPECT_FALSE(MessageDisplayManager::getInstance().stopped()) << status;
    }
}

// A pop-up that came during the hero pick waits for it. A pick that ends without a game (a member
// left it, the group went back to the queue, the room took the players back, the chat connection
// dropped it) lets it show where the player lands, rather than after the next game; a pick that ends
// in a game keeps it for the game's end.
TEST_F(WindowAdaptersTest, PopUpsHeldForTheHeroPickShowWhenThePickEndsWithoutAGame)
{
    struct End
    {
        const char* name;
        // What the logic core emits after it has ended the pick.
        std::function<void()> notify;
        // True when the pop-up must appear with the notification alone; false when it must wait
        // for returnToLobby().
        bool shows;
        // True when the case ends in a custom room, which has to be left before the next case
        // starts from the hall.
        bool inRoom;
    };
    // Makes a new packet for each call. Its one player carries the name given to setSelf(), so the
    // player finds himself in the room, and playerCount matches the list's length of 1.
    const auto roomPacket = [] {
        auto room = boost::make_shared<Data::Protocol::NET_CHAT_CL_GAME_LOBBY_JOIN_Packet>();
        room->mapKey = "brackmoor";
        Data::Protocol::GameLobbyRoomPlayer host;
        host.player.name = "Me";
        room->players.push_back(host);
        room->playerCount = 1;
        return room;
    };
    const End ends[] = {
        {"back to the hall or the group", [] { Msg::Lobby::UITeamfinder_NavigateToMainHall_Notify(VK_HERE); }, true, false},
        {"back to the custom room",
         [&] { Msg::PublicRoom::Uilogic2UiCreateGameRoomAsInvitee(roomPacket(), VK_HERE); }, true, true},
        {"the chat connection dropped it and is back",
         [] { Msg::Lobby::UIChatServer_Ready_Notify(VK_HERE); }, true, false},
        {"the game starts", [] { Msg::Lobby::UIInGame_NavigateToMainHall_Notify(0, VK_HERE); }, false, false},
    };
    setSelf("Me");
    MessageQueue& queue = MessageQueue::getInstance();
    CWDialogGeneral* dialog = ui->mainForm_->getSystemMessageDialog();
    for (const End& end : ends) {
        SCOPED_TRACE(end.name);
        views()->showMainHall();
        // Sets the flag in the shared state directly, without going through the hero-pick adapter.
        // This flag is what holds the pop-up back.
        DataPool::LogicState::heropickingState_->setPickingActive(true);
        boost::shared_ptr<Data::SystemNotificationPacket> packet(new Data::SystemNotificationPacket);
        packet->items.push_back(new Data::SystemNotificationItem);
        packet->items.back()->typeCode = 1;
        packet->items.back()->body = "held";
        Msg::Lobby::ReceiveSystemNotification(packet);
        window_test::settle();
        // An ASSERT, because once the pop-up has shown too early the rest of the case proves
        // nothing.
        ASSERT_FALSE(dialog->isVisible()) << "shown during the hero pick";

        // The flag falls before the notification goes out. The other way round, the pop-up would
        // still meet a running pick and be held.
        DataPool::LogicState::heropickingState_->setPickingActive(false);
        end.notify();
        window_test::settle();
        EXPECT_EQ(dialog->isVisible(), end.shows);
        // Only the game start comes here. The other three cases must already have shown the
        // dialog.
        if (!end.shows) {
            // Held for the game: the way back to the lobby shows it.
            logic().mainWindow()->returnToLobby();
            window_test::settle();
            ASSERT_TRUE(dialog->isVisible()) << "the held pop-up is lost";
        }
        // Checked on both roads: holding the pop-up must not change its text.
        EXPECT_EQ(dialog->form().info->toPlainText(), "held");
        // The player confirms it: it is on top and the queue moves on.
        QWidget* ok = dialog->form().buttonOK;
        // A mouse click sent to the dialog's window at the button's place, so something lying over
        // the button would take the click and fail the test.
        window_test::clickAt(ok->window(), window_test::inWindow(ok, ok->rect().center()));
        window_test::settle();
        EXPECT_FALSE(dialog->isVisible());
        // The queue is shared by all four cases. An entry left here would stand in front of the
        // next case's pop-up.
        EXPECT_TRUE(queue.empty());
        if (end.inRoom)
            logic().mainWindow()->leaveRoom();
    }
}

TEST_F(WindowAdaptersTest, ChatServerReadyOpensTutorialOrMainHall)
{
    // With registration required, the ready message leads to state 1 and makes the tutorial pages.
    DataPool::LogicState::lobbyState_->setRegistrationRequired(true);
    logic().mainWindow()->onChatServerReady();
    EXPECT_EQ(views()->lobbyState(), 1);
    EXPECT_NE(views()->tutorialPages(), nullptr);
    // Its progress is kept in the folder given to the view manager.
    EXPECT_TRUE(QDir(progressDir.path()).exists("tutprogress.cfg"));

    // The same message without the requirement goes to the hall, and must also remove the tutorial
    // pages left open by the first half.
    DataPool::LogicState::lobbyState_->setRegistrationRequired(false);
    logic().mainWindow()->onChatServerReady();
    EXPECT_EQ(views()->tutorialPages(), nullptr);
    EXPECT_EQ(views()->lobbyState(), 2);
}

// ---- Chat lines --------------------------------------------------------------------------------

// The pop-up is made with the first conversation: until then hiding or reading it makes nothing,
// and a buddy's first line makes it as it would have found it, hidden, with that buddy's tab chosen
// and marked and the sound played.
TEST_F(WindowAdaptersTest, TheFirstMessageMakesThePopUpAsItWouldHaveFoundIt)
{
    views()->enterLobbyState();
    window_test::settle();
    // madeChatPopup() only reports the pop-up and gives null while there is none. The fixture's
    // popup() must not be used at this point, as other tests rely on it to supply one.
    ASSERT_EQ(ui->mainForm_->madeChatPopup(), nullptr) << "made at start-up";
    // The user is entered both ways, id to name and name to id, so that the status change by
    // \"200\" and the message from \"Pal\" reach the same buddy.
    chat().users["200"].name = "Pal";
    chat().nameToId["Pal"] = "200";
    // Three calls that concern the pop-up and must cope without one: hiding it, a buddy's status
    // change, and reading the input, which then yields an empty text.
    ui->chatWindowView_->hideChatPanels();
    UiMsg::Buddy_StatusChanged_Notify("200");
    EXPECT_EQ(ui->chatWindowView_->getInputText(), "");
    EXPECT_EQ(ui->mainForm_->madeChatPopup(), nullptr);
    std::vector<std::string> partners;
    boost::signals2::scoped_connection partnerChanges = Msg::Chat::CoreBuddy_ChatChange_Invoke.connect(
        [&partners](const std::string& name, const std::string&, int, const std::string&) { partners.push_back(name); });

    // One message has to do everything at once: make the pop-up, leave it hidden, choose and mark
    // the tab, and play the sound a single time.
    Msg::Chat::UIBuddy_MsgReceive_Notify(message("Pal", "hi"), VK_HERE);
    CWWidgetChatPopup* made = ui->mainForm_->madeChatPopup();
    ASSERT_NE(made, nullptr);
    EXPECT_FALSE(made->isVisible());
    ASSERT_NE(made->currentTab(), nullptr);
    EXPECT_EQ(made->title()->text(), "Pal");
    EXPECT_TRUE(made->isUnread("Pal"));
    EXPECT_EQ(count("chatmsg_recv"), 1);
    // Compares the whole list, so announcing the partner twice fails just as not announcing him
    // does.
    EXPECT_EQ(partners, std::vector<std::string>{"Pal"});

    // The player opens it with the chat button: the conversation is there, read.
    auto* system = static_cast<ViewSystemOperation*>(views()->getLayer(ViewManager::SystemOperation));
    CWSimpleButton* button = system->form().chat;
    // The click goes to the main form at the button's position, the road a player's click takes.
    // Opening this way clears the unread mark.
    window_test::clickAt(ui->mainForm_.get(), window_test::inWindow(button, button->rect().center()));
    window_test::settle();
    EXPECT_TRUE(made->isVisible());
    EXPECT_FALSE(made->isUnread("Pal"));
    // The ordinary accessor must return the pop-up already made, not a second one without the
    // conversation.
    EXPECT_EQ(ui->mainForm_->chatPopup(), made);
}

TEST_F(WindowAdaptersTest, OwnMessageWithoutNameIsTheTooFastNotice)
{
    popup()->lineEdit()->setText("typed");
    // An empty sender marks a refused message: the notice takes its place with the same time, the
    // text itself is dropped, and the input line is emptied all the same.
    ui->chatWindowView_->showOwnMessage("", "12:34", "hello");
    const QString shown = popup()->textEdit()->toPlainText();
    EXPECT_TRUE(shown.contains("System message(12:34)")) << shown.toStdString();
    EXPECT_TRUE(shown.contains("You sent too fast, wait for a second")) << shown.toStdString();
    EXPECT_FALSE(shown.contains("hello"));
    EXPECT_TRUE(popup()->lineEdit()->text().isEmpty());

    ui->chatWindowView_->showOwnMessage("Me", "12:35", "second");
    EXPECT_TRUE(popup()->textEdit()->toPlainText().endsWith("second"));
    EXPECT_TRUE(popup()->lineEdit()->text().isEmpty());
}

TEST_F(WindowAdaptersTest, HistoryReloadShowsTheBuddyOrStrangerConversation)
{
    chat().nameToId["Pal"] = "200";
    chat().buddyGroups["friend"].members.insert("200");
    // Pal has a history as a buddy and another as a stranger. The buddy's must win, which the
    // differing texts make visible.
    chat().buddyGroups["friend"].histories["200"] = {message("Pal", "buddy line")};
    chat().strangerHistories["Pal"] = {message("Pal", "not the buddy's")};
    chat().strangerHistories["Eli"] = {message("Eli", "first"), message("Me", "second")};

    struct Case
    {
        const char* partner;
        QStringList lines;
    };
    const Case cases[] = {
        {"Eli", {"first", "second"}},
        {"Pal", {"buddy line"}},
        {"Nobody", {}},
    };
    for (const Case& c : cases) {
        // Stands for the previous conversation. Loading must clear it even for a partner without
        // any history, such as Nobody.
        popup()->textEdit()->setPlainText("left over");
        chat().setChatPartner(c.partner);
        Msg::Chat::UIBuddy_ChatMsgLoad_Notify(VK_HERE);
        const QString shown = popup()->textEdit()->toPlainText();
        EXPECT_FALSE(shown.contains("left over")) << c.partner;
        int at = 0;
        for (const QString& line : c.lines) {
            // Searches from the place of the line before, so for Eli a \"second\" standing ahead
            // of \"first\" is not found and fails. After a miss the position stays put and the
            // remaining lines are still checked.
            const int found = shown.indexOf(line, at);
            EXPECT_GE(found, at) << c.partner << ": " << line.toStdString() << " in order";
            at = found < 0 ? at : found;
        }
        if (c.lines.isEmpty()) {
            EXPECT_TRUE(shown.trimmed().isEmpty()) << c.partner;
        }
    }
}

TEST_F(WindowAdaptersTest, TheOpenConversationKeepsThePlayersOwnLinesThroughAFlood)
{
    // His lines from the history and the one he sends now stay while the partner floods the view.
    setSelf("Me");
    chat().strangerHistories["Eli"] = {message("Me", "mine from before"), message("Eli", "hi")};
    chat().setChatPartner("Eli");
    Msg::Chat::UIBuddy_ChatMsgLoad_Notify(VK_HERE);
    ui->chatWindowView_->showOwnMessage("Me", "12:35", "mine just now");
    popup()->show();
    for (int i = 0; i < 2 * CWWidgetChatPopup::kMaxViewBlocks; ++i)
        ui->chatWindowView_->receiveBuddyMessage("Eli", "12:36", "flood " + std::to_string(i));
    const QString shown = popup()->textEdit()->toPlainText();
    EXPECT_TRUE(shown.contains("mine from before"));
    EXPECT_TRUE(shown.contains("mine just now"));
    // The partner's old line goes like the flood's early ones, while the player's own lines of the
    // same age stay.
    EXPECT_FALSE(shown.contains("hi\n"));
    // Exactly the limit remains, so the two lines of the player's own do not take up places of the
    // partner's.
    EXPECT_EQ(shown.count("flood "), CWWidgetChatPopup::kMaxViewBlocks);
    EXPECT_TRUE(shown.endsWith("flood " + QString::number(2 * CWWidgetChatPopup::kMaxViewBlocks - 1)));
}

TEST_F(WindowAdaptersTest, SenderColours)
{
    setSelf("Me");
    struct Case
    {
        const char* name;
        const char* chatColour;
        const char* teamColour;
    };
    const Case cases[] = {
        {"Me", "#b9916b", "#b9916b"},
        {"Pal", "#7d7e89", "#7d7e89"},
        {"系统消息", "#1e9ba9", "#7d7e89"},
    };
    // The third name has a colour of its own in the chat pop-up but the ordinary one in the team
    // field. There, a player bearing that name looks like any other player.
    for (const Case& c : cases) {
        const QString line = CWWidgetChatPopup::formatChatMessage(QString::fromUtf8(c.name), "10:00", "hi");
        EXPECT_TRUE(line.startsWith(QString("<span style=\" font-size:12px; color:%1;\">").arg(c.chatColour)))
            << c.name << ": " << line.toStdString();
        const QString team = ViewMatchWindow::teamSenderField(c.name);
        EXPECT_EQ(team, QString("<font color=\"%1\">%2</font>").arg(c.teamColour, QString::fromUtf8(c.name)))
            << c.name;
    }
    // The team chat's real system lines come from a separate function that takes no name, and it
    // uses the colour the pop-up gives the third name.
    EXPECT_EQ(ViewMatchWindow::systemSenderField(), "<font color=\"#1e9ba9\">[system message]</font>");
}

TEST_F(WindowAdaptersTest, HostileNamesAndTextsShowAsText)
{
    const std::string hostile = "<img src=x onerror=1><b>boss</b>";
    // This field is HTML, so a name must be escaped before it goes in: <b> becomes &lt;b&gt; and
    // is shown, not obeyed.
    const QString team = ViewMatchWindow::teamSenderField(hostile);
    EXPECT_FALSE(team.contains("<img")) << team.toStdString();
    EXPECT_FALSE(team.contains("<b>"));
    EXPECT_TRUE(team.contains("&lt;img src=x onerror=1&gt;&lt;b&gt;boss&lt;/b&gt;")) << team.toStdString();

    ui->chatWindowView_->showChatPopup();
    ui->chatWindowView_->openBuddyChat(hostile);
    ui->chatWindowView_->receiveBuddyMessage(hostile, "10:00", "<i>x</i> & y");
    // Reading back plain text proves the escaping: tags taken as markup would be missing from it,
    // and an ampersand escaped twice would appear as &amp;.
    EXPECT_EQ(popup()->textEdit()->toPlainText(),
              QString::fromStdString(hostile + "(10:00) :\n<i>x</i> & y"));
}

// ---- The frame's parts --------------------------------------------------------------------------

TEST_F(WindowAdaptersTest, FramePartsAreTheFrontObjectsWhileItLives)
{
    // The cast to the base gives the pointer the same type and address as the installed one before
    // the two are compared.
    EXPECT_EQ(FrameHost::installedParts(), static_cast<FrameParts*>(ui));
    EXPECT_EQ(FrameHost::installedParts()->mainForm_, ui->mainForm_);
    // Cleared before the release so that nothing in the fixture points at the ended object.
    // TearDown does not need it.
    ui = nullptr;
    releaseLobbyUI();
    EXPECT_EQ(FrameHost::installedParts(), nullptr) << "the frame finds nothing once the front object is released";
    // A new front object installs itself in place of the old one. TearDown's releaseLobbyUI() then
    // ends this second one.
    LobbyUI& again = createLobbyUI();
    EXPECT_EQ(FrameHost::installedParts(), static_cast<FrameParts*>(&again));
}

TEST_F(WindowAdaptersTest, TheFramesQuitHookTakesTheFrontObjectsQuitRoad)
{
    int quits = 0;
    // Declared after the counter it refers to, so it is disconnected before the counter goes out
    // of scope.
    boost::signals2::scoped_connection quit =
        Msg::Lobby::CoreApp_AboutToQuit_Invoke.connect([&](VK_LOCATION_ARGS) { ++quits; });
    ASSERT_TRUE(ui->mainForm_->isVisible());
    // The hook must be set before it is called; the ASSERT ends the test here rather than calling
    // an empty one.
    ASSERT_TRUE(FrameHost::installedParts()->requestQuitHook_);
    FrameHost::installedParts()->requestQuitHook_();
    EXPECT_EQ(quits, 1) << "the quit handshake starts";
    // The window disappears as soon as quitting begins, in the same call that starts the
    // handshake.
    EXPECT_FALSE(ui->mainForm_->isVisible());
}

} // namespace
