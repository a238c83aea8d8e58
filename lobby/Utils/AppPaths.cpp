#include "Utils/AppPaths.h"

#include "Utils/TextConv.h"

#include <climits>
#include <mutex>
#include <string>

#include <unistd.h>

namespace
{
std::mutex& pathMutex()
{
    static std::mutex m;
    return m;
}

std::wstring& modulePath()
{
    static std::wstring path;
    return path;
}

std::wstring readExecutablePath()
{
    char buffer[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof(buffer));
    // A full buffer may be a cut path; a cut path is no path.
    if (n <= 0 || static_cast<std::size_t>(n) >= sizeof(buffer))
        return std::wstring();
    return utf8ToWide(std::string(buffer, static_cast<std::size_t>(n)));
}
} // namespace

const wchar_t* ModuleFilePath()
{
    std::lock_guard<std::mutex> lock(pathMutex());
    std::wstring& path = modulePath();
    if (path.empty())
        path = readExecutablePath();
    return path.c_str();
}

const wchar_t* AppDirectory()
{
    static const std::wstring directory = [] {
        const std::wstring path(ModuleFilePath());
        const std::size_t slash = path.find_last_of(L'/');
        if (slash == std::wstring::npos)
            return std::wstring(L"/");
        // The root folder is its own parent and already ends in the separator.
        return path.substr(0, slash == 0 ? 1 : slash) + (slash == 0 ? L"" : L"/");
    }();
    return directory.c_str();
}
