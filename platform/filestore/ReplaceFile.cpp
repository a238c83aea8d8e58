#include "ReplaceFile.h"

#include <cerrno>
#include <random>

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Sixteen random hex digits: another user of the folder cannot plant files at the names a save
// will try (a process id and a count they could).
std::string randomTempSuffix()
{
    unsigned char bytes[8];
    if (::getrandom(bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes)) {
        std::random_device device;
        for (unsigned char& b : bytes)
            b = static_cast<unsigned char>(device());
    }
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    for (unsigned char b : bytes) {
        out += kHex[b >> 4];
        out += kHex[b & 15];
    }
    return out;
}
} // namespace

ReplaceResult ReplaceFileContents(const std::string& path, const std::string& data,
                                  const std::function<void(const std::string&)>& beforeRename)
{
    struct stat old {};
    const bool keepMode = ::lstat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode);
    std::string temp;
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        temp = path + ".new" + randomTempSuffix();
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, keepMode ? 0600 : 0666);
        if (fd < 0 && errno != EEXIST)
            return ReplaceResult::Failed;
    }
    if (fd < 0)
        return ReplaceResult::Failed;
    bool ok = !keepMode || ::fchmod(fd, old.st_mode & 0777) == 0;
    std::size_t done = 0;
    while (ok && done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    struct stat written {};
    ok = ok && done == data.size() && ::fsync(fd) == 0 && ::fstat(fd, &written) == 0;
    if (ok && beforeRename)
        beforeRename(temp);
    // Whoever can write the folder can swap the name between the open and the rename: only the
    // file written is renamed. The descriptor stays open until then, so its inode cannot be
    // reused by a file made in its place.
    struct stat named {};
    if (ok && (::lstat(temp.c_str(), &named) != 0 || named.st_dev != written.st_dev || named.st_ino != written.st_ino)) {
        ::close(fd);
        return ReplaceResult::TempReplaced; // the name holds another's file: neither renamed nor removed
    }
    ok = ok && ::rename(temp.c_str(), path.c_str()) == 0;
    const int error = errno;
    ok = ::close(fd) == 0 && ok;
    if (!ok) {
        ::unlink(temp.c_str());
        errno = error;
    }
    return ok ? ReplaceResult::Written : ReplaceResult::Failed;
}
