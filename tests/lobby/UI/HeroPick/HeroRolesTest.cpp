// The role rules, the pickable test over the state bits and the update base's empty operations.
#include "lobby/UI/HeroPick/HeroPickTestSupport.h"

#include "UI/Toolkit/Cards/CWPickingHeroCardItem.h"
#include "UI/Toolkit/Forms/CWWidgetUpdateBase.h"
#include "UI/Toolkit/Forms/HeroRoles.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using heropicktest::TestHero;

// Tables of cases pin down three rules: when a hero's role bits match a mask, which names those
// bits give under a limit, and when a product can be picked. The last test checks that the base
// page's two refresh operations change nothing. Each table row builds its own hero, so no flag
// carries over to the next row, and a null product is tried apart from the tables.
TEST(HeroRoles, AHeroHasARoleWhenItSharesABitWithTheMask)
{
    // One shared bit is enough: 2 | 16 is 18, and 18 & 3 leaves 2, so the mask 1 | 2 matches
    // although bit 1 is not set in the hero.
    const struct
    {
        int roles;
        int mask;
        bool has;
    } cases[] = {
        {2 | 16, 255, true}, {2 | 16, 1, false}, {2 | 16, 16, true}, {2 | 16, 1 | 2, true},
        {0, 255, false},     {128, 128, true},   {128, 64, false},
    };
    for (const auto& c : cases) {
        TestHero hero(c.roles);
        EXPECT_EQ(heroHasRole(hero.product.get(), static_cast<HeroRole::Role>(c.mask)), c.has)
            << "roles " << c.roles << " mask " << c.mask;
    }
    // Without a hero the answer is false for every mask tried, the full 255 included.
    for (int mask : {0, 1, 128, 255})
        EXPECT_FALSE(heroHasRole(nullptr, static_cast<HeroRole::Role>(mask)));
}

TEST(HeroRoles, NamesFollowTheBitOrderUpToTheMaximumCountingWhatTheListHeld)
{
    using Names = std::vector<std::wstring>;
    // The limit is compared with the length of the whole list, names already in it included.
    // unsigned(-1) is the largest unsigned value, so those rows run without a practical limit.
    const struct
    {
        int roles;
        Names before;
        unsigned maximum;
        Names after;
    } cases[] = {
        {1 | 8 | 128, {}, unsigned(-1), {L"近战", L"坦克", L"辅助"}},
        {1 | 8 | 128, {}, 2, {L"近战", L"坦克"}},
        {255, {}, unsigned(-1), {L"近战", L"远程", L"战士", L"坦克", L"法师", L"刺客", L"输出", L"辅助"}},
        // A full list still takes the first row's name, then stops.
        {1 | 2, {L"a", L"b", L"c"}, 3, {L"a", L"b", L"c", L"近战"}},
        {2 | 4, {L"a", L"b", L"c"}, 3, {L"a", L"b", L"c"}},
        {0, {}, unsigned(-1), {}},
        // Bits above the table have no name.
        {256 | 512, {}, unsigned(-1), {}},
    };
    for (const auto& c : cases) {
        TestHero hero(c.roles);
        Names names = c.before;
        getHeroRoleNames(hero.product.get(), &names, c.maximum);
        EXPECT_EQ(names, c.after) << "roles " << c.roles << " maximum " << c.maximum;
    }
    // Leaving out the third argument uses the default limit; a null hero adds nothing.
    Names names;
    getHeroRoleNames(nullptr, &names);
    EXPECT_TRUE(names.empty());
}

TEST(PickableProducts, APickNeedsAValidStateAndOneWayToUseTheProduct)
{
    // Privilege, owned and granted are alternatives, but enabled is required: the row with all
    // three and no enabled bit is still refused.
    const struct
    {
        bool enabled, privilege, owned, granted;
        bool selectable;
    } cases[] = {
        {true, false, false, false, false}, {true, true, false, false, true},  {true, false, true, false, true},
        {true, false, false, true, true},   {true, true, true, true, true},   {false, true, true, true, false},
        {false, false, false, true, false},
    };
    for (const auto& c : cases) {
        TestHero hero(1);
        HeroProduct& p = *hero.product;
        p.setEnabled(c.enabled);
        p.setPrivilege(c.privilege);
        p.setOwned(c.owned);
        p.setGranted(c.granted);
        // Neither the sale nor the ban bit makes a product pickable or unpickable.
        p.setOnSale(true);
        p.setBanned(true);
        EXPECT_EQ(CWPickingHeroCardItem::isSelectable(&p), c.selectable)
            << c.enabled << c.privilege << c.owned << c.granted;
    }
    EXPECT_FALSE(CWPickingHeroCardItem::isSelectable(nullptr));
}

TEST(UpdateBase, APlainPageIgnoresBothOperations)
{
    QWidget parent;
    CWWidgetUpdateBase page(&parent);
    page.setGeometry(10, 20, 30, 40);
    page.refreshBeforeShow();
    page.refreshContent();
    EXPECT_EQ(page.geometry(), QRect(10, 20, 30, 40));
    EXPECT_FALSE(page.isVisibleTo(&parent) && parent.isVisible());
    // No children means that the refreshes built nothing inside the page either.
    EXPECT_TRUE(page.children().isEmpty());
}

} // namespace
