// A resource pack or translation that cannot be used says so once, naming the file; a good one
// says nothing.
#include "LobbyUI.h"
#include "lobby/UI/Toolkit/ToolkitLogCapture.h"

#include <QString>
#include <QTranslator>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

std::string brokenFile(const char* name)
{
    const std::string path = std::string(::testing::TempDir()) + name;
    std::ofstream(path, std::ios::binary) << "not what it should be";
    return path;
}

TEST(ResourceLoad, MissingOrBrokenFilesLogOneErrorNamingThem)
{
    const std::string broken = brokenFile("broken-pack.rcc");
    const std::string brokenQm = brokenFile("broken-lang.qm");
    const struct
    {
        const char* what;
        std::string path;
        bool pack;
    } cases[] = {
        {"missing pack", "/nonexistent/newRes.rcc", true},
        {"broken pack", broken, true},
        {"missing translation", "/nonexistent/lobby_xx.qm", false},
        {"broken translation", brokenQm, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        toolkit_test::ScopedLogCapture log("LobbyUI");
        QTranslator translator;
        const QString path = QString::fromStdString(c.path);
        EXPECT_FALSE(c.pack ? registerResourcePack(path) : loadTranslation(translator, path));
        EXPECT_EQ(log.errors(), 1);
        EXPECT_TRUE(log.contains(c.path));
    }
    std::remove(broken.c_str());
    std::remove(brokenQm.c_str());
}

TEST(ResourceLoad, ShippedPackLoadsSilently)
{
    toolkit_test::ScopedLogCapture log("LobbyUI");
    const char* bin = std::getenv("LOBBY_TEST_BIN_DIR");
    ASSERT_NE(bin, nullptr);
    const QString pack = QString::fromLocal8Bit(bin) + "/resources/newLauncher.rcc";
    EXPECT_TRUE(registerResourcePack(pack));
    EXPECT_EQ(log.errors(), 0);
}

} // namespace
