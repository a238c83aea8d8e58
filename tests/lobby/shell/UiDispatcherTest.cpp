/*
 * Exercises the hand-over of work from other threads to the GUI thread: a handler called on the
 * wrong thread posts itself again, and pollOne or the event pump runs it later. The fixture makes
 * a new UILogic for each test and names the test's own thread as the GUI thread, so a short-lived
 * std::thread is enough to play the other side. The last test uses the same fixture to check what
 * start announces for two command lines.
 */
#include <QCoreApplication>
#include <atomic>
#include <boost/bind.hpp>
#include <boost/signals2/shared_connection_block.hpp>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>
#include <vector>

#include "EventDelegate.h"
#include "Msg/Auth.h"
#include "TestDir.h"
#include "UILogic.h"
#include "config/StartParams.h"

namespace {

class UiDispatcherTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SingletonT<UILogic>::create();
        ui().init();
        ui().setUiThreadId(boost::this_thread::get_id());
    }
    void TearDown() override { SingletonT<UILogic>::destroy(); }
    static UILogic& ui() { return *SingletonT<UILogic>::getInstance(); }
};

// A GUI-side receiver that follows the hop rule.
struct Receiver
{
    // Needs no lock, because a call from another thread is posted instead of reaching the
    // push_back.
    std::vector<int> seen;
    std::vector<bool> onUiThread;
    void onNotify(int value)
    {
        if (!UILogic::isUiThread()) {
            // The posted call holds a bare this, so the receiver must still exist when the queue
            // is polled. On its second run the thread check passes and the value is recorded.
            UILogic::postToUi(boost::bind(&Receiver::onNotify, this, value));
            return;
        }
        seen.push_back(value);
        onUiThread.push_back(boost::this_thread::get_id() == SingletonT<UILogic>::getInstance()->getUiThreadId());
    }
};

} // namespace

TEST_F(UiDispatcherTest, OnTheGuiThreadAHandlerRunsInPlace)
{
    Receiver r;
    r.onNotify(7);
    EXPECT_EQ(r.seen, std::vector<int>{7});
}

TEST_F(UiDispatcherTest, OffTheGuiThreadItWaitsForThePumpAndRunsThere)
{
    Receiver r;
    std::thread([&] { r.onNotify(1); }).join();
    EXPECT_TRUE(r.seen.empty());
    ui().pollOne();
    ASSERT_EQ(r.seen, std::vector<int>{1});
    EXPECT_TRUE(r.onUiThread[0]);
}

TEST_F(UiDispatcherTest, OneHandlerPerPollInPostOrderAcrossThreads)
{
    Receiver r;
    std::mutex postOrderMutex;
    std::vector<int> postOrder;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 50; ++i) {
                // The post and its record happen together, so postOrder is the true post order.
                std::lock_guard<std::mutex> lock(postOrderMutex);
                // Values are unique across threads: thread 2 at i = 7 records 2007.
                postOrder.push_back(t * 1000 + i);
                r.onNotify(t * 1000 + i);
            }
        });
    }
    for (auto& th : threads)
        th.join();
    ASSERT_EQ(postOrder.size(), 200u);
    for (std::size_t n = 1; n <= postOrder.size(); ++n) {
        ui().pollOne();
        ASSERT_EQ(r.seen.size(), n) << "one handler per poll";
    }
    // A poll on the empty queue must add nothing to seen.
    ui().pollOne();
    EXPECT_EQ(r.seen, postOrder);
}

TEST_F(UiDispatcherTest, NotificationBeforeTheGuiThreadIsKnownIsHandledOnceItPolls)
{
    // A default thread id matches no thread, so even a call from this thread is queued.
    ui().setUiThreadId(boost::thread::id());
    Receiver r;
    r.onNotify(5);
    EXPECT_TRUE(r.seen.empty());
    ui().setUiThreadId(boost::this_thread::get_id());
    ui().pollOne();
    EXPECT_EQ(r.seen, std::vector<int>{5});
}

TEST_F(UiDispatcherTest, InitAgainDropsWhatWasQueuedOnTheOldDispatcher)
{
    Receiver r;
    std::thread([&] { r.onNotify(1); }).join();
    ui().init();
    ui().pollOne();
    EXPECT_TRUE(r.seen.empty());
}

TEST_F(UiDispatcherTest, TheEventPumpDrainsTheDispatcherFromTheEventLoop)
{
    SingletonT<EventDelegate>::create();
    Receiver r;
    std::thread([&] {
        for (int i = 0; i < 5; ++i)
            r.onNotify(i);
    }).join();
    ASSERT_TRUE(::waitFor(
        [&] {
            // The event loop turns only inside this predicate, so the wait itself drives the pump;
            // the test never calls pollOne.
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            return r.seen.size() == 5;
        },
        std::chrono::seconds(5)));
    EXPECT_EQ(r.seen, (std::vector<int>{0, 1, 2, 3, 4}));
    SingletonT<EventDelegate>::destroy();
    // After the pump is gone nothing more runs by itself.
    std::thread([&] { r.onNotify(9); }).join();
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
    EXPECT_EQ(r.seen.size(), 5u);
}

TEST_F(UiDispatcherTest, StartAnnouncesTheTokenOrAPlainStartExactlyOnce)
{
    struct Case
    {
        std::vector<const char*> argv;
        int starts;
        int tokens;
        std::string token;
    } cases[] = {
        {{"QorLobby"}, 1, 0, ""},
        {{"QorLobby", "--token", "abc123"}, 0, 1, "abc123"},
    };
    for (const auto& c : cases) {
        int starts = 0, tokens = 0;
        std::string token;
        boost::signals2::scoped_connection a = Msg::Auth::App_Start_Notify.connect(
            [&](const std::string&, int, const std::string& fn) {
                ++starts;
                EXPECT_EQ(fn, "UILogic::start");
            });
        boost::signals2::scoped_connection b = Msg::Auth::GameToken_Ready_Notify.connect(
            [&](const std::string& t, const std::string&, int, const std::string&) {
                ++tokens;
                token = t;
            });
        // The parameters live in one process-wide instance, so each row clears what the row before
        // it left.
        config::StartParams::getInstance().reset();
        std::vector<char*> argv;
        for (const char* s : c.argv)
            argv.push_back(const_cast<char*>(s));
        config::StartParams::getInstance().init(static_cast<int>(argv.size()), argv.data());
        ui().start();
        EXPECT_EQ(starts, c.starts);
        EXPECT_EQ(tokens, c.tokens);
        EXPECT_EQ(token, c.token);
    }
    config::StartParams::getInstance().reset();
}
