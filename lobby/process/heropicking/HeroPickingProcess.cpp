/*
 * Runs the hero pick of a game lobby from joining to the ready message. Most bus handlers hop to
 * the logic thread and turn their message into a VkCore event; the state handlers then work on the
 * shared HeroPickingStructure and notify the UI. A one-second timer, started on joining, leads the
 * pick phase from selecting through ready to finished, and the players' confirmations can shorten
 * it. Slots and heroes have separate locks, which these handlers release before they call the bus.
 */
#include "process/heropicking/HeroPickingProcess.h"
#include "process/ProcessLocation.h"

#include "StateMachine/HeroNameAndAvatarName.h"
#include "VkCore.h"

#include "Data/GeneralNotification.h"
#include "Data/NET_CHAT_CL_GAME_LOBBY_JOINED_Packet.h"
#include "DataPool/LogicState.h"
#include "Msg/Auth.h"
#include "Msg/HeroPick.h"
#include "Msg/Lobby.h"
#include "Msg/PublicRoom.h"
#include "Msg/TeamFinder.h"
#include "SingletonT.h"
#include "utils/LogText.h"
#include "config/CommonConfig.h"

#include <boost/asio/error.hpp>
#include <boost/bind/bind.hpp>
#include <boost/lexical_cast.hpp>
#include <boost/make_shared.hpp>
#include <log4cxx/logger.h>

#include <algorithm>
#include <cstdlib>

// The argument must be a string literal, as it is joined to the prefix by literal concatenation.
#define HEROPICK_HERE(fn) PROCESS_LOCATION("process\\heropicking\\HeroPickingProcess", "process::HeroPickingProcess::" fn)

namespace process {

namespace {

log4cxx::LoggerPtr heroPickingProcessLogger()
{
    static log4cxx::LoggerPtr l = log4cxx::Logger::getLogger("HeroPickingProcess");
    return l;
}

// Notification values when a player leaves the game lobby.
const uint32_t kNoteOwnTeamLeft = 10;
const uint32_t kNoteOtherTeamLeft = 11;
// Lobby kind that opens the hero pick in its second mode.
const uint8_t kLobbyKindSecondMode = 3;
// Slots per team and also the offset of the second team in the flat array: slots 0 to 4 are team
// 0, slots 5 to 9 team 1. Dividing an index by it gives the team back.
const int kTeamSlots = Data::HeroPickingStructure::TeamSlots;

Data::HeroPickingStructure& pick()
{
    return *DataPool::LogicState::heropickingState_;
}

// An event raised without data hands its state handler a null pointer, so the handlers that read
// the data test it first.
void trigger(int event, boost::shared_ptr<void> data = boost::shared_ptr<void>())
{
    SingletonT<VkCore>::getInstance()->triggerEvent(event, data);
}

// The slot index of a place the server names. A place outside the two teams of five (a team above 1,
// a position above 4) is one past the ten: no slot, and a team no update names, so it never lands
// in the other team's slots.
int placeIndex(uint8_t team, uint8_t position)
{
    // Team 1, position 3 gives 1 * 5 + 3 = 8. Team 2, position 0 gives 10, and 10 / 5 = 2 matches
    // neither team.
    return team <= 1 && position < kTeamSlots ? team * kTeamSlots + position : Data::HeroPickingStructure::SlotCount;
}

int clampedTeamSize()
{
    // The size comes from the server's joined record and is capped where it is used: at 5 the
    // highest slot everyoneConfirmed reads is 5 + 4 = 9, the last one.
    return std::min<int>(pick().teamSize(), kTeamSlots);
}

// The own slot's status is also set on the GUI thread: read under the slots' lock.
bool ownSlotReady()
{
    Data::LobbyPlayerSlot own;
    // Status 0 means nothing confirmed yet, 1 a confirmed hero, 2 ready. When there is no own slot
    // to copy, the answer is false.
    return pick().copySlot(pick().ownSlotIndex(), own) && own.status == 2;
}

std::string heroPickingProcessSelfId()
{
    return DataPool::LogicState::chatState_->getSelfId();
}

} // namespace

// Give it the handler itself and all its parameters in order, since the rerun enters the same
// function again. It has to come before any access to the pick state or the timer flags, which are
// meant for the logic thread.
#define HEROPICK_HOP(...)                                                                       \
    if (VkCore::hop(boost::bind(__VA_ARGS__)))                                                  \
    return

// The duration sets the timer's first expiry but starts no wait; startCountDown does that.
HeroPickingProcess::HeroPickingProcess()
    : timer_(VkCore::ioService(), boost::posix_time::seconds(1))
{
    using boost::placeholders::_1;
    using boost::placeholders::_2;
    using boost::placeholders::_3;
    using boost::placeholders::_4;
    using boost::placeholders::_5;
    using boost::placeholders::_6;
    bus_ += Msg::HeroPick::CoreLobbyHeroRes_Ready_Invoke.connect(
        boost::bind(&HeroPickingProcess::onCoreLobbyHeroRes_Ready_Invoke, this, _1, _2, _3, _4));
    bus_ += Msg::HeroPick::Lobby_Joined_Notify.connect(boost::bind(&HeroPickingProcess::onLobby_Joined_Notify, this, _1, _2, _3, _4));
    bus_ += Msg::HeroPick::Lobby_Left_Notify.connect(boost::bind(&HeroPickingProcess::onLobby_Left_Notify, this, _1, _2, _3));
    bus_ += Msg::HeroPick::Lobby_Update_Notify.connect(boost::bind(&HeroPickingProcess::onLobby_Update_Notify, this, _1, _2, _3, _4));
    bus_ += Msg::HeroPick::Lobby_PlayerJoined_Notify.connect(
        boost::bind(&HeroPickingProcess::onLobby_PlayerJoined_Notify, this, _1, _2, _3, _4));
    bus_ += Msg::HeroPick::Lobby_Player_Left_Notify.connect(
        boost::bind(&HeroPickingProcess::onLobby_Player_Left_Notify, this, _1, _2, _3, _4));
    bus_ += Msg::HeroPick::Lobby_Player_Update_Notify.connect(
        boost::bind(&HeroPickingProcess::onLobby_Player_Update_Notify, this, _1, _2, _3, _4));
    bus_ += Msg::HeroPick::CoreLobbyHero_Select_Invoke.connect(
        boost::bind(&HeroPickingProcess::onCoreLobbyHero_Select_Invoke, this, _1, _2, _3, _4, _5, _6));
    bus_ += Msg::HeroPick::CoreLobbyHeroSkin_Select_Invoke.connect(
        boost::bind(&HeroPickingProcess::onCoreLobbyHeroSkin_Select_Invoke, this, _1, _2, _3, _4, _5));
    bus_ += Msg::HeroPick::RejectHeroPicking.connect(boost::bind(&HeroPickingProcess::onRejectHeroPicking, this));
    bus_ += Msg::HeroPick::Lobby_StopCountDown_Notify.connect(
        boost::bind(&HeroPickingProcess::onLobby_StopCountDown_Notify, this, _1, _2, _3));
    bus_ += Msg::HeroPick::Lobby_QuitHeroPicking_Notify.connect(
        boost::bind(&HeroPickingProcess::onQuitHeroPicking, this, _1, _2, _3));
    bus_ += Msg::Auth::ChatServer_Disconnect_Notify.connect(
        boost::bind(&HeroPickingProcess::onChatServer_Disconnect_Notify, this, _1, _2, _3, _4, _5));
    bus_ += Msg::Auth::HeroProficiency_WithAcc_Return_Notify.connect(
        boost::bind(&HeroPickingProcess::onHeroProficiency_WithAcc_Return_Notify, this, _1, _2, _3, _4));
}

HeroPickingProcess::~HeroPickingProcess() = default;

// ---- bus handlers ------------------------------------------------------------------------

void HeroPickingProcess::onCoreLobbyHeroRes_Ready_Invoke(Data::str2listMap_t heroes, const std::string& file, int line,
                                                         const std::string& func)
{
    HEROPICK_HOP(&HeroPickingProcess::onCoreLobbyHeroRes_Ready_Invoke, this, heroes, file, line, func);
    Data::HeroPickingStructure& state = pick();
    // Held from the clear to the last insert, so another thread that takes this lock does not meet
    // a half-filled table.
    std::unique_lock<std::mutex> lock = state.lockHeroes();
    std::map<std::string, Data::HeroEntry>& table = state.heroes;
    table.clear();
    for (const Data::str2listMap_t::value_type& hero : heroes)
    {
        Data::HeroEntry entry;
        // The same start value a lobby join gives each hero, so it makes no difference which of
        // the two comes first.
        entry.pickable = 0;
        for (const std::string& skin : hero.second.first)
        {
            Data::HeroSkinEntry s;
            s.skinKey = skin;
            s.owned = true;
            entry.skins.push_back(s);
        }
        entry.orderNo = hero.second.second;
        table[hero.first] = entry;
    }
}

void HeroPickingProcess::onLobby_Joined_Notify(boost::shared_ptr<void> joined, const std::string& file, int line,
                                               const std::string& func)
{
    HEROPICK_HOP(&HeroPickingProcess::onLobby_Joined_Notify, this, joined, file, line, func);
    // The pointer passes through untyped; stateEnter_LobbyJoinedNotify casts it to the joined
    // packet, so the sender must supply that type or null.
    trigger(Event_LobbyJoined_NOTIFY, joined);
}

void HeroPickingProcess::onLobby_Left_Notify(const std::string& file, int line, const std::string& func)
{
    HEROPICK_HOP(&HeroPickingProcess::onLobby_Left_Notify, this, file, line, func);
    trigger(Event_LobbyLeft_NOTIFY);
}

void HeroPickingProcess::onLobby_Update_Notify(uint8_t state, const std::string& file, int line,
                                               const std::string& func)
{
    HEROPICK_HOP(&HeroPickingProcess::onLobby_Update_Notify, this, state, file, line, func);
    // Event data travels as shared_ptr<void>, so even one byte gets its own heap object. The state
    // handler must cast back to exactly the type made here; the same holds for the other events
    // below.
    trigger(Event_LobbyUpdate_NOTIFY, boost::make_shared<uint8_t>(state));
}

void HeroPickingProcess::onLobby_PlayerJoined_Notify(Data::Protocol::NET_CHAT_CL_GAME_LOBBY_PLAYER_JOINED_Packet player,
                                                     const std::string& file, int line, const std::string& func)
{
    HEROPICK_HOP(&HeroPickingProcess::onLobby_PlayerJoined_Notify, this, player, file, line, func);
    trigger(Event_LobbyPlayerJoined_NOTIFY,
            boost::make_shared<Data::Protocol::NET_CHAT_CL_GAME_LOBBY_PLAYER_JOINED_Packet>(player));
}

void HeroPickingProcess::onLobby_Player_Left_Notify(const std::string& name, const std::string& file, int line,
                                                    const std::string& func)
{
    HEROPICK_HOP(&HeroPickingProcess::onLobby_Player_Left_Notify, this, name, file, line, func);
    trigger(Event_LobbyPlayerLeft_NOTIFY, boost::make_shared<std::string>(name));
}

void HeroPickingProcess::onLobby_Player_Update_Notify(Data::Protocol::NET_CHAT_CL_GAME_LOBBY_PLAYER_UPDATE_Packet update,
                                                      const std::string& file, int line, const std::string& func)
{
    HEROPICK_HOP(&HeroPickingProcess::onLobby_Player_Update_Notify, this, update, file, line, func);
    trigger(Event_LobbyPlayerUpdate_NOTIFY,
            boost::make_shared<Data::Protocol::NET_CHAT_CL_GAME_LOBBY_PLAYER_UPDATE_Packet>(update));
}

void HeroPickingProcess::onCoreLobbyHero_Select_Invoke(const std::string& hero, const std::string& avatar,
                                                       int pickStatus, const std::string& file, int line,
                                                       const std::string& func)
{
    HEROPICK_HOP(&HeroPickingProcess::onCoreLobbyHero_Select_Invoke, this, hero, avatar, pickStatus, file, line, func);
    // A hero that can't be picked is dropped here without an event or an answer to the UI.
    if (!pick().isHeroPickable(hero))
        return;
    boost::shared_ptr<HeroNameAndAvatarName> choice = boost::make_shared<HeroNameAndAvatarName>();
    choice->heroName = hero;
    choice->avatarName = avatar;
    choice->pickStatus = pickStatus;
    trigger(Event_SelectHero_INVOKE, choice);
}

void HeroPickingProcess::onCoreLobbyHeroSkin_Select_Invoke(const std::string& hero, const std::string& avatar,
                                                           const std::string& file, int line, const std::string& func)
{
    HEROPICK_HOP(&HeroPickingProcess::onCoreLobbyHeroSkin_Select_Invoke, this, hero, avatar, file, line, func);
    boost::shared_ptr<HeroNameAndAvatarName> choice = boost::make_shared<HeroNameAndAvatarName>();
    choice->heroName = hero;
    choice->avatarName = avatar;
    // 2 marks a skin choice. stateEnter_LobbySelectHero_Invoke refuses that value, so hero and
    // skin choices stay apart even though they share one type.
    choice->pickStatus = 2;
    trigger(Event_SelectHeroSkin_INVOKE, choice);
}

void HeroPickingProcess::onRejectHeroPicking()
{
    HEROPICK_HOP(&HeroPickingProcess::onRejectHeroPicking, this);
    trigger(Event_RejectHeroPicking_NOTIFY);
}

void HeroPickingProcess::onLobby_StopCountDown_Notify(const std::string& file, int line, const std::string& func)
{
    HEROPICK_HOP(&HeroPickingProcess::onLobby_StopCountDown_Notify, this, file, line, func);
    trigger(Event_StopCountDown_NOTIFY);
}

void HeroPickingProcess::onQuitHeroPicking(const std::string&, int, const std::string&)
{
    // Only the team-finder process emits this, from its state handlers on the logic thread.
    stopCountDown();
    // Stopping and resetting belong together: zero seconds in Phase_Selecting is what timerTick
    // takes for the end of the selection, so a count-down left running would move on to
    // Phase_Ready.
    resetPickState();
    Msg::Lobby::UITeamfinder_NavigateToMainHall_Notify(HEROPICK_HERE("onQuitHeroPicking"));
}

void HeroPickingProcess::onChatServer_Disconnect_Notify(int reason, boost::shared_ptr<void> data,
                                                        const std::string& file, int line, const std::string& func)
{
    HEROPICK_HOP(&HeroPickingProcess::onChatServer_Disconnect_Notify, this, reason, data, file, line, func);
    // The clean-up is done here rather than through an event, and for every reason code alike.
    stopCountDown();
    resetPickState();
}

void HeroPickingProcess::onHeroProficiency_WithAcc_Return_Notify(boost::shared_ptr<void> record,
                                                                 const std::string& file, int line,
                                                                 const std::string& func)
{
    HEROPICK_HOP(&HeroPickingProcess::onHeroProficiency_WithAcc_Return_Notify, this, record, file, line, func);
    trigger(Event_HeroProficiencyReturn_NOTIFY, record);
}

// Called directly by timerTick when the count-down has run out; the constructor does not subscribe
// it to the bus.
void HeroPickingProcess::onReady_Invoke(const std::string& file, int line, const std::string& func)
{
    HEROPICK_HOP(&HeroPickingProcess::onReady_Invoke, this, file, line, func);
    trigger(Event_Ready_INVOKE);
}

// ---- state handlers ----------------------------------------------------------------------

void HeroPickingProcess::stateEnter_LobbyJoinedNotify(int, int, int, bool*, boost::shared_ptr<void> data)
{
    const Data::Protocol::NET_CHAT_CL_GAME_LOBBY_JOINED_Packet* joined =
        static_cast<const Data::Protocol::NET_CHAT_CL_GAME_LOBBY_JOINED_Packet*>(data.get());
    Data::HeroPickingStructure& state = pick();
    state.setPickPhase(Phase_Selecting);
    state.setPickingActive(true);
    // Has to come before the own slot is filled further down, or it would wipe that entry along
    // with the previous lobby's players.
    state.clearSlots();
    if (joined)
    {
        state.mapName = joined->text1.empty() ? DataPool::LogicState::gameserverState_->mapName : joined->text1;
        state.setTeamSize(joined->teamSize);
        state.lobbyKind = joined->lobbyKind;
        state.joinedText2 = joined->text2;
        state.joinedText3 = joined->text3;
        state.lobbyState = joined->lobbyState;
        // A place outside the teams gives index 10; the null test on the own slot below is there
        // for the case that no slot belongs to the index.
        state.setOwnSlotIndex(placeIndex(joined->team, joined->slot));
    }
    else
    {
        // The pick still opens without the record, on the game server's map; team size, lobby kind
        // and own slot index keep their earlier values.
        LOG4CXX_WARN(heroPickingProcessLogger(), "Game lobby joined without its record");
        state.mapName = DataPool::LogicState::gameserverState_->mapName;
    }

    {
        const std::string self = heroPickingProcessSelfId();
        const Data::ChatStructure& chat = *DataPool::LogicState::chatState_;
        Data::UserBasicInfo user;
        // Copied out before the slots' lock is taken, so the chat state is not called while that
        // lock is held.
        const bool known = chat.copyUser(self, user);
        std::unique_lock<std::mutex> slotsLock = state.lockSlots();
        Data::LobbyPlayerSlot* own = state.slot(state.ownSlotIndex(), slotsLock);
        // Set even when the chat state has no record of the player:
        // stateEnter_LobbyPlayerUpdateNotify compares this id with the own id to tell the player's
        // updates from a team mate's.
        if (own)
            own->accountId = static_cast<int32_t>(std::atol(self.c_str()));
        if (own && known)
        {
            own->name = user.name;
            own->statusByte1 = user.flags;
            own->statusByte2 = user.presence;
            own->value1 = user.value1;
            own->text1 = user.text1;
            own->text2 = user.text2;
            own->text3 = user.text3;
            own->text4 = user.text4;
            own->byte1 = user.byte1;
            own->value2 = user.value2;
            own->heroName.clear();
            own->skinName.clear();
            own->updateFlag = 0;
            own->status = 0;
        }
    }
    {
        // A scope of its own, entered after the slots' lock is released, so the two locks are not
        // held together. Marks from the previous lobby must not carry over into this one.
        std::unique_lock<std::mutex> heroesLock = state.lockHeroes();
        for (std::map<std::string, Data::HeroEntry>::value_type& hero : state.heroes)
            hero.second.pickable = 0;
    }

    Msg::TeamFinder::UITeamfinder_HideCountDown_Notify(HEROPICK_HERE("stateEnter_LobbyJoinedNotify"));
    // The UI gets the mode as a number: lobby kind 3 gives 2, other kinds give 0.
    Msg::HeroPick::UIHeroPicking_Joined_Notify(state.lobbyKind == kLobbyKindSecondMode ? 2u : 0u, std::wstring(),
                                               HEROPICK_HERE("stateEnter_LobbyJoinedNotify"));
    // Comes last because each tick reads the phase and the own slot's status, which must already
    // belong to the new lobby.
    startCountDown();
}

void HeroPickingProcess::stateIn_LobbyLeftNotify(int, int, int, bool*, boost::shared_ptr<void>)
{
    // Phase, slots and the active flag stay as they are; the next join sets them afresh.
    stopCountDown();
}

void HeroPickingProcess::stateEnter_LobbyUpdateNotify(int, int, int, bool*, boost::shared_ptr<void> data)
{
    const uint8_t* state = static_cast<const uint8_t*>(data.get());
    if (!state)
        return;
    pick().lobbyState = *state;
    Msg::HeroPick::UIHeroPicking_Update_Notify(*state, HEROPICK_HERE("stateEnter_LobbyUpdateNotify"));
}

void HeroPickingProcess::stateEnter_LobbyPlayerJoinedNotify(int, int, int, bool*, boost::shared_ptr<void> data)
{
    const Data::Protocol::NET_CHAT_CL_GAME_LOBBY_PLAYER_JOINED_Packet* player =
        static_cast<const Data::Protocol::NET_CHAT_CL_GAME_LOBBY_PLAYER_JOINED_Packet*>(data.get());
    if (!player)
        return;
    Data::HeroPickingStructure& state = pick();
    const int index = placeIndex(player->team, player->slot);
    std::unique_lock<std::mutex> slotsLock = state.lockSlots();
    Data::LobbyPlayerSlot* slot = state.slot(index, slotsLock);
    // A place outside the two teams has no slot, and the player is ignored.
    if (!slot)
        return;
    // With a non-zero kind only the name came and the user record is empty.
    const Data::Protocol::ChatClientInfo& user = player->user;
    slot->name = player->kind == 0 ? user.name : player->name;
    slot->accountId = static_cast<int32_t>(user.accountId);
    slot->statusByte1 = user.flags;
    slot->statusByte2 = user.status;
    slot->value1 = user.value1;
    slot->text1 = user.text1;
    slot->text2 = user.text2;
    slot->text3 = user.text3;
    slot->text4 = user.text4;
    slot->byte1 = user.byte1;
    slot->value2 = user.value2;
    // The slot may still hold the choice of whoever sat here before; a new player starts with no
    // hero and nothing confirmed.
    slot->heroName.clear();
    slot->skinName.clear();
    slot->updateFlag = 0;
    slot->status = 0;
    // Must follow the reset of status above: a newcomer in slots 5 to 9 was just set to 0 and is
    // raised to 2 with the rest of the team. The slots' lock is still held, so the array is
    // written directly.
    if (player->kind != 0)
    {
        // Only a name came: the whole second team counts as ready.
        for (int i = kTeamSlots; i < Data::HeroPickingStructure::SlotCount; ++i)
            state.players[i].status = 2;
    }
    slotsLock.unlock();
    // Arrivals in the other team are stored but not announced. An own index of 7 gives team 7 / 5
    // = 1, so just players of team 1 are reported.
    if (player->team == state.ownSlotIndex() / kTeamSlots)
        Msg::HeroPick::UIHeroPicking_PlayerJoined_Notify(index, HEROPICK_HERE("stateEnter_LobbyPlayerJoinedNotify"));
}

void HeroPickingProcess::stateEnter_LobbyPlayerLeftNotify(int, int, int, bool*, boost::shared_ptr<void> data)
{
    const std::string* name = static_cast<const std::string*>(data.get());
    if (!name)
        return;
    Data::HeroPickingStructure& state = pick();
    const int index = state.findSlotByName(*name);
    // An unknown name changes nothing, and the count-down goes on.
    if (index < 0)
        return;
    // Compares teams, not slots: with the own slot 2, a leaver in slot 6 is in team 1 against team
    // 0 and gives note 11, one in slot 4 gives note 10.
    const uint32_t note = index / kTeamSlots == state.ownSlotIndex() / kTeamSlots ? kNoteOwnTeamLeft : kNoteOtherTeamLeft;
    DataPool::LogicState::notificationState_->addNotification(
        HEROPICK_HERE("stateEnter_LobbyPlayerLeftNotify"), boost::make_shared<Data::GeneralNotification>(note));
    // A departure from either team ends the count-down; the phase is left as it was.
    stopCountDown();
    state.clearSlot(index);
    Msg::HeroPick::UIHeroPicking_PlayerLeft_Notify(index, HEROPICK_HERE("stateEnter_LobbyPlayerLeftNotify"));
}

bool HeroPickingProcess::everyoneConfirmed()
{
    const Data::HeroPickingStructure& state = pick();
    const int n = clampedTeamSize();
    // std::mutex is not recursive, so a caller must have released the slots' lock, as
    // stateEnter_LobbyPlayerUpdateNotify does.
    std::unique_lock<std::mutex> slotsLock = state.lockSlots();
    for (int p = 0; p < n; ++p)
    {
        const Data::LobbyPlayerSlot& first = state.players[p];
        const Data::LobbyPlayerSlot& second = state.players[kTeamSlots + p];
        // A slot without a name is an empty seat and holds nobody up. With a team size of 3 the
        // slots 0 to 2 and 5 to 7 are looked at, so three players against two can still be
        // complete.
        if ((first.status == 0 && !first.name.empty()) || (second.status == 0 && !second.name.empty()))
            return false;
    }
    return true;
}

void HeroPickingProcess::stateEnter_LobbyPlayerUpdateNotify(int, int, int, bool*, boost::shared_ptr<void> data)
{
    const Data::Protocol::NET_CHAT_CL_GAME_LOBBY_PLAYER_UPDATE_Packet* update =
        static_cast<const Data::Protocol::NET_CHAT_CL_GAME_LOBBY_PLAYER_UPDATE_Packet*>(data.get());
    if (!update)
        return;
    // Such a packet goes on whole to the public room's bus and leaves the hero slots untouched.
    if (update->byte3)
    {
        Msg::PublicRoom::Uilogic2UiChangeSlot(data, HEROPICK_HERE("stateEnter_LobbyPlayerUpdateNotify"));
        return;
    }
    const int index = placeIndex(update->team, update->slot);
    // The array is indexed directly below, so index 10 has to be turned away here.
    if (index >= Data::HeroPickingStructure::SlotCount)
        return;
    Data::HeroPickingStructure& state = pick();
    std::unique_lock<std::mutex> slotsLock = state.lockSlots();
    Data::LobbyPlayerSlot& written = state.players[index];
    // Taken before the slot is overwritten, because the UI is told which hero the player had until
    // now.
    const std::string previousHero = written.heroName;
    written.heroName = update->heroName;
    written.skinName = update->skinName;
    written.updateFlag = update->byte2;
    written.status = update->byte1;
    // Read on from a copy: the lock is not held while the bus is called.
    const Data::LobbyPlayerSlot slot = written;
    slotsLock.unlock();
    LOG4CXX_INFO(heroPickingProcessLogger(), "Update hero for: " << utils::logText(slot.name)
                                               << ", hero name: " << utils::logText(slot.heroName)
                                               << ", skin name: " << utils::logText(slot.skinName));
    // With the flag set the slot is stored but nothing follows from it: no phase change and no UI
    // message.
    if (slot.updateFlag)
        return;
    // Stands before the team test because the other team's confirmations count as well. The phase
    // test lets the shortening happen once per pick, and the full scan runs last, for updates that
    // could complete the lobby.
    if (slot.status != 0 && state.pickPhase() == Phase_Selecting && everyoneConfirmed())
    {
        state.setPickPhase(Phase_AllConfirmed);
        const int skinSeconds = config::CommonConfig::getInstance().getHeroPickCountDownForSkin();
        // Shortens but does not extend: with 10 seconds configured, 25 remaining become 10, while
        // 7 stay 7.
        if (state.countDownSeconds > skinSeconds)
            state.countDownSeconds = skinSeconds;
    }
    // Choices of the other team stay in the slots and are not shown.
    if (update->team != state.ownSlotIndex() / kTeamSlots)
        return;
    Msg::HeroPick::UIHeroPicking_HeroUpdate_Notify(index, previousHero, HEROPICK_HERE("stateEnter_LobbyPlayerUpdateNotify"));
    const std::string accountText = boost::lexical_cast<std::string>(slot.accountId);
    // The slot holds the id as a number and the chat state holds it as text, so they are compared
    // as text. The player's own proficiency goes straight to the UI; a team mate's is requested,
    // and the answer comes back through onHeroProficiency_WithAcc_Return_Notify.
    if (accountText == heroPickingProcessSelfId())
        Msg::HeroPick::UIUserHeroPicking_Proficiency_Notify(accountText, slot.heroName,
                                                            HEROPICK_HERE("stateEnter_LobbyPlayerUpdateNotify"));
    else
        Msg::Auth::HeroProficiency_WithAcc_Required_Invoke(accountText, slot.heroName);
    // Just status 1 is announced as a confirmation; 2, the ready state, is not.
    if (slot.status == 1)
        Msg::HeroPick::UIHeroPicking_HeroConfirm_Notify(index, HEROPICK_HERE("stateEnter_LobbyPlayerUpdateNotify"));
}

void HeroPickingProcess::stateEnter_LobbyPlayerProfUpdateNotify(int, int, int, bool*, boost::shared_ptr<void> data)
{
    // Last step of the proficiency request made for a team mate: the record is passed to the UI as
    // it came.
    Msg::HeroPick::UIHeroPicking_Proficiency_Notify(data, HEROPICK_HERE("stateEnter_LobbyPlayerProfUpdateNotify"));
}

void HeroPickingProcess::stateEnter_LobbySelectHero_Invoke(int, int, int, bool*, boost::shared_ptr<void> data)
{
    const HeroNameAndAvatarName* choice = static_cast<const HeroNameAndAvatarName*>(data.get());
    Data::LobbyPlayerSlot own;
    // The order of the tests matters: choice is checked for null before its pickStatus is read,
    // and own is filled before its status is. Once the own status is 1 or more the hero is
    // settled, and further choices are dropped.
    if (!choice || !pick().copySlot(pick().ownSlotIndex(), own) || own.status >= 1 || choice->pickStatus == 2)
        return;
    Msg::HeroPick::LobbyHero_Select_Invoke(choice->heroName, choice->pickStatus,
                                           HEROPICK_HERE("stateEnter_LobbySelectHero_Invoke"));
    LOG4CXX_INFO(heroPickingProcessLogger(),
                 "Select hero: " << choice->heroName << ", pick status: " << choice->pickStatus);
}

void HeroPickingProcess::stateEnter_LobbySelectHeroSkin_Invoke(int, int, int, bool*, boost::shared_ptr<void> data)
{
    const HeroNameAndAvatarName* choice = static_cast<const HeroNameAndAvatarName*>(data.get());
    if (!choice)
        return;
    // Uses the same message as a hero choice, with the skin's name in the place of the hero's and
    // status 2 to tell them apart. The own status is not tested, so a skin can still be chosen
    // after the hero is confirmed.
    Msg::HeroPick::LobbyHero_Select_Invoke(choice->avatarName, choice->pickStatus,
                                           HEROPICK_HERE("stateEnter_LobbySelectHeroSkin_Invoke"));
    LOG4CXX_INFO(heroPickingProcessLogger(),
                 "Select hero skin: " << choice->avatarName << ", pick status: " << choice->pickStatus);
}

void HeroPickingProcess::stateEnter_Ready_Invoke(int, int, int, bool*, boost::shared_ptr<void>)
{
    Msg::HeroPick::LobbyHero_SetReady_Invoke(HEROPICK_HERE("stateEnter_Ready_Invoke"));
}

void HeroPickingProcess::stateIn_StopCountDownNotify(int, int, int, bool*, boost::shared_ptr<void>)
{
    stopCountDown();
    resetPickState();
}

void HeroPickingProcess::stateEnter_RejectHeroPicking(int, int, int, bool*, boost::shared_ptr<void>)
{
    // Clears nothing but the active flag; phase and count-down are left alone.
    pick().setPickingActive(false);
}

// ---- count-down --------------------------------------------------------------------------

void HeroPickingProcess::resetPickState()
{
    // Does not stop the timer, so its callers pair it with stopCountDown. Slots and heroes keep
    // their contents until the next join.
    Data::HeroPickingStructure& state = pick();
    state.setPickingActive(false);
    state.setPickPhase(Phase_Selecting);
    state.countDownSeconds = 0;
}

void HeroPickingProcess::startCountDown()
{
    // Set even while the count-down runs, so joining again restarts the seconds without starting a
    // second chain of ticks.
    pick().countDownSeconds = config::CommonConfig::getInstance().getHeroPickCountDown();
    if (running_)
        return;
    running_ = true;
    // The expiry is left as the last tick set it, so the first tick comes at once.
    if (!waitPending_)
    {
        // After a stop and a quick restart the old wait is still outstanding; it finds running_
        // true again and carries on. Arming another one beside it would count two seconds down per
        // second.
        waitPending_ = true;
        timer_.async_wait(whileAlive(alive_, this, &HeroPickingProcess::timerTick));
    }
}

void HeroPickingProcess::timerTick(const boost::system::error_code& error)
{
    // Never cancelled by this process: an abort means the timer itself is going away.
    if (error == boost::asio::error::operation_aborted)
        return;
    // Cleared before the early returns, so a later startCountDown knows that no wait is left and
    // arms a new one.
    waitPending_ = false;
    Data::HeroPickingStructure& state = pick();
    // This is where a stopped count-down really ends: no new wait is armed.
    if (!running_)
    {
        state.countDownSeconds = 0;
        return;
    }
    // Reports the value before it is lowered: from 3 the UI sees 3, 2, 1 and 0, and the tick that
    // shows 0 also changes the phase. A count of N therefore takes N + 1 ticks.
    Msg::HeroPick::UIHeroPicking_UpdateCountDown_Notify(state.countDownSeconds, ownSlotReady(),
                                                        HEROPICK_HERE("timerTick"));
    if (state.countDownSeconds > 0)
    {
        --state.countDownSeconds;
    }
    else if (state.pickPhase() == Phase_Selecting || state.pickPhase() == Phase_AllConfirmed)
    {
        // First expiry, whether or not everyone confirmed: choosing is over and a second,
        // separately configured count-down begins on the same timer.
        state.setPickPhase(Phase_Ready);
        state.countDownSeconds = config::CommonConfig::getInstance().getHeroPickCountDownToReady();
        Msg::HeroPick::UIHeroPicking_SelectOver_Notify(HEROPICK_HERE("timerTick"));
    }
    else
    {
        // Second expiry, reached from Phase_Ready. Phase, seconds and running_ are settled before
        // onReady_Invoke raises its event, so whatever follows finds a finished count-down; the
        // return skips arming the timer again.
        state.setPickPhase(Phase_Finished);
        state.countDownSeconds = 0;
        running_ = false;
        onReady_Invoke(HEROPICK_HERE("timerTick"));
        return;
    }
    // The expiry must be moved before waiting again: a wait on an expired timer completes at once,
    // and the seconds would race down. It is counted from now, so a late tick delays those after
    // it instead of being caught up.
    timer_.expires_from_now(boost::posix_time::seconds(1));
    waitPending_ = true;
    timer_.async_wait(whileAlive(alive_, this, &HeroPickingProcess::timerTick));
}

void HeroPickingProcess::stopCountDown()
{
    // The outstanding wait is not cancelled; its tick sees the flag and ends the chain. The UI is
    // told to close its timer even when no count-down was running, so repeated calls do no more
    // than send that message again.
    running_ = false;
    Msg::HeroPick::UIHeroPicking_CloseReadyTimer_Notify(HEROPICK_HERE("stopCountDown"));
}

} // namespace process
