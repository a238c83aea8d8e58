#pragma once
// The group's match settings and the game server of the last launch.
#include <array>
#include <cstdint>
#include <mutex>
#include <string>

#include "Data/RecordMutex.h"

namespace Data {

struct GameServerData
{
    // options[0] group kind, [1] map kind, [2] AI difficulty (255 until set), [3..5] other settings.
    uint8_t options[6] = {0, 0, 255, 0, 0, 0};
    uint16_t serverPort = 0;
    std::string serverAddress;
    std::string gameVersion;
    std::string mapName;
    std::string gameModes;
    std::string regions;

    uint8_t& groupKind() { return options[0]; }
    uint8_t& mapKind() { return options[1]; }
    uint8_t& aiDifficulty() { return options[2]; }

    // The options are written on the logic thread (group updates) and read on the GUI and the
    // statistics threads: the writer holds lockOptions() while it changes them after the record is
    // shared; another thread reads them as one copy.
    std::unique_lock<std::mutex> lockOptions() const { return std::unique_lock<std::mutex>(optionsMutex_.mutex); }
    std::array<uint8_t, 6> optionsCopy() const
    {
        std::unique_lock<std::mutex> held = lockOptions();
        std::array<uint8_t, 6> copy;
        for (std::size_t i = 0; i < copy.size(); ++i)
            copy[i] = options[i];
        return copy;
    }

private:
    mutable RecordMutex<> optionsMutex_;
};

} // namespace Data
