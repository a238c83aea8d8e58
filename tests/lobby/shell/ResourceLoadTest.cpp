// A resource pack or translation that cannot be used says so once, naming the file; a good one
// says nothing.
#include "LobbyUI.h"
#include "lobby/UI/Toolkit/ToolkitLogCapture.h"

#include <QString>
#include <QTranslator>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Plain text is neither a valid resource pack nor a valid translation. The stream closes with its
// statement, so the file is complete on return; the caller removes it.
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
    // The pack flag selects which of the two loaders gets the path.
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
        // Created anew for each case, so the count of one error covers that case alone.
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

// Qt's own catalogue is optional: absent beside the program it is taken from Qt's installed
// translations; absent there too, one INFO and no ERROR; broken where it lies, one ERROR.
TEST(ResourceLoad, QtsOwnCatalogueIsTakenFromQtsFolderAndItsAbsenceIsNoError)
{
    const char* bin = std::getenv("LOBBY_TEST_BIN_DIR");
    // The shipped files are needed here, so there is no fallback to the current folder.
    ASSERT_NE(bin, nullptr);
    // The lobby's own translation serves as a valid .qm file; its content does not matter, only
    // that it loads under the catalogue's name.
    const std::string good = std::string(bin) + "/translations/lobby_zh.qm";
    const std::string qtFolder = std::string(::testing::TempDir()) + "qt-translations";
    std::filesystem::create_directories(qtFolder);
    // Overwriting lets the test run again over a folder left by an interrupted run.
    std::filesystem::copy_file(good, qtFolder + "/qt_zh_CN.qm", std::filesystem::copy_options::overwrite_existing);
    // Lies directly in the temporary folder, so it does not replace the good copy of the same name
    // in qtFolder.
    const std::string broken = brokenFile("qt_zh_CN.qm");
    // In the last case qtFolder holds a good copy, yet loading must fail: a broken file beside the
    // program is reported, not replaced by the one in Qt's folder.
    const struct
    {
        const char* what;
        std::string configured;
        std::string folder;
        bool loaded;
        int errors;
    } cases[] = {
        {"beside the program", good, "/nonexistent", true, 0},
        {"in Qt's folder", "/nonexistent/translations/qt_zh_CN.qm", qtFolder, true, 0},
        {"nowhere", "/nonexistent/translations/qt_zh_CN.qm", "/nonexistent/qt", false, 0},
        {"broken beside the program", broken, qtFolder, false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        toolkit_test::ScopedLogCapture log("LobbyUI");
        QTranslator translator;
        EXPECT_EQ(loadQtCatalogue(translator, QString::fromStdString(c.configured), QString::fromStdString(c.folder)),
                  c.loaded);
        // A failed load must also leave the translator empty.
        EXPECT_EQ(translator.isEmpty(), !c.loaded);
        EXPECT_EQ(log.errors(), c.errors);
        EXPECT_EQ(log.warnings(), 0);
        // Only the "nowhere" case gets here; a broken file has already been counted as an error.
        if (!c.loaded && c.errors == 0)
            EXPECT_EQ(log.count(log4cxx::Level::INFO_INT), 1);
    }
    std::remove(broken.c_str());
    std::filesystem::remove_all(qtFolder);
}

TEST(ResourceLoad, ShippedPackLoadsSilently)
{
    // Starts before the pack is registered, so errors logged during registration are counted.
    toolkit_test::ScopedLogCapture log("LobbyUI");
    const char* bin = std::getenv("LOBBY_TEST_BIN_DIR");
    ASSERT_NE(bin, nullptr);
    const QString pack = QString::fromLocal8Bit(bin) + "/resources/newLauncher.rcc";
    EXPECT_TRUE(registerResourcePack(pack));
    EXPECT_EQ(log.errors(), 0);
}

} // namespace
