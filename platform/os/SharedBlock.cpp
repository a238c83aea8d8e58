#include "os/SharedBlock.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace os {

namespace {

unsigned char* mapBlock(int fd)
{
    void* p = mmap(nullptr, SharedBlock::kSize, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    return p == MAP_FAILED ? nullptr : static_cast<unsigned char*>(p);
}

std::uint32_t readWord(const unsigned char* v, int i)
{
    const unsigned char* p = v + 4 * i;
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

} // namespace

SharedBlock::~SharedBlock()
{
    release();
}

std::string SharedBlock::systemName(const std::string& name)
{
    std::string out = "/";
    for (char c : name)
        out += (c == '/' || c == '\0') ? '_' : c;
    out += "." + std::to_string(getuid());
    if (out.size() > 200)
        out.resize(200);
    return out;
}

bool SharedBlock::isProcessAlive(std::uint32_t pid)
{
    if (pid == 0 || pid > 0x7fffffffu)
        return false;
    return kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

namespace {

// The program a process runs: its file, and its path without the mark of a replaced file.
struct Program
{
    dev_t dev = 0;
    ino_t ino = 0;
    std::string path;
};

bool programOf(const std::string& proc, Program& out)
{
    const std::string exe = proc + "/exe";
    struct stat st;
    char buf[PATH_MAX];
    ssize_t n = readlink(exe.c_str(), buf, sizeof buf - 1);
    if (n <= 0)
        return false;
    out.path.assign(buf, static_cast<std::size_t>(n));
    const std::string deleted = " (deleted)";
    if (out.path.size() > deleted.size() && out.path.compare(out.path.size() - deleted.size(), deleted.size(), deleted) == 0)
        out.path.resize(out.path.size() - deleted.size());
    if (stat(exe.c_str(), &st) == 0) {
        out.dev = st.st_dev;
        out.ino = st.st_ino;
    }
    return true;
}

// When the process started, in seconds of the real-time clock; negative when unknown.
double processStart(std::uint32_t pid)
{
    std::FILE* f = std::fopen(("/proc/" + std::to_string(pid) + "/stat").c_str(), "re");
    if (!f)
        return -1;
    char buf[1024];
    std::size_t n = std::fread(buf, 1, sizeof buf - 1, f);
    std::fclose(f);
    buf[n] = '\0';
    // The name in parentheses may hold anything: count the fields after its closing one.
    const char* p = std::strrchr(buf, ')');
    if (!p)
        return -1;
    unsigned long long ticks = 0;
    for (int field = 2; field < 22; ++field) {
        p = std::strchr(p + 1, ' ');
        if (!p)
            return -1;
    }
    if (std::sscanf(p + 1, "%llu", &ticks) != 1)
        return -1;
    struct timespec real, boot;
    clock_gettime(CLOCK_REALTIME, &real);
    clock_gettime(CLOCK_BOOTTIME, &boot);
    const double bootedAt = (real.tv_sec - boot.tv_sec) + (real.tv_nsec - boot.tv_nsec) / 1e9;
    return bootedAt + static_cast<double>(ticks) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

} // namespace

bool SharedBlock::isMaker(std::uint32_t pid, const struct timespec& writtenAt)
{
    if (!isProcessAlive(pid))
        return false;
    // A pid is reused: after a crash it may belong to any program, or to a later process.
    Program self, other;
    if (!programOf("/proc/self", self) || !programOf("/proc/" + std::to_string(pid), other))
        return false;
    const bool sameFile = other.ino != 0 && other.dev == self.dev && other.ino == self.ino;
    if (!sameFile && other.path != self.path)
        return false;
    const double started = processStart(pid);
    const double written = writtenAt.tv_sec + writtenAt.tv_nsec / 1e9;
    // Start times are known to a clock tick; the slack keeps the maker itself from looking late.
    return started < 0 || started <= written + 0.5;
}

bool SharedBlock::create(const std::string& name, bool* isFirst)
{
    release();
    const std::string sysName = systemName(name);
    // Two rounds: the second one after a stale block was removed.
    for (int round = 0; round < 2; ++round) {
        int fd = shm_open(sysName.c_str(), O_CREAT | O_EXCL | O_RDWR, 0600);
        if (fd >= 0) {
            if (ftruncate(fd, kSize) != 0) {
                ::close(fd);
                shm_unlink(sysName.c_str());
                return false;
            }
            view_ = mapBlock(fd);
            ::close(fd);
            if (!view_) {
                shm_unlink(sysName.c_str());
                return false;
            }
            sysName_ = sysName;
            owner_ = true;
            for (std::size_t i = 0; i < kSize; ++i)
                view_[i] = 0;
            setWord(0, static_cast<std::uint32_t>(getpid()));
            setWord(1, static_cast<std::uint32_t>(gettid()));
            if (isFirst)
                *isFirst = true;
            return true;
        }
        if (errno != EEXIST)
            return false;
        ino_t judged = 0;
        if (openExisting(sysName, &judged)) {
            if (isFirst)
                *isFirst = false;
            return true;
        }
        // Left behind by an instance that is gone.
        if (beforeStaleRemoval_)
            beforeStaleRemoval_();
        removeStale(sysName, judged);
    }
    return false;
}

void SharedBlock::removeStale(const std::string& sysName, ino_t judged)
{
    // Two instances starting together both find the block left behind; the one that removes it
    // second must not remove the block the first has made since. So the name is removed only
    // while it still holds the block judged, under a lock on that block that every remover takes.
    const int fd = shm_open(sysName.c_str(), O_RDWR, 0600);
    if (fd < 0)
        return;
    struct stat held;
    if (judged != 0 && fstat(fd, &held) == 0 && held.st_ino == judged && flock(fd, LOCK_EX) == 0) {
        const int named = shm_open(sysName.c_str(), O_RDWR, 0600);
        struct stat now;
        const bool same = named >= 0 && fstat(named, &now) == 0 && now.st_ino == judged;
        if (named >= 0)
            ::close(named);
        if (same)
            shm_unlink(sysName.c_str());
    }
    ::close(fd);
}

bool SharedBlock::attach(const std::string& name)
{
    release();
    const std::string sysName = systemName(name);
    int fd = shm_open(sysName.c_str(), O_RDWR, 0600);
    if (fd < 0)
        return false;
    struct stat st;
    const bool sized = fstat(fd, &st) == 0 && st.st_size >= static_cast<off_t>(kSize);
    view_ = sized ? mapBlock(fd) : nullptr;
    ::close(fd);
    if (!view_)
        return false;
    sysName_ = sysName;
    owner_ = false;
    return true;
}

bool SharedBlock::openExisting(const std::string& sysName, ino_t* judged)
{
    *judged = 0;
    // The maker may still be between creating the name and writing its process id.
    for (int attempt = 0; attempt < 20; ++attempt) {
        int fd = shm_open(sysName.c_str(), O_RDWR, 0600);
        if (fd < 0)
            return false;
        struct stat st;
        const bool known = fstat(fd, &st) == 0;
        *judged = known ? st.st_ino : 0;
        bool sized = known && st.st_size >= static_cast<off_t>(kSize);
        unsigned char* v = sized ? mapBlock(fd) : nullptr;
        ::close(fd);
        if (v) {
            std::uint32_t pid = readWord(v, 0);
            if (pid != 0) {
                if (!isMaker(pid, st.st_mtim)) {
                    munmap(v, kSize);
                    return false;
                }
                view_ = v;
                sysName_ = sysName;
                owner_ = false;
                return true;
            }
            munmap(v, kSize);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false; // never finished: counts as left behind
}

std::uint32_t SharedBlock::word(int index) const
{
    if (!view_ || index < 0 || index > 2)
        return 0;
    return readWord(view_, index);
}

void SharedBlock::setWord(int index, std::uint32_t value)
{
    if (!view_ || index < 0 || index > 2)
        return;
    unsigned char* p = view_ + 4 * index;
    p[0] = value & 0xff;
    p[1] = (value >> 8) & 0xff;
    p[2] = (value >> 16) & 0xff;
    p[3] = (value >> 24) & 0xff;
}

void SharedBlock::release()
{
    if (view_) {
        munmap(view_, kSize);
        view_ = nullptr;
    }
    if (owner_ && !sysName_.empty())
        shm_unlink(sysName_.c_str());
    owner_ = false;
    sysName_.clear();
}

} // namespace os
