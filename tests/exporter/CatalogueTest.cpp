/*
 * Puts small item definitions into a test world, loads or exports them, and checks the prices, the
 * catalogue numbering and the two JSON files that come out. Entity files are written before
 * PrepareExport or Export is called. The price tests then query the pricing functions directly,
 * while the catalogue tests read ItemIndexMap and search the output text. Catalogue numbers start
 * at 1 and rise with price, and the category rows refer to items by these numbers.
 */
#include "ExportFixture.h"
#include "HeroFile.h"
#include "ShopCatalogue.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
using namespace exporter_test;

// The arguments go into the XML unescaped, so they must not hold quotes or angle brackets. The
// extra text lands inside the tag: it can add attributes such as components, but no child
// elements.
std::string Item(const std::string& name, int cost, const std::string& category, const std::string& extra = "")
{
    return "<item name=\"" + name + "\" cost=\"" + std::to_string(cost) + "\" category=\"" + category + "\" levels=\"1\" " +
           extra + "/>";
}

class CatalogueTest : public ExportTest
{
protected:
    void AddItem(const std::string& name, int cost, const std::string& category, const std::string& extra = "")
    {
        // The file carries the item's name, so sorting the files also sorts the items, which the
        // 130-item test relies on.
        World("items/" + name + ".entity", Item(name, cost, category, extra));
    }
};

TEST_F(CatalogueTest, PricesFollowTheLevelZeroRecipe)
{
    AddItem("Item_Part", 300, "");
    // Commas and spaces both separate components, and a repeated part is paid for each time: 100 +
    // 300 + 300, plus nothing for the undefined Item_Other, gives 700.
    AddItem("Item_Whole", 100, "", "components=\"Item_Part,Item_Part Item_Other\"");
    AddItem("Item_Odd", 10, "", "components=\"Item_Nowhere\"");
    PrepareExport();
    EXPECT_EQ(ItemTotalPrice(L"Item_Part"), 300u);
    EXPECT_EQ(ItemTotalPrice(L"Item_Whole"), 700u);
    EXPECT_EQ(ItemTotalPrice(L"Item_Odd"), 10u);
    EXPECT_EQ(ItemTotalPrice(L"Item_Missing"), 0u);
}

TEST_F(CatalogueTest, CyclicRecipesEnd)
{
    AddItem("Item_A", 10, "filter_attack", "components=\"Item_B\"");
    AddItem("Item_B", 20, "filter_attack", "components=\"Item_A,Item_C\"");
    AddItem("Item_C", 5, "filter_attack");
    AddItem("Item_Self", 7, "filter_attack", "components=\"Item_Self,Item_Self\"");
    PrepareExport();
    // An item met again inside its own recipe adds nothing more: 10 for A, 20 for B and 5 for C
    // give 35, whichever of A and B is the start.
    EXPECT_EQ(ItemTotalPrice(L"Item_A"), 35u);
    EXPECT_EQ(ItemTotalPrice(L"Item_B"), 35u);
    EXPECT_EQ(ItemTotalPrice(L"Item_Self"), 7u);
    RunExport(L""); // the catalogue sort and the item file use the same prices
    EXPECT_TRUE(IsValidJson(OutDir() / "Goods.json"));
    EXPECT_EQ(ItemIndexMap.size(), 4u);
}

TEST_F(CatalogueTest, CostOrderIsAStrictWeakOrdering)
{
    AddItem("Item_A", 10, "");
    PrepareExport();
    // The comparison of the original cannot sort a list with a name that has no definition.
    EXPECT_FALSE(CompareItemCost(L"Item_A", L"Item_None"));
    EXPECT_FALSE(CompareItemCost(L"Item_None", L"Item_A"));
    // The comparison puts neither name first, but the sort key does: an undefined name counts as 0
    // and so goes before Item_A at 10.
    EXPECT_EQ(SortKeyOfItem(L"Item_None"), 0u);
    EXPECT_EQ(SortKeyOfItem(L"Item_A"), 10u);
}

TEST_F(CatalogueTest, GathersMatchingItemsOnceAtTheirLastFilter)
{
    AddItem("Item_Both", 30, "filter_consumable,filter_health");
    // Filter names are matched by case, so this item stays out and four of the five are
    // catalogued.
    AddItem("Item_Caps", 10, "Filter_Health");
    AddItem("Item_Spaced", 10, "filter_health, filter_armor");
    AddItem("Item_Bb", 20, "filter_consumable");
    AddItem("Item_Aa", 25, "filter_consumable");
    Export();
    // Sorted by cost: Bb 20, Aa 25, Both 30, Spaced 10 is first (its " filter_armor" piece is not trimmed).
    EXPECT_EQ(ItemIndexMap.size(), 4u);
    // Reading a standard map through [] inserts a missing key, so the size is checked before these
    // lines and absence is tested with count.
    EXPECT_EQ(ItemIndexMap[L"Item_Spaced"], 1);
    EXPECT_EQ(ItemIndexMap[L"Item_Bb"], 2);
    EXPECT_EQ(ItemIndexMap[L"Item_Aa"], 3);
    EXPECT_EQ(ItemIndexMap[L"Item_Both"], 4);
    EXPECT_EQ(ItemIndexMap.count(L"Item_Caps"), 0u);
    const std::string categories = Out("GoodsCategory.json");
    EXPECT_NE(categories.find("\t\"1\" : [3,2,4],\n"), std::string::npos) << categories; // name order
    // Item_Both is number 4 and Item_Spaced number 1; the row follows the names, not the numbers.
    EXPECT_NE(categories.find("\t\"8\" : [4,1],\n"), std::string::npos) << categories;
    EXPECT_NE(categories.find("\t\"11\" : [4,1],\n"), std::string::npos) << categories;
    EXPECT_NE(categories.find("\t\"16\" : []\n}"), std::string::npos) << categories;
}

TEST_F(CatalogueTest, GroupCategoriesCountEveryFilterOfTheGroup)
{
    AddItem("Item_Axe", 10, "filter_attack,filter_attackspeed");
    Export();
    const std::string categories = Out("GoodsCategory.json");
    // Row 4 gathers for a group of filters, and the item matches two of them, so its number
    // appears twice. Rows 5 and 6 list it once each.
    EXPECT_NE(categories.find("\"4\" : [1,1],"), std::string::npos) << categories;
    EXPECT_NE(categories.find("\"5\" : [1],"), std::string::npos);
    EXPECT_NE(categories.find("\"6\" : [1],"), std::string::npos);
    EXPECT_NE(categories.find("\"7\" : [],"), std::string::npos);
}

TEST_F(CatalogueTest, KeepsAtMost130Items)
{
    for (int i = 0; i < 150; ++i)
    {
        char name[32];
        // Zero padding makes the text order of the names equal to their numeric order; without it
        // Item_10 would sort before Item_2.
        std::snprintf(name, sizeof name, "Item_%03d", i);
        AddItem(name, 1000 - i, "filter_support");
    }
    Export();
    ASSERT_EQ(ItemIndexMap.size(), kMaxCatalogueItems);
    // The first 130 in engine order (ids follow the sorted file names), numbered by ascending cost.
    EXPECT_EQ(ItemIndexMap.count(L"Item_129"), 1u);
    EXPECT_EQ(ItemIndexMap.count(L"Item_130"), 0u);
    // The cut comes before the price sort. Items 130 to 149 cost 870 down to 851 and would take
    // the first places if sorting came first; instead Item_129 at 871 is the cheapest one kept.
    EXPECT_EQ(ItemIndexMap[L"Item_129"], 1);
    EXPECT_EQ(ItemIndexMap[L"Item_000"], 130);
    EXPECT_TRUE(IsValidJson(OutDir() / "Goods.json"));
}

TEST_F(CatalogueTest, ANegativeLevelCountReadsAsNoLevels)
{
    World("stringtables/game_messages.str", "armor_bonus\t{value} Armor\n");
    // Written out by hand because AddItem fixes levels at 1 and cannot add the stat child.
    World("items/Item_Neg.entity", "<item name=\"Item_Neg\" cost=\"10\" category=\"filter_support\" levels=\"-1\" "
                                   "effect=\"Hits {1,2,3}\"><stat name=\"Armor\" values=\"1 2\"/></item>");
    Export();
    const std::string goods = Out("Goods.json");
    EXPECT_NE(goods.find("\"gattribute\" : [],"), std::string::npos) << goods;
    // With no levels the attribute list is empty, yet the title still takes the first entry of
    // each value list: 1 from "1 2" and 1 from {1,2,3}.
    EXPECT_NE(goods.find("\"title\" : \"+1 Armor,Hits 1\","), std::string::npos) << goods;
}

TEST_F(CatalogueTest, EmptyCatalogueStillWritesBothFiles)
{
    Export();
    EXPECT_EQ(Out("Goods.json"), "{}");
    const std::string categories = Out("GoodsCategory.json");
    // One line end after the opening brace and one after each of the 16 category rows make 17; the
    // closing brace has none.
    EXPECT_EQ(std::count(categories.begin(), categories.end(), '\n'), 17);
    EXPECT_TRUE(IsValidJson(OutDir() / "GoodsCategory.json"));
}
} // namespace
