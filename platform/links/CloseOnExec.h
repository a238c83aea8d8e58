#pragma once
// Asio opens and accepts sockets without close-on-exec; a program the lobby starts must not
// inherit them (it could write on the player's connections, and keeps them open after the
// lobby closes them).
#include <fcntl.h>

namespace links {

inline void closeOnExec(int fd)
{
    if (fd < 0)
        return;
    const int flags = ::fcntl(fd, F_GETFD);
    if (flags >= 0 && !(flags & FD_CLOEXEC))
        ::fcntl(fd, F_SETFD, flags | FD_CLOEXEC);
}

} // namespace links
