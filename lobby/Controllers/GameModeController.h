#pragma once
// Which game modes the server has closed, each with the time it opens again (decimal seconds
// since the epoch), kept fresh by asking again after the interval each answer names. Bits: 0
// single-player queue and 1 premade team (both "casual"), 2 Duskhollow queue ("duskhollow"); 3
// to 5 are never set. The menu bar reads them on UISignals::gameModeUpdated().
#include <QObject>
#include <QTimer>

#include <boost/shared_ptr.hpp>
#include <boost/signals2/connection.hpp>
#include <array>
#include <bitset>
#include <cstdint>
#include <string>

// Answers may arrive on any thread; state, timer and the UI signal live on the GUI thread.
class GameModeController : public QObject
{
    Q_OBJECT
public:
    static constexpr int kModes = 6;
    // Bounds of the refresh interval, whatever the server names.
    static constexpr int64_t kMinRefreshMs = 10 * 1000;
    static constexpr int64_t kMaxRefreshMs = 24 * 60 * 60 * 1000;

    // Made on the first call (LobbyUI::init, on the GUI thread) and kept until exit.
    static GameModeController* getInstance();
    ~GameModeController() override;

    // The interval to wait for an answer's next_refresh_time, clamped.
    static int refreshIntervalMs(int32_t seconds);

    // A GameModePacket; a null or unusable one changes nothing.
    void onRespondGameMode(boost::shared_ptr<void> packet);

    bool isClosed(int mode) const { return mode >= 0 && mode < kModes && unavailableModes[size_t(mode)]; }
    // "" when open or out of range.
    std::string openingTime(int mode) const { return mode >= 0 && mode < kModes ? modeTimes[size_t(mode)] : ""; }
    const QTimer& refreshTimer() const { return refresh_; }

    std::bitset<kModes> unavailableModes;
    std::array<std::string, kModes> modeTimes;

public slots:
    void getGameModeStatus();

private:
    GameModeController();

    // One timer: a new answer restarts it, so answers never add refresh chains.
    QTimer refresh_;
    boost::shared_ptr<int> alive_;
    boost::signals2::scoped_connection answers_;
};
