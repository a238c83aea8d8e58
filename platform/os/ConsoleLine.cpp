#include "os/ConsoleLine.h"

#include <cerrno>
#include <mutex>
#include <poll.h>
#include <unistd.h>

namespace os {

bool writeConsoleLine(const std::string& text)
{
    // A pipe that shows room for writing takes a whole page at once, so a line up to that size
    // goes out in one write that does not wait. Longer ones are cut.
    std::string line = text.substr(0, 4000);
    line += '\n';
    static std::mutex mutex; // one writer at a time, or the room seen could be taken meanwhile
    std::lock_guard<std::mutex> lock(mutex);
    struct pollfd out = {STDOUT_FILENO, POLLOUT, 0};
    int ready;
    do {
        ready = poll(&out, 1, 0);
    } while (ready < 0 && errno == EINTR);
    if (ready != 1 || !(out.revents & POLLOUT))
        return false;
    ssize_t n;
    do {
        n = ::write(STDOUT_FILENO, line.data(), line.size());
    } while (n < 0 && errno == EINTR);
    return n == static_cast<ssize_t>(line.size());
}

} // namespace os
