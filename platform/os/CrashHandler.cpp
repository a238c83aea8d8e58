#include "os/CrashHandler.h"

#include "os/SystemCalls.h"

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <execinfo.h>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace os {

namespace {

std::atomic<bool> g_dumping{false};
const int kSignals[] = {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL};
// Signals whose default action ends the process without a crash.
const int kEndingSignals[] = {SIGHUP, SIGINT, SIGQUIT, SIGTERM};

std::atomic<void (*)()> g_deathHook{nullptr};
std::atomic<bool> g_hookRan{false};

void runDeathHook()
{
    void (*hook)() = g_deathHook.load();
    if (hook && !g_hookRan.exchange(true))
        hook();
}

// Ends the process by sig's default action.
[[noreturn]] void dieBy(int sig)
{
    signal(sig, SIG_DFL);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, sig);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    raise(sig);
    _exit(128 + sig);
}

// Formats without allocation (the heap may be what crashed).
struct Line
{
    char buf[256];
    std::size_t len = 0;
    void add(const char* s)
    {
        while (*s && len < sizeof buf)
            buf[len++] = *s++;
    }
    void addNumber(unsigned long v, unsigned base = 10)
    {
        char tmp[32];
        int n = 0;
        do {
            unsigned d = v % base;
            tmp[n++] = static_cast<char>(d < 10 ? '0' + d : 'a' + d - 10);
            v /= base;
        } while (v && n < 32);
        while (n && len < sizeof buf)
            buf[len++] = tmp[--n];
    }
    void flush(int fd)
    {
        ssize_t w = systemCalls().write(fd, buf, len);
        (void)w;
        len = 0;
    }
};

const char* signalName(int sig)
{
    switch (sig) {
    case SIGSEGV: return "SIGSEGV";
    case SIGABRT: return "SIGABRT";
    case SIGFPE: return "SIGFPE";
    case SIGBUS: return "SIGBUS";
    case SIGILL: return "SIGILL";
    case 0: return "std::terminate";
    default: return "signal";
    }
}

void crashSignal(int sig, siginfo_t* info, void*)
{
    if (!g_dumping.exchange(true))
        writeCrashDump(sig, info ? info->si_addr : nullptr);
    runDeathHook();
    // End the way the signal would have ended us.
    dieBy(sig);
}

void endingSignal(int sig)
{
    runDeathHook();
    dieBy(sig);
}

void crashTerminate()
{
    if (!g_dumping.exchange(true))
        writeCrashDump(0, nullptr);
    runDeathHook();
    signal(SIGABRT, SIG_DFL);
    std::abort();
}

// Room for the handler when the crash was a stack overflow.
alignas(16) char g_altStack[64 * 1024];

} // namespace

namespace {

const char kHeader[] = "Tarnvale lobby crash dump\n";

// The name of candidate n: -1 is crash_0000.dmp, then crash_0.dmp .. crash_10.dmp.
void candidateName(int n, char (&name)[32])
{
    Line l;
    if (n < 0) {
        l.add("./crash_0000.dmp");
    } else {
        l.add("./crash_");
        l.addNumber(static_cast<unsigned long>(n));
        l.add(".dmp");
    }
    std::memcpy(name, l.buf, l.len);
    name[l.len] = '\0';
}

// The last name is reused only when it holds one of our own dumps: a plain file of this user with
// one link that starts with our header. Never a link, a pipe or somebody else's file.
int reopenOwnDump(const char* name)
{
    int fd = ::open(name, O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat st;
    char head[sizeof kHeader - 1];
    bool ours = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink == 1 && st.st_uid == geteuid() &&
                ::read(fd, head, sizeof head) == static_cast<ssize_t>(sizeof head) &&
                std::memcmp(head, kHeader, sizeof head) == 0;
    if (!ours || ftruncate(fd, 0) != 0 || lseek(fd, 0, SEEK_SET) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Creates the first free name, never through a link and never over an existing file.
int openDumpFile()
{
    char name[32];
    for (int n = -1; n <= 10; ++n) {
        candidateName(n, name);
        int fd = ::open(name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0)
            return fd;
        if (errno != EEXIST)
            return -1; // a folder we cannot write: no dump at all
    }
    return reopenOwnDump(name);
}

void say(const char* text)
{
    ssize_t w = ::write(STDERR_FILENO, text, std::strlen(text));
    (void)w;
}

} // namespace

bool writeCrashDump(int sig, const void* address)
{
    int fd = openDumpFile();
    if (fd < 0) {
        say("crash dump not written: no free dump file in the working directory\n");
        return false;
    }
    Line l;
    l.add(kHeader);
    l.add("reason: ");
    l.add(signalName(sig));
    l.add(" (");
    l.addNumber(static_cast<unsigned long>(sig));
    l.add(")\nprocess: ");
    l.addNumber(static_cast<unsigned long>(getpid()));
    l.add("\nthread: ");
    l.addNumber(static_cast<unsigned long>(gettid()));
    l.add("\naddress: 0x");
    l.addNumber(reinterpret_cast<unsigned long>(address), 16);
    l.add("\nbacktrace:\n");
    l.flush(fd);
    void* frames[64];
    int n = backtrace(frames, 64);
    backtrace_symbols_fd(frames, n, fd);
    ::close(fd);
    return true;
}

void installCrashHandler()
{
    // backtrace() loads its unwinder on first use; do that now, not inside a crash. Asking for
    // no frames loads it without walking the stack, which would read this program's unwind
    // tables into memory at every start.
    void* warm[1];
    backtrace(warm, 0);

    stack_t ss;
    std::memset(&ss, 0, sizeof ss);
    ss.ss_sp = g_altStack;
    ss.ss_size = sizeof g_altStack;
    sigaltstack(&ss, nullptr);

    struct sigaction sa;
    std::memset(&sa, 0, sizeof sa);
    sa.sa_sigaction = crashSignal;
    sa.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&sa.sa_mask);
    for (int sig : kSignals)
        sigaction(sig, &sa, nullptr);
    std::set_terminate(crashTerminate);

    struct sigaction ending;
    std::memset(&ending, 0, sizeof ending);
    ending.sa_handler = endingSignal;
    sigemptyset(&ending.sa_mask);
    for (int sig : kEndingSignals) {
        struct sigaction old;
        // An ignored signal stays ignored, and a handler of its own (the lobby's graceful close)
        // stays in place.
        if (sigaction(sig, nullptr, &old) == 0 && !(old.sa_flags & SA_SIGINFO) && old.sa_handler == SIG_DFL)
            sigaction(sig, &ending, nullptr);
    }
}

void setDeathHook(void (*hook)())
{
    g_deathHook.store(hook);
}

} // namespace os
