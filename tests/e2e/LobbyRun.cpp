#include "LobbyRun.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

extern char** environ;

namespace {

std::string env(const char* name)
{
    const char* v = std::getenv(name);
    return v ? v : "";
}

std::string wholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void writeFile(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

bool copyFile(const std::string& from, const std::string& to)
{
    std::ifstream in(from, std::ios::binary);
    std::ofstream out(to, std::ios::binary);
    out << in.rdbuf();
    return bool(in) && bool(out) && ::chmod(to.c_str(), 0755) == 0;
}

// The default configuration with one key of one section replaced.
std::string withKey(std::string ini, const std::string& key, const std::string& value)
{
    const std::string prefix = "\n" + key + "=";
    const size_t at = ini.find(prefix);
    if (at == std::string::npos)
        return ini;
    const size_t end = ini.find('\n', at + 1);
    return ini.replace(at + 1, end == std::string::npos ? std::string::npos : end - at - 1, key + "=" + value);
}

void removeTree(const std::string& path)
{
    if (DIR* dir = ::opendir(path.c_str()))
    {
        while (dirent* e = ::readdir(dir))
        {
            const std::string name = e->d_name;
            if (name == "." || name == "..")
                continue;
            const std::string child = path + "/" + name;
            struct stat st;
            if (::lstat(child.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
                removeTree(child);
            else
                ::unlink(child.c_str());
        }
        ::closedir(dir);
    }
    ::rmdir(path.c_str());
}

} // namespace

LobbyRun::LobbyRun(const std::string& netIni, const std::string& program)
{
    char pattern[] = "/tmp/lobby-e2e.XXXXXX";
    folder_ = ::mkdtemp(pattern) ? pattern : "";
    const std::string bin = env("LOBBY_TEST_BIN_DIR");
    const std::string source = env("LOBBY_TEST_SOURCE_DIR");

    // Everything the build laid beside the executable, by link; the executable itself as a
    // hard link (or a copy), so that the lobby's own folder and log are this run's.
    if (DIR* dir = ::opendir(bin.c_str()))
    {
        while (dirent* e = ::readdir(dir))
        {
            const std::string name = e->d_name;
            if (name == "." || name == ".." || name == "QorLobby" || name.compare(0, 10, "qorlog.log") == 0 ||
                name == "config")
                continue;
            ::symlink((bin + "/" + name).c_str(), (folder_ + "/" + name).c_str());
        }
        ::closedir(dir);
    }
    if (::link((bin + "/" + program).c_str(), (folder_ + "/QorLobby").c_str()) != 0)
        copyFile(bin + "/" + program, folder_ + "/QorLobby");
    // The game the lobby starts (path.ini: game/qor_game in the game folder).
    ::mkdir((folder_ + "/game").c_str(), 0755);
    ::symlink((bin + "/fake_game_client").c_str(), (folder_ + "/game/qor_game").c_str());

    const std::string config = folder_ + "/config";
    ::mkdir(config.c_str(), 0755);
    for (const char* name : {"game.ini", "options.ini", "path.ini", "startup.ini", "textfilter.txt"})
        writeFile(config + "/" + name, wholeFile(source + "/data/config/" + name));
    std::string common = wholeFile(source + "/data/config/common.ini");
    common = withKey(common, "library", bin + "/libfake_launchproxy.so");
    // Runs of the tests may overlap: each lobby is its own single instance.
    common = withKey(common, "single_instance", "0");
    common_ = common;
    writeFile(config + "/common.ini", common);
    writeFile(config + "/net.ini", netIni);
}

void LobbyRun::setCommon(const std::string& key, const std::string& value)
{
    common_ = withKey(common_, key, value);
    writeFile(folder_ + "/config/common.ini", common_);
}

void LobbyRun::setEnv(const std::string& name, const std::string& value)
{
    env_.emplace_back(name, value);
}

bool LobbyRun::drive(const std::string& step)
{
    // A program that already ended must fail the write, not end the test.
    static const bool pipeSignalIgnored = (std::signal(SIGPIPE, SIG_IGN), true);
    (void)pipeSignalIgnored;
    const std::string line = step + "\n";
    return input_ >= 0 && ::write(input_, line.data(), line.size()) == static_cast<ssize_t>(line.size());
}

LobbyRun::~LobbyRun()
{
    stop();
    if (!folder_.empty() && env("LOBBY_E2E_KEEP").empty())
        removeTree(folder_);
}

bool LobbyRun::start()
{
    if (folder_.empty())
        return false;
    // Off screen unless the test gives a display; a variable set for the run replaces the
    // inherited one (the program would read the first of two).
    std::vector<std::pair<std::string, std::string>> own = {{"LOBBY_CONFIG_DIR", folder_ + "/config"},
                                                            {"QT_QPA_PLATFORM", "offscreen"}};
    for (const auto& v : env_)
    {
        bool replaced = false;
        for (auto& o : own)
            if (o.first == v.first)
            {
                o.second = v.second;
                replaced = true;
            }
        if (!replaced)
            own.push_back(v);
    }
    std::vector<std::string> vars;
    for (char** e = environ; *e; ++e)
    {
        const std::string v = *e;
        bool overridden = false;
        for (const auto& o : own)
            overridden = overridden || v.compare(0, o.first.size() + 1, o.first + "=") == 0;
        if (!overridden)
            vars.push_back(v);
    }
    for (const auto& o : own)
        vars.push_back(o.first + "=" + o.second);
    std::vector<char*> envp;
    for (std::string& v : vars)
        envp.push_back(&v[0]);
    envp.push_back(nullptr);
    const std::string program = folder_ + "/QorLobby";
    std::vector<char*> argv = {const_cast<char*>(program.c_str()), nullptr};

    // Standard input from a pipe whose write end only this process holds.
    int pipeEnds[2] = {-1, -1};
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0)
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[0], 0);
    // The program's own output is kept beside its log, for a failing run.
    posix_spawn_file_actions_addopen(&actions, 1, (folder_ + "/stdout.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, (folder_ + "/stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Nothing else of this process: the local world's sockets are not the lobby's to hold.
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    const int rc = ::posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[0]);
    input_ = pipeEnds[1];
    if (rc != 0)
        pid_ = -1;
    return pid_ > 0;
}

bool LobbyRun::stop(struct rusage* usage)
{
    if (input_ >= 0)
        ::close(input_);
    input_ = -1;
    if (pid_ <= 0)
        return false;
    ::kill(pid_, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    int status = 0;
    struct rusage ignored;
    struct rusage* into = usage ? usage : &ignored;
    bool ended = true;
    while (::wait4(pid_, &status, WNOHANG, into) == 0)
    {
        if (std::chrono::steady_clock::now() > deadline)
        {
            ::kill(pid_, SIGKILL);
            ::wait4(pid_, &status, 0, into);
            ended = false;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    pid_ = -1;
    return ended && WIFEXITED(status);
}

bool LobbyRun::waitForExit(std::chrono::seconds timeout, struct rusage* usage)
{
    if (pid_ <= 0)
        return false;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    int status = 0;
    struct rusage ignored;
    while (::wait4(pid_, &status, WNOHANG, usage ? usage : &ignored) == 0)
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (input_ >= 0)
        ::close(input_);
    input_ = -1;
    pid_ = -1;
    return WIFEXITED(status);
}

void LobbyRun::kill()
{
    if (pid_ > 0)
    {
        ::kill(pid_, SIGKILL);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
    }
    stop();
}

void LobbyRun::readLog() const
{
    // Oldest first, so that a roll-over between two opens shows one file twice rather than none.
    const std::string base = folder_ + "/qorlog.log";
    const std::string names[] = {base + ".2", base + ".1", base};
    int fds[3];
    struct stat st[3];
    int from = -1, oldest = -1;
    for (int i = 0; i < 3; ++i)
    {
        fds[i] = ::open(names[i].c_str(), O_RDONLY | O_CLOEXEC);
        if (fds[i] >= 0 && ::fstat(fds[i], &st[i]) != 0)
        {
            ::close(fds[i]);
            fds[i] = -1;
        }
        if (fds[i] < 0)
            continue;
        if (oldest < 0)
            oldest = i;
        if (readIno_ != 0 && st[i].st_ino == readIno_ && st[i].st_dev == readDev_)
            from = i;
    }
    // The file last read went on (or was rolled into an older name): its rest, then the newer
    // files whole. Not found: nothing read yet, or rolled past the last name; all that is kept.
    off_t at = readUpTo_;
    if (from < 0)
    {
        from = oldest;
        at = 0;
    }
    std::vector<ino_t> done;
    for (int i = std::max(from, 0); from >= 0 && i < 3; ++i)
    {
        if (fds[i] < 0 || std::find(done.begin(), done.end(), st[i].st_ino) != done.end())
            continue;
        done.push_back(st[i].st_ino);
        off_t offset = i == from ? at : 0;
        char buffer[65536];
        for (ssize_t n; (n = ::pread(fds[i], buffer, sizeof buffer, offset)) > 0; offset += n)
            read_.append(buffer, size_t(n));
        readDev_ = st[i].st_dev;
        readIno_ = st[i].st_ino;
        readUpTo_ = offset;
    }
    for (int fd : fds)
        if (fd >= 0)
            ::close(fd);
}

std::string LobbyRun::log() const
{
    readLog();
    return read_;
}

size_t LobbyRun::logMark() const
{
    readLog();
    return read_.size();
}

std::string LobbyRun::logSince(size_t mark) const
{
    readLog();
    return mark < read_.size() ? read_.substr(mark) : std::string();
}

bool LobbyRun::waitForLog(const std::string& text, std::chrono::seconds timeout, size_t from) const
{
    // Each look searches only what came since the last, and the text may straddle the two.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;)
    {
        readLog();
        if (read_.find(text, from) != std::string::npos)
            return true;
        if (read_.size() >= text.size())
            from = std::max(from, read_.size() - text.size() + 1);
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}
