/*
 * Keeps the closed game modes current in a cycle: a request goes out, a usable answer replaces the
 * stored state, signals the UI and starts the single-shot timer, and the timer sends the next
 * request. Answers from other threads are first moved to the GUI thread.
 */
#include "Controllers/GameModeController.h"

#include "Controllers/UISignals.h"
#include "Data/GameModePacket.h"
#include "Msg/Auth.h"
#include "UILogic.h"

#include <QCoreApplication>

#include <algorithm>

GameModeController* GameModeController::getInstance()
{
    static GameModeController instance;
    return &instance;
}

GameModeController::GameModeController() : alive_(new int(0))
{
    refresh_.setSingleShot(true);
    connect(&refresh_, SIGNAL(timeout()), this, SLOT(getGameModeStatus()));
    // The instance outlives the application; its timer must not.
    if (QCoreApplication* app = QCoreApplication::instance())
        connect(app, SIGNAL(aboutToQuit()), &refresh_, SLOT(stop()));
    answers_ = Msg::Auth::RespondGameMode.connect([this](boost::shared_ptr<void> packet) { onRespondGameMode(packet); });
}

GameModeController::~GameModeController()
{
    answers_.disconnect();
}

int GameModeController::refreshIntervalMs(int32_t seconds)
{
    // Multiplied in 64 bits, as large second counts would overflow an int: 3 s becomes 10000 ms,
    // 600 s stays 600000 ms, and anything above a day becomes 86400000 ms.
    return int(std::min(std::max(int64_t(seconds) * 1000, kMinRefreshMs), kMaxRefreshMs));
}

void GameModeController::getGameModeStatus()
{
    Msg::Auth::RequestGameMode();
}

void GameModeController::onRespondGameMode(boost::shared_ptr<void> packet)
{
    if (!UILogic::isUiThread()) {
        // The posted call may run after the controller is gone; the weak pointer then fails to
        // lock and this is not touched.
        const boost::weak_ptr<int> alive = alive_;
        UILogic::postToUi([this, alive, packet]() {
            if (alive.lock())
                onRespondGameMode(packet);
        });
        return;
    }
    const GameModePacket* answer = static_cast<const GameModePacket*>(packet.get());
    if (!answer || !answer->success)
        return;
    // Each usable answer replaces the whole state, so a mode it does not list as closed counts as
    // open.
    unavailableModes.reset();
    modeTimes.fill(std::string());
    for (const GameModeEntry& entry : answer->status) {
        if (entry.available)
            continue;
        if (entry.modeKey == "duskhollow") {
            unavailableModes.set(2);
            modeTimes[2] = entry.timeText;
        } else if (entry.modeKey == "casual") {
            unavailableModes.set(0);
            unavailableModes.set(1);
            modeTimes[0] = modeTimes[1] = entry.timeText;
        }
    }
    UISignals::instance()->notifyGameModeUpdated();
    refresh_.start(refreshIntervalMs(answer->next_refresh_time));
}
