#pragma once
// Closes every descriptor from `first` up, in a forked child before exec: a launched program gets
// only what it is handed on purpose, whatever the process opened without close-on-exec (a
// library's socket, or one opened while another thread forked). Async-signal-safe.
#include <sys/resource.h>
#include <unistd.h>

namespace os {

inline void closeDescriptorsFrom(int first)
{
    if (::close_range(static_cast<unsigned>(first), ~0U, 0) == 0)
        return;
    // Kernels without close_range: every number up to the descriptor limit.
    rlimit limit;
    rlim_t last = 65536;
    if (::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur < (1u << 20))
        last = limit.rlim_cur;
    for (rlim_t fd = static_cast<rlim_t>(first); fd < last; ++fd)
        ::close(static_cast<int>(fd));
}

} // namespace os
