#pragma once
// A private Xvfb server for one test, its screen kept in a file (read it with XwdImage), and
// a helper to start a program on it. Skips cleanly where Xvfb is not installed.
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include <boost/filesystem.hpp>

#include "support/SpawnProgram.h"
#include "support/XwdReader.h"

// Ends a child: SIGTERM, then SIGKILL after the limit. True when it ended by itself in time.
inline bool endProgram(pid_t pid, int* status, std::chrono::milliseconds limit)
{
    kill(pid, SIGTERM);
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (waitpid(pid, status, WNOHANG) == pid)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(pid, SIGKILL);
    waitpid(pid, status, 0);
    return false;
}

class XvfbSession
{
public:
    // width x height x 24 on a display number of its own.
    XvfbSession(int width, int height)
    {
        for (const char* p : {"/usr/bin/Xvfb", "/usr/local/bin/Xvfb"})
            if (access(p, X_OK) == 0)
                xvfb_ = p;
        if (xvfb_.empty()) {
            why_ = "Xvfb is not installed";
            return;
        }
        dir_ = (boost::filesystem::temp_directory_path() / boost::filesystem::unique_path("xvfb-%%%%-%%%%")).string();
        boost::filesystem::create_directories(dir_);
        // The server picks a free display and writes its number to the pipe: other test runs on
        // the same machine hold displays of their own.
        int fds[2];
        if (pipe(fds) != 0) {
            why_ = "no pipe for Xvfb";
            return;
        }
        server_ = spawnProgram({xvfb_, "-displayfd", std::to_string(fds[1]), "-screen", "0",
                                std::to_string(width) + "x" + std::to_string(height) + "x24", "-fbdir", dir_,
                                "-nolisten", "tcp", "-br", "-noreset"},
                               "", {});
        close(fds[1]);
        std::string number;
        pollfd pfd{fds[0], POLLIN, 0};
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < end && number.find('\n') == std::string::npos) {
            if (poll(&pfd, 1, 100) <= 0)
                continue;
            char buf[16];
            const ssize_t n = read(fds[0], buf, sizeof buf);
            if (n <= 0)
                break;
            number.append(buf, std::size_t(n));
        }
        close(fds[0]);
        if (number.find('\n') == std::string::npos) {
            why_ = "Xvfb did not start";
            return;
        }
        display_ = std::stoi(number);
        while (std::chrono::steady_clock::now() < end && access(framePath().c_str(), R_OK) != 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (access(framePath().c_str(), R_OK) != 0)
            why_ = "Xvfb did not write its screen on :" + std::to_string(display_);
    }
    ~XvfbSession()
    {
        if (server_ > 0) {
            int status = 0;
            endProgram(server_, &status, std::chrono::seconds(10));
        }
        if (!dir_.empty()) {
            boost::system::error_code ec;
            boost::filesystem::remove_all(dir_, ec);
        }
    }
    XvfbSession(const XvfbSession&) = delete;
    XvfbSession& operator=(const XvfbSession&) = delete;

    bool up() const { return why_.empty(); }
    // Why the server is not up, for GTEST_SKIP.
    const std::string& why() const { return why_; }
    std::string displayEnv() const { return "DISPLAY=:" + std::to_string(display_); }
    std::string framePath() const { return dir_ + "/Xvfb_screen0"; }
    XwdImage screen() const { return XwdImage::read(framePath()); }
    // The server's process, for benchmarks that count its CPU time.
    pid_t serverPid() const { return server_; }

private:
    std::string xvfb_;
    std::string dir_;
    std::string why_;
    int display_ = 0;
    pid_t server_ = -1;
};
