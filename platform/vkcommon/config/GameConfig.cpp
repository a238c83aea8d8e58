/*
 * Loads game.ini into memory once and turns hero, item, map and sound keys into names and file
 * paths. The constructor reads the version, bot names and path templates, then
 * initResourceForLobby copies four sections into maps. Lookups use those maps or fill in a
 * template, and sound paths also go through soundFile, which needs PathConfig for the folder.
 */
#include "config/GameConfig.h"

#include "SingletonT.h"
#include "config/ConfigDir.h"
#include "config/PathConfig.h"
#include "config/WideText.h"

#include <sstream>

namespace config {

namespace {

// Hero and item keys come from servers and game data; they become parts of file names only when
// they cannot climb out of their folder.
bool isSafeKey(const std::string& key)
{
    // Two dots are refused anywhere in the key, so "a..b" fails as well as "../a".
    if (key.empty() || key.find("..") != std::string::npos)
        return false;
    for (char c : key) {
        if (c == '/' || c == '\\' || c == '\0')
            return false;
    }
    return true;
}

std::string replaceAll(std::string text, const std::string& from, const std::string& to)
{
    // The search goes on behind each hit in the source text, so an inserted value is not searched
    // again in the same call. "from" must not be empty: pos would stop advancing and the loop
    // would not end.
    std::string out;
    size_t pos = 0;
    for (;;) {
        const size_t hit = text.find(from, pos);
        if (hit == std::string::npos)
            break;
        out += text.substr(pos, hit - pos);
        out += to;
        pos = hit + from.size();
    }
    out += text.substr(pos);
    return out;
}

void readSection(const IniFile& ini, const std::string& name, std::map<std::string, std::string>& out)
{
    out.clear();
    const boost::property_tree::ptree section = ini.section(name);
    for (const boost::property_tree::ptree::value_type& entry : section)
        out[entry.first] = entry.second.get_value<std::string>();
}

std::wstring soundFile(const std::string& relative)
{
    if (relative.empty())
        return std::wstring();
    // An absolute path from game.ini is used as it stands; a relative one goes below the sound
    // folder.
    if (relative[0] == '/')
        return widen(relative);
    return SingletonT<PathConfig>::getInstance()->getSoundFolder() + L"/" + widen(relative);
}

} // namespace

boost::scoped_ptr<GameConfig>& GameConfig::holder()
{
    static boost::scoped_ptr<GameConfig> instance;
    return instance;
}

void GameConfig::create()
{
    // Nothing locks this check, so the first call has to be over before other threads ask for the
    // instance.
    if (!holder())
        holder().reset(new GameConfig());
}

GameConfig& GameConfig::getInstance()
{
    create();
    return *holder();
}

void GameConfig::destroy()
{
    // References handed out by getInstance dangle from here on; the next getInstance call reads
    // game.ini anew.
    holder().reset();
}

GameConfig::GameConfig() : ini_(configFile("game.ini"))
{
    ini_.load();
    gameVersion_ = ini_.getString("game.version", "1.0.0.0");
    // getInt takes at most 2147483647, so a larger number in the file gives the default although
    // the field is unsigned.
    gameVersionDigi_ = static_cast<uint32_t>(ini_.getInt("game.version_digi", 1000000));
    std::istringstream bots(ini_.getString("game.bots", "Aldric|Brenna|Corvin|Dagny|Eirik"));
    std::string bot;
    while (std::getline(bots, bot, '|')) {
        // Empty pieces are skipped: "A||B" gives two names.
        if (!bot.empty())
            botNames_.push_back(bot);
    }
    heroSelectTemplate_ = ini_.getString("voice.select", "heroes/{hero}/select_{index}.wav");
    confirmationTemplate_ = ini_.getString("voice.confirm", "heroes/{hero}/confirm_{index}.wav");
    inventoryTemplate_ = ini_.getString("inventory_default.path", "items/{key}.dds");
    initResourceForLobby();
}

bool GameConfig::initResourceForLobby()
{
    // Each map is cleared before it is filled, so a repeated call replaces the entries. It copies
    // from the tree already in memory and does not read the file again.
    readSection(ini_, "sound", sounds_);
    readSection(ini_, "map", maps_);
    readSection(ini_, "hero", heroes_);
    readSection(ini_, "inventory", inventory_);
    return ini_.loaded();
}

std::wstring GameConfig::getSoundPathByKey(const std::string& key) const
{
    std::map<std::string, std::string>::const_iterator it = sounds_.find(key);
    return it == sounds_.end() ? std::wstring() : soundFile(it->second);
}

std::wstring GameConfig::getHeroSelectSoundPath(const std::string& hero, int index) const
{
    if (!isSafeKey(hero))
        return std::wstring();
    // With the default template, hero "brenna" and index 2 give heroes/brenna/select_2.wav below
    // the sound folder.
    return soundFile(replaceAll(replaceAll(heroSelectTemplate_, "{hero}", hero), "{index}", std::to_string(index)));
}

std::wstring GameConfig::getConfirmationSound(const std::string& hero, int index) const
{
    if (!isSafeKey(hero))
        return std::wstring();
    return soundFile(replaceAll(replaceAll(confirmationTemplate_, "{hero}", hero), "{index}", std::to_string(index)));
}

std::string GameConfig::getGameMapNameByKey(const std::string& key) const
{
    std::map<std::string, std::string>::const_iterator it = maps_.find(key);
    return it == maps_.end() ? key : it->second;
}

std::string GameConfig::getHeroIdByName(const std::string& name) const
{
    std::map<std::string, std::string>::const_iterator it = heroes_.find(name);
    return it == heroes_.end() ? std::string() : it->second;
}

std::wstring GameConfig::getInventoryPathByKey(const std::string& key) const
{
    std::map<std::string, std::string>::const_iterator it = inventory_.find(key);
    // A path listed in game.ini wins and skips the key check, because the key does not become part
    // of it.
    if (it != inventory_.end())
        return widen(it->second);
    if (!isSafeKey(key))
        return std::wstring();
    return widen(replaceAll(inventoryTemplate_, "{key}", key));
}

} // namespace config
