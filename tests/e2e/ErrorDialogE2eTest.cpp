// Errors of the sign-in roads reach dialogs on a real X server, not only the log: each dialog is
// checked by its log line, by what the lobby shows and by its box appearing on screen; the
// dialog of a lost chat connection is answered with a real click.
#include <gtest/gtest.h>

#include "WindowChecks.h"

#include <ctime>

using namespace windowroad;

namespace {

bool waitForChatLogins(peers::LocalWorld& world, size_t count, std::chrono::seconds timeout)
{
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (chatLogins(world) < count && std::chrono::steady_clock::now() < end)
        world.chat().waitForFrames(world.chat().frames().size() + 1, std::chrono::milliseconds(200));
    return chatLogins(world) >= count;
}

} // namespace

TEST(ErrorDialogRoad, RefusedSignInShowsTheFatalErrorDialog)
{
    bool skipped = false;
    const ScreenPicture dialog = refusedSignInRun(&skipped);
    if (skipped)
        GTEST_SKIP() << "no Xvfb or xdotool here";
    expectNonEmpty(dialog, "fatal-error dialog");
}

// A suspended account: the dialog with the ban text and the moment the ban ends, in local time.
TEST(ErrorDialogRoad, SuspendedAccountShowsTheBanWithItsEnd)
{
    peers::WorldOptions options;
    options.holdSignIn = true;
    options.accountSuspended = true;
    peers::LocalWorld world(options);
    ScreenRun run(world.netIni());
    if (!run.unavailable().empty())
        GTEST_SKIP() << run.unavailable();
    ASSERT_TRUE(run.start());
    const ScreenPicture before = maskedWindow(run);
    world.releaseSignIn();

    // The world's ban ends 1900000000 s after 1970.
    const std::time_t end = 1900000000;
    std::tm local{};
    localtime_r(&end, &local);
    char date[64];
    std::snprintf(date, sizeof date, "%d-%d-%d %02d:%02d:%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                  local.tm_hour, local.tm_min, local.tm_sec);
    dialogAppears(run, "LobbyUI - global error 16", std::string("你的账号被封禁，将于 ") + date + " 解封！", before, "banned");
    expectCleanEnd(run, world);
    EXPECT_EQ(run.lobby().log().find(kMainHall), std::string::npos);
    EXPECT_EQ(world.chat().connections(), 0);
}

// The chat server drops the accepted connection: the disconnect dialog, and a real click on its OK
// button logs in to the chat server again, which the fake server accepts.
TEST(ErrorDialogRoad, ChatDropShowsTheDisconnectDialogWhoseOkLogsInAgain)
{
    peers::WorldOptions options;
    options.levelUpAfterSignIn = false; // no pop-up over the dialog
    peers::LocalWorld world(options);
    ScreenRun run(world.netIni());
    if (!run.unavailable().empty())
        GTEST_SKIP() << run.unavailable();
    ASSERT_TRUE(run.start());
    ASSERT_TRUE(run.waitForWindow(kRoad)) << run.lobby().log();
    ASSERT_TRUE(run.lobby().waitForLog(kMainHall, kRoad)) << run.lobby().log();
    ASSERT_TRUE(waitForChatLogins(world, 1, kRoad));
    const ScreenPicture signedIn = run.settledPicture(std::chrono::seconds(10));

    // Dropped by the test, after the lobby is in: the picture before it is the signed-in window.
    world.chat().dropConnection();
    ASSERT_TRUE(run.lobby().waitForLog("chat server disconnect reason 1", kRoad)) << run.lobby().log();
    const std::string text = "Sorry, you have gotten disconnected from the server.";
    dialogAppears(run, "LobbyUI - fatal error 11", text, signedIn, "disconnected");
    const Seen seen = run.look();
    const SeenWidget* box = dialogWithText(seen, text);
    ASSERT_NE(box, nullptr);
    const SeenWidget* ok = insideBox(seen, *box, "ButtonOK");
    ASSERT_NE(ok, nullptr) << "the dialog has no OK button";
    EXPECT_EQ(chatLogins(world), 1u);

    ASSERT_TRUE(run.click(ok->place.x + ok->place.width / 2, ok->place.y + ok->place.height / 2));
    EXPECT_TRUE(waitForChatLogins(world, 2, kRoad)) << "no second chat login after OK\n" << run.lobby().log();
    const Seen after = run.waitUntilSeen([&](const Seen& s) { return dialogWithText(s, text) == nullptr; }, kRoad);
    EXPECT_EQ(dialogWithText(after, text), nullptr) << "the dialog stays after OK";
    expectCleanEnd(run, world);
}
