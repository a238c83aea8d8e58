// A real game client launch through the thread manager's job, and what its end brings back.
#include "support/LogCapture.h"
#include "support/LogicTestSupport.h"

#include "Msg/Error.h"
#include "Msg/GameStatMsg.h"
#include "Msg/Auth.h"
#include "Msg/Lobby.h"
#include "Msg/Reconnect.h"
#include "StateMachine/GameServerIPAndPort.h"
#include "os/SystemCalls.h"
#include "process/lobby/LobbyProcess.h"

#include <atomic>
#include <fstream>
#include <iterator>

using namespace logictest;

namespace {

// Launches a client process from the lobby and checks the signals, stages and arguments that
// result, including refused and failed starts. The fixture turns lobby signals into short text
// entries in one recorder, and the client writes its arguments to a file whose appearance also
// shows that it is running. A test raises the launch event or requests a training camp, waits for
// an entry such as close:0 or close:1, then reads the stage, log or arguments. Tests that must
// keep the client alive name a release file before the launch and create it later.
std::vector<std::string> readLines(const std::string& path)
{
    std::vector<std::string> lines;
    // A file that cannot be opened gives an empty list, so the hasPair checks fail cleanly when
    // the client wrote nothing.
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

bool hasPair(const std::vector<std::string>& args, const std::string& option, const std::string& value)
{
    // Writing i + 1 < size keeps an empty list out of the loop, where size - 1 would wrap around.
    // Neighbours are compared at each index, so flags without a value may stand before the pair.
    for (std::size_t i = 0; i + 1 < args.size(); ++i)
        if (args[i] == option && args[i + 1] == value)
            return true;
    return false;
}

class GameLaunchTest : public LogicCoreTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because configDir_ is used right below.
        LogicCoreTest::SetUp();
        argsFile_ = configDir_ + "/game-args.txt";
        // Tells the client where to write its arguments, one per line as readLines expects them.
        setenv("LOGIC_FAKE_GAME_OUT", argsFile_.c_str(), 1);
        rec.keep(Msg::Lobby::UIInGame_NavigateToMainHall_Notify.connect(
            [this](int status, const std::string&, int, const std::string&) {
                rec.add("navigate:" + std::to_string(status));
            }));
        // The flag tells the two kinds of game apart in the entries: a match gives start:0 and
        // close:0, a training camp start:1 and close:1.
        rec.keep(Msg::GameStatMsg::NotifyMatchStart.connect([this](bool t) { rec.add(t ? "start:1" : "start:0"); }));
        rec.keep(Msg::GameStatMsg::NotifyGameClientClose.connect([this](bool t) { rec.add(t ? "close:1" : "close:0"); }));
        rec.keep(Msg::Error::Fatal_Error_Notify.connect(
            [this](int code, const std::string&, int, const std::string&) { rec.add("fatal:" + std::to_string(code)); }));
        rec.keep(Msg::Lobby::UITutorial_ProcessQuit_Notify.connect(
            [this](const std::string&, int, const std::string&) { rec.add("tutorial-quit"); }));
        auto lobby = DataPool::LogicState::lobbyState_;
        // Recognisable values, so that a test can look for them both in the client's arguments and
        // in the log.
        lobby->setGameToken(boost::shared_ptr<std::string>(new std::string("SECRET-TOKEN")));
        lobby->setLoginCookie(boost::shared_ptr<std::string>(new std::string("SECRET-COOKIE")));
        DataPool::LogicState::gameStatStructure_->gameLinkPort = 5555;
        // Starting comes last, so the slots, the tokens and the link port are in place before the
        // core handles anything.
        start();
    }
    void TearDown() override
    {
        unsetenv("LOGIC_FAKE_GAME_OUT");
        // Set by some of the tests only. Left behind, it would make the client of a later test
        // wait for a release file that nobody creates.
        unsetenv("LOGIC_FAKE_GAME_WAIT");
        LogicCoreTest::TearDown();
    }

    // Raises the launch event with hero picking given as its stage, so a test need not play
    // through the stages before it. The address and port go in unchecked, which lets the refusal
    // test use it too.
    void launchInHeroPick(const std::string& ip, uint16_t port)
    {
        boost::shared_ptr<process::GameServerIPAndPort> target(new process::GameServerIPAndPort);
        target->ip = ip;
        target->port = port;
        // The lambda holds target by reference, so this relies on onLogic having run it before
        // returning. The callers rely on the same when they check entries straight after the
        // launch.
        onLogic([&] { core()->triggerEvent(process::Stage_HeroPicking, process::Event_LaunchGame_NOTIFY, target); });
    }

    // Tests that reuse the fixture for several launches must remove this file between them, or the
    // old one would pass for a new client.
    std::string argsFile_;
    Recorder rec;
};

TEST_F(GameLaunchTest, MatchLaunchRunsTheClientAndItsEndRaisesGameProcessQuit)
{
    // Capturing starts before the launch, since the command line is logged during it.
    LogCapture log;
    launchInHeroPick("127.0.0.1", 7777);
    EXPECT_TRUE(rec.has("navigate:0"));
    EXPECT_TRUE(rec.has("start:0"));

    // close:0 marks the end of the game. The stage and navigate:3 are read right after it without
    // another wait, so both must be settled by the time it is recorded.
    ASSERT_TRUE(waitFor([&] { return rec.has("close:0"); }, 10000));
    EXPECT_EQ(process::Stage_GameProcessQuit, stage());
    EXPECT_TRUE(rec.has("navigate:3"));
    EXPECT_EQ("127.0.0.1", DataPool::LogicState::gameserverState_->serverAddress);
    EXPECT_EQ(7777, DataPool::LogicState::gameserverState_->serverPort);

    // Read after the client has ended, when its argument file is complete.
    std::vector<std::string> args = readLines(argsFile_);
    EXPECT_TRUE(hasPair(args, "-server", "127.0.0.1"));
    EXPECT_TRUE(hasPair(args, "-port", "7777"));
    EXPECT_TRUE(hasPair(args, "-token", "SECRET-TOKEN"));
    EXPECT_TRUE(hasPair(args, "-cookie", "SECRET-COOKIE"));
    EXPECT_TRUE(hasPair(args, "-lobbyport", "5555"));

    // The command line is logged, its secrets are not.
    EXPECT_TRUE(log.contains("try "));
    EXPECT_FALSE(log.contains("SECRET-TOKEN"));
    EXPECT_FALSE(log.contains("SECRET-COOKIE"));
}

// The program hands the core what raises its window; the client's end calls it once, after the
// close is told, and a core without one raises nothing.
TEST_F(GameLaunchTest, TheClientsEndRaisesTheWindowThroughTheHookTheProgramSet)
{
    // Atomic because the hook may run on another thread while this one polls the values.
    std::atomic<int> raised{0};
    std::atomic<bool> closedFirst{false};
    process::LobbyProcess::setRaiseWindowOnGameEnd([&] {
        closedFirst = rec.has("close:0");
        ++raised;
    });
    // The hook is a static setting that refers to this test's local variables. The destructor
    // clears it even when an ASSERT returns early, and before those variables go, because unset is
    // declared after them.
    struct Unset
    {
        ~Unset() { process::LobbyProcess::setRaiseWindowOnGameEnd(nullptr); }
    } unset;

    launchInHeroPick("127.0.0.1", 7777);
    ASSERT_TRUE(waitFor([&] { return raised.load() > 0; }, 10000));
    EXPECT_TRUE(closedFirst.load());
    EXPECT_EQ(process::Stage_GameProcessQuit, stage());
    // An empty job serves as a barrier: a second raise already queued on the logic thread would be
    // counted before the next check.
    onLogic([] {});
    EXPECT_EQ(1, raised.load());
}

// The client's last report can reach the link after its process has ended: the end waits for the
// link, so the match end is not mistaken for an abnormal quit and the statistics are still asked.
TEST_F(GameLaunchTest, ReportsStillOnTheLinkWhenTheClientEndsAreTakenFirst)
{
    rec.keep(Msg::Lobby::UIMatchEnd_Notify.connect([this]() { rec.add("match-end"); }));
    const std::string release = configDir_ + "/release";
    setenv("LOGIC_FAKE_GAME_WAIT", release.c_str(), 1);
    LogCapture log;
    launchInHeroPick("127.0.0.1", 7777);
    // The client must be running before its link is reported as open, otherwise the order of a
    // real game is lost.
    ASSERT_TRUE(waitFor([&] { return boost::filesystem::exists(argsFile_); }));
    Msg::GameStatMsg::GameIPC_Client_Notify(true);

    // The temporary stream closes at the end of the statement, so the file is there at once and
    // the client can end.
    std::ofstream(release.c_str()) << "go";
    ASSERT_TRUE(waitFor([&] { return log.contains("waiting for its link to close"); }, 10000));
    // The process has ended but its link is still open, so the stage must not have moved and no
    // close may have been told.
    EXPECT_EQ(process::Stage_InGame, stage());
    EXPECT_FALSE(rec.has("close:0"));

    // What the link delivers after the end: the report, then the client's leave.
    Msg::Lobby::BackFrmGame_Notify(42, false, VK_HERE);
    Msg::GameStatMsg::GameIPC_Client_Notify(false);
    ASSERT_TRUE(waitFor([&] { return rec.has("close:0"); }));
    EXPECT_EQ(process::Stage_BackFromGame, stage());
    EXPECT_TRUE(rec.has("match-end"));
    // navigate:3 is what the quit tests see when a client ends without a match report, so its
    // absence shows that this end was taken as a finished match.
    EXPECT_FALSE(rec.has("navigate:3"));
    EXPECT_EQ(42u, DataPool::LogicState::gameStatStructure_->matchId);
}

// The chat connection drops while the game client runs and is back before the game ends: the end
// is taken in the game's stage as without the drop (nothing else would take the player out of the
// in-game prompt, which has no buttons), and the game the own client plays is no game to rejoin.
TEST_F(GameLaunchTest, AGameThatEndsAfterTheChatCameBackEndsInItsOwnStage)
{
    rec.keep(Msg::Lobby::UIMatchEnd_Notify.connect([this]() { rec.add("match-end"); }));
    // Records the question for a game to rejoin, which must not be asked while the own client is
    // still playing.
    rec.keep(Msg::Reconnect::Chat_GetLastKnownServer_Invoke.connect(
        [this](const std::string&, int, const std::string&) { rec.add("ask-rejoin"); }));
    // One way for a game to end: gameStage is where the player must be before the drop and again
    // after the reconnection, endStage and shown are what the end must lead to.
    struct Case
    {
        const char* name;
        bool trainingCamp;
        bool matchReport;
        int gameStage;
        int endStage;
        const char* shown;
    };
    const Case cases[] = {
        {"the client quits", false, false, process::Stage_InGame, process::Stage_GameProcessQuit, "navigate:3"},
        {"the match ends", false, true, process::Stage_InGame, process::Stage_BackFromGame, "match-end"},
        {"the training camp ends", true, false, process::Stage_Tutorial, process::Stage_MainHall, "tutorial-quit"},
    };
    int n = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new name for each case, because the release file of the case before still exists and
        // would let the next client end immediately.
        const std::string release = configDir_ + "/release-" + std::to_string(++n);
        setenv("LOGIC_FAKE_GAME_WAIT", release.c_str(), 1);
        // Without this the wait for the file below would succeed on what the previous client left.
        boost::filesystem::remove(argsFile_);
        // Signed in, from whatever stage the case before left.
        Msg::Auth::ChatServer_Disconnect_Notify(1, boost::shared_ptr<void>(), VK_HERE);
        Msg::Lobby::ChatServer_Connect_Notify(VK_HERE);
        ASSERT_TRUE(waitFor([&] { return stage() == process::Stage_MainHall; }));
        if (c.trainingCamp)
            SingletonT<process::LobbyProcess>::getInstance()->requestTrainingCampGame(L"tutorial");
        else
            launchInHeroPick("127.0.0.1", 7777);
        ASSERT_TRUE(waitFor([&] { return boost::filesystem::exists(argsFile_); }));
        ASSERT_EQ(c.gameStage, stage());

        Msg::Auth::ChatServer_Disconnect_Notify(1, boost::shared_ptr<void>(), VK_HERE);
        ASSERT_TRUE(waitFor([&] { return stage() == process::Stage_Login; }));
        // Cleared between the drop and the reconnection: launch entries cannot satisfy the later
        // checks, and a rejoin question asked on reconnecting is still caught.
        rec.clear();
        Msg::Lobby::ChatServer_Connect_Notify(VK_HERE);
        // An EXPECT, so that a failure here does not leave the test before the client is released
        // below.
        EXPECT_TRUE(waitFor([&] { return stage() == c.gameStage; }, 1000)) << "stage " << stage();
        EXPECT_FALSE(rec.has("ask-rejoin"));

        // The report is what separates the two matches: with it the game ends in
        // Stage_BackFromGame, without it in Stage_GameProcessQuit.
        if (c.matchReport)
            Msg::Lobby::BackFrmGame_Notify(42, false, VK_HERE);
        std::ofstream(release.c_str()) << "go";
        ASSERT_TRUE(waitFor([&] { return rec.has(c.trainingCamp ? "close:1" : "close:0"); }, 10000));
        EXPECT_TRUE(rec.has(c.shown));
        EXPECT_EQ(c.endStage, stage());
    }
}

TEST_F(GameLaunchTest, ALinkThatNeverClosesDelaysTheEndOnlyBriefly)
{
    // The link is reported open and no test step closes it, so the end must come from the lobby
    // giving up its wait.
    Msg::GameStatMsg::GameIPC_Client_Notify(true);
    LogCapture log;
    launchInHeroPick("127.0.0.1", 7777);
    ASSERT_TRUE(waitFor([&] { return log.contains("waiting for its link to close"); }, 10000));
    // The 5000 ms is the upper limit for giving up, counted from when the log shows that the wait
    // has begun.
    ASSERT_TRUE(waitFor([&] { return rec.has("close:0"); }, 5000));
    EXPECT_EQ(process::Stage_GameProcessQuit, stage());
    EXPECT_TRUE(rec.has("navigate:3"));
    EXPECT_TRUE(log.contains("its link stayed open"));
}

TEST_F(GameLaunchTest, ServerAddressThatIsNotAnAddressIsRefused)
{
    // Text that looks like an option, an empty address and one with a space: each must be refused
    // before it can become part of a command line.
    for (const char* ip : {"-oProxyCommand=touch /tmp/x", "", "a b"})
    {
        rec.clear();
        launchInHeroPick(ip, 7777);
        // Comparing the whole list also proves that navigate:0 was not sent and that the error
        // comes before the start notification.
        EXPECT_EQ((std::vector<std::string>{"fatal:10", "start:0"}), rec.entries()) << ip;
        EXPECT_EQ(process::Stage_Login, stage()) << ip;
    }
    rec.clear();
    // A valid address with port 0, so the refusal can only be due to the port.
    launchInHeroPick("127.0.0.1", 0);
    EXPECT_EQ((std::vector<std::string>{"fatal:10", "start:0"}), rec.entries());
    // There is no event to wait for when nothing starts, so a client launched by mistake gets a
    // moment to write its file.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(boost::filesystem::exists(argsFile_));
}

TEST_F(GameLaunchTest, TrainingCampFromTheUiThreadRunsOnTheLogicThread)
{
    Msg::Lobby::ChatServer_Connect_Notify(VK_HERE);
    ASSERT_TRUE(waitFor([&] { return stage() == process::Stage_MainHall; }));

    // The UI's call: the machine must not run here.
    std::atomic<bool> onCaller{false};
    const std::thread::id caller = std::this_thread::get_id();
    // The slot compares thread ids at the moment the signal is raised, which shows where the state
    // machine is running.
    rec.keep(Msg::GameStatMsg::NotifyMatchStart.connect([&](bool) { onCaller = std::this_thread::get_id() == caller; }));
    SingletonT<process::LobbyProcess>::getInstance()->requestTrainingCampGame(L"tutorial");
    ASSERT_TRUE(waitFor([&] { return rec.has("close:1"); }, 10000));
    EXPECT_TRUE(rec.has("start:1"));
    EXPECT_FALSE(onCaller);
    EXPECT_TRUE(rec.has("tutorial-quit"));
    EXPECT_EQ(process::Stage_MainHall, stage());
    // The map name goes in as wide text and is stored as narrow text.
    EXPECT_EQ("tutorial", DataPool::LogicState::matchStatStructure_->trainingMapName);
    std::vector<std::string> args = readLines(argsFile_);
    EXPECT_TRUE(hasPair(args, "-lobbyport", "5555"));
}

TEST_F(GameLaunchTest, TrainingCampMapOptionsReachTheClientAsArguments)
{
    Msg::Lobby::ChatServer_Connect_Notify(VK_HERE);
    ASSERT_TRUE(waitFor([&] { return stage() == process::Stage_MainHall; }));
    // The text is split at its spaces: the first word becomes the value of -tutorial and the rest
    // follow as separate arguments, so "-hero Dagny" arrives as two entries.
    SingletonT<process::LobbyProcess>::getInstance()->requestTrainingCampGame(
        L"tutorial_lasthit -tutorial_difficulty 3 -hero Dagny");
    ASSERT_TRUE(waitFor([&] { return rec.has("close:1"); }, 10000));
    std::vector<std::string> args = readLines(argsFile_);
    EXPECT_TRUE(hasPair(args, "-tutorial", "tutorial_lasthit"));
    EXPECT_TRUE(hasPair(args, "-tutorial_difficulty", "3"));
    EXPECT_TRUE(hasPair(args, "-hero", "Dagny"));
    EXPECT_TRUE(hasPair(args, "-lobbyport", "5555"));
}

// The game client rewrites its start-up file while the lobby runs; storing the match's MT flag
// must keep what the client wrote.
TEST_F(GameLaunchTest, StoringTheMtFlagKeepsWhatTheClientWroteToItsFile)
{
    // The flag starts at 0, so reading it as true later proves that the launch stored it. The
    // other two keys are there to survive that write.
    std::ofstream(configDir_ + "/startup.ini") << "[startup]\nmt_feature=0\nfull_screen=0\nresolution=1280x720\n";
    boost::shared_ptr<process::GameServerIPAndPort> target(new process::GameServerIPAndPort);
    target->ip = "127.0.0.1";
    target->port = 7777;
    target->mtFeature = true;
    onLogic([&] { core()->triggerEvent(process::Stage_HeroPicking, process::Event_LaunchGame_NOTIFY, target); });
    ASSERT_TRUE(waitFor([&] { return rec.has("close:0"); }, 10000));

    config::StartupConfig written;
    EXPECT_TRUE(written.getMTFeature());
    EXPECT_FALSE(written.getFullScreen());
    std::ifstream in(configDir_ + "/startup.ini");
    // The extra parentheses around the first iterator are needed, since without them the line
    // would declare a function instead of a string.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("resolution=1280x720"), std::string::npos) << text;
}

TEST_F(GameLaunchTest, TrainingCampWhoseClientCannotStartReturnsToTheMainHall)
{
    // A game client that is not there: the launch thread reports it and completes at once.
    std::string dir = makeConfigDir(configDir_ + "/no-such-game");
    setenv("LOBBY_CONFIG_DIR", dir.c_str(), 1);
    // Created again so that the paths follow the directory just set in the environment.
    SingletonT<config::PathConfig>::create();

    Msg::Lobby::ChatServer_Connect_Notify(VK_HERE);
    ASSERT_TRUE(waitFor([&] { return stage() == process::Stage_MainHall; }));
    SingletonT<process::LobbyProcess>::getInstance()->requestTrainingCampGame(L"map2");
    ASSERT_TRUE(waitFor([&] { return rec.has("close:1"); }, 10000));
    EXPECT_EQ(process::Stage_MainHall, stage());
    boost::system::error_code ec;
    // The error_code form does not throw, so a failed clean-up cannot fail the test.
    boost::filesystem::remove_all(dir, ec);
}

TEST_F(GameLaunchTest, CompletionAfterTheLogicCoreStoppedIsDropped)
{
    const std::string release = configDir_ + "/release";
    setenv("LOGIC_FAKE_GAME_WAIT", release.c_str(), 1);
    launchInHeroPick("127.0.0.1", 7777);
    ASSERT_TRUE(rec.has("navigate:0"));
    ASSERT_TRUE(waitFor([&] { return boost::filesystem::exists(argsFile_); }));

    // The core is stopped while the client still runs, and only then is the client released, so
    // its completion meets a core that no longer works.
    core()->stopMessageThread();
    core()->cleanUP();
    std::ofstream(release.c_str()) << "go";
    // Waits for the launch thread to finish. Checking earlier could pass simply because the
    // completion had not come yet.
    SingletonT<Utilities::ThreadManager>::getInstance()->join_all();
    EXPECT_FALSE(rec.has("close:0"));
    EXPECT_FALSE(rec.has("navigate:3"));
}

// The system refuses a thread: the launch is refused where it stands, with fatal error 10.
TEST_F(GameLaunchTest, NoLaunchThreadRefusesTheLaunchWithFatalTen)
{
    Utilities::ThreadManager& threads = *SingletonT<Utilities::ThreadManager>::getInstance();
    // Throws what Boost throws when the system has no thread to give, without having to exhaust
    // the system.
    threads.setLaunchThreadStarter([](boost::thread_group&, const boost::function<void()>&) -> boost::thread* {
        throw boost::thread_resource_error(EAGAIN, "boost::thread_resource_error");
    });
    launchInHeroPick("127.0.0.1", 7777);
    // Results are copied here and checked after the starter is reset. An ASSERT in between could
    // return early and leave the throwing starter in the shared thread manager.
    const std::vector<std::string> match = rec.entries();
    const int matchStage = stage();

    // The training camp from the main hall: refused too, the player stays there.
    Msg::Lobby::ChatServer_Connect_Notify(VK_HERE);
    const bool inMainHall = waitFor([&] { return stage() == process::Stage_MainHall; });
    rec.clear();
    SingletonT<process::LobbyProcess>::getInstance()->requestTrainingCampGame(L"tutorial");
    // start:1 is the last of the two expected entries, so the list is complete once it is there.
    waitFor([&] { return rec.has("start:1"); });
    const std::vector<std::string> training = rec.entries();
    const int trainingStage = stage();
    threads.setLaunchThreadStarter(nullptr);

    EXPECT_EQ((std::vector<std::string>{"fatal:10", "start:0"}), match);
    EXPECT_EQ(process::Stage_Login, matchStage) << "the stage the launch came from";
    ASSERT_TRUE(inMainHall);
    EXPECT_EQ((std::vector<std::string>{"fatal:10", "start:1"}), training);
    EXPECT_EQ(process::Stage_MainHall, trainingStage);
}

// A client that cannot start (pipe, fork or exec refused): the completion still brings the
// player out of the game stage, and one error is shown.
TEST_F(GameLaunchTest, ClientThatCannotStartStillEndsTheGameStage)
{
    struct Row
    {
        const char* name;
        void (*fail)(os::SystemCalls& calls);
    };
    // Each replacement sets errno and then returns -1 through the comma operator, as the real call
    // does on failure. The lambdas capture nothing, so they convert to the plain function pointer
    // in Row.
    const Row rows[] = {
        {"pipe", [](os::SystemCalls& c) { c.pipe2 = [](int*, int) { return errno = EMFILE, -1; }; }},
        {"fork", [](os::SystemCalls& c) { c.fork = []() -> pid_t { return errno = EAGAIN, -1; }; }},
        {"exec", [](os::SystemCalls& c) { c.execvp = [](const char*, char* const*) { return errno = ENOEXEC, -1; }; }},
    };
    for (const Row& row : rows)
    {
        LogCapture log;
        rec.clear();
        row.fail(os::systemCalls());
        launchInHeroPick("127.0.0.1", 7777);
        const bool closed = waitFor([&] { return rec.has("close:0"); }, 10000);
        // The real calls are restored before the ASSERT, because a failing row would otherwise
        // leave the broken call to later tests.
        os::systemCalls() = os::realSystemCalls();
        ASSERT_TRUE(closed) << row.name;
        EXPECT_TRUE(rec.has("navigate:0")) << row.name;
        EXPECT_EQ(1, rec.count("close:0")) << row.name;
        EXPECT_EQ(process::Stage_GameProcessQuit, stage()) << row.name;
        int reports = 0;
        // Each comparison adds 0 or 1, and the log capture is new for each row, so the sum is the
        // number of error lines of this row.
        for (const std::string& line : log.lines())
            reports += line.find("Could not Create process") != std::string::npos;
        EXPECT_EQ(1, reports) << row.name;
        EXPECT_FALSE(boost::filesystem::exists(argsFile_)) << row.name;
    }
}

} // namespace
