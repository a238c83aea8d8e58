#pragma once
// One step of a daily task.
#include <cstdint>
#include <string>

namespace Data {

struct TaskReward
{
    int32_t id = -1;
    int32_t type = -1;
    int32_t quantity = -1;
};

struct SubTask
{
    int32_t id = 0;
    int32_t curValue = 0;
    int32_t threshold = 0;
    std::string description;
    std::string name;
    TaskReward firstReward;
    TaskReward secondReward;
    uint32_t flags = 0; // bit 0: reward taken
};

} // namespace Data
