#pragma once
// One run of the real lobby program in a private folder: its own copy of the executable (so
// its log is its own), a private configuration pointing at a local world, and the fake
// launcher component.
#include <chrono>
#include <string>
#include <sys/types.h>

class LobbyRun
{
public:
    // netIni: the server lines of the world to play against.
    explicit LobbyRun(const std::string& netIni);
    ~LobbyRun();
    LobbyRun(const LobbyRun&) = delete;
    LobbyRun& operator=(const LobbyRun&) = delete;

    bool start();
    // Asks the lobby to end (SIGTERM), then kills it when it does not end in time.
    void stop();

    std::string log() const;
    // Waits until the log holds the text.
    bool waitForLog(const std::string& text, std::chrono::seconds timeout) const;
    const std::string& folder() const { return folder_; }

private:
    std::string folder_;
    pid_t pid_ = -1;
};
