// The lobby window on a real X server: Xvfb keeps its screen in a file (XWD), which we read.
#include <gtest/gtest.h>

#include "TestDir.h"
#include "support/XvfbSession.h"

// Its own namespace: the tests compile in batches, where a name may repeat from file to file.
namespace xvfb_screenshot_test_file {

namespace {

std::string binDir()
{
    const char* bin = std::getenv("LOBBY_TEST_BIN_DIR");
    return bin ? bin : ".";
}

// Pixels of the screen that are not black, and the pixel at the centre.
struct Screen
{
    long lit = 0;
    uint32_t centre = 0;
    bool ok = false;
};

Screen measure(const XwdImage& image)
{
    Screen s;
    if (!image.ok)
        return s;
    for (uint32_t y = 0; y < image.height; ++y)
        for (uint32_t x = 0; x < image.width; ++x)
            if (image.pixel(x, y))
                ++s.lit;
    s.centre = image.pixel(image.width / 2, image.height / 2);
    s.ok = true;
    return s;
}

} // namespace

TEST(LobbyOnXvfb, OpensItsWindowAndClosesCleanly)
{
    XvfbSession xvfb(1400, 800);
    if (!xvfb.up())
        GTEST_SKIP() << xvfb.why();
    TestDir lobbyDir{binDir()};
    TestDir configDir{binDir()};
    std::ofstream(configDir.file("common.ini"))
        << "[common]\napp_singleton_mutex=shell-xvfb-" << getpid() << "\n";
    EXPECT_LT(measure(xvfb.screen()).lit, 100) << "the screen starts black";

    std::string exe = lobbyDir.file("QorLobby");
    if (link((binDir() + "/QorLobby").c_str(), exe.c_str()) != 0)
        boost::filesystem::copy_file(binDir() + "/QorLobby", exe);
    pid_t lobby = spawnProgram({exe}, lobbyDir.path,
                               {xvfb.displayEnv(), "QT_QPA_PLATFORM=xcb", "LOBBY_CONFIG_DIR=" + configDir.path});
    std::string log = lobbyDir.file("qorlog.log");
    // The frameless 1280 x 730 window lights up its part of the black screen.
    Screen s;
    bool shown = waitFor(
        [&] {
            s = measure(xvfb.screen());
            return s.ok && s.lit >= 1280L * 730 * 9 / 10;
        },
        std::chrono::seconds(60));
    EXPECT_TRUE(shown) << "lit pixels: " << s.lit << "\n" << readFile(log);
    EXPECT_NE(s.centre, 0u);
    // About one window's worth of the screen, not the whole screen.
    EXPECT_LE(s.lit, 1400L * 800 * 95 / 100);
    EXPECT_NE(readFile(log).find("Enter UI Message Loop..."), std::string::npos);

    int status = -1;
    const bool ended = endProgram(lobby, &status, std::chrono::seconds(60));
    EXPECT_TRUE(ended);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_NE(readFile(log).find("Handle quit to CRT..."), std::string::npos) << readFile(log);
}

} // namespace xvfb_screenshot_test_file
