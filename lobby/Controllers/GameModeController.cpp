#include "Controllers/GameModeController.h"

#include "Controllers/UISignals.h"

GameModeController* GameModeController::getInstance()
{
    static GameModeController instance;
    return &instance;
}

void GameModeController::setClosedModes(const std::array<bool, 6>& closed, const std::array<std::string, 6>& openingTimes)
{
    closed_ = closed;
    openingTimes_ = openingTimes;
    UISignals::instance()->notifyGameModeUpdated();
}
