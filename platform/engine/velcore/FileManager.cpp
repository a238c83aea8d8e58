/*
 * Walks a folder on disk and lists its files as engine paths, filtered by a wildcard pattern.
 * GetFileList maps the engine path to a system path, turns each entry found back into an engine
 * path and gives its last part to MatchPattern. Files gather in a local list that is sorted before
 * it joins out, so entries already in out stay in front.
 */
#include "velcore/FileManager.h"

#include "velcore/StringUtils.h"
#include "velcore/System.h"

#include <algorithm>
#include <filesystem>
#include <iterator>

namespace fs = std::filesystem;

CFileManager FileManager;

// The pattern must cover the whole name, and case counts. On a mismatch the last '*' takes one
// more character and matching resumes behind it: for "aab" and "*ab", 'b' fails on the second 'a',
// so the star takes the first 'a' and "ab" then fits.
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
    // The name is used up, so only stars, which may stand for nothing, can still be left.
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
    // The iterator's paths all start with the base as given: the part after it is the relative
    // path, taken as text (a path's own relative form splits both into parts, per entry).
    std::string baseText = base.native();
    if (!baseText.empty() && baseText.back() != '/')
        baseText.push_back('/');
    // Outside the lambda, so its buffer is reused from file to file.
    tstring name;
    auto visit = [&](const fs::directory_entry& entry) {
        std::error_code e;
        const std::string& full = entry.path().native();
        const bool directory = entry.is_directory(e);
        if (!directory && !entry.is_regular_file(e))
            return;
        if (directory && second == nullptr)
            return;
        // The engine path made in one block: the prefix, then the relative part converted in place.
        tstring wide;
        // If "/data" maps to "/game/data", then "/game/data/x/a.str" keeps "x/a.str" and becomes
        // "/data/x/a.str".
        if (full.compare(0, baseText.size(), baseText) == 0)
        {
            wide.reserve(prefix.size() + full.size() - baseText.size());
            wide = prefix;
            AppendSingleToWide(wide, full.data() + baseText.size(), full.size() - baseText.size());
        }
        else
        {
            const std::string rel = entry.path().lexically_relative(base).generic_string();
            wide = prefix;
            AppendSingleToWide(wide, rel.data(), rel.size());
        }
        // Folders are not held against the pattern and reach second in the order of the walk,
        // unsorted.
        if (directory)
        {
            second->push_back(std::move(wide));
            return;
        }
        // The prefix ends in '/', so a slash is found in each path.
        const size_t slash = wide.rfind(L'/');
        name.assign(wide, slash + 1, tstring::npos);
        if (MatchPattern(name, pattern))
            found.push_back(std::move(wide));
    };
    if (recursive)
    {
        const auto options =
            follow ? fs::directory_options::follow_directory_symlink : fs::directory_options::none;
        fs::recursive_directory_iterator it(base, options | fs::directory_options::skip_permission_denied, ec);
        for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
            visit(*it);
    }
    else
    {
        fs::directory_iterator it(base, ec);
        for (; !ec && it != fs::directory_iterator(); it.increment(ec))
            visit(*it);
    }
    std::sort(found.begin(), found.end());
    if (out.empty())
        out.swap(found);
    else
        out.insert(out.end(), std::make_move_iterator(found.begin()), std::make_move_iterator(found.end()));
    // A walk that an error ends early gives false, though the files found until then are already
    // in out.
    return !ec;
}
