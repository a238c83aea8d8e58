/*
 * Decides when the result of a finished match is shown. Two events must both have happened, in
 * either order: the statistics request has been answered and the game client has closed. The
 * handlers record these in state_ and inMatch_, and the last two call tryShowResult(), which does
 * nothing until both conditions hold.
 */
#include "Services/UISvcBattle.h"

#include <boost/bind/bind.hpp>
#include <log4cxx/logger.h>

#include "DataPool/LogicState.h"
#include "Msg/DailyTask.h"
#include "Msg/GameStatMsg.h"
#include "Msg/Lobby.h"
#include "Services/UISvcChatState.h"
#include "UILogic.h"
#include "UiMsg.h"
#include "Controllers/IChatAdapter.h"
#include "Controllers/IMainWindowAdapter.h"

using namespace boost::placeholders;

void UISvcBattle::init()
{
    state_ = Idle;
    inMatch_ = false;
    // The handlers are bound to a bare this, so the connections kept in link_ must not outlive the
    // object.
    link_.keep(Msg::Lobby::UIMatchEnd_Notify.connect(boost::bind(&UISvcBattle::onMatchEnd, this)));
    link_.keep(Msg::GameStatMsg::UI_MatchStat_Ready_Notify.connect(
        boost::bind(&UISvcBattle::onMatchStatReady, this, _1, _2)));
    link_.keep(Msg::GameStatMsg::NotifyMatchStart.connect(boost::bind(&UISvcBattle::onMatchStart, this, _1)));
    link_.keep(Msg::GameStatMsg::NotifyGameClientClose.connect(boost::bind(&UISvcBattle::onGameClientClose, this, _1)));
}

void UISvcBattle::onMatchStart(bool training)
{
    // The hop comes before any member is touched, so state_ and inMatch_ change on the GUI thread
    // only and need no lock.
    UISVC_HOP(&UISvcBattle::onMatchStart, this, training);
    inMatch_ = true;
    // Forgets the previous match's answer, which could otherwise be shown when this client closes.
    state_ = Idle;
}

void UISvcBattle::onMatchEnd()
{
    UISVC_HOP(&UISvcBattle::onMatchEnd, this);
    // Set before the request goes out, so that an answer arriving at once is not overwritten.
    state_ = MatchEnded;
    Msg::GameStatMsg::Get_MatchInfoStat_Invoke(UISVC_HERE("UISvcBattle::onMatchEnd"));
    Msg::DailyTask::RequestDailyTasks(true);
    Msg::Lobby::RequestLocalUserUpgrades(UISVC_HERE("UISvcBattle::onMatchEnd"));
}

void UISvcBattle::onMatchStatReady(bool ok, int value)
{
    UISVC_HOP(&UISvcBattle::onMatchStatReady, this, ok, value);
    if (ok) {
        state_ = StatsReady;
        // Done before tryShowResult(), so the new rank is in place when the statistics page opens.
        updateAccountRank();
    } else {
        // A failure also counts as an answer; without it the player would not be taken back to the
        // hall.
        state_ = StatsFailed;
    }
    tryShowResult();
}

void UISvcBattle::onGameClientClose(bool training)
{
    UISVC_HOP(&UISvcBattle::onGameClientClose, this, training);
    inMatch_ = false;
    tryShowResult();
}

void UISvcBattle::updateAccountRank()
{
    const boost::shared_ptr<Data::MatchStatStructure> stat =
        boost::atomic_load(&DataPool::LogicState::matchStatStructure_);
    const boost::shared_ptr<Data::ChatStructure> chat = uiChatState();
    if (!stat || !chat)
        return;
    const int32_t index = stat->localPosition;
    if (index < 0 || index >= Data::MatchStatStructure::kPlayerSlots)
        return;
    const int oldRank = leadingNumber(chat->getAccountRank());
    const int newRank = stat->players[index].accountRank;
    // An unchanged rank ends here, so listeners hear of real changes only.
    if (oldRank == newRank)
        return;
    chat->setAccountRank(std::to_string(newRank));
    // The chat record's rank is one byte.
    {
        // The lock guards the users map, and its block ends before the notification below, so
        // listeners run without it.
        Data::ChatStructure::Lock held = chat->lock();
        const auto self = chat->users.find(chat->accountId);
        if (self != chat->users.end())
            self->second.flags = uint8_t(newRank);
    }
    UiMsg::AccountRank_Changed_Notify(oldRank, newRank);
}

void UISvcBattle::tryShowResult()
{
    // If the client closes first, state_ is still MatchEnded and this returns; the later answer
    // then calls again and gets through.
    if (inMatch_ || (state_ != StatsFailed && state_ != StatsReady))
        return;
    UILogic& ui = *SingletonT<UILogic>::getInstance();
    const boost::shared_ptr<IMainWindowAdapter> main = ui.mainWindow();
    const boost::shared_ptr<IChatAdapter> chat = ui.chatWindow();
    if (!main || !chat) {
        LOG4CXX_WARN(log4cxx::Logger::getLogger("UISvcBattle"), "match result: no window to show it, dropped");
        return;
    }
    main->showMainHallAfterGame();
    chat->hideChatPopup();
    chat->hideFriendList();
    chat->hideNotificationList();
    if (state_ == StatsReady) {
        main->showStatisticsPage();
    } else {
        // Without statistics the page is skipped: the return-to-hall button's handler is run
        // directly and messages are resumed here.
        ui.mainController_.on_StatReturnHallBtn_click();
        main->resumeMessages();
    }
}
