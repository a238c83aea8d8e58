// The main lobby window: its frame, placement, links, quit road, tutorial notice and pop-ups, with
// the real window, the lobby's slot adapter and fake window adapters behind it.
#include "lobby/View/WindowTestSupport.h"

#include "Controllers/UISignals.h"
#include "Data/LevelBonusStructure.h"
#include "Data/NetChatTmmLeaverInfoPacket.h"
#include "Data/ReconnectStructure.h"
#include "DataPool/LogicState.h"
#include "LobbyUI.h"
#include "UI/Window/FrameHost.h"
#include "Msg/Lobby.h"
#include "Msg/TeamFinder.h"
#include "SingletonT.h"
#include "Msg/Reconnect.h"
#include "UI/Profile/CWDialogArtifactDonate.h"
#include "UI/Profile/CWDialogArtifactIntro.h"
#include "UI/Toolkit/Dialogs/CWDialogGeneral.h"
#include "UI/Toolkit/Labels/CWExperienceLabel.h"
#include "UI/Toolkit/CWExperienceTooltip.h"
#include "UI/Window/CWDialogInviteNotification.h"
#include "UI/Window/CWDialogNotification.h"
#include "UI/Tasks/CWWidgetImplementTaskDlg.h"
#include "UI/Message/CWWidgetLevelUp.h"
#include "UI/Window/CWWidgetTrainingCamp.h"
#include "UI/Message/MessageQueue.h"
#include "Data/SystemNotificationPacket.h"
#include "Data/TaskPacket.h"
#include "Data/Notification.h"
#include "Msg/Notfication.h"
#include "UI/HeroPick/CWidgetBannedHeroBoard.h"
#include "UI/Store/CWWidgetPurchaseDialog.h"
#include "UI/TMM/CWDialogInvitePlayers.h"
#include "UI/TMM/CWGameRoomDialogs.h"
#include "UI/Toolkit/CWGeneralButton.h"
#include "UI/Toolkit/CWSimpleButton.h"
#include "UI/Chat/CWWidgetChatPopup.h"
#include "UI/Chat/CWWidgetChatRelatedPages.h"
#include "UI/Window/FrmLobbyMain.h"
#include "UI/Toolkit/UITranslation.h"
#include "UI/Profile/WidgetGameSettings.h"
#include "config/CommonConfig.h"
#include "config/NetConfig.h"
#include "config/StartupConfig.h"
#include "config/OptionsConfig.h"
#include "UILogic.h"
#include "UiMsg.h"
#include "View/ViewMainPages.h"
#include "View/ViewManager.h"
#include "support/FakeWindows.h"
#include "support/RecordingSoundManager.h"

#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QSlider>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>
#include <gtest/gtest.h>

#include <fstream>

#include <filesystem>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <thread>

#include <boost/make_shared.hpp>

using namespace window_test;

namespace {

QString textOf(const CWDialogGeneral* dialog)
{
    // Plain text leaves out fonts and markup, so the tests compare the words the player reads.
    return dialog->form().info->toPlainText();
}

// A message as the dialog's text view shows it (some texts carry line-break markup).
QString shownAs(const QString& message)
{
    // setText() guesses between plain and rich text. Passing the expected message through it turns
    // a line-break tag into the same newline that the dialog's view would give.
    QTextEdit view;
    view.setText(message);
    return view.toPlainText();
}

// The player's click on a shown dialog's button, through the dialog's window.
void clickButton(QWidget* button)
{
    // A failed check leaves this helper without clicking, but the calling test continues; the
    // failure stays on record.
    ASSERT_TRUE(button->isVisible());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(button->window()));
    window_test::clickWidget(button);
}

// The visible general dialogs that are children of `root`, wherever they are in its tree.
std::vector<CWDialogGeneral*> shownDialogs(QWidget* root)
{
    // findChildren() searches the whole tree, so dialogs in the mask and pop-up containers are
    // found too. Hidden ones are skipped because dialogs are kept for reuse after they close.
    std::vector<CWDialogGeneral*> out;
    for (CWDialogGeneral* d : root->findChildren<CWDialogGeneral*>())
        if (d->isVisible())
            out.push_back(d);
    return out;
}

// Runs the real window against real logic, with journal-keeping fakes for the other windows. Tests
// act through notices, hub signals or clicks, then look at the shown dialogs, the journal and the
// quit counter.
class MainWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The order matters: the session records, the lobby UI and the logic object are in place
        // before the main window is built on top of them.
        DataPool::LogicState::allocateRecords();
        createLobbyUI();
        SingletonT<UILogic>::create();
        ui().init();
        // Names the test's thread as the GUI thread, so that a notice raised on another thread can
        // be told apart and queued.
        ui().setUiThreadId(boost::this_thread::get_id());
        ui().setWindows(w.chat, w.main, w.match, w.pick);
        // Counts quit requests instead of ending the process. The connection is scoped, so
        // clearing spies removes it.
        spies.emplace_back(Msg::Lobby::CoreApp_AboutToQuit_Invoke.connect(
            [this](const std::string&, int, const std::string&) { quits++; }));
        window.reset(new FrmLobbyMain());
        window->move(0, 0);
        window->show();
        // The click tests need a window that is really on the screen, so set-up stops here if it
        // does not appear.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    void TearDown() override
    {
        // The window goes first, while the logic and the records it was built on still exist; then
        // the rest is released in roughly the reverse order of SetUp().
        window.reset();
        spies.clear();
        SingletonT<UILogic>::destroy();
        releaseLobbyUI();
        DataPool::LogicState::releaseSessionRecords();
    }
    static UILogic& ui() { return *SingletonT<UILogic>::getInstance(); }
    std::vector<std::string> calls() const { return w.journal->calls(); }

    // Answers the next modal run of a general dialog of the window with `button` ("ok", "cancel",
    // "escape") once it is shown.
    void answerNextModal(const std::string& button)
    {
        // The timer fires when an event loop runs, which here is the modal run itself. This helper
        // must therefore be called before the blocking call it is meant to answer.
        QTimer::singleShot(0, [this, button] {
            std::vector<CWDialogGeneral*> shown = shownDialogs(window.get());
            ASSERT_FALSE(shown.empty()) << "no dialog to answer";
            // The question lives only for its run, so its text is copied out before the click that
            // ends it.
            CWDialogGeneral* d = shown.back();
            modalText = textOf(d);
            if (button == "ok")
                clickButton(d->form().buttonOK);
            else if (button == "cancel")
                clickButton(d->form().buttonCancel);
            else
                QTest::keyClick(d, Qt::Key_Escape);
        });
    }

    ScopedRecordingSound sound;
    fakes::FakeWindows w;
    std::vector<boost::signals2::scoped_connection> spies;
    int quits = 0;
    QString modalText;
    std::unique_ptr<FrmLobbyMain> window;
};

// ---- frame --------------------------------------------------------------------------------------

TEST_F(MainWindowTest, FramelessWindowWithTheChatPanelsInTheirContainer)
{
    EXPECT_EQ(window->objectName(), "FrmLobbyMain");
    EXPECT_EQ(window->size(), QSize(1280, 730));
    EXPECT_TRUE(window->isWindow());
    // The window type shares the same flag word as the hints. Masking it out lets the hints be
    // compared exactly.
    const Qt::WindowFlags hints = window->windowFlags() & ~Qt::WindowType_Mask;
    EXPECT_EQ(hints, Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                         Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    QWidget* chat = window->viewManager()->chatContainer();
    const FrmLobbyMain::Form& form = window->form();
    EXPECT_EQ(form.cwChatPages->parentWidget(), chat);
    EXPECT_EQ(form.cwChatPages->objectName(), "cwChatPages");
    // 931 + 349 = 1280, so the panel ends flush with the window's right edge.
    EXPECT_EQ(form.cwChatPages->geometry(), QRect(931, 42, 349, 646));
    EXPECT_FALSE(form.cwChatPages->isVisible());
    EXPECT_EQ(window->findChild<WidgetGameSettings*>(), nullptr) << "the settings dialog is made on first use";
    EXPECT_EQ(form.cwChatPopup, nullptr) << "the chat pop-up is made on first use";
    // This first call creates the pop-up. The pointer is compared with the form and with a later
    // call, to show that just one is made.
    CWWidgetChatPopup* popup = window->chatPopup();
    EXPECT_EQ(popup, form.cwChatPopup);
    EXPECT_EQ(popup->parentWidget(), chat);
    EXPECT_EQ(popup->geometry(), QRect(337, 330, 621, 381));
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(window->chatPopup(), popup);
    // The full record must be this one sound, so building the window and the pop-up may not add
    // another.
    EXPECT_EQ(sound.keys(), std::vector<std::string>{"slide_out"});
}

// An available screen area and the top-left corner expected for a window of 1280x730 in it.
struct PlaceCase
{
    const char* name;
    QRect area;
    QPoint expected;
};

TEST(MainWindowPlacement, CentredInsideTheAvailableArea)
{
    // Each axis is the area's start plus half the spare room, and no less than the start. With
    // panels at the left and top: 48 + (1872 - 1280) / 2 = 344 and 30 + (1050 - 730) / 2 = 190. An
    // area 700 high has no spare height, so y stays at its start of 20.
    const PlaceCase cases[] = {
        {"full HD minus a bottom panel", QRect(0, 0, 1920, 1040), QPoint(320, 155)},
        {"exactly the window", QRect(0, 0, 1280, 730), QPoint(0, 0)},
        {"smaller than the window", QRect(0, 0, 1024, 600), QPoint(0, 0)},
        {"second screen on the right", QRect(1920, 0, 1920, 1040), QPoint(2240, 155)},
        {"left and top panels", QRect(48, 30, 1872, 1050), QPoint(344, 190)},
        {"small area with an offset", QRect(100, 50, 800, 600), QPoint(100, 50)},
        {"wide but short", QRect(0, 20, 1600, 700), QPoint(160, 20)},
    };
    for (const PlaceCase& c : cases)
        EXPECT_EQ(FrmLobbyMain::centeredPosition(c.area), c.expected) << c.name;
}

TEST_F(MainWindowTest, StartupMaskIsMadeOnceInTheMaskContainerWithTheWindowsSize)
{
    window->showStartupMask();
    QWidget* mask = window->startupMask();
    ASSERT_NE(mask, nullptr);
    window->hideStartupMask();
    EXPECT_FALSE(mask->isVisible());
    window->showStartupMask();
    // Hiding keeps the widget, so a second show must bring back the same one.
    EXPECT_EQ(window->startupMask(), mask);
    EXPECT_EQ(mask->parentWidget(), window->viewManager()->maskContainer());
    EXPECT_EQ(mask->size(), QSize(1280, 730));
    EXPECT_TRUE(mask->isVisible());
    // Still a single label after two shows: the second one must not add another picture on top.
    EXPECT_EQ(mask->findChildren<QLabel*>().size(), 1);
}

// A game that ran before the dialog was first opened may have rewritten the settings: the dialog
// made afterwards reads the file again, not the values read at start-up.
TEST_F(MainWindowTest, SettingsDialogMadeAfterAGameRereadsTheSettings)
{
    // mkdtemp() replaces the X characters in place with the name it made, so this has to be a
    // writable array and not a string literal.
    char pattern[] = "/tmp/main-settings-XXXXXX";
    ASSERT_TRUE(mkdtemp(pattern));
    const std::string dir = pattern;
    // Opening the stream truncates the file, so every call leaves a complete new settings file,
    // closed at the end of the statement.
    auto writeVolume = [&](int volume) {
        std::ofstream(dir + "/startup.ini") << "[startup]\nmaster_volume=" << volume << "\ngraphic_quality=2\n";
    };
    writeVolume(80);
    std::ofstream(dir + "/options.ini") << "[options]\nlobby_sound_enable=1\n";
    setenv("LOBBY_CONFIG_DIR", dir.c_str(), 1);
    // The configuration objects read their directory when they are made. They are dropped after
    // the variable is set, so that the next getInstance() loads the temporary files.
    SingletonT<config::StartupConfig>::destroy();
    SingletonT<config::OptionsConfig>::destroy();
    // This read caches volume 80 before the file changes, which is what makes the later value of
    // 35 proof of a fresh read.
    EXPECT_EQ(SingletonT<config::StartupConfig>::getInstance()->getMasterVolume(), 80);

    window->updateForGameState(2);
    // Written after the game-state change and before the dialog exists, so there is no dialog that
    // could have been marked for a reload.
    writeVolume(35);
    EXPECT_EQ(window->findChild<WidgetGameSettings*>(), nullptr);
    UISignals::instance()->showSetting(true);
    ASSERT_NE(window->findChild<WidgetGameSettings*>(), nullptr);
    EXPECT_TRUE(window->gameSettings()->isVisible());
    EXPECT_EQ(window->gameSettings()->form().masterVolume->value(), 35);

    UISignals::instance()->showSetting(false);
    // Dropped again so that later tests do not inherit objects loaded from the directory that is
    // about to be deleted.
    SingletonT<config::StartupConfig>::destroy();
    SingletonT<config::OptionsConfig>::destroy();
    unsetenv("LOBBY_CONFIG_DIR");
    // With an error code, remove_all() reports a failed clean-up through it instead of throwing
    // out of the test.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

TEST_F(MainWindowTest, GameStateRunsTheLobbyStateAndTheSettingsDialog)
{
    window->onRequestShowSettings(true);
    EXPECT_TRUE(window->gameSettings()->isVisible());
    window->updateForGameState(0);
    // Game state 0 leads to lobby state 4 and closes the settings without marking them stale.
    EXPECT_EQ(window->viewManager()->lobbyState(), 4);
    EXPECT_FALSE(window->gameSettings()->isVisible());
    EXPECT_FALSE(window->gameSettings()->reloadNeeded());

    window->updateForGameState(2);
    EXPECT_EQ(window->viewManager()->lobbyState(), 2);
    // Game state 2 marks the settings as stale, and showing the dialog again reloads them and
    // clears the mark.
    EXPECT_TRUE(window->gameSettings()->reloadNeeded());
    UISignals::instance()->showSetting(true);
    EXPECT_TRUE(window->gameSettings()->isVisible());
    EXPECT_FALSE(window->gameSettings()->reloadNeeded());
    UISignals::instance()->showSetting(false);
    EXPECT_FALSE(window->gameSettings()->isVisible());
}

TEST_F(MainWindowTest, RestoringFromTheMinimiseButtonMaximises)
{
    UISignals::instance()->showMinimized(false);
    // windowState() is a set of flags, so the test looks for the maximised bit alone and lets
    // others, such as active, be set.
    EXPECT_TRUE(window->windowState() & Qt::WindowMaximized);
}

TEST_F(MainWindowTest, ShowImgPropertyIsSetForTheStyleSheets)
{
    window->setShowImg(true);
    // Style sheets select on a Qt property by name, so it is read back through property() and not
    // through a getter.
    EXPECT_TRUE(window->property("showImg").toBool());
    window->setShowImg(false);
    EXPECT_FALSE(window->property("showImg").toBool());
}

// ---- links --------------------------------------------------------------------------------------

struct LinkCase
{
    const char* url;
    const char* expected; // what the hub or the browser was asked, "" for nothing
};

TEST_F(MainWindowTest, WebLinksGoToTheirPagesAndOnlyWebPagesToTheBrowser)
{
    std::vector<std::string> seen;
    UISignals* hub = UISignals::instance();
    // The slots hold references to local variables, and the hub outlives this test. The
    // connections are kept so that they can be cut at the end.
    QMetaObject::Connection c[] = {
        QObject::connect(hub, qOverload<std::string>(&UISignals::showHeroIntroPageSig),
                         [&](std::string n) { seen.push_back("hero " + n); }),
        QObject::connect(hub, &UISignals::showSkinIntroPageSig, [&](std::string n) { seen.push_back("skin " + n); }),
        QObject::connect(hub, &UISignals::showUserInfoSig, [&](std::string n) { seen.push_back("user " + n); }),
        QObject::connect(hub, &UISignals::showHeroStoreSig, [&](std::vector<std::string>& n) {
            std::string s = "hero store";
            for (const auto& x : n)
                s += " " + x;
            seen.push_back(s);
        }),
        QObject::connect(hub, &UISignals::showSkinStoreSig, [&](std::vector<std::string>& n) {
            seen.push_back("skin store " + std::to_string(n.size()));
        }),
    };
    // Replaces the real browser: the address is recorded, and returning true reports that it was
    // opened.
    window->setLinkOpener([&](const QUrl& url) {
        seen.push_back("browser " + url.toString().toStdString());
        return true;
    });

    // For the first row the ".html" ending goes, the bar splits two names and ".Hero" is dropped,
    // which asks the store for Axe and Bow. One name opens its page instead, and no name opens the
    // store with an empty list. The last three rows use other schemes and must reach neither the
    // hub nor the browser.
    const LinkCase cases[] = {
        {"http://127.0.0.1/Hero/Axe.Hero|Bow.Hero.html", "hero store Axe Bow"},
        {"http://127.0.0.1/Hero/Axe.Hero.html", "hero Axe"},
        {"http://127.0.0.1/Hero/Ax.html", "hero Ax"},
        {"http://127.0.0.1/Hero", "hero store"},
        {"http://127.0.0.1/aa/Skin_A.html", "skin Skin_A"},
        {"http://127.0.0.1/aa/A|B.html", "skin store 2"},
        {"http://127.0.0.1/user/avatar/12345.png", "user 12345"},
        {"http://127.0.0.1/hi/Hero_Axe.xml", "hero Hero_Axe"},
        {"https://example.org/news", "browser https://example.org/news"},
        {"file:///etc/passwd", ""},
        {"javascript:alert(1)", ""},
        {"smb://host/share", ""},
    };
    for (const LinkCase& lc : cases) {
        seen.clear();
        hub->clickWebLink(QUrl(lc.url));
        // An empty expectation means no call at all, so it becomes an empty list and not a list
        // holding an empty string.
        const std::vector<std::string> expected =
            *lc.expected ? std::vector<std::string>{lc.expected} : std::vector<std::string>{};
        EXPECT_EQ(seen, expected) << lc.url;
    }
    // Must come before seen goes out of scope, since the slots write to it.
    for (auto& x : c)
        QObject::disconnect(x);
}

// ---- quit ---------------------------------------------------------------------------------------

TEST_F(MainWindowTest, QuitNotConfirmedKeepsTheLobby)
{
    for (const char* answer : {"cancel", "escape"}) {
        // Scheduled first, because close() blocks in the question until it is answered.
        answerNextModal(answer);
        // close() returns false when the window refuses the close event, which is how a declined
        // quit is seen from outside.
        EXPECT_FALSE(window->close()) << answer;
        EXPECT_TRUE(window->isVisible()) << answer;
        EXPECT_EQ(modalText, SingletonT<UITranslation>::getInstance()->quitConfirmText);
    }
    EXPECT_EQ(quits, 0);
    // Declining must leave no trace: no quit request and no call to the main window adapter.
    EXPECT_TRUE(calls().empty());
    EXPECT_TRUE(shownDialogs(window.get()).empty()) << "the question lives only for its run";
}

TEST_F(MainWindowTest, ConfirmedQuitTakesTheQuitRoad)
{
    answerNextModal("ok");
    EXPECT_TRUE(window->close());
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(quits, 1);
    // The exact list shows that hiding was asked for once, although the window is closing by
    // itself as well.
    EXPECT_EQ(calls(), std::vector<std::string>{"main.hideMainWindow()"});
}

// ---- tutorial notice from the logic thread ------------------------------------------------------

TEST_F(MainWindowTest, TutorialQuitNoticeFromAnotherThreadRunsOnceOnTheGuiThread)
{
    // Joining the thread guarantees that the notice has been raised before the next check. An
    // empty journal then means it is queued, not that it is late.
    std::thread([] { Msg::Lobby::UITutorial_ProcessQuit_Notify("LobbyProcess.cpp", 448, "quit"); }).join();
    EXPECT_TRUE(calls().empty()) << "nothing runs off the GUI thread";
    // One poll should run the notice. The extra ones would expose a second copy of it.
    for (int i = 0; i < 3; ++i)
        ui().pollOne();
    const std::vector<fakes::Journal::Entry> entries = w.journal->entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].call, "main.returnToLobby()");
    // The fake records the calling thread, which proves that the work moved from the raising
    // thread to this one.
    EXPECT_EQ(entries[0].thread, boost::this_thread::get_id());
}

TEST_F(MainWindowTest, TutorialQuitNoticeForAWindowAlreadyGoneDoesNothing)
{
    std::thread([] { Msg::Lobby::UITutorial_ProcessQuit_Notify("LobbyProcess.cpp", 448, "quit"); }).join();
    // The window goes away between queueing and polling, so the queued work must notice this and
    // not reach for it.
    window.reset();
    for (int i = 0; i < 3; ++i)
        ui().pollOne();
    EXPECT_TRUE(calls().empty());
}

// ---- pop-ups ------------------------------------------------------------------------------------

TEST_F(MainWindowTest, LoginQueueShowsWholeMinutesAndLeavingItIsAConfirmedQuit)
{
    const UITranslation& t = *SingletonT<UITranslation>::getInstance();
    // Minutes are the whole minutes plus one: 0 and 59 seconds both show 1, 60 shows 2, and 3599
    // gives 59 + 1 = 60.
    struct { unsigned position, seconds; QString expected; } cases[] = {
        {37, 59, t.signInQueueText.arg(37).arg(1)},
        {37, 0, t.signInQueueText.arg(37).arg(1)},
        {5, 60, t.signInQueueText.arg(5).arg(2)},
        {1, 3599, t.signInQueueText.arg(1).arg(60)},
    };
    // The first notice creates the dialog; the loop then checks that later ones change its text
    // and do not open another.
    UiMsg::AuthQueue_Status_Notify(1, 1);
    std::vector<CWDialogGeneral*> shown = shownDialogs(window.get());
    ASSERT_EQ(shown.size(), 1u);
    CWDialogGeneral* dialog = shown[0];
    // Mode 1 offers Cancel without OK: a waiting player can do nothing but leave.
    EXPECT_EQ(dialog->buttonMode(), 1);
    for (const auto& c : cases) {
        UiMsg::AuthQueue_Status_Notify(c.position, c.seconds);
        EXPECT_EQ(shownDialogs(window.get()), std::vector<CWDialogGeneral*>{dialog}) << "one dialog, reused";
        EXPECT_EQ(textOf(dialog), c.expected);
    }

    UiMsg::AuthToken_Ready_Notify();
    EXPECT_TRUE(shownDialogs(window.get()).empty());
    // deleteLater() needs an event loop, which is not running here. Sending the deferred deletions
    // by hand makes sure that the next notice cannot rely on the old dialog.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    UiMsg::AuthQueue_Status_Notify(2, 10);
    shown = shownDialogs(window.get());
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(textOf(shown[0]), t.signInQueueText.arg(2).arg(1));

    // Sign-in success closed the first dialog without a quit; the count shows that only the Escape
    // below causes one.
    EXPECT_EQ(quits, 0);
    QTest::keyClick(shown[0], Qt::Key_Escape);
    EXPECT_EQ(quits, 1) << "leaving the queue quits";
    EXPECT_EQ(calls(), std::vector<std::string>{"main.hideMainWindow()"});
}

TEST_F(MainWindowTest, FatalErrorsAreShownAndTheirConfirmationReachesTheController)
{
    UiMsg::Fatal_Error_Notify(14, "f", 1, "fn");
    std::vector<CWDialogGeneral*> shown = shownDialogs(window.get());
    ASSERT_EQ(shown.size(), 1u);
    CWDialogGeneral* popup = shown[0];
    EXPECT_EQ(popup->dialogType(), 1);
    // The text comes from the numeric code; the file, line and function arguments of the notice do
    // not reach the player.
    EXPECT_EQ(textOf(popup), errorDescription(14));
    clickButton(popup->form().buttonOK);
    EXPECT_FALSE(popup->isVisible());

    // A sign-in refusal ends the lobby once the player confirms it.
    ui().setLastErrorCode(9);
    UiMsg::Fatal_Error_Notify(9, "f", 1, "fn");
    shown = shownDialogs(window.get());
    ASSERT_EQ(shown.size(), 1u);
    // The sign-in refusal uses a dialog of its own, because its confirmation has a different
    // consequence from the ordinary error dialog.
    ASSERT_NE(shown[0], popup);
    EXPECT_EQ(shown[0]->dialogType(), 1);
    // Mode 2 has OK alone, and Escape accepts it too, so the player cannot dismiss the refusal
    // without confirming.
    EXPECT_EQ(shown[0]->buttonMode(), 2);
    EXPECT_EQ(textOf(shown[0]), errorDescription(9));
    clickButton(shown[0]->form().buttonOK);
    EXPECT_EQ(quits, 1);
}

TEST_F(MainWindowTest, BanShowsItsEndInLocalTimeAndOtherGlobalErrorsAnEmptyFatalDialog)
{
    const char* oldTz = std::getenv("TZ");
    // Copied before setenv(), which may invalidate the pointer from getenv(). The pointer itself
    // is still used later to tell an unset variable from an empty one.
    const std::string saved = oldTz ? oldTz : "";
    setenv("TZ", "Asia/Shanghai", 1);
    // Makes the C library take up the new zone before the ban time is converted.
    tzset();
    // The data is an untyped pointer to a 32-bit time in seconds. With it, code 16 gives the full
    // text with the date; without it, the short text. Code 3 carries the same number but must show
    // nothing of it.
    struct { int code; boost::shared_ptr<void> data; QString expected; } cases[] = {
        // 2024-01-01 21:04:05 UTC is 2024-01-02 05:04:05 in Shanghai.
        {16, boost::shared_ptr<void>(new int32_t(1704143045)),
         QString::fromUtf8("你的账号被封禁，将于 2024-1-2 05:04:05 解封！")},
        {16, boost::shared_ptr<void>(), QString::fromUtf8("你的账号被封禁!")},
        {3, boost::shared_ptr<void>(new int32_t(1704143045)), QString()},
    };
    for (const auto& c : cases) {
        UiMsg::Global_Error_Notify(c.code, c.data, "f", 1, "fn");
        const std::vector<CWDialogGeneral*> shown = shownDialogs(window.get());
        ASSERT_EQ(shown.size(), 1u) << c.code;
        EXPECT_EQ(shown[0]->dialogType(), 1);
        EXPECT_EQ(textOf(shown[0]), c.expected) << c.code;
    }
    // The zone belongs to the whole process, so it is put back, or removed if it was not set
    // before.
    if (oldTz)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

TEST_F(MainWindowTest, HttpErrorsShowUnlessSilent)
{
    // The last argument silences the dialog. The same request and status are sent both ways, so
    // nothing else can explain the difference.
    UiMsg::Fatal_Http_Error_Notify(7, 503, true);
    EXPECT_TRUE(shownDialogs(window.get()).empty());
    UiMsg::Fatal_Http_Error_Notify(7, 503, false);
    const std::vector<CWDialogGeneral*> shown = shownDialogs(window.get());
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(textOf(shown[0]), "Http request(7) error(503)");
    EXPECT_EQ(shown[0]->dialogType(), 1);
}

TEST_F(MainWindowTest, RankDialogOnlyOnARise)
{
    // An unchanged rank and a drop from 4 to 3 must both stay quiet.
    for (auto change : {std::make_pair(3, 3), std::make_pair(4, 3)})
        UiMsg::AccountRank_Changed_Notify(change.first, change.second);
    EXPECT_TRUE(shownDialogs(window.get()).empty());
    UiMsg::AccountRank_Changed_Notify(3, 4);
    std::vector<CWDialogGeneral*> shown = shownDialogs(window.get());
    ASSERT_EQ(shown.size(), 1u);
    CWDialogGeneral* rank = shown[0];
    EXPECT_EQ(textOf(rank), SingletonT<UITranslation>::getInstance()->rankUpgradedText);
    clickButton(rank->form().buttonOK);
    EXPECT_FALSE(rank->isVisible());
    UiMsg::AccountRank_Changed_Notify(4, 6);
    // A rise of two ranks still gives one dialog, and it is the same object shown again.
    EXPECT_EQ(shownDialogs(window.get()), std::vector<CWDialogGeneral*>{rank});
}

TEST_F(MainWindowTest, BackToHallPromptByKind)
{
    const UITranslation& t = *SingletonT<UITranslation>::getInstance();
    // The order counts: kind 5 comes right after 3, so keeping the previous text and mode is what
    // the last row expects. Modes 0 and 3 differ in that mode 3 has no button, so those prompts
    // wait for the program to remove them.
    struct { int kind; QString text; int mode; } cases[] = {
        {0, t.inGameText, 3}, {1, t.groupRemadeText, 2}, {2, t.gameQuitBeforeStartText, 2},
        {3, t.gameQuitAbnormallyText, 3}, {5, t.gameQuitAbnormallyText, 3}, // unknown kind keeps the last
    };
    for (const auto& c : cases) {
        window->showBackToHallPrompt(c.kind);
        const std::vector<CWDialogGeneral*> shown = shownDialogs(window.get());
        ASSERT_EQ(shown.size(), 1u) << c.kind;
        EXPECT_EQ(shown[0]->parentWidget(), window->viewManager()->maskContainer());
        EXPECT_EQ(textOf(shown[0]), c.text) << c.kind;
        EXPECT_EQ(shown[0]->buttonMode(), c.mode) << c.kind;
    }
    // Kind 1 has an OK button again after the buttonless prompt before it, so it also tests that
    // the mode is switched back.
    window->showBackToHallPrompt(1);
    clickButton(shownDialogs(window.get())[0]->form().buttonOK);
    EXPECT_EQ(calls(), std::vector<std::string>{"main.returnToLobby()"});
    window->showBackToHallPrompt(1);
    window->hideBackToHallPrompt();
    EXPECT_TRUE(shownDialogs(window.get()).empty());
}

TEST_F(MainWindowTest, ReconnectPromptByWhatTheServerAllows)
{
    std::vector<bool> reconnects;
    spies.emplace_back(Msg::Reconnect::CoreCheckGame_Reconnect_Invoke.connect(
        [&](bool yes, const std::string&, int, const std::string&) { reconnects.push_back(yes); }));
    const UITranslation& t = *SingletonT<UITranslation>::getInstance();
    // Creates the mask and leaves it hidden, so that finding it visible in the loop is the work of
    // the reconnect prompt.
    window->showStartupMask();
    window->hideStartupMask();
    // Left open on purpose: the count of one shown dialog below holds only if the reconnect prompt
    // replaces it.
    window->showBackToHallPrompt(3);
    struct { int can; int kind; QString text; int mode; } cases[] = {
        {0, 2, t.reconnectTimedOutText, 1}, {1, 2, t.reconnectQuestionText, 0}, {1, 1, t.reconnectConfirmText, 2},
    };
    for (const auto& c : cases) {
        // The kind is not passed in the call. The prompt reads it from the shared session record,
        // so the record must be set first.
        DataPool::LogicState::reconnectStructure_->value = static_cast<uint16_t>(c.kind);
        window->showReconnectPrompt(c.can);
        const std::vector<CWDialogGeneral*> shown = shownDialogs(window.get());
        ASSERT_EQ(shown.size(), 1u) << "the back-to-hall prompt gives way";
        EXPECT_EQ(textOf(shown[0]), c.text);
        EXPECT_EQ(shown[0]->buttonMode(), c.mode);
        EXPECT_TRUE(window->startupMask()->isVisible());
    }
    // The last case left the prompt in mode 2, which has the OK button clicked next. The object is
    // reused, so this pointer also serves the later calls.
    CWDialogGeneral* prompt = shownDialogs(window.get())[0];
    clickButton(prompt->form().buttonOK);
    EXPECT_EQ(reconnects, std::vector<bool>{true});
    // Answer 0 means that the chance is gone; the prompt is in mode 1 and Escape rejects it.
    window->showReconnectPrompt(0);
    QTest::keyClick(prompt, Qt::Key_Escape);
    // A single entry also shows that the earlier OK asked for a reconnect without returning to the
    // lobby.
    EXPECT_EQ(calls(), std::vector<std::string>{"main.returnToLobby()"}) << "dismissing returns to the hall";
    window->showReconnectPrompt(0);
    window->hideInitReconnPrompt();
    EXPECT_FALSE(prompt->isVisible());
    // Hiding the prompt must take the mask with it, or the window would stay covered.
    EXPECT_FALSE(window->startupMask()->isVisible());
}

TEST_F(MainWindowTest, FailureDialogAnswersOncePerConfirmAndFillsItsNumbers)
{
    // The kinds run 0 to 8 and then 0 again, so the reused dialog is also seen going back from a
    // text with a number to one without.
    for (int i = 0; i < 10; ++i) {
        window->showGroupError(i % 9, 42);
        const std::vector<CWDialogGeneral*> shown = shownDialogs(window.get());
        ASSERT_EQ(shown.size(), 1u);
        QString expected = UITranslation::groupErrorText(i % 9);
        // Just the texts of kinds 4 and 8 have a place for the number. QString::arg() warns when
        // there is no such place, so it is not called for the rest.
        if (i % 9 == 4 || i % 9 == 8)
            expected = expected.arg(42);
        EXPECT_EQ(textOf(shown[0]), shownAs(expected)) << i;
        clickButton(shown[0]->form().buttonOK);
    }
    // Ten confirmations and ten calls: if showing the reused dialog connected its answer again,
    // the count would grow faster than the clicks.
    EXPECT_EQ(calls(), std::vector<std::string>(10, "main.showMainHall()"));

    auto record = boost::make_shared<Data::Protocol::NetChatTmmLeaverInfoPacket>();
    record->value3 = 3;
    UiMsg::Teamfinder_Leaver_Notify(record);
    const std::vector<CWDialogGeneral*> shown = shownDialogs(window.get());
    ASSERT_EQ(shown.size(), 1u);
    // The leaver notice fills its text from value3 of the packet.
    EXPECT_EQ(textOf(shown[0]), SingletonT<UITranslation>::getInstance()->leaveRateTooHighText.arg(3));
}

TEST_F(MainWindowTest, ServerErrorRunsModallyAndOnlyItsConfirmReturnsToTheLobby)
{
    // The answer has to be scheduled first, since showGameDisconnect() does not return until its
    // dialog is closed.
    answerNextModal("ok");
    window->showGameDisconnect(2);
    EXPECT_EQ(modalText, UITranslation::serverErrorText(2));
    EXPECT_EQ(calls(), std::vector<std::string>{"main.returnToLobby()"});
    EXPECT_TRUE(shownDialogs(window.get()).empty());

    answerNextModal("ok");
    window->showQueueTimeout();
    EXPECT_EQ(modalText, SingletonT<UITranslation>::getInstance()->waitTooLongText);
    // Still the one call from the disconnect above.
    EXPECT_EQ(calls().size(), 1u) << "the timeout sends no answer";
}

TEST_F(MainWindowTest, TextsOfTheSmallerPopups)
{
    const UITranslation& t = *SingletonT<UITranslation>::getInstance();
    auto bonus = boost::make_shared<Data::LevelBonusStructure>();
    bonus->coin = "120";
    bonus->exp = "45";
    // Each row opens a dialog in its own way, by notice, window method or hub signal. Type 0 is
    // the ordinary picture and type 1 the error picture, which the room errors use. Code 3 has no
    // text of its own and gets the general failure text.
    struct { std::function<void()> show; QString text; int type; } cases[] = {
        {[&] { UiMsg::FinishTraining_Return_Notify(bonus); }, t.coinsAndExpRewardText.arg("120", "45"), 0},
        {[] { UiMsg::PunishWarning_Notify(0); },
         QString::fromUtf8("你受到多个玩家的举报，目前处于警告状态，文明进行游戏可摆脱警告状态！"), 0},
        {[] { UiMsg::PunishWarning_Notify(1); },
         QString::fromUtf8("你被玩家举报的次数过多，目前处于危险状态，为了避免受到系统惩罚，请文明进行游戏！"), 0},
        {[&] { window->showJoinRoomError(10); }, t.roomFullText, 1},
        {[&] { window->showJoinRoomError(11); }, t.roomWrongPasswordText, 1},
        {[&] { window->showJoinRoomError(3); }, t.roomJoinFailText, 1},
        {[] { UISignals::instance()->showGeneralPopup(0, "hello"); }, "hello", 0},
    };
    for (const auto& c : cases) {
        c.show();
        const std::vector<CWDialogGeneral*> shown = shownDialogs(window.get());
        ASSERT_EQ(shown.size(), 1u) << c.text.toStdString();
        EXPECT_EQ(textOf(shown[0]), c.text);
        EXPECT_EQ(shown[0]->dialogType(), c.type) << c.text.toStdString();
        // The confirm hides the dialog before the next row, so the check for a single shown dialog
        // starts from none.
        clickButton(shown[0]->form().buttonOK);
        EXPECT_TRUE(shownDialogs(window.get()).empty()) << "confirm hides " << c.text.toStdString();
    }
}

// The deposit with a browser that cannot start (the operator's one missing): the player is told in
// the window which address to open, without the login cookie or any credential in it.
TEST_F(MainWindowTest, ADepositNoBrowserOpensTellsWhichAddressToOpenWithItsSecretsMasked)
{
    QTemporaryDir config;
    ASSERT_TRUE(config.isValid());
    // The browser path lies in a new, empty directory, so starting it is bound to fail. The
    // address carries two private parameters and a plain one, to show that the mask is selective.
    for (const auto& file : {std::make_pair(QString("common.ini"),
                                            "[browser]\nzu_browser=" + config.filePath("no-such-browser").toStdString()),
                             std::make_pair(QString("net.ini"),
                                            std::string("[web]\nrecharge_url=http://127.0.0.1:18080/web/recharge"
                                                        "?sid=ck-deposit-77&token=t0k&u=5\n"))})
        std::ofstream(config.filePath(file.first).toStdString()) << file.second << "\n";
    // The variable must be set before the reloads, which read the files from the directory it
    // names.
    setenv("LOBBY_CONFIG_DIR", config.path().toUtf8().constData(), 1);
    config::CommonConfig::getInstance().reload();
    config::NetConfig::getInstance().reload();
    // The session's cookie is the same text as the one in the address, so the test covers the
    // value that a signed-in player would have there.
    DataPool::LogicState::lobbyState_->setLoginCookie(boost::make_shared<std::string>("ck-deposit-77"));
    window->hideStartupMask();
    auto* pages = static_cast<ViewMainPages*>(window->viewManager()->getLayer(ViewManager::MainPages));
    QWidget* deposit = pages->form().btnDeposit;
    settle();
    ASSERT_TRUE(deposit->isVisible());

    clickWidget(deposit);

    const std::vector<CWDialogGeneral*> shown = shownDialogs(window.get());
    ASSERT_EQ(shown.size(), 1u);
    const QString text = textOf(shown[0]);
    // The parameter names and the harmless last value stay readable; only the two private values
    // are replaced.
    EXPECT_TRUE(text.contains("http://127.0.0.1:18080/web/recharge?sid=***&token=***&u=5")) << text.toStdString();
    EXPECT_FALSE(text.contains("ck-deposit")) << text.toStdString();
    EXPECT_FALSE(text.contains("t0k")) << text.toStdString();
    EXPECT_EQ(shown[0]->dialogType(), 1);

    // Cleared before the final reloads, so that both configurations go back to their usual source
    // for later tests.
    unsetenv("LOBBY_CONFIG_DIR");
    config::CommonConfig::getInstance().reload();
    config::NetConfig::getInstance().reload();
}

TEST_F(MainWindowTest, DonationOverTheIntroductionAndBackAndClosingBoth)
{
    UISignals* hub = UISignals::instance();
    hub->showArtifactIntro(nullptr);
    CWDialogArtifactIntro* intro = window->findChild<CWDialogArtifactIntro*>();
    ASSERT_NE(intro, nullptr);
    EXPECT_EQ(intro->parentWidget(), window->viewManager()->popupContainer());
    EXPECT_TRUE(intro->isVisible());

    hub->showArtifactDonate(nullptr);
    // QPointer turns null when the object is destroyed, which lets the test watch the deletion
    // without touching freed memory.
    QPointer<CWDialogArtifactDonate> donate = window->findChild<CWDialogArtifactDonate*>();
    ASSERT_TRUE(donate);
    EXPECT_FALSE(intro->isVisible());
    EXPECT_TRUE(donate->isVisible());

    // The dialog closes itself: it lives until its own signal is done.
    bool aliveInSignal = false;
    // Connected after the window's own handler and so called after it. If that handler deleted the
    // dialog at once instead of later, the pointer would already be null here.
    QObject::connect(donate, &CWDialogArtifactDonate::closeSig, [&] { aliveInSignal = !donate.isNull(); });
    emit donate->closeSig();
    EXPECT_TRUE(aliveInSignal);
    EXPECT_TRUE(intro->isVisible()) << "back to the introduction";
    // Runs the pending deletion, which would otherwise wait for an event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(donate.isNull());

    hub->showArtifactDonate(nullptr);
    donate = window->findChild<CWDialogArtifactDonate*>();
    QPointer<CWDialogArtifactIntro> introAlive(intro);
    // This time the introduction is closed while the donation is open over it, so both have to go.
    emit intro->closeSig();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(introAlive.isNull());
    EXPECT_TRUE(donate.isNull()) << "closing the introduction also ends the donation";
    hub->showArtifactIntro(nullptr);
    EXPECT_NE(window->findChild<CWDialogArtifactIntro*>(), nullptr) << "a later request makes a new one";
}

TEST_F(MainWindowTest, LazyObjectsLiveWhereTheQueueAndTheStoreExpectThem)
{
    ViewManager* views = window->viewManager();
    // Two calls must give one object: the queue asks for the dialog again each time it needs it.
    EXPECT_EQ(window->getSystemMessageDialog(), window->getSystemMessageDialog());
    EXPECT_EQ(window->getSystemMessageDialog()->parentWidget(), views->maskContainer());
    EXPECT_EQ(window->getDailyTaskRewardDialog()->parentWidget(), views->popupContainer());
    EXPECT_EQ(window->getPurchaseDialog()->parentWidget(), views->maskContainer());
    EXPECT_EQ(window->getGameRoomDialogs()->parentWidget(), views->popupContainer());
    // Unlike the dialogs above, this one belongs to the window itself and not to one of the view
    // containers.
    EXPECT_EQ(window->getInvitePlayersDialog()->parentWidget(), window.get());

    UISignals::instance()->showCreateRoom();
    // Creating a room and asking for a password are pages 0 and 1 of the same dialog object.
    EXPECT_EQ(window->getGameRoomDialogs()->currentPage(), 0);
    UISignals::instance()->slShowPasswordDlg();
    EXPECT_EQ(window->getGameRoomDialogs()->currentPage(), 1);
    EXPECT_TRUE(window->getGameRoomDialogs()->isVisible());

    UISignals::instance()->slShowDuskhollowBanBoard();
    UISignals::instance()->slShowDuskhollowBanBoard();
    CWidgetBannedHeroBoard* board = window->findChild<CWidgetBannedHeroBoard*>();
    ASSERT_NE(board, nullptr);
    // The second request restarts the existing board, so the starts add up while there is still a
    // single object.
    EXPECT_EQ(board->starts(), 2);
    EXPECT_EQ(window->findChildren<CWidgetBannedHeroBoard*>().size(), 1);
}

// A notification with nothing but a type, which is enough to see which dialog the window picks for
// it. It reports itself as acceptable.
class RoutedNotification : public Data::Notification
{
public:
    explicit RoutedNotification(int type) : type_(type) {}
    int type() const override { return type_; }
    bool acceptable() const override { return true; }

private:
    int type_;
};

TEST_F(MainWindowTest, NotificationsGoToTheirDialogAndAnswersToTheSlotAdapter)
{
    std::vector<std::string> answers;
    spies.emplace_back(Msg::Notfication::Core_NotificationConfirmed_Invoke.connect(
        [&](boost::shared_ptr<Data::Notification> n, const std::string&, int, const std::string&) {
            answers.push_back("confirmed " + std::to_string(n->type()));
        }));
    spies.emplace_back(Msg::Notfication::Core_NotificationIgnored_Invoke.connect(
        [&](boost::shared_ptr<Data::Notification> n, const std::string&, int, const std::string&) {
            answers.push_back("ignored " + std::to_string(n->type()));
        }));
    // A null notification must be dropped before routing; since the dialogs are made on demand,
    // neither may exist afterwards.
    window->showNotification(boost::shared_ptr<Data::Notification>());
    EXPECT_EQ(window->findChild<CWDialogNotification*>(), nullptr);
    EXPECT_EQ(window->findChild<CWDialogInviteNotification*>(), nullptr);

    window->showNotification(boost::make_shared<RoutedNotification>(2));
    // The getter also creates on demand, so the count that follows makes sure that it returned the
    // dialog already shown.
    CWDialogInviteNotification* invite = window->getInviteNotificationDialog();
    EXPECT_EQ(window->findChildren<CWDialogInviteNotification*>().size(), 1);
    EXPECT_TRUE(invite->isVisible());
    // The invitation sits in the bottom right corner, 2 pixels from the right edge and 45 above
    // the bottom; its size is read so that the check follows the design.
    EXPECT_EQ(invite->pos(), QPoint(1280 - invite->width() - 2, 730 - invite->height() - 45));
    EXPECT_FALSE(invite->isModal());

    window->showNotification(boost::make_shared<RoutedNotification>(0));
    CWDialogNotification* card = window->getNotificationDialog();
    EXPECT_EQ(window->findChildren<CWDialogNotification*>().size(), 1);
    EXPECT_TRUE(card->isVisible());
    EXPECT_EQ(card->pos(), QPoint(931, 42));

    clickButton(invite->form().accept);
    clickButton(card->form().closeBtn);
    // The list shows the order of the clicks and the type each dialog held: accepting confirms,
    // closing the card ignores.
    EXPECT_EQ(answers, (std::vector<std::string>{"confirmed 2", "ignored 0"}));

    // Types 3 and 4 bring the two dialogs back after their answers, so that there is something to
    // hide and show as a group.
    window->showNotification(boost::make_shared<RoutedNotification>(3));
    window->showNotification(boost::make_shared<RoutedNotification>(4));
    window->setNotificationDialogsVisible(false);
    EXPECT_FALSE(invite->isVisible());
    EXPECT_FALSE(card->isVisible());
    window->setNotificationDialogsVisible(true);
    // Entering hero pick closes the invitation but must leave the other card open.
    window->closeLobbyOverlays();
    EXPECT_FALSE(invite->isVisible()) << "hero pick closes the invitation";
    EXPECT_TRUE(card->isVisible());
}

TEST_F(MainWindowTest, TrainingCampIsOneWidgetUntilHeroPickOrClose)
{
    window->showTrainingCamp();
    // A guarded pointer, because the window deletes the camp and the test has to see that happen.
    QPointer<CWWidgetTrainingCamp> camp(window->trainingCamp());
    ASSERT_TRUE(camp);
    window->showTrainingCamp();
    EXPECT_EQ(window->trainingCamp(), camp.data());
    EXPECT_EQ(camp->parentWidget(), window.get());
    EXPECT_TRUE(camp->isVisible());
    window->leaveForHeroPick();
    EXPECT_EQ(window->trainingCamp(), nullptr);
    // Already null without sending deferred deletions: on the way to hero pick the camp is gone
    // when the call returns.
    EXPECT_TRUE(camp.isNull());
    EXPECT_EQ(window->viewManager()->lobbyState(), 3);

    window->showTrainingCamp();
    QPointer<CWWidgetTrainingCamp> second(window->trainingCamp());
    window->closeTrainingCamp();
    // The second call finds no camp and must do nothing.
    window->closeTrainingCamp();
    EXPECT_EQ(window->trainingCamp(), nullptr);
    // Closing only schedules the deletion, unlike the hero-pick path, so the pending event is sent
    // before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(second.isNull());
}

TEST_F(MainWindowTest, QueuedNoticesShowInTheWindowsPopups)
{
    // The program's queue and display manager find the pop-ups through the lobby's window.
    FrameHost::installedParts()->mainForm_.reset(window.get(), [](FrmLobbyMain*) {});
    // Keeps the relayed packets as shared pointers, so that the check at the end can compare
    // identity and not content.
    std::vector<boost::shared_ptr<void>> relayed;
    QMetaObject::Connection c = QObject::connect(UISignals::instance(), &UISignals::sgReceiveTasks,
                                                 [&](boost::shared_ptr<void> p) { relayed.push_back(p); });
    boost::shared_ptr<Data::SystemNotificationPacket> packet(new Data::SystemNotificationPacket);
    Data::SystemNotificationItem* item = new Data::SystemNotificationItem;
    item->typeCode = 1;
    item->body = "maintenance at noon";
    packet->items.push_back(item);
    MessageQueue::getInstance().addSysNotificationMsg(packet);

    CWDialogGeneral* system = window->getSystemMessageDialog();
    EXPECT_TRUE(system->isVisible());
    EXPECT_EQ(textOf(system), "maintenance at noon");
    // The confirmation has to release the entry in the shared queue; a notice left there would
    // hold up later ones and reach into the next test.
    clickButton(system->form().buttonOK);
    EXPECT_TRUE(MessageQueue::getInstance().empty());
    EXPECT_EQ(window->getLevelUpWidget(), window->getLevelUpWidget());
    EXPECT_EQ(window->getLevelUpWidget()->parentWidget(), window->viewManager()->popupContainer());

    // Made from a typed pointer, so the untyped shared pointer still destroys it as a TaskPacket.
    boost::shared_ptr<void> tasks(new Data::TaskPacket);
    window->onReceiveTasks(tasks);
    EXPECT_EQ(relayed, std::vector<boost::shared_ptr<void>>{tasks});
    QObject::disconnect(c);
    // Drops the borrowed pointer while the window still exists. Its deleter does nothing, since
    // the fixture owns the window.
    FrameHost::installedParts()->mainForm_.reset();
}

TEST(ExperienceLabel, OutlivingTheSharedTipShowsNothing)
{
    CWExperienceLabel label;
    label.resize(20, 20);
    label.show();
    // The label must have the shared tip at first, or its loss below would prove nothing.
    ASSERT_NE(label.companion(), nullptr);
    CWExperienceTooltip::destroyInstance();
    EXPECT_EQ(label.companion(), nullptr);
    QEvent enter(QEvent::Enter);
    // sendEvent() delivers at once, so the handlers run here with no tip to show or hide. The test
    // passes if both events get through without using the destroyed object.
    QApplication::sendEvent(&label, &enter);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&label, &leave);
}

} // namespace
