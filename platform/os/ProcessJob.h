#pragma once
// A job in which child programs run: each child leads its own process group, dies with the lobby
// (parent-death signal) and is killed, with its whole group, when the job closes.
#include <sys/types.h>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace os {

// Shared by the thread that opens and closes it and the launch threads that spawn and wait.
class ProcessJob
{
public:
    ProcessJob() = default;
    ~ProcessJob();
    ProcessJob(const ProcessJob&) = delete;
    ProcessJob& operator=(const ProcessJob&) = delete;

    // Opens the job; children spawned while it is open are ended by close().
    bool open();
    bool isOpen() const;

    // Starts argv[0] with these arguments (no shell). The child starts in the current directory.
    // Returns the child's pid, or -1 with errnoOut set when it could not be started (exec failure
    // included: it is reported back through a close-on-exec pipe).
    pid_t spawn(const std::vector<std::string>& argv, int* errnoOut = nullptr);

    // Blocks until the child ends, then reaps it. Returns its wait status, -1 on error.
    // The pid leaves the job before it is reaped, so close() never signals a reused pid.
    int wait(pid_t pid);

    // Kills every running child's process group and refuses later children.
    void close();

    std::size_t runningCount() const;

private:
    mutable std::mutex mutex_;
    std::set<pid_t> running_;
    bool open_ = false;
    bool closed_ = false;
};

} // namespace os
