// qor_launch_guard: runs one game client for the lobby and makes sure that nothing the client
// starts outlives the lobby, however the lobby ends (a SIGKILL included).
//
//   qor_launch_guard -- <client> [arguments...]
//
// The guard is a child subreaper, so every orphaned descendant of the client becomes its child.
// The lobby's death reaches it as SIGTERM (parent-death signal); so does the lobby's own job
// close. Then it kills every process below it until it has no child left, and exits.
//
// Descriptors from the lobby: 3 reports a failed start (the errno of fork or exec, 4 bytes; end
// of file when the client runs); 4 reports the client's wait status (4 bytes) when it ends. After
// the client ended the guard stays until its leftover descendants end or the lobby ends.
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <unordered_map>

#include "os/InheritedDescriptors.h"

namespace {

const int kStartFd = 3;
const int kStatusFd = 4;

void writeInt(int fd, int value)
{
    ssize_t n;
    do {
        n = ::write(fd, &value, sizeof value);
    } while (n < 0 && errno == EINTR);
}

// The parent pid from /proc/<pid>/stat (the field after the closing parenthesis of the name).
pid_t parentOf(const char* pid)
{
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%s/stat", pid);
    int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    char buf[512];
    ssize_t n = ::read(fd, buf, sizeof buf - 1);
    ::close(fd);
    if (n <= 0)
        return -1;
    buf[n] = '\0';
    const char* close = std::strrchr(buf, ')');
    if (!close)
        return -1;
    char state = 0;
    int ppid = -1;
    if (std::sscanf(close + 1, " %c %d", &state, &ppid) != 2)
        return -1;
    return static_cast<pid_t>(ppid);
}

// Kills every live process whose chain of parents reaches this guard. Grandchildren whose parent
// dies meanwhile become the guard's children, so repeated sweeps catch them all.
void killDescendants(pid_t self)
{
    std::unordered_map<pid_t, pid_t> parents;
    DIR* dir = ::opendir("/proc");
    if (!dir)
        return;
    while (dirent* e = ::readdir(dir)) {
        if (e->d_name[0] < '0' || e->d_name[0] > '9')
            continue;
        const pid_t ppid = parentOf(e->d_name);
        if (ppid >= 0)
            parents[static_cast<pid_t>(std::atoi(e->d_name))] = ppid;
    }
    ::closedir(dir);
    for (const auto& entry : parents) {
        pid_t p = entry.second;
        // A chain that reaches us is ours; the depth bound only guards against a changing table.
        for (std::size_t depth = 0; depth <= parents.size() && p > 1; ++depth) {
            if (p == self) {
                ::kill(entry.first, SIGKILL);
                break;
            }
            const auto up = parents.find(p);
            if (up == parents.end())
                break;
            p = up->second;
        }
    }
}

// Reaps every child that ended; returns false when no child is left.
bool reap(pid_t client, bool& clientReported)
{
    for (;;) {
        int status = 0;
        pid_t r = ::waitpid(-1, &status, WNOHANG);
        if (r == 0)
            return true;
        if (r < 0)
            return errno != ECHILD;
        if (r == client && !clientReported) {
            writeInt(kStatusFd, status);
            ::close(kStatusFd);
            clientReported = true;
        }
    }
}

[[noreturn]] void endEverything(pid_t self, pid_t client, bool clientReported)
{
    const timespec pause = {0, 5 * 1000 * 1000};
    ::kill(-client, SIGKILL); // the client's own group first: one call for most of the tree
    for (;;) {
        killDescendants(self);
        if (!reap(client, clientReported))
            break;
        ::nanosleep(&pause, nullptr);
    }
    _exit(0);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3 || std::strcmp(argv[1], "--") != 0) {
        writeInt(kStartFd, EINVAL);
        return 2;
    }
    // Every signal that ends us is taken synchronously, so the sweep always runs.
    sigset_t watched;
    sigemptyset(&watched);
    sigaddset(&watched, SIGTERM);
    sigaddset(&watched, SIGINT);
    sigaddset(&watched, SIGHUP);
    sigaddset(&watched, SIGCHLD);
    sigprocmask(SIG_BLOCK, &watched, nullptr);
    const pid_t lobby = getppid();
    prctl(PR_SET_CHILD_SUBREAPER, 1);
    // The lobby armed SIGKILL before exec; SIGTERM gives the sweep its chance.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != lobby)
        _exit(127);
    // The client gets the standard streams only; the reports stay with the guard.
    os::closeDescriptorsFrom(kStatusFd + 1);
    fcntl(kStartFd, F_SETFD, FD_CLOEXEC);
    fcntl(kStatusFd, F_SETFD, FD_CLOEXEC);

    const pid_t self = getpid();
    const pid_t client = fork();
    if (client < 0) {
        writeInt(kStartFd, errno);
        return 127;
    }
    if (client == 0) {
        setpgid(0, 0);
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != self)
            _exit(127);
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        ::execvp(argv[2], argv + 2);
        writeInt(kStartFd, errno);
        _exit(127);
    }
    setpgid(client, client); // both sides set it, so neither order leaves a gap
    ::close(kStartFd);

    bool clientReported = false;
    for (;;) {
        siginfo_t info;
        int sig = sigwaitinfo(&watched, &info);
        if (sig < 0)
            continue;
        if (sig != SIGCHLD)
            endEverything(self, client, clientReported);
        if (!reap(client, clientReported))
            return 0;
    }
}
