#pragma once
// Qt side of the chat window: each slot turns its texts into UTF-8 and calls the chat controller.
#include <QObject>
#include <QString>

// GUI thread only; made by LobbyUI.
class SlotsChatWindow : public QObject
{
    Q_OBJECT
public slots:
    void messageButtonClicked();
    void friendlistButtonClicked();
    void notificationButtonClicked();
    void minimizeFriendListBtnClicked();
    void minimizeNotificationBtnClicked();
    void buddyClicked();
    void buddyDoubleClicked(QString buddyName);
    void buddyTabSelected();
    void groupTabSelected();
    // An empty text is not searched.
    void searchUserFrmNet(const QString& text);
    void popupCloseBtnClicked();
    void popupMessageSendClicked(QString buddyName, QString sendMsg);
    void popupChatTabChanged(QString buddyName);
    void onFriendDeleteTriggered(QString nickname);
    void onAddBuddyAsFriend(QString nickname);
    void onInviteFriendToGame(QString nickname);
};
