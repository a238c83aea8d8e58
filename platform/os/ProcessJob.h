#pragma once
// A job in which child programs run: each child leads its own process group, dies with the lobby
// (parent-death signal) and is killed, with its whole group, when the job closes.
// With a launch guard (qor_launch_guard) each child runs under the guard, which also ends the
// child's own descendants, even those that left its group, when the lobby ends in any way.
#include <sys/types.h>
#include <map>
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

    // Runs every later child under this guard program (empty: children run directly).
    void setGuard(const std::string& guardPath);
    bool guarded() const;

    // Starts argv[0] with these arguments (no shell). The child starts in the current directory.
    // Returns the child's pid, or -1 with errnoOut set when it could not be started (exec failure
    // included: it is reported back through a close-on-exec pipe).
    pid_t spawn(const std::vector<std::string>& argv, int* errnoOut = nullptr);

    // Blocks until the child ends and returns its wait status, -1 on error. A direct child is
    // reaped here; its pid leaves the job before, so close() never signals a reused pid.
    // A guarded child's guard may stay to hold the child's leftover descendants: release() ends it.
    int wait(pid_t pid);

    // After wait(): blocks until the guard of this child is gone (its leftovers ended or the job
    // closed) and reaps it. Nothing to do for a direct child.
    void release(pid_t pid);

    // Kills every running child's process group (a guard: asks it to end its whole tree) and
    // refuses later children.
    void close();

    std::size_t runningCount() const;

private:
    int reap(pid_t pid);

    mutable std::mutex mutex_;
    std::set<pid_t> running_;
    std::set<pid_t> guardedPids_;
    std::string guard_;
    // Guarded children: the pipe on which the guard reports the client's end.
    std::map<pid_t, int> statusFds_;
    bool open_ = false;
    bool closed_ = false;
};

} // namespace os
