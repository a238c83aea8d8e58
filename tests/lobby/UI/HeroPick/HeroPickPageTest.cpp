// The hero-pick page inside the real main window, driven by the real hero-pick window adapter in
// the controller's call order and clicked as a player clicks: the stages in the three pick
// modes, the voice lines, the fallbacks when a team mate takes the shown hero or the chosen skin
// is not usable, and the requests that reach the bus.
#include "lobby/UI/Store/StoreTestSupport.h"
#include "lobby/View/WindowTestSupport.h"
#include "support/RecordingSoundManager.h"

#include "Controllers/UISignals.h"
#include "DataPool/LogicState.h"
#include "LobbyUI.h"
#include "Msg/HeroPick.h"
#include "Msg/StoreRequest.h"
#include "Services/StoreAccess.h"
#include "Services/UISvcAccess.h"
#include "Services/UISvcRegistry.h"
#include "Services/UISvcTCampProgress.h"
#include "SingletonT.h"
#include "UI/Toolkit/Cards/CWPickingHeroCardItem.h"
#include "UI/HeroPick/CWidgetBannedHeroBoard.h"
#include "UI/HeroPick/CWWidgetHeroHScroll.h"
#include "UI/HeroPick/CWWidgetHeroListPanel.h"
#include "UI/HeroPick/CWWidgetHeroPlayerProfile.h"
#include "UI/HeroPick/CWWidgetHeroPresentation.h"
#include "UI/HeroPick/CWWidgetHeroPreview.h"
#include "UI/HeroPick/CWWidgetHeroSettings.h"
#include "UI/HeroPick/CWWidgetHeroTeamPannel.h"
#include "UI/HeroPick/CWWidgetStrategyChat.h"
#include "Products/HeroProduct.h"
#include "Products/ProductLists.h"
#include "Products/SkinProduct.h"
#include "UI/Toolkit/CWAnimatedList.h"
#include "UI/Toolkit/CWGeneralButton.h"
#include "UI/Toolkit/CWSimpleButton.h"
#include "UI/Toolkit/CWWidgetPrice.h"
#include "UI/Toolkit/CWidgetMoney.h"
#include "UI/Window/FrmLobbyMain.h"
#include "UiMsg.h"
#include "View/ViewHeroPickWindow.h"
#include "View/ViewManager.h"

#include <QLabel>
#include <QPropertyAnimation>
#include <QSequentialAnimationGroup>
#include <gtest/gtest.h>

#include <boost/signals2/connection.hpp>
#include <string>
#include <vector>

// Its own namespace: the tests compile in batches, where a name may repeat from file to file.
namespace hero_pick_page_test_file {

namespace {

using Lines = std::vector<std::string>;

// Records the voice lines beside the sound keys.
class VoiceRecorder : public RecordingSoundManager
{
public:
    void playHeroSelectSound(const std::string& hero, int index, bool) override
    {
        voices.push_back("select:" + hero + ":" + std::to_string(index));
    }
    void playConfirmationSound(const std::string& hero, int index, bool) override
    {
        voices.push_back("confirm:" + hero + ":" + std::to_string(index));
    }
    Lines voices;
};

IProduct* hero(const std::string& key)
{
    return HeroProducts::instance()->findByKey(key);
}

class HeroPickPage : public storetest::StoreFixture
{
protected:
    static void SetUpTestSuite() { storetest::useHeroSet(storetest::HeroSet::Picking); }
    void SetUp() override
    {
        storetest::StoreFixture::SetUp();
        voice = new VoiceRecorder;
        SoundManager::replaceInstance(voice);
        // Four heroes of the player's and one more enabled: the strip's first page holds them all.
        for (IProduct* h : *HeroProducts::instance())
            h->setEnabled(false);
        for (const char* key : {"Hero_P06", "Hero_P07", "Hero_Foo", "Hero_Bar"}) {
            hero(key)->setOwned(true);
            hero(key)->setEnabled(true);
        }
        hero("Hero_P08")->setEnabled(true);
        Data::HeroPickingStructure& state = pick();
        for (IProduct* h : *HeroProducts::instance())
            state.heroes[h->key()] = Data::HeroEntry();
        state.setTeamSize(5);

        ui = &createLobbyUI();
        ui->mainForm_.reset(new FrmLobbyMain());
        ui->heroPickWindowView_.reset(new ViewHeroPickWindow());
        bus.emplace_back(Msg::HeroPick::CoreLobbyHero_Select_Invoke.connect(
            [this](const std::string& h, const std::string& s, int confirmed, const std::string&, int,
                   const std::string&) { selects.push_back(h + "|" + s + "|" + std::to_string(confirmed)); }));
        bus.emplace_back(Msg::HeroPick::CoreLobbyHeroSkin_Select_Invoke.connect(
            [this](const std::string& h, const std::string& s, const std::string&, int, const std::string&) {
                skins.push_back(h + "|" + s);
            }));
        readyTimer = QObject::connect(UISignals::instance(), &UISignals::showHeroPickReadyTimerSig,
                                      [this] { ++readyTimers; });
        // Three variants; the seeded source always draws 4, the second variant. The page is made
        // by the pick's start: it takes the draw when the test first reaches it.
        voiceDraw.range = [] { return 3; };
        voiceDraw.random = [] { return 4u; };
        ui->mainForm_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(ui->mainForm_.get()));
        window_test::settle();
    }
    void TearDown() override
    {
        QObject::disconnect(readyTimer);
        bus.clear();
        ui = nullptr;
        releaseLobbyUI();
        SoundManager::replaceInstance(nullptr);
        StoreDataService::destroyInstance();
        storetest::StoreFixture::TearDown();
    }

    Data::HeroPickingStructure& pick() { return *DataPool::LogicState::heropickingState_; }
    ViewHeroPickWindow& adapter() { return *ui->heroPickWindowView_; }
    CWWidgetHeroPresentation* page()
    {
        CWWidgetHeroPresentation* p = ui->mainForm_->viewManager()->heroPresentation();
        if (p && p != drawnPage) {
            p->setVoiceDraw(voiceDraw);
            drawnPage = p;
        }
        return p;
    }
    CWWidgetHeroHScroll* strip() { return page()->form().cWWidgetHeroHScroll; }
    CWWidgetHeroTeamPannel* team() { return page()->form().cwHeroTeamPanel; }
    QWidget* top() { return ui->mainForm_.get(); }

    // A pick as the controller starts it: reset, the personal info's answer, the page shown, the
    // hero list parked on the right.
    void enter(int mode, int ownIndex)
    {
        pick().setOwnSlotIndex(ownIndex);
        adapter().enterHeroPick(static_cast<unsigned>(mode), L"stage_");
        UiMsg::PersonalInfo_Return_Notify(true, 0);
        QPropertyAnimation* slide = page()->heroListAnimation();
        slide->setCurrentTime(slide->duration());
        // The second game mode's banned-hero board plays over the page first.
        if (mode == 2) {
            auto* board = top()->findChild<CWidgetBannedHeroBoard*>();
            ASSERT_NE(board, nullptr) << "no banned-hero board in mode 2";
            board->animation()->setCurrentTime(board->animation()->totalDuration());
        }
        window_test::settle();
        ASSERT_TRUE(page()->isVisible());
        ASSERT_TRUE(page()->form().cwHeroList->property("isRight").toBool());
    }

    // The strip's card of a hero (or of a skin of it), or null.
    CWPickingHeroCardItem* card(const std::string& key, const SkinProduct* skin = nullptr)
    {
        window_test::settle();
        for (auto* c : strip()->heroList()->contentWidget()->findChildren<CWPickingHeroCardItem*>()) {
            const PickingCardData* r = c->record();
            if (c->isVisible() && c->isBound() && r && r->hero && r->hero->key() == key && r->skin == skin)
                return c;
        }
        return nullptr;
    }
    void click(QWidget* w)
    {
        ASSERT_NE(w, nullptr);
        window_test::clickAt(top(), window_test::inWindow(w, w->rect().center()));
        window_test::settle();
    }
    void clickHero(const std::string& key) { click(card(key)); }
    void confirm(int mode)
    {
        const CWWidgetHeroSettings::Form& bar = page()->settingsBar()->form();
        click(mode == 1 ? bar.accept : bar.accept_2);
    }

    // Mode 0: Hero_Foo clicked, set by the server, confirmed and confirmed back.
    void enterSkinChoiceOnFoo()
    {
        enter(0, 0);
        clickHero("Hero_Foo");
        adapter().updatePlayerHero(0, "Hero_Foo", "", 0);
        confirm(0);
        adapter().updatePlayerHero(0, "Hero_Foo", "Hero_Foo", 0);
    }

    VoiceRecorder* voice = nullptr;
    LobbyUI* ui = nullptr;
    CWWidgetHeroPresentation::VoiceDraw voiceDraw;
    CWWidgetHeroPresentation* drawnPage = nullptr;
    std::vector<boost::signals2::scoped_connection> bus;
    QMetaObject::Connection readyTimer;
    Lines selects;
    Lines skins;
    int readyTimers = 0;
};

struct ModeCase
{
    int mode;
    int ownIndex;
};

class HeroPickModes : public HeroPickPage, public ::testing::WithParamInterface<ModeCase>
{
};

TEST_P(HeroPickModes, ThePickRunsThroughItsStagesWithTheRequestsOfTheMode)
{
    const ModeCase c = GetParam();
    const bool teamMode = c.mode != 1;
    enter(c.mode, c.ownIndex);
    EXPECT_EQ(page()->stage(), CWWidgetHeroPresentation::HeroChoice);
    EXPECT_EQ(ui->mainForm_->viewManager()->strategyChat()->isVisible(), teamMode);
    // Team modes open the owned heroes; the training camp every enabled one.
    EXPECT_TRUE(pick().isHeroPickable("Hero_P06"));
    EXPECT_EQ(pick().isHeroPickable("Hero_P08"), !teamMode);

    clickHero("Hero_P06");
    EXPECT_EQ(page()->heroKey(), "Hero_P06");
    EXPECT_EQ(voice->voices, Lines{"select:Hero_P06:2"});
    const QString background = page()->backgroundStyle();
    EXPECT_FALSE(background.isEmpty());
    if (teamMode) {
        EXPECT_EQ(selects, Lines{"Hero_P06|Hero_P06_base|0"});
    } else {
        EXPECT_TRUE(selects.empty()) << "the training camp waits for no server";
        EXPECT_EQ(page()->lastSelectedHeroKey(), "Hero_P06");
        EXPECT_EQ(team()->slot(0)->heroKey(), "Hero_P06");
    }

    // The pre-selected hero again: the same pre-selection, no voice, the same background.
    clickHero("Hero_P06");
    EXPECT_EQ(selects.size(), teamMode ? 2u : 0u);
    if (teamMode && !selects.empty())
        EXPECT_EQ(selects.back(), "Hero_P06|Hero_P06_base|0");
    EXPECT_EQ(voice->voices.size(), 1u);
    EXPECT_EQ(page()->backgroundStyle(), background);

    if (teamMode) {
        // The server's echo of the pre-selection selects the hero's cell and card.
        adapter().updatePlayerHero(c.ownIndex, "Hero_P06", "", 0);
        const auto* chosen = static_cast<const PickingCardData*>(strip()->heroList()->selectedData());
        ASSERT_NE(chosen, nullptr);
        EXPECT_EQ(chosen->hero->key(), "Hero_P06");
        EXPECT_EQ(page()->lastSelectedHeroKey(), "Hero_P06");
    }

    confirm(c.mode);
    EXPECT_EQ(page()->stage(), CWWidgetHeroPresentation::HeroConfirmed);
    if (teamMode) {
        ASSERT_FALSE(selects.empty());
        EXPECT_EQ(selects.back(), "Hero_P06|Hero_P06_base|1");
        EXPECT_EQ(voice->voices.back(), "confirm:Hero_P06:2");
        // The server locks the hero: skins, confirm disabled.
        adapter().updatePlayerHero(c.ownIndex, "Hero_P06", "Hero_P06", 0);
        EXPECT_EQ(page()->stage(), CWWidgetHeroPresentation::SkinChoice);
        EXPECT_FALSE(page()->settingsBar()->form().accept_2->isEnabled());
        const size_t sent = selects.size();
        confirm(c.mode);
        EXPECT_EQ(selects.size(), sent);
        EXPECT_TRUE(skins.empty());
    } else {
        EXPECT_TRUE(selects.empty());
        EXPECT_EQ(page()->stageName(), L"stage_Hero_P06");
    }

    // The pick phase ends: the final skin goes out once, all slots picked, the ready timer.
    pick().setPickPhase(2);
    adapter().finishSelection();
    EXPECT_EQ(page()->stage(), CWWidgetHeroPresentation::Finished);
    EXPECT_EQ(skins, Lines{"Hero_P06|Hero_P06_base"});
    EXPECT_TRUE(page()->settingsBar()->isHidden());
    EXPECT_EQ(readyTimers, 1);
    EXPECT_EQ(team()->slot(c.ownIndex % 5)->status(), CWWidgetHeroPlayerProfile::SelfSelected);
    EXPECT_EQ(team()->slot((c.ownIndex + 1) % 5)->status(), CWWidgetHeroPlayerProfile::OtherSelected);
    adapter().finishSelection();
    EXPECT_EQ(skins.size(), 1u) << "nothing a second time";
    EXPECT_EQ(readyTimers, 1);
}

INSTANTIATE_TEST_SUITE_P(Modes, HeroPickModes,
                         ::testing::Values(ModeCase{0, 0}, ModeCase{1, 0}, ModeCase{2, 7}),
                         [](const ::testing::TestParamInfo<ModeCase>& info) {
                             return "Mode" + std::to_string(info.param.mode);
                         });

TEST_F(HeroPickPage, ConfirmWithoutADefaultSkinSendsTheHeroKeyAsTheSkin)
{
    enter(0, 0);
    clickHero("Hero_Bar");
    confirm(0);
    EXPECT_EQ(selects, (Lines{"Hero_Bar||0", "Hero_Bar|Hero_Bar|1"}));
}

TEST_F(HeroPickPage, ConfirmingInTheTrainingCampStartsTheStagesGameThroughTheCampService)
{
    // The program's camp service, made and registered as the program does, for this test only.
    SingletonT<UISvcRegistry>::create();
    struct DropServices
    {
        ~DropServices() { SingletonT<UISvcRegistry>::destroy(); }
    } drop;
    SingletonT<UISvcRegistry>::getInstance()->initServices([](int id) -> boost::shared_ptr<UISvcBase> {
        return id == SvcTCampProgress ? boost::shared_ptr<UISvcBase>(new UISvcTCampProgress(programStore()))
                                      : boost::shared_ptr<UISvcBase>();
    });
    std::vector<std::wstring> games;
    getUISvcTCampProgress()->setGameStarter([&games](const std::wstring& map) { games.push_back(map); });
    enter(1, 0);
    clickHero("Hero_P06");
    EXPECT_TRUE(games.empty()) << "choosing a hero starts nothing";
    confirm(1);
    EXPECT_EQ(games, std::vector<std::wstring>{L"stage_Hero_P06"});
}

TEST_F(HeroPickPage, ATeamMateTakingTheShownHeroLocksItAndFallsBackToTheLastSelected)
{
    enter(0, 0);
    clickHero("Hero_P06");
    adapter().updatePlayerHero(0, "Hero_P06", "", 0);
    clickHero("Hero_P07");
    ASSERT_EQ(page()->heroKey(), "Hero_P07");

    adapter().updatePlayerHero(1, "Hero_P07", "", 0);
    CWWidgetHeroListPanel* list = page()->form().cwHeroList;
    EXPECT_TRUE(list->cellOf("Hero_P07")->isLocked());
    EXPECT_TRUE(card("Hero_P07")->record()->locked());
    EXPECT_EQ(page()->heroKey(), "Hero_P06");
    EXPECT_EQ(page()->skinKey(), "Hero_P06_base");
    EXPECT_EQ(team()->slot(1)->form().lblHeroName->text(), "Hero_P07");

    // The team mate moves on: the old hero is free again before the new one is taken.
    adapter().updatePlayerHero(1, "Hero_Bar", "Hero_P07", 0);
    EXPECT_FALSE(list->cellOf("Hero_P07")->isLocked());
    EXPECT_FALSE(card("Hero_P07")->record()->locked());
    EXPECT_TRUE(list->cellOf("Hero_Bar")->isLocked());
    EXPECT_EQ(page()->heroKey(), "Hero_P06") << "not the shown hero: nothing falls back";
}

TEST_F(HeroPickPage, AnUnusableSkinFallsBackToTheDefaultWhenThePickEnds)
{
    enterSkinChoiceOnFoo();
    ASSERT_EQ(page()->stage(), CWWidgetHeroPresentation::SkinChoice);

    // "cat", the second skin, is not the player's.
    const SkinProduct* base = static_cast<HeroProduct*>(hero("Hero_Foo"))->defaultSkin();
    const SkinProduct* cat = base->nextSkin();
    ASSERT_EQ(cat->key(), "cat");
    click(card("Hero_Foo", cat));
    EXPECT_EQ(page()->skinKey(), "cat");
    EXPECT_TRUE(skins.empty()) << "a skin click reports nothing";

    pick().setPickPhase(2);
    adapter().finishSelection();
    EXPECT_EQ(skins, Lines{"Hero_Foo|base"});
    EXPECT_EQ(page()->currentSkin(), base);
}

TEST_F(HeroPickPage, ATeamMatesLineShowsInItsSlotOnlyWhileTheListIsParked)
{
    enter(0, 0);
    adapter().showPlayerChat(1, "first");
    EXPECT_TRUE(team()->slot(1)->isMsgShown());

    click(strip()->form().showAllBtn);
    QPropertyAnimation* slide = page()->heroListAnimation();
    slide->setCurrentTime(slide->duration());
    ASSERT_FALSE(page()->form().cwHeroList->property("isRight").toBool());
    adapter().showPlayerChat(2, "hidden");
    EXPECT_FALSE(team()->slot(2)->isMsgShown());
}

// The window comes up without the page; the pick's start makes it. What the store learnt before
// (a price answer, a purchase) is kept by the store, and the page made later shows it.
TEST_F(HeroPickPage, IsMadeWhenThePickStartsAndShowsWhatTheStoreLearntBefore)
{
    EXPECT_EQ(top()->findChild<CWWidgetHeroPresentation*>(), nullptr) << "made with the window";
    const SkinProduct* base = static_cast<HeroProduct*>(hero("Hero_Foo"))->defaultSkin();
    SkinProduct* cat = base->nextSkin();
    SkinProduct* bar = cat->nextSkin();
    ASSERT_EQ(cat->key(), "cat");
    ASSERT_EQ(bar->key(), "bar");
    for (SkinProduct* s : {cat, bar}) {
        s->setEnabled(true);
        s->setOnSale(true);
        s->setGoldPrice(300);
    }
    UiMsg::ProductPrice_Ready_Notify();
    bar->setOwned(true);
    Msg::StoreRequest::UiReceivePurchase(0);
    EXPECT_EQ(top()->findChild<CWWidgetHeroPresentation*>(), nullptr) << "made by another screen's notice";

    enterSkinChoiceOnFoo();
    ASSERT_EQ(page()->stage(), CWWidgetHeroPresentation::SkinChoice);
    QWidget* buy = page()->form().wgtBuySkin;

    click(card("Hero_Foo", cat));
    ASSERT_EQ(page()->skinKey(), "cat");
    EXPECT_TRUE(buy->isVisible()) << "a skin on sale, not the player's";
    CWidgetMoney* gold = page()->form().price->golds();
    EXPECT_TRUE(gold->isVisibleTo(buy));
    EXPECT_EQ(gold->findChild<QLabel*>()->text(), "300");

    click(card("Hero_Foo", bar));
    ASSERT_EQ(page()->skinKey(), "bar");
    EXPECT_FALSE(buy->isVisible()) << "the skin bought before the pick";
}

// The page parks the list on the right as it opens; a player who clicks "show all" before that
// slide has ended gets the list all the same.
TEST_F(HeroPickPage, ShowAllWhileTheListStillParksBringsTheListIn)
{
    pick().setOwnSlotIndex(0);
    adapter().enterHeroPick(0u, L"stage_");
    UiMsg::PersonalInfo_Return_Notify(true, 0);
    QPropertyAnimation* slide = page()->heroListAnimation();
    ASSERT_EQ(slide->state(), QAbstractAnimation::Running);
    // Halfway, held there: a machine too busy to have ended the slide before the click.
    slide->setCurrentTime(slide->duration() / 2);
    slide->pause();
    window_test::settle();

    click(strip()->form().showAllBtn);
    CWWidgetHeroListPanel* list = page()->form().cwHeroList;
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(slide->endValue().toPoint(), QPoint(400, 106));
    slide->setCurrentTime(slide->duration());
    window_test::settle();
    EXPECT_FALSE(list->property("isRight").toBool());
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(list->pos(), QPoint(400, 106));
    EXPECT_FALSE(strip()->isVisible());
}

TEST_F(HeroPickPage, OneVariantAlwaysPlaysTheFirst)
{
    CWWidgetHeroPresentation::VoiceDraw draw;
    draw.range = [] { return 1; };
    draw.random = [] { return 987654321u; };
    page()->setVoiceDraw(draw);
    enter(0, 0);
    clickHero("Hero_P07");
    EXPECT_EQ(voice->voices, Lines{"select:Hero_P07:1"});

    draw.range = [] { return 0; };
    page()->setVoiceDraw(draw);
    clickHero("Hero_P06");
    EXPECT_EQ(voice->voices.size(), 1u) << "no variants: no voice";
}

} // namespace

} // namespace hero_pick_page_test_file
