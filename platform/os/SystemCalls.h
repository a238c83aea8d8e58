#pragma once
// The system calls behind a game-client launch and a crash dump, reached through one table so that
// a test can make each of them fail the way the system would (no process table to fill, no pipe
// limit to reach, no second fault to stage inside a crash).
#include <sys/types.h>
#include <sys/wait.h>

namespace os {

struct SystemCalls
{
    int (*pipe2)(int fds[2], int flags);
    pid_t (*fork)();
    // Called in the forked child: only async-signal-safe work there.
    int (*execvp)(const char* file, char* const argv[]);
    int (*waitid)(idtype_t type, id_t id, siginfo_t* info, int options);
    // The crash dump's writes; called inside a signal handler.
    ssize_t (*write)(int fd, const void* data, size_t size);
};

// The calls in use; the system's own unless a test replaced one.
SystemCalls& systemCalls();

// The system's own calls, for a test to restore them or to pass a call on.
const SystemCalls& realSystemCalls();

} // namespace os
