/*
 * Before each test body a temporary folder is created and its path exported, and both are undone
 * afterwards, so a test first writes its settings files with write() and then has the config code
 * load them.
 */
#pragma once
// Gives each test its own configuration folder through LOBBY_CONFIG_DIR.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

class ConfigFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // mkdtemp() replaces the six X in place, so this must be a writable array.
        char pattern[] = "/tmp/lobby_config_XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir_ = pattern;
        ::setenv("LOBBY_CONFIG_DIR", dir_.c_str(), 1);
    }
    void TearDown() override
    {
        ::unsetenv("LOBBY_CONFIG_DIR");
        // With an error code, remove_all() does not throw over a failed deletion.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    std::string path(const std::string& name) const { return dir_ + "/" + name; }
    void write(const std::string& name, const std::string& text) const
    {
        std::ofstream out(path(name).c_str(), std::ios::binary);
        out << text;
    }
    std::string read(const std::string& name) const
    {
        std::ifstream in(path(name).c_str(), std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    std::string dir_;
};
