#pragma once
// Qt side of the main window, its statistics page and dialogs: forwards to the main controller.
#include <QObject>
#include <boost/shared_ptr.hpp>
#include <string>

namespace Data {
class Notification;
}

// GUI thread only; made by LobbyUI.
class SlotsMainWindow : public QObject
{
    Q_OBJECT
public slots:
    // Plays "slide_out" after the team request has gone out.
    void on_PremadeBtn_click();
    void on_PublicRoomBtn_click();
    void on_TrainingCampBtn_click();
    void on_GamePageBackToHall_click();
    void on_StatReturnHallBtn_click();
    void on_StatPlayAgainBtn_click();
    void on_ReconnectToGame_click();
    void on_BackToHallConfirm_click();
    void on_FatalErrorConfirm_Clicked();
    void on_GameDisconnectReturn_Clicked();
    void on_FailToJoinConfirm_click();
    void on_SoloGame_CloseButton_click();
    void acceptNotification(const boost::shared_ptr<Data::Notification>& notification);
    void rejectNotification(const boost::shared_ptr<Data::Notification>& notification);
    void on_NotificationList_ConfirmButton_Clicked(boost::shared_ptr<Data::Notification> notification);
    void on_NotificationList_CancelButton_Clicked(boost::shared_ptr<Data::Notification> notification);
    // In a custom game room the room is left first.
    void on_QuitAppConfirm_click();
    void onReport(unsigned int matchID, unsigned int reporterID, unsigned int reporteeID, unsigned int reason,
                  std::string& reasonText);
};
