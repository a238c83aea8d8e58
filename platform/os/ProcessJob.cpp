#include "os/ProcessJob.h"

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

namespace {

// Runs in the forked child: only async-signal-safe calls until exec.
[[noreturn]] void execChild(char* const* argv, int errPipe, pid_t parent)
{
    setpgid(0, 0);
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent)
        _exit(127); // the lobby ended before the death signal was armed
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    signal(SIGPIPE, SIG_DFL);
    systemCalls().execvp(argv[0], argv);
    int err = errno;
    ssize_t n = ::write(errPipe, &err, sizeof err);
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
    std::vector<std::string> args = argv;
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

    pid_t pid;
    {
        // Held across fork so a concurrent close() either sees the child or refuses it.
        std::lock_guard<std::mutex> lock(mutex_);
        if (closed_) {
            ::close(fds[0]);
            ::close(fds[1]);
            if (errnoOut)
                *errnoOut = ECANCELED;
            return -1;
        }
        pid_t parent = getpid();
        pid = systemCalls().fork();
        if (pid == 0)
            execChild(cargv.data(), fds[1], parent);
        if (pid > 0 && open_)
            running_.insert(pid);
    }
    int forkErr = errno;
    ::close(fds[1]);
    if (pid < 0) {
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
        // exec failed: the child is already on its way out.
        wait(pid);
        if (errnoOut)
            *errnoOut = childErr;
        return -1;
    }
    return pid;
}

int ProcessJob::wait(pid_t pid)
{
    siginfo_t info;
    int rc;
    do {
        rc = systemCalls().waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT);
    } while (rc != 0 && errno == EINTR);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        running_.erase(pid);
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
