#pragma once
// The main window's buttons and dialogs: page changes through the window adapters and requests
// to the logic core on the bus.
#include <boost/shared_ptr.hpp>
#include <string>

class UILogic;

namespace Data {
class Notification;
}

// GUI thread only; a member of UILogic.
class MainWindowModelController
{
public:
    explicit MainWindowModelController(UILogic& owner) : owner_(owner) {}

    void on_PremadeBtn_click();
    void on_TrainingCampBtn_click();
    void on_PublicRoomBtn_click();
    void on_GamePageBackToHall_click();
    void on_StatReturnHallBtn_click();
    void on_StatPlayAgainBtn_click();
    void on_ReconnectToGame_click();
    void on_GameDisconnectReturn_Clicked();
    void on_BackToHallConfirm_click();
    void on_FatalErrorConfirm_Clicked();
    void on_FailToJoinConfirm_click();
    void on_SoloGame_CloseButton_click();
    void on_Notification_ConfirmButton_Clicked(boost::shared_ptr<Data::Notification> notification);
    void on_Notification_CancelButton_Clicked(boost::shared_ptr<Data::Notification> notification);
    void on_QuitAppConfirm_click();
    void onReport(unsigned int matchID, unsigned int reporterID, unsigned int reporteeID, unsigned int reason,
                  std::string reasonText);

private:
    UILogic& owner_;
};
