/*
 * Relays queue notices from the message bus to the UI and keeps one piece of state, whether the
 * count-down is shown. The show handler sets that flag; the leaver, hide, failed-join, dismissal
 * and disconnect handlers all end in hideCountDown, which clears it. The queue and server getters
 * keep no copy: they read the shared records at the moment of the call.
 */
#include "Services/UISvcTeamFinder.h"

#include <boost/bind/bind.hpp>

#include "DataPool/LogicState.h"
#include "Msg/Lobby.h"
#include "Msg/TeamFinder.h"
#include "UiMsg.h"

using namespace boost::placeholders;

void UISvcTeamFinder::init()
{
    typedef UISvcTeamFinder S;
    using namespace Msg::TeamFinder;
    // Handlers are bound to the raw this pointer, so a connection must not outlive the service;
    // each one is handed to the link_ member. In every bind the last three placeholders are the
    // sender's file, line and function, which the handlers use only to repeat the call in the hop.
    link_.keep(UITeamfinder_Leaver_Notify.connect(boost::bind(&S::onUITeamfinder_Leaver_Notify, this, _1, _2, _3, _4)));
    link_.keep(UITeamfinder_CountDownUpdate_Notify.connect(
        boost::bind(&S::onUITeamfinder_CountDownUpdate_Notify, this, _1, _2, _3, _4, _5)));
    link_.keep(UITeamfinder_ShowCountDown_Notify.connect(
        boost::bind(&S::onUITeamfinder_ShowCountDown_Notify, this, _1, _2, _3)));
    link_.keep(UITeamfinder_HideCountDown_Notify.connect(
        boost::bind(&S::onUITeamfinder_HideCountDown_Notify, this, _1, _2, _3)));
    link_.keep(UITeamfinder_FailedToJoin_Notify.connect(
        boost::bind(&S::onUITeamfinder_FailedToJoin_Notify, this, _1, _2, _3, _4, _5)));
    link_.keep(UITeamfinder_FailedToJoin_BannedTime_Notify.connect(
        boost::bind(&S::onUITeamfinder_FailedToJoin_BannedTime_Notify, this, _1, _2, _3, _4)));
    link_.keep(UITeamfinder_TeamDismiss_Notify.connect(
        boost::bind(&S::onUITeamfinder_TeamDismiss_Notify, this, _1, _2, _3, _4)));
    link_.keep(Msg::Lobby::UISelf_Disconnect_Notify.connect(
        boost::bind(&S::onUISelf_Disconnect_Notify, this, _1, _2, _3)));
}

void UISvcTeamFinder::singlePlayerJoinQueue(unsigned int gameMode)
{
    // Only sends the request. The count-down flag does not change until a show notice comes back.
    Msg::TeamFinder::CoreTeamfinder_onSinglePlayer_Invoke(gameMode,
                                                          UISVC_HERE("UISvcTeamFinder::singlePlayerJoinQueue"));
}

bool UISvcTeamFinder::isQueueFlagSet() const
{
    // The local pointer keeps the record alive between the null test and the read, even if another
    // thread swaps the shared one. No record counts as flag not set.
    const boost::shared_ptr<Data::MatchMakingStructure> mm = boost::atomic_load(&DataPool::LogicState::matchmakingState_);
    return mm && mm->soloMode != 0;
}

int UISvcTeamFinder::getQueueValue() const
{
    const boost::shared_ptr<Data::MatchMakingStructure> mm = boost::atomic_load(&DataPool::LogicState::matchmakingState_);
    // A result of 0 can mean either a mode kind of 0 or no record at all; the caller cannot tell
    // them apart.
    return mm ? int(mm->modeKind) : 0;
}

unsigned char UISvcTeamFinder::getGameServerByte() const
{
    const boost::shared_ptr<Data::GameServerData> server = boost::atomic_load(&DataPool::LogicState::gameserverState_);
    // Byte 2 of the server's options is the one UISvcTeamMatch keeps as aiDifficulty. Without a
    // server record the result is 0.
    return server ? server->optionsCopy()[2] : 0;
}

void UISvcTeamFinder::hideCountDown()
{
    // Cleared before the notice, so a listener that calls getFlag while handling it already reads
    // false. The notice goes out even if no count-down was shown, so listeners must accept
    // repeated hides.
    countDownShown_ = false;
    UiMsg::Teamfinder_HideCountDown_Notify();
}

void UISvcTeamFinder::onUITeamfinder_Leaver_Notify(boost::shared_ptr<void> leaverInfo, const std::string& file,
                                                   int line, const std::string& function)
{
    // The hop names this same method with all its arguments so the call can be repeated on the GUI
    // thread. It has to stay the first statement, ahead of any access to members; a new parameter
    // must be added to it as well.
    UISVC_HOP(&UISvcTeamFinder::onUITeamfinder_Leaver_Notify, this, leaverInfo, file, line, function);
    // Sent before the hide, so listeners learn of the leaver while the flag still has its previous
    // value.
    UiMsg::Teamfinder_Leaver_Notify(leaverInfo);
    hideCountDown();
}

void UISvcTeamFinder::onUITeamfinder_CountDownUpdate_Notify(unsigned int queueTime, unsigned int elapsed,
                                                            const std::string& file, int line,
                                                            const std::string& function)
{
    UISVC_HOP(&UISvcTeamFinder::onUITeamfinder_CountDownUpdate_Notify, this, queueTime, elapsed, file, line, function);
    // A time update leaves the flag alone: it does not count as showing the count-down.
    UiMsg::Teamfinder_CountDownUpdate_Notify(queueTime, elapsed);
}

void UISvcTeamFinder::onUITeamfinder_ShowCountDown_Notify(const std::string& file, int line,
                                                          const std::string& function)
{
    UISVC_HOP(&UISvcTeamFinder::onUITeamfinder_ShowCountDown_Notify, this, file, line, function);
    // Set before the notice for the same reason as in hideCountDown: listeners read the new state.
    countDownShown_ = true;
    UiMsg::Teamfinder_ShowCountDown_Notify();
}

void UISvcTeamFinder::onUITeamfinder_HideCountDown_Notify(const std::string& file, int line,
                                                          const std::string& function)
{
    UISVC_HOP(&UISvcTeamFinder::onUITeamfinder_HideCountDown_Notify, this, file, line, function);
    hideCountDown();
}

void UISvcTeamFinder::onUITeamfinder_FailedToJoin_Notify(int reason, int value, const std::string& file, int line,
                                                         const std::string& function)
{
    UISVC_HOP(&UISvcTeamFinder::onUITeamfinder_FailedToJoin_Notify, this, reason, value, file, line, function);
    // The reason and value go no further than this handler; the UI is told only that the
    // count-down is over.
    hideCountDown();
}

void UISvcTeamFinder::onUITeamfinder_FailedToJoin_BannedTime_Notify(int seconds, const std::string& file, int line,
                                                                    const std::string& function)
{
    UISVC_HOP(&UISvcTeamFinder::onUITeamfinder_FailedToJoin_BannedTime_Notify, this, seconds, file, line, function);
    // The ban time is likewise not passed on.
    hideCountDown();
}

void UISvcTeamFinder::onUITeamfinder_TeamDismiss_Notify(bool flag, const std::string& file, int line,
                                                        const std::string& function)
{
    UISVC_HOP(&UISvcTeamFinder::onUITeamfinder_TeamDismiss_Notify, this, flag, file, line, function);
    // The count-down is hidden whether the flag is true or false.
    hideCountDown();
}

void UISvcTeamFinder::onUISelf_Disconnect_Notify(const std::string& file, int line, const std::string& function)
{
    UISVC_HOP(&UISvcTeamFinder::onUISelf_Disconnect_Notify, this, file, line, function);
    // A lost connection also ends the count-down, so the flag does not stay set from the queue
    // before it.
    hideCountDown();
}
