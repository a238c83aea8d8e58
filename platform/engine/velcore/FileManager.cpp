#include "velcore/FileManager.h"

#include "velcore/StringUtils.h"
#include "velcore/System.h"

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

CFileManager FileManager;

bool CFileManager::MatchPattern(const tstring& name, const tstring& pattern)
{
    // Iterative wildcard match with one back-track point for the last '*'.
    size_t n = 0, p = 0, starP = tstring::npos, starN = 0;
    while (n < name.size())
    {
        if (p < pattern.size() && (pattern[p] == L'?' || pattern[p] == name[n]))
            ++n, ++p;
        else if (p < pattern.size() && pattern[p] == L'*')
            starP = p++, starN = n;
        else if (starP != tstring::npos)
            p = starP + 1, n = ++starN;
        else
            return false;
    }
    while (p < pattern.size() && pattern[p] == L'*')
        ++p;
    return p == pattern.size();
}

bool CFileManager::GetFileList(const tstring& path, const tstring& pattern, bool recursive, tsvector& out,
                               bool follow, tsvector* second)
{
    const fs::path base(VelSystem.ToSystemPath(path));
    std::error_code ec;
    if (!fs::is_directory(base, ec))
        return false;
    tstring prefix = path;
    if (prefix.empty() || prefix.back() != L'/')
        prefix.push_back(L'/');
    tsvector found;
    auto visit = [&](const fs::directory_entry& entry, const fs::path& rel) {
        std::error_code e;
        if (entry.is_directory(e))
        {
            if (second != nullptr)
                second->push_back(prefix + SingleToWide(rel.generic_string()));
            return;
        }
        if (!entry.is_regular_file(e))
            return;
        tstring wide = prefix + SingleToWide(rel.generic_string());
        const size_t slash = wide.rfind(L'/');
        if (MatchPattern(wide.substr(slash + 1), pattern))
            found.push_back(std::move(wide));
    };
    if (recursive)
    {
        const auto options =
            follow ? fs::directory_options::follow_directory_symlink : fs::directory_options::none;
        fs::recursive_directory_iterator it(base, options | fs::directory_options::skip_permission_denied, ec);
        for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
            visit(*it, it->path().lexically_relative(base));
    }
    else
    {
        fs::directory_iterator it(base, ec);
        for (; !ec && it != fs::directory_iterator(); it.increment(ec))
            visit(*it, it->path().filename());
    }
    std::sort(found.begin(), found.end());
    out.insert(out.end(), found.begin(), found.end());
    return !ec;
}
