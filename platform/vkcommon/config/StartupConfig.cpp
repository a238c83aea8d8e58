/*
 * Gives typed access to the settings of startup.ini, kept in one IniFile that two threads share.
 * Each public method takes mutex_ for its whole body, and the mutex is not recursive, so no method
 * may call another public one while it holds the lock. Setters change the object in memory and
 * saveConfig writes it out, so a group of changes needs one save at its end. Defaults for absent
 * keys stand in the getters.
 */
#include "config/StartupConfig.h"

#include "config/ConfigDir.h"

namespace config {

namespace {

// 150 becomes 100, -5 becomes 0, and 0 to 100 pass unchanged.
int clampVolume(int v)
{
    return v < 0 ? 0 : v > 100 ? 100 : v;
}

} // namespace

StartupConfig::StartupConfig()
{
    reloadConfig();
}

void StartupConfig::reloadConfig()
{
    // Held over both steps, so that no other thread reads or saves between the new path and the
    // loaded content.
    std::lock_guard<std::mutex> lock(mutex_);
    ini_.setPath(configFile("startup.ini"));
    ini_.load();
}

bool StartupConfig::saveConfig()
{
    // The lock covers the file write as well, so getters on the other thread wait until the save
    // is done.
    std::lock_guard<std::mutex> lock(mutex_);
    return ini_.save();
}

bool StartupConfig::getMTFeature() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return ini_.getBool("startup.mt_feature", false);
}

void StartupConfig::setMTFeature(bool on)
{
    std::lock_guard<std::mutex> lock(mutex_);
    ini_.setBool("startup.mt_feature", on);
}

bool StartupConfig::getSmartCastingAbility() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return ini_.getBool("startup.smart_casting", false);
}

void StartupConfig::setSmartCastingAbility(bool on)
{
    std::lock_guard<std::mutex> lock(mutex_);
    ini_.setBool("startup.smart_casting", on);
}

bool StartupConfig::getRightClickDeny() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return ini_.getBool("startup.right_click_deny", false);
}

void StartupConfig::setRightClickDeny(bool on)
{
    std::lock_guard<std::mutex> lock(mutex_);
    ini_.setBool("startup.right_click_deny", on);
}

bool StartupConfig::getFullScreen() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    // The one switch here that is on when the key is absent; the others default to false.
    return ini_.getBool("startup.full_screen", true);
}

void StartupConfig::setFullScreen(bool on)
{
    std::lock_guard<std::mutex> lock(mutex_);
    ini_.setBool("startup.full_screen", on);
}

bool StartupConfig::getMapPosition() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return ini_.getBool("startup.minimap_right", false);
}

void StartupConfig::setMapPosition(bool on)
{
    std::lock_guard<std::mutex> lock(mutex_);
    ini_.setBool("startup.minimap_right", on);
}

bool StartupConfig::getSoundMute() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return ini_.getBool("startup.sound_mute", false);
}

void StartupConfig::setSoundMute(bool on)
{
    std::lock_guard<std::mutex> lock(mutex_);
    // Leaves the three volume keys alone, so the levels are still there when the sound is turned
    // on again.
    ini_.setBool("startup.sound_mute", on);
}

bool StartupConfig::getMuteAnnouncerVoice() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return ini_.getBool("startup.mute_announcer", false);
}

void StartupConfig::setMuteAnnouncerVoice(bool on)
{
    std::lock_guard<std::mutex> lock(mutex_);
    ini_.setBool("startup.mute_announcer", on);
}

int StartupConfig::getMasterVolume() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    // Clamped on reading too, because the file can be changed outside this class and hold a value
    // out of range.
    return clampVolume(ini_.getInt("startup.master_volume", 80));
}

void StartupConfig::setMasterVolume(int value)
{
    std::lock_guard<std::mutex> lock(mutex_);
    ini_.setInt("startup.master_volume", clampVolume(value));
}

int StartupConfig::getSFXVolume() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return clampVolume(ini_.getInt("startup.sfx_volume", 80));
}

void StartupConfig::setSFXVolume(int value)
{
    std::lock_guard<std::mutex> lock(mutex_);
    ini_.setInt("startup.sfx_volume", clampVolume(value));
}

int StartupConfig::getMusicVolume() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    // Music starts at 60, quieter than the 80 of the master and effects volumes.
    return clampVolume(ini_.getInt("startup.music_volume", 60));
}

void StartupConfig::setMusicVolume(int value)
{
    std::lock_guard<std::mutex> lock(mutex_);
    ini_.setInt("startup.music_volume", clampVolume(value));
}

int StartupConfig::getGraphicQuality() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return ini_.getInt("startup.graphic_quality", 2);
}

void StartupConfig::setGraphicQuality(int value)
{
    std::lock_guard<std::mutex> lock(mutex_);
    // Stored as given, without the clamping the volumes get, so the range is up to the caller.
    ini_.setInt("startup.graphic_quality", value);
}

} // namespace config
