#pragma once
// Service 11: follows a match from the game client's start to its statistics. After the match end
// it asks for the match information, daily tasks and upgrades; the result (statistics page, or the
// hall when the statistics failed) is shown at the later of statistics and game-client close.
#include <cstdint>

#include "Services/UISvcBase.h"
#include "Services/UISvcLink.h"

// GUI thread only; the bus handlers hop there first.
class UISvcBattle : public UISvcBase
{
public:
    enum State { Idle = 0, MatchEnded = 1, StatsFailed = 2, StatsReady = 3 };

    void init() override;

    void onMatchEnd();
    void onMatchStatReady(bool ok, int value);
    void onMatchStart(bool training);
    void onGameClientClose(bool training);

    int32_t state() const { return state_; }
    bool inMatch() const { return inMatch_; }

private:
    void updateAccountRank();
    void tryShowResult();

    int32_t state_ = Idle;
    bool inMatch_ = false;
    UISvcLink link_;
};
