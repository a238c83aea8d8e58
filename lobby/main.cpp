// Process entry of the lobby: brings every component up in one fixed order, hands the main
// thread to the Qt event loop, then takes everything down in a second fixed order.
#include <boost/thread/thread.hpp>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <log4cxx/logger.h>
#include <thread>

#include "LobbyUI.h"
#include "Logger/Logger.h"
#include "Shell/SingleInstanceGuard.h"
#include "Sound/SoundPlayer.h"
#include "UILogic.h"
#include "VkCore.h"
#include "VkNet.h"
#include "VkUserStatistic.h"
#include "Utils/Thread/ThreadManager.h"
#include "config/CommonConfig.h"
#include "config/OptionsConfig.h"
#include "config/PathConfig.h"
#include "config/StartParams.h"
#include "process/lobby/LobbyProcess.h"
#include "os/CrashHandler.h"

namespace {

// The debug console: the standard streams unbuffered, so diagnostics appear at once.
void openDebugConsole()
{
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    std::setvbuf(stdin, nullptr, _IONBF, 0);
    std::setvbuf(stderr, nullptr, _IONBF, 0);
    // Kept in step with stdio, std::cout and printf output appear in the order of the calls.
    std::ios::sync_with_stdio(true);
}

} // namespace

// Three components run a message thread, and each goes through create, init and
// startMessageThread: VkNet, then VkCore, then VkUserStatistic. On the way down all three threads
// stop first, in the reverse order, and only then are the objects cleaned up and destroyed. A step
// added here needs its counterpart in the matching place of the second half.
int main(int argc, char* argv[])
{
    // Without TZ the C library looks at /etc/localtime again at every local-time conversion (each
    // log line, each picture Qt loads from a resource pack); named once, it is read once. The
    // zone is the same one.
    if (!std::getenv("TZ"))
        setenv("TZ", ":/etc/localtime", 0);
    // Has to come first, as the very next line takes a logger and the later steps report through
    // it.
    Utilities::InitLogger();
    log4cxx::LoggerPtr logger = log4cxx::Logger::getLogger("Lobby main");

    // The instance check, the console and the start delay below are decided from params, so it is
    // filled before any of them.
    config::StartParams& params = config::StartParams::getInstance();
    params.init(argc, argv);
    LOG4CXX_INFO(logger, "Start to read config...");
    params.readConfig();

    os::installCrashHandler();
    // A crash or a deadly signal still puts every queued log line in the file.
    os::setDeathHook(Utilities::DrainLogAtDeath);

    SingleInstanceGuard& guard = *SingletonT<SingleInstanceGuard>::getInstance();
    // The guard is created whatever the parameters say; isSingleInstance() only decides whether
    // finding another process ends this one.
    guard.create(config::CommonConfig::getInstance().getAppSingletonMutex());
    // Only raise a window the GUI thread made; the logic core never creates the guard.
    process::LobbyProcess::setRaiseWindowOnGameEnd([] {
        if (SingletonT<SingleInstanceGuard>::isCreated())
            SingletonT<SingleInstanceGuard>::getInstance()->bringToFront();
    });
    // A process id of 0 means no other instance was found. Leaving here skips the whole teardown,
    // since none of the components below exists yet.
    if (params.isSingleInstance() && guard.otherProcessId() != 0) {
        LOG4CXX_INFO(logger, "Found another instance, this instance will exit...");
        guard.activateOtherInstance();
        return 0;
    }

    if (params.isShowConsole())
        openDebugConsole();
    // Blocks the main thread for whole seconds after the instance check: 5 puts the SoundPlayer's
    // creation five seconds later, while 0 or a negative value adds no wait.
    if (params.startDelay > 0)
        std::this_thread::sleep_for(std::chrono::seconds(params.startDelay));

    LOG4CXX_INFO(logger, "Create SoundPlayer...");
    SingletonT<SoundPlayer>::create();

    LOG4CXX_INFO(logger, "Create Job Object...");
    SingletonT<Utilities::ThreadManager>::getInstance()->createJobObject();

    LOG4CXX_INFO(logger, "Create VkNet...");
    SingletonT<VkNet>::create();
    LOG4CXX_INFO(logger, "Init VkNet...");
    // init() completes on the main thread before the message thread is started, so the thread
    // begins with an initialised object. VkCore and VkUserStatistic follow the same order.
    SingletonT<VkNet>::getInstance()->init();
    LOG4CXX_INFO(logger, "Start VkNet Thread...");
    SingletonT<VkNet>::getInstance()->startMessageThread();

    LOG4CXX_INFO(logger, "Create VkCore...");
    SingletonT<VkCore>::create();
    LOG4CXX_INFO(logger, "Init VkCore...");
    SingletonT<VkCore>::getInstance()->init();
    LOG4CXX_INFO(logger, "Start VkCore Thread");
    SingletonT<VkCore>::getInstance()->startMessageThread();

    LOG4CXX_INFO(logger, "Create VkUserStat...");
    SingletonT<VkUserStatistic>::create();
    LOG4CXX_INFO(logger, "Init VkUserStat...");
    SingletonT<VkUserStatistic>::getInstance()->init();
    LOG4CXX_INFO(logger, "Start VkUserStat Thread...");
    SingletonT<VkUserStatistic>::getInstance()->startMessageThread();

    LOG4CXX_INFO(logger, "Create UILogic...");
    // No message thread is started for UILogic here, so the shutdown has no stop step for it, only
    // cleanUP and destroy.
    SingletonT<UILogic>::create();
    LOG4CXX_INFO(logger, "Init UILogic...");
    SingletonT<UILogic>::getInstance()->init();

    LOG4CXX_INFO(logger, "Create Lobby UI...");
    // The reference is used again for cleanup() after the event loop, and must not be touched once
    // releaseLobbyUI() has run.
    LobbyUI& lobbyUI = createLobbyUI();
    LOG4CXX_INFO(logger, "Init Lobby UI...");
    lobbyUI.init(argc, argv);
    LOG4CXX_INFO(logger, "Enter UI Message Loop...");
    // Blocks until the event loop ends; everything after it is shutdown.
    lobbyUI.run();

    LOG4CXX_INFO(logger, "Save options config...");
    // Options are written while all components and their threads are still up.
    SingletonT<config::OptionsConfig>::getInstance()->saveConfig();
    LOG4CXX_INFO(logger, "Release singleton mutex...");
    // Released ahead of the teardown, so the instance lock is not held while threads stop and
    // components are deleted.
    SingletonT<SingleInstanceGuard>::getInstance()->release();
    LOG4CXX_INFO(logger, "Begin to quit program...");

    LOG4CXX_INFO(logger, "Stop VkUserStat Thread...");
    // All message threads must be stopped before the first destroy() below. AuthProcess, for one,
    // reads VkNet's game token from the logic thread, so deleting VkNet with that thread still
    // running would pull the object from under it.
    SingletonT<VkUserStatistic>::getInstance()->stopMessageThread();

    LOG4CXX_INFO(logger, "Stop VkCore thread...");
    SingletonT<VkCore>::getInstance()->stopMessageThread();

    LOG4CXX_INFO(logger, "Stop VkNet thread...");
    SingletonT<VkNet>::getInstance()->stopMessageThread();

    LOG4CXX_INFO(logger, "Start to perform clean up...");
    LOG4CXX_INFO(logger, "Lobby UI Cleanup...");
    // From here the objects go in the reverse order of their creation: Lobby UI, UILogic,
    // VkUserStatistic, VkCore, VkNet. Each is cleaned up before it is deleted, while the
    // components created before it still exist.
    lobbyUI.cleanup();
    LOG4CXX_INFO(logger, "Delete Lobby UI...");
    releaseLobbyUI();
    LOG4CXX_INFO(logger, "UILogic Cleanup...");
    SingletonT<UILogic>::getInstance()->cleanUP();
    LOG4CXX_INFO(logger, "Delete UILogic.....");
    SingletonT<UILogic>::destroy();

    LOG4CXX_INFO(logger, "VkUserStat Cleanup...");
    SingletonT<VkUserStatistic>::getInstance()->cleanUP();
    LOG4CXX_INFO(logger, "Delete VkUserStat...");
    SingletonT<VkUserStatistic>::destroy();

    LOG4CXX_INFO(logger, "VkCore Cleanup...");
    SingletonT<VkCore>::getInstance()->cleanUP();
    LOG4CXX_INFO(logger, "Delete VkCore...");
    SingletonT<VkCore>::destroy();

    LOG4CXX_INFO(logger, "VkNet Cleanup...");
    SingletonT<VkNet>::getInstance()->cleanUP();
    LOG4CXX_INFO(logger, "Delete VkNet...");
    SingletonT<VkNet>::destroy();

    LOG4CXX_INFO(logger, "Destroy Path Config...");
    // Waits until the components above are gone, so their clean-up runs with the path
    // configuration still in place.
    SingletonT<config::PathConfig>::destroy();
    LOG4CXX_INFO(logger, "Delete SoundPlayer...");
    SingletonT<SoundPlayer>::getInstance()->close();
    LOG4CXX_INFO(logger, "Thread Manager clenup...");
    LOG4CXX_INFO(logger, "Join all threads....");
    // Thread clean-up is the last real step, after every component that was given a message thread
    // has been stopped and deleted.
    SingletonT<Utilities::ThreadManager>::getInstance()->cleanup();
    LOG4CXX_INFO(logger, "Logger destroy...Program exit...");
    LOG4CXX_INFO(logger, "Handle quit to CRT...");
    return 0;
}
