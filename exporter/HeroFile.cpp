/*
 * Queries the heroes by team and primary attribute, then writes a numbered record of base values
 * for each one that has a definition. The query results stay in HeroIdLists, which the guide and
 * ability writers walk afterwards, so WriteHeroFile has to run before them. Values kept per level
 * are read at level 0, where an empty list gives the type's default.
 */
#include "HeroFile.h"

#include "EntityAccess.h"
#include "JsonNode.h"
#include "TextHelpers.h"

#include <iostream>
#include <string>

std::vector<uint16_t> HeroIdLists[6];

namespace
{
// Expects text that is already JSON, hence the JsonQuoteText calls and the literal pair of quotes
// at the call sites.
void addText(JsonNode obj, const char* name, const std::string& value)
{
    JsonNodePushBack(obj, JsonNodeNewString(name, value.c_str()));
}
} // namespace

void WriteHeroFile()
{
    // The position of a query is its index in HeroIdLists and so sets the hero numbering: agility
    // first, then intelligence, then strength, with Solmark before Umbrath in each. Reordering the
    // rows renumbers the heroes in the files.
    static const struct
    {
        const wchar_t* team;
        EAttribute attribute;
    } kQueries[6] = {
        {L"Solmark", ATTRIBUTE_AGILITY},  {L"Umbrath", ATTRIBUTE_AGILITY},  {L"Solmark", ATTRIBUTE_INTELLIGENCE},
        {L"Umbrath", ATTRIBUTE_INTELLIGENCE}, {L"Solmark", ATTRIBUTE_STRENGTH}, {L"Umbrath", ATTRIBUTE_STRENGTH},
    };
    for (int i = 0; i < 6; ++i)
        g_EntityRegistry.GetHeroList(kQueries[i].team, HeroIdLists[i], kQueries[i].attribute);

    JsonNode root = JsonNodeNew(JSON_OBJECT);
    // Runs on across the six lists, so the second list continues where the first ended.
    int number = 0;
    for (const auto& list : HeroIdLists)
        for (uint16_t id : list)
        {
            const CHeroDefinition* hero = LookupHeroDefinition(g_EntityRegistry, id);
            if (hero == nullptr)
            {
                // Skipped without a number, as in the ability file.
                std::cerr << "herobench: hero id " << id << " has no hero definition; skipped\n";
                continue;
            }
            JsonNode obj = JsonNodeNew(JSON_OBJECT);
            JsonNodeSetName(obj, std::to_string(++number).c_str());
            addText(obj, "rname", JsonQuoteText(NarrowFromWide(LookupGameText(hero->GetDisplayNameIndex()))));
            addText(obj, "nickname", "\"\"");
            addText(obj, "rimg", JsonQuoteText(NarrowFromWide(PerLevelValue(hero->m_vIconPath, 0))));
            JsonNodePushBack(obj, JsonNodeNewInt("type", PerLevelValue(hero->m_vType, 0)));
            JsonNodePushBack(obj, JsonNodeNewFloat("range", PerLevelValue(hero->m_vRange, 0)));
            // Written one higher than the stored value, so 0 becomes 1.
            JsonNodePushBack(obj, JsonNodeNewInt("rattribute", hero->m_iPrimaryAttribute + 1));
            JsonNodePushBack(obj, JsonNodeNewFloat("strength_gain", hero->m_fStrengthPerLevel));
            JsonNodePushBack(obj, JsonNodeNewFloat("agility_gain", hero->m_fAgilityPerLevel));
            JsonNodePushBack(obj, JsonNodeNewFloat("intelli_gain", hero->m_fIntelligencePerLevel));
            JsonNodePushBack(obj, JsonNodeNewFloat("base_movespeed", PerLevelValue(hero->m_vMoveSpeed, 0)));
            // Midpoint of the damage range, added up in double: 49 and 56 give 52.5.
            const double damage = (static_cast<double>(PerLevelValue(hero->m_vAttackDamageMin, 0)) +
                                   static_cast<double>(PerLevelValue(hero->m_vAttackDamageMax, 0))) *
                                  0.5;
            JsonNodePushBack(obj, JsonNodeNewFloat("base_damage", damage));
            JsonNodePushBack(obj, JsonNodeNewFloat("base_armor", PerLevelValue(hero->m_vArmor, 0)));
            JsonNodePushBack(obj, JsonNodeNewFloat("base_m_armor", PerLevelValue(hero->m_vMagicArmor, 0)));
            JsonNodePushBack(obj, JsonNodeNewFloat("base_attack_cooldown",
                                                   static_cast<double>(PerLevelValue(hero->m_vAttackCooldown, 0))));
            JsonNodePushBack(obj, JsonNodeNewFloat("base_strength", hero->m_fStrength));
            JsonNodePushBack(obj, JsonNodeNewFloat("base_agility", hero->m_fAgility));
            JsonNodePushBack(obj, JsonNodeNewFloat("base_intelligence", hero->m_fIntelligence));
            addText(obj, "hero_key", JsonQuoteText(NarrowFromWide(hero->GetName())));
            JsonNodePushBack(root, obj);
        }

    // The text is released through JsonFreeText, and only after it has been written; the tree has
    // its own release.
    char* text = JsonNodeWriteFormatted(root);
    WriteExportFile("Hero.json", text);
    JsonFreeText(text);
    JsonNodeDelete(root);
}
