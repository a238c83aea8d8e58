// The hero strip over the store's test world (23 heroes): pages and their buttons by level,
// favourites first, a banned card, clicks through the window with and without Shift, the banned
// toggle of pick mode 2, and the skin row leaving the banned row's records intact.
#include "lobby/UI/Store/StoreTestSupport.h"
#include "lobby/View/WindowTestSupport.h"
#include "lobby/UI/HeroPick/HeroPickTestSupport.h"

#include "Controllers/UISignals.h"
#include "Data/ChatStructure.h"
#include "DataPool/LogicState.h"
#include "UI/Toolkit/Cards/CWPickingHeroCardItem.h"
#include "UI/HeroPick/CWWidgetHeroHScroll.h"
#include "Products/HeroProduct.h"
#include "Products/ProductLists.h"
#include "Products/SkinProduct.h"
#include "UI/Toolkit/CWAnimatedList.h"
#include "UI/Toolkit/CWSimpleButton.h"
#include "UI/Toolkit/Labels/CWExperienceLabel.h"
#include "config/CommonConfig.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

// Its own namespace: the tests compile in batches, where a name may repeat from file to file.
namespace hero_strip_test_file {

namespace {

using Keys = std::vector<std::string>;

// Drives the hero strip in a real shown window over the store fixture's products. The tests set
// bans, favourites and the player's level first, then hand the strip a list of keys, and read the
// result from the list's records, from the cards bound to them and from the signals that clicks
// cause. Products and chat state are shared with the strip, so a value changed after filling is
// not what these tests check. Clicks need the window to be exposed and the target card to be on
// the page in view.
Keys allKeys()
{
    Keys keys;
    for (IProduct* hero : *HeroProducts::instance())
        keys.push_back(hero->key());
    return keys;
}

// Callers use the result without a null check, so the key has to exist in the chosen hero set.
IProduct* hero(const std::string& key)
{
    return HeroProducts::instance()->findByKey(key);
}

// The bound hero keys of a list, in record order.
Keys shownKeys(const CWAnimatedList* list, int count)
{
    Keys keys;
    for (int i = 0; i < count; ++i) {
        const auto* record = static_cast<const PickingCardData*>(list->itemDataAt(i));
        // A missing record gives "?" instead of a crash, so a list that is too short shows up as a
        // plain difference between the key lists.
        keys.push_back(record && record->hero ? record->hero->key() : "?");
    }
    return keys;
}

// Gives each test a shown window with a fresh strip in it. The window is a member, so it goes with
// the fixture object, after TearDown has run, and deletes the strip as its child.
class HeroStrip : public storetest::StoreFixture
{
protected:
    // Runs once before the first SetUp of the suite, so the base fixture already finds the picking
    // heroes chosen.
    static void SetUpTestSuite() { storetest::useHeroSet(storetest::HeroSet::Picking); }
    void SetUp() override
    {
        storetest::StoreFixture::SetUp();
        window.resize(1280, 300);
        strip = new CWWidgetHeroHScroll(&window);
        window.show();
        // clickOn sends its events to the native window handle, which exists only once the window
        // has been shown.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    void TearDown() override
    {
        StoreDataService::destroyInstance();
        storetest::StoreFixture::TearDown();
    }

    // The visible card of a list bound to this hero (hero card or skin card), or null.
    static CWPickingHeroCardItem* cardOf(CWAnimatedList* list, const std::string& key, const SkinProduct* skin = nullptr)
    {
        // Searches the widgets rather than the records, so a hero on another page gives null. The
        // skin pointer must match too: with the default null only a hero card is found, never a
        // skin card of the same hero.
        for (auto* card : list->contentWidget()->findChildren<CWPickingHeroCardItem*>()) {
            const PickingCardData* record = card->record();
            if (card->isVisible() && card->isBound() && record && record->hero && record->hero->key() == key &&
                record->skin == skin)
                return card;
        }
        return nullptr;
    }
    void clickOn(QWidget* w, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // Settled before the target's position is read, and again after the click so that the
        // caller sees its effects. The click goes to the window at that position and Qt finds the
        // widget under it, so a disabled or covered card is treated as it would be for a user.
        window_test::settle();
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, modifiers, window_test::inWindow(w, w->rect().center()));
        window_test::settle();
    }
    // Returns the keys after setHeroes has reordered them in place, so keys[i] is the hero of
    // record i even when there are favourites.
    Keys fill()
    {
        Keys keys = allKeys();
        strip->setHeroes(keys);
        window_test::settle();
        return keys;
    }

    QWidget window;
    CWWidgetHeroHScroll* strip = nullptr;
};

TEST_F(HeroStrip, TwentyThreeHeroesGiveThreePagesAndUnknownKeysAreLeftOut)
{
    // 23 heroes at 11 a page make pages of 11, 11 and 1. The extra key would still fit on the
    // third page, so it is the null record at index 23 that proves it was dropped.
    Keys keys = allKeys();
    ASSERT_EQ(keys.size(), 23u);
    keys.insert(keys.begin() + 3, "Hero_Nope");
    strip->setHeroes(keys);
    CWAnimatedList* list = strip->heroList();
    EXPECT_EQ(list->itemsPerPage(), 11);
    EXPECT_EQ(list->ringSize(), 12);
    EXPECT_EQ(list->pageCount(), 3);
    EXPECT_EQ(list->itemDataAt(23), nullptr);
    EXPECT_EQ(strip->pageButtons().size(), 3u);
    EXPECT_EQ(strip->form().btnList->count(), 3);
    EXPECT_TRUE(strip->pageButtons()[0]->isChecked());
    EXPECT_TRUE(strip->form().header->isVisible());

    // An empty list must also remove the pages and buttons left by the previous one.
    Keys none;
    strip->setHeroes(none);
    EXPECT_EQ(list->pageCount(), 0);
    EXPECT_TRUE(strip->pageButtons().empty());
    EXPECT_EQ(strip->form().btnList->count(), 0);
}

TEST_F(HeroStrip, PageButtonsNumberPagesBelowTheMinimumLevelAndShowTheStarFromIt)
{
    const int minimum = config::CommonConfig::getInstance().getMinLevelToShowMatchdetail();
    // Keeps the level of the first row, minimum - 1, from going below zero.
    ASSERT_GT(minimum, 0);
    // From the minimum level on, the star takes the first button and the numbers move along by
    // one: the button of page index 2 reads "3" below the minimum and "2" from it.
    const struct
    {
        int level;
        std::vector<QString> texts;
        bool star;
    } cases[] = {
        {minimum - 1, {"1", "2", "3"}, false},
        {minimum, {"", "1", "2"}, true},
        {minimum + 5, {"", "1", "2"}, true},
    };
    for (const auto& c : cases) {
        // The level is set before filling, because the buttons are checked as that fill leaves
        // them.
        DataPool::LogicState::chatState_->level = c.level;
        fill();
        const auto& buttons = strip->pageButtons();
        ASSERT_EQ(buttons.size(), 3u) << c.level;
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(buttons[i]->text(), c.texts[i]) << c.level << " page " << i;
            // The property keeps the page index whatever the text says, so the star button is
            // still 0 and the button reading "1" is 1.
            EXPECT_EQ(buttons[i]->property("num").toInt(), int(i));
        }
        EXPECT_EQ(buttons[0]->styleSheet().contains("fav.png"), c.star) << c.level;
        // Right to left: page 1 shows leftmost.
        EXPECT_LT(buttons[0]->mapTo(&window, QPoint()).x(), buttons[2]->mapTo(&window, QPoint()).x());
    }
}

TEST_F(HeroStrip, APageButtonTurnsTheRowAndThePageChecksItsButton)
{
    const Keys keys = fill();
    CWAnimatedList* list = strip->heroList();
    clickOn(strip->pageButtons()[2]);
    EXPECT_EQ(list->pageIndex(), 2);
    EXPECT_TRUE(strip->pageButtons()[2]->isChecked());
    // Now the other direction: the list turns its own page and the button has to follow.
    list->setPageIndex(1);
    EXPECT_TRUE(strip->pageButtons()[1]->isChecked());
    // There are buttons for pages 0 to 2 only, so 7 has none to check and the current one must
    // stay checked.
    strip->onPageChanged(7); // the skin row may have more pages: ignored
    EXPECT_TRUE(strip->pageButtons()[1]->isChecked());
}

TEST_F(HeroStrip, FavouritesComeFirstInTheirOwnOrder)
{
    // The order differs from the hero list on purpose of the check: P09 has to come before Bar,
    // and the unknown key has to vanish without leaving a gap.
    DataPool::LogicState::chatState_->favouriteHeroes = {"Hero_P09", "Hero_Nope", "Hero_Bar", "Hero_P13"};
    Keys keys = allKeys();
    Keys expected{"Hero_P09", "Hero_Bar", "Hero_P13"};
    // The heroes that are not favourites keep their order among themselves behind the three.
    for (const std::string& key : keys)
        if (key != "Hero_P09" && key != "Hero_Bar" && key != "Hero_P13")
            expected.push_back(key);
    strip->setHeroes(keys);
    EXPECT_EQ(keys, expected) << "reordered in place";
    EXPECT_EQ(shownKeys(strip->heroList(), 23), expected);
}

TEST_F(HeroStrip, ABannedCardIsGreyMaskedInertAndInTheBannedRow)
{
    // The bans are in place before filling, since both rows are compared with the state at that
    // moment.
    hero("Hero_P07")->setBanned(true);
    hero("Hero_P12")->setBanned(true);
    const Keys keys = fill();
    // A banned hero appears twice: as a locked card in the hero row and as a record in the banned
    // row, which stays hidden until the toggle opens it.
    EXPECT_EQ(shownKeys(strip->bannedList(), 2), (Keys{"Hero_P07", "Hero_P12"}));
    EXPECT_EQ(strip->bannedList()->itemDataAt(2), nullptr);
    EXPECT_FALSE(strip->bannedList()->isVisible());

    CWPickingHeroCardItem* card = cardOf(strip->heroList(), "Hero_P07");
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->isLocked());
    EXPECT_TRUE(card->form().mask->isVisible());
    EXPECT_TRUE(card->form().mGray->isVisible());
    EXPECT_FALSE(card->form().marks->isVisible());

    Keys selected, recommended;
    QObject::connect(strip, &CWWidgetHeroHScroll::heroLabelSelection, [&](std::string k) { selected.push_back(k); });
    QObject::connect(strip, &CWWidgetHeroHScroll::heroRecommend, [&](std::string k) { recommended.push_back(k); });
    // Both kinds of click are tried, as each leads to a signal of its own on a free card.
    clickOn(card);
    clickOn(card, Qt::ShiftModifier);
    EXPECT_TRUE(selected.empty());
    EXPECT_TRUE(recommended.empty());
}

TEST_F(HeroStrip, ShiftRecommendsAndAnyOtherModifiersSelect)
{
    const Keys keys = fill();
    // The modifiers have to be exactly Shift to recommend. Shift with Control counts as a plain
    // selection, so a test for the Shift bit alone would break the third row.
    const struct
    {
        Qt::KeyboardModifiers modifiers;
        bool recommend;
    } cases[] = {
        {Qt::NoModifier, false},
        {Qt::ShiftModifier, true},
        {Qt::ShiftModifier | Qt::ControlModifier, false},
        {Qt::ControlModifier, false},
    };
    for (const auto& c : cases) {
        Keys selected, recommended;
        auto a = QObject::connect(strip, &CWWidgetHeroHScroll::heroLabelSelection,
                                  [&](std::string k) { selected.push_back(k); });
        auto b = QObject::connect(strip, &CWWidgetHeroHScroll::heroRecommend,
                                  [&](std::string k) { recommended.push_back(k); });
        CWPickingHeroCardItem* card = cardOf(strip->heroList(), keys[4]);
        ASSERT_NE(card, nullptr);
        clickOn(card, c.modifiers);
        EXPECT_EQ(recommended, c.recommend ? Keys{keys[4]} : Keys{}) << int(c.modifiers);
        EXPECT_EQ(selected, c.recommend ? Keys{} : Keys{keys[4]}) << int(c.modifiers);
        EXPECT_FALSE(card->isSelected()) << "the page selects, not the strip";
        // The lambdas hold references to vectors that end with this iteration, so both connections
        // must be cut before the next click.
        QObject::disconnect(a);
        QObject::disconnect(b);
    }
}

TEST_F(HeroStrip, TheBannedToggleShowsOnlyInModeTwoAfterTheBanAnimation)
{
    hero("Hero_P13")->setBanned(true);
    fill();
    QCheckBox* toggle = strip->form().banned;

    strip->setPickMode(0);
    EXPECT_EQ(strip->form().btnList->pos(), QPoint(20, 0));
    // The signal arrives in mode 0 here and is not remembered: after the change to mode 2 the
    // toggle stays hidden until the signal comes again.
    UISignals::instance()->onDuskhollowAnimationFinish();
    EXPECT_FALSE(toggle->isVisible());

    strip->setPickMode(2);
    EXPECT_EQ(strip->form().btnList->pos(), QPoint(0, 0));
    EXPECT_FALSE(toggle->isVisible()) << "hidden until the board has shown the bans";
    UISignals::instance()->onDuskhollowAnimationFinish();
    ASSERT_TRUE(toggle->isVisible());

    clickOn(toggle);
    EXPECT_TRUE(toggle->isChecked());
    EXPECT_TRUE(strip->bannedList()->isVisible());
    EXPECT_FALSE(strip->heroList()->isVisible());
    // cardOf returns visible cards only, so this also shows that the opened row has bound and
    // shown its card.
    EXPECT_NE(cardOf(strip->bannedList(), "Hero_P13"), nullptr);

    // Any page button leads back to the heroes.
    clickOn(strip->pageButtons()[1]);
    EXPECT_FALSE(toggle->isChecked());
    EXPECT_FALSE(strip->bannedList()->isVisible());
    EXPECT_TRUE(strip->heroList()->isVisible());
    EXPECT_EQ(strip->heroList()->pageIndex(), 1);
}

TEST_F(HeroStrip, SkinsReplaceTheHeroesAndTheBannedRowStillRebindsItsOwnRecords)
{
    hero("Hero_P06")->setBanned(true);
    hero("Hero_P10")->setBanned(true);
    fill();
    auto* foo = static_cast<HeroProduct*>(hero("Hero_Foo"));
    std::vector<SkinProduct*> skins;
    // The skins form a linked chain that starts at the default skin and ends with null.
    for (SkinProduct* skin = foo->defaultSkin(); skin; skin = skin->nextSkin())
        skins.push_back(skin);
    ASSERT_EQ(skins.size(), 4u);
    // Only skins[1] is disabled. The row then holds skins[0], skins[2] and skins[3], which is why
    // record i from 1 on is compared with skins[i + 1].
    for (SkinProduct* skin : skins)
        skin->setEnabled(skin != skins[1]);

    std::vector<std::pair<std::string, const SkinProduct*>> chosen;
    QObject::connect(strip, &CWWidgetHeroHScroll::skinSelection,
                     [&](std::string k, const SkinProduct* s) { chosen.emplace_back(k, s); });
    strip->showSkins("Hero_Foo");
    window_test::settle();
    EXPECT_FALSE(strip->form().header->isVisible());
    CWAnimatedList* list = strip->heroList();
    // The default skin is selected as soon as the row opens, but without a signal; only a click or
    // a hero without skins reports a choice.
    EXPECT_EQ(list->selectedIndex(), 0);
    EXPECT_TRUE(chosen.empty()) << "the first selection is silent";
    for (int i = 0; i < 3; ++i) {
        const auto* record = static_cast<const PickingCardData*>(list->itemDataAt(i));
        ASSERT_NE(record, nullptr);
        EXPECT_TRUE(record->skinCard);
        EXPECT_EQ(record->skin, (i == 0 ? skins[0] : skins[i + 1])) << "a skin not validated is left out";
    }
    EXPECT_EQ(list->itemDataAt(3), nullptr);


    CWPickingHeroCardItem* card = cardOf(list, "Hero_Foo", skins[2]);
    ASSERT_NE(card, nullptr);
    clickOn(card);
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0].first, "Hero_Foo");
    EXPECT_EQ(chosen[0].second, skins[2]);
    // skins[2] sits at record 1 because the disabled skin before it was left out.
    EXPECT_EQ(list->selectedIndex(), 1);

    // A hero without skins, or none at all, answers at once with no skin.
    strip->showSkins("Hero_Bar");
    strip->showSkins("Hero_Nope");
    // One click and two immediate answers. There is no settling in between, so the signal has to
    // be sent inside showSkins itself.
    ASSERT_EQ(chosen.size(), 3u);
    EXPECT_EQ(chosen[1], std::make_pair(std::string("Hero_Bar"), static_cast<const SkinProduct*>(nullptr)));
    EXPECT_EQ(chosen[2].first, "Hero_Nope");

    // The next hero row brings the header and the heroes back.
    fill();
    EXPECT_TRUE(strip->form().header->isVisible());
    EXPECT_EQ(list->pageCount(), 3);

    // Skins come while the banned row is open: the hero records are gone, and the banned row
    // re-binds records of its own.
    strip->setPickMode(2);
    UISignals::instance()->onDuskhollowAnimationFinish();
    ASSERT_TRUE(strip->form().banned->isVisible());
    clickOn(strip->form().banned);
    ASSERT_TRUE(strip->bannedList()->isVisible());
    strip->showSkins("Hero_Foo");
    // The refresh makes the cards read their records again after the hero row has changed over to
    // skins.
    strip->bannedList()->refreshItems();
    window_test::settle();
    EXPECT_EQ(shownKeys(strip->bannedList(), 2), (Keys{"Hero_P06", "Hero_P10"}));
    ASSERT_NE(cardOf(strip->bannedList(), "Hero_P10"), nullptr);
    EXPECT_TRUE(cardOf(strip->bannedList(), "Hero_P10")->form().mask->isVisible());
}

TEST_F(HeroStrip, SelectAndAvailabilityFindTheHeroByItsId)
{
    const Keys keys = fill();
    CWAnimatedList* list = strip->heroList();
    strip->selectHero(keys[15]);
    window_test::settle();
    // With 11 cards a page, record 15 lies on the second page (11 to 21), so selecting it also
    // turns the list to page index 1.
    EXPECT_EQ(list->selectedIndex(), 15);
    EXPECT_EQ(list->pageIndex(), 1);
    strip->selectHero("Hero_Nope");
    // An unknown key clears the old selection instead of keeping it.
    EXPECT_EQ(list->selectedIndex(), -1);

    // Selecting record 15 has turned the page; the card of keys[2] can be found only when the
    // first page is back in view.
    list->setPageIndex(0);
    window_test::settle();
    strip->setHeroAvailable(keys[2], false);
    strip->setHeroAvailable("Hero_Nope", false);
    CWPickingHeroCardItem* card = cardOf(list, keys[2]);
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->isLocked());
    // An unavailable hero is locked like a banned one but carries no ban mask, and the lock can be
    // lifted again on the same card without refilling.
    EXPECT_FALSE(card->form().mask->isVisible());
    strip->setHeroAvailable(keys[2], true);
    EXPECT_FALSE(card->isLocked());
}

} // namespace

namespace {

// Covers the button that shows all heroes, a double click on a skin card, and hiding and showing
// the strip as a whole.
TEST_F(HeroStrip, ShowAllDoubleClicksAndHidingTheStrip)
{
    const Keys keys = fill();
    int showAll = 0;
    Keys doubled;
    QObject::connect(strip, &CWWidgetHeroHScroll::showAllHeroesBtnClicked, [&] { ++showAll; });
    QObject::connect(strip, &CWWidgetHeroHScroll::doubleClickedHero, [&](std::string k) { doubled.push_back(k); });
    clickOn(strip->form().showAllBtn);
    EXPECT_EQ(showAll, 1);

    // A double click on a skin card is only its clicks.
    auto* foo = static_cast<HeroProduct*>(hero("Hero_Foo"));
    // Every skin is enabled so that the second one has a card in the row.
    for (SkinProduct* skin = foo->defaultSkin(); skin; skin = skin->nextSkin())
        skin->setEnabled(true);
    std::vector<const SkinProduct*> chosen;
    QObject::connect(strip, &CWWidgetHeroHScroll::skinSelection,
                     [&](std::string, const SkinProduct* s) { chosen.push_back(s); });
    strip->showSkins("Hero_Foo");
    window_test::settle();
    const SkinProduct* second = foo->defaultSkin()->nextSkin();
    CWPickingHeroCardItem* card = cardOf(strip->heroList(), "Hero_Foo", second);
    ASSERT_NE(card, nullptr);
    QTest::mouseDClick(window.windowHandle(), Qt::LeftButton, Qt::NoModifier,
                       window_test::inWindow(card, card->rect().center()));
    window_test::settle();
    EXPECT_TRUE(doubled.empty());
    // The number of reports is left open: at least one must come, and each must name the skin that
    // was clicked.
    ASSERT_FALSE(chosen.empty());
    for (const SkinProduct* s : chosen)
        EXPECT_EQ(s, second);

    strip->setStripVisible(false);
    EXPECT_FALSE(strip->form().bg->isVisible());
    EXPECT_FALSE(strip->form().btnList->isVisible());
    EXPECT_FALSE(strip->form().listContainer->isVisible());
    strip->setStripVisible(true);
    EXPECT_TRUE(strip->form().listContainer->isVisible());
}

// A minimum level of the settings: the star page begins exactly there, whatever the shipped value.
TEST_F(HeroStrip, TheStarPageFollowsTheConfiguredMinimumLevel)
{
    // Each row is compared with its own minimum, so level 17 has no star under a minimum of 30
    // while level 1 has one under a minimum of 1.
    const struct
    {
        int minimum;
        int level;
        bool star;
    } cases[] = {{12, 11, false}, {12, 12, true}, {1, 1, true}, {30, 17, false}};
    for (const auto& c : cases) {
        // A local object, so it lasts for this iteration; it has to be there before fill and until
        // the buttons have been checked.
        heropicktest::MinimumLevel minimum(c.minimum);
        DataPool::LogicState::chatState_->level = c.level;
        fill();
        const auto& buttons = strip->pageButtons();
        ASSERT_EQ(buttons.size(), 3u);
        EXPECT_EQ(buttons[0]->styleSheet().contains("fav.png"), c.star) << c.minimum << " " << c.level;
        EXPECT_EQ(buttons[0]->text(), c.star ? "" : "1") << c.minimum << " " << c.level;
    }
}

// Favourites through the chat state's fixture, lifted onto the star page in their order; a
// favourite the strip is not given stays out.
TEST_F(HeroStrip, FavouritesOfTheChatStateFillTheStarPageFirst)
{
    heropicktest::Favourites favourites({"Hero_P20", "Hero_P21", "Hero_Axe"});
    heropicktest::MinimumLevel minimum(1);
    DataPool::LogicState::chatState_->level = 5;
    Keys keys = allKeys();
    // The erase needs an element that was found, so Hero_P21 must be in the hero set. 22 keys
    // remain, which makes index 22 the first one without a record.
    keys.erase(std::find(keys.begin(), keys.end(), "Hero_P21"));
    // The favourite that was taken out leaves no gap: Hero_Axe follows Hero_P20 directly.
    Keys expected{"Hero_P20", "Hero_Axe"};
    for (const std::string& key : keys)
        if (key != "Hero_P20" && key != "Hero_Axe")
            expected.push_back(key);
    strip->setHeroes(keys);
    window_test::settle();
    EXPECT_EQ(shownKeys(strip->heroList(), 22), expected);
    EXPECT_EQ(strip->heroList()->itemDataAt(22), nullptr) << "a favourite the strip was not given stays out";
    EXPECT_TRUE(strip->pageButtons()[0]->styleSheet().contains("fav.png"));
}

} // namespace

} // namespace hero_strip_test_file
