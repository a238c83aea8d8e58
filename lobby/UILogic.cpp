/*
 * Brings notices raised on any thread to the GUI thread and turns them into calls on the window
 * adapters. The constructor connects one handler to each notice; a handler running off the GUI
 * thread usually posts a bound copy of itself through postGuarded and returns, and pollOne later
 * runs that copy. Chat lines, room messages and notification changes instead wait in queues that a
 * few drain handlers empty in batches, so a flood cannot fill the pump. init has to make the
 * dispatcher before anything is posted, and setWindows has to supply the adapters before a handler
 * can show its work. The UiDispatcher part lets the pump sleep when idle and wakes it on the first
 * post.
 */
#include "UILogic.h"

#include <QCoreApplication>
#include <atomic>
#include <boost/bind/bind.hpp>
#include <ctime>
#include <deque>
#include <mutex>
#include <log4cxx/logger.h>

#include "DataPool/LogicState.h"
#include "Msg/Auth.h"
#include "Msg/Channel.h"
#include "Msg/Chat.h"
#include "Msg/DailyTask.h"
#include "Msg/Error.h"
#include "Msg/HeroPick.h"
#include "Msg/Lobby.h"
#include "Msg/Notfication.h"
#include "Msg/PublicRoom.h"
#include "Msg/Reconnect.h"
#include "Msg/StoreRequest.h"
#include "Msg/TeamFinder.h"
#include "Data/UserChatMsg.h"
#include "Services/LinesByKey.h"
#include "Services/StoreAccess.h"
#include "Services/UISvcRegistry.h"
#include "UiMsg.h"
#include "Controllers/IChatAdapter.h"
#include "Controllers/IHeroPickWindowAdapter.h"
#include "Controllers/IMainWindowAdapter.h"
#include "Controllers/IMatchWindowAdapter.h"
#include "Utils/ClockText.h"
#include "config/StartParams.h"

using namespace boost::placeholders;

namespace UiDispatcher {
// The queue behind every post. postToUi and pollOne take their own copy of the pointer, so a
// service being replaced stays alive until the call that uses it returns.
boost::shared_ptr<boost::asio::io_service> service;
// Keeps the service from stopping when its queue runs empty. Without it a poll that found no work
// would stop the service, and later polls would run nothing until it was reset.
boost::shared_ptr<boost::asio::io_service::work> work;
// Wrapped handlers run inside this strand, so no two of them overlap even if more than one thread
// polls the service.
boost::shared_ptr<boost::asio::io_service::strand> strand;

namespace {
// Set by trySleep and taken back by the first poster. Because the poster swaps it atomically, ten
// posts to a sleeping pump call the waker once, not ten times.
std::atomic<bool> sleeping{false};
// Timer waits that are armed and not yet gone. While the count is above zero trySleep refuses, so
// the pump keeps polling and can see the timers expire.
std::atomic<int> timerWaits{0};
// Held while the waker runs, so the pump cannot go away under a poster that wakes it.
std::mutex wakerMutex;
// Guarded by wakerMutex, as is the owner below.
std::function<void()> waker;
// Compared by address only and never dereferenced; it tells clearWaker whether the caller still
// owns the waker.
const void* wakerOwner = nullptr;
} // namespace

// The last caller wins: a new waker replaces the old one together with its owner. The pump counts
// as awake from here on, so it has to go through trySleep before a post will call the new waker.
void setWaker(const void* owner, std::function<void()> w)
{
    std::lock_guard<std::mutex> lock(wakerMutex);
    waker = std::move(w);
    wakerOwner = owner;
    sleeping = false;
}

// Does nothing when another owner has set its waker since. If A sets, B sets and A then clears,
// B's waker stays in place. The lock also makes this wait for a waker that is running, so the
// owner can be destroyed once the call returns.
void clearWaker(const void* owner)
{
    std::lock_guard<std::mutex> lock(wakerMutex);
    if (wakerOwner != owner)
        return;
    waker = nullptr;
    wakerOwner = nullptr;
    sleeping = false;
}

// Call this after the work is in the queue, not before. The waker runs under wakerMutex, which is
// not recursive, so it must not call setWaker or clearWaker.
void workAdded()
{
    // Only the first poster after the pump fell asleep wakes it.
    if (!sleeping.exchange(false))
        return;
    std::lock_guard<std::mutex> lock(wakerMutex);
    if (waker)
        waker();
}

// The count goes up before the wake. The other way round, the pump could wake, find nothing to do
// and fall asleep again before it saw the wait.
void timerWaitArmed()
{
    ++timerWaits;
    workAdded();
}

// Pairs with one timerWaitArmed. A missed call keeps the pump polling for good, while an extra one
// drives the count below zero and hides the next wait from trySleep.
void timerWaitGone()
{
    --timerWaits;
}

// Called by the pump after a poll that found nothing; true means it may stop polling until the
// waker is called. pollAgain has to return true if it found work, and it may run a handler while
// doing so.
bool trySleep(const std::function<bool()>& pollAgain)
{
    if (timerWaits > 0)
        return false;
    // The flag goes up before the second look, while posters queue their work before they read the
    // flag. Whichever comes first, either this look finds the work or the poster sees a sleeping
    // pump and wakes it.
    sleeping = true;
    // A post between the empty poll and the flag saw an awake pump and woke no one: look again.
    if (timerWaits > 0 || pollAgain()) {
        // A poster may have taken the flag and called the waker already, so the pump has to cope
        // with a wake-up that arrives while it is still awake.
        sleeping = false;
        return false;
    }
    return true;
}
} // namespace UiDispatcher

namespace {

log4cxx::LoggerPtr uILogicLogger()
{
    // Made on first use, which C++ guarantees to happen once even when several threads log at the
    // same time.
    static log4cxx::LoggerPtr l = log4cxx::Logger::getLogger("UILogic");
    return l;
}

// Before setWindows and after cleanUP there is no window: a handler then drops its work with a
// line instead of calling through an empty pointer.
template <class T>
T* window(const boost::shared_ptr<T>& w, const char* handler)
{
    if (!w)
        LOG4CXX_WARN(uILogicLogger(), handler << ": no window to show it, dropped");
    // A borrowed pointer, valid only while the member still holds the adapter. Callers use it
    // within the same handler and never store it.
    return w.get();
}

} // namespace

// Posts a bound copy of the handler with the given arguments and returns when off the GUI thread.
#define UI_HOP(...)                                                                                                   \
    do {                                                                                                              \
        if (!onUiThread()) {                                                                                          \
            postGuarded(boost::bind(__VA_ARGS__));                                                                    \
            return;                                                                                                   \
        }                                                                                                             \
    } while (0)

// Notification changes raised off the GUI thread, waiting in the order they came. The mutex guards
// both the list and the flag, which have to change together.
struct UILogic::PendingNotifications
{
    // Adds and removals share one queue, so a removal cannot overtake the add it belongs to.
    struct Change
    {
        boost::shared_ptr<Data::Notification> added; // null: a removal
        std::string removedId;
    };
    std::mutex mutex;
    std::deque<Change> changes;
    // True from the moment a drain is posted until a drain leaves the queue empty. Posters that
    // find it set add their change and rely on that drain.
    bool armed = false;
};

namespace {
// Notification changes one drain handler applies before it yields the pump.
const size_t kNotificationChangesPerDrain = 16;
} // namespace

// Lines waiting for the chat, team and room views. Each queue is bounded per key and by the number
// of keys, so a sender who never stops costs dropped lines instead of growing memory.
struct UILogic::PendingLines
{
    struct Whisper
    {
        bool own = false;
        Data::UserChatMsg msg;
    };
    // A team channel line, or the team's system line (system: type and text only).
    struct TeamLine
    {
        bool system = false;
        int type = 0;
        std::string sender, time, text;
    };
    // Keyed by own line or not, and the sender: the player's own lines keep their place among
    // the received ones.
    // Drops are logged once a flood has drained: one line with its total, not one per line.
    LinesByKey<std::pair<bool, std::string>, Whisper> whispers{kLinesWaitingPerKey, kWhisperSendersWaiting,
                                                               floodReport("whispers")};
    // One team view and one room channel.
    LinesByKey<int, TeamLine> team{kLinesWaitingPerKey, 1, floodReport("team channel lines")};
    // The message stays an untyped pointer: it is held here and handed to the main window without
    // being read.
    LinesByKey<int, boost::shared_ptr<void>> room{kLinesWaitingPerKey, 1, floodReport("room channel lines")};
};

// The returned function keeps only the pointer to the text, so the argument has to outlive the
// queue; the callers here pass string literals.
std::function<void(std::size_t)> UILogic::floodReport(const char* what)
{
    return [what](std::size_t dropped) {
        LOG4CXX_WARN(uILogicLogger(), dropped << " waiting " << what << " dropped for newer ones (flood)");
    };
}

std::string formatHourMinute(uint32_t time)
{
    return clockText(static_cast<std::time_t>(time));
}

// The queues and the alive_ token are made in the initialiser list because a notice can arrive on
// another thread as soon as its signal is connected in the body. The controllers get a reference
// to an object still under construction at this point.
UILogic::UILogic()
    : chatController_(*this), mainController_(*this), matchController_(*this), heroPickController_(*this),
      pendingNotifications_(std::make_shared<PendingNotifications>()),
      pendingLines_(std::make_shared<PendingLines>()), alive_(new char(0))
{
    // Collects the connections in one place, so the destructor can drop them together before it
    // lets go of the windows.
    auto keep = [this](boost::signals2::connection c) { connections_.emplace_back(c); };
    // Application, sign-in and chat.
    keep(Msg::Lobby::UIApp_ReadyToQuit_Notify.connect(boost::bind(&UILogic::onUIApp_ReadyToQuit_Notify, this, _1, _2, _3)));
    keep(Msg::Lobby::UIInGame_NavigateToMainHall_Notify.connect(
        boost::bind(&UILogic::onUIInGame_NavigateToMainHall_Notify, this, _1, _2, _3, _4)));
    keep(Msg::Lobby::UITeamfinder_NavigateToMainHall_Notify.connect(
        boost::bind(&UILogic::onUITeamfinder_NavigateToMainHall_Notify, this, _1, _2, _3)));
    keep(Msg::Auth::PelagoRegister_Required_Notify.connect(
        boost::bind(&UILogic::onPelagoRegister_Required_Notify, this, _1, _2, _3)));
    keep(Msg::Auth::UIRegister_Failed_Notify.connect(
        boost::bind(&UILogic::onUIRegister_Failed_Notify, this, _1, _2, _3, _4)));
    keep(Msg::Lobby::UIChatServer_Ready_Notify.connect(
        boost::bind(&UILogic::onUIChatServer_Ready_Notify, this, _1, _2, _3)));
    keep(Msg::Reconnect::UIReconnect_Prompt_Notify.connect(
        boost::bind(&UILogic::onUIReconnect_Prompt_Notify, this, _1, _2, _3, _4)));
    keep(Msg::Chat::UIBuddy_SearchFinish_Notify.connect(
        boost::bind(&UILogic::onUIBuddy_SearchFinish_Notify, this, _1, _2, _3, _4, _5)));
    keep(Msg::Chat::UIBuddy_MsgReceive_Notify.connect(
        boost::bind(&UILogic::onUIBuddy_MsgReceive_Notify, this, _1, _2, _3, _4)));
    keep(Msg::Chat::UIBuddy_SelfMsgSend_Notify.connect(
        boost::bind(&UILogic::onUIBuddy_SelfMsgSend_Notify, this, _1, _2, _3, _4)));
    keep(Msg::Chat::UIBuddy_ChatMsgLoad_Notify.connect(
        boost::bind(&UILogic::onUIBuddy_ChatMsgLoad_Notify, this, _1, _2, _3)));
    keep(Msg::Channel::UITeamFinderChannel_Receive_Notify.connect(
        boost::bind(&UILogic::onUITeamFinderChannel_Receive_Notify, this, _1, _2, _3, _4, _5, _6)));
    // Errors and notifications.
    keep(Msg::Error::Fatal_Error_Notify.connect(boost::bind(&UILogic::onFatalError, this, _1, _2, _3, _4)));
    keep(Msg::Error::Fatal_Http_Error_Notify.connect(
        boost::bind(&UILogic::onFatal_Http_Error_Notify, this, _1, _2, _3)));
    keep(Msg::Error::Disconnect_Error_Notify.connect(
        boost::bind(&UILogic::onDisconnect_Error_Notify, this, _1, _2, _3, _4)));
    keep(Msg::Error::Global_Error_Notify.connect(
        boost::bind(&UILogic::onGlobal_Error_Notify, this, _1, _2, _3, _4, _5)));
    keep(Msg::Notfication::UINotification_NewNotification_Notify.connect(
        boost::bind(&UILogic::onUINotification_NewNotification_Notify, this, _1, _2, _3, _4)));
    keep(Msg::Notfication::UINotification_RemoveNotification_Notify.connect(
        boost::bind(&UILogic::onUINotification_RemoveNotification_Notify, this, _1, _2, _3, _4)));
    // Team finder and queue.
    keep(Msg::TeamFinder::UITeamfinder_SysMsg_Notify.connect(
        boost::bind(&UILogic::onUITeamfinder_SysMsg_Notify, this, _1, _2, _3, _4, _5)));
    keep(Msg::TeamFinder::UITeamfinder_SwitchUIToTF_Notify.connect(
        boost::bind(&UILogic::onUITeamfinder_SwitchUIToTF_Notify, this, _1, _2, _3)));
    keep(Msg::TeamFinder::UITeamfinder_TeamFormed_Notify.connect(
        boost::bind(&UILogic::onUITeamfinder_TeamFormed_Notify, this, _1, _2, _3, _4)));
    keep(Msg::TeamFinder::UITeamfinder_FailedToJoin_Notify.connect(
        boost::bind(&UILogic::onUITeamfinder_FailedToJoin_Notify, this, _1, _2, _3, _4, _5)));
    keep(Msg::TeamFinder::UITeamfinder_FailedToJoin_BannedTime_Notify.connect(
        boost::bind(&UILogic::onUITeamfinder_FailedToJoin_BannedTime_Notify, this, _1, _2, _3, _4)));
    keep(Msg::TeamFinder::UITeamfinder_TeamDismiss_Notify.connect(
        boost::bind(&UILogic::onUITeamfinder_TeamDismiss_Notify, this, _1, _2, _3, _4)));
    keep(Msg::TeamFinder::UITeamfinder_NewInvite_Notify.connect(
        boost::bind(&UILogic::onUITeamfinder_NewInvite_Notify, this, _1, _2, _3, _4)));
    keep(Msg::TeamFinder::UITeamfinder_AcceptInvite_Notify.connect(
        boost::bind(&UILogic::onUITeamfinder_AcceptInvite_Notify, this, _1, _2, _3)));
    keep(Msg::TeamFinder::UITeamfinder_BuddyKick_Notify.connect(
        boost::bind(&UILogic::onUITeamfinder_BuddyKick_Notify, this, _1, _2, _3)));
    keep(Msg::TeamFinder::UITeamfinder_SetGameMode_Notify.connect(
        boost::bind(&UILogic::onUITeamfinder_SetGameMode_Notify, this, _1, _2, _3, _4)));
    keep(Msg::TeamFinder::UITeamfinder_NoMatchesFound_Notify.connect(
        boost::bind(&UILogic::onUITeamfinder_NoMatchesFound_Notify, this, _1, _2, _3)));
    // Custom game rooms.
    keep(Msg::PublicRoom::Uilogic2UiCreateGameRoomAsInvitee.connect(
        boost::bind(&UILogic::onUilogic2UiCreateGameRoomAsInvitee, this, _1, _2, _3, _4)));
    keep(Msg::PublicRoom::Uilogic2UiCreateGameRoomAsInviter.connect(
        boost::bind(&UILogic::onUilogic2UiCreateGameRoomAsInviter, this, _1, _2, _3, _4)));
    keep(Msg::PublicRoom::Uilogic2UiPlayerJoined.connect(
        boost::bind(&UILogic::onUilogic2UiPlayerJoined, this, _1, _2, _3, _4)));
    keep(Msg::PublicRoom::Uilogic2UiIamKicked.connect(boost::bind(&UILogic::onUilogic2UiIamKicked, this, _1, _2, _3, _4)));
    keep(Msg::PublicRoom::Uilogic2UiPlayerLeft.connect(
        boost::bind(&UILogic::onUilogic2UiPlayerLeft, this, _1, _2, _3, _4)));
    keep(Msg::PublicRoom::Uilogic2UiChangeSlot.connect(
        boost::bind(&UILogic::onUilogic2UiChangeSlot, this, _1, _2, _3, _4)));
    keep(Msg::PublicRoom::Uilogic2UiRequestRoomList.connect(
        boost::bind(&UILogic::onUilogic2UiRequestRoomList, this, _1, _2, _3, _4)));
    keep(Msg::PublicRoom::Uilogic2UiSpectatorReady.connect(
        boost::bind(&UILogic::onUilogic2UiSpectatorReady, this, _1, _2, _3)));
    // A spectator who gives up the seat leaves the room like a kicked player.
    keep(Msg::PublicRoom::Uilogic2UiSpectatorQuit.connect(
        boost::bind(&UILogic::onUilogic2UiIamKicked, this, _1, _2, _3, _4)));
    keep(Msg::PublicRoom::Uilogic2UiShowAllTitles.connect(
        boost::bind(&UILogic::onUilogic2UiShowAllTitles, this, _1, _2, _3)));
    keep(Msg::Channel::UIReceivePublicRoomMsg.connect(
        boost::bind(&UILogic::onUIReceivePublicRoomMsg, this, _1, _2, _3, _4)));
    keep(Msg::PublicRoom::Uilogic2UiFailToJoinRoom.connect(boost::bind(&UILogic::onUilogic2UiFailToJoinRoom, this, _1)));
    // Store, daily tasks and hero pick.
    keep(Msg::StoreRequest::UiReceivePurchase.connect(boost::bind(&UILogic::onUiReceivePurchase, this, _1)));
    keep(Msg::DailyTask::ReceiveDailyTasks.connect(boost::bind(&UILogic::onReceiveDailyTasks, this, _1)));
    keep(Msg::DailyTask::ReceiveChangeTask.connect(boost::bind(&UILogic::onReceiveChangeTask, this, _1)));
    // Bound without placeholders: whatever the signal passes is ignored.
    keep(Msg::HeroPick::RejectHeroPicking.connect(boost::bind(&UILogic::onRejectHeroPicking, this)));
}

// Connections go first, so that no further notice is delivered to an object that is losing its
// windows. Handlers already posted still hold a weak copy of alive_ and skip their work once it
// has expired.
UILogic::~UILogic()
{
    connections_.clear();
    heroPickWindow_.reset();
    matchWindow_.reset();
    mainWindow_.reset();
    chatWindow_.reset();
}

void UILogic::init()
{
    init(programStore());
}

// Can be called again to start with a fresh dispatcher; handlers still waiting in the old one are
// lost with it. The dispatcher pointers are replaced without a lock, so no other thread may post
// during the call.
void UILogic::init(const boost::shared_ptr<StoreAccess>& store)
{
    // Strand and work go before the service they belong to.
    UiDispatcher::strand.reset();
    UiDispatcher::work.reset();
    UiDispatcher::service.reset(new boost::asio::io_service());
    // Made right after the service and before anything polls it, so the first empty poll does not
    // stop it.
    UiDispatcher::work.reset(new boost::asio::io_service::work(*UiDispatcher::service));
    UiDispatcher::strand.reset(new boost::asio::io_service::strand(*UiDispatcher::service));
    {
        // A drain posted to the old dispatcher went with it.
        std::lock_guard<std::mutex> lock(pendingNotifications_->mutex);
        pendingNotifications_->changes.clear();
        // Left at true, this would make every later poster believe a drain was on its way, and
        // notifications would pile up unseen.
        pendingNotifications_->armed = false;
    }
    // Lines meant for the old dispatcher are thrown away like its handlers, so the new session
    // starts without old chat.
    pendingLines_->whispers.clear();
    pendingLines_->team.clear();
    pendingLines_->room.clear();
    heroPickController_.clearChatLines();

    // The registry is created once and kept over later calls, while its services are initialised
    // each time with the store given here.
    if (!SingletonT<UISvcRegistry>::isCreated())
        SingletonT<UISvcRegistry>::create();
    SingletonT<UISvcRegistry>::getInstance()->initServices(store);
}

// Has to be set before notices arrive. A default thread id matches no running thread, so until
// then isUiThread answers false everywhere.
void UILogic::setUiThreadId(boost::thread::id id)
{
    uiThreadId_ = id;
}

// Shares ownership of the adapters until cleanUP, the destructor or another call replaces them. A
// null adapter is allowed: handlers that need it drop their work with a log line.
void UILogic::setWindows(boost::shared_ptr<IChatAdapter> chat, boost::shared_ptr<IMainWindowAdapter> main,
                         boost::shared_ptr<IMatchWindowAdapter> match,
                         boost::shared_ptr<IHeroPickWindowAdapter> heroPick)
{
    chatWindow_ = chat;
    mainWindow_ = main;
    matchWindow_ = match;
    heroPickWindow_ = heroPick;
}

// Raises exactly one of two notices: with a token in the start parameters the sign-in continues
// from that token, otherwise the normal application start runs. Listeners have to be connected by
// now, since a signal raised without any is lost.
void UILogic::start()
{
    std::string token;
    if (config::StartParams::getInstance().isStartwToken(token))
        Msg::Auth::GameToken_Ready_Notify(token, std::string(__FILE__), __LINE__, std::string("UILogic::start"));
    else
        Msg::Auth::App_Start_Notify(std::string(__FILE__), __LINE__, std::string("UILogic::start"));
}

void UILogic::initWindows()
{
    // On another thread this posts the same method and returns; the copy then runs on the GUI
    // thread, passes the check and does the work below. Code placed above this line would run
    // twice for such a call.
    UI_HOP(&UILogic::initWindows, this);
    // Each adapter is looked up on its own, so a missing chat view does not keep the main window
    // from starting.
    if (IChatAdapter* chat = window(chatWindow_, "initWindows"))
        chat->hideChatPanels();
    if (IMainWindowAdapter* main = window(mainWindow_, "initWindows"))
        main->onUiStarted();
}

// Runs at most one handler and tells whether it ran one, so the pump can go on polling or try to
// sleep. It has to be called on the GUI thread: a posted handler checks its thread again and
// anywhere else would post itself anew instead of working. Before init it returns false.
bool UILogic::pollOne()
{
    // The local copy keeps the service alive during the poll, even if the handler replaces the
    // global pointer.
    boost::shared_ptr<boost::asio::io_service> service = UiDispatcher::service;
    return service && service->poll_one() > 0;
}

// The signal connections stay, so notices can still arrive afterwards. They find no window and are
// dropped with a log line, except the quit notice, which then ends the application directly.
void UILogic::cleanUP()
{
    chatWindow_.reset();
    mainWindow_.reset();
    matchWindow_.reset();
}

// Reads the id from the singleton, so callers need no UILogic object at hand.
bool UILogic::isUiThread()
{
    return boost::this_thread::get_id() == SingletonT<UILogic>::getInstance()->uiThreadId_;
}

// Can be called from any thread and never runs the handler inline, not even on the GUI thread;
// callers that hold a lock rely on that. It does not watch over the lifetime of what the handler
// touches: for work on this object use postGuarded.
void UILogic::postToUi(const boost::function<void()>& handler)
{
    boost::shared_ptr<boost::asio::io_service> service = UiDispatcher::service;
    boost::shared_ptr<boost::asio::io_service::strand> strand = UiDispatcher::strand;
    if (!strand || !service) {
        LOG4CXX_WARN(uILogicLogger(), "UI dispatcher not made yet; handler dropped");
        return;
    }
    // Through the io_service's own queue, so one poll runs exactly one handler and handlers
    // keep their post order; the wrap still runs each one inside the strand.
    service->post(strand->wrap(handler));
    // Only after the post: woken earlier, the pump could find an empty queue and fall asleep again
    // with the handler still to come.
    UiDispatcher::workAdded();
}

// Like postToUi, but the handler is skipped if this object has gone by the time its turn comes.
// The check is made just before the call, so the object has to be destroyed on the thread that
// polls, not while a handler runs.
void UILogic::postGuarded(const boost::function<void()>& handler) const
{
    // A weak pointer, because a strong one in the queue would keep the token alive and make the
    // check useless.
    boost::weak_ptr<char> alive = alive_;
    postToUi([alive, handler]() {
        if (!alive.expired())
            handler();
    });
}

// ---- Application, sign-in and chat -------------------------------------------------------------

void UILogic::onUIApp_ReadyToQuit_Notify(const std::string& file, int line, const std::string& function)
{
    // boost::bind stores copies of the arguments, so the strings taken by reference here outlive
    // the signal call that passed them.
    UI_HOP(&UILogic::onUIApp_ReadyToQuit_Notify, this, file, line, function);
    if (mainWindow_)
        mainWindow_->quitApplication();
    else if (QCoreApplication::instance())
        // Without a main window view the lobby must still end when the quit handshake is done.
        QMetaObject::invokeMethod(QCoreApplication::instance(), "quit", Qt::QueuedConnection);
}

void UILogic::onUIInGame_NavigateToMainHall_Notify(int status, const std::string& file, int line,
                                                   const std::string& function)
{
    UI_HOP(&UILogic::onUIInGame_NavigateToMainHall_Notify, this, status, file, line, function);
    IMainWindowAdapter* main = window(mainWindow_, "onUIInGame_NavigateToMainHall_Notify");
    IChatAdapter* chat = window(chatWindow_, "onUIInGame_NavigateToMainHall_Notify");
    // Both views change or neither does: the return from a game touches the hall and the friend
    // list together.
    if (!main || !chat)
        return;
    main->showMainHall();
    chat->showFriendList();
    main->onBackFromGame(status);
}

void UILogic::onUITeamfinder_NavigateToMainHall_Notify(const std::string& file, int line, const std::string& function)
{
    UI_HOP(&UILogic::onUITeamfinder_NavigateToMainHall_Notify, this, file, line, function);
    if (IMainWindowAdapter* main = window(mainWindow_, "onUITeamfinder_NavigateToMainHall_Notify")) {
        main->showMainHall();
        // The pick ended without a game: nothing else lets the pop-ups it held go before the next game.
        main->showHeldMessages();
    }
}

void UILogic::onPelagoRegister_Required_Notify(const std::string& file, int line, const std::string& function)
{
    UI_HOP(&UILogic::onPelagoRegister_Required_Notify, this, file, line, function);
    if (IMainWindowAdapter* main = window(mainWindow_, "onPelagoRegister_Required_Notify")) {
        // The mask comes off before the registration pages open. In FrmLobbyMain -1 would remove
        // the tutorial pages and any other value opens them at that page, so 0 opens page 0.
        main->hideStartupMask();
        main->showTutorialPage(0);
    }
}

void UILogic::onUIRegister_Failed_Notify(int code, const std::string& file, int line, const std::string& function)
{
    UI_HOP(&UILogic::onUIRegister_Failed_Notify, this, code, file, line, function);
    // The notice brings only a code, so there is no word to hand on with it.
    if (IMainWindowAdapter* main = window(mainWindow_, "onUIRegister_Failed_Notify"))
        main->onNicknameResult(code, std::string());
}

void UILogic::onUIChatServer_Ready_Notify(const std::string& file, int line, const std::string& function)
{
    UI_HOP(&UILogic::onUIChatServer_Ready_Notify, this, file, line, function);
    if (IMainWindowAdapter* main = window(mainWindow_, "onUIChatServer_Ready_Notify")) {
        main->onChatServerReady();
        // Back after a drop that ended a hero pick: the pop-ups it held are let go here too.
        main->showHeldMessages();
    }
}

void UILogic::onUIReconnect_Prompt_Notify(int32_t seconds, const std::string& file, int line,
                                          const std::string& function)
{
    UI_HOP(&UILogic::onUIReconnect_Prompt_Notify, this, seconds, file, line, function);
    // Logged after the hop, so a prompt raised on another thread leaves one line instead of two.
    LOG4CXX_INFO(uILogicLogger(), "show reconnect:" << seconds << " from:" << file << "|" << line << "|" << function);
    if (IMainWindowAdapter* main = window(mainWindow_, "onUIReconnect_Prompt_Notify"))
        main->showReconnectPrompt(seconds);
}

void UILogic::onUIBuddy_SearchFinish_Notify(const std::string& name, uint8_t state, const std::string& file, int line,
                                            const std::string& function)
{
    UI_HOP(&UILogic::onUIBuddy_SearchFinish_Notify, this, name, state, file, line, function);
    // Any non-zero state is a user that was found.
    if (IChatAdapter* chat = window(chatWindow_, "onUIBuddy_SearchFinish_Notify"))
        chat->showBuddySearchResult(name, state != 0);
}

void UILogic::onUIBuddy_MsgReceive_Notify(Data::UserChatMsg msg, const std::string&, int, const std::string&)
{
    // No hop here: putLine accepts lines on any thread, and the queue brings them to the GUI
    // thread in batches.
    putWhisper(false, msg);
}

void UILogic::onUIBuddy_SelfMsgSend_Notify(Data::UserChatMsg msg, const std::string&, int, const std::string&)
{
    putWhisper(true, msg);
}

// Common path of the whisper, team and room lines. The line is queued in every case, so on the GUI
// thread it does not jump ahead of lines already waiting there. That thread then drains at once;
// others post a drain only when the queue asks for one, so a burst shares a single handler. The
// drain passed in has to be the one that empties this queue.
template <class Queue, class Key, class Line>
void UILogic::putLine(Queue& queue, Key key, Line line, void (UILogic::*drain)(), bool pinned)
{
    const auto put = queue.put(key, std::move(line), pinned);
    if (onUiThread())
        (this->*drain)();
    else if (put.postDrain)
        postGuarded(boost::bind(drain, this));
}

void UILogic::putWhisper(bool own, const Data::UserChatMsg& msg)
{
    // A peer can whisper without end: the lines wait batched, not one handler each.
    // The player's own lines and the conversation he has open are never pushed out by strangers.
    const boost::shared_ptr<Data::ChatStructure> chat = boost::atomic_load(&DataPool::LogicState::chatState_);
    // Without an open conversation only the player's own lines are pinned.
    const bool pinned = own || (chat && chat->getChatPartner() == msg.sender);
    PendingLines& pending = *pendingLines_;
    // All own lines share one key, whoever they went to, while received lines get one key per
    // sender. The limit per key therefore falls on the noisy sender and not on the others.
    putLine(pending.whispers, std::make_pair(own, own ? std::string() : msg.sender), PendingLines::Whisper{own, msg},
            &UILogic::drainWhispers, pinned);
}

// Shows waiting whispers on the GUI thread and posts itself again when some are left. It can also
// find nothing to do, when a direct call from putLine has emptied the queue before a posted drain
// gets its turn.
void UILogic::drainWhispers()
{
    // Line by line until the text laid out reaches the budget: long whispers cost a turn of the
    // pump about a frame, and what is left waits for the next turn.
    IChatAdapter* chat = window(chatWindow_, "onUIBuddy_MsgReceive_Notify");
    std::size_t lines = 0;
    std::size_t bytes = 0;
    bool more = true;
    // The budgets are checked before a line is taken, so the last one may overshoot and a single
    // huge whisper still gets through. If the byte budget were 4000 and each whisper had 3000
    // bytes, two would be shown: the totals 0 and 3000 let another in, 6000 does not.
    while (more && lines < kLinesPerDrain && bytes < kWhisperBytesPerDrain) {
        std::vector<std::pair<std::pair<bool, std::string>, PendingLines::Whisper>> taken;
        // Taken one at a time because the size of a line is known only once it is out of the
        // queue.
        more = pendingLines_->whispers.take(1, taken);
        if (taken.empty())
            break;
        ++lines;
        const Data::UserChatMsg& msg = taken.front().second.msg;
        bytes += msg.text.size();
        // Without a chat window the lines are still taken and counted, so the queue empties
        // instead of posting drains without end.
        if (!chat)
            continue;
        if (taken.front().second.own)
            chat->showOwnMessage(msg.sender, formatHourMinute(msg.time), msg.text);
        else
            chat->receiveBuddyMessage(msg.sender, formatHourMinute(msg.time), msg.text);
    }
    // Goes to the back of the pump's queue, so handlers posted in the meantime run before the next
    // batch.
    if (more)
        postGuarded(boost::bind(&UILogic::drainWhispers, this));
}

// The three queues are read one after another, so while other threads add lines the sum is only
// approximate.
std::size_t UILogic::linesWaiting() const
{
    return pendingLines_->whispers.waiting() + pendingLines_->team.waiting() + pendingLines_->room.waiting();
}

void UILogic::onUIBuddy_ChatMsgLoad_Notify(const std::string& file, int line, const std::string& function)
{
    UI_HOP(&UILogic::onUIBuddy_ChatMsgLoad_Notify, this, file, line, function);
    if (IChatAdapter* chat = window(chatWindow_, "onUIBuddy_ChatMsgLoad_Notify"))
        chat->reloadChatHistory();
}

void UILogic::onUITeamFinderChannel_Receive_Notify(const std::string& sender, const std::string& time,
                                                   const std::string& text, const std::string&, int,
                                                   const std::string&)
{
    // The source position in the notice is left out: what waits is the line itself, not a bound
    // copy of this handler.
    PendingLines::TeamLine line;
    line.sender = sender;
    line.time = time;
    line.text = text;
    // Every team line goes under the same key, so the limit per key is the limit for the whole
    // channel.
    putLine(pendingLines_->team, 0, std::move(line),
            &UILogic::drainTeamLines);
}

// Bounded by the number of lines alone, unlike the whispers, which also count bytes.
void UILogic::drainTeamLines()
{
    std::vector<std::pair<int, PendingLines::TeamLine>> taken;
    const bool more = pendingLines_->team.take(kLinesPerDrain, taken);
    // Looked up once per batch and after the lines were taken: with no window the batch is dropped
    // with one warning instead of one per line.
    IMatchWindowAdapter* match = window(matchWindow_, "onUITeamFinderChannel_Receive_Notify");
    for (const auto& line : taken) {
        if (!match)
            break;
        if (line.second.system)
            match->onTeamSystemMessage(line.second.type, line.second.text);
        else
            match->onTeamChannelMessage(line.second.sender, line.second.time, line.second.text);
    }
    if (more)
        postGuarded(boost::bind(&UILogic::drainTeamLines, this));
}

// ---- Errors and notifications ------------------------------------------------------------------

void UILogic::onFatalError(int code, const std::string& file, int line, const std::string& function)
{
    UI_HOP(&UILogic::onFatalError, this, code, file, line, function);
    // Stored before the notice goes out, so a listener that asks for the last error already gets
    // this one.
    lastErrorCode_ = code;
    // Raised again on the GUI thread, so listeners of the UiMsg signals can touch widgets
    // directly.
    UiMsg::Fatal_Error_Notify(code, file, line, function);
}

void UILogic::onFatal_Http_Error_Notify(unsigned int request, int error, bool handled)
{
    UI_HOP(&UILogic::onFatal_Http_Error_Notify, this, request, error, handled);
    // Unlike the fatal and global error handlers, this one leaves lastErrorCode_ as it was.
    LOG4CXX_ERROR(uILogicLogger(), "master-server request " << request << " failed: error " << error
                                                     << (handled ? " (handled by its processor)" : ""));
    UiMsg::Fatal_Http_Error_Notify(request, error, handled);
}

void UILogic::onDisconnect_Error_Notify(int reason, const std::string& file, int line, const std::string& function)
{
    UI_HOP(&UILogic::onDisconnect_Error_Notify, this, reason, file, line, function);
    LOG4CXX_ERROR(uILogicLogger(), "game connection lost, reason " << reason);
    if (IMainWindowAdapter* main = window(mainWindow_, "onDisconnect_Error_Notify"))
        main->showGameDisconnect(reason);
}

void UILogic::onGlobal_Error_Notify(int code, boost::shared_ptr<void> data, const std::string& file, int line,
                                    const std::string& function)
{
    // The bound copy shares ownership of data, so the payload lives until the posted handler has
    // run.
    UI_HOP(&UILogic::onGlobal_Error_Notify, this, code, data, file, line, function);
    lastErrorCode_ = code;
    UiMsg::Global_Error_Notify(code, data, file, line, function);
}


// Shown at once on the GUI thread; from any other thread it joins the waiting changes, and only
// the first of a burst posts a drain.
void UILogic::onUINotification_NewNotification_Notify(boost::shared_ptr<Data::Notification> notification,
                                                      const std::string&, int, const std::string&)
{
    if (onUiThread()) {
        showNewNotification(notification);
        return;
    }
    // Held over the post as well, so the flag and the drain it stands for cannot get out of step.
    // The post may call the pump's waker, which therefore must not raise a notification change
    // itself.
    std::lock_guard<std::mutex> lock(pendingNotifications_->mutex);
    pendingNotifications_->changes.push_back({notification, std::string()});
    if (!pendingNotifications_->armed) {
        pendingNotifications_->armed = true;
        postGuarded(boost::bind(&UILogic::drainNotifications, this));
    }
}

// A removal first looks for its own add among the waiting changes and takes that out instead of
// queuing. With adds for 7 and 8 waiting, removing 7 leaves only 8, and the player never sees 7
// appear and vanish. The drain already posted just finds fewer changes, perhaps none.
void UILogic::onUINotification_RemoveNotification_Notify(const std::string& id, const std::string&, int,
                                                         const std::string&)
{
    if (onUiThread()) {
        dropNotification(id);
        return;
    }
    std::lock_guard<std::mutex> lock(pendingNotifications_->mutex);
    std::deque<PendingNotifications::Change>& changes = pendingNotifications_->changes;
    for (auto it = changes.begin(); it != changes.end(); ++it) {
        if (it->added && it->added->id() == id) {
            // Never shown: nothing to take back.
            changes.erase(it);
            return;
        }
    }
    // The add is no longer waiting, so the removal queues behind the changes that came before it.
    changes.push_back({boost::shared_ptr<Data::Notification>(), id});
    if (!pendingNotifications_->armed) {
        pendingNotifications_->armed = true;
        postGuarded(boost::bind(&UILogic::drainNotifications, this));
    }
}

// Applies one batch and yields. With 40 changes waiting and 16 per drain it takes three turns of
// 16, 16 and 8, and other handlers can run in between.
void UILogic::drainNotifications()
{
    std::vector<PendingNotifications::Change> taken;
    bool more = false;
    {
        // The lock covers only the moving out. The adapters are called without it, so posters do
        // not wait for the GUI and a notice raised from inside a call cannot deadlock here.
        std::lock_guard<std::mutex> lock(pendingNotifications_->mutex);
        std::deque<PendingNotifications::Change>& changes = pendingNotifications_->changes;
        while (!changes.empty() && taken.size() < kNotificationChangesPerDrain) {
            taken.push_back(std::move(changes.front()));
            changes.pop_front();
        }
        more = !changes.empty();
        // Stays set while changes are left, because this drain posts its successor below; a poster
        // that found it cleared would add a second drain.
        pendingNotifications_->armed = more;
    }
    for (const PendingNotifications::Change& change : taken) {
        if (change.added)
            showNewNotification(change.added);
        else
            dropNotification(change.removedId);
    }
    if (more)
        postGuarded(boost::bind(&UILogic::drainNotifications, this));
}

void UILogic::showNewNotification(const boost::shared_ptr<Data::Notification>& notification)
{
    IChatAdapter* chat = window(chatWindow_, "onUINotification_NewNotification_Notify");
    IMainWindowAdapter* main = window(mainWindow_, "onUINotification_NewNotification_Notify");
    // Needs both views: without the chat panel there is no way to tell whether the dialog would be
    // one too many.
    if (!chat || !main)
        return;
    // The notification enters the list in any case; only the dialog depends on whether the list is
    // on screen.
    chat->addNotification(notification);
    // The list is on screen: the player sees it there, no dialog on top.
    if (!chat->isNotificationListVisible())
        main->showNotification(notification);
}

// Takes the card out of the list and closes the list once nothing is unread. Needs only the chat
// view, so it also works without a main window.
void UILogic::dropNotification(const std::string& id)
{
    IChatAdapter* chat = window(chatWindow_, "onUINotification_RemoveNotification_Notify");
    if (!chat)
        return;
    chat->removeNotification(id);
    const boost::shared_ptr<Data::NotificationStructure> state =
        boost::atomic_load(&DataPool::LogicState::notificationState_);
    // Taken from the program's notification state and not from the cards on screen, so that state
    // has to be up to date before the notice is handled. With no state yet the count is 0.
    const int unread = state ? state->unread() : 0;
    // The flag keeps a list that is not open from being closed again, and it has to be cleared
    // together with the hiding.
    if (unread == 0 && chatController_.notificationPageOpen_) {
        chat->hideNotificationList();
        chatController_.notificationPageOpen_ = false;
    }
}

// ---- Team finder and queue ---------------------------------------------------------------------

void UILogic::onUITeamfinder_SysMsg_Notify(int type, const std::string& text, const std::string&, int,
                                           const std::string&)
{
    // The team's system lines go to the same view as its chat: they wait in the same order.
    PendingLines::TeamLine line;
    line.system = true;
    line.type = type;
    line.text = text;
    putLine(pendingLines_->team, 0, std::move(line),
            &UILogic::drainTeamLines);
}

void UILogic::onUITeamfinder_SwitchUIToTF_Notify(const std::string& file, int line, const std::string& function)
{
    UI_HOP(&UILogic::onUITeamfinder_SwitchUIToTF_Notify, this, file, line, function);
    IMainWindowAdapter* main = window(mainWindow_, "onUITeamfinder_SwitchUIToTF_Notify");
    IMatchWindowAdapter* match = window(matchWindow_, "onUITeamfinder_SwitchUIToTF_Notify");
    if (!main || !match)
        return;
    main->showTeamPage();
    // Stays on until the team is formed, or dismissed with a false flag; those handlers switch it
    // off.
    match->setGroupBusy(true);
}

void UILogic::onUITeamfinder_TeamFormed_Notify(unsigned int, const std::string& file, int line,
                                               const std::string& function)
{
    // The first argument of the notice is not used, so the bound copy carries a plain 0 in its
    // place.
    UI_HOP(&UILogic::onUITeamfinder_TeamFormed_Notify, this, 0u, file, line, function);
    if (IMatchWindowAdapter* match = window(matchWindow_, "onUITeamfinder_TeamFormed_Notify"))
        match->setGroupBusy(false);
}

void UILogic::onUITeamfinder_FailedToJoin_Notify(int reason, int value, const std::string& file, int line,
                                                 const std::string& function)
{
    UI_HOP(&UILogic::onUITeamfinder_FailedToJoin_Notify, this, reason, value, file, line, function);
    if (IMainWindowAdapter* main = window(mainWindow_, "onUITeamfinder_FailedToJoin_Notify"))
        main->showGroupError(reason, value);
}

void UILogic::onUITeamfinder_FailedToJoin_BannedTime_Notify(int seconds, const std::string& file, int line,
                                                            const std::string& function)
{
    UI_HOP(&UILogic::onUITeamfinder_FailedToJoin_BannedTime_Notify, this, seconds, file, line, function);
    // Reason 4 is the queue ban; the value is what is left of it.
    if (IMainWindowAdapter* main = window(mainWindow_, "onUITeamfinder_FailedToJoin_BannedTime_Notify"))
        main->showGroupError(4, seconds);
}

void UILogic::onUITeamfinder_TeamDismiss_Notify(bool flag, const std::string& file, int line,
                                                const std::string& function)
{
    UI_HOP(&UILogic::onUITeamfinder_TeamDismiss_Notify, this, flag, file, line, function);
    IMatchWindowAdapter* match = window(matchWindow_, "onUITeamfinder_TeamDismiss_Notify");
    if (!match)
        return;
    // A true flag leaves the busy state alone; the invite dialog is closed either way.
    if (!flag)
        match->setGroupBusy(false);
    match->hideInviteDialog();
}

void UILogic::onUITeamfinder_NewInvite_Notify(const std::string& inviter, const std::string& file, int line,
                                              const std::string& function)
{
    // The invitation reaches the player as a notification; nothing to show here.
    UI_HOP(&UILogic::onUITeamfinder_NewInvite_Notify, this, inviter, file, line, function);
}

void UILogic::onUITeamfinder_AcceptInvite_Notify(const std::string& file, int line, const std::string& function)
{
    UI_HOP(&UILogic::onUITeamfinder_AcceptInvite_Notify, this, file, line, function);
}

void UILogic::onUITeamfinder_BuddyKick_Notify(const std::string& file, int line, const std::string& function)
{
    UI_HOP(&UILogic::onUITeamfinder_BuddyKick_Notify, this, file, line, function);
    if (IMainWindowAdapter* main = window(mainWindow_, "onUITeamfinder_BuddyKick_Notify"))
        main->showMainHall();
}

void UILogic::onUITeamfinder_SetGameMode_Notify(bool, const std::string&, int, const std::string&)
{
    // The group page reads the game mode itself; nothing to do and nothing to hop for.
}

void UILogic::onUITeamfinder_NoMatchesFound_Notify(const std::string& file, int line, const std::string& function)
{
    UI_HOP(&UILogic::onUITeamfinder_NoMatchesFound_Notify, this, file, line, function);
    if (IMainWindowAdapter* main = window(mainWindow_, "onUITeamfinder_NoMatchesFound_Notify"))
        main->showQueueTimeout();
}

// ---- Custom game rooms -------------------------------------------------------------------------

void UILogic::onUilogic2UiCreateGameRoomAsInvitee(boost::shared_ptr<void> packet, const std::string& file, int line,
                                                  const std::string& function)
{
    UI_HOP(&UILogic::onUilogic2UiCreateGameRoomAsInvitee, this, packet, file, line, function);
    if (IMainWindowAdapter* main = window(mainWindow_, "onUilogic2UiCreateGameRoomAsInvitee")) {
        // The first argument tells how the player came in: 1 as an invitee here, 0 as the inviter
        // in the next handler.
        main->showGameRoom(1, packet);
        // Also the way back from a room's hero pick, which held the pop-ups.
        main->showHeldMessages();
    }
}

void UILogic::onUilogic2UiCreateGameRoomAsInviter(boost::shared_ptr<void> packet, const std::string& file, int line,
                                                  const std::string& function)
{
    // Leaves held pop-ups where they are, unlike the handler for the invitee.
    UI_HOP(&UILogic::onUilogic2UiCreateGameRoomAsInviter, this, packet, file, line, function);
    if (IMainWindowAdapter* main = window(mainWindow_, "onUilogic2UiCreateGameRoomAsInviter"))
        main->showGameRoom(0, packet);
}

// Here and in the other room handlers the packet is an untyped pointer that is passed on unread.
// The sender of the notice and the main window have to agree on its real type, since nothing on
// the way checks it.
void UILogic::onUilogic2UiPlayerJoined(boost::shared_ptr<void> packet, const std::string& file, int line,
                                       const std::string& function)
{
    UI_HOP(&UILogic::onUilogic2UiPlayerJoined, this, packet, file, line, function);
    if (IMainWindowAdapter* main = window(mainWindow_, "onUilogic2UiPlayerJoined"))
        main->onRoomPlayerJoined(packet);
}

void UILogic::onUilogic2UiIamKicked(boost::shared_ptr<void> packet, const std::string& file, int line,
                                    const std::string& function)
{
    // Also serves a spectator who quits. The packet only travels along with the hop; its contents
    // play no part in leaving the room.
    UI_HOP(&UILogic::onUilogic2UiIamKicked, this, packet, file, line, function);
    // The room page quits first, then the room list shows.
    if (IMainWindowAdapter* main = window(mainWindow_, "onUilogic2UiIamKicked")) {
        main->leaveRoom();
        main->showGameRoomPage();
    }
}

void UILogic::onUilogic2UiPlayerLeft(boost::shared_ptr<void> packet, const std::string& file, int line,
                                     const std::string& function)
{
    UI_HOP(&UILogic::onUilogic2UiPlayerLeft, this, packet, file, line, function);
    if (IMainWindowAdapter* main = window(mainWindow_, "onUilogic2UiPlayerLeft"))
        main->onRoomPlayerLeft(packet);
}

void UILogic::onUilogic2UiChangeSlot(boost::shared_ptr<void> packet, const std::string& file, int line,
                                     const std::string& function)
{
    UI_HOP(&UILogic::onUilogic2UiChangeSlot, this, packet, file, line, function);
    if (IMainWindowAdapter* main = window(mainWindow_, "onUilogic2UiChangeSlot"))
        main->onRoomSlotChanged(packet);
}

void UILogic::onUilogic2UiRequestRoomList(boost::shared_ptr<void> packet, const std::string& file, int line,
                                          const std::string& function)
{
    UI_HOP(&UILogic::onUilogic2UiRequestRoomList, this, packet, file, line, function);
    if (IMainWindowAdapter* main = window(mainWindow_, "onUilogic2UiRequestRoomList"))
        main->onRoomList(packet);
}

void UILogic::onUilogic2UiSpectatorReady(const std::string& file, int line, const std::string& function)
{
    UI_HOP(&UILogic::onUilogic2UiSpectatorReady, this, file, line, function);
    if (IMainWindowAdapter* main = window(mainWindow_, "onUilogic2UiSpectatorReady"))
        main->onSpectatorReady();
}

void UILogic::onUilogic2UiShowAllTitles(const std::string& file, int line, const std::string& function)
{
    UI_HOP(&UILogic::onUilogic2UiShowAllTitles, this, file, line, function);
    if (IMainWindowAdapter* main = window(mainWindow_, "onUilogic2UiShowAllTitles"))
        main->showAllRoomTitles();
}

void UILogic::onUIReceivePublicRoomMsg(boost::shared_ptr<void> packet, const std::string&, int, const std::string&)
{
    // Queued instead of hopping, so a busy room is held to the limits of its queue and does not
    // add one handler per message.
    putLine(pendingLines_->room, 0, std::move(packet),
            &UILogic::drainRoomMessages);
}

// Hands one batch to the main window in queue order. With no window the batch is dropped, but the
// rest is still drained in later turns, so nothing old waits for a window that comes afterwards.
void UILogic::drainRoomMessages()
{
    std::vector<std::pair<int, boost::shared_ptr<void>>> taken;
    const bool more = pendingLines_->room.take(kLinesPerDrain, taken);
    IMainWindowAdapter* main = window(mainWindow_, "onUIReceivePublicRoomMsg");
    for (const auto& message : taken) {
        if (!main)
            break;
        main->onRoomChannelMessage(message.second);
    }
    if (more)
        postGuarded(boost::bind(&UILogic::drainRoomMessages, this));
}

void UILogic::onUilogic2UiFailToJoinRoom(int code)
{
    UI_HOP(&UILogic::onUilogic2UiFailToJoinRoom, this, code);
    if (IMainWindowAdapter* main = window(mainWindow_, "onUilogic2UiFailToJoinRoom"))
        main->showJoinRoomError(code);
}

// ---- Store, daily tasks and hero pick ----------------------------------------------------------

void UILogic::onUiReceivePurchase(int result)
{
    // The result goes on without being judged here; telling failure from success is left to the
    // main window.
    UI_HOP(&UILogic::onUiReceivePurchase, this, result);
    if (IMainWindowAdapter* main = window(mainWindow_, "onUiReceivePurchase"))
        main->onPurchaseResult(result);
}

void UILogic::onReceiveDailyTasks(boost::shared_ptr<void> tasks)
{
    UI_HOP(&UILogic::onReceiveDailyTasks, this, tasks);
    if (IMainWindowAdapter* main = window(mainWindow_, "onReceiveDailyTasks"))
        main->onReceiveTasks(tasks);
}

void UILogic::onReceiveChangeTask(boost::shared_ptr<void> task)
{
    UI_HOP(&UILogic::onReceiveChangeTask, this, task);
    if (IMainWindowAdapter* main = window(mainWindow_, "onReceiveChangeTask"))
        main->onReceiveChangeTask(task);
}

void UILogic::onRejectHeroPicking()
{
    UI_HOP(&UILogic::onRejectHeroPicking, this);
    if (IMainWindowAdapter* main = window(mainWindow_, "onRejectHeroPicking"))
        main->onHeroPickRejected();
}

// Sources compile in batches: the macro ends with this file.
#undef UI_HOP
