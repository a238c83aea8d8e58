#pragma once
// The main lobby window: frameless, at its design size of 1280 x 730. Its pages join it later.
#include <QWidget>

#include <boost/shared_ptr.hpp>
#include <boost/signals2/connection.hpp>

#include <memory>
#include <string>
#include <vector>

namespace Data {
class Notification;
}

class CWHeroProficiencyTips;
class CWWidgetChatPopup;
class CWWidgetChatRelatedPages;
class ViewManager;
class CWHeroSkillTips;
struct HeroProfStructure;

// Lives on the GUI thread.
class FrmLobbyMain : public QWidget
{
    Q_OBJECT
public:
    explicit FrmLobbyMain(QWidget* parent = nullptr);
    ~FrmLobbyMain() override;

    void centerOnDesktop();
    void showStartupMask();
    ViewManager* viewManager() const { return viewManager_.get(); }
    // The chat side panel ("cwChatPages") and the chat pop-up ("cwChatPopup"), both in the chat
    // container and hidden at start.
    CWWidgetChatRelatedPages* chatPages() const { return chatPages_; }
    CWWidgetChatPopup* chatPopup() const { return chatPopup_; }

    // What the window adapters ask of the window. The pop-ups among them (prompts, error
    // dialogs, notification dialogs) join with the window's dialogs.
    void hideStartupMask();
    void setShowImg(bool on);
    // kind 0: a game runs (lobby state 4); any other kind: back in the lobby (state 2).
    void updateForGameState(int kind);
    // Hero pick begins: the player's own layers and the invitation dialog go.
    void closeLobbyOverlays();
    void leaveForHeroPick();
    // -1 removes the tutorial pages; any other value opens them at that page.
    void showTutorialPage(int page);
    void onNicknameResult(int code, const std::string& word);
    void showGameDisconnect(int code);
    void showGroupError(int code, int value);
    void showBackToHallPrompt(int kind);
    void hideBackToHallPrompt();
    void showReconnectPrompt(int canReconnect);
    void showQueueTimeout();
    void showJoinRoomError(int code);
    void showNotification(const boost::shared_ptr<Data::Notification>& notification);
    void setNotificationDialogsVisible(bool visible);
    void onPurchaseResult(int result);
    void onReceiveTasks(const boost::shared_ptr<void>& tasks);

public slots:
    // Hides the start-up mask and the reconnect prompt.
    void hideInitReconnPrompt();
    // The hero tips, asked for through UISignals by hovered widgets of any screen. Each tip is
    // made on first use and kept while the window lives.
    void showHeroProfTips(const HeroProfStructure& record);
    void hideHeroProfTips();
    void showHeroSkillTips(const QString& name, const QString& description);
    void hideHeroSkillTips();

signals:
    // The player (or the system) asked to close the window; the lobby runs its quit sequence.
    void closeRequested();

protected:
    // The window has no title bar: a press that no control takes drags it.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void onFatalError(int code);
    void onFatalHttpError(unsigned int request, int error, bool handled);
    void onGlobalError(int code);

    bool dragging_ = false;
    QPoint dragOffset_;
    std::vector<boost::signals2::scoped_connection> connections_;
    std::unique_ptr<ViewManager> viewManager_;
    CWWidgetChatRelatedPages* chatPages_ = nullptr;
    CWWidgetChatPopup* chatPopup_ = nullptr;
    std::unique_ptr<CWHeroProficiencyTips> heroProfTips_;
    std::unique_ptr<CWHeroSkillTips> heroSkillTips_;
};
