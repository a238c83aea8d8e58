/*
 * Gives the UI bridge one interface to the lobby, so it needs no knowledge of the window or its
 * layers. As nothing about the window is kept here, an instance may be made before the window and
 * outlive it; calls made in between have no effect on the screen. Pop-ups are the one thing that
 * carries over between calls: onBackFromGame stops them, and here only returnToLobby and
 * resumeMessages let them go on.
 */
#pragma once
// The main window adapter: what the UI bridge asks of the main lobby window, forwarded to the
// window, its view manager and the pop-up queue. Stateless.
#include <QObject>

#include "Controllers/IMainWindowAdapter.h"

// GUI thread.
class ViewMainWindow : public QObject, public IMainWindowAdapter
{
public:
    // Has no Qt parent, so whoever creates it must also delete it.
    ViewMainWindow();

    void quitApplication() override;
    void onUiStarted() override;
    void showGameDisconnect(int reason) override;
    void hideStartupMask() override;
    void showReconnectPrompt(int value) override;
    void showMainHall() override;
    void onBackFromGame(int gameStatus) override;
    void showTeamPage() override;
    void showGameRoomPage() override;
    void returnToLobby() override;
    void showMainHallAfterGame() override;
    void resumeMessages() override;
    void showHeldMessages() override;
    // The packet's type is erased: the shared count still frees it correctly, but the receiving
    // page must know what it really is.
    void showGameRoom(int asInvitee, boost::shared_ptr<void> roomPacket) override;
    void showStatisticsPage() override;
    void showTutorialPage(int page) override;
    void showTrainingCampPage() override;
    void onNicknameResult(int code, const std::string& word) override;
    void showGroupError(int reason, int value) override;
    void showNotification(const boost::shared_ptr<Data::Notification>& notification) override;
    void hideNotificationDialogs() override;
    void hideMainWindow() override;
    void onRoomPlayerJoined(boost::shared_ptr<void> packet) override;
    void onRoomPlayerLeft(boost::shared_ptr<void> packet) override;
    void onRoomSlotChanged(boost::shared_ptr<void> packet) override;
    void leaveRoom() override;
    void onRoomList(boost::shared_ptr<void> packet) override;
    void onSpectatorReady() override;
    void showAllRoomTitles() override;
    void onRoomChannelMessage(const boost::shared_ptr<void>& packet) override;
    void onPurchaseResult(int result) override;
    void showJoinRoomError(int code) override;
    void onReceiveTasks(const boost::shared_ptr<void>& tasks) override;
    void onReceiveChangeTask(const boost::shared_ptr<void>& task) override;
    void showQueueTimeout() override;
    // Ends the start-up phase by choosing between tutorial and hall.
    void onChatServerReady() override;
    void onHeroPickRejected() override;

private:
    // Shared by returnToLobby and showMainHallAfterGame.
    void afterGameTail();
};
