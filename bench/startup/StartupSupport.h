#pragma once
// What the start-up and idle benchmarks share: the live screen of Xvfb, the peer window started
// on it, and the process figures read from /proc.
#include <dirent.h>
#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/XvfbSession.h"

extern char** environ;

namespace startupbench {

using Clock = std::chrono::steady_clock;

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
    LiveScreen(const LiveScreen&) = delete;
    LiveScreen& operator=(const LiveScreen&) = delete;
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

// The screen poll's own core: the last core this process may use is kept for the poll, the
// programs it starts (which inherit the starting thread's cores) get the others. A poll comparing
// megabytes every half millisecond on the program's own cores would slow the start it times.
// With a single core there is nothing to split and both share it, as before.
class PollCore
{
public:
    PollCore()
    {
        CPU_ZERO(&all_);
        if (sched_getaffinity(0, sizeof all_, &all_) != 0 || CPU_COUNT(&all_) < 2)
            return;
        int last = -1;
        for (int c = 0; c < CPU_SETSIZE; ++c)
            if (CPU_ISSET(c, &all_))
                last = c;
        programs_ = all_;
        CPU_CLR(last, &programs_);
        CPU_ZERO(&poll_);
        CPU_SET(last, &poll_);
        split_ = true;
        forPrograms();
    }
    bool split() const { return split_; }
    // Before starting a program: it inherits these cores.
    void forPrograms() const
    {
        if (split_)
            sched_setaffinity(0, sizeof programs_, &programs_);
    }
    // While polling the screen.
    void forPoll() const
    {
        if (split_)
            sched_setaffinity(0, sizeof poll_, &poll_);
    }

private:
    cpu_set_t all_;
    cpu_set_t programs_;
    cpu_set_t poll_;
    bool split_ = false;
};

// The screen once it has rested for a moment: what an earlier run left (the pointer drawn into the
// frame, the root repainted after a window went) is part of the empty screen of the next run.
inline std::vector<char> restingScreen(const LiveScreen& screen)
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

// Seconds from t0 until the screen first differs from the empty one; negative on timeout.
inline double untilFirstPaint(const LiveScreen& screen, const std::vector<char>& empty, Clock::time_point t0)
{
    const auto end = t0 + std::chrono::seconds(60);
    while (Clock::now() < end) {
        if (screen.differsFrom(empty))
            return std::chrono::duration<double>(Clock::now() - t0).count();
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    return -1;
}

inline std::string binDir()
{
    char path[4096];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0)
        return ".";
    std::string exe(path, std::size_t(n));
    return exe.substr(0, exe.rfind('/'));
}

// Starts the bare peer window on the Xvfb display with the given arguments; -1 on failure.
inline pid_t spawnPeer(const XvfbSession& xvfb, const std::vector<std::string>& args)
{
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
    std::vector<std::string> argStore = args;
    std::vector<char*> argv = {const_cast<char*>(program.c_str())};
    for (std::string& a : argStore)
        argv.push_back(&a[0]);
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

// The page base of the local world's web server, from its server lines.
inline std::string webBase(const std::string& netIni)
{
    std::istringstream in(netIni);
    std::string line;
    bool web = false;
    while (std::getline(in, line)) {
        if (!line.empty() && line[0] == '[')
            web = line == "[web]";
        else if (web && line.compare(0, 9, "base_url=") == 0)
            return line.substr(9);
    }
    return "";
}

// A thread's CPU time in nanoseconds from its /proc schedstat file (the scheduler's own count);
// negative where the kernel keeps none.
inline double schedCpuSeconds(const std::string& schedstatPath)
{
    std::ifstream in(schedstatPath);
    unsigned long long ns = 0;
    if (!(in >> ns))
        return -1;
    return double(ns) * 1e-9;
}

// The fields of a /proc stat file the benchmarks read: the command, minor faults and CPU time
// (whole clock ticks: the figures below read nanoseconds where the kernel gives them).
struct StatFields
{
    bool read = false;
    std::string name;
    long minorFaults = 0;
    double cpuSeconds = 0;
};

inline StatFields readStat(const std::string& path)
{
    StatFields f;
    std::ifstream statFile(path);
    std::string stat((std::istreambuf_iterator<char>(statFile)), std::istreambuf_iterator<char>());
    // The fields after the command (which may hold spaces) start after its closing parenthesis.
    const std::size_t open = stat.find('('), close = stat.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close < open)
        return f;
    f.name = stat.substr(open + 1, close - open - 1);
    std::istringstream fields(stat.substr(close + 2));
    std::string field;
    unsigned long long utime = 0;
    for (int i = 3; fields >> field; ++i) {
        if (i == 10)
            f.minorFaults = std::atol(field.c_str());
        else if (i == 14)
            utime = std::stoull(field);
        else if (i == 15) {
            f.cpuSeconds = double(utime + std::stoull(field)) / double(sysconf(_SC_CLK_TCK));
            f.read = true;
            break;
        }
    }
    return f;
}

// A thread's voluntary (waits: a lock, a poll, a futex) and involuntary (taken off its core)
// context switches, from its /proc status file; -1 where not read.
struct SwitchCounts
{
    long long voluntary = -1;
    long long involuntary = -1;
};

inline SwitchCounts readSwitches(const std::string& statusPath)
{
    SwitchCounts c;
    std::ifstream status(statusPath);
    std::string line;
    while (std::getline(status, line)) {
        if (line.compare(0, 24, "voluntary_ctxt_switches:") == 0)
            c.voluntary = std::atoll(line.c_str() + 24);
        else if (line.compare(0, 27, "nonvoluntary_ctxt_switches:") == 0)
            c.involuntary = std::atoll(line.c_str() + 27);
    }
    return c;
}

// What /proc says of a process: its GUI (main) thread's voluntary context switches, and the CPU
// time of all its threads.
struct ProcFigures
{
    long long guiWakeUps = -1;
    double cpuSeconds = -1;
};

inline ProcFigures procFigures(pid_t pid)
{
    ProcFigures f;
    const std::string proc = "/proc/" + std::to_string(pid);
    f.guiWakeUps = readSwitches(proc + "/task/" + std::to_string(pid) + "/status").voluntary;
    // The process's CPU clock, every thread, in nanoseconds; clock ticks where it cannot be read.
    clockid_t clock;
    timespec t;
    if (clock_getcpuclockid(pid, &clock) == 0 && clock_gettime(clock, &t) == 0) {
        f.cpuSeconds = double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
        return f;
    }
    const StatFields stat = readStat(proc + "/stat");
    if (stat.read)
        f.cpuSeconds = stat.cpuSeconds;
    return f;
}

// What each thread of a process has done so far, from /proc/<pid>/task: the figures of the cost
// outside the main thread's own work (other threads, page faults, waits).
struct ThreadFigures
{
    int tid = 0;
    std::string name;
    double cpuSeconds = 0;
    long minorFaults = 0;
    long voluntarySwitches = 0;   // waits: a lock, a poll, a futex
    long involuntarySwitches = 0; // taken off its core
};

inline std::vector<ThreadFigures> threadFigures(pid_t pid)
{
    std::vector<ThreadFigures> all;
    const std::string task = "/proc/" + std::to_string(pid) + "/task/";
    std::vector<int> tids;
    if (DIR* dir = opendir(task.c_str())) {
        while (dirent* e = readdir(dir))
            if (e->d_name[0] != '.')
                tids.push_back(std::atoi(e->d_name));
        closedir(dir);
    }
    std::sort(tids.begin(), tids.end());
    for (int tid : tids) {
        const std::string base = task + std::to_string(tid);
        const StatFields stat = readStat(base + "/stat");
        if (!stat.read) // the thread ended meanwhile
            continue;
        ThreadFigures f;
        f.tid = tid;
        f.name = stat.name;
        const double ns = schedCpuSeconds(base + "/schedstat");
        f.cpuSeconds = ns >= 0 ? ns : stat.cpuSeconds;
        f.minorFaults = stat.minorFaults;
        const SwitchCounts switches = readSwitches(base + "/status");
        f.voluntarySwitches = long(std::max(0LL, switches.voluntary));
        f.involuntarySwitches = long(std::max(0LL, switches.involuntary));
        all.push_back(f);
    }
    return all;
}

// Resident memory of a process by kind, from /proc/<pid>/smaps (KiB): where a peak lies.
struct ResidentKinds
{
    long heap = 0;       // the main heap
    long anonymous = 0;  // other anonymous memory: thread heaps, large blocks, stacks
    long own = 0;        // mapped from the given folders (the lobby's program and libraries)
    long webkit = 0;     // QtWebKit
    long qt = 0;         // the other Qt libraries and plug-ins
    long fonts = 0;
    long libraries = 0;  // every other shared library
    long files = 0;      // every other mapped file (the X server's shared frame, resource packs, caches)
    int libraryCount = 0;
    long total() const { return heap + anonymous + own + webkit + qt + fonts + libraries + files; }
};

inline ResidentKinds residentKinds(pid_t pid, const std::vector<std::string>& ownFolders)
{
    ResidentKinds k;
    std::ifstream in("/proc/" + std::to_string(pid) + "/smaps");
    std::string line, name;
    std::set<std::string> libraries;
    long* into = nullptr;
    while (std::getline(in, line)) {
        const std::size_t dash = line.find('-');
        if (dash != std::string::npos && dash > 0 && line.find_first_not_of("0123456789abcdef") == dash) {
            // "start-end perms offset dev inode   path": the path is what follows the inode.
            std::istringstream fields(line);
            std::string range, perms, offset, dev, inode;
            fields >> range >> perms >> offset >> dev >> inode;
            std::getline(fields, name);
            name.erase(0, name.find_first_not_of(' '));
            const auto has = [&](const char* part) { return name.find(part) != std::string::npos; };
            const bool own = std::any_of(ownFolders.begin(), ownFolders.end(), [&](const std::string& f) {
                return !f.empty() && name.compare(0, f.size(), f) == 0;
            });
            if (name == "[heap]")
                into = &k.heap;
            else if (name.empty() || name[0] == '[')
                into = &k.anonymous;
            else if (own)
                into = &k.own;
            else if (has("libQt5WebKit"))
                into = &k.webkit;
            else if (has("libQt5") || has("/qt5/plugins/"))
                into = &k.qt;
            else if (has("/fonts/"))
                into = &k.fonts;
            else if (has(".so"))
                into = &k.libraries;
            else
                into = &k.files;
            if (has(".so"))
                libraries.insert(name);
        } else if (into && line.compare(0, 4, "Rss:") == 0) {
            *into += std::atol(line.c_str() + 4);
        }
    }
    k.libraryCount = int(libraries.size());
    return k;
}

// The value of "--name N" on the command line, at least 1; the fallback without it.
inline int countOption(int argc, char** argv, const char* name, int fallback)
{
    int value = fallback;
    for (int k = 1; k + 1 < argc; ++k)
        if (std::strcmp(argv[k], name) == 0)
            value = std::max(1, std::atoi(argv[k + 1]));
    return value;
}

// What the lobby's runs need: its programs beside this one, the source tree's configuration, and
// no sound device.
inline void lobbyRunEnvironment()
{
    setenv("LOBBY_TEST_BIN_DIR", binDir().c_str(), 1);
    setenv("LOBBY_TEST_SOURCE_DIR", LOBBY_SOURCE_DIR, 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
}

inline double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

inline std::string loadAverage()
{
    std::ifstream in("/proc/loadavg");
    std::string one, five, fifteen;
    in >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

} // namespace startupbench
