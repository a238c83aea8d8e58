#pragma once
// The benchmarks' game data: a temporary directory holding one hero section, named to the
// loader through LOBBY_CONFIG_DIR. The caller removes the directory it returns.
#include <cstdlib>
#include <fstream>
#include <string>

#include <sys/stat.h>

namespace benchutil {

inline std::string writeHeroGameData(const std::string& heroes, const std::string& prefix)
{
    std::string pattern = "/tmp/" + prefix + ".XXXXXX";
    if (!::mkdtemp(&pattern[0]))
        std::abort();
    const std::string dir(pattern);
    ::mkdir((dir + "/config").c_str(), 0700);
    std::ofstream(dir + "/hero_related.xml") << heroes;
    std::ofstream(dir + "/config/path.ini") << "[path]\nhero_related_xml=" << dir << "/hero_related.xml\n";
    ::setenv("LOBBY_CONFIG_DIR", (dir + "/config").c_str(), 1);
    return dir;
}

} // namespace benchutil
