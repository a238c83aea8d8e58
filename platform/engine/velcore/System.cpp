#include "velcore/System.h"

#include "velcore/StringUtils.h"

#include <cstdlib>
#include <filesystem>

CSystem VelSystem;

const tstring& CSystem::GetRootDir()
{
    if (!m_bRootSet)
    {
        const char* env = std::getenv("VEL_ROOT_DIR");
        std::string dir = (env != nullptr && *env != '\0') ? env : std::filesystem::current_path().string();
        SetRootDir(SingleToWide(dir));
    }
    return m_sRootDir;
}

void CSystem::SetRootDir(const tstring& dir)
{
    m_sRootDir = dir;
    if (m_sRootDir.empty() || m_sRootDir.back() != L'/')
        m_sRootDir.push_back(L'/');
    m_bRootSet = true;
}

std::string CSystem::ToSystemPath(const tstring& enginePath)
{
    // Leading slashes skipped in place: no copy of the path, one erase each.
    const size_t start = enginePath.find_first_not_of(L'/');
    tstring full = GetRootDir();
    if (start != tstring::npos)
        full.append(enginePath, start, tstring::npos);
    return WideToSingle(full);
}
