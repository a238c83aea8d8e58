/*
 * Exercises signals declared with VK_BUS_SIGNAL, which are used as Boost.Signals2 signals: an
 * emission calls the connected handlers before it returns. Each test has its own signal at
 * namespace scope, which outlives the locals its handlers capture, so every test ends with its
 * handlers gone, by explicit disconnect, scoped connection or tracked object.
 */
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
    // Packs the argument and the handler's number into one entry: 4 gives 41 here and 42 from the
    // next handler, so the vector shows value and order.
    Probe_Notify.connect([&](int v, const std::string&, int, const std::string&) { order.push_back(v * 10 + 1); });
    Probe_Notify.connect([&](int v, const std::string&, int, const std::string&) { order.push_back(v * 10 + 2); });
    Probe_Notify(4, VK_HERE);
    EXPECT_EQ((std::vector<int>{41, 42}), order);
    Probe_Notify.disconnect_all_slots();
}

namespace {
VK_BUS_SIGNAL(Text_Notify, void(std::string, const std::string&));
VK_BUS_SIGNAL(Count_Notify, void(int, VK_LOCATION_ARGS));
VK_BUS_SIGNAL(Self_Notify, void(VK_LOCATION_ARGS));
VK_BUS_SIGNAL(Tracked_Notify, void(int));

struct Target
{
    int calls = 0;
    void on(int) { ++calls; }
};
} // namespace

TEST(Bus, ByValueArgumentsAreCopiedPerHandlerAndReferencesAreShared)
{
    const std::string shared = "r";
    std::vector<std::string> seen;
    boost::signals2::scoped_connection first = Text_Notify.connect([&](std::string copy, const std::string& ref) {
        copy += "!";
        seen.push_back(copy + "|" + ref);
    });
    boost::signals2::scoped_connection second = Text_Notify.connect([&](std::string copy, const std::string& ref) {
        // Equal addresses prove that the reference arrived without a copy.
        seen.push_back(copy + "|" + ref + (&ref == &shared ? "|same" : "|other"));
    });
    Text_Notify("a", shared);
    EXPECT_EQ((std::vector<std::string>{"a!|r", "a|r|same"}), seen);
}

TEST(Bus, ConnectionsDisconnectAndCount)
{
    int calls = 0;
    EXPECT_TRUE(Count_Notify.empty());
    {
        boost::signals2::scoped_connection scoped = Count_Notify.connect([&](int v, VK_LOCATION_ARGS) { calls += v; });
        // Emitting 1 adds 1 + 10 = 11; with this handler disconnected, emitting 2 adds only 2,
        // giving 13.
        boost::signals2::connection plain = Count_Notify.connect([&](int v, VK_LOCATION_ARGS) { calls += 10 * v; });
        EXPECT_EQ(2u, Count_Notify.num_slots());
        Count_Notify(1, VK_HERE);
        plain.disconnect();
        Count_Notify(2, VK_HERE);
        EXPECT_EQ(13, calls);
    }
    Count_Notify(4, VK_HERE);
    EXPECT_EQ(13, calls);
    EXPECT_TRUE(Count_Notify.empty());
}

TEST(Bus, HandlerMayDisconnectItselfWhileRunning)
{
    int calls = 0;
    // Declared ahead of connect so the handler can capture it by reference and find the assigned
    // connection when it runs.
    boost::signals2::connection self;
    self = Self_Notify.connect([&](VK_LOCATION_ARGS) {
        ++calls;
        self.disconnect();
    });
    Self_Notify(VK_HERE);
    Self_Notify(VK_HERE);
    EXPECT_EQ(1, calls);
    EXPECT_FALSE(self.connected());
}

TEST(Bus, TrackedSlotStopsWithItsObject)
{
    boost::shared_ptr<Target> target(new Target);
    Target* raw = target.get();
    typedef decltype(Tracked_Notify)::slot_type Slot;
    // The bind holds a raw pointer, which does not keep the target alive; track adds a weak
    // reference that is checked before each call.
    boost::signals2::connection c = Tracked_Notify.connect(Slot(boost::bind(&Target::on, raw, boost::placeholders::_1)).track(target));
    Tracked_Notify(1);
    EXPECT_EQ(1, raw->calls);
    // The handler must not run on the freed object (ASan reports it if it does).
    target.reset();
    Tracked_Notify(1);
    EXPECT_FALSE(c.connected());
}
