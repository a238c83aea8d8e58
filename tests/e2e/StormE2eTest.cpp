// A hostile chat server on a real X server: after 2,000 buddy status changes a second for ten
// seconds, a whisper still reaches the open chat pop-up within a second of the storm's end, and
// the lobby's live heap stays within 10 MB of what it was before, during the storm and after it.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "ChatCommands.h"
#include "LocalWorld.h"
#include "WindowChecks.h"
#include "support/XTool.h"

// Its own namespace: the tests compile in batches, where a name may repeat from file to file.
namespace storm_e2e_test_file {

using namespace windowroad;

namespace {

// The storm may leave the lobby this much more heap than before, at its height or after it.
const long long kHeapBound = 10ll * 1024 * 1024;

// What the driver's heap step reported (live < 0: no report).
struct Heap
{
    long long live = -1;
    long residentKiB = 0;
    bool sanitized = false;
};

Heap heapIn(const std::string& log, const std::string& tag)
{
    Heap heap;
    const std::string marker = "LobbyDriver - heap " + tag + " ";
    const size_t at = log.find(marker);
    if (at == std::string::npos)
        return heap;
    std::istringstream fields(log.substr(at + marker.size(), log.find('\n', at) - at - marker.size()));
    for (std::string field; fields >> field;) {
        const size_t eq = field.find('=');
        const std::string key = field.substr(0, eq);
        const std::string value = eq == std::string::npos ? std::string() : field.substr(eq + 1);
        if (key == "live")
            heap.live = std::stoll(value);
        else if (key == "resident")
            heap.residentKiB = std::stol(value);
        else if (key == "sanitized")
            heap.sanitized = value == "1";
    }
    return heap;
}

// The live heap is counted, not the resident size: the sanitizer's quarantine and its allocator's
// caches, or malloc's free lists, keep freed memory that no container of the lobby holds, and
// how much of it goes back to the system is the allocator's choice.
Heap heapNow(ScreenRun& run, const std::string& tag)
{
    if (!run.lobby().drive("heap " + tag) ||
        !run.lobby().waitForLog("LobbyDriver - heap " + tag + " ", std::chrono::seconds(20)))
        return Heap();
    return heapIn(run.lobby().log(), tag);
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
    u.text3 = peers::kOthersIcon; // every status names the icon in use, as the world's own do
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
    // A small quarantine: less of the storm's freed memory stays resident in a sanitized run
    // (what stays is the sanitizer's, printed but not held to the bound).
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
    const Heap before = heapNow(run, "before");
    ASSERT_GT(before.live, 0) << "no heap report";

    // 2,000 status changes a second for ten seconds: twenty frames every ten milliseconds, round
    // the world's three buddies.
    const std::vector<peers::SampleAccount::Buddy>& buddies = world.account().buddies;
    std::vector<char> tick;
    for (int i = 0; i < 20; ++i) {
        const std::vector<char> frame = statusFrame(buddies[size_t(i) % buddies.size()], i / int(buddies.size()));
        tick.insert(tick.end(), frame.begin(), frame.end());
    }
    // The heap is sampled each second of the storm: what waits merged must stay small too.
    const auto start = std::chrono::steady_clock::now();
    for (int t = 0; t < 1000; ++t) {
        std::this_thread::sleep_until(start + std::chrono::milliseconds(10 * t));
        world.chat().sendRaw(tick);
        if (t % 100 == 50)
            run.lobby().drive("heap S" + std::to_string(t / 100));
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

    // The heap at the storm's height and once what it left has drained (read until it settles,
    // for at most ten seconds).
    long long peak = 0;
    std::vector<long long> samples;
    for (int k = 0; k < 10; ++k) {
        const Heap sample = heapIn(run.lobby().log(), "S" + std::to_string(k));
        EXPECT_GE(sample.live, 0) << "no heap report in second " << k << " of the storm";
        samples.push_back(sample.live);
        peak = std::max(peak, sample.live - before.live);
    }
    // A bounded lobby levels off within the storm's first seconds; something kept for every
    // frame grows with them: 400 bytes kept of each of the last 10,000 frames would be 4 MB.
    const long long lateGrowth = samples[9] - samples[4];
    EXPECT_LT(lateGrowth, 4ll * 1024 * 1024) << "the heap grew " << lateGrowth / 1024
                                             << " KiB in the storm's last five seconds";
    // Without the sanitizers the driver gives malloc's free pages back before it reads, so the
    // resident size is held to the bound too (the sanitizer's allocator keeps its own pages).
    const auto over = [&](const Heap& h) {
        return h.live - before.live >= kHeapBound ||
               (!before.sanitized && (h.residentKiB - before.residentKiB) * 1024ll >= kHeapBound);
    };
    Heap left = heapNow(run, "A0");
    for (int n = 1; over(left) && n < 50; ++n) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        left = heapNow(run, "A" + std::to_string(n));
    }
    ASSERT_GE(left.live, 0) << "no heap report after the storm";
    const long long grown = left.live - before.live;
    std::cout << "live heap" << (before.sanitized ? " (sanitizer's count)" : " (malloc's count)") << ": "
              << before.live / 1024 << " KiB before the storm, " << peak / 1024 << " KiB more at its height ("
              << lateGrowth / 1024 << " KiB in its last five seconds), "
              << grown / 1024 << " KiB more after it; resident " << before.residentKiB << " KiB before, "
              << left.residentKiB - before.residentKiB << " KiB more after\n";
    RecordProperty("heapPeakKiB", int(peak / 1024));
    RecordProperty("heapGrownKiB", int(grown / 1024));
    EXPECT_LT(peak, kHeapBound) << "the storm's waiting work held " << peak / 1024 << " KiB";
    EXPECT_LT(grown, kHeapBound) << "the storm left " << grown / 1024 << " KiB";
    if (!before.sanitized)
        EXPECT_LT((left.residentKiB - before.residentKiB) * 1024ll, kHeapBound)
            << "the storm left " << left.residentKiB - before.residentKiB << " KiB resident";
    run.save(run.settledPicture(std::chrono::seconds(10)), "after-storm");
    expectCleanEnd(run, world);
}

} // namespace storm_e2e_test_file
