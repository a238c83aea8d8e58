#pragma once
// The player's stage and, per pair of stage and event, the handlers the processes registered.
// Owned by the logic thread: every dispatch runs there (registration happens before it starts).
#include "StateMachine/StageEvent.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

namespace process
{

// stage the event is dispatched for, event, the entry's next stage, accept flag, payload.
// A handler refuses the transition by clearing *accept.
typedef void StateHandler(int stage, int event, int nextStage, bool *accept, boost::shared_ptr<void> data);
typedef boost::function<StateHandler> StateHandlerFunction;

// One (stage, event) entry: its next stage and its handlers (defined with the machine, so that only
// StateMachine.cpp compiles the signal behind it).
struct StateHandlerEntry;

class StateMachine
{
public:
    StateMachine();
    ~StateMachine();
    StateMachine(const StateMachine &) = delete;
    StateMachine &operator=(const StateMachine &) = delete;

    void initialize(int stage);

    // stage == Stage_Any registers the event's any-stage entry. A later registration of the same pair
    // adds its handler and replaces the next stage.
    void addHandler(int stage, int event, int nextStage, StateHandlerFunction handler);

    // Dispatches in the current stage.
    void triggerEvent(int event, boost::shared_ptr<void> data);
    // Dispatches as if the machine were in the given stage (a handler's follow-up for the stage it enters).
    void triggerEvent(int stage, int event, boost::shared_ptr<void> data);

    int getStage() const { return stage_; }
    // For a handler that refuses its transition because the player is still where an earlier stage
    // left them (a game that still runs): the machine goes back to that stage.
    void returnTo(int stage);
    // True when (stage, event) has an entry; stage may be Stage_Any.
    bool hasEntry(int stage, int event) const;
    // The registered next stage of (stage, event), or -1 when there is no entry.
    int nextStageOf(int stage, int event) const;

protected:
    bool runAnyStageEntry(int stage, int event, boost::shared_ptr<void> data);
    void invokeEntry(StateHandlerEntry *entry, int stage, int event, int nextStage, bool *accept,
                     boost::shared_ptr<void> data);

private:
    StateHandlerEntry *entryAt(int stage, int event) const;
    StateHandlerEntry *&slotFor(int stage, int event);

    int stage_ = 0;
    StateHandlerEntry *anyStageEntries_[Event_Count];
    StateHandlerEntry *entries_[Stage_Count * Event_Count];
};

} // namespace process
