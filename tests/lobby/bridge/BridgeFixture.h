#pragma once
// A UILogic with the four fake windows, the test's thread as the GUI thread and fresh logic-state
// records. Everything the bridge sends on the bus is seen through the test's own connections.
#include <gtest/gtest.h>

#include <boost/thread/thread.hpp>

#include "DataPool/LogicState.h"
#include "UILogic.h"
#include "support/FakeWindows.h"

class BridgeFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        DataPool::LogicState::allocateRecords();
        SingletonT<UILogic>::create();
        ui().init();
        ui().setUiThreadId(boost::this_thread::get_id());
        ui().setWindows(w.chat, w.main, w.match, w.pick);
    }
    void TearDown() override
    {
        SingletonT<UILogic>::destroy();
        DataPool::LogicState::releaseSessionRecords();
    }

    static UILogic& ui() { return *SingletonT<UILogic>::getInstance(); }
    std::vector<std::string> calls() const { return w.journal->calls(); }

    fakes::FakeWindows w;
};
