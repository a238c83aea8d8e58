// Start-up to the shown main window: the lobby (against the local world) and a bare Qt 5 +
// QtWebKit program with a web view in a window of the same size, run in turns on one Xvfb display.
// Like the lobby, the bare window makes raster windows (no GL driver loaded); the same window with
// Qt's default GL integration is measured too, for information. Each start is timed from exec to
// its window's first paint, read the same way for all: the moment Xvfb's screen file first differs
// from the empty screen, polled from a core the programs do not run on. Peak memory is what wait4 reports: for the lobby, run up to the signed-in
// main hall (which loads the local world's home page) and then ended with SIGTERM; for the peers,
// loading that same page and ending by themselves once it is loaded and painted. Medians of ten
// runs each (--runs N to change), the three alternating. Then, for information, where the memory
// lies: the resident memory by kind of the lobby settled in the hall and of the bare window idle
// with the same page, from /proc/<pid>/smaps.
#include <sys/resource.h>
#include <sys/wait.h>

#include <cstdlib>

#include "LobbyRun.h"
#include "LocalWorld.h"
#include "StartupSupport.h"

using namespace startupbench;

namespace {

const double kTimeGoal = 1.25;
// A guard: the libraries the lobby must load put a floor near 1.385x under it.
const double kMemoryGoal = 1.42;

// The poll of the screen has a core of its own; the programs timed run on the others.
const PollCore* pollCore = nullptr;

// Seconds from t0 to the first paint, polled from the poll's own core.
double firstPaint(const LiveScreen& screen, const std::vector<char>& empty, Clock::time_point t0)
{
    pollCore->forPoll();
    const double seconds = untilFirstPaint(screen, empty, t0);
    pollCore->forPrograms();
    return seconds;
}

struct Sample
{
    double seconds = -1;
    double cpuSeconds = -1; // CPU time of the process when its first paint was seen
    long peakKiB = -1;
    std::vector<ThreadFigures> threads; // each thread's figures when its first paint was seen
};

Sample runPeer(const XvfbSession& xvfb, const LiveScreen& screen, const std::string& page, bool gl)
{
    Sample s;
    const std::vector<char> empty = restingScreen(screen);
    std::vector<std::string> args = {"--url", page};
    if (gl)
        args.push_back("--gl");
    const auto t0 = Clock::now();
    const pid_t pid = spawnPeer(xvfb, args);
    if (pid < 0)
        return s;
    s.seconds = firstPaint(screen, empty, t0);
    s.cpuSeconds = procFigures(pid).cpuSeconds;
    s.threads = threadFigures(pid);
    int status = 0;
    struct rusage usage;
    const auto end = Clock::now() + std::chrono::seconds(30);
    while (wait4(pid, &status, WNOHANG, &usage) == 0) {
        if (Clock::now() > end) {
            kill(pid, SIGKILL);
            wait4(pid, &status, 0, &usage);
            s.seconds = -1;
            return s;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    s.peakKiB = usage.ru_maxrss;
    return s;
}

Sample runLobby(const XvfbSession& xvfb, const LiveScreen& screen)
{
    Sample s;
    peers::LocalWorld world;
    LobbyRun lobby(world.netIni());
    const std::string display = xvfb.displayEnv();
    lobby.setEnv("DISPLAY", display.substr(display.find('=') + 1));
    lobby.setEnv("QT_QPA_PLATFORM", "xcb");
    const std::vector<char> empty = restingScreen(screen);
    const auto t0 = Clock::now();
    if (!lobby.start())
        return s;
    s.seconds = firstPaint(screen, empty, t0);
    s.cpuSeconds = procFigures(lobby.pid()).cpuSeconds;
    s.threads = threadFigures(lobby.pid());
    const bool signedIn = lobby.waitForLog("Current Stage is 1\n", std::chrono::seconds(60));
    struct rusage usage;
    if (lobby.stop(&usage) && signedIn)
        s.peakKiB = usage.ru_maxrss;
    else
        s.seconds = -1;
    return s;
}

// Where the memory lies, for information: the lobby settled in the hall and the bare window idle
// with the same page, each read once from /proc after both had time to load their page.
const auto kSettle = std::chrono::seconds(5);

bool residentAtHall(const XvfbSession& xvfb, ResidentKinds* kinds)
{
    peers::LocalWorld world;
    LobbyRun lobby(world.netIni());
    const std::string display = xvfb.displayEnv();
    lobby.setEnv("DISPLAY", display.substr(display.find('=') + 1));
    lobby.setEnv("QT_QPA_PLATFORM", "xcb");
    if (!lobby.start() || !lobby.waitForLog("Current Stage is 1\n", std::chrono::seconds(60)))
        return false;
    std::this_thread::sleep_for(kSettle);
    // The program runs as a link in the run's folder; its libraries come from the build's.
    const std::string bin = binDir();
    *kinds = residentKinds(lobby.pid(), {lobby.folder() + "/", bin.substr(0, bin.rfind('/')) + "/lib/"});
    return lobby.stop();
}

bool residentOfPeer(const XvfbSession& xvfb, const std::string& page, ResidentKinds* kinds)
{
    const pid_t pid = spawnPeer(xvfb, {"--url", page, "--idle"});
    if (pid < 0)
        return false;
    std::this_thread::sleep_for(kSettle);
    *kinds = residentKinds(pid, {});
    int status = 0;
    endProgram(pid, &status, std::chrono::seconds(5));
    return kinds->total() > 0;
}

void printResident(const ResidentKinds& lobby, const ResidentKinds& peer)
{
    const auto line = [](const char* what, long a, long b) {
        std::printf("  %-44s %7.1f %7.1f %+7.1f\n", what, a / 1024.0, b / 1024.0, (a - b) / 1024.0);
    };
    std::printf("(information) resident at the settled hall, MiB: lobby, bare window with the same page, "
                "difference\n");
    line("main heap", lobby.heap, peer.heap);
    line("other anonymous memory", lobby.anonymous, peer.anonymous);
    line("the lobby's own program and libraries", lobby.own, peer.own);
    line("QtWebKit", lobby.webkit, peer.webkit);
    line("other Qt libraries and plug-ins", lobby.qt, peer.qt);
    line("fonts", lobby.fonts, peer.fonts);
    std::printf("  %-44s %7.1f %7.1f %+7.1f  (%d and %d shared libraries mapped)\n", "other shared libraries",
                lobby.libraries / 1024.0, peer.libraries / 1024.0, (lobby.libraries - peer.libraries) / 1024.0,
                lobby.libraryCount, peer.libraryCount);
    line("other mapped files", lobby.files, peer.files);
    line("total", lobby.total(), peer.total());
}

// Where the time outside the main thread's own work goes, for information: what each side's threads
// had done when its first paint was seen.
void printAtFirstPaint(const std::vector<Sample>& lobby, const std::vector<Sample>& peer)
{
    const auto figure = [](const std::vector<Sample>& runs, auto of) {
        std::vector<double> v;
        for (const Sample& s : runs)
            if (!s.threads.empty())
                v.push_back(of(s.threads));
        return median(v);
    };
    const auto ofMain = [](auto field) {
        return [field](const std::vector<ThreadFigures>& t) { return double(field(t.front())); };
    };
    const auto ofOthers = [](auto field) {
        return [field](const std::vector<ThreadFigures>& t) {
            double sum = 0;
            for (std::size_t k = 1; k < t.size(); ++k)
                sum += double(field(t[k]));
            return sum;
        };
    };
    const auto cpu = [](const ThreadFigures& t) { return t.cpuSeconds * 1e3; };
    const auto faults = [](const ThreadFigures& t) { return t.minorFaults; };
    const auto waits = [](const ThreadFigures& t) { return t.voluntarySwitches; };
    const auto count = [](const std::vector<ThreadFigures>& t) { return double(t.size()); };
    std::printf("(information) at the first paint, medians, lobby / bare window:\n");
    std::printf("  main thread: CPU %.0f / %.0f ms, page faults %.0f / %.0f, waits (voluntary switches) %.0f / %.0f\n",
                figure(lobby, ofMain(cpu)), figure(peer, ofMain(cpu)), figure(lobby, ofMain(faults)),
                figure(peer, ofMain(faults)), figure(lobby, ofMain(waits)), figure(peer, ofMain(waits)));
    std::printf("  other threads: %.0f / %.0f of them, CPU %.0f / %.0f ms, page faults %.0f / %.0f\n",
                figure(lobby, count) - 1, figure(peer, count) - 1, figure(lobby, ofOthers(cpu)),
                figure(peer, ofOthers(cpu)), figure(lobby, ofOthers(faults)), figure(peer, ofOthers(faults)));
}

void printRatio(const char* what, double ratio, double goal)
{
    std::printf("%-34s %6.3fx  (goal <= %.2fx: %s)\n", what, ratio, goal, ratio <= goal ? "met" : "not met");
}

} // namespace

int main(int argc, char** argv)
{
    const int runs = countOption(argc, argv, "--runs", 10);
    // LobbyRun lays the lobby out from the build's programs and the source tree's configuration.
    lobbyRunEnvironment();
    // Before Xvfb and every program start: they all inherit the programs' cores.
    const PollCore cores;
    pollCore = &cores;

    XvfbSession xvfb(1440, 900);
    if (!xvfb.up()) {
        std::printf("start-up: skipped, %s\n", xvfb.why().c_str());
        return 0;
    }
    const LiveScreen screen(xvfb.framePath());
    if (!screen.ok()) {
        std::fprintf(stderr, "start-up: cannot map the screen file\n");
        return 1;
    }
    // The peers load the page the lobby's hall loads, from a world of their own alike.
    peers::LocalWorld pageWorld;
    const std::string page = webBase(pageWorld.netIni()) + "web/home";
    std::vector<double> peerTimes, lobbyTimes, peerPeaks, lobbyPeaks, glTimes, glPeaks, peerCpu, lobbyCpu;
    std::vector<Sample> peerSamples, lobbySamples;
    // One of each first, untimed: the disk cache and the font cache warm for all alike.
    runPeer(xvfb, screen, page, false);
    runPeer(xvfb, screen, page, true);
    runLobby(xvfb, screen);
    for (int r = 0; r < runs; ++r) {
        const Sample peer = runPeer(xvfb, screen, page, false);
        const Sample lobby = runLobby(xvfb, screen);
        const Sample gl = runPeer(xvfb, screen, page, true);
        if (peer.seconds < 0 || lobby.seconds < 0 || gl.seconds < 0 || peer.peakKiB <= 0 || lobby.peakKiB <= 0 ||
            gl.peakKiB <= 0) {
            std::fprintf(stderr, "start-up: run %d failed (peer %.3f s, lobby %.3f s, GL peer %.3f s)\n", r + 1,
                         peer.seconds, lobby.seconds, gl.seconds);
            return 1;
        }
        peerTimes.push_back(peer.seconds);
        peerCpu.push_back(peer.cpuSeconds);
        lobbyCpu.push_back(lobby.cpuSeconds);
        lobbyTimes.push_back(lobby.seconds);
        glTimes.push_back(gl.seconds);
        peerPeaks.push_back(double(peer.peakKiB));
        lobbyPeaks.push_back(double(lobby.peakKiB));
        glPeaks.push_back(double(gl.peakKiB));
        peerSamples.push_back(peer);
        lobbySamples.push_back(lobby);
    }
    const double peerTime = median(peerTimes), lobbyTime = median(lobbyTimes), glTime = median(glTimes);
    const double peerPeak = median(peerPeaks), lobbyPeak = median(lobbyPeaks), glPeak = median(glPeaks);
    std::printf("load average at the end: %s\n", loadAverage().c_str());
    std::printf("screen poll: %s\n", cores.split() ? "on a core of its own, the programs on the others"
                                                    : "one core only, shared with the programs");
    std::printf("start-up to first paint, median of %d: lobby %.1f ms, bare Qt + QtWebKit window %.1f ms "
                "(with the GL integration %.1f ms)\n",
                runs, lobbyTime * 1e3, peerTime * 1e3, glTime * 1e3);
    std::printf("peak memory (wait4), median of %d: lobby to the main hall %.1f MiB, bare window with the same "
                "page %.1f MiB (with the GL integration %.1f MiB)\n",
                runs, lobbyPeak / 1024, peerPeak / 1024, glPeak / 1024);
    printRatio("start-up time, lobby / bare", lobbyTime / peerTime, kTimeGoal);
    // Wall time bends with the machine's load; the CPU spent up to the first paint much less so.
    std::printf("(information) CPU time up to the first paint (every thread, nanosecond clocks), median of %d: "
                "lobby %.1f ms, bare window %.1f ms, %.3fx\n",
                runs, median(lobbyCpu) * 1e3, median(peerCpu) * 1e3, median(lobbyCpu) / median(peerCpu));
    printAtFirstPaint(lobbySamples, peerSamples);
    printRatio("peak memory, lobby / bare (guard)", lobbyPeak / peerPeak, kMemoryGoal);
    ResidentKinds lobbyKinds, peerKinds;
    if (residentAtHall(xvfb, &lobbyKinds) && residentOfPeer(xvfb, page, &peerKinds))
        printResident(lobbyKinds, peerKinds);
    else
        std::printf("(information) resident memory by kind: not read (a run failed)\n");
    std::printf("(information) against the bare window with the GL integration: time %.3fx, memory %.3fx\n",
                lobbyTime / glTime, lobbyPeak / glPeak);
    return 0;
}
