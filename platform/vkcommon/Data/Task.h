/*
 * Keeps a task's steps as raw pointers and deletes them with the task, so a step must not be
 * shared with another owner.
 */
#pragma once
// One daily task; owns its steps.
#include <cstdint>
#include <string>
#include <vector>

#include "Data/SubTask.h"

namespace Data {

struct Task
{
    // The bits combine with OR: flags of 5 means TypeTwo and NewlyReceived.
    enum Flag : uint32_t { TypeTwo = 1u << 0, TypeOne = 1u << 1, NewlyReceived = 1u << 2 };

    Task() = default;
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task()
    {
        for (SubTask* s : subTasks)
            delete s;
    }

    int32_t id = 0;
    int32_t priority = 0;
    std::string startTime;
    std::string endTime;
    uint32_t flags = 0;
    std::vector<SubTask*> subTasks;
};

} // namespace Data
