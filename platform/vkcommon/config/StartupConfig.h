#pragma once
// The game client's start-up settings (startup.ini), edited by the lobby's settings dialog.
#include "config/IniFile.h"
#include "SingletonT.h"

#include <mutex>

namespace config {

// Used on the GUI thread (settings dialog) and the logic thread (game launch, reconnect), which
// may meet: each call holds the lock, so neither sees the other's reload or save half done.
class StartupConfig
{
public:
    StartupConfig();

    bool getMTFeature() const;
    void setMTFeature(bool on);
    bool getSmartCastingAbility() const;
    void setSmartCastingAbility(bool on);
    bool getRightClickDeny() const;
    void setRightClickDeny(bool on);
    bool getFullScreen() const;
    void setFullScreen(bool on);
    bool getMapPosition() const;            // true: minimap on the right
    void setMapPosition(bool right);
    bool getSoundMute() const;
    void setSoundMute(bool on);
    bool getMuteAnnouncerVoice() const;
    void setMuteAnnouncerVoice(bool on);
    int getMasterVolume() const;            // 0 to 100
    void setMasterVolume(int value);
    int getSFXVolume() const;
    void setSFXVolume(int value);
    int getMusicVolume() const;
    void setMusicVolume(int value);
    int getGraphicQuality() const;
    void setGraphicQuality(int value);

    // Re-reads the file (the game client may have changed it).
    void reloadConfig();
    // Writes the file atomically; unknown keys are kept.
    bool saveConfig();

private:
    mutable std::mutex mutex_;
    IniFile ini_;
};

} // namespace config
