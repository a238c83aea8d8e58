/*
 * Checks when SingletonT creates, keeps, replaces and frees its object, by counting the
 * constructor and destructor calls of a small probe type. The counters are static and outlive the
 * probes, so each test zeroes them first and finishes with destroy().
 */
#include "SingletonT.h"

#include <gtest/gtest.h>

namespace {

struct Probe
{
    Probe() { ++constructed; }
    ~Probe()
    {
        ++destroyed;
        // The holder is already empty while the object goes away.
        sawItselfLive = SingletonT<Probe>::isCreated();
    }
    int value = 0;
    static int constructed;
    static int destroyed;
    // Starts as true, so the check for false passes only if a destructor has run and found the
    // holder empty.
    static bool sawItselfLive;
};
int Probe::constructed = 0;
int Probe::destroyed = 0;
bool Probe::sawItselfLive = true;

} // namespace

TEST(SingletonT, GetInstanceCreatesOnceAndKeepsTheObject)
{
    Probe::constructed = Probe::destroyed = 0;
    SingletonT<Probe>::getInstance()->value = 7;
    EXPECT_EQ(7, SingletonT<Probe>::getInstance()->value);
    EXPECT_EQ(1, Probe::constructed);
    SingletonT<Probe>::destroy();
    EXPECT_EQ(1, Probe::destroyed);
    EXPECT_FALSE(Probe::sawItselfLive);
    EXPECT_FALSE(SingletonT<Probe>::isCreated());
    EXPECT_FALSE(SingletonT<Probe>::getInstance() == nullptr) << "getInstance recreates after destroy";
    SingletonT<Probe>::destroy();
}

TEST(SingletonT, CreateFreesThePreviousInstance)
{
    Probe::constructed = Probe::destroyed = 0;
    SingletonT<Probe>::create();
    SingletonT<Probe>::getInstance()->value = 3;
    SingletonT<Probe>::create();
    EXPECT_EQ(2, Probe::constructed);
    EXPECT_EQ(1, Probe::destroyed);
    // The 3 was written to the first object; reading 0 shows that the second create() put a new
    // one in its place.
    EXPECT_EQ(0, SingletonT<Probe>::getInstance()->value);
    SingletonT<Probe>::destroy();
    SingletonT<Probe>::destroy(); // twice is harmless
    EXPECT_EQ(2, Probe::destroyed);
}
