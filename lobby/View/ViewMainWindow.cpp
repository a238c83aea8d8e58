/*
 * Turns requests about the lobby into calls on the main window and its view manager, which it
 * looks up anew through Front instead of storing. A request that finds no window or manager is
 * dropped, not queued. Page changes go to the view manager; prompts and dialogs go to the window.
 * The end of a game takes two steps: onBackFromGame stops the pop-up queue and puts up the
 * back-to-hall prompt, then returnToLobby or showMainHallAfterGame picks a page and finishes in
 * afterGameTail, which takes the prompt down.
 */
#include "View/ViewMainWindow.h"

#include "Controllers/UISignals.h"
#include "DataPool/LogicState.h"
#include "Services/UISvcAccess.h"
#include "Services/UISvcTCampProgress.h"
#include "Sound/SoundManager.h"
#include "UI/Chat/CWWidgetChatRelatedPages.h"
#include "UI/TMM/CWWidgetCustomGame.h"
#include "UI/TMM/CWWidgetRoomList.h"
#include "UI/Window/FrmLobbyMain.h"
#include "UI/Message/MessageDisplayManager.h"
#include "UI/Window/FrameHost.h"
#include "View/FrameParts.h"
#include "View/ViewManager.h"

#include <QCoreApplication>

namespace {

// Every operation holds the front object for the length of its call.
struct Front
{
    // The lookup may find nothing, so window() and views() pass the null on. views() is null when
    // the parts, the main form or its view manager is missing, and one test of it covers all
    // three.
    Front() : ui(FrameHost::installedParts()) {}
    FrmLobbyMain* window() const { return ui ? ui->mainForm_.get() : nullptr; }
    ViewManager* views() const { return window() ? window()->viewManager() : nullptr; }
    FrameParts* ui;
};

void stopBackgroundSound()
{
    SoundManager::instance()->stopBackgroundLoop();
}

// False until a lobby state has arrived. atomic_load takes a counted copy, so the structure stays
// alive through the test even if the shared pointer is replaced meanwhile.
bool tutorialRequested()
{
    const boost::shared_ptr<Data::LobbyStructure> lobby = boost::atomic_load(&DataPool::LogicState::lobbyState_);
    return lobby && lobby->isRegistrationRequired();
}

} // namespace

ViewMainWindow::ViewMainWindow()
    : QObject(nullptr)
{
}

void ViewMainWindow::quitApplication()
{
    // quit() returns at once; the event loop ends when control gets back to it, so code after this
    // call still runs.
    QCoreApplication::quit();
}

void ViewMainWindow::onUiStarted()
{
}

void ViewMainWindow::showGameDisconnect(int reason)
{
    Front f;
    if (f.window())
        f.window()->showGameDisconnect(reason);
}

void ViewMainWindow::hideStartupMask()
{
    Front f;
    if (f.window())
        f.window()->hideStartupMask();
}

void ViewMainWindow::showReconnectPrompt(int value)
{
    Front f;
    if (f.window())
        f.window()->showReconnectPrompt(value);
}

// Ends the background loop as well, so callers that land here need no stop of their own.
// showTrainingCampPage and showGameRoomPage leave the sound alone.
void ViewMainWindow::showMainHall()
{
    Front f;
    if (!f.views())
        return;
    f.views()->showMainHall();
    stopBackgroundSound();
}

void ViewMainWindow::onBackFromGame(int gameStatus)
{
    Front f;
    if (!f.window())
        return;
    // Pop-ups wait until the player is back in the lobby.
    MessageDisplayManager::getInstance().setStopped(true);
    // The layers hear of state 4 before the window puts up its prompts for the game.
    f.views()->enterAfterGameState();
    f.window()->hideInitReconnPrompt();
    f.window()->showBackToHallPrompt(gameStatus);
    f.window()->updateForGameState(gameStatus);
    UISignals::instance()->hideSpectatorWaitingPrompt();
}

void ViewMainWindow::showTeamPage()
{
    Front f;
    if (!f.views())
        return;
    f.views()->showTeamPage();
    stopBackgroundSound();
}

void ViewMainWindow::showGameRoomPage()
{
    Front f;
    if (f.views())
        f.views()->showGameRoomPage();
}

// Lifts the stop set by onBackFromGame, then picks the page: the hall if registration is still
// required, the training camp after a training match, otherwise the hall. In the registration case
// display() is not called, so held pop-ups need a later showHeldMessages.
void ViewMainWindow::returnToLobby()
{
    MessageDisplayManager::getInstance().setStopped(false);
    if (tutorialRequested()) {
        showMainHall();
    } else {
        MessageDisplayManager::getInstance().display();
        // The service may be absent; the player then goes to the hall, as after an ordinary match.
        const boost::shared_ptr<UISvcTCampProgress> camp = findUISvc<UISvcTCampProgress>(SvcTCampProgress);
        if (camp && camp->isTrainingMatch()) {
            showTrainingCampPage();
            stopBackgroundSound();
        } else {
            showMainHall();
        }
    }
    afterGameTail();
}

// Unlike returnToLobby, this leaves the pop-up queue's stop as it is. resumeMessages and
// showHeldMessages do those two steps separately.
void ViewMainWindow::showMainHallAfterGame()
{
    showMainHall();
    afterGameTail();
}

// Reverses what onBackFromGame did to the window: the prompts are hidden, and updateForGameState
// gets -1 where it got the game's status before. It leaves the page and the lobby state alone, so
// the page has to be chosen by the caller.
void ViewMainWindow::afterGameTail()
{
    Front f;
    if (!f.window())
        return;
    f.window()->hideBackToHallPrompt();
    if (f.window()->chatPages())
        f.window()->chatPages()->hide();
    f.window()->hideInitReconnPrompt();
    f.window()->updateForGameState(-1);
}

void ViewMainWindow::resumeMessages()
{
    MessageDisplayManager::getInstance().setStopped(false);
}

void ViewMainWindow::showHeldMessages()
{
    MessageDisplayManager::getInstance().display();
}

void ViewMainWindow::showGameRoom(int asInvitee, boost::shared_ptr<void> roomPacket)
{
    Front f;
    if (!f.views())
        return;
    f.views()->showGameRoom(asInvitee, roomPacket);
    stopBackgroundSound();
}

void ViewMainWindow::showStatisticsPage()
{
    Front f;
    if (!f.window())
        return;
    f.views()->showStatisticsPage();
    f.window()->setShowImg(false);
    f.window()->hideBackToHallPrompt();
    stopBackgroundSound();
    const boost::shared_ptr<Data::MatchStatStructure> stats =
        boost::atomic_load(&DataPool::LogicState::matchStatStructure_);
    const boost::shared_ptr<Data::ChatStructure> chat = boost::atomic_load(&DataPool::LogicState::chatState_);
    // Only a changed level is passed on: from 11 to 12 the chat state gets 12 and listeners are
    // told, from 12 to 12 nothing happens. The level is stored before the signal, so a listener
    // reading the chat state finds the new one. Showing the page again with the same statistics
    // repeats both steps.
    if (stats && chat && stats->newLevel != stats->oldLevel) {
        chat->setLevel(stats->newLevel);
        UISignals::instance()->notifyLevelChanged();
    }
}

void ViewMainWindow::showTutorialPage(int page)
{
    Front f;
    if (f.window())
        f.window()->showTutorialPage(page);
}

void ViewMainWindow::showTrainingCampPage()
{
    Front f;
    if (f.views())
        f.views()->showTrainingCampPage();
}

void ViewMainWindow::onNicknameResult(int code, const std::string& word)
{
    Front f;
    if (f.window())
        f.window()->onNicknameResult(code, word);
}

void ViewMainWindow::showGroupError(int reason, int value)
{
    Front f;
    if (f.window())
        f.window()->showGroupError(reason, value);
}

void ViewMainWindow::showNotification(const boost::shared_ptr<Data::Notification>& notification)
{
    Front f;
    if (f.window())
        f.window()->showNotification(notification);
}

void ViewMainWindow::hideNotificationDialogs()
{
    Front f;
    if (f.window())
        f.window()->setNotificationDialogsVisible(false);
}

void ViewMainWindow::hideMainWindow()
{
    Front f;
    if (f.window())
        f.window()->hide();
}

// The custom game page is null until first use, and a packet that comes before then is dropped.
// The other room calls below follow the same rule.
void ViewMainWindow::onRoomPlayerJoined(boost::shared_ptr<void> packet)
{
    Front f;
    if (CWWidgetCustomGame* room = f.views() ? f.views()->customGamePage() : nullptr)
        room->join(packet);
}

void ViewMainWindow::onRoomPlayerLeft(boost::shared_ptr<void> packet)
{
    Front f;
    if (CWWidgetCustomGame* room = f.views() ? f.views()->customGamePage() : nullptr)
        room->left(packet);
}

void ViewMainWindow::onRoomSlotChanged(boost::shared_ptr<void> packet)
{
    Front f;
    if (CWWidgetCustomGame* room = f.views() ? f.views()->customGamePage() : nullptr)
        room->slot(packet);
}

void ViewMainWindow::leaveRoom()
{
    Front f;
    if (CWWidgetCustomGame* room = f.views() ? f.views()->customGamePage() : nullptr)
        room->quit();
}

void ViewMainWindow::onRoomList(boost::shared_ptr<void> packet)
{
    Front f;
    if (CWWidgetRoomList* list = f.views() ? f.views()->roomListPage() : nullptr)
        list->showRooms(packet);
}

void ViewMainWindow::onSpectatorReady()
{
    Front f;
    if (CWWidgetCustomGame* room = f.views() ? f.views()->customGamePage() : nullptr)
        room->showSpectatorWaiting();
}

void ViewMainWindow::showAllRoomTitles()
{
}

void ViewMainWindow::onRoomChannelMessage(const boost::shared_ptr<void>&)
{
}

void ViewMainWindow::onPurchaseResult(int result)
{
    Front f;
    if (f.window())
        f.window()->onPurchaseResult(result);
}

void ViewMainWindow::showJoinRoomError(int code)
{
    Front f;
    if (f.window())
        f.window()->showJoinRoomError(code);
}

void ViewMainWindow::onReceiveTasks(const boost::shared_ptr<void>& tasks)
{
    Front f;
    if (f.window())
        f.window()->onReceiveTasks(tasks);
}

void ViewMainWindow::onReceiveChangeTask(const boost::shared_ptr<void>&)
{
}

void ViewMainWindow::showQueueTimeout()
{
    Front f;
    if (f.window())
        f.window()->showQueueTimeout();
}

void ViewMainWindow::onChatServerReady()
{
    // Read once, so the tutorial page and the choice of the hall agree even if the lobby state is
    // replaced during the call.
    const bool tutorial = tutorialRequested();
    showTutorialPage(tutorial ? 1 : -1);
    // The mask goes only after the tutorial page has been set, so the window is not uncovered with
    // the wrong one.
    hideStartupMask();
    if (!tutorial)
        showMainHall();
}

void ViewMainWindow::onHeroPickRejected()
{
    // showTrainingCampPage does not stop the loop itself, so it is stopped here.
    stopBackgroundSound();
    showTrainingCampPage();
}
