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

    // The whole log, the rolled-over files first. Each call reads only what the lobby wrote since
    // the last (the log rolls over at 2 MB): a long run's looks do not parse it all again.
    std::string log() const;
    // Where the log ends now: a mark for logSince and waitForLog.
    size_t logMark() const;
    // The log from the mark on.
    std::string logSince(size_t mark) const;
    // Waits until the log (from the mark on) holds the text.
    bool waitForLog(const std::string& text, std::chrono::seconds timeout, size_t from = 0) const;
    const std::string& folder() const { return folder_; }

private:
    std::string folder_;
    std::string common_;
    std::vector<std::pair<std::string, std::string>> env_;
    // Appends what the log files gained since the last read to read_.
    void readLog() const;

    pid_t pid_ = -1;
    int input_ = -1; // the write end of the program's standard input
    // The log read so far, and where its newest file was left: that file's identity and length read.
    mutable std::string read_;
    mutable dev_t readDev_ = 0;
    mutable ino_t readIno_ = 0;
    mutable off_t readUpTo_ = 0;
};
