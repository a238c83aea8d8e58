#pragma once
// The logic core with every process on a scratch configuration, driven on the test's thread:
// handlers run inline (no logic thread), timers are stepped with the logic clock.
#include "support/LogicTestSupport.h"

#include "process/LogicTimer.h"
#include "process/reconnect/ReconnectProcess.h"

#include "DataPool/LogicState.h"
#include "Msg/Bus.h"
#include "config/CommonConfig.h"
#include "config/GameConfig.h"

#include <boost/make_shared.hpp>

#include <fstream>
#include <string>

namespace logic2test {

class ProcessTest : public logictest::LogicCoreTest
{
protected:
    void SetUp() override
    {
        logictest::LogicCoreTest::SetUp();
        writeConfig(commonIni(), "Aldric|Brenna|Corvin|Dagny|Eirik|Fenna");
        Data::ChatStructure& chat = *DataPool::LogicState::chatState_;
        chat.accountId = "100";
        chat.users["100"].accountId = 100;
        chat.users["100"].name = "Me";
        chat.users["100"].relation = Data::UserBasicInfo::RelationSelf;
        // The process timers start with an expiry one second after their construction; once that
        // second has passed, the first tick of a count-down comes at once.
        tick();
    }
    void TearDown() override
    {
        logictest::LogicCoreTest::TearDown();
        // Its timer lives on the io_service that the next test's logic core replaces.
        SingletonT<process::ReconnectProcess>::destroy();
    }

    virtual std::string commonIni() const
    {
        return "hero_pick_count_down=3\nhero_pick_count_down_for_skin=1\nhero_pick_count_down_to_ready=2\n"
               "reconnect_max_timeout=60\nreconnect_retry_interval=5\n";
    }
    void writeConfig(const std::string& common, const std::string& bots)
    {
        std::ofstream(configDir_ + "/common.ini") << "[common]\nquit_vote_timeout_ms=300\n" << common;
        std::ofstream(configDir_ + "/game.ini") << "[game]\nversion=9.9.9.9\nbots=" << bots << "\n";
        config::CommonConfig::getInstance().reload();
        config::GameConfig::destroy();
        config::GameConfig::create();
    }

    // Puts the machine into a stage through an event no process uses.
    void goTo(int stage)
    {
        core()->addHandler(process::Stage_Any, process::Event_Unused50, stage,
                           [](int, int, int, bool*, boost::shared_ptr<void>) {});
        core()->triggerEvent(process::Event_Unused50, boost::shared_ptr<void>());
        ASSERT_EQ(stage, core()->getStage());
    }
    // Runs what is ready on the logic io_service (first ticks of a count-down come at once).
    static void poll() { VkCore::ioService().poll(); }
    // One second of the timers' clock.
    static void tick(int seconds = 1)
    {
        for (int i = 0; i < seconds; ++i)
            process::advanceLogicClock(VkCore::ioService(), boost::posix_time::seconds(1));
    }

    logictest::Recorder rec_;
};

} // namespace logic2test
