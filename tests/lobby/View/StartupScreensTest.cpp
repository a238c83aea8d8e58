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
#include "DataResLoader/GameDataRecords.h"
#include "Msg/HeroPick.h"
#include "Msg/StoreRequest.h"
#include "UI/HeroPick/CWHeroIntroBackground.h"
#include "UI/HeroPick/CWHeroIntroOverview.h"
#include "UI/HeroPick/CWWidgetHeroPresentation.h"
#include "UI/Store/HeroProduct.h"
#include "UI/Toolkit/CWSimpleButton.h"
#include "UI/Toolkit/QClickableLabel2.h"
#include "UiMsg.h"
#include "View/ViewHeroIntroduction.h"
#include "View/ViewManager.h"
#include "config/OptionsConfig.h"

#include <QLabel>
#include <QRadioButton>
#include <QStackedWidget>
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
