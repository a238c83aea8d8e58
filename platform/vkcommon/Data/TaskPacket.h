/*
 * Deleting the packet deletes its tasks, and each Task then deletes its own steps, so no task or
 * step pointer may outlive the packet.
 */
#pragma once
// The daily-task answer; owns its tasks.
#include <cstdint>
#include <vector>

#include "Data/Task.h"

namespace Data {

struct TaskPacket
{
    enum Flag : uint32_t { Error = 1u << 0 };

    TaskPacket() = default;
    TaskPacket(const TaskPacket&) = delete;
    TaskPacket& operator=(const TaskPacket&) = delete;
    ~TaskPacket()
    {
        for (Task* t : tasks)
            delete t;
    }

    int32_t finishedCount = 0;
    int32_t maxCount = 0;
    uint32_t flags = 0;
    std::vector<Task*> tasks;
};

} // namespace Data
