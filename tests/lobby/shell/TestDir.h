/*
 * Keeps a test's files in a uniquely named directory for the life of a TestDir, polls for
 * conditions that other threads or processes bring about, and reads whole files back.
 */
#pragma once
// A fresh directory per test, removed afterwards, and a deadline wait.
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>

#include <boost/filesystem.hpp>

struct TestDir
{
    std::string path;
    explicit TestDir(const std::string& under = std::string())
    {
        std::string base = under.empty() ? boost::filesystem::temp_directory_path().string() : under;
        path = (boost::filesystem::path(base) /
                boost::filesystem::unique_path("shell-%%%%-%%%%-%%%%")).string();
        boost::filesystem::create_directories(path);
    }
    ~TestDir()
    {
        boost::system::error_code ec;
        boost::filesystem::remove_all(path, ec);
    }
    std::string file(const std::string& name) const { return path + "/" + name; }
};

inline bool waitFor(const std::function<bool()>& cond, std::chrono::milliseconds limit)
{
    auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (cond())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // One last check, so a condition that came true during the final 5 ms sleep still counts, and
    // a zero limit still tests once.
    return cond();
}

// A file that cannot be opened reads as an empty string, so callers can poll for one not yet
// written.
inline std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}
