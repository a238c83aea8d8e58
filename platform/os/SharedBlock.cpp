#include "os/SharedBlock.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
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
        if (openExisting(sysName)) {
            if (isFirst)
                *isFirst = false;
            return true;
        }
        // Left behind by an instance that is gone.
        shm_unlink(sysName.c_str());
    }
    return false;
}

bool SharedBlock::openExisting(const std::string& sysName)
{
    // The maker may still be between creating the name and writing its process id.
    for (int attempt = 0; attempt < 20; ++attempt) {
        int fd = shm_open(sysName.c_str(), O_RDWR, 0600);
        if (fd < 0)
            return false;
        struct stat st;
        bool sized = fstat(fd, &st) == 0 && st.st_size >= static_cast<off_t>(kSize);
        unsigned char* v = sized ? mapBlock(fd) : nullptr;
        ::close(fd);
        if (v) {
            std::uint32_t pid = readWord(v, 0);
            if (pid != 0) {
                if (!isProcessAlive(pid)) {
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
