// Stand-alone fake game client, as the lobby starts it: "-lobbyport N" among the lobby's
// arguments (or the port alone as the first argument). It connects to the local link, asks for
// the loading player list, reports the start and the loading finished, then, by its plan:
//   finish  the match end (won) and back to the lobby, then waits for the lobby to close the
//           link (at most a second) before it exits;
//   crash   ends at once by SIGKILL, in the middle of the match;
//   stay    stays in the match until it is ended from outside;
//   hold    stays in the match until SIGUSR1, then goes on as finish.
// FAKE_GAME_CLIENT_PLAN holds the plans of successive launches, comma-separated (default
// finish); FAKE_GAME_CLIENT_RECORD names a file that gets one line per launch: the process id,
// the received player list in hex and every argument, tab-separated. The launch's place in the
// plan is the number of lines the file held before. FAKE_GAME_CLIENT_MATCH sets the match id
// (comma-separated: one per launch, the last for the launches after); without it each launch
// plays a match of its own, numbered from 1 by its place (1 for every launch without a record).
// FAKE_GAME_CLIENT_FDS names a file that gets one line per launch: the descriptors the client
// was started with, each as number=target, tab-separated.
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "FakeGameClient.h"

namespace {

std::string env(const char* name)
{
    const char* v = std::getenv(name);
    return v ? v : "";
}

std::string hex(const std::vector<char>& bytes)
{
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (char c : bytes)
    {
        out += digits[(static_cast<unsigned char>(c) >> 4) & 0xF];
        out += digits[static_cast<unsigned char>(c) & 0xF];
    }
    return out;
}

std::vector<std::string> split(const std::string& text, char separator)
{
    std::vector<std::string> out;
    std::string piece;
    std::istringstream in(text);
    while (std::getline(in, piece, separator))
        out.push_back(piece);
    return out;
}

int linesIn(const std::string& path)
{
    std::ifstream in(path);
    std::string line;
    int n = 0;
    while (std::getline(in, line))
        ++n;
    return n;
}

// The descriptors open at start (the listing's own aside), as "n=target" in ascending order.
std::string openDescriptors()
{
    std::vector<int> fds;
    DIR* dir = ::opendir("/proc/self/fd");
    if (!dir)
        return "unreadable";
    while (dirent* e = ::readdir(dir))
    {
        if (e->d_name[0] < '0' || e->d_name[0] > '9')
            continue;
        const int fd = std::atoi(e->d_name);
        if (fd != ::dirfd(dir))
            fds.push_back(fd);
    }
    ::closedir(dir);
    std::sort(fds.begin(), fds.end());
    std::string out;
    for (int fd : fds)
    {
        char target[512] = {};
        const std::string link = "/proc/self/fd/" + std::to_string(fd);
        const ssize_t n = ::readlink(link.c_str(), target, sizeof target - 1);
        if (!out.empty())
            out += '\t';
        out += std::to_string(fd) + "=" + (n > 0 ? std::string(target, static_cast<size_t>(n)) : "?");
    }
    return out;
}

void appendLine(const std::string& path, const std::string& text)
{
    // One write in append mode: a line is never interleaved with another launch's.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0)
        return;
    const ssize_t n = ::write(fd, text.data(), text.size());
    (void)n;
    ::close(fd);
}

} // namespace

int main(int argc, char** argv)
{
    int port = 0;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string(argv[i]) == "-lobbyport")
            port = std::atoi(argv[i + 1]);
    if (port == 0 && argc > 1)
        port = std::atoi(argv[1]);
    if (port <= 0 || port > 65535)
    {
        std::cerr << "usage: fake_game_client <port> | ... -lobbyport <port> ..." << std::endl;
        return 2;
    }
    // Blocked from the start, so a SIGUSR1 sent as soon as the launch is recorded is kept for hold.
    sigset_t release;
    sigemptyset(&release);
    sigaddset(&release, SIGUSR1);
    sigprocmask(SIG_BLOCK, &release, nullptr);
    const std::string fdsPath = env("FAKE_GAME_CLIENT_FDS");
    if (!fdsPath.empty())
        appendLine(fdsPath, openDescriptors() + "\n");
    const std::string recordPath = env("FAKE_GAME_CLIENT_RECORD");
    const int launch = recordPath.empty() ? 0 : linesIn(recordPath);
    const std::vector<std::string> plans = split(env("FAKE_GAME_CLIENT_PLAN"), ',');
    const std::string plan = launch < static_cast<int>(plans.size()) ? plans[static_cast<size_t>(launch)] : "finish";
    const std::vector<std::string> matches = split(env("FAKE_GAME_CLIENT_MATCH"), ',');
    const std::string matchText = launch < static_cast<int>(matches.size()) ? matches[static_cast<size_t>(launch)]
                                  : matches.empty()                        ? std::string()
                                                                            : matches.back();
    const uint32_t matchId = !matchText.empty() ? static_cast<uint32_t>(std::strtoul(matchText.c_str(), nullptr, 10))
                             : matches.empty()  ? static_cast<uint32_t>(launch + 1)
                                                : 1;

    peers::FakeGameClient client;
    bool ok = client.connect(static_cast<uint16_t>(port)) && client.requestPlayerList();
    const std::vector<char> players = ok ? client.readFrame() : std::vector<char>();
    if (!recordPath.empty())
    {
        std::ostringstream line;
        line << ::getpid() << '\t' << hex(players);
        for (int i = 1; i < argc; ++i)
            line << '\t' << argv[i];
        line << '\n';
        // One write in append mode: a line is never interleaved with another launch's.
        const int fd = ::open(recordPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (fd >= 0)
        {
            const std::string text = line.str();
            ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) && ok;
            ::close(fd);
        }
    }
    if (!ok || players.empty())
        return 1;
    if (!client.sendMatchInfo(0) || !client.sendMatchInfo(1, matchId))
        return 1;
    if (plan == "crash")
        ::kill(::getpid(), SIGKILL);
    if (plan == "stay")
    {
        for (;;)
            ::pause();
    }
    if (plan == "hold")
    {
        int received = 0;
        sigwait(&release, &received);
    }
    if (!client.sendMatchInfo(2, matchId, 1) || !client.sendMatchInfo(3, matchId))
        return 1;
    // The lobby takes the report before it hears that the process ended.
    client.readFrame(std::chrono::seconds(1));
    client.close();
    return 0;
}
