#include "FileStore.h"

#include "Utils/TextConv.h"

#include <log4cxx/logger.h>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// The file system takes UTF-8 bytes; wchar_t is UTF-32 here. Invalid values become
// U+FFFD so a broken path names no other file than the one asked for.
std::string toSystemPath(const wchar_t* path)
{
    return path ? wideToUtf8(std::wstring(path)) : std::string();
}

class FileHandle
{
public:
    explicit FileHandle(int fd) : fd_(fd) {}
    ~FileHandle()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};
const char* kindName(FileKind kind)
{
    switch (kind) {
    case FileKind::GameData:
        return "game data file";
    case FileKind::Sound:
        return "sound file";
    case FileKind::Texture:
        return "texture";
    }
    return "file";
}
} // namespace

std::uint32_t MaxFileSize(FileKind kind)
{
    // Real files are far smaller: the tables a few hundred KB, the longest music some tens of MB,
    // the largest texture with its mipmaps under 100 MB.
    switch (kind) {
    case FileKind::GameData:
        return 64u << 20;
    case FileKind::Sound:
    case FileKind::Texture:
        return 256u << 20;
    }
    return 0;
}

bool LoadFile(const wchar_t* path, FileKind kind, unsigned char** data, std::uint32_t* size)
{
    if (!data || !size)
        return false;
    *data = nullptr;
    *size = 0;
    const std::string systemPath = toSystemPath(path);
    if (systemPath.empty())
        return false;

    // Not blocking: the open of a pipe at the name would wait for a writer that never comes.
    // A regular file is read the same either way.
    FileHandle file(::open(systemPath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.get() < 0)
        return false;
    struct stat info;
    if (::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    if (info.st_size < 0)
        return false;
    if (static_cast<std::uint64_t>(info.st_size) > MaxFileSize(kind)) {
        LOG4CXX_ERROR(log4cxx::Logger::getLogger("filestore"),
                      kindName(kind) << " " << systemPath << " is " << info.st_size << " bytes, more than the "
                                     << MaxFileSize(kind) << " one may be; not read");
        return false;
    }

    const std::size_t length = static_cast<std::size_t>(info.st_size);
    unsigned char* buffer = new unsigned char[length + 1];
    std::size_t done = 0;
    while (done < length) {
        const ssize_t n = ::read(file.get(), buffer + done, length - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // Shrunk or failed while reading: a partial file is not the file.
            delete[] buffer;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    buffer[length] = 0;
    *data = buffer;
    *size = static_cast<std::uint32_t>(length);
    return true;
}

bool LoadFile(const wchar_t* path, FileKind kind, char** data, std::uint32_t* size)
{
    if (!data)
        return false;
    unsigned char* bytes = nullptr;
    const bool ok = LoadFile(path, kind, &bytes, size);
    *data = reinterpret_cast<char*>(bytes);
    return ok;
}

void FreeFileBuffer(const void* data)
{
    delete[] static_cast<const unsigned char*>(data);
}

bool IsFileExists(const wchar_t* path)
{
    const std::string systemPath = toSystemPath(path);
    struct stat info;
    return !systemPath.empty() && ::stat(systemPath.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool RemoveFile(const wchar_t* path)
{
    const std::string systemPath = toSystemPath(path);
    return !systemPath.empty() && ::unlink(systemPath.c_str()) == 0;
}
