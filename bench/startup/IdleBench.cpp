// The idle main hall: the lobby signed in to the local world's hall on Xvfb, left alone for 30 s
// once it has settled, against the bare Qt 5 + QtWebKit window (raster, the hall's page loaded)
// idle for the same 30 s on the same display. Figures from /proc: wake-ups of the GUI thread per
// second (its voluntary context switches) and the process's CPU time as a share of one core.
// The hall is measured fresh after the sign-in and again after one match: the whole-lobby road's
// team of two queues, picks a hero on the hero-pick page, plays, and returns from the reward page
// to the hall by clicks (built where GoogleTest is, which the road's driver needs).
// Medians of three runs each (--runs N), alternating; --seconds S changes the idle time.
#include <cstdlib>

#include "LobbyRun.h"
#include "LocalWorld.h"
#include "StartupSupport.h"
#ifdef IDLE_AFTER_MATCH
#include "WholeRoad.h"
#endif

using namespace startupbench;

namespace {

const double kWakeUpGoal = 40;   // per second
const double kCpuGoal = 1.0;     // percent of one core
// After the hall is up: its opening animations end and the first pages load.
const auto kSettle = std::chrono::seconds(5);

struct Idle
{
    double wakeUpsPerSecond = -1;
    double cpuPercent = -1;
};

Idle measure(pid_t pid, int seconds)
{
    Idle idle;
    const ProcFigures before = procFigures(pid);
    const auto t0 = Clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    const ProcFigures after = procFigures(pid);
    const double wall = std::chrono::duration<double>(Clock::now() - t0).count();
    if (before.guiWakeUps < 0 || after.guiWakeUps < 0 || before.cpuSeconds < 0 || after.cpuSeconds < 0)
        return idle;
    idle.wakeUpsPerSecond = double(after.guiWakeUps - before.guiWakeUps) / wall;
    idle.cpuPercent = (after.cpuSeconds - before.cpuSeconds) / wall * 100.0;
    return idle;
}

Idle runLobby(const XvfbSession& xvfb, int seconds)
{
    peers::LocalWorld world;
    LobbyRun lobby(world.netIni());
    const std::string display = xvfb.displayEnv();
    lobby.setEnv("DISPLAY", display.substr(display.find('=') + 1));
    lobby.setEnv("QT_QPA_PLATFORM", "xcb");
    if (!lobby.start() || !lobby.waitForLog("Current Stage is 1\n", std::chrono::seconds(60))) {
        lobby.stop();
        return Idle();
    }
    std::this_thread::sleep_for(kSettle);
    const Idle idle = measure(lobby.pid(), seconds);
    lobby.stop();
    return idle;
}

#ifdef IDLE_AFTER_MATCH
Idle runLobbyAfterMatch(int seconds)
{
    WholeRoad road(true);
    if (!road.unavailable().empty()) {
        std::fprintf(stderr, "idle after a match: %s\n", road.unavailable().c_str());
        return Idle();
    }
    const bool played = road.signIn() && road.formTheTeam() && road.queue() && road.pickAHero() &&
                        road.playTheMatch() && road.rewardAndStatistics();
    if (!played) {
        std::fprintf(stderr, "idle after a match: %s\n", road.why().c_str());
        return Idle();
    }
    std::this_thread::sleep_for(kSettle);
    const Idle idle = measure(road.screen().lobby().pid(), seconds);
    road.screen().stop();
    return idle;
}
#endif

void printVerdicts(const char* hall, double wakeUps, double cpu)
{
    std::printf("%-44s %7.1f/s (goal <= %.0f/s: %s)\n", (std::string(hall) + " GUI-thread wake-ups").c_str(), wakeUps,
                kWakeUpGoal, wakeUps <= kWakeUpGoal ? "met" : "not met");
    std::printf("%-44s %7.3f%%  (goal < %.0f%%: %s)\n", (std::string(hall) + " CPU of one core").c_str(), cpu, kCpuGoal,
                cpu < kCpuGoal ? "met" : "not met");
}

Idle runPeer(const XvfbSession& xvfb, const std::string& page, int seconds)
{
    const pid_t pid = spawnPeer(xvfb, {"--url", page, "--idle"});
    if (pid < 0)
        return Idle();
    std::this_thread::sleep_for(kSettle);
    const Idle idle = measure(pid, seconds);
    int status = 0;
    endProgram(pid, &status, std::chrono::seconds(5));
    return idle;
}

} // namespace

int main(int argc, char** argv)
{
    const int runs = countOption(argc, argv, "--runs", 3);
    const int seconds = countOption(argc, argv, "--seconds", 30);
    lobbyRunEnvironment();
    // As under ctest: no session bus for libdbus to start one from the lobby's threads.
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/dev/null/no-session-bus", 0);
    const std::string out = binDir() + "/idle-after-match";
    setenv("LOBBY_E2E_OUTPUT_DIR", out.c_str(), 0);

    XvfbSession xvfb(1440, 900);
    if (!xvfb.up()) {
        std::printf("idle: skipped, %s\n", xvfb.why().c_str());
        return 0;
    }
    peers::LocalWorld pageWorld;
    const std::string page = webBase(pageWorld.netIni()) + "web/home";
    std::vector<double> lobbyWakeUps, lobbyCpu, peerWakeUps, peerCpu, afterWakeUps, afterCpu;
    for (int r = 0; r < runs; ++r) {
        const Idle lobby = runLobby(xvfb, seconds);
        const Idle peer = runPeer(xvfb, page, seconds);
        if (lobby.wakeUpsPerSecond < 0 || peer.wakeUpsPerSecond < 0) {
            std::fprintf(stderr, "idle: run %d failed (the lobby did not reach the hall, or /proc was unreadable)\n",
                         r + 1);
            return 1;
        }
#ifdef IDLE_AFTER_MATCH
        const Idle after = runLobbyAfterMatch(seconds);
        if (after.wakeUpsPerSecond < 0) {
            std::fprintf(stderr, "idle: run %d failed (no hall after one match, or /proc was unreadable)\n", r + 1);
            return 1;
        }
        afterWakeUps.push_back(after.wakeUpsPerSecond);
        afterCpu.push_back(after.cpuPercent);
#endif
        lobbyWakeUps.push_back(lobby.wakeUpsPerSecond);
        lobbyCpu.push_back(lobby.cpuPercent);
        peerWakeUps.push_back(peer.wakeUpsPerSecond);
        peerCpu.push_back(peer.cpuPercent);
    }
    const double wakeUps = median(lobbyWakeUps), cpu = median(lobbyCpu);
    std::printf("load average at the end: %s\n", loadAverage().c_str());
    std::printf("idle main hall, %d s after it settled, median of %d: lobby %.1f GUI-thread wake-ups/s, %.2f%% "
                "of a core; bare window %.1f wake-ups/s, %.2f%% of a core\n",
                seconds, runs, wakeUps, cpu, median(peerWakeUps), median(peerCpu));
    printVerdicts("idle hall, fresh,", wakeUps, cpu);
#ifdef IDLE_AFTER_MATCH
    const double afterUps = median(afterWakeUps), afterCpuShare = median(afterCpu);
    std::printf("idle main hall after one match, %d s after it settled, median of %d: lobby %.1f GUI-thread "
                "wake-ups/s, %.2f%% of a core\n",
                seconds, runs, afterUps, afterCpuShare);
    printVerdicts("idle hall after one match,", afterUps, afterCpuShare);
#else
    std::printf("idle hall after one match: skipped (the road that plays it needs GoogleTest)\n");
#endif
    return 0;
}
