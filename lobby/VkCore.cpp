/*
 * Runs the lobby's logic: a table of stage and event cells that call member functions of the
 * process singletons, and one logic thread that serves an io_service. The constructor has to come
 * first, since it makes or restarts the service; init() then creates the processes and fills the
 * table, and startMessageThread() starts the thread. Code on other threads reaches the logic
 * thread through hop(), which posts to one strand. The service, the strand, the thread pointer,
 * its id and the stopped flag are all statics of this file, so VkCore objects share them.
 */
#include "VkCore.h"

#include "DataPool/LogicState.h"
#include "SingletonT.h"
#include "Utils/Thread/ThreadManager.h"
#include "process/auth/AuthProcess.h"
#include "process/lobby/LobbyProcess.h"
#include "process/channel/ChannelProcess.h"
#include "process/chat_mode/ChatModeProcess.h"
#include "process/gamestat/GameStatProcess.h"
#include "process/heropicking/HeroPickingProcess.h"
#include "process/notification/NotificationProcess.h"
#include "process/publicroom/PublicRoomProcess.h"
#include "process/reconnect/ReconnectProcess.h"
#include "process/tmm/PremadeProcess.h"

#include <boost/bind/bind.hpp>
#include <boost/thread/thread.hpp>
#include <log4cxx/logger.h>

#include <atomic>
#include <memory>
#include <mutex>

namespace
{

// The logic thread domain: made by the first VkCore, kept for the program's life.
struct LogicIoService
{
    // Declared first and so destroyed last: work and strand both refer to the service.
    boost::shared_ptr<boost::asio::io_service> io;
    boost::shared_ptr<boost::asio::io_service::work> work;
    boost::shared_ptr<boost::asio::io_service::strand> strand;
};

LogicIoService &logicDomain()
{
    static LogicIoService domain;
    return domain;
}

// LogicThread is read by every process handler on any thread: keep its id behind a lock.
std::mutex &threadLock()
{
    static std::mutex m;
    return m;
}
// Null means that no logic thread runs. Read and write this and the id only under threadLock(), so
// that the two are seen as a pair.
boost::thread *logicThread = nullptr;
boost::thread::id logicThreadId;
std::atomic<bool> logicStopped{false};

log4cxx::LoggerPtr coreLog()
{
    static log4cxx::LoggerPtr logger = log4cxx::Logger::getLogger("VkCore");
    return logger;
}

// Thread body. Holding the service by shared_ptr keeps it alive while run() works; a reported
// error is turned into an exception, and exceptions thrown by handlers leave through run() as
// well.
void runLogicService(boost::shared_ptr<boost::asio::io_service> io)
{
    boost::system::error_code ec;
    io->run(ec);
    if (ec)
        throw boost::system::system_error(ec);
}

// Binds one table cell to a member function of the P singleton; the five placeholders pass on the
// arguments of the table's call. Only the raw pointer is bound, so the singleton must exist before
// this call and the table does not keep it alive.
template <class P, class H> void reg(VkCore &core, int stage, int event, int next, H handler)
{
    using namespace boost::placeholders;
    P *p = SingletonT<P>::getInstance().get();
    core.addHandler(stage, event, next, boost::bind(handler, p, _1, _2, _3, _4, _5));
}

template <class P, class H>
void regStages(VkCore &core, std::initializer_list<int> stages, int event, int next, H handler)
{
    // With next -1 each stage leads back to itself: {2, 4} with kStays adds the cells 2 to 2 and 4
    // to 4. With a real next stage they all lead there: {1, 9} with Stage_TeamFinder adds two
    // cells to that one stage.
    for (int s : stages)
        reg<P>(core, s, event, next == -1 ? s : next, handler);
}

// Must stay equal to the -1 tested in regStages().
constexpr int kStays = -1;

} // namespace

VkCore::VkCore()
{
    initialize(process::Stage_Login);
    LogicIoService &d = logicDomain();
    // One io_service for the program's life: timers of the reconnect process, which outlives a
    // clean-up, keep pointing at it. A later core only restarts it.
    if (!d.io)
    {
        d.io.reset(new boost::asio::io_service);
        // Without outstanding work run() would return as soon as the queue is empty, and the logic
        // thread would end.
        d.work.reset(new boost::asio::io_service::work(*d.io));
        d.strand.reset(new boost::asio::io_service::strand(*d.io));
    }
    else if (d.io->stopped())
    {
        // A stopped service makes run() return at once until it is restarted. startMessageThread()
        // does not restart it, so after stopMessageThread() a new VkCore is needed before the
        // thread can serve again.
        d.io->restart();
    }
    logicStopped = false;
}

VkCore::~VkCore() = default;

// This and strand() dereference the shared statics, so a VkCore must have been constructed before
// they are used.
boost::asio::io_service &VkCore::ioService() { return *logicDomain().io; }

boost::asio::io_service::strand &VkCore::strand() { return *logicDomain().strand; }

bool VkCore::onLogicThread()
{
    std::lock_guard<std::mutex> lock(threadLock());
    // With no thread, each caller counts as being on it, so before the start and after the stop
    // hop() returns false and the work is done directly on the calling thread.
    if (!logicThread)
        return true;
    return logicThreadId == boost::this_thread::get_id();
}

// True means the call was queued and the caller has to return; false means it is already on the
// right thread and goes on itself. post() stores its own copy of the function, so what is bound
// must hold its arguments by value or refer to things that outlive the caller.
bool VkCore::hop(const boost::function<void()> &boundCopy)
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
    // 3 notification answers
    SingletonT<process::NotificationProcess>::create();
    // 4 team finder and queue
    SingletonT<process::PremadeProcess>::create();
    // 5 private chat and buddies
    SingletonT<process::ChatModeProcess>::create();
    // 6 hero pick
    SingletonT<process::HeroPickingProcess>::create();
    // 7 channels
    SingletonT<process::ChannelProcess>::create();
    // 8 match statistics
    SingletonT<process::GameStatProcess>::create();
    // 9 reconnect
    SingletonT<process::ReconnectProcess>::create();
    // 10 custom rooms
    SingletonT<process::PublicRoomProcess>::create();

    connectHandlers();

    DataPool::LogicState::allocateRecords();
}

// Each row gives the current stage, the event, the next stage and the handler; the braces hold raw
// stage numbers. One event may have rows for several stages, each with its own handler, so when a
// stage is added, look through the other rows of the event. Where two rows share stage and event,
// their order here decides which handler runs first.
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
    // The same event as in Stage_InGame, but from the tutorial it leads straight to the hall
    // instead of to Stage_GameProcessQuit.
    reg<LobbyProcess>(*this, Stage_Tutorial, Event_GameProcessQuit_NOTIFY, Stage_MainHall,
                      &LobbyProcess::stateOut_QuitFromTutorialGame_Notify);
    reg<LobbyProcess>(*this, Stage_Any, Event_AppAboutToQuit_INVOKE, Stage_ReconnectFromGame,
                      &LobbyProcess::stateEnter_AppAboutToQuit_Invoke);

    // --- NotificationProcess: no cells
    // --- ChatModeProcess: no cells
    // --- PremadeProcess (team finder and queue)
    {
        typedef PremadeProcess P;
        regStages<P>(*this, {2, 4}, Event_FloodControl_NOTIFY, kStays, &P::stateIn_FloodControl);
        reg<P>(*this, Stage_MainHall, Event_TeamfinderCreate_NOTIFY, Stage_TeamFinder, &P::stateEnter_TeamfinderCreate);
        reg<P>(*this, Stage_TeamFinder, Event_TeamfinderKicked_NOTIFY, Stage_MainHall, &P::stateEnter_Kicked);
        reg<P>(*this, Stage_TeamFinder, Event_GroupUpdate_NOTIFY, Stage_TeamFinder, &P::stateIn_GroupUpdate_Invoke);
        regStages<P>(*this, {1, 9}, Event_TeamfinderPlayerJoined_NOTIFY, Stage_TeamFinder,
                     &P::stateEnter_TeamfinderJoinedExisting);
        // A join seen from stages 1 and 9 enters the team finder through the row above; seen from
        // inside it, the same event goes to a different handler and keeps the stage.
        reg<P>(*this, Stage_TeamFinder, Event_TeamfinderPlayerJoined_NOTIFY, Stage_TeamFinder,
               &P::stateEnter_TeamfinderPlayerJoined);
        // Also in the hall: a leave asked from a team page whose group never came back (a rematch
        // left unanswered) is answered there.
        regStages<P>(*this, {1, 2, 3}, Event_SelfLeft_NOTIFY, Stage_MainHall, &P::stateEnter_SelfLeftForMain);
        regStages<P>(*this, {2, 3, 4}, Event_CreatorLeft_NOTIFY, Stage_MainHall, &P::stateEnter_CreatorLeft);
        reg<P>(*this, Stage_HeroPicking, Event_LeftFromHeroPicking_NOTIFY, Stage_TeamFinder,
               &P::stateEnter_FromHeroPickingLeft);
        reg<P>(*this, Stage_MatchMaking, Event_LeftFromMatchMaking_NOTIFY, Stage_TeamFinder,
               &P::stateEnter_FromMatchMakingLeft);
        reg<P>(*this, Stage_MainHall, Event_LeaverInfo_NOTIFY, Stage_MainHall, &P::stateEnter_LeaverNotify);
        regStages<P>(*this, {1, 9}, Event_Invite_NOTIFY, kStays, &P::stateIn_invite_Notify);
        // Counterpart of the row above for the same event. The two stage lists do not overlap, or
        // one invite would go to both handlers.
        regStages<P>(*this, {2, 3, 4, 7, 8, 13}, Event_Invite_NOTIFY, kStays, &P::stateIn_disabledInvite_Notify);
        regStages<P>(*this, {1, 13}, Event_FailedToJoin_NOTIFY, Stage_MainHall, &P::stateEnter_FailedToJoin_Notify);
        reg<P>(*this, Stage_MainHall, Event_InitialStateSet_INVOKE, Stage_MainHall, &P::stateIn_InitialStateSet_Invoke);
        regStages<P>(*this, {1, 2, 3, 4}, Event_PlayerLeft_INVOKE, kStays, &P::stateIn_PlayerLeft_Invoke);
        // Stages 1 to 4 stay where they are on this event, 6 to 11 go to the hall; 5 has no row
        // for it.
        regStages<P>(*this, {6, 7, 8, 9, 10, 11}, Event_PlayerLeft_INVOKE, Stage_MainHall, &P::stateOut_PlayerLeft_Invoke);
        reg<P>(*this, Stage_TeamFinder, Event_PlayerReady_INVOKE, Stage_TeamFinder, &P::stateEnter_PlayerReady_Invoke);
        // Event_NewInvite_INVOKE is also registered by PublicRoomProcess for Stage_PublicRoom, so
        // the stage decides which process sends the invite.
        reg<P>(*this, Stage_MainHall, Event_NewInvite_INVOKE, Stage_MainHall, &P::stateEnter_InviteFriendFrmMain_Invoke);
        reg<P>(*this, Stage_TeamFinder, Event_NewInvite_INVOKE, Stage_TeamFinder,
               &P::stateIn_InviteFriendFrmTeamFinder_Invoke);
        regStages<P>(*this, {3, 4, 7, 8, 9, 11}, Event_NewInvite_INVOKE, kStays, &P::stateIn_InviteFriendIgnore_Invoke);
        regStages<P>(*this, {1, 9}, Event_AcceptInvite_INVOKE, kStays, &P::stateEnter_AcceptInvite_Invoke);
        regStages<P>(*this, {2, 5}, Event_AcceptInvite_INVOKE, kStays, &P::stateIn_AcceptInviteIgnore_Invoke);
        reg<P>(*this, Stage_TeamFinder, Event_BuddyKick_INVOKE, Stage_TeamFinder, &P::stateEnter_BuddyKick_Invoke);
        reg<P>(*this, Stage_TeamFinder, Event_ResetGameMode_INVOKE, Stage_TeamFinder, &P::stateIn_ResetGameMode_Invoke);
        reg<P>(*this, Stage_TeamFinder, Event_StartLoading_NOTIFY, Stage_TeamFinder, &P::stateEnter_StartLoading_Notify);
        regStages<P>(*this, {2, 4}, Event_JoinQueue_NOTIFY, Stage_MatchMaking, &P::stateEnter_JoinQueue_Notify);
        reg<P>(*this, Stage_MatchMaking, Event_LeaveQueue_NOTIFY, Stage_MatchMaking, &P::stateEnter_LeaveQueue_Notify);
        reg<P>(*this, Stage_MatchMaking, Event_LeftQueue_INVOKE, Stage_MatchMaking, &P::stateLeave_LeftQueue_Invoke);
        reg<P>(*this, Stage_MatchMaking, Event_QueueUpdate_NOTIFY, Stage_MatchMaking, &P::stateIn_QueueUpdate_Notify);
        reg<P>(*this, Stage_MatchMaking, Event_NoMatchesFound_NOTIFY, Stage_MainHall, &P::stateEnter_NoMatchesFound_Notify);
        reg<P>(*this, Stage_MainHall, Event_SinglePlayer_INVOKE, Stage_MainHall, &P::stateEnter_SinglePlayer_Invoke);
        reg<P>(*this, Stage_MatchStat, Event_Rematch_NOTIFY, Stage_MainHall, &P::stateEnter_Rematch_Notify);
    }
    // --- HeroPickingProcess (before PublicRoomProcess: its handler runs first in stage 4, event 55)
    {
        typedef HeroPickingProcess H;
        regStages<H>(*this, {3, 13}, Event_LobbyJoined_NOTIFY, Stage_HeroPicking, &H::stateEnter_LobbyJoinedNotify);
        reg<H>(*this, Stage_HeroPicking, Event_LobbyLeft_NOTIFY, Stage_HeroPicking, &H::stateIn_LobbyLeftNotify);
        reg<H>(*this, Stage_HeroPicking, Event_LobbyUpdate_NOTIFY, Stage_HeroPicking, &H::stateEnter_LobbyUpdateNotify);
        reg<H>(*this, Stage_HeroPicking, Event_LobbyPlayerJoined_NOTIFY, Stage_HeroPicking,
               &H::stateEnter_LobbyPlayerJoinedNotify);
        reg<H>(*this, Stage_HeroPicking, Event_LobbyPlayerLeft_NOTIFY, Stage_HeroPicking,
               &H::stateEnter_LobbyPlayerLeftNotify);
        reg<H>(*this, Stage_HeroPicking, Event_LobbyPlayerUpdate_NOTIFY, Stage_HeroPicking,
               &H::stateEnter_LobbyPlayerUpdateNotify);
        reg<H>(*this, Stage_HeroPicking, Event_HeroProficiencyReturn_NOTIFY, Stage_HeroPicking,
               &H::stateEnter_LobbyPlayerProfUpdateNotify);
        reg<H>(*this, Stage_HeroPicking, Event_SelectHero_INVOKE, Stage_HeroPicking, &H::stateEnter_LobbySelectHero_Invoke);
        reg<H>(*this, Stage_HeroPicking, Event_SelectHeroSkin_INVOKE, Stage_HeroPicking,
               &H::stateEnter_LobbySelectHeroSkin_Invoke);
        reg<H>(*this, Stage_HeroPicking, Event_Ready_INVOKE, Stage_HeroPicking, &H::stateEnter_Ready_Invoke);
        regStages<H>(*this, {4, 5}, Event_StopCountDown_NOTIFY, kStays, &H::stateIn_StopCountDownNotify);
        // One of two cells for this stage and event; PublicRoomProcess adds the other below, with
        // the same next stage. The count-down handler of the row above is reused here, so it runs
        // before the room's handler.
        reg<H>(*this, Stage_HeroPicking, Event_GameRoomCreated_NOTIFY, Stage_PublicRoom, &H::stateIn_StopCountDownNotify);
        reg<H>(*this, Stage_HeroPicking, Event_RejectHeroPicking_NOTIFY, Stage_MainHall, &H::stateEnter_RejectHeroPicking);
    }
    // --- ChannelProcess
    reg<ChannelProcess>(*this, Stage_TeamFinder, Event_ChannelMsg_NOTIFY, Stage_TeamFinder,
                        &ChannelProcess::stateIn_TeamFinderChannelMsg_Notify);
    reg<ChannelProcess>(*this, Stage_HeroPicking, Event_ChannelMsg_NOTIFY, Stage_HeroPicking,
                        &ChannelProcess::stateIn_HeroPickChannelMsg_Notify);
    reg<ChannelProcess>(*this, Stage_PublicRoom, Event_ChannelMsg_NOTIFY, Stage_PublicRoom,
                        &ChannelProcess::ReceivePublicRoomChannelMsg);
    // --- GameStatProcess
    reg<GameStatProcess>(*this, Stage_BackFromGame, Event_MatchStatReady_NOTIFY, Stage_MatchStat,
                         &GameStatProcess::stateEnter_MatchStatReady_Notify);
    // --- ReconnectProcess
    {
        typedef ReconnectProcess R;
        regStages<R>(*this, {1, 8, 10}, Event_GameReconnectTimeLeft_NOTIFY, Stage_ReconnectOnStartup,
                     &R::stateEnter_ReconnectOnStartup_Notify);
        // The stage tells the cases apart: 1, 8 and 10 lead to Stage_ReconnectOnStartup, 6, 7 and
        // 11 to Stage_ReconnectFromGame. Stage 5 has a row for the reconnect check below but none
        // for this event.
        regStages<R>(*this, {6, 7, 11}, Event_GameReconnectTimeLeft_NOTIFY, Stage_ReconnectFromGame,
                     &R::stateEnter_ReconnectFromGame_Notify);
        regStages<R>(*this, {1, 5, 6, 7, 8, 10, 11}, Event_CheckGameReconnect_INVOKE, kStays,
                     &R::stateEnter_Reconnect_Invoke);
        regStages<R>(*this, {1, 7, 8, 10, 11}, Event_StopReconnectCheck_INVOKE, kStays,
                     &R::stateIn_StopReconnectCheck_Invoke);
        regStages<R>(*this, {1, 5, 6, 7, 8, 10, 11}, Event_LastKnownServer_NOTIFY, kStays,
                     &R::stateEnter_GameServerInfo_Notify);
    }
    // --- PublicRoomProcess
    {
        typedef PublicRoomProcess R;
        reg<R>(*this, Stage_MainHall, Event_CreateGameRoom_INVOKE, Stage_PublicRoom, &R::Uilogic2ServerCreateGameRoom);
        // The stage decides the part played. Whoever creates a room is moved to Stage_PublicRoom
        // by the row above and so meets this event there, as inviter; an invited player is still
        // in stage 1 or 7 and is shown the room as invitee.
        regStages<R>(*this, {1, 7}, Event_GameRoomCreated_NOTIFY, Stage_PublicRoom, &R::Uilogic2UiShowRoomAsInvitee);
        reg<R>(*this, Stage_PublicRoom, Event_GameRoomCreated_NOTIFY, Stage_PublicRoom, &R::Uilogic2UiShowRoomAsInviter);
        reg<R>(*this, Stage_HeroPicking, Event_GameRoomCreated_NOTIFY, Stage_PublicRoom, &R::Uilogic2UiReturnGameRoom);
        reg<R>(*this, Stage_PublicRoom, Event_LobbyLeft_NOTIFY, Stage_MainHall, &R::Uilogic2UiIamKicked);
        reg<R>(*this, Stage_PublicRoom, Event_LobbyPlayerJoined_NOTIFY, Stage_PublicRoom, &R::Uilogic2UiPlayerJoined);
        reg<R>(*this, Stage_PublicRoom, Event_LobbyPlayerUpdate_NOTIFY, Stage_PublicRoom, &R::Uilogic2UiPlayerChangeSlot);
        regStages<R>(*this, {1, 7}, Event_RoomInvitation_NOTIFY, kStays, &R::Uilogic2UiNotificationEnabled);
        reg<R>(*this, Stage_MatchStat, Event_RoomInvitation_NOTIFY, Stage_MainHall, &R::Uilogic2UiNotificationEnabled);
        regStages<R>(*this, {2, 3, 4, 8, 13}, Event_RoomInvitation_NOTIFY, kStays, &R::Uilogic2UiDisableNotification);
        reg<R>(*this, Stage_PublicRoom, Event_RoomKicked_NOTIFY, Stage_MainHall, &R::Uilogic2UiIamKicked);
        reg<R>(*this, Stage_MatchStat, Event_LeaveGameRoom_INVOKE, Stage_MainHall, &R::Uilogic2ServerNotifyLeftRoom);
        regStages<R>(*this, {11, 13}, Event_LeaveGameRoom_INVOKE, Stage_MainHall, &R::Uilogic2ServerRequestQuit);
        regStages<R>(*this, {7, 9}, Event_ReturnGameRoom_INVOKE, Stage_PublicRoom, &R::Uilogic2ServerNotifyReturnRoom);
        reg<R>(*this, Stage_PublicRoom, Event_SpectatorReady_NOTIFY, Stage_HeroPicking, &R::Uilogic2UiSpectatorReady);
        reg<R>(*this, Stage_HeroPicking, Event_SpectatorQuit_INVOKE, Stage_PublicRoom, &R::Uilogic2UiSpectatorQuit);
        reg<R>(*this, Stage_MainHall, Event_AcceptRoomInvitation_INVOKE, Stage_MainHall, &R::Ui2UilogicSendAcceptance);
        regStages<R>(*this, {2, 13}, Event_AcceptRoomInvitation_INVOKE, kStays, &R::ignoreAcceptance);
        reg<R>(*this, Stage_PublicRoom, Event_NewInvite_INVOKE, Stage_PublicRoom, &R::Uilogic2ServerSendInvitation);
        reg<R>(*this, Stage_PublicRoom, Event_AcceptInvite_INVOKE, Stage_PublicRoom, &R::ignoreAcceptance);
    }
}

void VkCore::startMessageThread()
{
    boost::shared_ptr<boost::asio::io_service> io = logicDomain().io;
    boost::thread *t =
        SingletonT<Utilities::ThreadManager>::getInstance()->create_thread(boost::bind(&runLogicService, io));
    // The thread may already run handlers before this point. They see a null logicThread, count as
    // being on the logic thread and go on directly. Pointer and id are then set under one lock, so
    // no reader sees one without the other.
    std::lock_guard<std::mutex> lock(threadLock());
    logicThread = t;
    logicThreadId = t ? t->get_id() : boost::thread::id();
    logicStopped = false;
}

// Call it from another thread, since a thread cannot join itself. With no thread running, the join
// is skipped and the rest still takes place.
void VkCore::stopMessageThread()
{
    logicStopped = true;
    // Lets run() return once the handler in hand is done; queued ones are not waited for.
    ioService().stop();
    boost::thread *t = nullptr;
    {
        std::lock_guard<std::mutex> lock(threadLock());
        t = logicThread;
    }
    if (t)
    {
        // The lock is not held here: handlers take it in onLogicThread(), and joining under it
        // could wait for ever.
        t->join();
        // Taken out of the manager before the delete, so that it is not left with a dangling
        // pointer.
        SingletonT<Utilities::ThreadManager>::getInstance()->remove_thread(t);
        delete t;
    }
    {
        std::lock_guard<std::mutex> lock(threadLock());
        // Cleared only after the join, so handlers finishing on the thread are still recognised as
        // being on it.
        logicThread = nullptr;
        logicThreadId = boost::thread::id();
    }
    LOG4CXX_INFO(coreLog(), "VkCore thread stopped...");
}

// Stop the logic thread first: the table's cells keep raw pointers to these processes and must not
// be called once they are gone.
void VkCore::cleanUP()
{
    SingletonT<process::AuthProcess>::destroy();
    SingletonT<process::LobbyProcess>::destroy();
    SingletonT<process::NotificationProcess>::destroy();
    SingletonT<process::PremadeProcess>::destroy();
    SingletonT<process::ChatModeProcess>::destroy();
    SingletonT<process::HeroPickingProcess>::destroy();
    SingletonT<process::ChannelProcess>::destroy();
    SingletonT<process::GameStatProcess>::destroy();
    SingletonT<process::PublicRoomProcess>::destroy();
    // ReconnectProcess lives on until the program's statics go.

    DataPool::LogicState::releaseSessionRecords();
}
