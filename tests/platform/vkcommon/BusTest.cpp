#include <boost/bind/bind.hpp>
#include <gtest/gtest.h>

#include <vector>

#define VK_BUS_DEFINE
#include "Msg/Bus.h"
namespace {
VK_BUS_SIGNAL(Probe_Notify, void(int, VK_LOCATION_ARGS));
}

TEST(Bus, HandlersRunSynchronouslyInConnectionOrder)
{
    std::vector<int> order;
    Probe_Notify.connect([&](int v, const std::string&, int, const std::string&) { order.push_back(v * 10 + 1); });
    Probe_Notify.connect([&](int v, const std::string&, int, const std::string&) { order.push_back(v * 10 + 2); });
    Probe_Notify(4, VK_HERE);
    EXPECT_EQ((std::vector<int>{41, 42}), order);
    Probe_Notify.disconnect_all_slots();
}
