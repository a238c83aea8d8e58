#pragma once
// One run of the real lobby program in a private folder: its own copy of the executable (so
// its log is its own), a private configuration pointing at a local world, the fake launcher
// component, and the fake game client as the game (game/qor_game).
#include <chrono>
#include <string>
#include <utility>
#include <vector>
#include <sys/types.h>

struct rusage;

class LobbyRun
{
public:
    // netIni: the server lines of the world to play against; program: the executable of the
    // build folder to run (QorLobbyDriven takes steps on its standard input, see drive).
    explicit LobbyRun(const std::string& netIni, const std::string& program = "QorLobby");
    ~LobbyRun();
    LobbyRun(const LobbyRun&) = delete;
    LobbyRun& operator=(const LobbyRun&) = delete;

    // Before start: one key of common.ini set, and a variable for the program's environment
    // (the game clients it starts inherit it).
    void setCommon(const std::string& key, const std::string& value);
    void setEnv(const std::string& name, const std::string& value);

    bool start();
    // One step for the driven program (a line on its standard input).
    bool drive(const std::string& step);
    pid_t pid() const { return pid_; }
    // Asks the lobby to end (SIGTERM), then kills it when it does not end in time. True when it
    // ended by itself and exited; usage (optional) gets what wait4 reports of the run.
    bool stop(struct rusage* usage = nullptr);
    // Ends the lobby at once (SIGKILL), as a crash would.
    void kill();
    // Waits for a lobby that quits by itself, then reaps it. True when it exited in time (not by
    // a signal); usage (optional) gets what wait4 reports of the run.
    bool waitForExit(std::chrono::seconds timeout, struct rusage* usage = nullptr);

    // The whole log, the rolled-over files first.
    std::string log() const;
    // Waits until the log holds the text.
    bool waitForLog(const std::string& text, std::chrono::seconds timeout) const;
    const std::string& folder() const { return folder_; }

private:
    std::string folder_;
    std::string common_;
    std::vector<std::pair<std::string, std::string>> env_;
    pid_t pid_ = -1;
    int input_ = -1; // the write end of the program's standard input
};
