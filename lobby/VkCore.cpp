#include "VkCore.h"

#include "DataPool/LogicState.h"
#include "SingletonT.h"
#include "Utils/Thread/ThreadManager.h"
#include "process/auth/AuthProcess.h"
#include "process/lobby/LobbyProcess.h"
// Further processes of the fixed order are included here as they arrive.

#include <boost/bind/bind.hpp>
#include <boost/thread/thread.hpp>
#include <log4cxx/logger.h>

#include <atomic>
#include <memory>
#include <mutex>

namespace {

// The logic thread domain: made by the first VkCore, kept for the program's life.
struct LogicIoService
{
    boost::shared_ptr<boost::asio::io_service> io;
    boost::shared_ptr<boost::asio::io_service::work> work;
    boost::shared_ptr<boost::asio::io_service::strand> strand;
};

LogicIoService& logicDomain()
{
    static LogicIoService domain;
    return domain;
}

// LogicThread is read by every process handler on any thread: keep its id behind a lock.
std::mutex& threadLock()
{
    static std::mutex m;
    return m;
}
boost::thread* logicThread = nullptr;
boost::thread::id logicThreadId;
std::atomic<bool> logicStopped{false};

log4cxx::LoggerPtr coreLog()
{
    static log4cxx::LoggerPtr logger = log4cxx::Logger::getLogger("VkCore");
    return logger;
}

void runLogicService(boost::shared_ptr<boost::asio::io_service> io)
{
    boost::system::error_code ec;
    io->run(ec);
    if (ec)
        throw boost::system::system_error(ec);
}

template <class P, class H>
void reg(VkCore& core, int stage, int event, int next, H handler)
{
    using namespace boost::placeholders;
    P* p = SingletonT<P>::getInstance().get();
    core.addHandler(stage, event, next, boost::bind(handler, p, _1, _2, _3, _4, _5));
}

template <class P, class H>
void regStages(VkCore& core, std::initializer_list<int> stages, int event, int next, H handler)
{
    for (int s : stages)
        reg<P>(core, s, event, next == -1 ? s : next, handler);
}

constexpr int kStays = -1;

} // namespace

VkCore::VkCore()
{
    initialize(process::Stage_Login);
    LogicIoService& d = logicDomain();
    // One io_service for the program's life: timers of the reconnect process, which outlives a
    // clean-up, keep pointing at it. A later core only restarts it.
    if (!d.io)
    {
        d.io.reset(new boost::asio::io_service);
        d.work.reset(new boost::asio::io_service::work(*d.io));
        d.strand.reset(new boost::asio::io_service::strand(*d.io));
    }
    else if (d.io->stopped())
    {
        d.io->restart();
    }
    logicStopped = false;
}

VkCore::~VkCore() = default;

boost::asio::io_service& VkCore::ioService() { return *logicDomain().io; }

boost::asio::io_service::strand& VkCore::strand() { return *logicDomain().strand; }

bool VkCore::onLogicThread()
{
    std::lock_guard<std::mutex> lock(threadLock());
    if (!logicThread)
        return true;
    return logicThreadId == boost::this_thread::get_id();
}

bool VkCore::hop(const boost::function<void()>& boundCopy)
{
    if (onLogicThread())
        return false;
    strand().post(boundCopy);
    return true;
}

bool VkCore::isRunning()
{
    std::lock_guard<std::mutex> lock(threadLock());
    return logicThread != nullptr;
}

bool VkCore::hasStopped() { return logicStopped; }

void VkCore::init()
{
    // The order is observable: processes that share a bus signal see it in this order.
    // 1 sign-in
    SingletonT<process::AuthProcess>::create();
    // 2 lobby and game launch
    SingletonT<process::LobbyProcess>::create();
    // 3 NotificationProcess
    // 4 PremadeProcess
    // 5 ChatModeProcess
    // 6 HeroPickingProcess
    // 7 ChannelProcess
    // 8 GameStatProcess
    // 9 ReconnectProcess
    // 10 PublicRoomProcess

    connectHandlers();

    DataPool::LogicState::allocateRecords();
}

void VkCore::connectHandlers()
{
    using process::AuthProcess;
    using process::LobbyProcess;
    using namespace process;

    // --- sign-in
    reg<AuthProcess>(*this, Stage_Login, Event_MasterLoginReturn_NOTIFY, Stage_Login,
                     &AuthProcess::stateIn_MasterLoginReturn_Notify);
    reg<AuthProcess>(*this, Stage_Any, Event_ChatServerDisconnect_NOTIFY, Stage_Login,
                     &AuthProcess::stateEnter_ChatServerDisconnect_Notify);

    // --- lobby and game launch
    reg<LobbyProcess>(*this, Stage_Login, Event_ChatServerConnect_NOTIFY, Stage_MainHall,
                      &LobbyProcess::stateEnter_ChatServerConn_Notify);
    reg<LobbyProcess>(*this, Stage_HeroPicking, Event_LaunchGame_NOTIFY, Stage_InGame,
                      &LobbyProcess::stateEnter_LaunchGame_Notify);
    regStages<LobbyProcess>(*this, {1, 6, 7, 10, 11}, Event_ReconnectLaunchGame_NOTIFY, Stage_InGame,
                            &LobbyProcess::stateEnter_LaunchGame_Notify);
    reg<LobbyProcess>(*this, Stage_MainHall, Event_LaunchTrainingCampGame_INVOKE, Stage_Tutorial,
                      &LobbyProcess::stateEnter_LaunchTrainingCampGame_Notify);
    regStages<LobbyProcess>(*this, {0, 5}, Event_BackFromGame_NOTIFY, Stage_BackFromGame,
                            &LobbyProcess::stateIn_BackFrmGame_Notify);
    reg<LobbyProcess>(*this, Stage_InGame, Event_GameDisconnected_NOTIFY, Stage_DisconnectedFromGame,
                      &LobbyProcess::stateIn_DisconnectFrmGame_Notify);
    reg<LobbyProcess>(*this, Stage_InGame, Event_GameProcessQuit_NOTIFY, Stage_GameProcessQuit,
                      &LobbyProcess::stateIn_GameProcessQuit_Notify);
    reg<LobbyProcess>(*this, Stage_Tutorial, Event_GameProcessQuit_NOTIFY, Stage_MainHall,
                      &LobbyProcess::stateOut_QuitFromTutorialGame_Notify);
    reg<LobbyProcess>(*this, Stage_Any, Event_AppAboutToQuit_INVOKE, Stage_ReconnectFromGame,
                      &LobbyProcess::stateEnter_AppAboutToQuit_Invoke);

    // --- NotificationProcess: no cells
    // --- ChatModeProcess: no cells
    // --- PremadeProcess (team finder and queue)
    // --- HeroPickingProcess (before PublicRoomProcess: its handler runs first in stage 4, event 55)
    // --- ChannelProcess
    // --- GameStatProcess
    // --- ReconnectProcess
    // --- PublicRoomProcess
    (void)kStays;
}

void VkCore::startMessageThread()
{
    boost::shared_ptr<boost::asio::io_service> io = logicDomain().io;
    boost::thread* t =
        SingletonT<Utilities::ThreadManager>::getInstance()->create_thread(boost::bind(&runLogicService, io));
    std::lock_guard<std::mutex> lock(threadLock());
    logicThread = t;
    logicThreadId = t ? t->get_id() : boost::thread::id();
    logicStopped = false;
}

void VkCore::stopMessageThread()
{
    logicStopped = true;
    ioService().stop();
    boost::thread* t = nullptr;
    {
        std::lock_guard<std::mutex> lock(threadLock());
        t = logicThread;
    }
    if (t)
    {
        t->join();
        SingletonT<Utilities::ThreadManager>::getInstance()->remove_thread(t);
        delete t;
    }
    {
        std::lock_guard<std::mutex> lock(threadLock());
        logicThread = nullptr;
        logicThreadId = boost::thread::id();
    }
    LOG4CXX_INFO(coreLog(), "VkCore thread stopped...");
}

void VkCore::cleanUP()
{
    SingletonT<process::AuthProcess>::destroy();
    SingletonT<process::LobbyProcess>::destroy();
    // NotificationProcess, PremadeProcess, ChatModeProcess, HeroPickingProcess, ChannelProcess,
    // GameStatProcess, PublicRoomProcess are destroyed here in this order; ReconnectProcess lives on.

    DataPool::LogicState::releaseSessionRecords();
}
