#pragma once
// The X side of a test on Xvfb: where a program's window lies and a real click on it, through
// xdotool (XTest events go through the server like a person's mouse, so every layer in between
// sees them). Skip when xdotoolPath() is empty.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "support/ScreenPicture.h"

extern char** environ;

namespace xtool {

inline std::string xdotoolPath()
{
    for (const char* p : {"/usr/bin/xdotool", "/usr/local/bin/xdotool"})
        if (access(p, X_OK) == 0)
            return p;
    return std::string();
}

// Runs xdotool with the arguments on the display ("DISPLAY=:N"); its standard output, or
// nothing when it failed or did not end within the limit.
inline std::string run(const std::string& displayEnv, const std::vector<std::string>& args, bool* ok = nullptr,
                       std::chrono::milliseconds limit = std::chrono::seconds(10))
{
    if (ok)
        *ok = false;
    const std::string program = xdotoolPath();
    if (program.empty())
        return std::string();
    std::vector<std::string> vars;
    for (char** e = environ; *e; ++e)
        if (std::string(*e).compare(0, 8, "DISPLAY=") != 0)
            vars.push_back(*e);
    vars.push_back(displayEnv);
    std::vector<char*> envp;
    for (std::string& v : vars)
        envp.push_back(&v[0]);
    envp.push_back(nullptr);
    std::vector<std::string> all = {program};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all)
        argv.push_back(&a[0]);
    argv.push_back(nullptr);

    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0)
        return std::string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (rc != 0) {
        close(out[0]);
        return std::string();
    }
    std::string text;
    const auto end = std::chrono::steady_clock::now() + limit;
    pollfd pfd{out[0], POLLIN, 0};
    bool eof = false;
    while (!eof && std::chrono::steady_clock::now() < end) {
        if (poll(&pfd, 1, 50) <= 0)
            continue;
        char buf[512];
        const ssize_t n = read(out[0], buf, sizeof buf);
        if (n <= 0)
            eof = true;
        else
            text.append(buf, std::size_t(n));
    }
    close(out[0]);
    int status = 0;
    if (!eof)
        kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    if (ok)
        *ok = eof && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return text;
}

// The largest visible top-level window of the process, in screen coordinates.
inline bool findWindow(const std::string& displayEnv, pid_t pid, PixelRect* where)
{
    std::istringstream ids(run(displayEnv, {"search", "--onlyvisible", "--pid", std::to_string(pid)}));
    std::string id;
    long best = 0;
    while (ids >> id) {
        bool ok = false;
        std::istringstream shell(run(displayEnv, {"getwindowgeometry", "--shell", id}, &ok));
        if (!ok)
            continue;
        PixelRect r;
        std::string line;
        while (std::getline(shell, line)) {
            const auto eq = line.find('=');
            if (eq == std::string::npos)
                continue;
            const std::string key = line.substr(0, eq);
            const int value = std::atoi(line.c_str() + eq + 1);
            if (key == "X")
                r.x = value;
            else if (key == "Y")
                r.y = value;
            else if (key == "WIDTH")
                r.width = value;
            else if (key == "HEIGHT")
                r.height = value;
        }
        if (long(r.width) * r.height > best) {
            best = long(r.width) * r.height;
            *where = r;
        }
    }
    return best > 0;
}

// A left click at the screen position: the pointer moves there, then presses and releases.
inline bool click(const std::string& displayEnv, int x, int y)
{
    bool ok = false;
    run(displayEnv, {"mousemove", std::to_string(x), std::to_string(y), "click", "1"}, &ok);
    return ok;
}

// Types the text on the keyboard into whatever has the focus, one key at a time.
inline bool type(const std::string& displayEnv, const std::string& text)
{
    bool ok = false;
    run(displayEnv, {"type", "--delay", "60", text}, &ok);
    return ok;
}

} // namespace xtool
