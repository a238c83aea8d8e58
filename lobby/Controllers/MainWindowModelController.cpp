/*
 * Turns clicks on the main window's pages and dialogs into bus messages for the logic core and
 * page changes on the window adapters. The handlers keep no state of their own. The two buttons of
 * the statistics page choose their path by the role bits in the shared LogicState, and going back
 * to the hall clears those bits. Handlers that change a page need the window adapters to be set
 * already; quitting is the one that also works without a main window.
 */
#include "Controllers/MainWindowModelController.h"

#include "DataPool/LogicState.h"
#include "Msg/Chat.h"
#include "Msg/Lobby.h"
#include "Msg/Notfication.h"
#include "Msg/PublicRoom.h"
#include "Msg/Reconnect.h"
#include "Msg/TeamFinder.h"
#include "Msg/Tmm.h"
#include "Msg/Types.h"
#include "UILogic.h"
#include "Controllers/IMainWindowAdapter.h"
#include "Controllers/IMatchWindowAdapter.h"

// Expands to three arguments: file, line and function. It has to be a macro so that __LINE__ is
// the line of the call, and op must be a string literal because it is joined to the class prefix.
// The name is typed by hand, so renaming a handler means changing its HERE text too.
#define HERE(op) std::string(__FILE__), __LINE__, std::string("MainWindowModelController::" op)

namespace {

uint32_t roleBits()
{
    // The local shared_ptr keeps the record alive for this call even if another thread replaces
    // the global pointer meanwhile.
    const boost::shared_ptr<PlayerRole> role = boost::atomic_load(&DataPool::LogicState::role_);
    // Without a role record the player counts as having no role, so the callers take their plain
    // hall path.
    return role ? role->get() : 0;
}

void setRoleBits(uint32_t bits)
{
    const boost::shared_ptr<PlayerRole> role = boost::atomic_load(&DataPool::LogicState::role_);
    // With no record the write is dropped; none is created here.
    if (role)
        role->set(bits);
}

} // namespace

void MainWindowModelController::on_PremadeBtn_click()
{
    // Game mode 0: the normal match on the main map.
    Msg::TeamFinder::CoreTeamfinder_InitialStateSet_Invoke(0, HERE("on_PremadeBtn_click"));
    owner_.mainWindow()->showTeamPage();
    owner_.matchWindow()->setGroupBusy(true);
}

void MainWindowModelController::on_TrainingCampBtn_click()
{
    owner_.mainWindow()->showTrainingCampPage();
}

void MainWindowModelController::on_PublicRoomBtn_click()
{
    owner_.mainWindow()->showGameRoomPage();
}

void MainWindowModelController::on_GamePageBackToHall_click()
{
    owner_.mainWindow()->showMainHall();
}

void MainWindowModelController::on_StatReturnHallBtn_click()
{
    // Read once up front: the branches work on this copy, and the shared bits are cleared at the
    // end.
    const uint32_t role = roleBits();
    if (role & PlayerRole::InRoom) {
        // Only the host speaks for the room; a member's own quit is sent by the room page.
        if (role & PlayerRole::RoomHost)
            Msg::PublicRoom::Ui2UilogicLeftGameRoom(HERE("on_StatReturnHallBtn_click"));
        owner_.mainWindow()->leaveRoom();
        owner_.matchWindow()->backToMainHall();
    } else {
        Msg::TeamFinder::CoreTeamfinder_PlayerLeft_Invoke(HERE("on_StatReturnHallBtn_click"));
        owner_.mainWindow()->showMainHall();
    }
    // Clears the whole set, GroupLeader included. Until the bits are set again,
    // on_StatPlayAgainBtn_click would find 0 and only show the hall.
    setRoleBits(0);
}

void MainWindowModelController::on_StatPlayAgainBtn_click()
{
    const uint32_t role = roleBits();
    // Tested before the room bits, so a leader who also has InRoom and RoomHost set asks for a
    // rematch and sends no room message.
    if (role & PlayerRole::GroupLeader) {
        Msg::Tmm::Tmm_Process_Rematch();
        owner_.mainWindow()->showTeamPage();
        owner_.matchWindow()->setGroupBusy(true);
        return;
    }
    // A room member who is not the host, or a group member who is not the leader, sends nothing
    // and just goes to the hall. The role bits stay as they are.
    if ((role & PlayerRole::InRoom) && (role & PlayerRole::RoomHost))
        Msg::PublicRoom::Ui2UilogicReturnGameRoom(HERE("on_StatPlayAgainBtn_click"));
    owner_.mainWindow()->showMainHall();
}

void MainWindowModelController::on_ReconnectToGame_click()
{
    Msg::Reconnect::CoreCheckGame_Reconnect_Invoke(true, HERE("on_ReconnectToGame_click"));
}

void MainWindowModelController::on_GameDisconnectReturn_Clicked()
{
    // The player leaves the group and also turns the reconnect down: false here is the counterpart
    // of the true sent by on_ReconnectToGame_click.
    Msg::TeamFinder::CoreTeamfinder_PlayerLeft_Invoke(HERE("on_GameDisconnectReturn_Clicked"));
    Msg::Reconnect::CoreCheckGame_Reconnect_Invoke(false, HERE("on_GameDisconnectReturn_Clicked"));
    owner_.mainWindow()->returnToLobby();
}

void MainWindowModelController::on_BackToHallConfirm_click()
{
    Msg::TeamFinder::CoreTeamfinder_PlayerLeft_Invoke(HERE("on_BackToHallConfirm_click"));
    // Unlike on_GameDisconnectReturn_Clicked, this gives no yes or no to a reconnect but stops the
    // check for one.
    Msg::Reconnect::CoreStopReconnect_Check_Invoke(HERE("on_BackToHallConfirm_click"));
    owner_.mainWindow()->returnToLobby();
}

void MainWindowModelController::on_FatalErrorConfirm_Clicked()
{
    const int code = owner_.lastErrorCode();
    // -1 means there is no error to act on, so confirming neither reconnects nor quits.
    if (code == -1)
        return;
    // A lost chat connection can be made again; every other fatal error ends the lobby.
    if (code == Msg::EM_ServerDisconnected) {
        Msg::Chat::Chat_ReConnect_Invoke(HERE("on_FatalErrorConfirm_Clicked"));
        return;
    }
    // Shares the quit path, so the message carries on_QuitAppConfirm_click as its function name,
    // not this handler's.
    on_QuitAppConfirm_click();
}

void MainWindowModelController::on_FailToJoinConfirm_click()
{
    owner_.mainWindow()->showMainHall();
    Msg::TeamFinder::CoreTeamfinder_StopBannerTimer_Invoke(HERE("on_FailToJoinConfirm_click"));
}

void MainWindowModelController::on_SoloGame_CloseButton_click()
{
    // Two separate messages, first out of the queue, then out of the group. No page is changed
    // here.
    Msg::TeamFinder::CoreTeamfinder_LeftQueue_Invoke(HERE("on_SoloGame_CloseButton_click"));
    Msg::TeamFinder::CoreTeamfinder_PlayerLeft_Invoke(HERE("on_SoloGame_CloseButton_click"));
}

void MainWindowModelController::on_Notification_ConfirmButton_Clicked(boost::shared_ptr<Data::Notification> notification)
{
    Msg::Notfication::Core_NotificationConfirmed_Invoke(notification, HERE("on_Notification_ConfirmButton_Clicked"));
}

void MainWindowModelController::on_Notification_CancelButton_Clicked(boost::shared_ptr<Data::Notification> notification)
{
    Msg::Notfication::Core_NotificationIgnored_Invoke(notification, HERE("on_Notification_CancelButton_Clicked"));
}

void MainWindowModelController::on_QuitAppConfirm_click()
{
    // Sent before the window test, so the logic core hears of the quit even when there is no
    // window to hide.
    Msg::Lobby::CoreApp_AboutToQuit_Invoke(HERE("on_QuitAppConfirm_click"));
    // A quit can be asked before the windows are handed over (the system ends the lobby early).
    if (owner_.mainWindow())
        owner_.mainWindow()->hideMainWindow();
}

void MainWindowModelController::onReport(unsigned int matchID, unsigned int reporterID, unsigned int reporteeID,
                                         unsigned int reason, std::string reasonText)
{
    Msg::Chat::ChatReport_Invoke(matchID, reporterID, reporteeID, reason, reasonText, HERE("onReport"));
}

// Sources compile in batches: the macro ends with this file.
#undef HERE
