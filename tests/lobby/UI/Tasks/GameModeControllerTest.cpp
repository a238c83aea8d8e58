// The game-mode controller: answers to bits and texts, the one refresh timer and its bounds, the
// hop of an answer from a worker thread, and the menu bar's reading of the opening time.
#include "Controllers/GameModeController.h"
#include "Controllers/UISignals.h"
#include "UI/Toolkit/CWButtonExtension.h"
#include "UI/Window/CWLobbyMenuBar.h"
#include "UILogic.h"

#include "TaskFixtures.h"
#include "lobby/UI/Store/StoreTestSupport.h"

#include <QDateTime>
#include <QLabel>
#include <QMetaObject>
#include <QSignalSpy>
#include <boost/thread/thread.hpp>
#include <gtest/gtest.h>

#include <thread>

using namespace tasktest;

namespace {

// The store's fixture brings a UI dispatcher and makes this thread the GUI thread.
class GameModes : public storetest::StoreFixture
{
protected:
    // The controller is one shared instance, so bits and texts from an earlier test would still be
    // set. An empty answer clears them here and again in TearDown, where it runs before the store
    // fixture is taken down.
    void SetUp() override
    {
        StoreFixture::SetUp();
        modes = GameModeController::getInstance();
        modes->onRespondGameMode(tasktest::modes({}));
    }
    void TearDown() override
    {
        modes->onRespondGameMode(tasktest::modes({}));
        StoreFixture::TearDown();
    }

    // The highest mode comes first in the string, so mode 0 is the last character and "000100"
    // means that mode 2 is closed.
    std::string bits() const { return modes->unavailableModes.to_string(); }

    GameModeController* modes = nullptr;
    RequestSpy spy;
};

TEST_F(GameModes, AnswersSetBitsAndTexts)
{
    struct Case
    {
        const char* what;
        std::vector<GameModeEntry> status;
        const char* bits; // bit 5 first
        std::array<std::string, 6> texts;
    };
    // "casual" governs modes 0 and 1 and "duskhollow" mode 2, so one casual entry sets two bits
    // and writes its time twice. The time of an available entry is dropped: the "5" in the first
    // case appears in no text. Keys match by exact case, which is why "Casual" closes nothing.
    const Case cases[] = {
        {"casual closed, duskhollow open", {{false, "1797796800", "casual"}, {true, "5", "duskhollow"}}, "000011",
         {"1797796800", "1797796800", "", "", "", ""}},
        {"duskhollow closed", {{false, "77", "duskhollow"}}, "000100", {"", "", "77", "", "", ""}},
        {"both closed", {{false, "1", "casual"}, {false, "2", "duskhollow"}}, "000111", {"1", "1", "2", "", "", ""}},
        {"a later entry of a key wins", {{false, "1", "casual"}, {false, "9", "casual"}}, "000011",
         {"9", "9", "", "", "", ""}},
        {"all available", {{true, "1", "casual"}, {true, "2", "duskhollow"}}, "000000", {}},
        {"other keys", {{false, "3", "ranked"}, {false, "4", "Casual"}, {false, "5", ""}}, "000000", {}},
    };
    // Each answer replaces the whole state of the one before.
    modes->onRespondGameMode(tasktest::modes({{false, "1", "casual"}, {false, "2", "duskhollow"}}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Made anew for each case, so the expected count of 1 covers this answer alone.
        QSignalSpy updated(UISignals::instance(), SIGNAL(gameModeUpdated()));
        modes->onRespondGameMode(tasktest::modes(c.status));
        EXPECT_EQ(bits(), c.bits);
        EXPECT_EQ(modes->modeTimes, c.texts);
        EXPECT_EQ(updated.count(), 1);
    }
}

TEST_F(GameModes, UnusableAnswersChangeNothingAndScheduleNothing)
{
    modes->onRespondGameMode(tasktest::modes({{false, "100", "casual"}}, 30));
    // Taken before the two bad answers. A timer started again would be back near its full 30
    // seconds, above this value.
    const int left = modes->refreshTimer().remainingTime();
    QSignalSpy updated(UISignals::instance(), SIGNAL(gameModeUpdated()));
    // Had this answer been taken, the interval would read 600000 instead of 30000 and the casual
    // bits would be gone. The null pointer on the next line must be dropped in the same way.
    modes->onRespondGameMode(tasktest::modes({}, 600, false));
    modes->onRespondGameMode(boost::shared_ptr<void>());
    EXPECT_EQ(bits(), "000011");
    EXPECT_EQ(modes->openingTime(0), "100");
    EXPECT_EQ(updated.count(), 0);
    EXPECT_EQ(modes->refreshTimer().interval(), 30000);
    EXPECT_LE(modes->refreshTimer().remainingTime(), left) << "the pending refresh was not restarted";
    EXPECT_EQ(spy.gameModes, 0);
}

TEST_F(GameModes, RefreshIntervalIsSecondsClampedToTenSecondsAndADay)
{
    // Both sides of each bound are tried: 9 rises to 10 seconds and 86401 falls to 86400.
    // INT32_MAX times 1000 does not fit in 32 bits, so a plain int product taken before the clamp
    // would overflow.
    const struct
    {
        int32_t seconds;
        int ms;
    } cases[] = {{30, 30000}, {0, 10000}, {-5, 10000}, {9, 10000}, {86400, 86400000}, {86401, 86400000},
                 {INT32_MAX, 86400000}, {INT32_MIN, 10000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(GameModeController::refreshIntervalMs(c.seconds), c.ms);
        modes->onRespondGameMode(tasktest::modes({}, c.seconds));
        EXPECT_EQ(modes->refreshTimer().interval(), c.ms);
        EXPECT_TRUE(modes->refreshTimer().isActive());
        EXPECT_TRUE(modes->refreshTimer().isSingleShot());
    }
}

TEST_F(GameModes, TwoAnswersLeaveOneRefreshPendingAndItsSlotAsksOnce)
{
    modes->onRespondGameMode(tasktest::modes({}, 30));
    modes->onRespondGameMode(tasktest::modes({}, 60));
    EXPECT_TRUE(modes->refreshTimer().isActive());
    EXPECT_EQ(modes->refreshTimer().interval(), 60000);
    EXPECT_GT(modes->refreshTimer().remainingTime(), 30000) << "the later answer restarted the one timer";
    // Calls the slot by name, so the test need not wait a minute for the timer. The call fails if
    // the method can no longer be invoked through the meta-object.
    ASSERT_TRUE(QMetaObject::invokeMethod(modes, "getGameModeStatus"));
    EXPECT_EQ(spy.gameModes, 1);
}

TEST_F(GameModes, AnAnswerFromAWorkerAppliesOnTheGuiThread)
{
    const boost::thread::id gui = boost::this_thread::get_id();
    std::vector<bool> onGui;
    // A functor connected without a context object runs on the thread that emits, so the thread id
    // read here is that of the emitter.
    QMetaObject::Connection c = QObject::connect(UISignals::instance(), &UISignals::gameModeUpdated,
                                                 [&] { onGui.push_back(boost::this_thread::get_id() == gui); });
    // The worker is joined before any check, so an unchanged state afterwards means the answer is
    // waiting in the queue, not that the worker was slow. The state changes once drain() runs the
    // queue on this thread.
    std::thread worker([] { Msg::Auth::RespondGameMode(tasktest::modes({{false, "42", "duskhollow"}})); });
    worker.join();
    EXPECT_EQ(bits(), "000000") << "nothing changes on the worker";
    EXPECT_TRUE(onGui.empty());
    EXPECT_GE(drain(), 1);
    EXPECT_EQ(bits(), "000100");
    EXPECT_EQ(modes->openingTime(2), "42");
    EXPECT_EQ(onGui, std::vector<bool>{true});
    // The lambda holds references to locals of this test, while the signal's sender lives on. Left
    // connected, the next update would write to a dead vector.
    QObject::disconnect(c);
}

TEST_F(GameModes, MenuBarShowsTheOpeningTimeFromSeconds)
{
    QWidget host;
    host.resize(300, 730);
    CWLobbyMenuBar* bar = new CWLobbyMenuBar(&host);
    host.show();
    // Built in local time and turned into epoch seconds below, so the expected label holds in any
    // time zone. Month and day carry no leading zero, hour and minute do: 3/7 09:05.
    const QDateTime opens(QDate(2026, 3, 7), QTime(9, 5));
    const struct
    {
        std::string time;
        QString label;
    } cases[] = {
        {std::to_string(opens.toSecsSinceEpoch()), QString::fromUtf8("3/7 09:05 开启")},
        {"abc", QString::fromUtf8(" 开启")},
        {"", QString::fromUtf8(" 开启")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.time);
        modes->onRespondGameMode(tasktest::modes({{false, c.time, "duskhollow"}}));
        EXPECT_FALSE(bar->form().bDuskhollow->isEnabled());
        EXPECT_EQ(bar->form().lDuskhollow->text(), c.label);
    }
}

} // namespace
