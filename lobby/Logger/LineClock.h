#pragma once
// Pairs a reading of the time-stamp counter with the clocks, for turning a carried line's count
// into the clock's time.
#include <cstdint>

namespace lineclock
{
struct Reading
{
    std::uint64_t ticks = 0;
    std::int64_t monotonic = 0;
    std::int64_t realtime = 0;
};

// The counter is read on both sides of the clocks, and the tightest of a few tries is kept: a
// thread preempted between its reads would pair a count with clocks read a scheduler slice later,
// which skews the rate and so every line's time by milliseconds. counter() returns ticks;
// clocks(reading) fills the monotonic and real-time fields.
template <class Counter, class Clocks>
Reading tightestReading(Counter&& counter, Clocks&& clocks, int attempts = 4)
{
    Reading best;
    std::uint64_t bestSpan = ~std::uint64_t(0);
    for (int attempt = 0; attempt < attempts; ++attempt) {
        Reading r;
        const std::uint64_t before = counter();
        clocks(r);
        const std::uint64_t after = counter();
        // A counter that went back between the reads (a machine that slept) is taken as it reads
        // now, and only when no try was whole.
        const bool whole = after >= before;
        r.ticks = whole ? before + (after - before) / 2 : after;
        const std::uint64_t span = whole ? after - before : ~std::uint64_t(0) - 1;
        if (span < bestSpan) {
            bestSpan = span;
            best = r;
        }
    }
    return best;
}
} // namespace lineclock
