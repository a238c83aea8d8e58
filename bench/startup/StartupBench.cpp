// Start-up to the shown main window: the lobby (against the local world) and a bare Qt 5 +
// QtWebKit program with a web view in a window of the same size, run in turns on one Xvfb display.
// Each start is timed from exec to its window's first paint, read the same way for both: the
// moment Xvfb's screen file first differs from the empty screen. Peak memory is what wait4 reports:
// for the lobby, run up to the signed-in main hall and then ended with SIGTERM; for the peer, run
// until it ends by itself after its first paint. Medians of ten runs each (--runs N to change).
#include <fcntl.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "LobbyRun.h"
#include "LocalWorld.h"
#include "support/XvfbSession.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

const double kTimeGoal = 1.25;
const double kMemoryGoal = 1.2;

// The live screen of Xvfb: the server maps the file, so a mapping of our own sees every frame.
class LiveScreen
{
public:
    explicit LiveScreen(const std::string& path)
    {
        const int fd = open(path.c_str(), O_RDONLY);
        struct stat st;
        if (fd >= 0 && fstat(fd, &st) == 0 && st.st_size > 0) {
            size_ = std::size_t(st.st_size);
            void* p = mmap(nullptr, size_, PROT_READ, MAP_SHARED, fd, 0);
            data_ = p == MAP_FAILED ? nullptr : static_cast<const char*>(p);
        }
        if (fd >= 0)
            close(fd);
    }
    ~LiveScreen()
    {
        if (data_)
            munmap(const_cast<char*>(data_), size_);
    }
    bool ok() const { return data_ != nullptr; }
    std::vector<char> copy() const { return std::vector<char>(data_, data_ + size_); }
    bool differsFrom(const std::vector<char>& before) const
    {
        return before.size() != size_ || std::memcmp(before.data(), data_, size_) != 0;
    }

private:
    const char* data_ = nullptr;
    std::size_t size_ = 0;
};

// The screen once it has rested for a moment: what an earlier run left (the pointer drawn into the
// frame, the root repainted after a window went) is part of the empty screen of the next run.
std::vector<char> restingScreen(const LiveScreen& screen)
{
    std::vector<char> last = screen.copy();
    auto stillSince = Clock::now();
    const auto end = Clock::now() + std::chrono::seconds(20);
    while (Clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (screen.differsFrom(last)) {
            last = screen.copy();
            stillSince = Clock::now();
        } else if (Clock::now() - stillSince > std::chrono::milliseconds(300)) {
            break;
        }
    }
    return last;
}

// Seconds from the call until the screen first differs from the empty one; negative on timeout.
double untilFirstPaint(const LiveScreen& screen, const std::vector<char>& empty, Clock::time_point t0)
{
    const auto end = t0 + std::chrono::seconds(60);
    while (Clock::now() < end) {
        if (screen.differsFrom(empty))
            return std::chrono::duration<double>(Clock::now() - t0).count();
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    return -1;
}

struct Sample
{
    double seconds = -1;
    long peakKiB = -1;
};

std::string binDir()
{
    char path[4096];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0)
        return ".";
    std::string exe(path, std::size_t(n));
    return exe.substr(0, exe.rfind('/'));
}

Sample runPeer(const XvfbSession& xvfb, const LiveScreen& screen)
{
    Sample s;
    const std::vector<char> empty = restingScreen(screen);
    const std::string program = binDir() + "/startup_peer_window";
    std::vector<std::string> vars;
    for (char** e = environ; *e; ++e) {
        const std::string v = *e;
        if (v.compare(0, 8, "DISPLAY=") != 0 && v.compare(0, 16, "QT_QPA_PLATFORM=") != 0)
            vars.push_back(v);
    }
    vars.push_back(xvfb.displayEnv());
    vars.push_back("QT_QPA_PLATFORM=xcb");
    std::vector<char*> envp;
    for (std::string& v : vars)
        envp.push_back(&v[0]);
    envp.push_back(nullptr);
    std::vector<char*> argv = {const_cast<char*>(program.c_str()), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const auto t0 = Clock::now();
    const int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0)
        return s;
    s.seconds = untilFirstPaint(screen, empty, t0);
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
    s.seconds = untilFirstPaint(screen, empty, t0);
    const bool signedIn = lobby.waitForLog("Current Stage is 1\n", std::chrono::seconds(60));
    struct rusage usage;
    if (lobby.stop(&usage) && signedIn)
        s.peakKiB = usage.ru_maxrss;
    else
        s.seconds = -1;
    return s;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void printRatio(const char* what, double ratio, double goal)
{
    std::printf("%-34s %6.3fx  (goal <= %.2fx: %s)\n", what, ratio, goal, ratio <= goal ? "met" : "not met");
}

} // namespace

int main(int argc, char** argv)
{
    int runs = 10;
    for (int k = 1; k + 1 < argc; ++k)
        if (std::string(argv[k]) == "--runs")
            runs = std::max(1, std::atoi(argv[k + 1]));
    // LobbyRun lays the lobby out from the build's programs and the source tree's configuration.
    setenv("LOBBY_TEST_BIN_DIR", binDir().c_str(), 1);
    setenv("LOBBY_TEST_SOURCE_DIR", LOBBY_SOURCE_DIR, 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);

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
    std::vector<double> peerTimes, lobbyTimes, peerPeaks, lobbyPeaks;
    // One of each first, untimed: the disk cache and the font cache warm for both alike.
    runPeer(xvfb, screen);
    runLobby(xvfb, screen);
    for (int r = 0; r < runs; ++r) {
        const Sample peer = runPeer(xvfb, screen);
        const Sample lobby = runLobby(xvfb, screen);
        if (peer.seconds < 0 || lobby.seconds < 0 || peer.peakKiB <= 0 || lobby.peakKiB <= 0) {
            std::fprintf(stderr, "start-up: run %d failed (peer %.3f s, lobby %.3f s)\n", r + 1, peer.seconds,
                         lobby.seconds);
            return 1;
        }
        peerTimes.push_back(peer.seconds);
        lobbyTimes.push_back(lobby.seconds);
        peerPeaks.push_back(double(peer.peakKiB));
        lobbyPeaks.push_back(double(lobby.peakKiB));
    }
    const double peerTime = median(peerTimes), lobbyTime = median(lobbyTimes);
    const double peerPeak = median(peerPeaks), lobbyPeak = median(lobbyPeaks);
    std::printf("start-up to first paint, median of %d: lobby %.1f ms, bare Qt + QtWebKit window %.1f ms\n", runs,
                lobbyTime * 1e3, peerTime * 1e3);
    std::printf("peak memory (wait4), median of %d: lobby to the main hall %.1f MiB, bare window %.1f MiB\n", runs,
                lobbyPeak / 1024, peerPeak / 1024);
    printRatio("start-up time, lobby / bare", lobbyTime / peerTime, kTimeGoal);
    printRatio("peak memory, lobby / bare", lobbyPeak / peerPeak, kMemoryGoal);
    return 0;
}
