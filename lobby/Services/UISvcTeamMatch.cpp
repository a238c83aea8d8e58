/*
 * Turns a chosen game mode into option changes for the group. Outside mode 1 a map is applied and
 * sent at once. Leaving mode 1 takes two steps: setGameMode stores a pending bit and asks for a
 * group-type swap, and the next status notice applies the map and sends the options. A status
 * notice with nothing pending works the other way, copying the server's options into options_ and
 * then telling the UI.
 */
#include "Services/UISvcTeamMatch.h"

#include <boost/bind/bind.hpp>

#include "DataPool/LogicState.h"
#include "Msg/TeamFinder.h"
#include "Msg/Tmm.h"
#include "UiMsg.h"

using namespace boost::placeholders;

namespace {

const uint8_t kMainMap = 2;
const uint8_t kSecondMap = 3;

int groupMode()
{
    const boost::shared_ptr<Data::MatchMakingStructure> mm = boost::atomic_load(&DataPool::LogicState::matchmakingState_);
    return mm ? int(mm->modeKind) : 0;
}

void swapGroupType()
{
    // The same empty message is used to enter and to leave mode 1; it carries no direction.
    Msg::Tmm::NotifySwapGroupType(boost::shared_ptr<void>());
}

} // namespace

// Allocated here and not replaced afterwards, which is why the other methods dereference options_
// without a check.
UISvcTeamMatch::UISvcTeamMatch() : options_(new Data::GameOptions) {}

void UISvcTeamMatch::init()
{
    link_.keep(Msg::TeamFinder::UITeamfinder_UpdateStatus_Notify.connect(
        boost::bind(&UISvcTeamMatch::onUITeamfinder_UpdateStatus_Notify, this, _1, _2, _3)));
}

void UISvcTeamMatch::sendOptions()
{
    Msg::Tmm::NotifyGameOptionsChanged(options_);
}

void UISvcTeamMatch::applyMap(uint8_t mapId)
{
    // Map-dependent fields are rewritten only when the map changes: going from 2 to 3 sets option1
    // to 0 and the name to "duskhollow". The modes and option4 below are set on every call.
    if (options_->mapId != mapId) {
        options_->mapId = mapId;
        options_->option1 = mapId == kMainMap ? 1 : 0;
        options_->mapName = mapId == kMainMap ? "brackmoor" : "duskhollow";
    }
    options_->modes = "ap|";
    options_->option4 = 1;
}

void UISvcTeamMatch::setGameMode(int mode)
{
    // Compared with the shared record, not with the last mode requested here. Without a record the
    // current mode is 0, so asking for 0 then does nothing.
    const int current = groupMode();
    if (mode == current)
        return;
    switch (mode) {
    case 0:
        if (current == 1) {
            pendingMap_ |= PendingMainMap;
            swapGroupType();
        } else {
            applyMap(kMainMap);
            sendOptions();
        }
        break;
    case 1:
        swapGroupType();
        break;
    case 2:
        // From mode 1, asking for 2 sets bit 2 and sends the swap; map 3 follows with the next
        // status notice. From mode 0, map 3 is applied and sent right away.
        if (current == 1) {
            pendingMap_ |= PendingSecondMap;
            swapGroupType();
        } else {
            applyMap(kSecondMap);
            sendOptions();
        }
        break;
    default:
        break;
    }
}

void UISvcTeamMatch::setOptionByte(unsigned char difficulty)
{
    // An unchanged value sends no message.
    if (options_->aiDifficulty == difficulty)
        return;
    options_->aiDifficulty = difficulty;
    sendOptions();
}

unsigned char UISvcTeamMatch::getOptionByte() const
{
    return options_->aiDifficulty;
}

void UISvcTeamMatch::clearOptionFlags()
{
    pendingMap_ &= ~uint32_t(PendingSecondMap | PendingMainMap);
}

bool UISvcTeamMatch::getMatchmakingFlags() const
{
    return groupMode() == 1;
}

int UISvcTeamMatch::getMatchmakingValue() const
{
    return groupMode();
}

void UISvcTeamMatch::onUITeamfinder_UpdateStatus_Notify(const std::string& file, int line,
                                                        const std::string& function)
{
    UISVC_HOP(&UISvcTeamMatch::onUITeamfinder_UpdateStatus_Notify, this, file, line, function);
    if (pendingMap_ & PendingSecondMap) {
        // The bit is cleared as it is served, so a later notice does not apply the same map again.
        // The UI is not notified on this path.
        pendingMap_ &= ~uint32_t(PendingSecondMap);
        applyMap(kSecondMap);
        sendOptions();
    } else if (pendingMap_ & PendingMainMap) {
        pendingMap_ &= ~uint32_t(PendingMainMap);
        applyMap(kMainMap);
        sendOptions();
    } else {
        const boost::shared_ptr<Data::GameServerData> server =
            boost::atomic_load(&DataPool::LogicState::gameserverState_);
        if (server) {
            // The group's options as the server holds them, in the record's byte order.
            const std::array<uint8_t, 6> held = server->optionsCopy();
            // The byte order differs from the field order: byte 2 is the difficulty and byte 3 is
            // option1, while byte 0 is not used. The fields are written without sendOptions, so
            // the server's own values are not sent back to it.
            options_->mapId = held[1];
            options_->option1 = held[3];
            options_->option2 = held[4];
            options_->aiDifficulty = held[2];
            options_->option4 = held[5];
            options_->mapName = server->mapName;
            options_->modes = server->gameModes;
            options_->regions = server->regions;
        }
        UiMsg::Teamfinder_UpdateStatus_Notify();
    }
}
