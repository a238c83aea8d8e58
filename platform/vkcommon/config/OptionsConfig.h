#pragma once
// The lobby's own options (options.ini), changed by the player and saved at exit.
#include "config/IniFile.h"
#include "SingletonT.h"

namespace config {

// Read and written on the GUI thread only.
class OptionsConfig
{
public:
    OptionsConfig();

    bool getLobbySoundEnable() const;
    void setLobbySoundEnable(bool enable);
    bool getTMMCountdownMinimized() const;
    void setTMMCountdownMinimized(bool minimized);

    // Writes options.ini atomically; keys this version does not know are kept.
    bool saveConfig();
    void reloadConfig();

private:
    IniFile ini_;
};

} // namespace config
