// The reading a carried line's time is converted against: a count paired with the clocks read
// between two counts, the tightest pair of a few tries.
#include "Logger/LineClock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace
{
// Counter and clocks that play back a script: one entry per try, the counts read before and after
// the clocks, and what the clocks read.
struct Try
{
    std::uint64_t before, after;
    std::int64_t monotonic;
};

lineclock::Reading readScript(const std::vector<Try>& tries)
{
    std::size_t counts = 0, clocks = 0;
    return lineclock::tightestReading(
        [&] {
            const Try& t = tries.at(counts / 2);
            return counts++ % 2 == 0 ? t.before : t.after;
        },
        [&](lineclock::Reading& r) {
            r.monotonic = tries.at(clocks).monotonic;
            r.realtime = r.monotonic + 1000000;
            ++clocks;
        },
        int(tries.size()));
}

TEST(LineClock, PairsTheClocksWithTheCountOfTheTightestTry)
{
    struct Case
    {
        const char* what;
        std::vector<Try> tries;
        std::uint64_t ticks;
        std::int64_t monotonic;
    };
    // At 3000 counts a microsecond; a try taken away for a scheduler slice spans millions.
    const Case cases[] = {
        {"preempted first", {{1000, 3001000, 1}, {6000000, 6000300, 2000}, {9000000, 9000600, 3000}}, 6000150, 2000},
        {"preempted last", {{1000, 1200, 1}, {6000000, 6000300, 2000}, {9000000, 15000000, 5000}}, 1100, 1},
        {"all whole", {{1000, 1400, 1}, {6000000, 6000200, 2000}}, 6000100, 2000},
    };
    for (const Case& c : cases) {
        const lineclock::Reading r = readScript(c.tries);
        EXPECT_EQ(c.ticks, r.ticks) << c.what;
        EXPECT_EQ(c.monotonic, r.monotonic) << c.what;
        EXPECT_EQ(c.monotonic + 1000000, r.realtime) << c.what;
    }
}

TEST(LineClock, ACounterThatWentBackIsTakenOnlyWhenNoTryWasWhole)
{
    // Went back in the first try, whole in the second: the whole one.
    lineclock::Reading r = readScript({{5000, 100, 1}, {200, 500, 7}});
    EXPECT_EQ(350u, r.ticks);
    EXPECT_EQ(7, r.monotonic);
    // Went back in every try: the count as it reads after the clocks.
    r = readScript({{5000, 100, 1}, {6000, 300, 9}});
    EXPECT_EQ(100u, r.ticks);
    EXPECT_EQ(1, r.monotonic);
}
} // namespace
