#pragma once
// The benchmarks' game data: a temporary directory holding one hero section, named to the
// loader through LOBBY_CONFIG_DIR. The caller removes the directory it returns; it is removed at
// exit as well, so a run that stops early leaves nothing behind.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace benchutil {

inline void removeAtExit(const std::string& dir)
{
    static std::vector<std::string>* dirs = nullptr;
    if (!dirs) {
        dirs = new std::vector<std::string>;
        std::atexit([] {
            for (const std::string& d : *dirs) {
                std::error_code ignored;
                std::filesystem::remove_all(d, ignored);
            }
        });
    }
    dirs->push_back(dir);
}

inline std::string writeHeroGameData(const std::string& heroes, const std::string& prefix)
{
    std::string pattern = "/tmp/" + prefix + ".XXXXXX";
    if (!::mkdtemp(&pattern[0]))
        std::abort();
    const std::string dir(pattern);
    removeAtExit(dir);
    ::mkdir((dir + "/config").c_str(), 0700);
    std::ofstream(dir + "/hero_related.xml") << heroes;
    std::ofstream(dir + "/config/path.ini") << "[path]\nhero_related_xml=" << dir << "/hero_related.xml\n";
    ::setenv("LOBBY_CONFIG_DIR", (dir + "/config").c_str(), 1);
    return dir;
}

} // namespace benchutil
