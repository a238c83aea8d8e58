#pragma once
// A throw-away game folder and working directory for exporter tests, with the engine reset around them.
#include "ExportDriver.h"
#include "GameMessages.h"

#include "velcore/ResourceManager.h"
#include "velcore/StringUtils.h"
#include "velcore/System.h"
#include "worldlib/EntityRegistry.h"
#include "worldlib/Game.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace exporter_test
{
namespace fs = std::filesystem;

inline void ResetEngine()
{
    g_ResourceManager.Clear();
    g_EntityRegistry.Clear();
    IGame::s_pGame->Clear();
    MessageTableHandle = 0;
    ResetExportState();
}

inline std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

inline void WriteFile(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Runs a program with an argument vector in a directory; its standard error goes to errFile. A
// fileSizeLimit above zero stands in for a full disk: no file of the program grows past it.
int RunProgram(const std::vector<std::string>& argv, const fs::path& dir, const fs::path& errFile,
               unsigned long fileSizeLimit = 0);

// Accepted by Python's json module (one interpreter for all files: it is slow to start).
bool IsValidJson(const fs::path& file);
bool AllValidJson(const fs::path& dir, const std::vector<std::string>& names);

class ExportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/herobench-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_base = pattern;
        m_world = m_base / "world";
        m_run = m_base / "bin";
        fs::create_directories(m_world);
        fs::create_directories(m_run);
        m_oldCwd = fs::current_path();
        fs::current_path(m_run);
        ResetEngine();
        VelSystem.SetRootDir(SingleToWide(m_world.string()));
    }

    void TearDown() override
    {
        fs::current_path(m_oldCwd);
        ResetEngine();
        std::error_code ec;
        fs::remove_all(m_base, ec);
    }

    void World(const std::string& rel, const std::string& text) { WriteFile(m_world / rel, text); }
    fs::path OutDir() const { return m_base / "Tool" / "HeroBench"; }
    std::string Out(const std::string& name) const { return ReadFile(OutDir() / name); }
    bool HasOut(const std::string& name) const { return fs::exists(OutDir() / name); }

    // Registers the world's files and runs every step, the way MainProc does.
    void Export()
    {
        PrepareExport();
        RunExport(L"");
    }

    fs::path m_base, m_world, m_run, m_oldCwd;
};
} // namespace exporter_test
