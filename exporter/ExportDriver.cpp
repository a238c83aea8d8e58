/*
 * Sets up the engine data and runs the export steps. PrepareExport must come before RunExport: it
 * clears the shared lists, registers the message table and the entity files, and fills
 * StatNameMap, from which the item writer takes its keys. The steps then pass data on through
 * process-wide lists, so their order matters.
 */
#include "ExportDriver.h"

#include "GameMessages.h"
#include "HeroFile.h"
#include "HeroGoodsFile.h"
#include "HeroSkillFile.h"
#include "MergeFile.h"
#include "ShopCatalogue.h"
#include "TextHelpers.h"

#include "velcore/FileManager.h"
#include "velcore/ResourceManager.h"
#include "velcore/System.h"

#include <iostream>

std::map<std::string, tstring> StatNameMap;

// Writers such as WriteHeroFile pass these names as literals, so a rename has to be made in both
// places.
const char* const ExportFileNames[5] = {"Hero.json", "HeroSkill.json", "HeroGoods.json", "Goods.json",
                                        "GoodsCategory.json"};

void ResetExportState()
{
    StatNameMap.clear();
    for (auto& list : HeroIdLists)
        list.clear();
    ItemIndexMap.clear();
    ForgetWrittenExportFiles();
}

void PrepareExport()
{
    // Has to stay ahead of the filling below, because the reset also empties StatNameMap.
    ResetExportState();
    RegisterMessageTable();
    tsvector files;
    if (!FileManager.GetFileList(L"/", L"*.entity", true, files, false, nullptr))
        std::cerr << "herobench: cannot list the entity files below " << VelSystem.ToSystemPath(L"/") << "\n";
    // The list is not used again: each path becomes the resource table's own.
    for (tstring& path : files)
        g_ResourceManager.Register(std::move(path), RES_ENTITY, 0);

    static const struct
    {
        const char* stat;
        const wchar_t* key;
    } kStatNames[] = {
        {"Strength", L"strength"},
        {"Agility", L"agility"},
        {"Intelligence", L"intelligence"},
        {"MaxHealth", L"hp"},
        {"HealthRegenPercent", L"p_hp_r"},
        {"HealthRegen", L"hp_r"},
        {"MaxMana", L"mp"},
        {"ManaRegen", L"mp_r"},
        {"ManaRegenPercent", L"p_mp_r"},
        {"MoveSpeed", L"movespeed"},
        {"MoveSpeedMultiplier", L"p_movespeed"},
        {"EvasionRanged", L"range"},
        {"Damage", L"attack_damage"},
        {"AttackSpeed", L"attackspeed"},
        {"Armor", L"armor"},
        {"MagicArmor", L"m_armor"},
        {"Relief", L"relief"},
        {"MagicRelief", L"m_relief"},
        {"CooldownSpeed", L"attack_cooldown"},
    };
    for (const auto& pair : kStatNames)
        StatNameMap[pair.stat] = pair.key;
}

void RunExport(tstring)
{
    // Comes first because it fills HeroIdLists; the guide and ability steps walk those lists and
    // would find no heroes without them.
    WriteHeroFile();
    CollectShopItems();
    WriteHeroGoodsFile();
    WriteHeroSkillFile();
    MergeExportFiles();
}
