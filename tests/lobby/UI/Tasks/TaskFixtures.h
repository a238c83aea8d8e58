/*
 * Turns short value specs into the data objects that the task screens and the game-mode controller
 * receive. A test lists groups and their steps, packet() builds each group through group() and
 * returns them in one shared packet, and modes() does the same for a game-mode answer. In the
 * other direction, a spy connects to the request signals and records what is sent while it lives.
 */
#pragma once
// Builders of daily-task answers and game-mode answers, and a spy on the requests the task
// screens and the game-mode controller send.
#include <boost/shared_ptr.hpp>
#include <boost/signals2/connection.hpp>
#include <string>
#include <vector>

#include "Data/GameModePacket.h"
#include "Data/TaskPacket.h"
#include "Msg/Auth.h"
#include "Msg/DailyTask.h"

namespace tasktest {

// Arguments run id, type, quantity: reward(0, 1, 100) is 100 gold, and reward(501, 3, 2) is two of
// product 501.
inline Data::TaskReward reward(int id, int type, int quantity)
{
    Data::TaskReward r;
    r.id = id;
    r.type = type;
    r.quantity = quantity;
    return r;
}

// The defaults describe an unfinished step, 0 of 1, with its reward not taken.
struct StepSpec
{
    int cur = 0;
    int threshold = 1;
    bool taken = false;
    std::string name;
    Data::TaskReward first;
    Data::TaskReward second;
};

struct GroupSpec
{
    // 1 time-limited, 2 daily, anything else neither.
    int type = 2;
    int priority = 0;
    std::vector<StepSpec> steps;
    std::string start;
    std::string end;
};

// Returns a raw pointer to a new task with its steps; packet() puts it into its task list.
inline Data::Task* group(const GroupSpec& spec)
{
    Data::Task* g = new Data::Task;
    g->priority = spec.priority;
    g->startTime = spec.start;
    g->endTime = spec.end;
    g->flags = spec.type == 2 ? Data::Task::TypeTwo : spec.type == 1 ? Data::Task::TypeOne : 0u;
    for (const StepSpec& s : spec.steps) {
        Data::SubTask* t = new Data::SubTask;
        t->curValue = s.cur;
        t->threshold = s.threshold;
        // Bit 0 of the step's flags says that the reward was taken.
        t->flags = s.taken ? 1u : 0u;
        t->name = s.name;
        // The description is derived from the name, so a test can expect "two description" for
        // step "two".
        t->description = s.name + " description";
        t->firstReward = s.first;
        t->secondReward = s.second;
        g->subTasks.push_back(t);
    }
    return g;
}

// Groups keep the order given, so tasks[0] is the first spec; receivable is stored as maxCount.
inline boost::shared_ptr<Data::TaskPacket> packet(const std::vector<GroupSpec>& groups, int finished = 0,
                                                  int receivable = 0, uint32_t flags = 0)
{
    boost::shared_ptr<Data::TaskPacket> p(new Data::TaskPacket);
    p->finishedCount = finished;
    p->maxCount = receivable;
    p->flags = flags;
    for (const GroupSpec& g : groups)
        p->tasks.push_back(group(g));
    return p;
}

// n unfinished groups of one type, named "g0", "g1", ... after their answer position.
inline std::vector<GroupSpec> numbered(int n, int type = 2)
{
    std::vector<GroupSpec> out;
    for (int i = 0; i < n; ++i) {
        GroupSpec g;
        g.type = type;
        g.steps.push_back(StepSpec{0, 1, false, "g" + std::to_string(i), reward(0, 1, 10), Data::TaskReward()});
        out.push_back(g);
    }
    return out;
}

inline boost::shared_ptr<GameModePacket> modes(const std::vector<GameModeEntry>& status, int32_t refresh = 30,
                                               bool success = true)
{
    boost::shared_ptr<GameModePacket> p(new GameModePacket);
    p->success = success;
    p->next_refresh_time = refresh;
    p->status = status;
    return p;
}

// Counts the task and game-mode requests on the bus.
struct RequestSpy
{
    // The slots capture this, so the spy must stay at one address while connected.
    RequestSpy()
    {
        connections.emplace_back(Msg::DailyTask::RequestDailyTasks.connect([this](bool b) { tasks.push_back(b); }));
        connections.emplace_back(Msg::Auth::RequestGameMode.connect([this]() { ++gameModes; }));
    }
    std::vector<bool> tasks;
    int gameModes = 0;
    // Scoped connections disconnect on destruction. Declared last, they go first, before the
    // members the slots write to.
    std::vector<boost::signals2::scoped_connection> connections;
};

} // namespace tasktest
