/*
 * Drives StateMachine through its public calls and compares the handlers that ran, and the stage
 * that results, with what is expected. Handlers are registered for a pair of stage and event
 * together with a next stage. Raising an event runs the pair's handlers in order of registration,
 * and the next stage is taken unless one of them refused; entries under Stage_Any run after that
 * and have the last word. Probe writes down each call as text, while Nester raises a second event
 * from inside a handler. Each machine gets its starting stage from initialize() before any event
 * is raised.
 */
#include "StateMachine/StateMachine.h"

#include <gtest/gtest.h>

#include <boost/bind/bind.hpp>
#include <string>
#include <vector>

using namespace process;

namespace {

// Records every call and optionally refuses or raises a nested event.
struct Probe
{
    // One line per call in the form name:stage,event->next, with "+data" when a payload came
    // along. For example, "a:0,2->1" is handler a called in stage 0 for event 2 with 1 as the next
    // stage.
    std::vector<std::string> calls;
    StateMachine* machine = nullptr;

    // The call is recorded before the refusal, so refusing handlers show up too. The flag is only
    // ever cleared and never set to true, so an accepting handler cannot undo the refusal of an
    // earlier one.
    void handler(const std::string& name, bool refuse, int stage, int event, int next, bool* accept,
                 boost::shared_ptr<void> data)
    {
        calls.push_back(name + ":" + std::to_string(stage) + "," + std::to_string(event) + "->" +
                        std::to_string(next) + (data ? "+data" : ""));
        if (refuse)
            *accept = false;
    }

    // The name and the refusal are copied into the bound function, but the probe itself is held by
    // plain pointer. It has to outlive every event raised on the machine it is registered with.
    StateHandlerFunction make(const std::string& name, bool refuse = false)
    {
        using namespace boost::placeholders;
        return boost::bind(&Probe::handler, this, name, refuse, _1, _2, _3, _4, _5);
    }
};

class StateMachineTest : public ::testing::Test
{
protected:
    void SetUp() override { machine.initialize(Stage_Login); }
    StateMachine machine;
    Probe probe;
};

TEST_F(StateMachineTest, StartsInLoginAndMovesToTheRegisteredNextStage)
{
    machine.addHandler(Stage_Login, Event_ChatServerConnect_NOTIFY, Stage_MainHall, probe.make("a"));
    EXPECT_EQ(Stage_Login, machine.getStage());
    machine.triggerEvent(Event_ChatServerConnect_NOTIFY, boost::shared_ptr<void>());
    EXPECT_EQ(Stage_MainHall, machine.getStage());
    ASSERT_EQ(1u, probe.calls.size());
    EXPECT_EQ("a:0,2->1", probe.calls[0]);
}

// The event does have a handler, but for another stage. Dispatch goes by the pair, so nothing runs
// in Stage_Login.
TEST_F(StateMachineTest, EventWithoutCellIsDroppedAndStageStays)
{
    machine.addHandler(Stage_HeroPicking, Event_LaunchGame_NOTIFY, Stage_InGame, probe.make("launch"));
    machine.triggerEvent(Event_LaunchGame_NOTIFY, boost::shared_ptr<void>());
    EXPECT_TRUE(probe.calls.empty());
    EXPECT_EQ(Stage_Login, machine.getStage());
}

// A refusal stops the transition but not the remaining handlers. The position 0 from find() means
// that the recorded line starts with that name.
TEST_F(StateMachineTest, RefusalByEitherOfTwoHandlersKeepsTheStageButBothRunInOrder)
{
    machine.addHandler(Stage_Login, Event_ChatServerConnect_NOTIFY, Stage_MainHall, probe.make("first", true));
    machine.addHandler(Stage_Login, Event_ChatServerConnect_NOTIFY, Stage_MainHall, probe.make("second"));
    machine.triggerEvent(Event_ChatServerConnect_NOTIFY, boost::shared_ptr<void>());
    EXPECT_EQ(Stage_Login, machine.getStage());
    ASSERT_EQ(2u, probe.calls.size());
    EXPECT_EQ(0u, probe.calls[0].find("first"));
    EXPECT_EQ(0u, probe.calls[1].find("second"));
}

// A pair keeps a list of handlers but a single next stage: the second addHandler() appends to the
// first and overwrites the other. Handler a was registered with 1 and is still told 14.
TEST_F(StateMachineTest, SecondRegistrationOfAPairReplacesTheNextStage)
{
    machine.addHandler(Stage_Login, Event_ChatServerConnect_NOTIFY, Stage_MainHall, probe.make("a"));
    machine.addHandler(Stage_Login, Event_ChatServerConnect_NOTIFY, Stage_Tutorial, probe.make("b"));
    EXPECT_EQ(Stage_Tutorial, machine.nextStageOf(Stage_Login, Event_ChatServerConnect_NOTIFY));
    machine.triggerEvent(Event_ChatServerConnect_NOTIFY, boost::shared_ptr<void>());
    EXPECT_EQ(Stage_Tutorial, machine.getStage());
    // Both handlers learn the pair's next stage in force.
    EXPECT_EQ("a:0,2->14", probe.calls[0]);
    EXPECT_EQ("b:0,2->14", probe.calls[1]);
}

// Two events first bring the machine from stage 0 through 1 to 2. The disconnect then sets 1
// through the stage's own entry and 0 through the any-stage entry, and the later one stays.
TEST_F(StateMachineTest, AnyStageEntryRunsAfterTheStageEntryAndWins)
{
    machine.addHandler(Stage_Login, Event_ChatServerConnect_NOTIFY, Stage_MainHall, probe.make("stage"));
    machine.addHandler(Stage_TeamFinder, Event_ChatServerDisconnect_NOTIFY, Stage_MainHall, probe.make("tf"));
    machine.addHandler(Stage_Any, Event_ChatServerDisconnect_NOTIFY, Stage_Login, probe.make("any"));
    machine.addHandler(Stage_MainHall, Event_TeamfinderCreate_NOTIFY, Stage_TeamFinder, probe.make("create"));
    machine.triggerEvent(Event_ChatServerConnect_NOTIFY, boost::shared_ptr<void>());
    machine.triggerEvent(Event_TeamfinderCreate_NOTIFY, boost::shared_ptr<void>());
    ASSERT_EQ(Stage_TeamFinder, machine.getStage());
    // The two steps that led here were recorded as well and would spoil the count below.
    probe.calls.clear();

    machine.triggerEvent(Event_ChatServerDisconnect_NOTIFY, boost::shared_ptr<void>());
    ASSERT_EQ(2u, probe.calls.size());
    EXPECT_EQ("tf:2,1->1", probe.calls[0]);
    // The any-stage entry sees the stage the event was dispatched for, not the one just set.
    EXPECT_EQ("any:2,1->0", probe.calls[1]);
    EXPECT_EQ(Stage_Login, machine.getStage());
}

TEST_F(StateMachineTest, AnyStageEntryRunsWhereTheStageHasNoCellAndEvenAfterARefusal)
{
    machine.addHandler(Stage_Any, Event_AppAboutToQuit_INVOKE, Stage_ReconnectFromGame, probe.make("any"));
    machine.triggerEvent(Event_AppAboutToQuit_INVOKE, boost::shared_ptr<void>());
    EXPECT_EQ(Stage_ReconnectFromGame, machine.getStage());

    // A second machine keeps the two cases apart. Here the stage's own handler refuses, yet the
    // any-stage entry still makes its transition, because the refusal counts only for the entry it
    // was given in.
    StateMachine other;
    other.initialize(Stage_Login);
    Probe p2;
    other.addHandler(Stage_Login, Event_AppAboutToQuit_INVOKE, Stage_MainHall, p2.make("refuse", true));
    other.addHandler(Stage_Any, Event_AppAboutToQuit_INVOKE, Stage_ReconnectFromGame, p2.make("any"));
    other.triggerEvent(Event_AppAboutToQuit_INVOKE, boost::shared_ptr<void>());
    EXPECT_EQ(2u, p2.calls.size());
    EXPECT_EQ(Stage_ReconnectFromGame, other.getStage());
}

// The next stage equals the current one, which is how an event is handled without leaving the
// stage. The int pointer converts to a void one and still deletes the int correctly.
TEST_F(StateMachineTest, PayloadReachesEveryHandler)
{
    machine.addHandler(Stage_Login, Event_MasterLoginReturn_NOTIFY, Stage_Login, probe.make("a"));
    machine.addHandler(Stage_Login, Event_MasterLoginReturn_NOTIFY, Stage_Login, probe.make("b"));
    machine.triggerEvent(Event_MasterLoginReturn_NOTIFY, boost::shared_ptr<int>(new int(7)));
    EXPECT_EQ("a:0,0->0+data", probe.calls[0]);
    EXPECT_EQ("b:0,0->0+data", probe.calls[1]);
}

// A handler raising a follow-up: the one-event form dispatches in the old stage and the outer
// next stage is assigned afterwards; the stage form dispatches in the stage being entered.
struct Nester
{
    StateMachine* machine;
    std::vector<std::string> seen;
    bool stageForm;

    // The argument next is the stage that the machine is about to enter but does not hold yet. The
    // stage form hands it on, so the follow-up finds the handlers of that stage rather than those
    // of the old one.
    void outer(int, int, int next, bool*, boost::shared_ptr<void>)
    {
        if (stageForm)
            machine->triggerEvent(next, Event_PlayerReady_INVOKE, boost::shared_ptr<void>());
        else
            machine->triggerEvent(Event_PlayerReady_INVOKE, boost::shared_ptr<void>());
    }
    void inner(const std::string& where, int stage, int, int, bool*, boost::shared_ptr<void>)
    {
        seen.push_back(where + std::to_string(stage));
    }
};

// Both stages have an entry for the follow-up event, so the recorded prefix tells which one was
// used and the number tells which stage it was given. A fresh machine and Nester per row keep the
// rows independent.
TEST(StateMachineNesting, NestedTriggersTable)
{
    using namespace boost::placeholders;
    struct Row
    {
        bool stageForm;
        const char* innerRan;
        int finalStage;
    } rows[] = {
        // one-event form: runs in stage 1, its next stage (5) is overwritten by the outer one (2)
        {false, "main1", Stage_TeamFinder},
        // stage form: runs for stage 2 while the machine still holds 1; the outer sets 2 last
        {true, "team2", Stage_TeamFinder},
    };
    for (const Row& row : rows)
    {
        StateMachine machine;
        machine.initialize(Stage_MainHall);
        Nester n{&machine, {}, row.stageForm};
        machine.addHandler(Stage_MainHall, Event_TeamfinderCreate_NOTIFY, Stage_TeamFinder,
                           boost::bind(&Nester::outer, &n, _1, _2, _3, _4, _5));
        machine.addHandler(Stage_MainHall, Event_PlayerReady_INVOKE, Stage_InGame,
                           boost::bind(&Nester::inner, &n, std::string("main"), _1, _2, _3, _4, _5));
        machine.addHandler(Stage_TeamFinder, Event_PlayerReady_INVOKE, Stage_TeamFinder,
                           boost::bind(&Nester::inner, &n, std::string("team"), _1, _2, _3, _4, _5));
        machine.triggerEvent(Event_TeamfinderCreate_NOTIFY, boost::shared_ptr<void>());
        // Exactly one inner call is expected: the follow-up runs during the outer handler and is
        // not dispatched again once the stage has changed. The size is asserted because seen[0] is
        // read next.
        ASSERT_EQ(1u, n.seen.size()) << row.stageForm;
        EXPECT_EQ(row.innerRan, n.seen[0]);
        EXPECT_EQ(row.finalStage, machine.getStage());
    }
}

// A handler that refuses its transition and sends the machine back to where the player still is.
TEST_F(StateMachineTest, ARefusingHandlerCanReturnToAnEarlierStage)
{
    // Both steps are needed. Without the refusal, the pair's next stage would be assigned after
    // the handler and overwrite the stage set by returnTo().
    machine.addHandler(Stage_Login, Event_ChatServerConnect_NOTIFY, Stage_MainHall,
                       [&](int, int, int, bool* accept, boost::shared_ptr<void>) {
                           *accept = false;
                           machine.returnTo(Stage_InGame);
                       });
    machine.triggerEvent(Event_ChatServerConnect_NOTIFY, boost::shared_ptr<void>());
    EXPECT_EQ(Stage_InGame, machine.getStage());
    // Stage_Any is a key for registration and not a stage the machine can be in, so it is ignored
    // just like the numbers below and above the range.
    for (int stage : {-1, int(Stage_Any), int(Stage_Count)})
    {
        machine.returnTo(stage);
        EXPECT_EQ(Stage_InGame, machine.getStage()) << stage;
    }
}

// Bad numbers are ignored both when registering and when raising an event. Event 0 is a valid
// number, so in the calls with Stage_Count it is the stage alone that has to be rejected.
TEST_F(StateMachineTest, NumbersOutOfRangeTouchNothing)
{
    machine.addHandler(Stage_Count, 0, Stage_MainHall, probe.make("bad"));
    machine.addHandler(Stage_Login, Event_Count, Stage_MainHall, probe.make("bad"));
    machine.triggerEvent(Event_Count, boost::shared_ptr<void>());
    machine.triggerEvent(-1, boost::shared_ptr<void>());
    machine.triggerEvent(Stage_Count, 0, boost::shared_ptr<void>());
    EXPECT_TRUE(probe.calls.empty());
    EXPECT_EQ(Stage_Login, machine.getStage());
}

} // namespace
