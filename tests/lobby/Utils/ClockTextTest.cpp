/*
 * Checks that a moment is written as local hours and minutes, first for fixed times and then for
 * the current one. The fixed moments are built through the local time zone, so the expected texts
 * hold in whatever zone the test runs.
 */
#include "Utils/ClockText.h"

#include <gtest/gtest.h>

#include <ctime>

namespace {

// tm_mon counts from 0, so the day is 14 June 2026.
std::time_t localMoment(int hour, int minute, int second)
{
    std::tm local = {};
    local.tm_year = 2026 - 1900;
    local.tm_mon = 5;
    local.tm_mday = 14;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    // A negative value lets mktime() work out whether daylight saving applies.
    local.tm_isdst = -1;
    return std::mktime(&local);
}

TEST(ClockText, LocalHoursAndMinutesWithLeadingZeros)
{
    // Seconds are cut off, not rounded: 7:05:59 is still "07:05".
    struct Case
    {
        int hour, minute, second;
        const char* text;
    } cases[] = {
        {0, 0, 0, "00:00"},
        {7, 5, 59, "07:05"},
        {12, 30, 1, "12:30"},
        {23, 59, 59, "23:59"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.text, clockText(localMoment(c.hour, c.minute, c.second))) << c.text;
}

TEST(ClockText, NowIsTheClockTextOfTheCurrentMoment)
{
    const std::time_t before = std::time(nullptr);
    const std::string now = getCurrentTimeText();
    const std::time_t after = std::time(nullptr);
    // A minute may turn between the two readings.
    EXPECT_TRUE(now == clockText(before) || now == clockText(after)) << now;
}

} // namespace
