// Peak memory of one player's whole visit (the road of the whole-lobby test: sign-in, whisper,
// team, queue, the hero picked on the hero-pick page, match, reward and statistics, a purchase,
// the player data's match records (the goal was set without opening a record's statistics),
// the daily tasks, a room, the quit)
// against the peak of a run of the same program only up to the signed-in main hall, each on its
// own Xvfb display against its own local world. Peak memory is what wait4 reports of the lobby
// process. Medians of three runs each (--runs N to change), the two alternating. Screens are made
// on first use, so the road may grow past the hall, but not by more than the goal.
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "StartupSupport.h"
#include "WholeRoad.h"

using namespace startupbench;

namespace {

const double kRoadMemoryGoal = 1.5;

// The road with the hero picked through the hero-pick page (its count-down long enough for the
// clicks), as a player picks one; the hall's run never reaches the pick.
long roadPeakKiB(bool wholeRoad)
{
    WholeRoad road(true);
    if (!road.unavailable().empty())
    {
        std::fprintf(stderr, "whole road: %s\n", road.unavailable().c_str());
        return -1;
    }
    struct rusage usage;
    bool ok = road.signIn();
    if (ok && !wholeRoad)
        ok = road.screen().lobby().stop(&usage);
    if (ok && wholeRoad)
        ok = road.whisperTheBuddy() && road.formTheTeam() && road.queue() && road.pickAHero() && road.playTheMatch() &&
             road.rewardAndStatistics() && road.buyAHeroWithGold() && road.playerData(false) && road.dailyTasks() &&
             road.roomWithAPassword() && road.quit(&usage);
    if (!ok)
    {
        std::fprintf(stderr, "whole road: %s\n", road.why().c_str());
        return -1;
    }
    return usage.ru_maxrss;
}

} // namespace

int main(int argc, char** argv)
{
    const int runs = countOption(argc, argv, "--runs", 3);
    lobbyRunEnvironment();
    // As under ctest: no session bus for libdbus to start one from the lobby's threads.
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/dev/null/no-session-bus", 0);
    const std::string out = binDir() + "/whole-road";
    setenv("LOBBY_E2E_OUTPUT_DIR", out.c_str(), 0);

    std::vector<double> hall, road;
    for (int r = 0; r < runs; ++r)
    {
        const long h = roadPeakKiB(false);
        const long w = roadPeakKiB(true);
        if (h <= 0 || w <= 0)
        {
            std::fprintf(stderr, "whole road: run %d failed\n", r + 1);
            return 1;
        }
        hall.push_back(double(h));
        road.push_back(double(w));
    }
    const double hallPeak = median(hall), roadPeak = median(road);
    const double ratio = roadPeak / hallPeak;
    std::printf("load average at the end: %s\n", loadAverage().c_str());
    std::printf("peak memory (wait4), median of %d: whole road %.1f MiB, up to the signed-in main hall %.1f MiB\n",
                runs, roadPeak / 1024, hallPeak / 1024);
    std::printf("%-34s %6.3fx  (goal <= %.2fx: %s)\n", "peak memory, whole road / hall", ratio, kRoadMemoryGoal,
                ratio <= kRoadMemoryGoal ? "met" : "not met");
    return 0;
}
