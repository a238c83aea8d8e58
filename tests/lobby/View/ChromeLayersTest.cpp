// The layers of the main hall inside a real view manager: the main pages with their menu bar and
// queue count-down, the menu pages, the system operation layer, the hero introduction, the ready
// timer and the effect layer; and the main hall's idle wake-ups and first-open times.
#include "lobby/View/ChromeTestSupport.h"
#include "lobby/View/WindowTestSupport.h"
#include "support/ResourcePacks.h"

#include "Controllers/UISignals.h"
#include "DataResLoader/GameDataRecords.h"
#include "Services/UISvcAccess.h"
#include "Services/UISvcTeamFinder.h"
#include "UI/Toolkit/CWAnimatedSpriteSheet.h"
#include "UI/Toolkit/FlashView.h"
#include "UI/Toolkit/CWButtonExtension.h"
#include "UI/Window/CWLobbyMenuBar.h"
#include "UI/Window/CWidgetHeroList.h"
#include "UI/Toolkit/CWSimpleButton.h"
#include "UI/TMM/CWWidgetCountdown.h"
#include "UI/Window/CWWidgetRightUpperButtons.h"
#include "UI/Window/LobbyBottomMenuBar.h"
#include "Products/HeroProduct.h"
#include "Products/SkinProduct.h"
#include "UiMsg.h"
#include "View/ViewHeroIntroduction.h"
#include "View/ViewHeroPickingReadyTimer.h"
#include "View/ViewMainPages.h"
#include "View/ViewManager.h"
#include "View/ViewMenuPages.h"
#include "View/ViewSystemOperation.h"
#include "View/ViewWholeScreenEffect.h"
#include "config/OptionsConfig.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QPropertyAnimation>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTimer>
#include <gtest/gtest.h>

#include <iostream>
#include <map>
#include <memory>

using namespace chrome_test;

namespace {

// Runs a real ViewManager on a bare host widget, drives its layers through UISignals, UiMsg
// notifications, direct calls and mouse clicks, and reads the result back from the widgets. The
// fixture gives each test a new session, host and manager, and tests reach a layer by its index. A
// signal or notification often enters at one layer and shows its effect in another, so many tests
// check the main pages as well as the layer they open. The last tests watch timer events across
// the whole application, and need the opening animations finished before they measure.
class LayersTest : public ::testing::Test
{
protected:
    // A failed ASSERT here ends the set-up and skips the test body, but TearDown still runs, so it
    // has to cope with members that are still null; reset() on an empty pointer does nothing.
    void SetUp() override
    {
        // The pictures first: an unread dot without its sheet hides itself on its first paint.
        ASSERT_TRUE(testsupport::registerResourcePacks());
        host.reset(new QWidget());
        host->resize(1280, 730);
        // The manager is built before the host is shown, so the layers it creates become visible
        // together with the window. Clicks are sent only after the window is exposed and its
        // pending events are settled.
        views.reset(new ViewManager(host.get()));
        host->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(host.get()));
        window_test::settle();
    }
    void TearDown() override
    {
        // The manager goes first, while the host widget it was built on still exists.
        views.reset();
        host.reset();
    }

    // The cast is unchecked: T must be the class the manager really keeps at this index, otherwise
    // the returned pointer is unusable.
    template <class T>
    T* layer(int index)
    {
        return static_cast<T*>(views->getLayer(index));
    }
    ViewMainPages* pages() { return layer<ViewMainPages>(ViewManager::MainPages); }
    CWLobbyMenuBar* menuBar() { return pages()->form().menuBar; }
    std::shared_ptr<UISvcTeamFinder> finder()
    {
        // The service registry hands out a boost pointer. The std pointer returned here copies it
        // into its deleter, so the service stays referenced for as long as the std pointer lives,
        // and the empty deleter body leaves the deletion to boost.
        boost::shared_ptr<UISvcTeamFinder> f = findUISvc<UISvcTeamFinder>(SvcTeamFinder);
        return std::shared_ptr<UISvcTeamFinder>(f.get(), [f](UISvcTeamFinder*) {});
    }

    // Declared first, so it is constructed before SetUp creates any widget and destroyed after the
    // manager and the host. The records and the UI bridge are therefore there for the whole life
    // of the layers.
    PlayerSession session;
    std::unique_ptr<QWidget> host;
    std::unique_ptr<ViewManager> views;
};

// ---- Main pages ------------------------------------------------------------------------------

TEST_F(LayersTest, PageSwitchesShowTheBarsExceptOnHeroPickAndTheSamePageEmitsNothing)
{
    // Page 0 is current from the start, so asking for it must stay silent. The spy is created
    // before that call to catch a wrong signal.
    QSignalSpy changes(pages(), &ViewMainPages::signalMainPagesChanges);
    pages()->switchPage(0);
    EXPECT_EQ(changes.count(), 0);
    // Each entry differs from the one before, so each first call must give exactly one signal.
    // Page 4, the only one without the bars, is entered from 3 and from 5, and leaving it must
    // bring the bars back.
    for (int page : {1, 2, 3, 4, 5, 4, 0}) {
        SCOPED_TRACE(page);
        const int before = changes.count();
        pages()->switchPage(page);
        EXPECT_EQ(changes.count(), before + 1);
        EXPECT_EQ(pages()->form().mainStackPages->currentIndex(), page);
        // isVisibleTo asks whether the bar would show if the layer were shown, so the answer
        // depends only on the widgets between the bar and the layer.
        EXPECT_EQ(menuBar()->isVisibleTo(pages()), page != 4);
        EXPECT_EQ(pages()->form().buttomMenu->isVisibleTo(pages()), page != 4);
        // The mode buttons are locked on every page but the home page.
        EXPECT_EQ(menuBar()->isLocked(), page != 0);
        pages()->switchPage(page);
        EXPECT_EQ(changes.count(), before + 1);
    }
}

TEST_F(LayersTest, HomePageMenuSelectionFollowsTheQueue)
{
    // Each row gives the queue state and the button it must select. For example, counting with
    // soloMode 1 and modeKind 2 selects button 3, while modeKind 9 matches no button and falls
    // back to 0. The unqueued row comes first because it needs the bar still unlocked.
    const struct
    {
        bool counting;
        uint8_t solo;
        uint32_t mode;
        int button;
    } cases[] = {
        {false, 1, 0, 0}, // not queued: lobby
        {true, 0, 0, 2},  // a group queue: premade
        {true, 1, 0, 1},  // solo
        {true, 1, 1, 4},  // against the computer
        {true, 1, 2, 3},  // Duskhollow
        {true, 1, 9, 0},  // an unknown game value
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        if (c.counting)
            finder()->onUITeamfinder_ShowCountDown_Notify("", 0, "");
        else
            finder()->onUITeamfinder_HideCountDown_Notify("", 0, "");
        // The records are written after the notification, so the selection checked below has to
        // come from the hall request that follows, which must read the current values.
        DataPool::LogicState::matchmakingState_->soloMode = c.solo;
        DataPool::LogicState::matchmakingState_->modeKind = c.mode;
        // Only the unqueued row takes the click path. Once counting starts the bar is locked even
        // on the home page, and the remaining rows go through the hub signal.
        if (!menuBar()->isLocked()) {
            window_test::clickWidget(menuBar()->button(0));
        } else {
            // Queued, the bar's hall button is locked: the hall is asked for as the other
            // screens ask for it.
            EXPECT_FALSE(menuBar()->button(0)->isEnabled());
            UISignals::instance()->showLobbyPage();
        }
        EXPECT_EQ(menuBar()->currentIndex(), c.button);
        EXPECT_TRUE(menuBar()->button(c.button)->isSelected());
        EXPECT_EQ(pages()->currentPage(), 0);
    }
}

TEST_F(LayersTest, QueueCountDownIsShownFollowedAndEndedOnTheHomePage)
{
    // The large dialog takes part only when this option is off, so the test sets it instead of
    // relying on its current value.
    SingletonT<config::OptionsConfig>::getInstance()->setTMMCountdownMinimized(false);
    CWWidgetCountdownDialog* dialog = layer<ViewWholeScreenEffect>(ViewManager::WholeScreenEffect)->countdownDialog();
    // The test leaves the home page first, so that finding page 0 after the notification proves
    // the queue start brought the player back.
    pages()->showMatchTeamPage();

    UiMsg::Teamfinder_ShowCountDown_Notify();
    EXPECT_TRUE(pages()->queueActive());
    EXPECT_TRUE(dialog->isVisibleTo(host.get()));
    EXPECT_EQ(pages()->currentPage(), 0);
    EXPECT_TRUE(menuBar()->isLocked()) << "queued: locked even on the home page";

    // The two values go to different places: the second to the bar's timer2, where 65 seconds
    // reads 01:05, and the first to the dialog's timer1, where 90 seconds reads 01:30.
    UiMsg::Teamfinder_CountDownUpdate_Notify(90, 65);
    EXPECT_EQ(pages()->countdown()->form().timer2->text(), "01:05");
    EXPECT_EQ(dialog->form().timer1->text(), "01:30");

    // Another page is opened while queued, so the later check for page 0 shows that the end of the
    // queue also returns to the hall.
    pages()->showGameRoomPage();
    UiMsg::Teamfinder_HideCountDown_Notify();
    EXPECT_FALSE(pages()->queueActive());
    // The dialog shrinks to the centre before it hides.
    EXPECT_TRUE(chrome_test::waitFor([&] { return !dialog->isVisibleTo(host.get()); }));
    // The bar's count-down is checked without a wait of its own, after the dialog has finished
    // hiding. The bar must also be unlocked again, since the page is home and no queue is active.
    EXPECT_FALSE(pages()->countdown()->isVisibleTo(host.get()));
    EXPECT_EQ(pages()->currentPage(), 0);
    EXPECT_FALSE(menuBar()->isLocked());
}

TEST_F(LayersTest, WithTheMinimisedSettingTheLargeDialogIsLeftAlone)
{
    SingletonT<config::OptionsConfig>::getInstance()->setTMMCountdownMinimized(true);
    CWWidgetCountdownDialog* dialog = layer<ViewWholeScreenEffect>(ViewManager::WholeScreenEffect)->countdownDialog();
    UiMsg::Teamfinder_ShowCountDown_Notify();
    UiMsg::Teamfinder_CountDownUpdate_Notify(30, 5);
    EXPECT_TRUE(pages()->countdown()->isVisibleTo(host.get()));
    EXPECT_FALSE(dialog->isVisibleTo(host.get()));
    // The dialog's text is still empty because the update of 30 and 5 seconds went to the bar's
    // count-down alone. Checking only visibility would miss updates written to a hidden dialog.
    EXPECT_EQ(dialog->form().timer1->text(), "") << "the minimised dialog is not updated";
    UiMsg::Teamfinder_HideCountDown_Notify();
    // The option lives in a singleton that the fixture does not rebuild, so it is put back for the
    // tests that run afterwards.
    SingletonT<config::OptionsConfig>::getInstance()->setTMMCountdownMinimized(false);
}

TEST_F(LayersTest, ClicksReachTheShopButtonThroughTheUpperLayers)
{
    QSignalSpy shop(UISignals::instance(), &UISignals::showShopPageSig);
    CWSimpleButton* button = pages()->form().btnShop;
    window_test::settle();
    // The click goes to the host at the button's position, not to the button itself, so Qt chooses
    // the receiver. An upper layer that covered this spot would take the press and leave the spy
    // at 0.
    window_test::clickAt(host.get(), window_test::inWindow(button, button->rect().center()));
    EXPECT_EQ(shop.count(), 1);
}

// ---- Menu pages ------------------------------------------------------------------------------

TEST_F(LayersTest, MenuPagesShowOneAtATimeAndReopenTheSameObject)
{
    ViewMenuPages* menu = layer<ViewMenuPages>(ViewManager::MenuPages);
    QSignalSpy shown(menu, &ViewMenuPages::showMenuPageSignal);
    UISignals* hub = UISignals::instance();
    // Collects the flag of each signal so far, in order: true for a page shown, false for the
    // return to the main pages. Comparing the whole list catches extra signals as well as missing
    // ones.
    auto announced = [&] {
        QList<bool> values;
        for (const QList<QVariant>& call : shown)
            values << call.at(0).toBool();
        return values;
    };

    emit hub->sgShowHeroListPage();
    // The address is kept so that the reopening further down can be compared with it: the page
    // must be the same widget, not a new one.
    QWidget* heroes = menu->page(1);
    ASSERT_NE(heroes, nullptr);
    EXPECT_TRUE(heroes->isVisibleTo(menu));
    EXPECT_EQ(heroes->pos(), QPoint(75, 100));
    EXPECT_FALSE(pages()->pagesVisible());
    // The cast holds because index 1 is the hero list. The lambda reads the counter anew at each
    // call, so it can be compared before and after a reopening.
    auto refreshes = [&] { return static_cast<CWidgetHeroList*>(heroes)->refreshCount(); };
    EXPECT_EQ(refreshes(), 1);

    emit hub->sgShowRankingListPage();
    EXPECT_FALSE(heroes->isVisibleTo(menu));
    EXPECT_TRUE(menu->page(4)->isVisibleTo(menu));
    // Going straight from page 1 to page 4 announces true a second time with no false between
    // them, because the main pages stay covered throughout.
    EXPECT_EQ(announced(), (QList<bool>{true, true}));

    hub->slCloseCurrentMenuPage();
    // The second close finds no page open and must be silent, so the list gains one false, not
    // two.
    hub->slCloseCurrentMenuPage();
    EXPECT_EQ(announced(), (QList<bool>{true, true, false}));
    EXPECT_EQ(menu->currentIndex(), -1);
    EXPECT_TRUE(pages()->pagesVisible());

    emit hub->sgShowHeroListPage();
    EXPECT_EQ(menu->page(1), heroes);
    // Closing and reopening refreshes the kept page, so its count goes from 1 to 2. The content is
    // brought up to date although the widget is reused.
    EXPECT_EQ(refreshes(), 2);
    // Asking again for the page already shown does not refresh it.
    emit hub->sgShowHeroListPage();
    EXPECT_EQ(refreshes(), 2);
    // A store close request while another page is current changes nothing.
    hub->closeShopPage();
    EXPECT_EQ(menu->currentIndex(), 1);
}

TEST_F(LayersTest, AMenuPageThisBuildLacksLeavesTheMainPagesShown)
{
    ViewMenuPages* menu = layer<ViewMenuPages>(ViewManager::MenuPages);
    QSignalSpy shown(menu, &ViewMenuPages::showMenuPageSignal);
    // Page 5 has no screen in this build.
    menu->showMenuPage(5);
    // No signal may go out for a page that cannot be shown: the main pages would be hidden with
    // nothing in their place.
    EXPECT_EQ(shown.count(), 0);
    EXPECT_EQ(menu->currentIndex(), -1);
    EXPECT_TRUE(pages()->pagesVisible());
}

TEST_F(LayersTest, TheShopOpensAsMenuPageZeroOverTheMainPagesAndItsCloseRequestEndsIt)
{
    ViewMenuPages* menu = layer<ViewMenuPages>(ViewManager::MenuPages);
    UISignals::instance()->showShopPage();
    EXPECT_EQ(menu->currentIndex(), 0);
    ASSERT_NE(menu->page(0), nullptr);
    EXPECT_TRUE(menu->page(0)->isVisible());
    EXPECT_FALSE(pages()->pagesVisible());
    UISignals::instance()->closeShopPage();
    EXPECT_EQ(menu->currentIndex(), -1);
    // The page object is still there after closing, only hidden, so it can be read through the
    // same index.
    EXPECT_FALSE(menu->page(0)->isVisible());
    EXPECT_TRUE(pages()->pagesVisible());
}

// ---- System operation ------------------------------------------------------------------------

TEST_F(LayersTest, LobbyStateDecidesTheSettingsButtonAndTheChatButtons)
{
    ViewSystemOperation* system = layer<ViewSystemOperation>(ViewManager::SystemOperation);
    const ViewSystemOperation::Form& f = system->form();
    // The two groups of buttons vary independently: state 3 keeps the settings button without the
    // chat buttons, and state 4 does the reverse. State 0 shows both, like state 2.
    const struct
    {
        int state;
        bool settings;
        bool chatButtons;
    } cases[] = {{1, false, false}, {2, true, true}, {3, true, false}, {4, false, true}, {0, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        views->setLobbyState(c.state);
        EXPECT_EQ(f.rightupper->form().set->isVisibleTo(system), c.settings);
        EXPECT_EQ(f.leftBottom->isVisibleTo(system), c.chatButtons);
        EXPECT_FALSE(f.mask->isVisibleTo(system));
    }
    // The tutorial shows the chat buttons under the mask, which takes their clicks.
    views->setLobbyState(1);
    // State 1 has just hidden the chat buttons, so they are shown explicitly here, which leaves
    // the mask above them as the thing under test.
    system->showLeftBottom();
    window_test::settle();
    // The dot serves as the probe: a click that reached the chat button would hide it, so a dot
    // still visible afterwards means the button got nothing.
    UiMsg::UnreadMessageCount_Notify(1);
    window_test::clickAt(host.get(), window_test::inWindow(f.chat, f.chat->rect().center()));
    EXPECT_TRUE(f.ca->isVisibleTo(system)) << "the click went to the mask, not the chat button";
}

TEST_F(LayersTest, UnreadDotsFollowTheCountsAndTheirButtons)
{
    ViewSystemOperation* system = layer<ViewSystemOperation>(ViewManager::SystemOperation);
    const ViewSystemOperation::Form& f = system->form();
    views->setLobbyState(2);
    EXPECT_FALSE(f.ca->isVisibleTo(system));
    EXPECT_FALSE(f.ca->isRunning());

    // Message and notification counts feed separate dots, ca and na, and both are lit here so that
    // each later click can be checked against the two of them.
    UiMsg::UnreadMessageCount_Notify(2);
    UiMsg::UnreadNotificationCount_Notify(1);
    EXPECT_TRUE(f.ca->isVisibleTo(system));
    EXPECT_TRUE(f.ca->isRunning());
    EXPECT_TRUE(f.na->isVisibleTo(system));

    // The buddy button belongs to neither count, so both dots must survive its click.
    window_test::clickWidget(f.buddy);
    EXPECT_TRUE(f.ca->isVisibleTo(system));
    EXPECT_TRUE(f.na->isVisibleTo(system));

    window_test::clickWidget(f.chat);
    EXPECT_FALSE(f.ca->isVisibleTo(system));
    // A hidden dot must also stop its animation, otherwise its timer would go on ticking unseen.
    EXPECT_FALSE(f.ca->isRunning());
    EXPECT_TRUE(f.na->isVisibleTo(system));
    // The next message shows it again although the count was above 0 all along.
    UiMsg::UnreadMessageCount_Notify(3);
    EXPECT_TRUE(f.ca->isVisibleTo(system));

    window_test::clickWidget(f.notify);
    EXPECT_FALSE(f.na->isVisibleTo(system));
    // A count of 0 clears the dot without any click, the second way for it to go out.
    UiMsg::UnreadMessageCount_Notify(0);
    EXPECT_FALSE(f.ca->isVisibleTo(system));
    EXPECT_FALSE(f.ca->isRunning());
}

TEST_F(LayersTest, WindowButtonsReachTheHub)
{
    ViewSystemOperation* system = layer<ViewSystemOperation>(ViewManager::SystemOperation);
    QSignalSpy settings(UISignals::instance(), &UISignals::showSettingSig);
    QSignalSpy minimise(UISignals::instance(), &UISignals::showMinimizedSig);
    // State 2 is one of the states that show the settings button, which has to be visible to be
    // clicked.
    views->setLobbyState(2);
    const CWWidgetRightUpperButtons::Form& upper = system->form().rightupper->form();
    window_test::clickWidget(upper.set);
    window_test::clickWidget(upper.min);
    EXPECT_EQ(settings.count(), 1);
    EXPECT_EQ(minimise.count(), 1);
}

// ---- Hero introduction -----------------------------------------------------------------------

TEST_F(LayersTest, HeroIntroductionChoosesItsTabOnOpening)
{
    HeroRelatedInfo heroRecord;
    heroRecord.id = "7";
    heroRecord.name = "Ember";
    heroRecord.official = "Keeper of the Hearth";
    HeroProduct hero(heroRecord);
    HeroSkinInfo skinRecord;
    skinRecord.id = "71";
    skinRecord.name = "Ember_Winter";
    SkinProduct skin(skinRecord);
    // The skin needs this link because opening the introduction by skin must still find the hero:
    // the loop expects the same hero object in the skin rows too.
    skin.setHero(&hero);

    ViewHeroIntroduction* intro = layer<ViewHeroIntroduction>(ViewManager::HeroIntroduction);
    QSignalSpy shown(intro, &ViewHeroIntroduction::showHeroIntroductionSignal);
    // The rows run in order on one layer and build on each other. From closed, a hero opens tab 0
    // and a skin tab 2; with the layer open on tab 3, both stay on 3. The last row closes from tab
    // 3 and must start at 0 again, so the tab is not remembered across a close.
    const struct
    {
        const char* what;
        int pageBefore; // -1: closed before opening
        bool bySkin;
        int page;
    } cases[] = {
        {"hero", -1, false, 0},
        {"skin", -1, true, 2},
        {"skin over the story tab", 3, true, 3},
        {"hero over the story tab", 3, false, 3},
        {"hero after closing on the story tab", -1, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.pageBefore >= 0)
            intro->showPage(c.pageBefore);
        else
            intro->close();
        if (c.bySkin)
            UISignals::instance()->showSkinIntroPage(&skin);
        else
            UISignals::instance()->showHeroIntroPage(&hero);
        EXPECT_EQ(intro->currentPage(), c.page);
        EXPECT_TRUE(intro->form().sw->currentIndex() == c.page);
        EXPECT_TRUE(intro->isVisibleTo(host.get()));
        // Compares addresses: the layer refers to this very product, so the product has to outlive
        // its use there.
        EXPECT_EQ(intro->hero(), &hero);
        EXPECT_EQ(shown.last().at(0).toBool(), true);
    }
    EXPECT_EQ(intro->form().heroSecondName->text(), "Keeper of the Hearth");
    intro->closeLayer();
    EXPECT_FALSE(shown.last().at(0).toBool());
    EXPECT_FALSE(intro->isVisibleTo(host.get()));
    // An unknown name leaves the layer as it was.
    UISignals::instance()->showHeroIntroPageByName("nobody");
    EXPECT_FALSE(intro->isVisibleTo(host.get()));
}

// ---- Ready timer and effect layer ------------------------------------------------------------

TEST_F(LayersTest, ReadyTimerFadesInFromZeroEachTimeAndClosesAtOnce)
{
    auto* timer = layer<ViewHeroPickingReadyTimer>(ViewManager::HeroPickReadyTimer);
    // The second round begins with the opacity already above 50, so reading 0 straight after the
    // call proves that the fade restarts instead of continuing.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        UISignals::instance()->showHeroPickReadyTimer();
        EXPECT_EQ(timer->alphaAnimation()->state(), QAbstractAnimation::Running);
        EXPECT_EQ(timer->readyTimerBgAlpha(), 0);
        EXPECT_EQ(timer->moviePath(), ViewHeroPickingReadyTimer::kMoviePath);
        EXPECT_EQ(timer->findChild<FlashView*>("flash")->flashPath(), ViewHeroPickingReadyTimer::kMoviePath)
            << "the movie is loaded, so a plug-in beside the program would play it";
        EXPECT_TRUE(timer->isVisibleTo(host.get()));
        ASSERT_TRUE(waitFor([&] { return timer->readyTimerBgAlpha() > 50; }));
    }
    // Lets the fade reach its end value of 178 before the next opening, so the close below
    // interrupts a freshly started fade.
    ASSERT_TRUE(waitFor([&] { return timer->readyTimerBgAlpha() == 178; }));
    UISignals::instance()->showHeroPickReadyTimer();
    // The main pages' return to the hall closes it while it fades. The timer covers the hall
    // button; the queue's end brings the hall back.
    UiMsg::Teamfinder_HideCountDown_Notify();
    EXPECT_FALSE(timer->isVisibleTo(host.get()));
    EXPECT_EQ(timer->alphaAnimation()->state(), QAbstractAnimation::Stopped);
    EXPECT_TRUE(timer->moviePath().isEmpty());
    // The text is compared letter for letter with what the view reports once no movie is loaded,
    // so its spelling has to stay as it is.
    EXPECT_EQ(timer->findChild<FlashView*>("flash")->flashPath(), "unkown") << "the movie is unloaded";
}

// ---- Figures ---------------------------------------------------------------------------------

// Counts the timer events the application delivers.
class TimerCounter : public QObject
{
public:
    int count = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        // The comparison adds 1 for a timer event and 0 for anything else. Returning false lets
        // each event go on to its receiver, so counting does not change what is counted.
        count += event->type() == QEvent::Timer;
        return false;
    }
};

TEST_F(LayersTest, FiguresIdleWakeUpsAndFirstOpenOfEachMenuPage)
{
    views->showMainHall();
    ViewSystemOperation* system = layer<ViewSystemOperation>(ViewManager::SystemOperation);
    // Nothing unread: the dots neither show nor tick.
    UiMsg::UnreadMessageCount_Notify(0);
    UiMsg::UnreadNotificationCount_Notify(0);
    EXPECT_FALSE(system->form().ca->isRunning());
    EXPECT_FALSE(system->form().na->isRunning());
    int running = 0;
    // Adds up the buttons whose sprite is shown. The sum must be 1: 0 would mean no selection is
    // drawn, and 2 that a former selection is still animating.
    for (int i = 0; i < 7; ++i)
        running += menuBar()->button(i)->isSpriteShown();
    EXPECT_EQ(running, 1) << "only the selected mode button animates";
    EXPECT_FALSE(menuBar()->form().bArrow->isVisibleTo(host.get()));
    EXPECT_FALSE(menuBar()->form().bArrow->sprite()->isRunning()) << "the hidden arrow does not tick";

    QTest::qWait(500); // the opening animations end
    TimerCounter counter;
    // A filter on the application object sees the events of all receivers in this thread, not just
    // those of the hall. It is installed after the wait so that the opening animations are not
    // counted.
    qApp->installEventFilter(&counter);
    QElapsedTimer clock;
    clock.start();
    QTest::qWait(2000);
    qApp->removeEventFilter(&counter);
    // Divides by the measured time, since the wait may run longer than asked: 40 events in 2000 ms
    // give 20 per second, in 2500 ms only 16. The figure is printed, not checked.
    const double perSecond = counter.count * 1000.0 / clock.elapsed();
    std::cout << "[ figure ] idle main hall: " << perSecond << " timer wake-ups per second" << std::endl;

    ViewMenuPages* menu = layer<ViewMenuPages>(ViewManager::MenuPages);
    for (int index : {1, 4}) {
        QElapsedTimer open;
        open.start();
        menu->showMenuPage(index);
        // Nanoseconds become milliseconds with a fraction: 2500000 gives 2.5. The clock is read
        // right after the call, so painting left to the event loop is not included.
        const double first = open.nsecsElapsed() / 1e6;
        menu->slCloseCurrentMenuPage();
        open.restart();
        menu->showMenuPage(index);
        const double again = open.nsecsElapsed() / 1e6;
        menu->slCloseCurrentMenuPage();
        std::cout << "[ figure ] menu page " << index << ": first open " << first << " ms, reopen " << again
                  << " ms" << std::endl;
    }
}

} // namespace

namespace {

// ---- Idle wake-ups ---------------------------------------------------------------------------

// The nearest widget at or above an object; null for an object no widget owns.
QWidget* owningWidget(QObject* object)
{
    // The search starts at the object itself, so a widget is its own owner, while a QTimer leads
    // to the widget it was created under.
    for (; object; object = object->parent())
        if (object->isWidgetType())
            return static_cast<QWidget*>(object);
    return nullptr;
}

// Builds a readable path from the object upwards, at most six levels deep, so that a failure
// message tells where a timer belongs. An unnamed QTimer inside a QWidget named bar gives "QTimer
// < QWidget#bar". A null object gives an empty text.
std::string describe(QObject* object)
{
    std::string out;
    for (int depth = 0; object && depth < 6; object = object->parent(), ++depth) {
        if (depth)
            out += " < ";
        out += object->metaObject()->className();
        if (!object->objectName().isEmpty())
            out += "#" + object->objectName().toStdString();
    }
    return out;
}

// Timer events that reach a hidden widget or a timer of one, by receiver, as they come. Only the
// widgets and timers of the window are looked at: other receivers (WebKit's own, for one) are
// no business of this count.
class HiddenTimerEvents : public QObject
{
public:
    // Takes a snapshot of the window's descendants. Objects created later are not watched, so it
    // has to be built once the hall has settled.
    explicit HiddenTimerEvents(QWidget* window)
    {
        for (QObject* object : window->findChildren<QTimer*>())
            known_.emplace(object, object);
        for (QObject* object : window->findChildren<QWidget*>())
            known_.emplace(object, object);
    }
    // Keyed by the path text, not the address: receivers with the same classes and names along
    // their path share an entry and their counts add up.
    std::map<std::string, int> counts;
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        if (event->type() != QEvent::Timer)
            return false;
        auto found = known_.find(receiver);
        // A receiver is skipped if it was not in the snapshot or if its recorded object has since
        // been deleted. The second case matters because a new object may be given the address of a
        // deleted one.
        if (found == known_.end() || !found->second)
            return false;
        QWidget* owner = owningWidget(receiver);
        // Visibility is read when the event arrives, and a widget inside a hidden parent counts as
        // hidden too.
        if (owner && !owner->isVisible())
            ++counts[describe(receiver)];
        return false;
    }

private:
    // The raw address is only a search key and is never dereferenced; the QPointer beside it turns
    // null when the object is deleted.
    std::map<QObject*, QPointer<QObject>> known_;
};

// Once the hall has settled, nothing runs a repeating timer for a widget the player cannot see:
// neither a QTimer that is left running nor a timer event that arrives again and again.
TEST_F(LayersTest, TheIdleHallRunsNoRepeatingTimerForAHiddenWidget)
{
    views->showMainHall();
    UiMsg::UnreadMessageCount_Notify(0);
    UiMsg::UnreadNotificationCount_Notify(0);
    // Lists the offending timers as text, so an empty result means success and anything else can
    // go straight into the failure message.
    auto hiddenTimers = [&] {
        std::string found;
        for (QTimer* timer : host->findChildren<QTimer*>()) {
            QWidget* owner = owningWidget(timer);
            // Single-shot timers are left out because they stop by themselves, and timers without
            // an owning widget because they have no visibility to judge.
            if (timer->isActive() && !timer->isSingleShot() && owner && !owner->isVisible())
                found += "\n  " + describe(timer) + " every " + std::to_string(timer->interval()) + " ms";
        }
        return found;
    };
    // The opening animations end first.
    EXPECT_TRUE(waitFor([&] { return hiddenTimers().empty(); }, std::chrono::seconds(5)))
        << "repeating timers of hidden widgets:" << hiddenTimers();

    // The scan above sees only QTimer objects. Timers that a widget starts on itself with
    // startTimer show up solely through their events, which is why a second check watches
    // deliveries.
    HiddenTimerEvents events(host.get());
    qApp->installEventFilter(&events);
    QTest::qWait(1000); // an idle second: what arrives during it is the figure
    qApp->removeEventFilter(&events);
    std::string repeated;
    for (const auto& [receiver, count] : events.counts)
        if (count > 1)
            repeated += "\n  " + receiver + ": " + std::to_string(count);
    EXPECT_TRUE(repeated.empty()) << "timer events for hidden widgets in an idle second:" << repeated;
}

} // namespace
