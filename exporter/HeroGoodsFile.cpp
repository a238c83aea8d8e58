/*
 * Turns the heroes' guide texts into four lists of catalogue numbers each. For a hero in
 * HeroIdLists it reads the guide, cuts it into sections with ParseGuideText and converts the names
 * with GuideSectionList. Both HeroIdLists and ItemIndexMap must be filled beforehand: without the
 * first no guide is read, without the second each name becomes 0. A guide that cannot be used
 * costs only that hero its record.
 */
#include "HeroGoodsFile.h"

#include "EntityAccess.h"
#include "HeroFile.h"
#include "JsonNode.h"
#include "ShopCatalogue.h"
#include "TextHelpers.h"

#include "velcore/FileManager.h"
#include "velcore/StringUtils.h"
#include "velcore/System.h"

#include <iostream>
#include <vector>

bool ParseGuideText(const std::string& text, std::vector<std::string>& sections)
{
    sections.assign(4, std::string());
    // The header ends at the sixth backquote; a backquote in the very first character is not counted.
    size_t pos = 0;
    for (int i = 0; i < 6; ++i)
    {
        pos = text.find('`', pos + 1);
        if (pos == std::string::npos)
            return false;
    }
    size_t start = pos + 1;
    for (std::string& section : sections)
    {
        // A run of backquotes counts as one separator, so an empty section cannot be expressed:
        // after the header, "x|y``z" gives "x|y" and "z", and the last two sections stay empty.
        start = text.find_first_not_of('`', start);
        if (start == std::string::npos)
            break;
        const size_t end = text.find('`', start);
        section = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (end == std::string::npos)
            break;
        start = end;
    }
    return true;
}

std::string GuideSectionList(const std::string& section)
{
    tsvector names;
    ExplodeString(names, SingleToWide(section), L"|");
    tstring list;
    for (const tstring& name : names)
    {
        if (name.empty())
            continue;
        // An unknown name keeps its place as 0, while an empty one is dropped: with sword at 4 and
        // boots unknown, "sword||boots" gives [4,0].
        const auto it = ItemIndexMap.find(name);
        list += FormatIntText(it == ItemIndexMap.end() ? 0 : it->second, 0, 0, 10);
        list += L',';
    }
    if (list.empty())
        return "[]";
    // Replaces the trailing comma; the empty case has returned above, so there is one to replace.
    list.back() = L']';
    return NarrowFromWide(L"[" + list);
}

void WriteHeroGoodsFile()
{
    static const char* const kSections[4] = {"goout", "core", "attack", "armor"};
    const tstring rootDir = VelSystem.GetRootDir();
    JsonNode root = JsonNodeNew(JSON_OBJECT);
    int number = 0;
    for (const auto& list : HeroIdLists)
        for (uint16_t id : list)
        {
            // A hero without a definition is skipped; the other heroes' guides are still written.
            const CHeroDefinition* hero = LookupHeroDefinition(g_EntityRegistry, id);
            if (hero == nullptr)
                continue;
            // The name becomes part of a path: one that would leave the guide folder is not followed.
            if (hero->GetName().find_first_of(L"/\\") != tstring::npos)
            {
                std::cerr << "herobench: hero name " << WideToSingle(hero->GetName())
                          << " holds a path separator; its guide is skipped\n";
                continue;
            }
            const std::string path = NarrowFromWide(rootDir + L"game/guides/" + hero->GetName() + L"_guide.txt");
            // An empty result can only mean a failed conversion, as the wide path holds at least
            // the folder and the suffix.
            if (path.empty())
            {
                std::cerr << "herobench: guide path of hero " << WideToSingle(hero->GetName())
                          << " cannot be converted; skipped\n";
                continue;
            }
            std::vector<char> bytes;
            const ReadResult read = ReadWholeFile(path, kMaxGameDataFileSize, bytes);
            if (read != ReadResult::Read)
            {
                std::cerr << "herobench: cannot read guide " << path << ": " << ReadProblem(read, kMaxGameDataFileSize) << "\n";
                continue;
            }
            const std::string text(bytes.begin(), bytes.end());
            std::vector<std::string> sections;
            if (!ParseGuideText(text, sections))
            {
                std::cerr << "herobench: guide " << path << " has no complete header; skipped\n";
                continue;
            }
            // Created only after the checks have passed, so a skipped hero leaves no node to
            // delete and uses no number. The count is of written guides and can therefore lag
            // behind the numbers in Hero.json.
            JsonNode guide = JsonNodeNew(JSON_OBJECT);
            JsonNodeSetName(guide, std::to_string(++number).c_str());
            // Names and sections are paired by position, so kSections has to keep the order in
            // which the guides list them.
            for (int i = 0; i < 4; ++i)
                JsonNodePushBack(guide, JsonNodeNewString(kSections[i], GuideSectionList(sections[i]).c_str()));
            JsonNodePushBack(root, guide);
        }

    char* text = JsonNodeWriteFormatted(root);
    WriteExportFile("HeroGoods.json", text);
    JsonFreeText(text);
    JsonNodeDelete(root);
}
