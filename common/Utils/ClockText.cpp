/*
 * Turns a moment into zero-padded local clock text; five past nine gives "09:05".
 */
#include "Utils/ClockText.h"

#include <cstdio>

std::string clockText(std::time_t when)
{
    std::tm local = {};
    // localtime_r fills this local struct; plain localtime would share one static buffer between
    // threads.
    localtime_r(&when, &local);
    char text[8];
    std::snprintf(text, sizeof text, "%02d:%02d", local.tm_hour, local.tm_min);
    return text;
}

std::string getCurrentTimeText()
{
    return clockText(std::time(nullptr));
}
