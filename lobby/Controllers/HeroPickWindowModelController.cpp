/*
 * Carries hero-pick traffic both ways: the player's choices go out as bus requests, and the logic
 * core's notifications become calls on the hero-pick window adapter. The constructor connects the
 * notifications; a handler called off the UI thread posts itself there, and those about one player
 * then work on a copy of that player's slot. Strategy chat takes another path, through the
 * chatLines_ queue and a drain that handles lines in batches. The file, line and function
 * parameters only tell where a notification was raised and are passed along unread.
 */
#include "Controllers/HeroPickWindowModelController.h"

#include "Controllers/ChatWindowModelController.h"
#include "DataPool/LogicState.h"
#include "Msg/Channel.h"
#include "Msg/Chat.h"
#include "Msg/HeroPick.h"
#include "UILogic.h"
#include "Controllers/IChatAdapter.h"
#include "Controllers/IHeroPickWindowAdapter.h"

#include <boost/bind/bind.hpp>
#include <log4cxx/logger.h>

using namespace boost::placeholders;

// Expanded where it is used, so the line number is that of the bus call itself and not of a
// helper.
#define HERE(op) std::string(__FILE__), __LINE__, std::string("HeroPickWindowModelController::" op)

// Has to be the first statement of a void handler. Off the UI thread it binds the same handler
// with the same arguments, posts that and returns; on the second pass the test fails and the body
// runs. boost::bind stores copies, so strings taken by reference outlive the signal call that
// delivered them. A new parameter has to be added to the bind list as well. The do-while makes the
// macro one statement that ends with a semicolon.
#define UI_HOP(...)                                                                                                   \
    do {                                                                                                              \
        if (!owner_.onUiThread()) {                                                                                   \
            owner_.postGuarded(boost::bind(__VA_ARGS__));                                                             \
            return;                                                                                                   \
        }                                                                                                             \
    } while (0)

namespace {

log4cxx::LoggerPtr heroPickWindowModelControllerLogger()
{
    // The logger is looked up on the first call and kept; it shares the name "UILogic", so these
    // warnings follow that logger's settings.
    static log4cxx::LoggerPtr l = log4cxx::Logger::getLogger("UILogic");
    return l;
}

// A copy of the slot a notification names (the logic thread goes on writing the slots); false
// when the index is outside the ten slots (it comes from the server) or there is no hero pick.
bool slotOf(int slot, Data::LobbyPlayerSlot& copy, const char* handler)
{
    // Loaded atomically because another thread may replace the pointer; the local shared pointer
    // keeps the structure alive while the slot is copied, even if it is replaced meanwhile.
    const boost::shared_ptr<Data::HeroPickingStructure> state =
        boost::atomic_load(&DataPool::LogicState::heropickingState_);
    // Without a hero pick copySlot is not reached and the copy keeps its initial values, so
    // callers must test the result before they use it.
    const bool found = state && state->copySlot(slot, copy);
    if (!found)
        LOG4CXX_WARN(heroPickWindowModelControllerLogger(), handler << ": no hero-pick slot " << slot << ", dropped");
    return found;
}

// Returns a borrowed pointer for use within the current handler, not for keeping. A missing window
// is logged under the handler's name, so callers only have to skip their work.
IHeroPickWindowAdapter* heroPick(UILogic& owner, const char* handler)
{
    IHeroPickWindowAdapter* w = owner.heroPickWindow().get();
    if (!w)
        LOG4CXX_WARN(heroPickWindowModelControllerLogger(), handler << ": no hero-pick window, dropped");
    return w;
}

} // namespace

HeroPickWindowModelController::HeroPickWindowModelController(UILogic& owner)
    : owner_(owner), chatLines_(UILogic::kLinesWaitingPerKey, 1, UILogic::floodReport("strategy lines"))
{
    typedef HeroPickWindowModelController C;
    // The handlers are bound to the raw this pointer, so none of these connections may outlive the
    // controller; keep collects them in connections_, one place for all.
    auto keep = [this](boost::signals2::connection c) { connections_.emplace_back(c); };
    // The placeholders have to match the signal's arguments in number and order. The last three
    // are file, line and function throughout, and those before them are the payload: five here
    // means two values, three means none.
    keep(Msg::HeroPick::UIHeroPicking_Joined_Notify.connect(
        boost::bind(&C::onUIHeroPicking_LobbyJoined_Notify, this, _1, _2, _3, _4, _5)));
    keep(Msg::HeroPick::UIHeroPicking_Update_Notify.connect(
        boost::bind(&C::onUIHeroPicking_Update_Notify, this, _1, _2, _3, _4)));
    keep(Msg::HeroPick::UIHeroPicking_PlayerJoined_Notify.connect(
        boost::bind(&C::onUIHeroPicking_PlayerJoined_Notify, this, _1, _2, _3, _4)));
    keep(Msg::HeroPick::UIHeroPicking_HeroUpdate_Notify.connect(
        boost::bind(&C::onUIHeroPicking_HeroUpdate_Notify, this, _1, _2, _3, _4, _5)));
    keep(Msg::HeroPick::UIHeroPicking_HeroConfirm_Notify.connect(
        boost::bind(&C::onUIHeroPicking_HeroConfirm_Notify, this, _1, _2, _3, _4)));
    keep(Msg::HeroPick::UIHeroPicking_SelectOver_Notify.connect(
        boost::bind(&C::onUIHeroPicking_SelectOver_Notify, this, _1, _2, _3)));
    keep(Msg::HeroPick::UIHeroPicking_CloseReadyTimer_Notify.connect(
        boost::bind(&C::onUIHeroPicking_CloseReadyTimer_Notify, this, _1, _2, _3)));
    keep(Msg::HeroPick::UIHeroPicking_UpdateCountDown_Notify.connect(
        boost::bind(&C::onUIHeroPicking_UpdateCountDown_Notify, this, _1, _2, _3, _4, _5)));
    keep(Msg::HeroPick::UIHeroPicking_Proficiency_Notify.connect(
        boost::bind(&C::onUIHeroPicking_Proficiency_Notify, this, _1, _2, _3, _4)));
    keep(Msg::HeroPick::UIUserHeroPicking_Proficiency_Notify.connect(
        boost::bind(&C::onUIUserHeroPicking_Proficiency_Notify, this, _1, _2, _3, _4, _5)));
    keep(Msg::HeroPick::Lobby_QuitHeroPicking_Notify.connect(
        boost::bind(&C::onLobby_QuitHeroPicking_Notify, this, _1, _2, _3)));
    keep(Msg::Channel::UIHeroPickChannel_Receive_Notify.connect(
        boost::bind(&C::onUIHeroPickChannel_Receive_Notify, this, _1, _2, _3, _4, _5)));
}

// ---- UI to logic -------------------------------------------------------------------------------

void HeroPickWindowModelController::on_HeroLabelSelection(std::string heroName, std::string avatarName, int confirm)
{
    // Only sends the request. In this controller a player's hero is drawn from
    // onUIHeroPicking_HeroUpdate_Notify, so a choice shows up when that notification arrives.
    Msg::HeroPick::CoreLobbyHero_Select_Invoke(heroName, avatarName, confirm, HERE("on_HeroLabelSelection"));
}

void HeroPickWindowModelController::on_SkinSelectionFinished(std::string heroName, std::string avatarName)
{
    Msg::HeroPick::CoreLobbyHeroSkin_Select_Invoke(heroName, avatarName, HERE("on_SkinSelectionFinished"));
}

void HeroPickWindowModelController::on_StrategyChatSend(std::string text)
{
    // Masked by the same function as private messages, before the text leaves for the bus.
    Msg::Channel::CoreHeroCurrentChannel_SendMsg_Invoke(filterTypedText(text), HERE("on_StrategyChatSend"));
}

void HeroPickWindowModelController::onHeroResIsReady(Data::str2listMap_t resources)
{
    Msg::HeroPick::CoreLobbyHeroRes_Ready_Invoke(resources, HERE("onHeroResIsReady"));
}

// ---- Logic to UI -------------------------------------------------------------------------------

void HeroPickWindowModelController::onUIHeroPicking_LobbyJoined_Notify(unsigned int kind, std::wstring text,
                                                                       const std::string& file, int line,
                                                                       const std::string& function)
{
    UI_HOP(&HeroPickWindowModelController::onUIHeroPicking_LobbyJoined_Notify, this, kind, text, file, line, function);
    IChatAdapter* chat = owner_.chatWindow().get();
    // Both windows are fetched and checked before anything changes, so a missing one leaves the
    // chat panels and the flags as they were.
    IHeroPickWindowAdapter* pick = heroPick(owner_, "onUIHeroPicking_LobbyJoined_Notify");
    if (!chat || !pick)
        return;
    chat->hideChatPopup();
    chat->hideFriendList();
    chat->hideNotificationList();
    pick->enterHeroPick(kind, text);
    // The panels were hidden directly through the adapter, so the chat controller's flags have to
    // be cleared by hand. Left at true, the next click on a chat button would hide a panel that is
    // already hidden instead of opening it.
    ChatWindowModelController& flags = owner_.chatController_;
    flags.chatPopupOpen_ = false;
    flags.friendListOpen_ = false;
    flags.notificationPageOpen_ = false;
    // The logic core counts the private chat as closed from here.
    Msg::Chat::CoreBuddy_ChatMsgCheck_Invoke(flags.chatPopupOpen_, HERE("onUIHeroPicking_LobbyJoined_Notify"));
}

void HeroPickWindowModelController::onUIHeroPicking_Update_Notify(uint8_t state, const std::string& file, int line,
                                                                  const std::string& function)
{
    // Nothing on the screen changes with it.
    UI_HOP(&HeroPickWindowModelController::onUIHeroPicking_Update_Notify, this, state, file, line, function);
}

// The notification carries only the slot number. The details are read after the move to the UI
// thread, so the window gets what the slot holds by then, which may be newer than the
// notification.
void HeroPickWindowModelController::onUIHeroPicking_PlayerJoined_Notify(int slot, const std::string& file, int line,
                                                                        const std::string& function)
{
    UI_HOP(&HeroPickWindowModelController::onUIHeroPicking_PlayerJoined_Notify, this, slot, file, line, function);
    Data::LobbyPlayerSlot p;
    const bool found = slotOf(slot, p, "onUIHeroPicking_PlayerJoined_Notify");
    // Fetched even when the slot was not found, so a missing window is logged as well.
    IHeroPickWindowAdapter* pick = heroPick(owner_, "onUIHeroPicking_PlayerJoined_Notify");
    if (found && pick)
        pick->setPlayerIdentity(slot, p.byte1, p.name, p.text4, static_cast<int>(p.value2));
}

// Passes the present hero first and the earlier one second. When a player goes from A to B to C
// before the UI thread gets to it, the first call gets C with A and the second C with B, so both
// draw the latest choice.
void HeroPickWindowModelController::onUIHeroPicking_HeroUpdate_Notify(int slot, const std::string& hero,
                                                                      const std::string& file, int line,
                                                                      const std::string& function)
{
    UI_HOP(&HeroPickWindowModelController::onUIHeroPicking_HeroUpdate_Notify, this, slot, hero, file, line, function);
    Data::LobbyPlayerSlot p;
    const bool found = slotOf(slot, p, "onUIHeroPicking_HeroUpdate_Notify");
    IHeroPickWindowAdapter* pick = heroPick(owner_, "onUIHeroPicking_HeroUpdate_Notify");
    // The slot holds the hero chosen now; the notification carries the one before.
    if (found && pick)
        pick->updatePlayerHero(slot, p.heroName, hero, static_cast<int>(p.status));
}

// The slot copy serves only as a check here: the window receives the number alone, and only if it
// names an existing slot of a running hero pick.
void HeroPickWindowModelController::onUIHeroPicking_HeroConfirm_Notify(int slot, const std::string& file, int line,
                                                                       const std::string& function)
{
    UI_HOP(&HeroPickWindowModelController::onUIHeroPicking_HeroConfirm_Notify, this, slot, file, line, function);
    Data::LobbyPlayerSlot p;
    const bool found = slotOf(slot, p, "onUIHeroPicking_HeroConfirm_Notify");
    IHeroPickWindowAdapter* pick = heroPick(owner_, "onUIHeroPicking_HeroConfirm_Notify");
    if (found && pick)
        pick->confirmPlayerHero(slot);
}

void HeroPickWindowModelController::onUIHeroPicking_SelectOver_Notify(const std::string& file, int line,
                                                                      const std::string& function)
{
    UI_HOP(&HeroPickWindowModelController::onUIHeroPicking_SelectOver_Notify, this, file, line, function);
    // Concerns the whole pick and not one player, so there is no slot to check; the window is the
    // only condition.
    if (IHeroPickWindowAdapter* pick = heroPick(owner_, "onUIHeroPicking_SelectOver_Notify"))
        pick->finishSelection();
}

void HeroPickWindowModelController::onUIHeroPicking_CloseReadyTimer_Notify(const std::string& file, int line,
                                                                           const std::string& function)
{
    UI_HOP(&HeroPickWindowModelController::onUIHeroPicking_CloseReadyTimer_Notify, this, file, line, function);
    if (IHeroPickWindowAdapter* pick = heroPick(owner_, "onUIHeroPicking_CloseReadyTimer_Notify"))
        pick->closeReadyTimer();
}

// Both values reach the window unchanged; nothing counts down here, so the display moves only as
// notifications come in.
void HeroPickWindowModelController::onUIHeroPicking_UpdateCountDown_Notify(int seconds, bool flag,
                                                                           const std::string& file, int line,
                                                                           const std::string& function)
{
    UI_HOP(&HeroPickWindowModelController::onUIHeroPicking_UpdateCountDown_Notify, this, seconds, flag, file, line,
           function);
    if (IHeroPickWindowAdapter* pick = heroPick(owner_, "onUIHeroPicking_UpdateCountDown_Notify"))
        pick->setCountDown(seconds, flag);
}

// The record is untyped here and handed on unread. Binding the shared pointer by value keeps the
// record alive until the posted call has run.
void HeroPickWindowModelController::onUIHeroPicking_Proficiency_Notify(boost::shared_ptr<void> record,
                                                                       const std::string& file, int line,
                                                                       const std::string& function)
{
    UI_HOP(&HeroPickWindowModelController::onUIHeroPicking_Proficiency_Notify, this, record, file, line, function);
    if (IHeroPickWindowAdapter* pick = heroPick(owner_, "onUIHeroPicking_Proficiency_Notify"))
        pick->setTeamProficiency(record);
}

// The two strings are told apart by position only, so their order has to stay the same in the
// connection, the bind list and the adapter call.
void HeroPickWindowModelController::onUIUserHeroPicking_Proficiency_Notify(const std::string& first,
                                                                           const std::string& second,
                                                                           const std::string& file, int line,
                                                                           const std::string& function)
{
    UI_HOP(&HeroPickWindowModelController::onUIUserHeroPicking_Proficiency_Notify, this, first, second, file, line,
           function);
    if (IHeroPickWindowAdapter* pick = heroPick(owner_, "onUIUserHeroPicking_Proficiency_Notify"))
        pick->setPlayerProficiency(first, second);
}

// Touches only the hero-pick window; the chat panels and flags that joining has closed stay
// closed.
void HeroPickWindowModelController::onLobby_QuitHeroPicking_Notify(const std::string& file, int line,
                                                                   const std::string& function)
{
    UI_HOP(&HeroPickWindowModelController::onLobby_QuitHeroPicking_Notify, this, file, line, function);
    if (IHeroPickWindowAdapter* pick = heroPick(owner_, "onLobby_QuitHeroPicking_Notify"))
        pick->cancelPendingEntry();
}

// There is no UI_HOP here: the line is queued on the calling thread and only the draining moves to
// the UI thread. All lines go under key 0, so both teams' slots share one queue.
void HeroPickWindowModelController::onUIHeroPickChannel_Receive_Notify(int slot, const std::string& text,
                                                                       const std::string&, int, const std::string&)
{
    // Teammates can repeat lines without end: they wait batched, not one handler each.
    const auto put = chatLines_.put(0, std::make_pair(slot, text));
    // On the UI thread the queue is drained at once, whatever put answered. Elsewhere a drain is
    // posted only when put asks for one, so a burst of lines does not post one call each.
    if (owner_.onUiThread())
        drainChatLines();
    else if (put.postDrain)
        owner_.postGuarded(boost::bind(&HeroPickWindowModelController::drainChatLines, this));
}

// Runs on the UI thread only, either called directly from the receive handler or posted.
void HeroPickWindowModelController::drainChatLines()
{
    // Each element pairs the queue key with the slot and text that were put in, so the slot is
    // second.first and the text second.second.
    std::vector<std::pair<int, std::pair<int, std::string>>> taken;
    const bool more = chatLines_.take(UILogic::kLinesPerDrain, taken);
    for (const auto& line : taken) {
        const int slot = line.second.first;
        const std::string& text = line.second.second;
        Data::LobbyPlayerSlot p;
        // Looked up again for each line, as the slot may change between lines. The name passed is
        // that of the notification, so the log shows where the line came from.
        const bool found = slotOf(slot, p, "onUIHeroPickChannel_Receive_Notify");
        IHeroPickWindowAdapter* pick = heroPick(owner_, "onUIHeroPickChannel_Receive_Notify");
        // Drops this line only; the rest of the batch has already left the queue and would be lost
        // with a return.
        if (!found || !pick)
            continue;
        // The log line needs the player's name from the slot copy, while the chat shown at the
        // player needs a position: with five slots a team, slots 2 and 7 both give position 2.
        pick->appendStrategyMessage(p.name, text);
        // Both teams' slots map onto team positions 0 to 4.
        pick->showPlayerChat(slot % Data::HeroPickingStructure::TeamSlots, text);
    }
    // What is left waits for a newly posted drain instead of a loop here, so the UI thread can
    // handle other events between batches.
    if (more)
        owner_.postGuarded(boost::bind(&HeroPickWindowModelController::drainChatLines, this));
}

// Sources compile in batches: the macros end with this file.
#undef HERE
#undef UI_HOP
