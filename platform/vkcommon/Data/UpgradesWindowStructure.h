#pragma once
// Upgrades window data: written by the game statistics, read by the user-data service.
#include <mutex>
#include <string>

namespace Data {

struct UpgradesWindowStructure
{
    std::string text;

    // Whose data was last requested: the logic thread writes it as a match's statistics arrive,
    // the GUI thread as the player opens someone's data, so it is only reached under its lock.
    void setPlayerName(const std::string& name)
    {
        std::lock_guard<std::mutex> held(mutex_);
        playerName_ = name;
    }
    std::string playerName() const
    {
        std::lock_guard<std::mutex> held(mutex_);
        return playerName_;
    }

private:
    mutable std::mutex mutex_;
    std::string playerName_;
};

} // namespace Data
