// Every button a player sees can be clicked: the real main window with its real adapter, brought
// to each screen of the table; at the centre of every visible, enabled button a real press (sent
// to the window) lands on that button, and every visible surface that paints lies inside the
// masks of the stack above it (a mask clips painting too). Then the roads out of the screens that
// once trapped the player, each by real clicks.
#include "lobby/View/WindowTestSupport.h"

#include "Data/LevelRewards.h"
#include "Data/RewardSelection.h"
#include "DataPool/LogicState.h"
#include "LobbyUI.h"
#include "UI/Window/FrameHost.h"
#include "Msg/StoreRequest.h"
#include "Msg/TeamFinder.h"
#include "Services/UISvcAccess.h"
#include "Services/UISvcTCampProgress.h"
#include "SingletonT.h"
#include "UI/Message/CWWidgetLevelUp.h"
#include "UI/Message/CWWidgetLevelUpCard.h"
#include "UI/Message/MessageDisplayManager.h"
#include "UI/Profile/CWWidgetUpgradeReward.h"
#include "UI/Toolkit/Cards/CWWidgetPresentCard.h"
#include "UI/Toolkit/Cards/CWWidgetPresentPage.h"
#include "Data/ChooseRewardResponse.h"
#include "Products/StoreDataService.h"
#include "UI/Toolkit/CWGeneralButton.h"
#include "UI/Tut/CWWidgetTutPages.h"
#include "UI/Tut/TutorialProgress.h"
#include "UI/Window/CWLobbyMenuBar.h"
#include "UI/Window/CWWidgetTeamHint.h"
#include "UI/Window/FrmLobbyMain.h"
#include "UILogic.h"
#include "Controllers/MouseMaskKeeper.h"
#include "View/ViewMainPages.h"
#include "View/ViewMainWindow.h"
#include "View/ViewMatchWindow.h"
#include "View/ViewManager.h"
#include "View/ViewMenuPages.h"
#include "config/TextFilter.h"
#include "support/FakeWindows.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMouseEvent>
#include <QPropertyAnimation>
#include <QStackedWidget>
#include <boost/make_shared.hpp>
#include <boost/signals2/connection.hpp>
#include <boost/thread/thread.hpp>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>

using namespace window_test;

namespace {

namespace fs = std::filesystem;

// Swallows the presses and releases the window delivers and remembers where the press went, so
// a button can be tried without running what it does.
class PressCatcher : public QObject
{
public:
    PressCatcher() { qApp->installEventFilter(this); }
    ~PressCatcher() override { qApp->removeEventFilter(this); }
    QObject* receiver = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Only mouse events: others may reach objects being built or torn down.
        const QEvent::Type type = event->type();
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease &&
            type != QEvent::MouseButtonDblClick)
            return false;
        if (!watched->isWidgetType())
            return false;
        if (type == QEvent::MouseButtonPress) {
            if (!receiver)
                receiver = watched;
            return true;
        }
        return true;
    }
};

bool isButton(const QWidget* w)
{
    return qobject_cast<const QAbstractButton*>(w) || w->metaObject()->indexOfSignal("clicked()") >= 0;
}

std::string describe(const QObject* o)
{
    if (!o)
        return "nothing";
    std::ostringstream out;
    out << o->metaObject()->className() << " '" << o->objectName().toStdString() << "'";
    if (const QObject* p = o->parent())
        out << " in " << p->metaObject()->className() << " '" << p->objectName().toStdString() << "'";
    return out.str();
}

// Whether w shows its centre to the player at all: inside the window and inside every ancestor.
bool centreShown(const QWidget* w, const QWidget* top)
{
    const QPoint centre = w->rect().center();
    if (!top->rect().contains(w->mapTo(top, centre)))
        return false;
    for (const QWidget* a = w->parentWidget(); a && a != top; a = a->parentWidget())
        if (!a->rect().contains(w->mapTo(a, centre)))
            return false;
    return w->width() > 1 && w->height() > 1;
}

bool paints(const QWidget* w);

// Whether the player cannot see w at all: a painted surface above it (a pop-up's backdrop) hides
// all of it. A surface that hides only a part of a button leaves the button in the table.
// Whether a lies above b in the window's stacking (later siblings lie above earlier ones).
bool isAbove(const QWidget* a, const QWidget* b)
{
    if (a->isAncestorOf(b) || b->isAncestorOf(a))
        return b->isAncestorOf(a);
    const QWidget* pa = a;
    while (pa->parentWidget() && !pa->parentWidget()->isAncestorOf(b))
        pa = pa->parentWidget();
    const QWidget* pb = b;
    while (pb->parentWidget() != pa->parentWidget())
        pb = pb->parentWidget();
    const QObjectList& siblings = pa->parentWidget()->children();
    return siblings.indexOf(const_cast<QWidget*>(pa)) > siblings.indexOf(const_cast<QWidget*>(pb));
}

bool coveredBy(const QWidget* w, const QWidget* receiver, const QWidget* top)
{
    for (const QWidget* c = receiver; c && c != top; c = c->parentWidget()) {
        if (!paints(c))
            continue;
        if (!isAbove(c, w))
            return false;
        const QRect cover(c->mapTo(top, QPoint(0, 0)), c->size());
        return cover.contains(QRect(w->mapTo(top, QPoint(0, 0)), w->size()));
    }
    return false;
}

// The buttons whose centre a real press does not reach, with what took the press instead.
std::vector<std::string> unreachableButtons(QWidget* top)
{
    settle();
    std::vector<std::string> misses;
    for (QWidget* w : top->findChildren<QWidget*>()) {
        if (!isButton(w) || !w->isVisible() || !w->isEnabled() || !centreShown(w, top))
            continue;
        const QPoint at = inWindow(w, w->rect().center());
        QWidget* found = top->childAt(at);
        PressCatcher catcher;
        clickAt(top, at);
        const bool reached = catcher.receiver == w || (found == w && catcher.receiver == found) ||
                             (catcher.receiver && w->isAncestorOf(static_cast<QWidget*>(catcher.receiver)) &&
                              !isButton(static_cast<QWidget*>(catcher.receiver)));
        if (!reached && !coveredBy(w, static_cast<QWidget*>(catcher.receiver), top))
            misses.push_back(describe(w) + " -> press went to " + describe(catcher.receiver));
    }
    return misses;
}

bool paints(const QWidget* w)
{
    if (w->property(MouseMaskKeeper::kMouseTarget).isValid() && !w->property(MouseMaskKeeper::kMouseTarget).toBool())
        return false;
    if (const QLabel* label = qobject_cast<const QLabel*>(w))
        return !label->text().isEmpty() || !label->pixmap(Qt::ReturnByValue).isNull() ||
               w->testAttribute(Qt::WA_StyledBackground);
    return w->autoFillBackground() || w->testAttribute(Qt::WA_StyledBackground) || isButton(w);
}

// Visible painting surfaces whose centre a mask above them cuts away.
std::vector<std::string> clippedSurfaces(QWidget* top)
{
    settle();
    std::vector<std::string> misses;
    for (QWidget* w : top->findChildren<QWidget*>()) {
        if (!w->isVisible() || !paints(w) || !centreShown(w, top))
            continue;
        for (const QWidget* a = w->parentWidget(); a && a != top; a = a->parentWidget()) {
            const QRegion mask = a->mask();
            if (!mask.isEmpty() && !mask.contains(w->mapTo(a, w->rect().center()))) {
                misses.push_back(describe(w) + " cut by the mask of " + describe(a));
                break;
            }
        }
    }
    return misses;
}

boost::shared_ptr<Data::LevelRewards> heroRewards()
{
    // As the local world sends them: heroes the store does not list.
    boost::shared_ptr<Data::LevelRewards> record(new Data::LevelRewards(2));
    for (int id : {7001, 7002, 7003}) {
        Data::LevelRewardItem* item = new Data::LevelRewardItem;
        item->id = id;
        item->type = 1;
        item->quantity = 1;
        record->items.push_back(item);
    }
    return record;
}

// The signed-in lobby: the real window and its real adapter, the other windows fake.
class Lobby
{
public:
    Lobby()
    {
        DataPool::LogicState::allocateRecords();
        DataPool::LogicState::chatState_->accountId = "100";
        createLobbyUI();
        SingletonT<UILogic>::create();
        ui().init();
        ui().setUiThreadId(boost::this_thread::get_id());
        view = boost::make_shared<ViewMainWindow>();
        ui().setWindows(w.chat, view, w.match, w.pick);
        getUISvcTCampProgress()->setGameStarter([this](const std::wstring& map) { games.push_back(map); });
        char pattern[] = "/tmp/reach-XXXXXX";
        if (mkdtemp(pattern))
            dir = pattern;
        tutorialProgressMap().clear();
        window.reset(new FrmLobbyMain());
        window->viewManager()->setTutorialProgressFile((dir / "tutprogress.cfg").wstring());
        FrameHost::installedParts()->mainForm_ = window;
        FrameHost::installedParts()->mainWindowView_ = view;
        window->move(0, 0);
        window->show();
        exposed = QTest::qWaitForWindowExposed(window.get());
        view->onChatServerReady();
        settle();
    }
    ~Lobby()
    {
        FrameHost::installedParts()->mainWindowView_.reset();
        FrameHost::installedParts()->mainForm_.reset();
        window.reset();
        MessageDisplayManager::getInstance().setTutorialHold(false);
        getUISvcTCampProgress()->setGameStarter(UISvcTCampProgress::GameStarter());
        SingletonT<UILogic>::destroy();
        releaseLobbyUI();
        // The reward cards looked their heroes up in the program's store service.
        StoreDataService::destroyInstance();
        DataPool::LogicState::releaseSessionRecords();
        fs::remove_all(dir);
    }
    static UILogic& ui() { return *SingletonT<UILogic>::getInstance(); }
    ViewManager* views() const { return window->viewManager(); }
    ViewMainPages* pages() const { return static_cast<ViewMainPages*>(views()->getLayer(ViewManager::MainPages)); }
    void click(QWidget* w) { settle(), clickAt(window.get(), inWindow(w, w->rect().center())); }
    template <class T>
    T* tutorialChild(int page, const char* name) const
    {
        return window->tutorialPages()->findChild<QStackedWidget*>("stackedWidget")->widget(page)->findChild<T*>(name);
    }
    // The team hint's close button once its opening animation has shown it.
    QWidget* hintClose() const
    {
        QWidget* close = pages()->teamHint()->findChild<QWidget*>("closeBtn");
        EXPECT_TRUE(QTest::qWaitFor([close] { return close->isVisible(); }, 5000)) << "the hint never opened";
        return close;
    }

    fakes::FakeWindows w;
    boost::shared_ptr<ViewMainWindow> view;
    boost::shared_ptr<FrmLobbyMain> window;
    std::vector<std::wstring> games;
    fs::path dir;
    bool exposed = false;
};

struct Screen
{
    const char* name;
    std::function<void(Lobby&)> open;
};

TEST(Reachability, EveryButtonOfEveryScreenTakesARealClickAndEveryPageIsDrawn)
{
    std::vector<Screen> screens = {
        {"fresh main hall", [](Lobby&) {}},
        {"hero list", [](Lobby& l) { static_cast<ViewMenuPages*>(l.views()->getLayer(ViewManager::MenuPages))->showMenuPage(1); }},
        {"ranking list", [](Lobby& l) { static_cast<ViewMenuPages*>(l.views()->getLayer(ViewManager::MenuPages))->showMenuPage(4); }},
        {"team stage", [](Lobby& l) {
             l.click(l.pages()->form().menuBar->findChild<QWidget*>("bPremade"));
             l.hintClose();
         }},
        {"level reward", [](Lobby& l) {
             CWWidgetLevelUp* levelUp = l.window->getLevelUpWidget();
             levelUp->setRewards(heroRewards());
             levelUp->raise();
             levelUp->show();
         }},
    };
    for (int page = CWWidgetTutPages::PageNickname; page <= CWWidgetTutPages::PageEnd; ++page)
        screens.push_back({"tutorial page", [page](Lobby& l) { l.window->showTutorialPage(page); }});

    for (const Screen& screen : screens) {
        Lobby lobby;
        ASSERT_TRUE(lobby.exposed);
        screen.open(lobby);
        // A player clicks once the menu bar has finished sliding aside for a menu page.
        QPropertyAnimation* slide = lobby.pages()->form().menuBar->posAnimation();
        EXPECT_TRUE(QTest::qWaitFor([slide] { return slide->state() != QAbstractAnimation::Running; }, 5000));
        settle();
        const int page = lobby.window->tutorialPages() ? lobby.window->tutorialPages()->page() : -1;
        SCOPED_TRACE(std::string(screen.name) + (page >= 0 ? " " + std::to_string(page) : std::string()));
        for (const std::string& miss : unreachableButtons(lobby.window.get()))
            ADD_FAILURE() << miss;
        for (const std::string& miss : clippedSurfaces(lobby.window.get()))
            ADD_FAILURE() << miss;
    }
}

TEST(Reachability, SoloButtonOfAFreshHallJoinsTheQueueAtTheFirstClick)
{
    Lobby lobby;
    ASSERT_TRUE(lobby.exposed);
    std::vector<unsigned int> modes;
    boost::signals2::scoped_connection spy(Msg::TeamFinder::CoreTeamfinder_onSinglePlayer_Invoke.connect(
        [&](unsigned int mode, const std::string&, int, const std::string&) { modes.push_back(mode); }));

    lobby.click(lobby.pages()->form().menuBar->findChild<QWidget*>("bSolo"));

    EXPECT_EQ(modes, std::vector<unsigned int>{0});
}

TEST(Reachability, TeamStageIsLeftByTheHintsCloseButton)
{
    Lobby lobby;
    ASSERT_TRUE(lobby.exposed);
    int left = 0;
    boost::signals2::scoped_connection spy(Msg::TeamFinder::CoreTeamfinder_PlayerLeft_Invoke.connect(
        [&](const std::string&, int, const std::string&) { ++left; }));
    lobby.click(lobby.pages()->form().menuBar->findChild<QWidget*>("bPremade"));
    ASSERT_EQ(lobby.pages()->currentPage(), 1);
    ASSERT_TRUE(lobby.pages()->form().menuBar->isLocked());

    lobby.click(lobby.hintClose());
    EXPECT_EQ(left, 1) << "the group page leaves once";

    // The core answers the leave with the match window's way back to the hall.
    ViewMatchWindow().backToMainHall();
    EXPECT_EQ(left, 1);
    EXPECT_EQ(lobby.pages()->currentPage(), 0) << "back on the home page";
    EXPECT_FALSE(lobby.pages()->form().menuBar->isLocked());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !lobby.pages()->teamHint()->isVisible(); }, 5000));
}

TEST(Reachability, LevelRewardIsPickedByAClickOnItsCardAndClosedByOk)
{
    Lobby lobby;
    ASSERT_TRUE(lobby.exposed);
    std::vector<std::string> sent;
    boost::signals2::scoped_connection spy(Msg::StoreRequest::RequestSelectReward.connect([&](boost::shared_ptr<void> p) {
        const Data::RewardSelection& s = *static_cast<Data::RewardSelection*>(p.get());
        sent.push_back(std::to_string(s.level) + ":" + s.choice);
    }));
    CWWidgetLevelUp* levelUp = lobby.window->getLevelUpWidget();
    levelUp->setRewards(heroRewards());
    levelUp->raise();
    levelUp->show();
    CWWidgetUpgradeReward* reward = levelUp->rewardWindow();
    ASSERT_NE(reward, nullptr);
    const std::vector<CWWidgetPresentCard*> cards = reward->form().pageRewards->cards();
    ASSERT_EQ(cards.size(), 3u);
    QWidget* ok = reward->findChild<CWGeneralButton*>("yes");

    lobby.click(cards[1]);
    ASSERT_TRUE(ok->isEnabled()) << "a click on the card picks it";
    lobby.click(ok);

    EXPECT_EQ(sent, std::vector<std::string>{"2:7002"});
    // The window waits for the server's answer, then the pop-up closes.
    boost::shared_ptr<Data::ChooseRewardResponse> accepted(new Data::ChooseRewardResponse);
    accepted->success = true;
    Msg::StoreRequest::RespondSelectReward(accepted);
    EXPECT_FALSE(levelUp->isVisible());
}

TEST(Reachability, GamePagesOfTheTutorialStartTheGameAndSkipByRealClicks)
{
    for (int page : {int(CWWidgetTutPages::PageFirstGame), int(CWWidgetTutPages::PageSecondGame)}) {
        SCOPED_TRACE(page);
        {
            Lobby lobby;
            ASSERT_TRUE(lobby.exposed);
            lobby.window->showTutorialPage(page);
            lobby.click(lobby.tutorialChild<QWidget>(page, "btn"));
            EXPECT_EQ(lobby.games.size(), 1u) << "start";
        }
        {
            Lobby lobby;
            lobby.window->showTutorialPage(page);
            lobby.click(lobby.tutorialChild<QWidget>(page, "btnSkip"));
            EXPECT_EQ(lobby.window->tutorialPages()->page(), CWWidgetTutPages::PageEnd) << "skip";
        }
    }
}

} // namespace
