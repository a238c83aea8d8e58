#pragma once
// Layer 7, the lobby's working area: the stack of six pages (0 home, 1 team, 2 game room,
// 3 training camp, 4 hero pick, 5 match statistics) and the frame around them: the game-mode menu
// bar, the bottom bar, the queue count-down, the activity hint, the logo and the store, recharge
// and task shortcuts. It keeps the menu bar's expansion, lock and selection in step with the page
// and the matchmaking queue. Every page but the home page is made on first use.
#include "Controllers/ViewLayer.h"

#include <boost/shared_ptr.hpp>
#include <boost/signals2/connection.hpp>
#include <vector>

class QStackedWidget;
class CWAnimatedSpriteSheet;
class CWLobbyMenuBar;
class CWSimpleButton;
class CWWidgetCountdown;
class CWWidgetNavTabBarStat;
class CWWidgetCountdownDialog;
class CWWidgetCustomGame;
class CWWidgetGameRoomPages;
class CWWidgetGroupMatchPages;
class CWWidgetHeroPresentation;
class CWWidgetQuickLaunch;
class CWWidgetRoomList;
class CWWidgetStrategyChat;
class CWWidgetTeamHint;
class CWWidgetTrainingCamp;
class LobbyBottomMenuBar;

// GUI thread.
class ViewMainPages : public ViewLayer
{
    Q_OBJECT
public:
    struct Form
    {
        QStackedWidget* mainStackPages = nullptr;
        CWWidgetQuickLaunch* cwLobbyHeadLaunch = nullptr;
        QWidget* matchTeamPage = nullptr;
        CWWidgetGroupMatchPages* matchTeamPages = nullptr;
        QWidget* gameRoomPage = nullptr;
        CWWidgetGameRoomPages* cwLobbyGameRoom = nullptr;
        QWidget* trainingCampPage = nullptr;
        CWWidgetTrainingCamp* trainingCamp = nullptr;
        QWidget* heroSelectPage = nullptr;
        CWWidgetHeroPresentation* cwHeroPresentation = nullptr;
        CWWidgetStrategyChat* cwStrategyTalk = nullptr;
        QWidget* statisiticInfoPage = nullptr;
        CWWidgetNavTabBarStat* cwStatTabNav = nullptr;
        CWWidgetCountdown* countdown = nullptr;
        LobbyBottomMenuBar* buttomMenu = nullptr;
        CWWidgetTeamHint* teamHint = nullptr;
        CWLobbyMenuBar* menuBar = nullptr;
        CWAnimatedSpriteSheet* logo = nullptr;
        QWidget* topright = nullptr;
        QWidget* container = nullptr;
        CWSimpleButton* btnShop = nullptr;
        CWSimpleButton* btnDeposit = nullptr;
        CWSimpleButton* btnTask = nullptr;
        QWidget* disableMaskRight = nullptr;
    };

    explicit ViewMainPages(QWidget* parent = nullptr);
    ~ViewMainPages() override;

    void onLobbyStateChanged(int state) override;

    void showMatchTeamPage();
    void showGameRoomPage();
    void showStatisticsPage();
    void showHeroSelectPage();
    void requestTrainingCampPage();
    void showGameRoom(int asInvitee, boost::shared_ptr<void> roomPacket);
    void setPagesVisible(bool visible);
    void setMaskVisible(bool visible);
    bool pagesVisible() const { return pagesVisible_; }
    bool maskVisible() const { return maskVisible_; }
    bool queueActive() const { return queueActive_; }
    int currentPage() const { return currentPage_; }
    void switchPage(int index);

    // The pages behind the hall are made on first use (the form holds null until then).
    CWWidgetCustomGame* customGamePage() const;
    CWWidgetRoomList* roomListPage() const;
    CWWidgetGroupMatchPages* matchTeamPages() const;
    CWWidgetHeroPresentation* heroPresentation() const;
    CWWidgetStrategyChat* strategyChat() const;
    // The queue's small count-down and the page hint, made on first use (the first queue, the
    // first page that hints): until then they are hidden and hold nothing.
    CWWidgetCountdown* countdown();
    CWWidgetTeamHint* teamHint();
    const Form& form() const { return ui_; }

    void onCountDownShown();
    void onCountDownUpdate(unsigned int queueTime, unsigned int elapsed);
    void onCountDownHidden();

signals:
    void signalMainPagesChanges();

public slots:
    void clickMainHall();
    void onRechargeClick();
    void onTrainingCampLevelStatusReturn();

private:
    void updateMenuBar();
    void showFrame(bool show);
    CWWidgetCountdownDialog* getCountdownDialog();
    CWWidgetGroupMatchPages* ensureMatchTeamPages();
    CWWidgetGameRoomPages* ensureGameRoomPages();
    CWWidgetTrainingCamp* ensureTrainingCamp();
    void ensureHeroSelectPage();
    CWWidgetNavTabBarStat* ensureStatisticsPage();
    // The match-statistics page is left: a reward sequence under way ends.
    void leaveStatisticsPage();

    Form ui_;
    int currentPage_ = 0;
    bool queueActive_ = false;
    bool pagesVisible_ = true;
    bool trainingRequested_ = false;
    bool maskVisible_ = false;
    std::vector<boost::signals2::scoped_connection> connections_;
};
