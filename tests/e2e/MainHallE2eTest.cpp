// The signed-in main hall on a real X server: the start-up mask while the sign-in is held, the
// main hall once it is done, the level-up pop-up over it when the level rewards come; the three
// screens a person sees (main hall, pop-up, fatal-error dialog) are pictures that differ.
#include <fstream>
#include <gtest/gtest.h>

#include <algorithm>

#include "WindowChecks.h"

using namespace windowroad;

namespace {

// The signed-in main hall: the mask gone, the main pages with the menu bar, and the profile bar
// naming the account.
bool mainHallShown(const Seen& seen, const std::string& nickname)
{
    // The profile bar's identity badge has a nickname label of its own (shown empty there).
    const bool named = std::any_of(seen.begin(), seen.end(), [&](const SeenWidget& w) {
        return w.className == "QClickableLabel2" && w.objectName == "nickname" && w.text == nickname;
    });
    return !startupMaskShown(seen) && findSeen(seen, "ViewMainPages") && findSeen(seen, "CWLobbyMenuBar") &&
           findSeen(seen, "CWWidgetProfileBar", "userProfile") && named;
}

bool homePageServed(peers::LocalWorld& world)
{
    const auto deadline = std::chrono::steady_clock::now() + kRoad;
    for (size_t count = 1; std::chrono::steady_clock::now() < deadline; ++count) {
        if (!world.web().waitForRequests(count, std::chrono::duration_cast<std::chrono::milliseconds>(
                                                    deadline - std::chrono::steady_clock::now())))
            return false;
        const std::vector<peers::FakeMasterServer::Request> seen = world.web().requests();
        if (seen[count - 1].path == "/web/home" && seen[count - 1].target.find("account_id=") != std::string::npos)
            return true;
    }
    return false;
}

// The first mapping of an OpenGL driver in the process, or empty. No widget of the lobby draws
// with OpenGL, and Mesa's software driver alone maps tens of megabytes and takes a long pause.
std::string glDriverMapped(pid_t pid)
{
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    for (std::string line; std::getline(maps, line);)
        if (line.find("libGLX_mesa") != std::string::npos || line.find("/dri/") != std::string::npos ||
            line.find("libLLVM") != std::string::npos)
            return line;
    return std::string();
}

bool levelUpShown(const Seen& seen)
{
    return findSeen(seen, "CWWidgetLevelUp", "WidgetLevelUp") != nullptr;
}

} // namespace

TEST(MainHallRoad, SignInToTheMainHallThenTheLevelUpPopUp)
{
    ScreenPicture mainHall, levelUp;
    {
        peers::WorldOptions options;
        options.holdSignIn = true;
        options.holdLevelUp = true;
        peers::LocalWorld world(options);
        ScreenRun run(world.netIni());
        if (!run.unavailable().empty())
            GTEST_SKIP() << run.unavailable();
        ASSERT_TRUE(run.start());
        const ScreenPicture startup = maskedWindow(run);
        run.save(startup, "start-up");

        world.releaseSignIn();
        ASSERT_TRUE(run.lobby().waitForLog(kMainHall, kRoad)) << run.lobby().log();
        const std::string nickname = world.account().nickname;
        const Seen hall = run.waitUntilSeen([&](const Seen& s) { return mainHallShown(s, nickname); }, kRoad);
        ASSERT_TRUE(mainHallShown(hall, nickname)) << "no main hall naming " << nickname;
        EXPECT_FALSE(levelUpShown(hall)) << "the pop-up waits for its rewards";
        // The hall's home page comes from the world, not a connection error.
        EXPECT_TRUE(homePageServed(world)) << "the world served no home page";
        EXPECT_EQ(glDriverMapped(run.lobby().pid()), "") << "the hall and its web page need no OpenGL driver";
        mainHall = run.settledPicture(std::chrono::seconds(10));
        run.save(mainHall, "main-hall");
        expectNonEmpty(mainHall, "main hall");
        EXPECT_TRUE(mainHall.differsFrom(startup)) << "the mask is gone";

        world.releaseLevelUp();
        const Seen popUp = run.waitUntilSeen(levelUpShown, kRoad);
        ASSERT_TRUE(levelUpShown(popUp)) << "no level-up pop-up";
        EXPECT_TRUE(mainHallShown(popUp, nickname)) << "the pop-up is over the main hall";
        levelUp = run.settledPicture(std::chrono::seconds(10));
        run.save(levelUp, "level-up");
        expectNonEmpty(levelUp, "level-up pop-up");
        expectCleanEnd(run, world);
    }
    const ScreenPicture fatal = refusedSignInRun();
    expectNonEmpty(fatal, "fatal-error dialog");
    EXPECT_TRUE(mainHall.differsFrom(levelUp));
    EXPECT_TRUE(mainHall.differsFrom(fatal));
    EXPECT_TRUE(levelUp.differsFrom(fatal));
    EXPECT_TRUE(fatal.part(kDialogBox).differsFrom(mainHall.part(kDialogBox))) << "the dialog's box over the main hall";
}
