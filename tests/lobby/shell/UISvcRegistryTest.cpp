/*
 * Checks the order in which a service registry builds and initialises its twelve services, its
 * look-up by id, and its use as a singleton. The services come from a factory the test passes in,
 * and the fake ones append each construction and each init to one global event list. A test that
 * compares that list therefore has to clear it first.
 */
#include <gtest/gtest.h>
#include <vector>

#include "Services/UISvcRegistry.h"

namespace {

std::vector<std::string> g_events;

struct FakeSvc : UISvcBase
{
    int id;
    explicit FakeSvc(int i) : id(i) { g_events.push_back("new " + std::to_string(id)); }
    void init() override { g_events.push_back("init " + std::to_string(id)); }
};

boost::shared_ptr<UISvcBase> makeFake(int id)
{
    return boost::shared_ptr<UISvcBase>(new FakeSvc(id));
}

} // namespace

TEST(UISvcRegistry, AllServicesExistBeforeTheFirstInitAndInitRunsInIdOrder)
{
    g_events.clear();
    UISvcRegistry reg;
    reg.initServices(&makeFake);
    std::vector<std::string> expected;
    // Construction leaves id order in one place, where 8 comes after 9 and 10, while the inits
    // below run plainly from 0 to 11.
    for (int id : {0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 8, 11})
        expected.push_back("new " + std::to_string(id));
    for (int id = 0; id < 12; ++id)
        expected.push_back("init " + std::to_string(id));
    EXPECT_EQ(g_events, expected);
}

TEST(UISvcRegistry, LookUpByIdAndOnlyValidIds)
{
    UISvcRegistry reg;
    reg.initServices(&makeFake);
    auto svc = boost::dynamic_pointer_cast<FakeSvc>(reg.getService(SvcTeamMatch));
    ASSERT_TRUE(svc);
    EXPECT_EQ(svc->id, 8);
    EXPECT_EQ(svc.use_count(), 2); // the registry's reference and ours
    svc.reset();
    EXPECT_EQ(reg.getService(8).use_count(), 2);
    EXPECT_FALSE(reg.getService(12));
    EXPECT_FALSE(reg.getService(-1));
}

TEST(UISvcRegistry, AnEarlyFetchMakesTheRegistryThatInitLaterFills)
{
    SingletonT<UISvcRegistry>::destroy();
    // The fetch finds no service, yet it creates the singleton as a side effect.
    EXPECT_FALSE(getUISvc(0));
    ASSERT_TRUE(SingletonT<UISvcRegistry>::isCreated());
    UISvcRegistry* first = SingletonT<UISvcRegistry>::getInstance().get();
    SingletonT<UISvcRegistry>::getInstance()->initServices(&makeFake);
    EXPECT_EQ(SingletonT<UISvcRegistry>::getInstance().get(), first);
    EXPECT_TRUE(getUISvc(0));
    SingletonT<UISvcRegistry>::destroy();
}
