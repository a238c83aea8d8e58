#include "Shell/TerminationWatcher.h"

#include <QSocketNotifier>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {
int g_pipe[2] = {-1, -1};
// What SIGTERM and SIGINT did before the watcher: restored when it goes (the crash handler's
// last words, say), so a signal after the window has closed still ends the lobby as before.
struct sigaction g_previousTerm;
struct sigaction g_previousInt;
bool g_taken = false;

void onSignal(int)
{
    char c = 1;
    ssize_t n = ::write(g_pipe[1], &c, 1);
    (void)n;
}
} // namespace

TerminationWatcher::TerminationWatcher(std::function<void()> onTerminate, QObject* parent)
    : QObject(parent)
    , onTerminate_(std::move(onTerminate))
{
    if (g_pipe[0] < 0 && pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    notifier_ = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, this);
    connect(notifier_, SIGNAL(activated(int)), this, SLOT(onReadable()));
    struct sigaction sa;
    std::memset(&sa, 0, sizeof sa);
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &sa, g_taken ? nullptr : &g_previousTerm);
    sigaction(SIGINT, &sa, g_taken ? nullptr : &g_previousInt);
    g_taken = true;
}

TerminationWatcher::~TerminationWatcher()
{
    if (!g_taken)
        return;
    g_taken = false;
    sigaction(SIGTERM, &g_previousTerm, nullptr);
    sigaction(SIGINT, &g_previousInt, nullptr);
}

void TerminationWatcher::onReadable()
{
    char buf[16];
    while (::read(g_pipe[0], buf, sizeof buf) > 0) {
    }
    if (onTerminate_)
        onTerminate_();
}
