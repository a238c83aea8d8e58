#pragma once
// The one main lobby window: frameless, at its design size of 1280 x 730, from start-up to exit.
// It holds the view manager's stack of containers, the chat panels, the settings dialog, the
// start-up mask and the pop-ups it makes on first use. Every answer of the player leaves through
// the main window's slot adapter, UISignals or the bus.
#include <QMainWindow>
#include <QPoint>
#include <QRect>

#include <boost/shared_ptr.hpp>
#include <boost/signals2/connection.hpp>

#include <functional>
#include <string>
#include <vector>

namespace Data {
class Notification;
}

class QUrl;
class Artifact;
class IProduct;
struct HeroProfStructure;
class CWDialogArtifactDonate;
class CWDialogArtifactIntro;
class CWDialogGeneral;
class CWDialogInvitePlayers;
class CWGameRoomDialogs;
class CWidgetBannedHeroBoard;
class CWWidgetArtifactTip;
class CWDialogInviteNotification;
class CWDialogNotification;
class CWWidgetLevelUp;
class CWWidgetTrainingCamp;
class CWWidgetImplementTaskDlg;
class CWWidgetPurchaseDialog;
class CWHeroProficiencyTips;
class CWHeroSkillTips;
class CWWidgetChatRelatedPages;
class CWWidgetChatPopup;
class CWWidgetTutPages;
class ViewManager;
class WidgetGameSettings;

// Lives on the GUI thread; the one bus handler that may run elsewhere hops there first.
class FrmLobbyMain : public QMainWindow
{
    Q_OBJECT
public:
    // The form's two children, made before the view manager and then moved into its chat container.
    struct Form
    {
        CWWidgetChatRelatedPages* cwChatPages = nullptr;
        CWWidgetChatPopup* cwChatPopup = nullptr;
    };

    static const int kWidth = 1280;
    static const int kHeight = 730;

    explicit FrmLobbyMain(QWidget* parent = nullptr);
    ~FrmLobbyMain() override;

    // Where the window goes in an available desktop area: centred when the area is larger than
    // the window, else at the area's edge; always inside the area (its origin counts).
    static QPoint centeredPosition(const QRect& available, int width = kWidth, int height = kHeight);
    void centerOnDesktop();

    void showStartupMask();
    void hideStartupMask();
    QWidget* startupMask() const { return startupMask_; }
    void setShowImg(bool on);
    // kind: the back-to-hall prompt's kind; 0 is a running game.
    void updateForGameState(int kind);
    void closeLobbyOverlays();
    void leaveForHeroPick();
    void setNotificationDialogsVisible(bool visible);
    void onReceiveTasks(const boost::shared_ptr<void>& tasks);
    void onReceiveChangeTask(const boost::shared_ptr<void>& task);
    CWWidgetTutPages* tutorialPages() const;
    CWWidgetTutPages* ensureTutorialPages();
    // -1 removes the tutorial pages; any other value opens them at that page.
    void showTutorialPage(int page);
    // A refused nickname: the player reads why, then enters another one.
    void onNicknameResult(int code, const std::string& word);

    // Pop-ups asked for by the window adapters.
    void showFatalErrorDialog(const QString& message);
    void showGameDisconnect(int code);
    void showGroupError(int code, int value);
    void showQueueTimeout();
    void showJoinRoomError(int code);
    void showBackToHallPrompt(int kind);
    void hideBackToHallPrompt();
    void showReconnectPrompt(int canReconnect);
    CWDialogGeneral* getSystemMessageDialog();
    CWWidgetImplementTaskDlg* getDailyTaskRewardDialog();
    CWWidgetLevelUp* getLevelUpWidget();
    CWDialogNotification* getNotificationDialog();
    CWDialogInviteNotification* getInviteNotificationDialog();
    void showTrainingCamp();
    CWWidgetTrainingCamp* trainingCamp() const { return trainingCamp_; }
    CWWidgetPurchaseDialog* getPurchaseDialog();
    CWDialogInvitePlayers* getInvitePlayersDialog();
    CWGameRoomDialogs* getGameRoomDialogs();
    void showNotification(const boost::shared_ptr<Data::Notification>& notification);
    // -1 failure, any other value success.
    void onPurchaseResult(int result);

    // The bus and program-wide UI notices connected in the constructor.
    void onFatalError(int code, const std::string& file, int line, const std::string& function);
    void onHttpError(unsigned int request, int error, bool silent);
    void onGlobalError(int code, boost::shared_ptr<void> data, const std::string& file, int line,
                       const std::string& function);
    void onLoginQueueStatus(unsigned int position, unsigned int seconds);
    void onLoginQueueFinished();
    void onTutorialProcessQuit(const std::string& file, int line, const std::string& function);
    void onRankChanged(int oldRank, int newRank);
    void onReportWarning(int level);
    void onLeaveRateTooHigh(boost::shared_ptr<void> record);

    ViewManager* viewManager() const { return viewManager_; }
    // The game settings dialog, made on first use.
    WidgetGameSettings* gameSettings();
    const Form& form() const { return form_; }
    // The chat side panel ("cwChatPages") and the chat pop-up ("cwChatPopup"), in the chat container.
    CWWidgetChatRelatedPages* chatPages() const { return form_.cwChatPages; }
    // The private-chat pop-up, made on the first call: until a conversation opens or a message
    // comes it would hold nothing.
    CWWidgetChatPopup* chatPopup();
    // The pop-up if it was made, else null.
    CWWidgetChatPopup* madeChatPopup() const { return form_.cwChatPopup; }

    // What opens a web link: the desktop's browser unless set otherwise (null sets that back).
    void setLinkOpener(std::function<bool(const QUrl&)> opener);

public slots:
    void hideInitReconnPrompt();
    void onUserLinkClicked(const QUrl& url);
    void hideRankUpgrade();
    void onHeroLinkClicked(const QUrl& url);
    void onSkinLinkClicked(const QUrl& url);
    void onWebLinkClicked(const QUrl& url);
    void showGeneralPopup(const int& dialogType, const QString& message);
    void closeGeneralPopup();
    void closeTrainingCamp();
    void showArtifactIntro(const Artifact* artifact);
    void closeArtifactIntro();
    void showArtifactDonate(const Artifact* artifact);
    void closeArtifactDonate();
    void showArtifactTip(const QWidget* widget, const IProduct* data);
    void hideArtifactTip();
    void onRequestShowSettings(bool show);
    void onRequestMinimized(bool minimized);
    void showHeroSkillTips(const QString& title, const QString& contents);
    void hideHeroSkillTips();
    void showHeroProfTips(const HeroProfStructure& record);
    void hideHeroProfTips();
    void showPurchasePopup(const IProduct* product);
    void showCreateRoom();
    void showGameRoomPwdDlg();
    void slShowDuskhollowBanBoard();
    void onFinishCampLevelReturn(boost::shared_ptr<void> data);
    void closeTutRewardNotification();

protected:
    // The window has no title bar: a press that no control takes drags it.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    // Asks the player first; only a confirmed quit closes the window.
    void closeEvent(QCloseEvent* event) override;

private:
    void setupForm();
    void connectSignals();
    CWDialogGeneral* failureDialog();

    Form form_;
    std::function<bool(const QUrl&)> linkOpener_;
    bool dragging_ = false;
    QPoint dragOffset_;
    QWidget* startupMask_ = nullptr;
    CWDialogGeneral* fatalErrorDialog_ = nullptr;
    CWDialogGeneral* backToHallPrompt_ = nullptr;
    CWDialogGeneral* reconnectPrompt_ = nullptr;
    CWDialogGeneral* failureDialog_ = nullptr;
    CWDialogGeneral* rankUpgradeDialog_ = nullptr;
    CWDialogGeneral* generalPopup_ = nullptr;
    CWDialogGeneral* loginQueueDialog_ = nullptr;
    CWDialogGeneral* trainingRewardDialog_ = nullptr;
    CWDialogGeneral* systemMessageDialog_ = nullptr;
    CWDialogNotification* notificationDialog_ = nullptr;
    CWDialogInviteNotification* inviteNotificationDialog_ = nullptr;
    CWWidgetPurchaseDialog* purchaseDialog_ = nullptr;
    CWWidgetLevelUp* levelUpWidget_ = nullptr;
    CWWidgetImplementTaskDlg* dailyTaskRewardDialog_ = nullptr;
    CWWidgetTrainingCamp* trainingCamp_ = nullptr;
    CWDialogArtifactIntro* artifactIntro_ = nullptr;
    CWDialogArtifactDonate* artifactDonate_ = nullptr;
    CWWidgetArtifactTip* artifactTip_ = nullptr;
    WidgetGameSettings* gameSettings_ = nullptr;
    bool settingsReloadPending_ = false; // a game ran before the dialog was made
    ViewManager* viewManager_ = nullptr;
    CWDialogInvitePlayers* invitePlayersDialog_ = nullptr;
    CWHeroSkillTips* heroSkillTips_ = nullptr;
    CWGameRoomDialogs* gameRoomDialogs_ = nullptr;
    CWHeroProficiencyTips* heroProfTips_ = nullptr;
    CWidgetBannedHeroBoard* bannedHeroBoard_ = nullptr;
    // The window can go before the program-wide signals: each connection ends with it.
    std::vector<boost::signals2::scoped_connection> connections_;
};
