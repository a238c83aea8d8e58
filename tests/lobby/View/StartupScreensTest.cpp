// What the main window builds before its first paint: the hall, not the team, game-room,
// training-camp, hero-pick or match-statistics pages behind it, nor the queue's count-downs or the
// page hint, nor the forms of the hero introduction and the player-data pages.
// Those are made on first use; a notice that comes first either makes its page (the adapters
// reach the pages through the view manager) or is kept by the logic's state, which the page
// reads when it is made.
#include "lobby/UI/TMM/RoomTestSupport.h"

#include "UI/TMM/CWWidgetCustomGame.h"
#include "UI/TMM/CWWidgetGroupMatch.h"
#include "UI/TMM/CWWidgetGroupMatchPages.h"
#include "UI/TMM/CWWidgetPlayerCard.h"
#include "UI/TMM/CWWidgetPlayerProfile.h"
#include "UI/TMM/CWWidgetTeamPannel.h"
#include "Controllers/UISignals.h"
#include "Data/LevelRewards.h"
#include "Data/MatchStatStructure.h"
#include "Data/PlayerRole.h"
#include "Data/RewardsPacket.h"
#include "DataPool/LogicState.h"
#include "DataResLoader/GameDataRecords.h"
#include "Msg/HeroPick.h"
#include "Msg/Lobby.h"
#include "Msg/StoreRequest.h"
#include "UI/HeroPick/CWHeroIntroBackground.h"
#include "UI/HeroPick/CWHeroIntroOverview.h"
#include "UI/HeroPick/CWWidgetHeroPresentation.h"
#include "UI/MatchStats/CWWidgetBattleReward.h"
#include "UI/MatchStats/CWWidgetBattleStatPage.h"
#include "UI/MatchStats/CWWidgetNavTabBarStat.h"
#include "UI/Message/CWWidgetLevelUp.h"
#include "UI/Message/MessageQueue.h"
#include "UI/Profile/CWWidgetUpgradeNormal.h"
#include "Products/HeroProduct.h"
#include "UI/Toolkit/CWGeneralButton.h"
#include "UI/Toolkit/CWSimpleButton.h"
#include "UI/Toolkit/QClickableLabel2.h"
#include "UiMsg.h"
#include "View/ViewHeroIntroduction.h"
#include "View/ViewManager.h"
#include "config/OptionsConfig.h"

#include <QLabel>
#include <QPointer>
#include <QRadioButton>
#include <QSequentialAnimationGroup>
#include <QStackedWidget>
#include <boost/make_shared.hpp>
#include <functional>
#include <gtest/gtest.h>

using namespace tmm_test;
using namespace room_test;

namespace {

struct LazyPage
{
    const char* objectName;
    std::function<void(Session&)> open;
};

TEST(StartupScreens, PagesBehindTheHallAreMadeOnlyWhenFirstOpened)
{
    const LazyPage pages[] = {
        {"matchTeamPages", [](Session& s) { s.ui->mainWindowView_->showTeamPage(); }},
        {"cwLobbyGameRoom", [](Session& s) { s.ui->mainWindowView_->showGameRoomPage(); }},
        // As the pick starts: the logic's notice, then the personal info's answer.
        {"cwHeroPresentation",
         [](Session&) {
             const char* here = "StartupScreens";
             Msg::HeroPick::UIHeroPicking_Joined_Notify(0, L"stage_", here, 1, here);
             UiMsg::PersonalInfo_Return_Notify(true, 0);
         }},
        // As a match's statistics arrive after the game.
        {"cwStatTabNav", [](Session& s) { s.ui->mainWindowView_->showStatisticsPage(); }},
        // As the queue starts, with the large count-down chosen, or the small one.
        {"countdownDialog",
         [](Session&) {
             SingletonT<config::OptionsConfig>::getInstance()->setTMMCountdownMinimized(false);
             UiMsg::Teamfinder_ShowCountDown_Notify();
         }},
        {"countdown",
         [](Session&) {
             SingletonT<config::OptionsConfig>::getInstance()->setTMMCountdownMinimized(true);
             UiMsg::Teamfinder_ShowCountDown_Notify();
             SingletonT<config::OptionsConfig>::getInstance()->setTMMCountdownMinimized(false);
         }},
        // With the first page that hints at its way back.
        {"teamHint", [](Session& s) { s.ui->mainWindowView_->showGameRoomPage(); }},
    };
    for (const LazyPage& p : pages) {
        Session session{true};
        FrmLobbyMain* window = session.window();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        for (const char* name : {"matchTeamPages", "cwLobbyGameRoom", "trainingCamp", "cwHeroPresentation",
                                 "cwStatTabNav", "countdownDialog", "countdown", "teamHint"})
            EXPECT_EQ(window->findChild<QWidget*>(name), nullptr) << name << " made before its first use";
        // Nor the hero introduction's form (it comes with its first hero), nor the player-data
        // pages' forms (they come when first shown).
        QWidget* intro = window->viewManager()->getLayer(ViewManager::HeroIntroduction);
        EXPECT_EQ(intro->findChild<QStackedWidget*>("sw"), nullptr);
        EXPECT_EQ(window->findChild<QWidget*>("userData"), nullptr);

        p.open(session);
        window_test::settle();
        QWidget* made = window->findChild<QWidget*>(p.objectName);
        ASSERT_NE(made, nullptr) << p.objectName;
        EXPECT_TRUE(made->isVisible()) << p.objectName << " made but not shown";
    }
}

// The match-statistics page is made with the first statistics and kept: left for the hall by its
// own return button it hides, and the next match's statistics show on it with that match's record.
TEST(StartupScreens, TheStatisticsPageIsKeptWhenLeftAndShowsTheNextMatch)
{
    Session session{true};
    FrmLobbyMain* window = session.window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    auto statisticsOf = [&](const char* matchId) {
        auto record = boost::make_shared<Data::MatchStatStructure>();
        record->matchId = matchId;
        boost::atomic_store(&DataPool::LogicState::matchStatStructure_, record);
        session.ui->mainWindowView_->showStatisticsPage();
        window_test::settle();
        return window->findChild<CWWidgetNavTabBarStat*>("cwStatTabNav");
    };

    QPointer<CWWidgetNavTabBarStat> first = statisticsOf("41");
    ASSERT_FALSE(first.isNull());
    ASSERT_TRUE(first->isVisible());
    EXPECT_EQ(first->statPage()->record().matchId, "41");

    clickOn(first->findChild<QWidget*>("returnBtn"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(first.isNull()) << "the page left for the hall was let go";
    EXPECT_FALSE(first->isVisible());
    EXPECT_TRUE(window->findChild<QWidget*>("cwLobbyHeadLaunch")->isVisible());

    CWWidgetNavTabBarStat* next = statisticsOf("42");
    ASSERT_EQ(next, first.data());
    EXPECT_TRUE(next->isVisible());
    EXPECT_EQ(next->statPage()->record().matchId, "42");
    boost::atomic_store(&DataPool::LogicState::matchStatStructure_, boost::shared_ptr<Data::MatchStatStructure>());
}

// Pop-ups held after a game wait for the reward sequence of the player's own match; leaving the page
// by its return or play-again button before the sequence ends lets them go at once, where the
// player lands, rather than after the next game. A hero pick that takes the player off the page
// still holds them.
TEST(StartupScreens, PopUpsHeldForTheRewardSequenceShowWhenThePageIsLeftBeforeItEnds)
{
    struct Exit
    {
        const char* name;
        uint32_t role;
        std::function<void(CWWidgetNavTabBarStat*)> leave;
        const char* landsOn;
        bool shows;
    };
    const auto click = [](const char* button) {
        return [button](CWWidgetNavTabBarStat* nav) { clickOn(nav->findChild<QWidget*>(button)); };
    };
    const Exit exits[] = {
        {"return to the hall", 0, click("returnBtn"), "cwLobbyHeadLaunch", true},
        {"play again", PlayerRole::GroupLeader, click("playAgainBtn"), "matchTeamPages", true},
        {"a match found for the group",
         0,
         [](CWWidgetNavTabBarStat*) {
             DataPool::LogicState::heropickingState_->setPickingActive(true);
             const char* here = "StartupScreens";
             Msg::HeroPick::UIHeroPicking_Joined_Notify(0, L"stage_", here, 1, here);
             UiMsg::PersonalInfo_Return_Notify(true, 0);
             window_test::settle();
         },
         "cwHeroPresentation", false},
    };
    int level = 5; // the program's queue drops a second notice of one level
    for (const Exit& exit : exits) {
        SCOPED_TRACE(exit.name);
        Session session{true};
        FrmLobbyMain* window = session.window();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        MessageQueue& queue = MessageQueue::getInstance(); // made by the lobby's start
        DataPool::LogicState::role_->set(exit.role);
        auto record = boost::make_shared<Data::MatchStatStructure>();
        record->localPlayerName = "Me";
        record->localPosition = 0;
        record->players[0].accountId = "100";
        record->players[0].nickname = "Me";
        boost::atomic_store(&DataPool::LogicState::matchStatStructure_, record);

        // As the game ends and its statistics arrive.
        session.ui->mainWindowView_->onBackFromGame(0);
        session.ui->mainWindowView_->showMainHallAfterGame();
        session.ui->mainWindowView_->showStatisticsPage();
        boost::shared_ptr<Data::RewardsPacket> packet(new Data::RewardsPacket);
        packet->level = level++;
        packet->rewards.push_back(new Data::LevelRewards(packet->level));
        Msg::Lobby::ReceiveLevelUpRewards(packet);
        window_test::settle();
        CWWidgetLevelUp* levelUp = window->getLevelUpWidget();
        EXPECT_FALSE(levelUp->isVisible()) << "shown while the reward sequence plays";
        QPointer<CWWidgetNavTabBarStat> nav = window->findChild<CWWidgetNavTabBarStat*>("cwStatTabNav");
        ASSERT_FALSE(nav.isNull());
        ASSERT_EQ(nav->statPage()->rewardPage()->animationGroup()->state(), QAbstractAnimation::Running);

        exit.leave(nav);
        EXPECT_TRUE(window->findChild<QWidget*>(exit.landsOn)->isVisible());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_FALSE(nav.isNull()) << "the page left was let go";
        EXPECT_EQ(nav->statPage()->rewardPage()->animationGroup()->state(), QAbstractAnimation::Stopped);
        if (!exit.shows) {
            EXPECT_FALSE(levelUp->isVisible()) << "shown during the hero pick";
            // Its own show after the pick is the pop-up queue's matter; the next session starts without it.
            DataPool::LogicState::heropickingState_->setPickingActive(false);
            queue.popFront();
        } else {
            ASSERT_TRUE(levelUp->isVisible()) << "the held pop-up waits for the next game";
            ASSERT_NE(levelUp->normalWindow(), nullptr);
            // The player confirms it: it is on top and the queue moves on.
            clickOn(levelUp->normalWindow()->form().yes);
            EXPECT_FALSE(levelUp->isVisible());
        }
        EXPECT_TRUE(queue.empty());
        boost::atomic_store(&DataPool::LogicState::matchStatStructure_, boost::shared_ptr<Data::MatchStatStructure>());
    }
}

// Kept by the state: the group as the logic thread wrote it, announced while the team page did not
// exist yet, is on the page when it is first shown.
TEST(StartupScreens, AGroupAnnouncedBeforeTheTeamPageIsMadeIsShownOnIt)
{
    Session session{true};
    ASSERT_EQ(session.window()->findChild<QWidget*>("matchTeamPages"), nullptr);
    Group().creator("100").member(0, "100", "Me").member(1, "200", "Ann");
    UiMsg::Teamfinder_UpdateStatus_Notify();

    session.ui->mainWindowView_->showTeamPage();
    window_test::settle();

    CWWidgetGroupMatch* page = session.window()->viewManager()->matchTeamPages()->groupMatch();
    ASSERT_TRUE(page->isVisible());
    EXPECT_TRUE(page->form().team->row(0)->form().portrait->isVisibleTo(page));
    EXPECT_TRUE(page->form().team->row(1)->form().portrait->isVisibleTo(page));
    EXPECT_FALSE(page->form().team->row(2)->form().portrait->isVisibleTo(page));
}

// Made by its notice: a room the player was put into while the game-room page did not exist yet
// makes the page, which shows the room and follows it from there.
TEST(StartupScreens, ARoomNoticeForTheUnmadeRoomPageMakesAndShowsIt)
{
    Session session{true};
    FrmLobbyMain* window = session.window();
    ASSERT_EQ(window->findChild<QWidget*>("cwLobbyGameRoom"), nullptr);
    RoomSpy spy;
    const char* here = "StartupScreens";
    namespace R = Msg::PublicRoom;
    R::Uilogic2UiCreateGameRoomAsInviter(room({{"Me", 0, 0}}), here, 1, here);
    R::Uilogic2UiPlayerJoined(joined("Bob", 1, 2), here, 1, here);
    window_test::settle();

    CWWidgetCustomGame* page = window->findChild<CWWidgetCustomGame*>();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->isVisible());
    EXPECT_EQ(page->card(7)->nickname(), "Bob");
}

// The hero introduction's form is made with the first hero any screen opens. Store notices before
// it leave the closed layer alone, as they always did; from then on the layer behaves as before.
TEST(StartupScreens, TheHeroIntroductionIsMadeWithTheFirstHeroOpened)
{
    Session session{true};
    FrmLobbyMain* window = session.window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    auto* intro = static_cast<ViewHeroIntroduction*>(window->viewManager()->getLayer(ViewManager::HeroIntroduction));
    UiMsg::ProductPrice_Ready_Notify();
    Msg::StoreRequest::UiReceivePurchase(0);
    // Layers are closed when another opens: a close before any hero makes nothing either.
    intro->closeLayer();
    ASSERT_EQ(intro->findChild<QStackedWidget*>("sw"), nullptr);
    EXPECT_FALSE(intro->isVisible());

    HeroRelatedInfo record;
    record.id = "7";
    record.name = "Ember";
    record.official = "Keeper of the Hearth";
    HeroProduct hero(record);
    UISignals::instance()->showHeroIntroPage(&hero);
    window_test::settle();
    const ViewHeroIntroduction::Form& f = intro->form();
    ASSERT_TRUE(intro->isVisible());
    EXPECT_EQ(intro->currentPage(), 0);
    EXPECT_EQ(f.sw->currentWidget(), static_cast<QWidget*>(f.overviewPage));
    EXPECT_EQ(f.heroSecondName->text(), "Keeper of the Hearth");

    window_test::clickAt(window, window_test::inWindow(f.bgButton, f.bgButton->rect().center()));
    window_test::settle();
    EXPECT_EQ(intro->currentPage(), 3);
    EXPECT_EQ(f.sw->currentWidget(), static_cast<QWidget*>(f.backgroundPage));
    window_test::clickAt(window, window_test::inWindow(f.closeButton, f.closeButton->rect().center()));
    window_test::settle();
    EXPECT_FALSE(intro->isVisible());
    EXPECT_EQ(intro->currentPage(), 0);
}

} // namespace
