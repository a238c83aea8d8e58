#include "os/CrashHandler.h"

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <execinfo.h>
#include <fcntl.h>
#include <unistd.h>

namespace os {

namespace {

std::atomic<bool> g_dumping{false};
const int kSignals[] = {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL};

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
        ssize_t w = ::write(fd, buf, len);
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
    // End the way the signal would have ended us.
    signal(sig, SIG_DFL);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, sig);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    raise(sig);
    _exit(128 + sig);
}

void crashTerminate()
{
    if (!g_dumping.exchange(true))
        writeCrashDump(0, nullptr);
    signal(SIGABRT, SIG_DFL);
    std::abort();
}

// Room for the handler when the crash was a stack overflow.
alignas(16) char g_altStack[64 * 1024];

} // namespace

bool writeCrashDump(int sig, const void* address)
{
    char name[32] = "./crash_0000.dmp";
    for (int counter = 0; access(name, F_OK) == 0 && counter <= 10; ++counter) {
        Line l;
        l.add("./crash_");
        l.addNumber(static_cast<unsigned long>(counter));
        l.add(".dmp");
        std::memcpy(name, l.buf, l.len);
        name[l.len] = '\0';
    }
    int fd = ::open(name, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    Line l;
    l.add("Tarnvale lobby crash dump\nreason: ");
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
    // backtrace() loads its unwinder on first use; do that now, not inside a crash.
    void* warm[2];
    backtrace(warm, 2);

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
}

} // namespace os
