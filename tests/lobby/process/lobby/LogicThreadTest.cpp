// The logic thread rule: inline on the logic thread (or while none runs), posted in order otherwise.
#include "support/LogicTestSupport.h"

#include "Msg/Lobby.h"

using namespace logictest;

namespace {

class LogicThreadTest : public LogicCoreTest
{
};

TEST_F(LogicThreadTest, InlineWhileNoLogicThreadRuns)
{
    EXPECT_TRUE(VkCore::onLogicThread());
    bool ran = false;
    EXPECT_FALSE(VkCore::hop([&] { ran = true; }));
    EXPECT_FALSE(ran); // hop only posts; the caller runs its own body
}

TEST_F(LogicThreadTest, CrossThreadCallsArePostedAndRunInOrderOnTheLogicThread)
{
    start();
    EXPECT_FALSE(VkCore::onLogicThread());
    std::mutex m;
    std::vector<int> order;
    std::vector<boost::thread::id> threads;
    for (int i = 0; i < 50; ++i)
        EXPECT_TRUE(VkCore::hop([&, i] {
            std::lock_guard<std::mutex> lock(m);
            order.push_back(i);
            threads.push_back(boost::this_thread::get_id());
        }));
    ASSERT_TRUE(waitFor([&] {
        std::lock_guard<std::mutex> lock(m);
        return order.size() == 50;
    }));
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(i, order[i]);
    for (const boost::thread::id& id : threads)
    {
        EXPECT_EQ(threads[0], id);
        EXPECT_NE(boost::this_thread::get_id(), id);
    }

    // On the logic thread itself the rule lets the body through.
    bool inlineThere = false;
    onLogic([&] { inlineThere = VkCore::onLogicThread(); });
    EXPECT_TRUE(inlineThere);
}

TEST_F(LogicThreadTest, ProcessHandlerCarriesItsArgumentsAcrossTheHop)
{
    start();
    boost::thread::id handledOn;
    Recorder rec;
    rec.keep(Msg::Lobby::UIMatchEnd_Notify.connect([&] {
        handledOn = boost::this_thread::get_id();
        rec.add("match-end");
    }));
    // The game link reports the match end on its own thread.
    std::thread link([] { Msg::Lobby::BackFrmGame_Notify(31337u, false, VK_HERE); });
    link.join();
    ASSERT_TRUE(waitFor([&] { return rec.has("match-end"); }));
    EXPECT_EQ(process::Stage_BackFromGame, stage());
    EXPECT_EQ(31337u, DataPool::LogicState::gameStatStructure_->matchId);
    EXPECT_NE(boost::this_thread::get_id(), handledOn);
}

TEST_F(LogicThreadTest, AfterTheStopHandlersRunOnTheEmittingThreadAgain)
{
    start();
    core()->stopMessageThread();
    EXPECT_FALSE(VkCore::isRunning());
    EXPECT_TRUE(VkCore::onLogicThread());
    Msg::Lobby::ChatServer_Connect_Notify(VK_HERE);
    EXPECT_EQ(process::Stage_MainHall, core()->getStage());
}

} // namespace
