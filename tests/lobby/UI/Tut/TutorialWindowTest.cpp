// The tutorial inside the real main window: opening it holds the pop-ups back, a refused nickname
// is explained and the player starts over, and a tutorial game ending on the logic thread brings
// the finish page on the GUI thread.
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QStackedWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <gtest/gtest.h>

#include <boost/thread/thread.hpp>
#include <filesystem>
#include <memory>
#include <thread>

#include "DataPool/LogicState.h"
#include "LobbyUI.h"
#include "Msg/Lobby.h"
#include "Services/UISvcAccess.h"
#include "Services/UISvcTCampProgress.h"
#include "SingletonT.h"
#include "UI/Toolkit/Dialogs/CWDialogGeneral.h"
#include "UI/Toolkit/CWGeneralButton.h"
#include "UI/Window/FrmLobbyMain.h"
#include "UI/Message/MessageDisplayManager.h"
#include "UI/Tut/CWWidgetTutPages.h"
#include "UI/Tut/TutorialProgress.h"
#include "UI/Toolkit/UITranslation.h"
#include "UILogic.h"
#include "View/ViewManager.h"
#include "config/TextFilter.h"
#include "support/FakeWindows.h"
#include "lobby/View/WindowTestSupport.h"

namespace {

namespace fs = std::filesystem;

// The fixture stands up the session records, the lobby UI and the UILogic singleton before it
// builds the window, and TearDown takes them apart in the opposite direction. A game start is only
// noted in games and progress goes to a temporary folder, so a test can run the whole tutorial
// without a real match.
class TutorialWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The records are allocated first because the next line writes through chatState_.
        DataPool::LogicState::allocateRecords();
        DataPool::LogicState::chatState_->accountId = "100";
        createLobbyUI();
        SingletonT<UILogic>::create();
        ui().init();
        // The test's own thread is registered as the GUI thread; the finish page test later
        // compares the thread of the recorded call with this id.
        ui().setUiThreadId(boost::this_thread::get_id());
        ui().setWindows(w.chat, w.main, w.match, w.pick);
        // This one word is what makes the nickname "xbadx" refused further down.
        SingletonT<config::TextFilter>::getInstance()->setWords({L"bad"});
        getUISvcTCampProgress()->setGameStarter([this](const std::wstring& map) { games.push_back(map); });
        // mkdtemp writes the chosen name over the X characters, so the pattern has to be a
        // writable array and not a pointer to a literal.
        char pattern[] = "/tmp/tutwindow-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        // The progress map outlives the fixture, so records from an earlier test are dropped here.
        tutorialProgressMap().clear();
        // Connected before the window exists, so that no emission is missed. The scoped connection
        // ends when spies is cleared.
        spies.emplace_back(Msg::Lobby::UserStatsFirstLoginDataInit.connect([this] { statInits++; }));
        window.reset(new FrmLobbyMain());
        // The path is redirected before a tutorial page is opened, which keeps the tests on the
        // temporary file.
        window->viewManager()->setTutorialProgressFile((dir / "tutprogress.cfg").wstring());
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    void TearDown() override
    {
        // The window goes while the singletons and records it was built on still exist. The spies
        // follow, since their lambda captures this fixture.
        window.reset();
        spies.clear();
        // The hold belongs to the program-wide pop-up queue; the next test starts without it.
        MessageDisplayManager::getInstance().setTutorialHold(false);
        // The installed starter captures this fixture too, so an empty one replaces it before the
        // fixture dies.
        getUISvcTCampProgress()->setGameStarter(UISvcTCampProgress::GameStarter());
        SingletonT<config::TextFilter>::getInstance()->setWords({});
        SingletonT<UILogic>::destroy();
        releaseLobbyUI();
        DataPool::LogicState::releaseSessionRecords();
        fs::remove_all(dir);
    }
    static UILogic& ui() { return *SingletonT<UILogic>::getInstance(); }
    // The search starts at a single page of the stack, so a short object name such as "btn" is
    // looked up on that page alone. The page constant doubles as the stack index. The result is
    // null when the page has no such child, but pages itself must not be null.
    template <class T>
    T* onPage(CWWidgetTutPages* pages, const char* name, int page) const
    {
        QWidget* root = pages->findChild<QStackedWidget*>("stackedWidget")->widget(page);
        return root->findChild<T*>(name);
    }
    // The click is sent to the window at the button's centre, not to the button object, so it
    // takes the route of a real mouse click.
    void click(QWidget* button)
    {
        window_test::settle();
        // The window the button shows in: a modal dialog is a window of its own.
        window_test::clickAt(button->window(), window_test::inWindow(button, button->rect().center()));
    }

    fakes::FakeWindows w;
    fs::path dir;
    std::vector<boost::signals2::scoped_connection> spies;
    std::vector<std::wstring> games;
    // Counts the first-login signal: one after the tutorial is opened, two once a refused player
    // has started over.
    int statInits = 0;
    std::unique_ptr<FrmLobbyMain> window;
};

TEST_F(TutorialWindowTest, OpeningTheTutorialHoldsThePopupsAndRemovingItLeavesNoPages)
{
    window->showTutorialPage(CWWidgetTutPages::PageSelfAssessment);
    CWWidgetTutPages* pages = window->tutorialPages();
    ASSERT_NE(pages, nullptr);
    EXPECT_TRUE(MessageDisplayManager::getInstance().tutorialHold());
    EXPECT_EQ(statInits, 1);
    EXPECT_EQ(window->viewManager()->lobbyState(), 1);
    EXPECT_FALSE(window->viewManager()->getLayer(ViewManager::MainPages)->isVisible());
    EXPECT_TRUE(pages->isVisible());
    EXPECT_EQ(pages->page(), CWWidgetTutPages::PageSelfAssessment);

    window->showTutorialPage(CWWidgetTutPages::PageTransition);
    EXPECT_EQ(window->tutorialPages(), pages) << "one set of pages";

    // QPointer turns null when its object is destroyed, so the deletion can be checked without
    // touching a dangling pointer.
    QPointer<CWWidgetTutPages> gone(pages);
    window->showTutorialPage(-1);
    EXPECT_EQ(window->tutorialPages(), nullptr);
    // An object given to deleteLater dies only when its DeferredDelete event is delivered. No
    // event loop is running here to do that, so the event is sent by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(gone.isNull());
}

// The player types his name as soon as the page shows, without clicking the field first; so he
// does again after a refused name. The keys go to the window, as a keyboard's do.
TEST_F(TutorialWindowTest, TheNicknameFieldTakesTheKeysWithoutAClick)
{
    // Keyboard focus works only in an active window, so activation is awaited before a key is
    // sent.
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    window->showTutorialPage(CWWidgetTutPages::PageNickname);
    CWWidgetTutPages* pages = window->tutorialPages();
    QLineEdit* edit = onPage<QLineEdit>(pages, "usernameEdit", CWWidgetTutPages::PageNickname);
    ASSERT_NE(edit, nullptr);
    // Takes lower-case letters only: 'c' - 'a' is 2, which gives Key_A + 2, that is Key_C. The
    // keys go to the window handle, so Qt's focus decides which widget receives them; sending them
    // to the field would prove nothing.
    const auto type = [this](const char* keys) {
        window_test::settle();
        for (const char* k = keys; *k; ++k)
            QTest::keyClick(window->windowHandle(), Qt::Key(Qt::Key_A + (*k - 'a')), Qt::NoModifier);
        window_test::settle();
    };
    type("abc");
    EXPECT_EQ(edit->text(), "abc");

    // Another page had the keyboard; the nickname page shown again gives it back to the field.
    window->showTutorialPage(CWWidgetTutPages::PageSelfAssessment);
    window_test::settle();
    // Without this the field would still hold "abc" and the second check could not expect just
    // "de".
    edit->clear();
    window->showTutorialPage(CWWidgetTutPages::PageNickname);
    type("de");
    EXPECT_EQ(edit->text(), "de");
}

TEST_F(TutorialWindowTest, RefusedNicknameIsExplainedThenThePlayerStartsOverOnPageZero)
{
    // The main window adapter hands the refusal to the window, as the real one does.
    ON_CALL(*w.main, onNicknameResult(testing::_, testing::_)).WillByDefault([this](int code, const std::string& word) {
        window->onNicknameResult(code, word);
    });
    window->showTutorialPage(CWWidgetTutPages::PageNickname);
    CWWidgetTutPages* pages = window->tutorialPages();
    CWGeneralButton* confirm = onPage<CWGeneralButton>(pages, "confirmBtn", CWWidgetTutPages::PageNickname);
    ASSERT_NE(confirm, nullptr);
    // The filtered word sits inside other letters. The confirm button still enables, so the
    // refusal comes only after the click.
    onPage<QLineEdit>(pages, "usernameEdit", CWWidgetTutPages::PageNickname)->insert("xbadx");
    ASSERT_TRUE(confirm->isEnabled());

    QString shownText;
    // These start at values opposite to the expected ones, so the checks below fail if the dialog
    // was never read.
    int shownType = -1;
    bool buttonWhileShown = true;
    // The error runs modally inside the confirm click: the player reads it and presses OK.
    QTimer reader;
    // click(confirm) does not return while the modal dialog is open, so this timer does the
    // reading from inside the dialog's event loop. It looks every 20 ms and stops itself before
    // pressing OK, so that it does not fire again during that click.
    QObject::connect(&reader, &QTimer::timeout, [&] {
        for (CWDialogGeneral* d : window->findChildren<CWDialogGeneral*>()) {
            if (!d->isVisible())
                continue;
            reader.stop();
            shownText = d->form().info->toPlainText();
            shownType = d->dialogType();
            buttonWhileShown = confirm->isEnabled();
            click(d->form().buttonOK);
        }
    });
    reader.start(20);
    // With reader as the context object, this failure is cancelled when reader is destroyed at the
    // end of the test.
    QTimer::singleShot(20000, &reader, [&] { reader.stop(); ADD_FAILURE() << "no error dialog to read"; });
    click(confirm);
    reader.stop();

    EXPECT_EQ(shownText, UITranslation::nicknameErrorText(4));
    EXPECT_EQ(shownType, 1) << "the error picture";
    EXPECT_FALSE(buttonWhileShown) << "no second request while the error is read";
    EXPECT_TRUE(confirm->isEnabled());
    EXPECT_EQ(pages->page(), CWWidgetTutPages::PageNickname);
    EXPECT_EQ(statInits, 2) << "page 0 is opened again";
    for (CWDialogGeneral* d : window->findChildren<CWDialogGeneral*>())
        EXPECT_FALSE(d->isVisible()) << "the error lives only for its run";
}

TEST_F(TutorialWindowTest, TutorialGameEndingOnTheLogicThreadShowsTheFinishPageOnTheGuiThread)
{
    window->showTutorialPage(CWWidgetTutPages::PageFirstGame);
    CWWidgetTutPages* pages = window->tutorialPages();
    click(onPage<CWGeneralButton>(pages, "btn", CWWidgetTutPages::PageFirstGame));
    ASSERT_EQ(games.size(), 1u);
    // A state other than 1 is set, so the later check for 1 proves that the end of the game
    // changed it.
    window->viewManager()->setLobbyState(4); // the game ran

    // The join guarantees that the notice has been sent in full before the page is checked and the
    // queue is polled.
    std::thread([] { Msg::Lobby::UITutorial_ProcessQuit_Notify("LobbyProcess.cpp", 448, "quit"); }).join();
    EXPECT_EQ(pages->page(), CWWidgetTutPages::PageInGame) << "nothing changes off the GUI thread";
    // Polling more than once also shows that the notice is handled a single time: the journal must
    // still hold exactly one entry.
    for (int i = 0; i < 3; ++i)
        ui().pollOne();

    const std::vector<fakes::Journal::Entry> entries = w.journal->entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].call, "main.returnToLobby()");
    EXPECT_EQ(entries[0].thread, boost::this_thread::get_id());
    EXPECT_EQ(window->viewManager()->lobbyState(), 1);
    EXPECT_EQ(pages->page(), CWWidgetTutPages::PageGameFinished);
}

} // namespace
