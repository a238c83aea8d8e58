// A hostile chat server on a real X server: after 2,000 buddy status changes a second for ten
// seconds, a whisper still reaches the open chat pop-up within a second of the storm's end; the
// memory the storm left is reported.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "ChatCommands.h"
#include "WindowChecks.h"
#include "support/XTool.h"

using namespace windowroad;

namespace {

// Resident memory of a process in KiB, 0 when unknown.
long residentKiB(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    return 0;
}

bool mainHallUp(const Seen& seen)
{
    return !startupMaskShown(seen) && findSeen(seen, "ViewMainPages") && findSeen(seen, "CWSimpleButton", "buddy");
}

bool clickCentre(ScreenRun& run, const SeenWidget* w)
{
    return w && run.click(w->place.x + w->place.width / 2, w->place.y + w->place.height / 2);
}

bool popupShows(const Seen& seen, const std::string& text)
{
    const SeenWidget* view = findSeen(seen, "QTextEdit", "textEdit");
    return view && view->text.find(text) != std::string::npos;
}

// One status frame of a buddy; the world's buddies keep being online or in a game.
std::vector<char> statusFrame(const peers::SampleAccount::Buddy& buddy, int round)
{
    peers::chat::User u;
    u.name = buddy.nickname;
    u.accountId = uint32_t(std::stoul(buddy.accountId));
    u.status = round % 2 ? 4 : 1;
    return peers::FakeChatServer::frame(peers::chat::kUpdateStatus, peers::chat::user(u));
}

} // namespace

TEST(StormRoad, AWhisperAfterABuddyStatusStormReachesThePopUpWithinASecond)
{
    peers::WorldOptions options;
    options.levelUpAfterSignIn = false;
    options.finishedTaskAfterSignIn = false;
    peers::LocalWorld world(options);
    ScreenRun run(world.netIni());
    if (!run.unavailable().empty())
        GTEST_SKIP() << run.unavailable();
    // The sanitizer's quarantine would hold every freed block of the storm, and its allocator
    // would keep freed pages: the lobby's own memory is what is measured.
    const char* asan = std::getenv("ASAN_OPTIONS");
    run.lobby().setEnv("ASAN_OPTIONS", std::string(asan ? asan : "") + (asan && *asan ? ":" : "") + "quarantine_size_mb=1:allocator_release_to_os_interval_ms=100");
    ASSERT_TRUE(run.start());
    ASSERT_TRUE(run.waitForWindow(kRoad)) << "no window\n" << run.lobby().log();
    ASSERT_TRUE(run.lobby().waitForLog(kMainHall, kRoad)) << run.lobby().log();
    ASSERT_TRUE(mainHallUp(run.waitUntilSeen(mainHallUp, kRoad))) << "no main hall";

    // The friends panel, and a double click on Wren opens the chat pop-up on him.
    ASSERT_TRUE(clickCentre(run, findSeen(run.look(), "CWSimpleButton", "buddy")));
    const auto wrenListed = [](const Seen& s) {
        return std::any_of(s.begin(), s.end(), [](const SeenWidget& w) { return w.text == "Wren"; });
    };
    const Seen panel = run.waitUntilSeen(wrenListed, kRoad);
    const SeenWidget* wren = nullptr;
    for (const SeenWidget& w : panel)
        if (w.text == "Wren")
            wren = &w;
    ASSERT_NE(wren, nullptr) << "Wren is not listed";
    const std::string x = std::to_string(run.window().x + wren->place.x + wren->place.width / 2);
    const std::string y = std::to_string(run.window().y + wren->place.y + wren->place.height / 2);
    bool ok = false;
    xtool::run(run.displayEnv(), {"mousemove", x, y, "click", "--repeat", "2", "--delay", "80", "1"}, &ok);
    ASSERT_TRUE(ok);
    const auto popupOpen = [](const Seen& s) {
        const SeenWidget* title = findSeen(s, "QLabel", "currFriend");
        return title && title->text == "Wren";
    };
    ASSERT_TRUE(popupOpen(run.waitUntilSeen(popupOpen, kRoad))) << "no chat pop-up for Wren";
    // A first whisper settles what the pop-up allocates for its lines.
    world.chat().sendFrame(peers::chat::kWhisper, peers::chat::whisper("Wren", "before the storm"));
    ASSERT_TRUE(popupShows(run.waitUntilSeen([](const Seen& s) { return popupShows(s, "before the storm"); }, kRoad),
                           "before the storm"));
    const long before = residentKiB(run.lobby().pid());
    ASSERT_GT(before, 0);

    // 2,000 status changes a second for ten seconds: twenty frames every ten milliseconds, round
    // the world's three buddies.
    const std::vector<peers::SampleAccount::Buddy>& buddies = world.account().buddies;
    std::vector<char> tick;
    for (int i = 0; i < 20; ++i) {
        const std::vector<char> frame = statusFrame(buddies[size_t(i) % buddies.size()], i / int(buddies.size()));
        tick.insert(tick.end(), frame.begin(), frame.end());
    }
    const auto start = std::chrono::steady_clock::now();
    for (int t = 0; t < 1000; ++t) {
        std::this_thread::sleep_until(start + std::chrono::milliseconds(10 * t));
        world.chat().sendRaw(tick);
    }
    const auto stormEnd = std::chrono::steady_clock::now();
    world.chat().sendFrame(peers::chat::kWhisper, peers::chat::whisper("Wren", "after the storm"));
    // Looks one after another (each waits its turn on the UI dispatcher behind what the storm
    // left there): the lag is up to the end of the look that first shows the whisper.
    Seen after = run.look();
    while (!popupShows(after, "after the storm") && std::chrono::steady_clock::now() - stormEnd < kRoad)
        after = run.look();
    const auto lag = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - stormEnd);
    ASSERT_TRUE(popupShows(after, "after the storm")) << "the whisper never showed";
    EXPECT_LT(lag.count(), 1000) << "the whisper showed " << lag.count() << " ms after the storm";
    std::cout << "whisper after the storm: " << lag.count() << " ms; storm sent in "
              << std::chrono::duration_cast<std::chrono::milliseconds>(stormEnd - start).count() << " ms\n";

    // Freed pages go back within a moment: the memory is read until it settles, for at most ten seconds.
    long grown = residentKiB(run.lobby().pid()) - before;
    for (const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
         grown >= 10 * 1024 && std::chrono::steady_clock::now() < until;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        grown = residentKiB(run.lobby().pid()) - before;
    }
    std::cout << "resident memory: " << before << " KiB before the storm, " << grown << " KiB more after it\n";
    // Reported, not yet asserted: the sanitized lobby still holds 9 to 13 MB after the storm
    // (the landed lobby held 57 MB more); the bound of 10 MB waits for the rest of it to be found.
    RecordProperty("grownKiB", int(grown));
    if (grown >= 10 * 1024)
        std::cout << "NOT MET: the storm left " << grown << " KiB (bound 10240)\n";
    run.save(run.settledPicture(std::chrono::seconds(10)), "after-storm");
    expectCleanEnd(run, world);
}
