#pragma once
// What the room list shows of a room's map: preview, row icon and display name, by map key.
#include <map>
#include <memory>
#include <string>

struct GameMapInfo
{
    std::string previewImage;
    std::string listIcon;
    std::string displayName; // UTF-8
    std::string key;
};

// Built on first use, read-only afterwards. GUI thread.
class GameMapTable
{
public:
    // Null for a key that is not in the table (keys are case-sensitive).
    const GameMapInfo* getGameMapInfo(const std::string& key) const;

private:
    friend const GameMapTable& getGameMapTable();
    GameMapTable();
    std::map<std::string, std::unique_ptr<GameMapInfo>> maps_;
};

const GameMapTable& getGameMapTable();
