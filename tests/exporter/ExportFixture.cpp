/*
 * Runs outside programs for the tests in a forked child and uses that to check JSON files with
 * Python's parser. A result of 0 means success, and both validity checks rest on it.
 */
#include "ExportFixture.h"

#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace exporter_test
{
int RunProgram(const std::vector<std::string>& argv, const fs::path& dir, const fs::path& errFile,
               unsigned long fileSizeLimit)
{
    // These pointers refer to the strings in argv, which must stay alive and unchanged until
    // execvp; the list has to end with a null pointer.
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0)
    {
        if (chdir(dir.c_str()) != 0)
            _exit(126);
        // Opened after the chdir, so a relative errFile is resolved against dir.
        const int fd = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0)
        {
            dup2(fd, 2);
            dup2(fd, 1);
            close(fd);
        }
        if (fileSizeLimit > 0)
        {
            // A write past the limit then fails with EFBIG instead of killing the program.
            signal(SIGXFSZ, SIG_IGN);
            rlimit limit{};
            // Reads the current limits first so that only the soft limit changes and the hard one
            // is passed back as it was.
            getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = fileSizeLimit;
            setrlimit(RLIMIT_FSIZE, &limit);
        }
        execvp(args[0], args.data());
        // Reached only if execvp fails; _exit ends the child without flushing stdio buffers copied
        // from the parent.
        _exit(127);
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid)
        return -1;
    // A program ended by a signal has no exit code and is reported as -1, like a failed fork.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool AllValidJson(const fs::path& dir, const std::vector<std::string>& names)
{
    std::vector<std::string> argv{"python3", "-c",
                                  "import json,sys\nfor f in sys.argv[1:]: json.load(open(f, encoding='utf-8'))"};
    for (const std::string& name : names)
        argv.push_back((dir / name).string());
    // One Python run checks all the names, and the first bad file fails the whole call. An empty
    // list passes. The log goes beside dir, not into it.
    return RunProgram(argv, dir, dir.parent_path() / "json-check.log") == 0;
}

bool IsValidJson(const fs::path& file) { return AllValidJson(file.parent_path(), {file.filename().string()}); }
} // namespace exporter_test
