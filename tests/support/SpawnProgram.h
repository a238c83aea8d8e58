#pragma once
// Starting a program from a test the way the lobby is started: its own folder, extra environment
// entries, its output thrown away.
#include <fcntl.h>
#include <string>
#include <sys/types.h>
#include <unistd.h>
#include <vector>

// Runs args[0] with args; cwd empty keeps the test's folder. Returns the child's id (-1: no fork).
inline pid_t spawnProgram(const std::vector<std::string>& args, const std::string& cwd,
                          const std::vector<std::string>& env)
{
    pid_t pid = fork();
    if (pid == 0) {
        if (!cwd.empty() && chdir(cwd.c_str()) != 0)
            _exit(126);
        for (auto& e : env)
            putenv(const_cast<char*>(e.c_str()));
        int devnull = open("/dev/null", O_WRONLY);
        dup2(devnull, 1);
        dup2(devnull, 2);
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(args[0].c_str(), argv.data());
        _exit(127);
    }
    return pid;
}
