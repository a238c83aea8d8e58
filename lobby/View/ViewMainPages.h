#pragma once
// Layer 7, the lobby's working area: the stack of six pages (0 home, 1 team, 2 game room,
// 3 training camp, 4 hero pick, 5 match statistics) and the frame around them. The pages and the
// frame join with the main pages' own work; here are the page switch and the calls the view
// manager makes.
#include "View/ViewLayer.h"

#include <boost/shared_ptr.hpp>

class CWWidgetCustomGame;
class CWWidgetRoomList;
class CWWidgetGroupMatchPages;
class CWWidgetHeroPresentation;
class CWWidgetStrategyChat;

// GUI thread.
class ViewMainPages : public ViewLayer
{
    Q_OBJECT
public:
    explicit ViewMainPages(QWidget* parent = nullptr);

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
    int currentPage() const { return currentPage_; }
    void switchPage(int index);

    CWWidgetCustomGame* customGamePage() const { return nullptr; }
    CWWidgetRoomList* roomListPage() const { return nullptr; }
    CWWidgetGroupMatchPages* matchTeamPages() const { return nullptr; }
    CWWidgetHeroPresentation* heroPresentation() const { return nullptr; }
    CWWidgetStrategyChat* strategyChat() const { return nullptr; }

signals:
    void signalMainPagesChanges();

public slots:
    void clickMainHall();
    void onRechargeClick();
    void onTrainingCampLevelStatusReturn();

private:
    int currentPage_ = 0;
    bool pagesVisible_ = true;
    bool maskVisible_ = false;
};
