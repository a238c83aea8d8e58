#pragma once
// Starting a program from a test the way the lobby is started: its own folder, extra environment
// entries, its output thrown away (or its standard error kept in a file, to explain a failure).
#include <fcntl.h>
#include <string>
#include <sys/types.h>
#include <unistd.h>
#include <vector>

// Runs args[0] with args; cwd empty keeps the test's folder; errorFile empty throws the standard
// error away. Returns the child's id (-1: no fork).
inline pid_t spawnProgram(const std::vector<std::string>& args, const std::string& cwd,
                          const std::vector<std::string>& env, const std::string& errorFile = std::string())
{
    pid_t pid = fork();
    if (pid == 0) {
        if (!cwd.empty() && chdir(cwd.c_str()) != 0)
            _exit(126);
        for (auto& e : env)
            putenv(const_cast<char*>(e.c_str()));
        int devnull = open("/dev/null", O_WRONLY);
        dup2(devnull, 1);
        const int err = errorFile.empty() ? -1 : open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(err >= 0 ? err : devnull, 2);
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(args[0].c_str(), argv.data());
        _exit(127);
    }
    return pid;
}
