#pragma once
// The stack of seventeen full-window containers over the main window, the layers in them and the
// lobby state they share (0 none yet, 1 tutorial, 2 lobby, 3 hero picking, 4 game running).
// The index of a container is its stacking order.
#include <QObject>
#include <boost/shared_ptr.hpp>
#include <boost/signals2/trackable.hpp>
#include <string>

class QWidget;
class ViewLayer;
class ViewMainPages;
class ViewLobbyBackground;
class ViewSystemOperation;
class CWWidgetTutPages;
class CWAnimatedProductReward;
class CWWidgetCustomGame;
class CWWidgetRoomList;
class CWWidgetGroupMatchPages;
class CWWidgetHeroPresentation;
class CWWidgetStrategyChat;

// GUI thread. Owned by the main window.
class ViewManager : public QObject, public boost::signals2::trackable
{
    Q_OBJECT
public:
    static const int kCount = 17;
    enum Index {
        Background = 0,
        MenuPages = 1,
        OwnUserData = 2,
        OwnStatInUserData = 3,
        OtherUserData = 4,
        OtherStatInUserData = 5,
        HeroIntroduction = 6,
        MainPages = 7,
        Popups = 8,
        MaskContainer = 10,
        ChatContainer = 11,
        TutorialPages = 12,
        SystemOperation = 13,
        HeroPickReadyTimer = 14,
        WholeScreenEffect = 15,
    };

    explicit ViewManager(QWidget* mainWindow);
    ~ViewManager() override;

    ViewLayer* getLayer(int index) const;
    QWidget* container(int index) const;
    QWidget* popupContainer() const { return containers_[Popups]; }
    QWidget* maskContainer() const { return containers_[MaskContainer]; }
    QWidget* chatContainer() const { return containers_[ChatContainer]; }

    // The progress file of the tutorial pages made from now on; empty (the default): the pages'
    // own, beside the program.
    void setTutorialProgressFile(const std::wstring& path) { tutorialProgressFile_ = path; }
    CWWidgetTutPages* getTutorialPages();
    CWWidgetTutPages* tutorialPages() const;
    void deleteTutorialPages();
    CWAnimatedProductReward* getProductRewardAnimation() const;

    CWWidgetCustomGame* customGamePage() const;
    CWWidgetRoomList* roomListPage() const;
    CWWidgetGroupMatchPages* matchTeamPages() const;
    CWWidgetHeroPresentation* heroPresentation() const;
    CWWidgetStrategyChat* strategyChat() const;

    int lobbyState() const { return lobbyState_; }
    void setLobbyState(int state);
    void enterTutorialState();
    void enterLobbyState();
    void enterHeroPickState();
    void enterAfterGameState();
    void showMainHall();
    void showTeamPage();
    void showGameRoomPage();
    void showTrainingCampPage();
    void showStatisticsPage();
    void showGameRoom(int asInvitee, boost::shared_ptr<void> roomPacket);
    void closeOwnLayers();

public slots:
    void onHeroIntroductionPageShow(bool show);
    void onUserInfoPageShow(bool show);
    void onOtherUserInfoPageShow(bool show);
    void onMenuPageShow(bool show);
    void onStatInUserInfoPageShow(bool show);
    void onOtherStatInUserInfoPageShow(bool show);
    void onMainPagesChanges();
    void onShowLobbyForTutorial();
    void onTutorialFinish();
    void onStartCountDown();

private:
    friend struct ViewManagerTestAccess;
    ViewMainPages* mainPages() const;
    ViewLobbyBackground* background() const;
    ViewSystemOperation* systemOperation() const;
    void closeLayersAbove(int index);
    void setLayerShown(int index, bool show);

    QWidget* containers_[kCount] = {};
    ViewLayer* layers_[kCount] = {};
    int lobbyState_ = 0;
    std::wstring tutorialProgressFile_;
};
