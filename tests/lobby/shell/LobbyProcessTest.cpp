// The real lobby program, started as separate processes, each from its own folder (the log file
// lies beside the executable) and with its own configuration folder.
#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "TestDir.h"
#include "support/SpawnProgram.h"
#include "os/SharedBlock.h"

namespace {

std::string binDir()
{
    const char* bin = std::getenv("LOBBY_TEST_BIN_DIR");
    return bin ? bin : ".";
}

// One configuration folder; the block name is unique to the test so parallel runs never meet.
struct LobbyConfig
{
    // Sits under the binary folder, apart from the folder each Lobby makes for itself, so several
    // processes can share one configuration.
    TestDir dir{binDir()};
    std::string blockName;
    explicit LobbyConfig(const std::string& tag, const std::string& extra = std::string())
    {
        // The counter separates configurations within this process and the pid separates test
        // processes.
        static int counter = 0;
        blockName = "shell-e2e-" + tag + "-" + std::to_string(getpid()) + "-" + std::to_string(++counter);
        // The extra text follows the [common] section, so it can open a section of its own, such
        // as [start].
        std::ofstream(dir.file("common.ini")) << "[common]\napp_singleton_mutex=" << blockName << "\n" << extra;
    }
};

// One lobby process.
struct Lobby
{
    // Lies under the binary folder so that the hard link to the executable normally stays on one
    // file system.
    TestDir dir{binDir()};
    pid_t pid = -1;
    // Stays -1 until the process has been reaped, then holds the raw waitpid status.
    int status = -1;

    Lobby(const LobbyConfig& config, std::vector<std::string> args = {}, std::vector<std::string> env = {})
    {
        std::string exe = dir.file("QorLobby");
        // Hard links cannot cross file systems and may be refused, in which case a full copy is
        // made.
        if (link((binDir() + "/QorLobby").c_str(), exe.c_str()) != 0)
            boost::filesystem::copy_file(binDir() + "/QorLobby", exe);
        // The executable path must come first, as the program's argv[0].
        args.insert(args.begin(), exe);
        env.push_back("LOBBY_CONFIG_DIR=" + config.dir.path);
        pid = spawnProgram(args, dir.path, env);
    }
    ~Lobby()
    {
        // Only a process not yet reaped is killed; after that its pid may belong to another
        // process.
        if (pid > 0 && status == -1) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
    std::string log() const { return readFile(dir.file("qorlog.log")); }
    // Each poll reads the whole log again, so a line written before the call is found too.
    bool waitLog(const std::string& line, std::chrono::milliseconds limit = std::chrono::seconds(60)) const
    {
        return waitFor([&] { return log().find(line) != std::string::npos; }, limit);
    }
    // Waits for the process to end; false when it did not within the limit.
    bool waitExit(std::chrono::milliseconds limit = std::chrono::seconds(60))
    {
        return waitFor(
            [&] {
                // A reaped child cannot be waited for twice, so later calls answer from the stored
                // status.
                if (status != -1)
                    return true;
                int s = 0;
                // WNOHANG returns 0 while the process runs, which leaves status at -1 and lets the
                // polling go on.
                if (waitpid(pid, &s, WNOHANG) == pid)
                    status = s;
                return status != -1;
            },
            limit);
    }
    // False for a process ended by a signal, and also while status is still -1.
    bool exitedWithZero() const { return WIFEXITED(status) && WEXITSTATUS(status) == 0; }
    void terminate() { kill(pid, SIGTERM); }
};

// The "Lobby main" lines of a log, in order.
std::vector<std::string> mainLines(const std::string& log)
{
    std::vector<std::string> out;
    std::istringstream in(log);
    std::string line;
    const std::string tag = " Lobby main - ";
    while (std::getline(in, line)) {
        // Cuts off everything up to and including the tag, so the prefix of a log line does not
        // take part in comparisons.
        std::size_t at = line.find(tag);
        if (at != std::string::npos)
            out.push_back(line.substr(at + tag.size()));
    }
    return out;
}

// Text and order both count, because the order test compares these lists with the log exactly. A
// changed start or shutdown step must be changed here as well.
const std::vector<std::string> kStartLines = {
    "Start to read config...", "Create SoundPlayer...", "Create Job Object...", "Create VkNet...",
    "Init VkNet...", "Start VkNet Thread...", "Create VkCore...", "Init VkCore...", "Start VkCore Thread",
    "Create VkUserStat...", "Init VkUserStat...", "Start VkUserStat Thread...", "Create UILogic...",
    "Init UILogic...", "Create Lobby UI...", "Init Lobby UI...", "Enter UI Message Loop..."};
const std::vector<std::string> kShutdownLines = {
    "Save options config...", "Release singleton mutex...", "Begin to quit program...",
    "Stop VkUserStat Thread...", "Stop VkCore thread...", "Stop VkNet thread...", "Start to perform clean up...",
    "Lobby UI Cleanup...", "Delete Lobby UI...", "UILogic Cleanup...", "Delete UILogic.....",
    "VkUserStat Cleanup...", "Delete VkUserStat...", "VkCore Cleanup...", "Delete VkCore...", "VkNet Cleanup...",
    "Delete VkNet...", "Destroy Path Config...", "Delete SoundPlayer...", "Thread Manager clenup...",
    "Join all threads....", "Logger destroy...Program exit...", "Handle quit to CRT..."};
// Steps of components that later arrive; all others must be there.
bool optional(const std::string& line)
{
    // Matches anywhere in the line, so "Stop VkCore thread..." is optional just as "Create
    // VkCore..." is.
    return line.find("VkNet") != std::string::npos || line.find("VkCore") != std::string::npos ||
           line.find("VkUserStat") != std::string::npos;
}

// The window id published in the first instance's block, 0 until then.
std::uint32_t publishedWindow(const std::string& blockName)
{
    // This test program is no lobby: it only watches the block, never judges or replaces it.
    os::SharedBlock block;
    // Word 2 carries the window id. A missing block and a window not yet published both give 0, so
    // callers can simply poll for a nonzero value.
    return block.attach(blockName) ? block.word(2) : 0;
}

} // namespace

TEST(LobbyProcess, StartUpAndShutdownWriteTheirLinesInOrderAndExitZero)
{
    LobbyConfig config("order");
    Lobby lobby(config);
    // Waits for the last start line, so the signal arrives once start-up is complete and the
    // shutdown list can follow in full.
    ASSERT_TRUE(lobby.waitLog("Enter UI Message Loop...")) << lobby.log();
    lobby.terminate(); // the system's request takes the quit road without asking anyone
    ASSERT_TRUE(lobby.waitExit()) << lobby.log();
    EXPECT_TRUE(lobby.exitedWithZero()) << lobby.status;

    std::vector<std::string> expected = kStartLines;
    expected.insert(expected.end(), kShutdownLines.begin(), kShutdownLines.end());
    std::vector<std::string> got = mainLines(lobby.log());
    // Optional steps are expected only if they were logged, and then in their proper place. Any
    // other listed line that is missing, and any main line that is not listed, makes the
    // comparison fail.
    std::vector<std::string> wanted;
    for (const auto& line : expected)
        if (!optional(line) || std::find(got.begin(), got.end(), line) != got.end())
            wanted.push_back(line);
    EXPECT_EQ(got, wanted) << lobby.log();
    // Searched in the whole log because it is not a "Lobby main" line; if it were, the exact
    // comparison above would have failed.
    EXPECT_NE(lobby.log().find("UI Event Loop stopped..."), std::string::npos);
}

TEST(LobbyProcess, SecondInstanceRaisesTheFirstWindowAndGivesWay)
{
    LobbyConfig config("second");
    Lobby first(config);
    ASSERT_TRUE(first.waitLog("Enter UI Message Loop...")) << first.log();
    // The log line alone does not show that the window id is in the block, and the second instance
    // needs a window to raise.
    ASSERT_TRUE(waitFor([&] { return publishedWindow(config.blockName) != 0; }, std::chrono::seconds(30)));

    Lobby second(config);
    ASSERT_TRUE(second.waitExit()) << second.log();
    EXPECT_TRUE(second.exitedWithZero()) << second.status;
    std::string log = second.log();
    EXPECT_NE(log.find("Start to read config..."), std::string::npos);
    EXPECT_NE(log.find("Found another instance, this instance will exit..."), std::string::npos) << log;
    // The instance check comes after the configuration is read and before anything else is
    // created, so these steps must not appear.
    EXPECT_EQ(log.find("Create SoundPlayer..."), std::string::npos) << log;
    EXPECT_EQ(log.find("Create Job Object..."), std::string::npos);

    // The request reaches the first process independently of the second one's exit, so its log
    // line may come a little later.
    EXPECT_TRUE(first.waitLog("Another instance asked for the main window", std::chrono::seconds(10))) << first.log();
    first.terminate();
    ASSERT_TRUE(first.waitExit());
    EXPECT_TRUE(first.exitedWithZero());
}

TEST(LobbyProcess, WithSingleInstanceOffASecondInstanceRunsToo)
{
    // Both instances share one configuration and so one block name; only the setting lets the
    // second one run.
    LobbyConfig config("multi", "[start]\nsingle_instance=false\n");
    Lobby first(config);
    ASSERT_TRUE(first.waitLog("Enter UI Message Loop...")) << first.log();
    Lobby second(config);
    ASSERT_TRUE(second.waitLog("Enter UI Message Loop...")) << second.log();
    second.terminate();
    first.terminate();
    ASSERT_TRUE(second.waitExit());
    ASSERT_TRUE(first.waitExit());
    EXPECT_TRUE(second.exitedWithZero());
    EXPECT_TRUE(first.exitedWithZero());
}

TEST(LobbyProcess, BlockOfAKilledInstanceDoesNotBlockTheNextStart)
{
    LobbyConfig config("stale");
    {
        Lobby crashed(config);
        ASSERT_TRUE(crashed.waitLog("Enter UI Message Loop...")) << crashed.log();
        // SIGKILL leaves no chance to release the block. The wait below also reaps the process,
        // since an unreaped one would still count as an existing pid.
        kill(crashed.pid, SIGKILL);
        ASSERT_TRUE(crashed.waitExit());
    }
    Lobby next(config);
    ASSERT_TRUE(next.waitLog("Enter UI Message Loop...")) << next.log();
    // The same block name is used again, so a leftover block taken for a live instance would show
    // up here.
    EXPECT_EQ(next.log().find("Found another instance"), std::string::npos);
    next.terminate();
    ASSERT_TRUE(next.waitExit());
    EXPECT_TRUE(next.exitedWithZero());
}
