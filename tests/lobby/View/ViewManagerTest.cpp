// The view manager over a plain host window: lobby state broadcast, the show and hide walks over
// the layer table, the hero introduction's masks and the tutorial's end.
#include "lobby/View/WindowTestSupport.h"

#include "Msg/Lobby.h"
#include "UI/Profile/CWWidgetUserData.h"
#include "UI/MatchStats/CWWidgetBattleInUserData.h"
#include "UI/Message/MessageDisplayManager.h"
#include "UI/Tut/CWWidgetTutPages.h"
#include "UI/Toolkit/FlashView.h"
#include "UiMsg.h"
#include "View/ViewHeroIntroduction.h"
#include "View/ViewLobbyBackground.h"
#include "View/ViewMainPages.h"
#include "View/ViewManager.h"
#include "View/ViewMenuPages.h"
#include "View/ViewSystemOperation.h"

#include <QPointer>
#include <boost/signals2/connection.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

// Puts a recording layer into a slot the manager leaves empty.
struct ViewManagerTestAccess
{
    // Writes straight into the private table, so whatever pointer stood at the index is simply
    // overwritten. Use it for a slot where getLayer() gives null, such as 9.
    static void adopt(ViewManager& views, int index, ViewLayer* layer) { views.layers_[index] = layer; }
};

namespace {

// Keeps each state it is told in order of arrival. A repeated or missing broadcast therefore shows
// as an extra or absent entry, which a check of the last state alone would not reveal.
class RecordingLayer : public ViewLayer
{
public:
    using ViewLayer::ViewLayer;
    void onLobbyStateChanged(int state) override { states.push_back(state); }
    std::vector<int> states;
};

class ViewManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The host comes first because the manager is built over its pointer. It is shown only
        // once the manager stands, and settle() runs before the test body looks at anything.
        host.reset(new QWidget());
        host->resize(1280, 730);
        views.reset(new ViewManager(host.get()));
        host->show();
        window_test::settle();
    }

    void TearDown() override
    {
        // The manager goes before the window it was built over. The members are declared host
        // first, so their own destruction would keep the same order.
        views.reset();
        host.reset();
    }

    template <class T>
    T* layer(int index)
    {
        // The cast is unchecked: the caller must name the type that really sits at the index. An
        // empty slot gives a null pointer, which the callers here don't test for.
        return static_cast<T*>(views->getLayer(index));
    }
    ViewMainPages* pages() { return layer<ViewMainPages>(ViewManager::MainPages); }
    // Asks whether the container would show if the host did, so the answer reflects the manager's
    // hiding and showing and not the state of the host on the desktop.
    bool containerShown(int index) { return views->container(index)->isVisibleTo(host.get()); }

    // A page of the player's data opens or closes itself and says so, as the real pages do.
    void openOwnData() { layer<CWWidgetUserData>(2)->show(), emit layer<CWWidgetUserData>(2)->showUserInfoSignal(true); }
    // The comma runs show() before the signal, so the layer already counts as shown when the
    // manager reacts to it.
    void openOtherData() { layer<CWWidgetUserData>(4)->show(), emit layer<CWWidgetUserData>(4)->showUserInfoSignal(true); }

    std::unique_ptr<QWidget> host;
    std::unique_ptr<ViewManager> views;
};

TEST_F(ViewManagerTest, LayerTableAsBuilt)
{
    // Slots 8, 10 and 11 have containers, compared further down, but no layer of their own. The -1
    // checks that an index below the table gives null too.
    for (int index : {0, 1, 2, 3, 4, 5, 6, 7, 13, 14, 15})
        EXPECT_NE(views->getLayer(index), nullptr) << index;
    for (int index : {8, 9, 10, 11, 12, 16, 17, -1})
        EXPECT_EQ(views->getLayer(index), nullptr) << index;
    // One class serves slots 2 and 4 and another serves 3 and 5. Only the mode tells the two
    // instances of each apart, so swapped slots would be caught here.
    EXPECT_EQ(layer<CWWidgetUserData>(2)->viewMode(), 1);
    EXPECT_EQ(layer<CWWidgetUserData>(4)->viewMode(), 2);
    EXPECT_EQ(layer<CWWidgetBattleInUserData>(3)->mode(), 1);
    EXPECT_EQ(layer<CWWidgetBattleInUserData>(5)->mode(), 2);
    for (int index : {2, 3, 4, 5, 6})
        EXPECT_FALSE(views->getLayer(index)->isVisible()) << index;
    EXPECT_TRUE(pages()->isVisible());
    // Stacking follows the index: where no upper layer has content, the background is hit.
    const QPoint clear(640, 400);
    // The point is handed to both widgets unmapped, so the background must start at the host's
    // origin for the two answers to agree.
    EXPECT_EQ(host->childAt(clear), views->getLayer(0)->childAt(clear));
    EXPECT_EQ(views->popupContainer(), views->container(8));
    EXPECT_EQ(views->maskContainer(), views->container(10));
    EXPECT_EQ(views->chatContainer(), views->container(11));
    EXPECT_EQ(views->lobbyState(), 0);
}

TEST_F(ViewManagerTest, StateIsBroadcastInIndexOrderOnlyWhenItChanges)
{
    RecordingLayer* spy = new RecordingLayer(views->container(9));
    ViewManagerTestAccess::adopt(*views, 9, spy);

    // The manager starts at 0, so this first call is a change and sends 2. The calls after it ask
    // for 2, 3, 3, 4 and 4, of which only the first 3 and the first 4 differ from the state before
    // them: six calls, three entries.
    views->enterLobbyState();
    views->showMainHall();          // 2 again: nobody is told
    views->enterHeroPickState();
    views->enterHeroPickState();
    views->enterAfterGameState();
    views->setLobbyState(4);

    EXPECT_EQ(spy->states, (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(views->lobbyState(), 4);
}

TEST_F(ViewManagerTest, HidingALayerReshowsTheNearestShownLowerContainerElseThePages)
{
    openOwnData();
    EXPECT_FALSE(pages()->pagesVisible());
    EXPECT_FALSE(containerShown(1));
    EXPECT_TRUE(containerShown(2));

    // Layer 4 covers layer 2 by hiding its container. Layer 2 itself is not closed, which is why
    // the way back can find it again.
    openOtherData();
    EXPECT_FALSE(containerShown(2));
    EXPECT_FALSE(containerShown(3));
    EXPECT_TRUE(containerShown(4));

    // The walk goes down from 4: slot 3 is passed over, slot 2 still has a shown layer and gets
    // its container back, and so the pages stay hidden.
    layer<CWWidgetUserData>(4)->closeLayer();
    EXPECT_TRUE(containerShown(2));
    EXPECT_FALSE(containerShown(3)); // its layer is not shown
    EXPECT_FALSE(pages()->pagesVisible());

    layer<CWWidgetUserData>(2)->closeLayer();
    EXPECT_TRUE(pages()->pagesVisible());
}

TEST_F(ViewManagerTest, OpeningOwnDataClosesShownLayersAboveItButNeverTheMainPages)
{
    views->getLayer(3)->show();
    layer<ViewHeroIntroduction>(6)->show();

    openOwnData();

    // Each layer is asked relative to its own container. A plain isVisible() would be false
    // already when only the container is hidden, and could not tell a closed layer from a covered
    // one.
    EXPECT_FALSE(views->getLayer(3)->isVisibleTo(views->container(3)));
    EXPECT_FALSE(views->getLayer(6)->isVisibleTo(views->container(6)));
    EXPECT_TRUE(views->getLayer(2)->isVisibleTo(views->container(2)));
    // Slot 7 also lies above slot 2, so the closing walk has to leave it out explicitly.
    EXPECT_TRUE(pages()->isVisibleTo(views->container(7)));
}

TEST_F(ViewManagerTest, MenuPagesCloseTheOwnDataPageFirst)
{
    openOwnData();

    // Layer 2 is stacked above the menu pages and would cover them, so it must really be closed,
    // not just left open behind a hidden container.
    emit layer<ViewMenuPages>(1)->showMenuPageSignal(true);

    EXPECT_FALSE(views->getLayer(2)->isVisibleTo(views->container(2)));
    EXPECT_TRUE(containerShown(1));
    EXPECT_FALSE(pages()->pagesVisible());
}

TEST_F(ViewManagerTest, MainPagesChangeClosesLayersUnlessOnTheHomePage)
{
    openOwnData();
    // The signal alone closes nothing while the current page is 0. Moving to the match team page
    // below gives the same signal a reason to close layer 2.
    emit pages()->signalMainPagesChanges(); // still page 0
    EXPECT_TRUE(views->getLayer(2)->isVisibleTo(views->container(2)));

    pages()->showMatchTeamPage();

    EXPECT_FALSE(views->getLayer(2)->isVisibleTo(views->container(2)));
    EXPECT_TRUE(pages()->pagesVisible());
}

TEST_F(ViewManagerTest, HeroIntroductionHidesPopupsAndMovieAndRestoresThem)
{
    auto* intro = layer<ViewHeroIntroduction>(6);
    auto* background = layer<ViewLobbyBackground>(0);
    auto* system = layer<ViewSystemOperation>(13);

    intro->show();
    emit intro->showHeroIntroductionSignal(true);
    EXPECT_FALSE(containerShown(8));
    EXPECT_TRUE(system->bottomMaskVisible());
    EXPECT_TRUE(pages()->maskVisible());
    EXPECT_FALSE(background->flashView()->isVisibleTo(background));
    EXPECT_TRUE(containerShown(6));

    // Closing must undo all the steps checked above: the pop-up container, both masks and the
    // movie come back, and the pages show because no other layer is open.
    intro->closeLayer();
    EXPECT_TRUE(containerShown(8));
    EXPECT_FALSE(system->bottomMaskVisible());
    EXPECT_FALSE(pages()->maskVisible());
    EXPECT_TRUE(background->flashView()->isVisibleTo(background));
    EXPECT_TRUE(pages()->pagesVisible());
}

// The background loads its movie anew on each change of the application's state: nothing while
// inactive or suspended, the kept path when active (empty here, which the view shows as
// "unkown"). A page the view had ready is replaced, so a plug-in beside the program would stop
// and start with the application; other states leave the page alone.
TEST_F(ViewManagerTest, BackgroundLoadsItsMovieAnewOnEachApplicationStateChange)
{
    auto* background = layer<ViewLobbyBackground>(0);
    FlashView* movie = background->flashView();
    ASSERT_TRUE(movie->pageHtml().isEmpty()) << "nothing is loaded before the first state change";
    const struct
    {
        Qt::ApplicationState state;
        bool reloads;
    } cases[] = {
        {Qt::ApplicationInactive, true}, {Qt::ApplicationActive, true}, {Qt::ApplicationHidden, false},
        {Qt::ApplicationSuspended, true}, {Qt::ApplicationActive, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.state));
        // Marks the page ready again before each state, so that isLoaded() afterwards tells
        // whether this very change replaced it. With Hidden the mark survives.
        movie->onLoaded(); // the page said it is ready
        background->onAppStateChange(c.state);
        EXPECT_EQ(movie->isLoaded(), !c.reloads);
        if (!c.reloads)
            continue;
        EXPECT_EQ(movie->flashPath(), "unkown");
        EXPECT_TRUE(movie->pageHtml().contains("unkown"));
        // Inactive and Suspended leave no active movie, while Active takes up the path the
        // background kept throughout.
        EXPECT_EQ(background->activeMovie(),
                  c.state == Qt::ApplicationActive ? background->flashPath() : QString());
    }
}

TEST_F(ViewManagerTest, TutorialFinishReleasesThePopupsAndDeletesThePagesAfterTheirSignal)
{
    int finished = 0;
    // The signal outlives the test and the lambda refers to a local counter, so the connection
    // must end with this scope.
    boost::signals2::scoped_connection spy =
        Msg::Lobby::UITutorial_Finish_Invoke.connect([&](const std::string&, int, const std::string& function) {
            ++finished;
            EXPECT_EQ(function, "ViewManager::onTutorialFinish");
        });
    CWWidgetTutPages* tut = views->getTutorialPages();
    EXPECT_EQ(views->getTutorialPages(), tut);
    MessageDisplayManager::getInstance().setTutorialHold(true);
    views->enterTutorialState();
    EXPECT_FALSE(pages()->isVisibleTo(views->container(7)));
    QPointer<CWWidgetTutPages> watch(tut);

    emit tut->finish();

    EXPECT_EQ(finished, 1);
    EXPECT_EQ(views->lobbyState(), 2);
    EXPECT_FALSE(MessageDisplayManager::getInstance().tutorialHold());
    EXPECT_TRUE(pages()->isVisibleTo(views->container(7)));
    EXPECT_EQ(views->tutorialPages(), nullptr);
    EXPECT_FALSE(watch.isNull()); // still alive while its signal runs
    // The deletion is only posted, and no event loop runs here to carry it out. Sending the
    // deferred deletions by hand is what turns the QPointer null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watch.isNull());
}

TEST_F(ViewManagerTest, QueueCountDownReturnsToTheMainHallWhileTheManagerLives)
{
    views->enterHeroPickState();
    pages()->showMatchTeamPage();

    UiMsg::Teamfinder_ShowCountDown_Notify();

    EXPECT_EQ(views->lobbyState(), 2);
    EXPECT_EQ(pages()->currentPage(), 0);
    views.reset();
    // A handler still connected would now run on a destroyed manager. There is nothing to compare:
    // getting through the call is the check.
    UiMsg::Teamfinder_ShowCountDown_Notify(); // the connection ended with the manager
}

} // namespace
