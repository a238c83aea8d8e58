#pragma once
// Which game modes the server has closed, and when each opens again. Indexes: 0 single-player
// queue, 1 premade team, 2 Duskhollow queue, 3 match against computer players, 4 training camp,
// 5 custom rooms. The menu bar reads it on UISignals::gameModeUpdated().
#include <array>
#include <string>

// GUI thread only.
class GameModeController
{
public:
    static GameModeController* getInstance();

    bool isClosed(int mode) const { return mode >= 0 && mode < 6 && closed_[size_t(mode)]; }
    // The opening time as a decimal millisecond count; "" when unknown or the index is out of range.
    std::string openingTime(int mode) const { return mode >= 0 && mode < 6 ? openingTimes_[size_t(mode)] : ""; }

    // Replaces every flag and text by the answer's, then tells the screens.
    void setClosedModes(const std::array<bool, 6>& closed, const std::array<std::string, 6>& openingTimes);

private:
    GameModeController() = default;
    std::array<bool, 6> closed_{};
    std::array<std::string, 6> openingTimes_;
};
