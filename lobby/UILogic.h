#pragma once
// The bridge between the bus and the widgets, and the UI dispatcher that carries work from other
// threads onto the GUI thread.
#include <boost/asio/io_service.hpp>
#include <boost/asio/strand.hpp>
#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/signals2/connection.hpp>
#include <boost/thread/thread.hpp>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Controllers/ChatWindowModelController.h"
#include "Controllers/HeroPickWindowModelController.h"
#include "Controllers/MainWindowModelController.h"
#include "Controllers/MatchWindowModelController.h"
#include "SingletonT.h"

class IChatAdapter;
class StoreAccess;
class IMainWindowAdapter;
class IMatchWindowAdapter;
class IHeroPickWindowAdapter;

namespace Data {
class Notification;
struct UserChatMsg;
} // namespace Data

// The UI dispatcher: an io_service kept alive by its work object and one strand. It has no thread
// of its own; only the GUI thread drains it (EventDelegate, one handler per tick).
namespace UiDispatcher {
extern boost::shared_ptr<boost::asio::io_service> service;
extern boost::shared_ptr<boost::asio::io_service::work> work;
extern boost::shared_ptr<boost::asio::io_service::strand> strand;

// The pump stops ticking while the dispatcher is empty. Whatever puts work on the dispatcher
// calls workAdded afterwards (any thread): when the pump sleeps, its waker runs once, on the
// calling thread. The pump installs its waker and asks trySleep before it stops; a pump that goes
// clears only its own waker (a new one may already stand).
void setWaker(const void* owner, std::function<void()> waker);
void clearWaker(const void* owner);
void workAdded();
// A timer wait on the dispatcher completes only while the pump polls: the pump keeps ticking
// while one is pending. Counted from the wait being armed until its handler is gone.
void timerWaitArmed();
void timerWaitGone();
// Called by the pump after a poll that ran nothing; `pollAgain` runs one more poll and tells
// whether it ran a handler. True: the pump may stop its timer, a later post wakes it.
bool trySleep(const std::function<bool()>& pollAgain);
} // namespace UiDispatcher

// The local time of day of a chat time stamp (seconds since 1970) as "HH:MM".
std::string formatHourMinute(uint32_t time);

// Owned by the GUI thread: its members are written there only. uiThreadId_ is set once before any
// notification is emitted and then read from every thread. Every notification handler follows the
// hop rule: off the GUI thread it posts a bound copy of itself (arguments copied) and returns; on
// the GUI thread it drives the window adapters.
class UILogic
{
public:
    UILogic();
    ~UILogic();
    UILogic(const UILogic&) = delete;
    UILogic& operator=(const UILogic&) = delete;

    // Makes a fresh UI dispatcher (handlers queued on an old one are dropped with it), then the
    // UI services, those that reach the product model through `store` (the program's by default).
    void init();
    void init(const boost::shared_ptr<StoreAccess>& store);
    void setUiThreadId(boost::thread::id id);
    boost::thread::id getUiThreadId() const { return uiThreadId_; }
    void setWindows(boost::shared_ptr<IChatAdapter> chat, boost::shared_ptr<IMainWindowAdapter> main,
                    boost::shared_ptr<IMatchWindowAdapter> match,
                    boost::shared_ptr<IHeroPickWindowAdapter> heroPick);

    // Announces the start on the bus: the game token when one was given, else a plain start.
    void start();
    // Brings the chat and main windows up; hops to the GUI thread first.
    void initWindows();
    // Runs at most one ready handler of the UI dispatcher; true when one ran.
    bool pollOne();
    // Drops the chat, main and match adapters; the hero-pick adapter stays until destruction.
    void cleanUP();

    // The hop rule against the singleton's GUI thread: true when the caller may work in place.
    static bool isUiThread();
    static void postToUi(const boost::function<void()>& handler);

    // The same rule against this object, for its own handlers and those of its controllers.
    bool onUiThread() const { return boost::this_thread::get_id() == uiThreadId_; }
    // Posts a handler that runs only while this object still exists.
    void postGuarded(const boost::function<void()>& handler) const;

    const boost::shared_ptr<IChatAdapter>& chatWindow() const { return chatWindow_; }
    const boost::shared_ptr<IMainWindowAdapter>& mainWindow() const { return mainWindow_; }
    const boost::shared_ptr<IMatchWindowAdapter>& matchWindow() const { return matchWindow_; }
    const boost::shared_ptr<IHeroPickWindowAdapter>& heroPickWindow() const { return heroPickWindow_; }
    int lastErrorCode() const { return lastErrorCode_; }
    void setLastErrorCode(int code) { lastErrorCode_ = code; }

    // Application, sign-in and chat.
    void onUIApp_ReadyToQuit_Notify(const std::string& file, int line, const std::string& function);
    void onUIInGame_NavigateToMainHall_Notify(int status, const std::string& file, int line,
                                              const std::string& function);
    void onUITeamfinder_NavigateToMainHall_Notify(const std::string& file, int line, const std::string& function);
    void onPelagoRegister_Required_Notify(const std::string& file, int line, const std::string& function);
    void onUIRegister_Failed_Notify(int code, const std::string& file, int line, const std::string& function);
    void onUIChatServer_Ready_Notify(const std::string& file, int line, const std::string& function);
    void onUIReconnect_Prompt_Notify(int32_t seconds, const std::string& file, int line, const std::string& function);
    void onUIBuddy_SearchFinish_Notify(const std::string& name, uint8_t state, const std::string& file, int line,
                                       const std::string& function);
    void onUIBuddy_MsgReceive_Notify(Data::UserChatMsg msg, const std::string& file, int line,
                                     const std::string& function);
    void onUIBuddy_SelfMsgSend_Notify(Data::UserChatMsg msg, const std::string& file, int line,
                                      const std::string& function);
    void onUIBuddy_ChatMsgLoad_Notify(const std::string& file, int line, const std::string& function);
    void onUITeamFinderChannel_Receive_Notify(const std::string& sender, const std::string& time,
                                              const std::string& text, const std::string& file, int line,
                                              const std::string& function);

    // Errors and notifications.
    void onFatalError(int code, const std::string& file, int line, const std::string& function);
    void onFatal_Http_Error_Notify(unsigned int request, int error, bool handled);
    void onDisconnect_Error_Notify(int reason, const std::string& file, int line, const std::string& function);
    void onGlobal_Error_Notify(int code, boost::shared_ptr<void> data, const std::string& file, int line,
                               const std::string& function);
    void onUINotification_NewNotification_Notify(boost::shared_ptr<Data::Notification> notification,
                                                 const std::string& file, int line, const std::string& function);
    void onUINotification_RemoveNotification_Notify(const std::string& id, const std::string& file, int line,
                                                    const std::string& function);

    // Team finder and queue.
    void onUITeamfinder_SysMsg_Notify(int type, const std::string& text, const std::string& file, int line,
                                      const std::string& function);
    void onUITeamfinder_SwitchUIToTF_Notify(const std::string& file, int line, const std::string& function);
    void onUITeamfinder_TeamFormed_Notify(unsigned int mode, const std::string& file, int line,
                                          const std::string& function);
    void onUITeamfinder_FailedToJoin_Notify(int reason, int value, const std::string& file, int line,
                                            const std::string& function);
    void onUITeamfinder_FailedToJoin_BannedTime_Notify(int seconds, const std::string& file, int line,
                                                       const std::string& function);
    void onUITeamfinder_TeamDismiss_Notify(bool flag, const std::string& file, int line, const std::string& function);
    void onUITeamfinder_NewInvite_Notify(const std::string& inviter, const std::string& file, int line,
                                         const std::string& function);
    void onUITeamfinder_AcceptInvite_Notify(const std::string& file, int line, const std::string& function);
    void onUITeamfinder_BuddyKick_Notify(const std::string& file, int line, const std::string& function);
    void onUITeamfinder_SetGameMode_Notify(bool mode, const std::string& file, int line, const std::string& function);
    void onUITeamfinder_NoMatchesFound_Notify(const std::string& file, int line, const std::string& function);

    // Custom game rooms.
    void onUilogic2UiCreateGameRoomAsInvitee(boost::shared_ptr<void> packet, const std::string& file, int line,
                                             const std::string& function);
    void onUilogic2UiCreateGameRoomAsInviter(boost::shared_ptr<void> packet, const std::string& file, int line,
                                             const std::string& function);
    void onUilogic2UiPlayerJoined(boost::shared_ptr<void> packet, const std::string& file, int line,
                                  const std::string& function);
    void onUilogic2UiIamKicked(boost::shared_ptr<void> packet, const std::string& file, int line,
                               const std::string& function);
    void onUilogic2UiPlayerLeft(boost::shared_ptr<void> packet, const std::string& file, int line,
                                const std::string& function);
    void onUilogic2UiChangeSlot(boost::shared_ptr<void> packet, const std::string& file, int line,
                                const std::string& function);
    void onUilogic2UiRequestRoomList(boost::shared_ptr<void> packet, const std::string& file, int line,
                                     const std::string& function);
    void onUilogic2UiSpectatorReady(const std::string& file, int line, const std::string& function);
    void onUilogic2UiShowAllTitles(const std::string& file, int line, const std::string& function);
    void onUIReceivePublicRoomMsg(boost::shared_ptr<void> packet, const std::string& file, int line,
                                  const std::string& function);
    void onUilogic2UiFailToJoinRoom(int code);

    // Store, daily tasks and hero pick.
    void onUiReceivePurchase(int result);
    void onReceiveDailyTasks(boost::shared_ptr<void> tasks);
    void onReceiveChangeTask(boost::shared_ptr<void> task);
    void onRejectHeroPicking();

    // Lines one drain handler of whispers or channel lines shows before it yields the pump; lines
    // waiting per sender or channel (what a chat view keeps); strangers whose whispers wait at once
    // (as many as the chat pop-up keeps tabs: the stalest stranger's lines go first, never the
    // player's own nor those of the conversation he has open).
    static constexpr std::size_t kLinesPerDrain = 50;
    static constexpr std::size_t kLinesWaitingPerKey = 200;
    static constexpr std::size_t kWhisperSendersWaiting = 20;
    // Whisper text one drain handler lays out before it yields the pump (the line that crosses it
    // is still shown): a flood of the longest whispers keeps the next event within a frame or two.
    static constexpr std::size_t kWhisperBytesPerDrain = 8 * 1024;
    // Logs a flood's drops once its queue has drained, with the flood's total.
    static std::function<void(std::size_t)> floodReport(const char* what);
    // Lines waiting for the GUI thread (whispers, team and room channels), for tests.
    std::size_t linesWaiting() const;

private:
    struct PendingNotifications;
    void showNewNotification(const boost::shared_ptr<Data::Notification>& notification);
    void dropNotification(const std::string& id);
    void drainNotifications();
    // Whispers (received and the player's own, in one order) and the team and room channels'
    // lines wait batched here, one drain handler per kind (see Services/LinesByKey.h).
    struct PendingLines;
    void putWhisper(bool own, const Data::UserChatMsg& msg);
    // Puts a line a peer can repeat in its queue; the first line since the last drain posts it.
    template <class Queue, class Key, class Line>
    void putLine(Queue& queue, Key key, Line line, void (UILogic::*drain)(), bool pinned = false);
    void drainWhispers();
    void drainTeamLines();
    void drainRoomMessages();

    boost::thread::id uiThreadId_;

public:
    // Reached by the slot adapters through the singleton.
    ChatWindowModelController chatController_;
    MainWindowModelController mainController_;
    MatchWindowModelController matchController_;
    HeroPickWindowModelController heroPickController_;

private:
    boost::shared_ptr<IChatAdapter> chatWindow_;
    boost::shared_ptr<IMainWindowAdapter> mainWindow_;
    boost::shared_ptr<IMatchWindowAdapter> matchWindow_;
    boost::shared_ptr<IHeroPickWindowAdapter> heroPickWindow_;
    int lastErrorCode_ = -1;
    // New and removed notifications wait here for one drain handler: a notification removed
    // before it was shown never reaches the widgets, so the list's cap bounds what waits.
    std::shared_ptr<PendingNotifications> pendingNotifications_;
    std::shared_ptr<PendingLines> pendingLines_;
    // Posted handlers hold a weak copy: one that runs after this object is gone does nothing.
    boost::shared_ptr<char> alive_;
    // Dropped with the object: a replaced or destroyed UILogic must not stay on the bus.
    std::vector<boost::signals2::scoped_connection> connections_;
};

typedef SingletonT<UILogic> UILogicSingleton;
