/*
 * Builds a temporary configuration folder for the test program and hands out paths into it. The
 * first call to root() makes the folder, fills in path.ini and game.ini and sets LOBBY_CONFIG_DIR;
 * later calls return the same path. sectionFile() goes through root(), so asking for a path is
 * enough to set everything up, while writeFile() and removeFile() act on whatever path they are
 * given. Code that reads LOBBY_CONFIG_DIR has to run after the first root() call.
 */
#include "GameDataTestEnv.h"

#include <cstdio>
#include <filesystem>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <sys/stat.h>

namespace gamedatatest {

namespace {

const char* const kSections[][2] = {
    {"account_icon_xml", "account_icon.xml"},   {"hero_related_xml", "hero_related.xml"},
    {"map_preview_xml", "map_preview.xml"},     {"milestone_xml", "milestone.xml"},
    {"funstats_xml", "fun_stats.xml"},          {"zu_xml", "zu.xml"},
    {"tutorial_question_xml", "tutorial_questions.xml"}, {"artifact_xml", "artifact.xml"},
    {"messager_xml", "messager.xml"},           {"additional_card_xml", "double_card.xml"},
    {"experience_card_xml", "trial_card.xml"}};

std::string makeRoot()
{
    // mkdtemp replaces the X characters in place, so this has to be a writable array, not a
    // pointer to a literal.
    char pattern[] = "/tmp/gamedata-test.XXXXXX";
    if (!::mkdtemp(pattern))
        throw std::runtime_error("cannot make the test folder");
    const std::string dir(pattern);
    ::mkdir((dir + "/config").c_str(), 0700);
    ::mkdir((dir + "/textures").c_str(), 0700);
    ::mkdir((dir + "/textures/items").c_str(), 0700);
    std::string paths = "[path]\n";
    for (const auto& s : kSections)
        paths += std::string(s[0]) + "=" + dir + "/" + s[1] + "\n";
    // No separator is added between folder and item path: the folder ends with one.
    paths += "game_textures_folder=" + dir + "/textures/\n";
    // The stream creates a file but not its folder, so the mkdir calls above have to come first.
    writeFile(dir + "/config/path.ini", paths);
    writeFile(dir + "/config/game.ini",
              "[map]\nmap_brackmoor=Brackmoor\n[hero]\nAshwind=Hero_Ashwind\n"
              "[inventory]\nitem_wide=items/wide.dds\n[inventory_default]\npath=items/{key}.dds\n");
    ::setenv("LOBBY_CONFIG_DIR", (dir + "/config").c_str(), 1);
    return dir;
}

// The folder goes with the test program, so runs leave nothing in /tmp.
struct Root
{
    const std::string dir = makeRoot();
    ~Root()
    {
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
};

} // namespace

const std::string& root()
{
    // Built once, on the first call; the destructor removes the folder at normal program exit.
    static const Root made;
    return made.dir;
}

std::string sectionFile(const std::string& fileName)
{
    return root() + "/" + fileName;
}

void writeFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

void removeFile(const std::string& path)
{
    std::remove(path.c_str());
}

} // namespace gamedatatest
