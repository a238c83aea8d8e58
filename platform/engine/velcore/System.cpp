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
    m_sRootDirSystem = WideToSingle(m_sRootDir);
    m_bRootSet = true;
}

std::string CSystem::ToSystemPath(const tstring& enginePath)
{
    // Leading slashes skipped in place; the conversion is per character, so the root converted once
    // and the rest converted alone give the same text as converting the joined path.
    const size_t start = enginePath.find_first_not_of(L'/');
    GetRootDir();
    std::string full = m_sRootDirSystem;
    if (start != tstring::npos)
    {
        const size_t ascii = full.size();
        bool plain = true;
        for (size_t i = start; i < enginePath.size() && plain; ++i)
            plain = static_cast<uint32_t>(enginePath[i]) < 0x80;
        if (plain)
        {
            full.resize(ascii + enginePath.size() - start);
            for (size_t i = start; i < enginePath.size(); ++i)
                full[ascii + i - start] = static_cast<char>(enginePath[i]);
        }
        else
            full += WideToSingle(enginePath.substr(start));
    }
    return full;
}
