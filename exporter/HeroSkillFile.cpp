/*
 * Writes the abilities of each hero under Q, W, E and R, with icon, name and texts freed of colour
 * codes. It walks HeroIdLists, so these must be filled first, and it skips ids without a
 * definition in the same way as the hero writer, which keeps the hero numbers of both files in
 * step.
 */
#include "HeroSkillFile.h"

#include "EntityAccess.h"
#include "HeroFile.h"
#include "JsonNode.h"
#include "TextHelpers.h"

#include "velcore/StringUtils.h"

#include <string>

namespace
{
void addText(JsonNode obj, const char* name, const std::string& value)
{
    JsonNodePushBack(obj, JsonNodeNewString(name, value.c_str()));
}

// The quoting comes last, so that it sees the final characters, after the colour codes are gone
// and the text is narrowed.
std::string longText(uint32_t index)
{
    return JsonQuoteText(NarrowFromWide(StripColorCodes(LookupGameText(index))));
}
} // namespace

void WriteHeroSkillFile()
{
    static const char* const kSlots[4] = {"Q", "W", "E", "R"};
    JsonNode root = JsonNodeNew(JSON_OBJECT);
    int number = 0;
    for (const auto& list : HeroIdLists)
        for (uint16_t id : list)
        {
            const CHeroDefinition* hero = LookupHeroDefinition(g_EntityRegistry, id);
            if (hero == nullptr)
                continue;
            JsonNode heroObj = JsonNodeNew(JSON_OBJECT);
            JsonNodeSetName(heroObj, std::to_string(++number).c_str());
            // Pushed before its abilities are looked up, so a hero with none still has a record
            // and a number.
            JsonNodePushBack(root, heroObj);
            for (uint32_t slot = 0; slot < 4; ++slot)
            {
                // The slot number also selects the entry within its list: R reads entry 3, or the
                // last one if the list is shorter.
                const tstring name = PerLevelValue(hero->m_vAbility[slot], slot);
                const IToolDefinition* ability = LookupToolDefinitionByName(g_EntityRegistry, name);
                // The slot's key is then missing from the record, not present with an empty value.
                if (ability == nullptr)
                    continue;
                JsonNode obj = JsonNodeNew(JSON_OBJECT);
                JsonNodeSetName(obj, kSlots[slot]);
                JsonNodePushBack(heroObj, obj);
                addText(obj, "img", JsonQuoteText(NarrowFromWide(PerLevelValue(ability->GetIconPath(), 0))));
                addText(obj, "status", "false");
                addText(obj, "data", "\"\"");
                addText(obj, "skill_rule", "\"\"");
                JsonNode txt = JsonNodeNew(JSON_OBJECT);
                JsonNodeSetName(txt, "txt");
                addText(txt, "name",
                        JsonQuoteText(TrimTabs(NarrowFromWide(LookupGameText(ability->GetDisplayNameIndex())))));
                addText(txt, "des", longText(ability->GetDescriptionIndex()));
                addText(txt, "content", longText(ability->GetContentIndex()));
                addText(txt, "superfluity", "\"\"");
                addText(txt, "other", "\"\"");
                JsonNodePushBack(obj, txt);
            }
        }

    char* text = JsonNodeWriteFormatted(root);
    WriteExportFile("HeroSkill.json", text);
    JsonFreeText(text);
    JsonNodeDelete(root);
}
