/*
 * Relays the main window's buttons, notification answers and player reports to the main
 * controller, reached through the logic singleton at each call. Two slots do more than relay: the
 * premade button also plays a sound, and confirming the quit may first leave a room through the
 * match controller. No state is kept here; the player's role is read from the shared LogicState.
 */
#include "Controllers/SlotsMainWindow.h"

#include "DataPool/LogicState.h"
#include "Sound/SoundManager.h"
#include "UILogic.h"

namespace {
UILogic& slotsMainWindowUi()
{
    return *SingletonT<UILogic>::getInstance();
}
// Hides the global main() inside this unnamed namespace; the slots below mean this one.
MainWindowModelController& main()
{
    return slotsMainWindowUi().mainController_;
}
} // namespace

void SlotsMainWindow::on_PremadeBtn_click()
{
    main().on_PremadeBtn_click();
    SingletonT<SoundManager>::getInstance()->playSoundByKey("slide_out", false);
}

void SlotsMainWindow::on_PublicRoomBtn_click() { main().on_PublicRoomBtn_click(); }
void SlotsMainWindow::on_TrainingCampBtn_click() { main().on_TrainingCampBtn_click(); }
void SlotsMainWindow::on_GamePageBackToHall_click() { main().on_GamePageBackToHall_click(); }
void SlotsMainWindow::on_StatReturnHallBtn_click() { main().on_StatReturnHallBtn_click(); }
void SlotsMainWindow::on_StatPlayAgainBtn_click() { main().on_StatPlayAgainBtn_click(); }
void SlotsMainWindow::on_ReconnectToGame_click() { main().on_ReconnectToGame_click(); }
void SlotsMainWindow::on_BackToHallConfirm_click() { main().on_BackToHallConfirm_click(); }
void SlotsMainWindow::on_FatalErrorConfirm_Clicked() { main().on_FatalErrorConfirm_Clicked(); }
void SlotsMainWindow::on_GameDisconnectReturn_Clicked() { main().on_GameDisconnectReturn_Clicked(); }
void SlotsMainWindow::on_FailToJoinConfirm_click() { main().on_FailToJoinConfirm_click(); }
void SlotsMainWindow::on_SoloGame_CloseButton_click() { main().on_SoloGame_CloseButton_click(); }

void SlotsMainWindow::acceptNotification(const boost::shared_ptr<Data::Notification>& notification)
{
    // Ends in the same controller call as the confirm button of the notification list, so both
    // ways of accepting behave alike.
    main().on_Notification_ConfirmButton_Clicked(notification);
}

void SlotsMainWindow::rejectNotification(const boost::shared_ptr<Data::Notification>& notification)
{
    main().on_Notification_CancelButton_Clicked(notification);
}

void SlotsMainWindow::on_NotificationList_ConfirmButton_Clicked(boost::shared_ptr<Data::Notification> notification)
{
    main().on_Notification_ConfirmButton_Clicked(notification);
}

void SlotsMainWindow::on_NotificationList_CancelButton_Clicked(boost::shared_ptr<Data::Notification> notification)
{
    main().on_Notification_CancelButton_Clicked(notification);
}

void SlotsMainWindow::on_QuitAppConfirm_click()
{
    // One atomic load gives a local copy that keeps the role object alive, so the null test and
    // has() see the same object even if role_ is replaced meanwhile.
    const boost::shared_ptr<PlayerRole> role = boost::atomic_load(&DataPool::LogicState::role_);
    if (role && role->has(PlayerRole::InRoom))
        slotsMainWindowUi().matchController_.on_CustomGame_ExitButton_Clicked();
    // Runs with or without a room, and after the exit request, since quitting must not come before
    // it.
    main().on_QuitAppConfirm_click();
}

void SlotsMainWindow::onReport(unsigned int matchID, unsigned int reporterID, unsigned int reporteeID,
                               unsigned int reason, std::string& reasonText)
{
    // reasonText is passed on by reference without a copy here, so the caller needs a live string
    // variable.
    main().onReport(matchID, reporterID, reporteeID, reason, reasonText);
}
