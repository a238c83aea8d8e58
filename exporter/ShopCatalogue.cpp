/*
 * Builds the shop's item catalogue, numbers it and writes the goods files. CollectShopItems
 * gathers items filter by filter, drops repeats, caps the list, sorts it by total cost and stores
 * each item's number in ItemIndexMap. Both writers then take their numbers from that map, so it
 * has to be filled before they run. The category writer matches items against the filters again
 * and spreads their numbers over sixteen lists.
 */
#include "ShopCatalogue.h"

#include "EntityAccess.h"
#include "GoodsFile.h"
#include "JsonNode.h"
#include "TextHelpers.h"

#include "velcore/StringUtils.h"

#include <algorithm>
#include <set>
#include <string>
#include <unordered_map>

std::map<tstring, int32_t> ItemIndexMap;

namespace
{
// Categories fed by each filter, in the order of ItemFilterNames (0 ends a row).
const int kFilterCategories[13][2] = {{1, 0}, {2, 0},  {3, 0},  {4, 5},   {4, 6},   {4, 7},  {8, 9},
                                      {8, 10}, {8, 11}, {8, 12}, {13, 14}, {13, 15}, {13, 16}};

// The pieces keep the case of the game text; only the filter names are lowered, so a piece has to
// be in lower case to match.
tsvector categoryPieces(const CItemDefinition& item)
{
    tsvector pieces;
    ExplodeString(pieces, LookupGameText(item.GetCategoryIndex()), L",");
    return pieces;
}

// The path holds the names being priced, as pointers into the definitions (a recipe is shallow).
uint32_t totalPrice(const tstring& name, std::vector<const tstring*>& path)
{
    const CItemDefinition* item = LookupItemDefinitionByName(g_EntityRegistry, name);
    if (item == nullptr)
        return 0;
    // A name already on the path adds 0, which ends recipes that contain themselves. The texts are
    // compared, not the pointers, because the same name can be held in several places.
    for (const tstring* on : path)
        if (*on == name)
            return 0;
    path.push_back(&name);
    uint32_t price = item->GetCost();
    if (item->HasComponents())
        for (const tstring& component : PerLevelValue(item->GetComponents(), 0))
            price += totalPrice(component, path);
    // Popping limits the check to the current branch, so a component used twice is paid for twice:
    // a cost of 500 with two parts of 300 gives 1100.
    path.pop_back();
    return price;
}
} // namespace

tsvector ItemFilterNames()
{
    return {L"Filter_Consumable", L"Filter_MoveSpeed",      L"Filter_Support",          L"Filter_Attack",
            L"Filter_AttackSpeed", L"Filter_AttackModifier", L"Filter_Armor",            L"Filter_Regeneration",
            L"Filter_Health",      L"Filter_DefensiveSkill", L"Filter_ManaRegeneration", L"Filter_MaximumMP",
            L"Filter_MagicSkill"};
}

// If either name is unknown the answer is false in both directions, so the two count as equal.
bool CompareItemCost(const tstring& a, const tstring& b)
{
    const CItemDefinition* itemA = LookupItemDefinitionByName(g_EntityRegistry, a);
    const CItemDefinition* itemB = LookupItemDefinitionByName(g_EntityRegistry, b);
    if (itemA == nullptr || itemB == nullptr)
        return false;
    return itemA->GetTotalCost(0, false, 1.0f) < itemB->GetTotalCost(0, false, 1.0f);
}

// An unknown name gets key 0 and so sorts to the front.
uint32_t SortKeyOfItem(const tstring& name)
{
    const CItemDefinition* item = LookupItemDefinitionByName(g_EntityRegistry, name);
    return item == nullptr ? 0 : item->GetTotalCost(0, false, 1.0f);
}

uint32_t ItemTotalPrice(const tstring& name)
{
    std::vector<const tstring*> path;
    return totalPrice(name, path);
}

void CollectShopItems()
{
    std::vector<uint16_t> entities;
    g_EntityRegistry.GetEntityIds(entities);
    // Runs over all entities before any item's category text or cost is read below.
    for (uint16_t id : entities)
        g_EntityRegistry.PostProcess(id);

    const tsvector filters = ItemFilterNames();
    std::vector<uint16_t> itemIds;
    g_EntityRegistry.GetItemList(itemIds);

    // items and pieces run in parallel: index i means the same item in both. Splitting the text
    // here does it once per item instead of once per filter.
    std::vector<const CItemDefinition*> items;
    std::vector<tsvector> pieces;
    for (uint16_t id : itemIds)
        if (const CItemDefinition* item = LookupItemDefinition(g_EntityRegistry, id))
        {
            items.push_back(item);
            pieces.push_back(categoryPieces(*item));
        }

    std::vector<uint16_t> gathered;
    for (const tstring& filter : filters)
    {
        const tstring lowered = LowerCaseText(filter);
        for (size_t i = 0; i < items.size(); ++i)
            if (std::find(pieces[i].begin(), pieces[i].end(), lowered) != pieces[i].end())
                gathered.push_back(items[i]->GetTypeID());
    }

    // Each item is taken at its last position in the gathered sequence.
    std::unordered_map<uint16_t, size_t> lastPos;
    // Later positions overwrite earlier ones, so A, B, A, C leaves A at 2 and the catalogue
    // becomes B, A, C. The size cap in the next loop therefore cuts by gathering order, before
    // costs are looked at.
    for (size_t i = 0; i < gathered.size(); ++i)
        lastPos[gathered[i]] = i;
    tsvector catalogue;
    for (size_t i = 0; i < gathered.size() && catalogue.size() < kMaxCatalogueItems; ++i)
        if (lastPos[gathered[i]] == i)
            catalogue.push_back(g_EntityRegistry.LookupName(gathered[i]));

    // Sorted on a precomputed key: a strict weak ordering, with equal costs kept in gathering order.
    std::vector<std::pair<uint32_t, tstring>> keyed;
    keyed.reserve(catalogue.size());
    for (const tstring& name : catalogue)
        keyed.emplace_back(SortKeyOfItem(name), name);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < keyed.size(); ++i)
        catalogue[i] = keyed[i].second;

    // Numbers start at 1 and follow the cost order. A name that cannot be looked up uses none, so
    // there are no gaps.
    int32_t number = 0;
    for (const tstring& name : catalogue)
        if (const CItemDefinition* item = LookupItemDefinitionByName(g_EntityRegistry, name))
            ItemIndexMap[item->GetName()] = ++number;

    WriteGoodsFile(catalogue, ItemIndexMap);
    WriteGoodsCategoryFile(filters, ItemIndexMap);
}

// Items are visited in the map's name order, so the numbers in a category are not sorted. A filter
// can feed two categories: a match on the fourth one, Filter_Attack, adds the item to categories 4
// and 5.
void WriteGoodsCategoryFile(const tsvector& filterNames, const std::map<tstring, int32_t>& indexMap)
{
    std::vector<int32_t> categories[16];
    tsvector lowered;
    for (const tstring& filter : filterNames)
        lowered.push_back(LowerCaseText(filter));
    for (const auto& entry : indexMap)
    {
        const CItemDefinition* item = LookupItemDefinitionByName(g_EntityRegistry, entry.first);
        if (item == nullptr)
            continue;
        const tsvector pieces = categoryPieces(*item);
        for (size_t f = 0; f < lowered.size() && f < 13; ++f)
            for (const tstring& piece : pieces)
                if (piece == lowered[f])
                    for (int category : kFilterCategories[f])
                        if (category != 0)
                            categories[category - 1].push_back(entry.second);
    }

    JsonNode root = JsonNodeNew(JSON_OBJECT);
    JsonNodeSetName(root, "category");
    for (int k = 0; k < 16; ++k)
    {
        // The list is built as finished JSON, since a text node's value is written without quotes:
        // numbers 3 and 7 come out as the array [3,7], and an empty category as [].
        tstring list = L"[";
        for (size_t i = 0; i < categories[k].size(); ++i)
        {
            if (i != 0)
                list += L',';
            list += FormatIntText(categories[k][i], 0, 0, 10);
        }
        list += L']';
        JsonNodePushBack(root, JsonNodeNewString(std::to_string(k + 1).c_str(), NarrowFromWide(list).c_str()));
    }
    char* text = JsonNodeWriteFormatted(root);
    WriteExportFile("GoodsCategory.json", text);
    JsonFreeText(text);
    JsonNodeDelete(root);
}
