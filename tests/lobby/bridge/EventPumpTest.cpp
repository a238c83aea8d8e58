// The UI event pump from the event loop: handlers posted on other threads run on the GUI thread in
// post order, one per tick, and the pump's timer runs only while there is something to run.
#include <QCoreApplication>
#include <boost/system/error_code.hpp>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <thread>
#include <vector>

#include "EventDelegate.h"
#include "Services/UISvcLogin.h"
#include "UILogic.h"

namespace {

EventDelegate& pump()
{
    return *SingletonT<EventDelegate>::getInstance();
}

// Runs the event loop until the condition holds; false at the deadline.
bool spinUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit = std::chrono::seconds(5))
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

struct Ran
{
    int value;
    bool onGuiThread;
    std::uint64_t tick;
};

class EventPumpTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SingletonT<UILogic>::create();
        ui().init();
        ui().setUiThreadId(boost::this_thread::get_id());
        SingletonT<EventDelegate>::create();
    }
    void TearDown() override
    {
        SingletonT<EventDelegate>::destroy();
        SingletonT<UILogic>::destroy();
    }
    static UILogic& ui() { return *SingletonT<UILogic>::getInstance(); }

    // Posts `count` handlers from a worker thread; each records what it saw when it ran.
    void postFromWorker(int first, int count)
    {
        std::thread([this, first, count] {
            for (int i = first; i < first + count; ++i) {
                UILogic::postToUi([this, i] {
                    ran.push_back({i, UILogic::isUiThread(), pump().ticks()});
                });
            }
        }).join();
    }

    std::vector<Ran> ran;
};

} // namespace

TEST_F(EventPumpTest, WorkerHandlersRunInOrderOnePerTickAndThePumpSleepsWhenEmpty)
{
    ASSERT_TRUE(spinUntil([] { return !pump().isTicking(); })) << "an empty dispatcher stops the tick";
    // Asleep, nothing wakes it.
    const std::uint64_t asleepAt = pump().ticks();
    spinUntil([] { return false; }, std::chrono::milliseconds(60));
    EXPECT_EQ(pump().ticks(), asleepAt);

    postFromWorker(0, 20);
    ASSERT_TRUE(spinUntil([&] { return ran.size() == 20; }));
    for (std::size_t i = 0; i < ran.size(); ++i) {
        EXPECT_EQ(ran[i].value, int(i));
        EXPECT_TRUE(ran[i].onGuiThread);
        if (i > 0)
            EXPECT_GT(ran[i].tick, ran[i - 1].tick) << "two handlers in one tick";
    }
    // The first one ran at the first tick after the wake-up.
    EXPECT_EQ(ran[0].tick, asleepAt + 1);
    EXPECT_TRUE(spinUntil([] { return !pump().isTicking(); })) << "the pump sleeps again once drained";
}

TEST_F(EventPumpTest, APostBetweenTwoSleepsIsNeverStranded)
{
    // Posts land at every moment of the pump's cycle, including between its empty poll and its
    // sleep; every one must run without another post to push it.
    for (int round = 0; round < 50; ++round) {
        std::thread worker([this, round] {
            std::this_thread::sleep_for(std::chrono::microseconds(round * 37 % 1500));
            UILogic::postToUi([this, round] { ran.push_back({round, UILogic::isUiThread(), pump().ticks()}); });
        });
        const bool done = spinUntil([&] { return ran.size() == std::size_t(round + 1); }, std::chrono::seconds(2));
        worker.join();
        ASSERT_TRUE(done) << "handler " << round << " stranded";
    }
}

TEST_F(EventPumpTest, ATimerWaitOnTheDispatcherCompletesWhileNothingIsPosted)
{
    ASSERT_TRUE(spinUntil([] { return !pump().isTicking(); }));
    std::unique_ptr<UiTimer> timer = UiClock::real()->makeTimer();
    bool fired = false;
    boost::system::error_code result = boost::asio::error::operation_aborted;
    timer->expiresFromNow(30);
    timer->asyncWait([&](const boost::system::error_code& error) {
        fired = true;
        result = error;
    });
    ASSERT_TRUE(spinUntil([&] { return fired; })) << "the wait never completed";
    EXPECT_FALSE(result);
    EXPECT_TRUE(spinUntil([] { return !pump().isTicking(); }));

    // A cancelled wait still delivers its abort.
    fired = false;
    timer->expiresFromNow(60000);
    timer->asyncWait([&](const boost::system::error_code& error) {
        fired = true;
        result = error;
    });
    timer->cancel();
    ASSERT_TRUE(spinUntil([&] { return fired; }));
    EXPECT_EQ(result, boost::asio::error::operation_aborted);
}

TEST_F(EventPumpTest, AReplacedPumpLeavesTheNewOneItsWakeUp)
{
    // The new pump stands before the old one goes; the old one must not take the wake-up along.
    SingletonT<EventDelegate>::create();
    ASSERT_TRUE(spinUntil([] { return !pump().isTicking(); }));
    postFromWorker(1, 1);
    ASSERT_TRUE(spinUntil([&] { return ran.size() == 1; })) << "the new pump was not woken";
}

TEST_F(EventPumpTest, WithThePumpGoneNothingRunsByItself)
{
    SingletonT<EventDelegate>::destroy();
    postFromWorker(0, 3);
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
    EXPECT_TRUE(ran.empty());
    // The handlers wait on the dispatcher for whoever drains it next.
    SingletonT<EventDelegate>::create();
    EXPECT_TRUE(spinUntil([&] { return ran.size() == 3; }));
}
