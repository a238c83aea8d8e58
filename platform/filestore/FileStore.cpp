#include "FileStore.h"

#include "ReadFile.h"
#include "Utils/TextConv.h"

#include <log4cxx/logger.h>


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

    std::unique_ptr<unsigned char[]> bytes;
    std::size_t length = 0;
    const ReadResult read = ReadWholeFile(systemPath, MaxFileSize(kind), bytes, length);
    if (read == ReadResult::TooLarge)
        LOG4CXX_ERROR(log4cxx::Logger::getLogger("filestore"), kindName(kind) << " " << systemPath << " is "
                                                                              << ReadProblem(read, MaxFileSize(kind))
                                                                              << "; not read");
    if (read != ReadResult::Read)
        return false;
    *size = static_cast<std::uint32_t>(length);
    *data = bytes.release();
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
