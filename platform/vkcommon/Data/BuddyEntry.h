#pragma once
// Small buddy records of the chat state.
#include <cstdint>
#include <string>

namespace Data {

// Nested block of a user record: a text, three flag bytes, six status bytes, a text.
struct BuddyEntryInfo
{
    std::string text;
    uint8_t flags[3] = {0, 0, 0};
    uint8_t statuses[6] = {0, 0, 0, 0, 0, 0};
    std::string note;
};

// Value of ChatStructure::buddyEntries.
struct BuddyEntry
{
    std::string text;
    uint32_t value = 0;
    bool flag = false;
};

} // namespace Data
