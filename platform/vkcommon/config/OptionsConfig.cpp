/*
 * Passes each option through to a single IniFile: getters supply the default for an absent key,
 * setters change only that object, and saveConfig is the call that writes it out.
 */
#include "config/OptionsConfig.h"

#include "config/ConfigDir.h"

namespace config {

OptionsConfig::OptionsConfig()
{
    reloadConfig();
}

void OptionsConfig::reloadConfig()
{
    // load takes no path itself, so setPath has to come first.
    ini_.setPath(configFile("options.ini"));
    ini_.load();
}

bool OptionsConfig::getLobbySoundEnable() const
{
    return ini_.getBool("options.lobby_sound_enable", true);
}

void OptionsConfig::setLobbySoundEnable(bool enable)
{
    ini_.setBool("options.lobby_sound_enable", enable);
}

bool OptionsConfig::getTMMCountdownMinimized() const
{
    return ini_.getBool("options.tmm_countdown_minimized", false);
}

void OptionsConfig::setTMMCountdownMinimized(bool minimized)
{
    ini_.setBool("options.tmm_countdown_minimized", minimized);
}

bool OptionsConfig::saveConfig()
{
    return ini_.save();
}

} // namespace config
