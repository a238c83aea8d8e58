/*
 * Writes one numbered JSON record for each catalogue name that resolves to an item definition.
 * WriteGoodsFile builds the node tree, while the helpers above it turn recipe, stats and unique
 * attributes into ready JSON text. Stats appear under the short keys of StatNameMap, so that map
 * must be filled beforehand; a stat without a key is left out. Recipe numbers come from the index
 * map passed in.
 */
#include "GoodsFile.h"

#include "EntityAccess.h"
#include "ExportDriver.h"
#include "ItemEffectText.h"
#include "JsonNode.h"
#include "ShopCatalogue.h"
#include "TextHelpers.h"

#include "velcore/StringUtils.h"

#include <algorithm>

namespace
{
// The stats of "gattribute", in writing order.
const char* const kItemStats[17] = {"Strength",      "Agility",          "Intelligence",       "MaxHealth",
                                    "MaxMana",       "Damage",           "MoveSpeed",          "MoveSpeedMultiplier",
                                    "EvasionRanged", "AttackSpeed",      "Armor",              "MagicArmor",
                                    "HealthRegenPercent", "HealthRegen", "ManaRegen",          "ManaRegenPercent",
                                    "CooldownSpeed"};

// The value has to be finished JSON text: callers quote strings themselves and pass true, false
// and lists bare.
void addText(JsonNode obj, const char* name, const std::string& value)
{
    JsonNodePushBack(obj, JsonNodeNewString(name, value.c_str()));
}

// Reads entry 0 of the component lists. Components missing from the index map are left out, so
// with a=3 and c=12 the recipe a, b, c gives "3,12"; if none remains, the result is a quoted empty
// string.
std::string formula(const CItemDefinition& item, const std::map<tstring, int32_t>& indexMap)
{
    tstring joined;
    if (item.HasComponents())
        for (const tstring& name : PerLevelValue(item.GetComponents(), 0))
        {
            const auto it = indexMap.find(name);
            if (it == indexMap.end())
                continue;
            joined += FormatIntText(it->second, 0, 0, 10);
            joined += L',';
        }
    if (joined.empty())
        return "\"\"";
    joined.pop_back();
    return '"' + NarrowFromWide(joined) + '"';
}

// Every stat that is not 0 at every level, with its non-zero levels; a single level is a one-element list.
std::string attributes(const CItemDefinition& item)
{
    const int levels = item.GetLevelCount();
    if (levels <= 0)
        return "[]";
    tstring out;
    for (const char* stat : kItemStats)
    {
        const auto key = StatNameMap.find(stat);
        if (key == StatNameMap.end())
            continue;
        tstring values;
        for (int level = 0; level < levels; ++level)
        {
            const float v = PerLevelValue(item.GetStat(stat), static_cast<uint32_t>(level));
            // Zero levels are dropped, not kept as gaps, so a position in the list does not tell
            // the level: 0, 5.5, 10 leaves the two values 5 and 10. The test comes before the
            // rounding down, so 0.5 is still written, as 0.
            if (v == 0)
                continue;
            if (!values.empty())
                values += L',';
            values += FormatFloatText(FloorSingle(v), 0, 0, 4);
        }
        if (values.empty())
            continue;
        if (!out.empty())
            out += L',';
        out += L"\"" + key->second + L"\":[" + values + L"]";
    }
    return out.empty() ? "[]" : NarrowFromWide(L"{" + out + L"}");
}

// The stat text comes framed in quotes; its inside is escaped so the value stays one JSON string.
std::string title(const tstring& statText)
{
    std::string text = NarrowFromWide(statText);
    // The length test keeps a lone quote from counting as both ends.
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
        text = text.substr(1, text.size() - 2);
    return JsonQuoteText(text);
}

// Values go in as they come and must already be valid JSON. Each pair ends in a comma, and the
// last comma is turned into the closing brace: armor with 5 gives {"armor":5}.
std::string uniqueValue(const UniqueAttributeMap& uniq)
{
    tstring out;
    for (const auto& entry : uniq)
    {
        const auto key = StatNameMap.find(entry.first);
        if (key == StatNameMap.end())
            continue;
        out += L"\"" + key->second + L"\":" + entry.second + L",";
    }
    if (out.empty())
        return "[]";
    out.back() = L'}';
    return NarrowFromWide(L"{" + out);
}
} // namespace

void WriteGoodsFile(const tsvector& catalogue, const std::map<tstring, int32_t>& indexMap)
{
    JsonNode root = JsonNodeNew(JSON_OBJECT);
    JsonNodeSetName(root, "goods");
    int number = 0;
    for (const tstring& name : catalogue)
    {
        const CItemDefinition* item = LookupItemDefinitionByName(g_EntityRegistry, name);
        // Skipped before the counter moves, so the record numbers have no gaps.
        if (item == nullptr)
            continue;
        JsonNode obj = JsonNodeNew(JSON_OBJECT);
        JsonNodeSetName(obj, std::to_string(++number).c_str());
        addText(obj, "gname", JsonQuoteText(NarrowFromWide(LookupGameText(item->GetDisplayNameIndex()))));
        addText(obj, "gimg", JsonQuoteText(NarrowFromWide(PerLevelValue(item->GetIconPath(), 0))));
        addText(obj, "formula", formula(*item, indexMap));
        addText(obj, "gattribute", attributes(*item));

        UniqueAttributeMap uniq;
        std::vector<uint32_t> modifierIds;
        tstring statText;
        // A negative level count would read as billions of levels.
        const uint32_t levels = static_cast<uint32_t>(std::max(item->GetLevelCount(), 0));
        BuildItemEffectText(*item, uniq, levels, modifierIds, statText);
        addText(obj, "title", title(statText));

        JsonNode effect = JsonNodeNew(JSON_OBJECT);
        JsonNodeSetName(effect, "effect");
        JsonNode unique = JsonNodeNew(JSON_OBJECT);
        JsonNodeSetName(unique, "uniq");
        addText(unique, "name", JsonQuoteText(NarrowFromWide(StripColorCodes(LookupGameText(item->GetContentIndex())))));
        addText(unique, "value", uniqueValue(uniq));
        JsonNodePushBack(effect, unique);
        // The node can still be extended after it has been pushed: the two fields below are added
        // through the same handle.
        JsonNodePushBack(obj, effect);
        addText(effect, "up", item->GetLevelCount() != 0 ? "true" : "false");
        addText(effect, "grade", "\"1\"");

        addText(obj, "pay", NarrowFromWide(FormatInt(ItemTotalPrice(item->GetName()), 0, 0, 10)));
        JsonNodePushBack(root, obj);
    }
    // The formatted text is a separate buffer with its own release. Only the root is deleted, as
    // the other nodes have been pushed below it.
    char* text = JsonNodeWriteFormatted(root);
    WriteExportFile("Goods.json", text);
    JsonFreeText(text);
    JsonNodeDelete(root);
}
