#pragma once
// How the UI bridge drives the main lobby window. The main window's view implements it; the bridge
// calls it on the GUI thread only (bus handlers hop there first).
#include <boost/shared_ptr.hpp>
#include <string>

namespace Data {
class Notification;
}

class IMainWindowAdapter
{
public:
    virtual void quitApplication() = 0;
    virtual void onUiStarted() = 0;
    // reason: a Msg::DisconnectIndex value.
    virtual void showGameDisconnect(int reason) = 0;
    virtual void hideStartupMask() = 0;
    virtual void showReconnectPrompt(int value) = 0;
    virtual void showMainHall() = 0;
    // gameStatus: a Msg::GameStatus value.
    virtual void onBackFromGame(int gameStatus) = 0;
    virtual void showTeamPage() = 0;
    virtual void showGameRoomPage() = 0;
    virtual void returnToLobby() = 0;
    virtual void showMainHallAfterGame() = 0;
    virtual void resumeMessages() = 0;
    // Shows the next queued pop-up unless a hold still keeps it back.
    virtual void showHeldMessages() = 0;
    // asInvitee: 1 when the player joined through an invitation, 0 when the player invited.
    virtual void showGameRoom(int asInvitee, boost::shared_ptr<void> roomPacket) = 0;
    virtual void showStatisticsPage() = 0;
    // -1 removes the tutorial pages; any other value opens them at that page.
    virtual void showTutorialPage(int page) = 0;
    virtual void showTrainingCampPage() = 0;
    virtual void onNicknameResult(int code, const std::string& word) = 0;
    // reason 4 is the queue ban, value then its remaining seconds.
    virtual void showGroupError(int reason, int value) = 0;
    virtual void showNotification(const boost::shared_ptr<Data::Notification>& notification) = 0;
    virtual void hideNotificationDialogs() = 0;
    virtual void hideMainWindow() = 0;
    virtual void onRoomPlayerJoined(boost::shared_ptr<void> packet) = 0;
    virtual void onRoomPlayerLeft(boost::shared_ptr<void> packet) = 0;
    virtual void onRoomSlotChanged(boost::shared_ptr<void> packet) = 0;
    virtual void leaveRoom() = 0;
    virtual void onRoomList(boost::shared_ptr<void> packet) = 0;
    virtual void onSpectatorReady() = 0;
    virtual void showAllRoomTitles() = 0;
    virtual void onRoomChannelMessage(const boost::shared_ptr<void>& packet) = 0;
    // -1 failure, any other value success.
    virtual void onPurchaseResult(int result) = 0;
    virtual void showJoinRoomError(int code) = 0;
    virtual void onReceiveTasks(const boost::shared_ptr<void>& tasks) = 0;
    virtual void onReceiveChangeTask(const boost::shared_ptr<void>& task) = 0;
    virtual void showQueueTimeout() = 0;
    virtual void onChatServerReady() = 0;
    virtual void onHeroPickRejected() = 0;

protected:
    // Owners hold the implementing view; nobody deletes through the interface.
    ~IMainWindowAdapter() = default;
};
