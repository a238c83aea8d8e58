// The lobby window on a real X server: Xvfb keeps its screen in a file (XWD), which we read.
#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "TestDir.h"

namespace {

std::string binDir()
{
    const char* bin = std::getenv("LOBBY_TEST_BIN_DIR");
    return bin ? bin : ".";
}

std::string findXvfb()
{
    for (const char* p : {"/usr/bin/Xvfb", "/usr/local/bin/Xvfb"})
        if (access(p, X_OK) == 0)
            return p;
    return std::string();
}

pid_t spawn(const std::vector<std::string>& args, const std::string& cwd, const std::vector<std::string>& env)
{
    pid_t pid = fork();
    if (pid == 0) {
        if (!cwd.empty() && chdir(cwd.c_str()) != 0)
            _exit(126);
        for (auto& e : env)
            putenv(const_cast<char*>(e.c_str()));
        int devnull = open("/dev/null", O_WRONLY);
        dup2(devnull, 1);
        dup2(devnull, 2);
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(args[0].c_str(), argv.data());
        _exit(127);
    }
    return pid;
}

uint32_t be32(const std::string& d, std::size_t off)
{
    return uint32_t(uint8_t(d[off])) << 24 | uint32_t(uint8_t(d[off + 1])) << 16 | uint32_t(uint8_t(d[off + 2])) << 8 |
           uint32_t(uint8_t(d[off + 3]));
}

// Pixels of the screen that are not black, and the pixel at the centre.
struct Screen
{
    long lit = 0;
    uint32_t centre = 0;
    bool ok = false;
};

Screen readXwd(const std::string& path)
{
    Screen s;
    std::string d = readFile(path);
    if (d.size() < 100)
        return s;
    uint32_t headerSize = be32(d, 0);
    uint32_t width = be32(d, 16), height = be32(d, 20);
    uint32_t bpp = be32(d, 44), bytesPerLine = be32(d, 48), ncolors = be32(d, 76);
    bool little = be32(d, 28) == 0; // byte order of the image: 0 = LSBFirst
    std::size_t data = headerSize + std::size_t(ncolors) * 12;
    if (bpp != 32 || d.size() < data + std::size_t(bytesPerLine) * height)
        return s;
    auto pixel = [&](uint32_t x, uint32_t y) {
        std::size_t o = data + std::size_t(y) * bytesPerLine + x * 4;
        uint32_t v = little ? (uint32_t(uint8_t(d[o])) | uint32_t(uint8_t(d[o + 1])) << 8 |
                               uint32_t(uint8_t(d[o + 2])) << 16)
                            : be32(d, o) & 0xffffff;
        return v & 0xffffff;
    };
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x)
            if (pixel(x, y))
                ++s.lit;
    s.centre = pixel(width / 2, height / 2);
    s.ok = true;
    return s;
}

} // namespace

TEST(LobbyOnXvfb, OpensItsWindowAndClosesCleanly)
{
    std::string xvfb = findXvfb();
    if (xvfb.empty())
        GTEST_SKIP() << "Xvfb is not installed";
    TestDir screenDir;
    TestDir lobbyDir{binDir()};
    TestDir configDir{binDir()};
    std::ofstream(configDir.file("common.ini"))
        << "[common]\napp_singleton_mutex=shell-xvfb-" << getpid() << "\n";

    int display = 100 + getpid() % 400;
    pid_t server = spawn({xvfb, ":" + std::to_string(display), "-screen", "0", "1400x800x24", "-fbdir",
                          screenDir.path, "-nolisten", "tcp", "-br", "-noreset"},
                         "", {});
    std::string frame = screenDir.file("Xvfb_screen0");
    bool up = waitFor([&] { return access(frame.c_str(), R_OK) == 0; }, std::chrono::seconds(20));
    if (!up) {
        kill(server, SIGKILL);
        waitpid(server, nullptr, 0);
        GTEST_SKIP() << "Xvfb did not start on :" << display;
    }
    EXPECT_LT(readXwd(frame).lit, 100) << "the screen starts black";

    std::string exe = lobbyDir.file("QorLobby");
    if (link((binDir() + "/QorLobby").c_str(), exe.c_str()) != 0)
        boost::filesystem::copy_file(binDir() + "/QorLobby", exe);
    pid_t lobby = spawn({exe}, lobbyDir.path,
                        {"DISPLAY=:" + std::to_string(display), "QT_QPA_PLATFORM=xcb",
                         "LOBBY_CONFIG_DIR=" + configDir.path});
    std::string log = lobbyDir.file("qorlog.log");
    // The frameless 1280 x 730 window lights up its part of the black screen.
    Screen s;
    bool shown = waitFor(
        [&] {
            s = readXwd(frame);
            return s.ok && s.lit >= 1280L * 730 * 9 / 10;
        },
        std::chrono::seconds(60));
    EXPECT_TRUE(shown) << "lit pixels: " << s.lit << "\n" << readFile(log);
    EXPECT_NE(s.centre, 0u);
    // About one window's worth of the screen, not the whole screen.
    EXPECT_LE(s.lit, 1400L * 800 * 95 / 100);
    EXPECT_NE(readFile(log).find("Enter UI Message Loop..."), std::string::npos);

    kill(lobby, SIGTERM);
    int status = -1;
    bool ended = waitFor([&] { return waitpid(lobby, &status, WNOHANG) == lobby; }, std::chrono::seconds(60));
    if (!ended) {
        kill(lobby, SIGKILL);
        waitpid(lobby, &status, 0);
    }
    EXPECT_TRUE(ended);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_NE(readFile(log).find("Handle quit to CRT..."), std::string::npos) << readFile(log);
    kill(server, SIGTERM);
    waitpid(server, nullptr, 0);
}
