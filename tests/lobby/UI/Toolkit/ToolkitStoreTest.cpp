// The common functions and the trial-card tip over the store's products (the store's test world).
#include "UI/Toolkit/CWExperienceTooltip.h"
#include "Products/HeroProfStructure.h"
#include "Products/HeroProduct.h"
#include "Products/StoreDataService.h"
#include "UI/Toolkit/UICommonFun.h"
#include "Services/LobbyQueries.h"

#include "DataPool/LogicState.h"
#include "Services/UISvcAccess.h"
#include "lobby/UI/Store/StoreTestSupport.h"
#include "ToolkitServices.h"

#include <QLabel>
#include <QPixmap>

#include <gtest/gtest.h>

namespace {

// What getAccountIconPath returns when no icon matches: the bare folder, with no file name behind
// it.
const std::string kPrefix = ":/newRes/game_data/";

// Gives each test newly written game data, reset products and an empty chat state. The services_
// member is built before SetUp and destroyed after TearDown, so the registry exists during both.
class ToolkitStore : public ::testing::Test
{
protected:
    void SetUp() override
    {
        storetest::writeGameData();
        storetest::resetProducts();
        // The chat state is a static pointer shared by the whole program. The copy keeps the
        // earlier state alive until TearDown puts it back.
        savedChat_ = DataPool::LogicState::chatState_;
        DataPool::LogicState::chatState_.reset(new Data::ChatStructure());
    }
    void TearDown() override
    {
        DataPool::LogicState::chatState_ = savedChat_;
        // The tip is a single instance that outlives a test; destroying it makes the next test
        // start with a new one.
        CWExperienceTooltip::destroyInstance();
    }

    // In these tests kind 1 finds a hero, 2 its default skin and 3 an icon.
    static IProduct* product(const std::string& key, int kind)
    {
        return StoreDataService::getInstance()->findProductByKind(key, kind);
    }
    // Appends to the chat state's list, which must exist. Call order matters, because the tip
    // takes the first entry whose name matches.
    static void addEntry(const std::string& code, int quantity, int used, const std::string& end)
    {
        boost::shared_ptr<UpgradeEntry> e(new UpgradeEntry());
        e->name = code;
        e->quantity = quantity;
        e->used = used;
        e->endTime = end;
        DataPool::LogicState::chatState_->upgrades.push_back(e);
    }
    static QString tipText() { return CWExperienceTooltip::instance()->findChild<QLabel*>("lblTips")->text(); }

private:
    boost::shared_ptr<Data::ChatStructure> savedChat_;
    toolkittest::ScopedToolkitServices services_;
};

TEST_F(ToolkitStore, ProficiencyRecordOfAHero)
{
    HeroProfStructure* record = getHeroProficiencyInfo("Hero_Foo");
    ASSERT_NE(record, nullptr);
    // Both are the same pointer: the record is the product's own, not a copy.
    EXPECT_EQ(record, static_cast<HeroProduct*>(product("Hero_Foo", 1))->getProficiencyInfo());
    EXPECT_EQ(record->upperBound, "150");
    EXPECT_EQ(getHeroProficiencyInfo("ic_a"), nullptr);
    EXPECT_EQ(getHeroProficiencyInfo("Nobody"), nullptr);
}

TEST_F(ToolkitStore, ProficiencyIconOfAnUnknownHeroLeavesTheLabel)
{
    QLabel label;
    QPixmap before(3, 3);
    before.fill(Qt::red);
    label.setPixmap(before);
    setHeroProficiencyIcon(&label, "Nobody", "3", 1, 20);
    // An equal cache key proves the pixmap was never replaced; comparing pixels would miss a new
    // but identical picture.
    EXPECT_EQ(label.pixmap(Qt::ReturnByValue).cacheKey(), before.cacheKey());
    // A null label has to be accepted without a crash.
    setHeroProficiencyIcon(nullptr, "Hero_Foo", "3", 1, 20);
}

struct IconCase
{
    const char* id;
    std::string path;
};

TEST_F(ToolkitStore, AccountIconPaths)
{
    const IconCase cases[] = {
        {"ic_a", kPrefix + "icons/a.png"},
        {"ai.ic_b", kPrefix + "icons/b.png"},   // a product code
        {"Hero_Bar", kPrefix + "icons/d.png"},  // an icon key that is also a hero's key
        {"ai.", kPrefix},                       // three characters: a key, and no icon has it
        {"ai.nothing", kPrefix},
        {"Hero_Foo", kPrefix},                  // a hero, not an icon
        {"", kPrefix},                          // no "Default Icon" in this game data
    };
    for (const IconCase& c : cases)
        EXPECT_EQ(getAccountIconPath(c.id), c.path) << "'" << c.id << "'";
}

TEST_F(ToolkitStore, TrialTipFindsTheCardByProductCode)
{
    // The code of the default skin, not of the hero: the hero lookup must pass over it, and the
    // skin lookup further down shows 9 - 0 = 9.
    addEntry("aa.Hero_Foo.base", 9, 0, "");
    DataPool::LogicState::chatState_->upgrades.push_back(boost::shared_ptr<UpgradeEntry>()); // skipped
    addEntry("Hero_Foo.Hero", 5, 2, "");
    addEntry("Hero_Foo.Hero", 7, 0, ""); // only the first match counts
    CWExperienceTooltip* tip = CWExperienceTooltip::instance();
    tip->showFor(product("Hero_Foo", 1));
    EXPECT_EQ(tip->height(), 117);
    // The count shown is quantity less used, 5 - 2 = 3; the later entry with 7 must not be added
    // or win.
    EXPECT_TRUE(tipText().contains(">3<"));
    EXPECT_TRUE(tipText().contains(QString::fromWCharArray(L"英雄体验")));

    tip->showFor(product("Hero_Foo", 2)); // the default skin
    EXPECT_TRUE(tipText().contains(QString::fromWCharArray(L"皮肤体验")));
    EXPECT_TRUE(tipText().contains(">9<"));
}

TEST_F(ToolkitStore, TrialTipWithoutACardShowsAtMostTheFreeLine)
{
    CWExperienceTooltip* tip = CWExperienceTooltip::instance();
    IProduct* bar = product("Hero_Bar", 1);
    ASSERT_NE(bar, nullptr);
    bar->setPrivilege(true);
    tip->showFor(bar);
    // The free line alone adds 22 to the bare height of 30, giving 52.
    EXPECT_EQ(tip->size(), QSize(186, 52));
    EXPECT_TRUE(tipText().contains(QString::fromWCharArray(L"免费英雄")));

    // Neither a null product nor an icon changes the tip.
    tip->showFor(nullptr);
    // The size of the free hero's tip is still there afterwards, so both calls return before they
    // lay anything out.
    tip->showFor(product("ic_a", 3));
    EXPECT_EQ(tip->size(), QSize(186, 52));
    DataPool::LogicState::chatState_.reset();
    bar->setPrivilege(false);
    tip->showFor(bar);
    EXPECT_EQ(tip->size(), QSize(186, 30));
}

TEST_F(ToolkitStore, TrialTipWithoutACardListShowsNoCard)
{
    addEntry("Hero_Foo.Hero", 5, 2, "");
    CWExperienceTooltip* tip = CWExperienceTooltip::instance();
    IProduct* foo = product("Hero_Foo", 1);
    tip->showFor(foo);
    ASSERT_EQ(tip->height(), 117);
    QWidget* line = tip->findChild<QWidget*>("line");
    ASSERT_NE(line, nullptr);
    EXPECT_FALSE(line->isHidden());

    // The personal-info service has no list before the chat state exists: the card shown before
    // goes away instead of being read from a list that is not there.
    auto chat = DataPool::LogicState::chatState_;
    DataPool::LogicState::chatState_.reset();
    ASSERT_EQ(getUISvcAs<UISvcPersonalInfo>(SvcPersonalInfo)->getLimitedInventory(), nullptr);
    tip->showFor(foo);
    EXPECT_EQ(tip->size(), QSize(186, 30));
    // Height and line are both checked, since the same tip object still carries the layout of the
    // card shown before.
    EXPECT_TRUE(line->isHidden());
    EXPECT_FALSE(tipText().contains(QString::fromWCharArray(L"英雄体验")));
    DataPool::LogicState::chatState_ = chat;
}

} // namespace
