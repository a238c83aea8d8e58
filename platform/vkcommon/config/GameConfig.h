#pragma once
// Game-side tables of game.ini: version, sounds, maps, heroes, inventory textures, bot names.
#include "config/IniFile.h"

#include <boost/scoped_ptr.hpp>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace config {

// Made by create on the GUI thread during start-up; read-only afterwards.
class GameConfig
{
public:
    // Makes the instance once; later calls keep the existing one.
    static void create();
    // Never null: makes the instance on first use.
    static GameConfig& getInstance();
    // Frees the instance (tests).
    static void destroy();

    // Reads the resource tables (sounds, maps, heroes, inventory) the lobby uses.
    bool initResourceForLobby();

    const std::string& getGameVersion() const { return gameVersion_; }
    uint32_t getGameVersionDigi() const { return gameVersionDigi_; }
    const std::vector<std::string>& getBotNames() const { return botNames_; }

    // Sound file of a UI sound key; empty when the key is unknown.
    std::wstring getSoundPathByKey(const std::string& key) const;
    // Voice lines of a hero (index 1 to getMaxRandomRange); empty for an unsafe hero key.
    std::wstring getHeroSelectSoundPath(const std::string& hero, int index) const;
    std::wstring getConfirmationSound(const std::string& hero, int index) const;
    // Display name of a map key ("map_..."); the key itself when unknown.
    std::string getGameMapNameByKey(const std::string& key) const;
    // Hero key of a hero display name; empty when unknown.
    std::string getHeroIdByName(const std::string& name) const;
    // Texture of an inventory item, relative to the texture folder; empty for an unsafe key.
    std::wstring getInventoryPathByKey(const std::string& key) const;

private:
    GameConfig();
    static boost::scoped_ptr<GameConfig>& holder();

    IniFile ini_;
    std::string gameVersion_;
    uint32_t gameVersionDigi_ = 0;
    std::vector<std::string> botNames_;
    std::map<std::string, std::string> sounds_;
    std::map<std::string, std::string> maps_;
    std::map<std::string, std::string> heroes_;
    std::map<std::string, std::string> inventory_;
    std::string heroSelectTemplate_;
    std::string confirmationTemplate_;
    std::string inventoryTemplate_;
};

} // namespace config
