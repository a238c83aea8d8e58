#include "ReadFile.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A block of new[] whose bytes are left as they are when it grows (a file that grew while read).
struct Block
{
    std::unique_ptr<unsigned char[]> bytes;
    std::size_t length = 0;
    std::size_t room = 0;

    void resize(std::size_t n)
    {
        if (n > room) {
            std::unique_ptr<unsigned char[]> grown(new unsigned char[n]);
            if (length > 0)
                std::memcpy(grown.get(), bytes.get(), length);
            bytes = std::move(grown);
            room = n;
        }
        length = n;
    }
    std::size_t size() const { return length; }
    char* data() { return reinterpret_cast<char*>(bytes.get()); }
};

template <class Buffer>
ReadResult readWhole(const std::string& path, std::size_t maxBytes, Buffer& text)
{
    // Not blocking: the open of a pipe at the name would wait for a writer that never comes.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ? ReadResult::Missing : ReadResult::Unreadable;
    struct stat st {};
    ReadResult result = ReadResult::Read;
    if (::fstat(fd, &st) != 0)
        result = ReadResult::Unreadable;
    else if (!S_ISREG(st.st_mode))
        result = ReadResult::NotAFile;
    else if (static_cast<unsigned long long>(st.st_size) > maxBytes)
        result = ReadResult::TooLarge;
    // One block of the file's size and one byte over, read straight into: the read that finds the
    // end needs room, and a parser's closing zero then fits without a second block.
    text.resize(result == ReadResult::Read ? static_cast<std::size_t>(st.st_size) + 1 : 0);
    std::size_t done = 0;
    while (result == ReadResult::Read) {
        if (done > maxBytes) {
            result = ReadResult::TooLarge; // it grew while read
            break;
        }
        if (done == text.size())
            text.resize(text.size() + 4096);
        const ssize_t n = ::read(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            result = ReadResult::Unreadable;
        if (n <= 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    const int error = errno;
    ::close(fd);
    errno = error;
    text.resize(result == ReadResult::Read ? done : 0);
    return result;
}

} // namespace

ReadResult ReadWholeFile(const std::string& path, std::size_t maxBytes, std::vector<char>& text)
{
    text.clear();
    return readWhole(path, maxBytes, text);
}

ReadResult ReadWholeFile(const std::string& path, std::size_t maxBytes, std::unique_ptr<unsigned char[]>& block,
                         std::size_t& size)
{
    Block read;
    const ReadResult result = readWhole(path, maxBytes, read);
    block.reset();
    size = 0;
    if (result != ReadResult::Read)
        return result;
    read.resize(read.size() + 1); // within its room but for an empty file
    read.bytes[read.size() - 1] = 0;
    size = read.size() - 1;
    block = std::move(read.bytes);
    return result;
}

std::string ReadProblem(ReadResult result, std::size_t maxBytes)
{
    switch (result) {
    case ReadResult::Read:
        return std::string();
    case ReadResult::Missing:
        return "missing";
    case ReadResult::Unreadable:
        return std::strerror(errno);
    case ReadResult::NotAFile:
        return "not a file";
    case ReadResult::TooLarge:
        return "larger than " + std::to_string(maxBytes) + " bytes";
    }
    return std::string();
}
