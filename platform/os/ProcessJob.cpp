#include "os/ProcessJob.h"

#include "os/InheritedDescriptors.h"
#include "os/SystemCalls.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace os {

ProcessJob::~ProcessJob()
{
    close();
}

bool ProcessJob::open()
{
    std::lock_guard<std::mutex> lock(mutex_);
    open_ = true;
    closed_ = false;
    return true;
}

bool ProcessJob::isOpen() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return open_ && !closed_;
}

void ProcessJob::setGuard(const std::string& guardPath)
{
    std::lock_guard<std::mutex> lock(mutex_);
    guard_ = guardPath;
}

bool ProcessJob::guarded() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return !guard_.empty();
}

namespace {

// Places `fd` on `target` without close-on-exec.
void placeFd(int fd, int target)
{
    if (fd == target)
        fcntl(fd, F_SETFD, 0);
    else
        dup2(fd, target);
}

// Runs in the forked child: only async-signal-safe calls until exec. A guard gets the start
// report on descriptor 3 and the status report on 4; every other descriptor above 2 is closed.
[[noreturn]] void execChild(char* const* argv, int errPipe, int statusPipe, pid_t parent)
{
    setpgid(0, 0);
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent)
        _exit(127); // the lobby ended before the death signal was armed
    int reportFd = errPipe;
    if (statusPipe >= 0) {
        // Out of the way of 3 and 4 first, so neither placement overwrites the other.
        int err = fcntl(errPipe, F_DUPFD_CLOEXEC, 10);
        int status = fcntl(statusPipe, F_DUPFD_CLOEXEC, 10);
        if (err < 0 || status < 0)
            _exit(127);
        placeFd(err, 3);
        placeFd(status, 4);
        reportFd = 3;
        closeDescriptorsFrom(5);
    } else {
        // The start report stays close-on-exec on 3; nothing else of the lobby's goes along.
        if (errPipe != 3 && ::dup3(errPipe, 3, O_CLOEXEC) < 0)
            _exit(127);
        reportFd = 3;
        closeDescriptorsFrom(4);
    }
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    signal(SIGPIPE, SIG_DFL);
    systemCalls().execvp(argv[0], argv);
    int err = errno;
    ssize_t n = ::write(reportFd, &err, sizeof err);
    (void)n;
    _exit(127);
}

} // namespace

pid_t ProcessJob::spawn(const std::vector<std::string>& argv, int* errnoOut)
{
    if (argv.empty() || argv[0].empty()) {
        if (errnoOut)
            *errnoOut = ENOENT;
        return -1;
    }
    // Everything the child needs is built before fork: it may not allocate afterwards.
    std::vector<std::string> args;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!guard_.empty()) {
            args.push_back(guard_);
            args.push_back("--");
        }
    }
    const bool viaGuard = !args.empty();
    args.insert(args.end(), argv.begin(), argv.end());
    std::vector<char*> cargv;
    cargv.reserve(args.size() + 1);
    for (auto& a : args)
        cargv.push_back(&a[0]);
    cargv.push_back(nullptr);

    int fds[2];
    if (systemCalls().pipe2(fds, O_CLOEXEC) != 0) {
        if (errnoOut)
            *errnoOut = errno;
        return -1;
    }
    int status[2] = {-1, -1};
    if (viaGuard && systemCalls().pipe2(status, O_CLOEXEC) != 0) {
        if (errnoOut)
            *errnoOut = errno;
        ::close(fds[0]);
        ::close(fds[1]);
        return -1;
    }

    pid_t pid;
    {
        // Held across fork so a concurrent close() either sees the child or refuses it.
        std::lock_guard<std::mutex> lock(mutex_);
        if (closed_) {
            ::close(fds[0]);
            ::close(fds[1]);
            if (viaGuard) {
                ::close(status[0]);
                ::close(status[1]);
            }
            if (errnoOut)
                *errnoOut = ECANCELED;
            return -1;
        }
        pid_t parent = getpid();
        pid = systemCalls().fork();
        if (pid == 0)
            execChild(cargv.data(), fds[1], status[1], parent);
        if (pid > 0 && open_)
            running_.insert(pid);
        if (pid > 0 && open_ && viaGuard)
            guardedPids_.insert(pid);
        if (pid > 0 && viaGuard)
            statusFds_[pid] = status[0];
    }
    int forkErr = errno;
    ::close(fds[1]);
    if (viaGuard)
        ::close(status[1]);
    if (pid < 0) {
        if (viaGuard)
            ::close(status[0]);
        ::close(fds[0]);
        if (errnoOut)
            *errnoOut = forkErr;
        return -1;
    }

    int childErr = 0;
    ssize_t n;
    do {
        n = ::read(fds[0], &childErr, sizeof childErr);
    } while (n < 0 && errno == EINTR);
    ::close(fds[0]);
    if (n == static_cast<ssize_t>(sizeof childErr)) {
        // exec failed: the child (or the guard with it) is already on its way out.
        wait(pid);
        release(pid);
        if (errnoOut)
            *errnoOut = childErr;
        return -1;
    }
    return pid;
}

int ProcessJob::wait(pid_t pid)
{
    int fd = -1;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = statusFds_.find(pid);
        if (it != statusFds_.end()) {
            fd = it->second;
            statusFds_.erase(it);
        }
    }
    if (fd < 0)
        return reap(pid);
    int status = 0;
    ssize_t n;
    do {
        n = ::read(fd, &status, sizeof status);
    } while (n < 0 && errno == EINTR);
    ::close(fd);
    if (n == static_cast<ssize_t>(sizeof status))
        return status;
    // The guard ended without a report (it was killed): its own end is all there is to tell.
    return reap(pid);
}

void ProcessJob::release(pid_t pid)
{
    bool running;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        running = running_.count(pid) > 0;
    }
    if (running)
        reap(pid);
}

int ProcessJob::reap(pid_t pid)
{
    siginfo_t info;
    int rc;
    do {
        rc = systemCalls().waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT);
    } while (rc != 0 && errno == EINTR);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        running_.erase(pid);
        guardedPids_.erase(pid);
    }
    int status = 0;
    pid_t r;
    do {
        r = waitpid(pid, &status, 0);
    } while (r < 0 && errno == EINTR);
    return r == pid ? status : -1;
}

void ProcessJob::close()
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (!open_)
        return;
    closed_ = true;
    open_ = false;
    for (pid_t pid : running_) {
        if (guardedPids_.count(pid)) {
            kill(pid, SIGTERM); // the guard ends the client's whole tree, then itself
            continue;
        }
        kill(-pid, SIGKILL); // the child's whole group
        kill(pid, SIGKILL);  // in case it had not yet made its group
    }
}

std::size_t ProcessJob::runningCount() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return running_.size();
}

} // namespace os
