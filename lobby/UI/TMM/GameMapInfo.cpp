/*
 * Maps a fixed set of map keys to the pictures and name shown for each, built once from literal
 * rows and searched by exact key.
 */
#include "UI/TMM/GameMapInfo.h"

#include "Utils/TextConv.h"

GameMapTable::GameMapTable()
{
    struct Row
    {
        const char* key;
        const char* preview;
        const char* icon;
        const wchar_t* name;
    };
    const Row rows[] = {
        {"brackmoor", ":/newLauncher/images/map-1.png", ":/newLauncher/publicroom/tree.png", L"经典地图"},
        {"duskhollow", ":/newLauncher/images/map-2.png", ":/newLauncher/publicroom/middel.png", L"Duskhollow"},
    };
    for (const Row& r : rows) {
        std::unique_ptr<GameMapInfo> info(new GameMapInfo);
        info->previewImage = r.preview;
        info->listIcon = r.icon;
        // The row names are wide literals, converted here once to the UTF-8 the struct holds.
        info->displayName = wideToUtf8(r.name);
        info->key = r.key;
        maps_[r.key] = std::move(info);
    }
}

const GameMapInfo* GameMapTable::getGameMapInfo(const std::string& key) const
{
    const auto it = maps_.find(key);
    return it == maps_.end() ? nullptr : it->second.get();
}

const GameMapTable& getGameMapTable()
{
    // The table lives until the program ends, so a pointer from a lookup stays valid.
    static const GameMapTable table;
    return table;
}
