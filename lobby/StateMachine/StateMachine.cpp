/*
 * Holds the player's stage and dispatches events through a table with one slot per pair of stage
 * and event. addHandler creates a slot's entry on first use; triggerEvent runs the entry's
 * handlers, moves to its next stage unless they refuse, and then runs the event's any-stage entry.
 * The machine owns the entries as raw pointers. initialize empties both tables, so handlers are
 * registered after it.
 */
#include "StateMachine/StateMachine.h"

#include <boost/signals2/signal.hpp>
#include <log4cxx/logger.h>

namespace process
{

struct StateHandlerEntry
{
    int nextStage = 0;
    boost::shared_ptr<boost::signals2::signal<StateHandler>> handlers;
};

namespace
{
log4cxx::LoggerPtr machineLog()
{
    static log4cxx::LoggerPtr logger = log4cxx::Logger::getLogger("StateMachine");
    return logger;
}

// Stage_Any fails this test, so code that accepts it has to check for it separately.
bool validStage(int stage) { return stage >= 0 && stage < Stage_Count; }
bool validEvent(int event) { return event >= 0 && event < Event_Count; }
} // namespace

StateMachine::StateMachine()
{
    // The arrays start with indeterminate pointers; null marks an empty slot, and both the lookups
    // and the deletes rely on it.
    for (auto &e : anyStageEntries_)
        e = nullptr;
    for (auto &e : entries_)
        e = nullptr;
}

StateMachine::~StateMachine()
{
    for (auto &e : anyStageEntries_)
        delete e;
    for (auto &e : entries_)
        delete e;
}

void StateMachine::initialize(int stage)
{
    stage_ = stage;
    LOG4CXX_INFO(machineLog(), "Initial Stage is " << stage);
    for (auto &e : anyStageEntries_)
    {
        // The slot is cleared after the delete, or a later lookup or the destructor would use a
        // freed entry.
        delete e;
        e = nullptr;
    }
    for (auto &e : entries_)
    {
        delete e;
        e = nullptr;
    }
}

StateHandlerEntry *StateMachine::entryAt(int stage, int event) const
{
    if (!validEvent(event))
        return nullptr;
    if (stage == Stage_Any)
        return anyStageEntries_[event];
    if (!validStage(stage))
        return nullptr;
    return entries_[stage * Event_Count + event];
}

// Returns the slot by reference so that addHandler can store a new entry in it. It checks no
// range; the caller has to.
StateHandlerEntry *&StateMachine::slotFor(int stage, int event)
{
    if (stage == Stage_Any)
        return anyStageEntries_[event];
    return entries_[stage * Event_Count + event];
}

void StateMachine::addHandler(int stage, int event, int nextStage, StateHandlerFunction handler)
{
    // Registrations come from our own table; a number out of range is a programming error that
    // must not write outside the tables.
    if (!validEvent(event) || (stage != Stage_Any && !validStage(stage)))
    {
        LOG4CXX_ERROR(machineLog(), "addHandler out of range: stage " << stage << " event " << event);
        return;
    }
    StateHandlerEntry *&slot = slotFor(stage, event);
    if (!slot)
    {
        slot = new StateHandlerEntry;
        slot->handlers.reset(new boost::signals2::signal<StateHandler>);
    }
    // Handlers add up, so registering the same one twice runs it twice, while the next stage set
    // below replaces the earlier one for the whole entry.
    slot->handlers->connect(handler);
    slot->nextStage = nextStage;
}

// Meant to be called with *accept cleared: if the handler leaves it true, the dispatch overwrites
// this stage with the entry's next stage once the handlers return.
void StateMachine::returnTo(int stage)
{
    if (!validStage(stage))
        return;
    stage_ = stage;
    LOG4CXX_INFO(machineLog(), "Back to Stage " << stage);
}

bool StateMachine::hasEntry(int stage, int event) const { return entryAt(stage, event) != nullptr; }

int StateMachine::nextStageOf(int stage, int event) const
{
    const StateHandlerEntry *e = entryAt(stage, event);
    return e ? e->nextStage : -1;
}

void StateMachine::triggerEvent(int event, boost::shared_ptr<void> data)
{
    LOG4CXX_INFO(machineLog(), "Trigger Event: " << event);
    triggerEvent(stage_, event, data);
}

void StateMachine::triggerEvent(int stage, int event, boost::shared_ptr<void> data)
{
    // Out-of-range numbers are treated like a pair without a cell instead of reading past the table.
    StateHandlerEntry *entry = validStage(stage) ? entryAt(stage, event) : nullptr;
    if (entry)
    {
        // The entry's handlers share this flag, so one that clears it refuses the move for the
        // others too.
        bool accept = true;
        // Read before the handlers run, so a handler that registers this pair again does not
        // redirect the transition in progress.
        const int next = entry->nextStage;
        invokeEntry(entry, stage, event, next, &accept, data);
        if (accept)
            stage_ = next;
        LOG4CXX_INFO(machineLog(), "Current Stage is " << stage_);
    }
    else
    {
        LOG4CXX_INFO(machineLog(), "Handler not found for current stage.");
    }
    // Runs even when the stage had no entry or its handlers refused. It gets the stage the event
    // was dispatched for, not the one just entered.
    runAnyStageEntry(stage, event, data);
}

bool StateMachine::runAnyStageEntry(int stage, int event, boost::shared_ptr<void> data)
{
    StateHandlerEntry *entry = validEvent(event) ? anyStageEntries_[event] : nullptr;
    if (!entry)
        return false;
    // A fresh flag: a refusal by the stage's own handlers does not carry over, and if this entry
    // accepts, its next stage replaces the one set before.
    bool accept = true;
    const int next = entry->nextStage;
    invokeEntry(entry, stage, event, next, &accept, data);
    if (accept)
        stage_ = next;
    return true;
}

void StateMachine::invokeEntry(StateHandlerEntry *entry, int stage, int event, int nextStage, bool *accept,
                               boost::shared_ptr<void> data)
{
    // Hold the signal while it runs: nothing removes entries during a dispatch, but a copy costs nothing.
    boost::shared_ptr<boost::signals2::signal<StateHandler>> handlers = entry->handlers;
    (*handlers)(stage, event, nextStage, accept, data);
}

} // namespace process
