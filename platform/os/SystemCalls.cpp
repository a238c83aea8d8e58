/*
 * Puts plain functions around five POSIX calls and hands them out in two tables, a writable one
 * for callers and a constant one with the system's own.
 */
#include "os/SystemCalls.h"

#include <unistd.h>

namespace os {

namespace {

int realPipe2(int fds[2], int flags)
{
    return ::pipe2(fds, flags);
}
pid_t realFork()
{
    return ::fork();
}
int realExecvp(const char* file, char* const argv[])
{
    return ::execvp(file, argv);
}
int realWaitid(idtype_t type, id_t id, siginfo_t* info, int options)
{
    return ::waitid(type, id, info, options);
}

ssize_t realWrite(int fd, const void* data, size_t size)
{
    return ::write(fd, data, size);
}

const SystemCalls kReal = {realPipe2, realFork, realExecvp, realWaitid, realWrite};

} // namespace

SystemCalls& systemCalls()
{
    // Copied from kReal once, so replacing an entry here leaves realSystemCalls() intact.
    static SystemCalls calls = kReal;
    return calls;
}

const SystemCalls& realSystemCalls()
{
    return kReal;
}

} // namespace os
