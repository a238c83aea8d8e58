/*
 * Builds the lobby's layers, each inside its own container, and decides which of them are seen. A
 * change of lobby state is passed to each layer that exists, and page requests go on to the main
 * pages, some after setting the state first. Layers 1 to 6 take turns with the main pages: a layer
 * signals that it opened or closed, its slot closes higher ones where needed, and setLayerShown
 * hides what lies beneath or brings the next open one back. The tutorial pages are made on demand
 * and can be deleted early.
 */
#include "View/ViewManager.h"

#include "Msg/Lobby.h"
#include "UI/Profile/CWWidgetUserData.h"
#include "UI/MatchStats/CWWidgetBattleInUserData.h"
#include "UI/Message/MessageDisplayManager.h"
#include "UI/Tut/CWWidgetTutPages.h"
#include "UiMsg.h"
#include "Controllers/MouseMaskKeeper.h"
#include "View/ViewHeroIntroduction.h"
#include "View/ViewHeroPickingReadyTimer.h"
#include "View/ViewLobbyBackground.h"
#include "View/ViewMainPages.h"
#include "View/ViewMenuPages.h"
#include "View/ViewSystemOperation.h"
#include "View/ViewWholeScreenEffect.h"

#include <QWidget>
#include <boost/bind/bind.hpp>

ViewManager::ViewManager(QWidget* mainWindow)
    : QObject(nullptr)
{
    // Qt puts later siblings above earlier ones, so creating the boxes in index order puts 16 on
    // top and 0 at the bottom. Some hold no layer: entries 8 to 11 and 16 of layers_ stay null,
    // and 12 is null until the tutorial is asked for, so loops over layers_ must test each entry.
    for (int i = 0; i < kCount; ++i) {
        QWidget* box = new QWidget(mainWindow);
        box->setObjectName(QString("viewContainer%1").arg(i));
        // In place of transparency for the mouse (which would also hide the controls inside):
        // the container catches the mouse only where its visible content is.
        new MouseMaskKeeper(box);
        box->setGeometry(0, 0, 1280, 730);
        box->show();
        containers_[i] = box;
    }

    layers_[Background] = new ViewLobbyBackground(containers_[Background]);

    ViewMainPages* pages = new ViewMainPages(containers_[MainPages]);
    layers_[MainPages] = pages;
    connect(pages, SIGNAL(signalMainPagesChanges()), this, SLOT(onMainPagesChanges()));

    layers_[SystemOperation] = new ViewSystemOperation(containers_[SystemOperation]);
    layers_[HeroPickReadyTimer] = new ViewHeroPickingReadyTimer(containers_[HeroPickReadyTimer]);
    layers_[WholeScreenEffect] = new ViewWholeScreenEffect(containers_[WholeScreenEffect]);

    ViewMenuPages* menu = new ViewMenuPages(containers_[MenuPages]);
    layers_[MenuPages] = menu;
    connect(menu, SIGNAL(showMenuPageSignal(bool)), this, SLOT(onMenuPageShow(bool)));

    CWWidgetUserData* ownData = new CWWidgetUserData(containers_[OwnUserData]);
    ownData->setViewMode(1);
    // Hidden before the connect below, so nothing this first hide may emit reaches a slot while
    // later layers are still null.
    ownData->hide();
    connect(ownData, SIGNAL(showUserInfoSignal(bool)), this, SLOT(onUserInfoPageShow(bool)));
    layers_[OwnUserData] = ownData;

    CWWidgetBattleInUserData* ownStat = new CWWidgetBattleInUserData(containers_[OwnStatInUserData]);
    ownStat->setMode(1);
    ownStat->hide();
    connect(ownStat, SIGNAL(showStatInUserInfoSignal(bool)), this, SLOT(onStatInUserInfoPageShow(bool)));
    layers_[OwnStatInUserData] = ownStat;

    CWWidgetUserData* otherData = new CWWidgetUserData(containers_[OtherUserData]);
    otherData->setViewMode(2);
    otherData->hide();
    connect(otherData, SIGNAL(showUserInfoSignal(bool)), this, SLOT(onOtherUserInfoPageShow(bool)));
    layers_[OtherUserData] = otherData;

    CWWidgetBattleInUserData* otherStat = new CWWidgetBattleInUserData(containers_[OtherStatInUserData]);
    otherStat->setMode(2);
    otherStat->hide();
    connect(otherStat, SIGNAL(showStatInUserInfoSignal(bool)), this, SLOT(onOtherStatInUserInfoPageShow(bool)));
    layers_[OtherStatInUserData] = otherStat;

    ViewHeroIntroduction* intro = new ViewHeroIntroduction(containers_[HeroIntroduction]);
    connect(intro, SIGNAL(showHeroIntroductionSignal(bool)), this, SLOT(onHeroIntroductionPageShow(bool)));
    intro->hide();
    layers_[HeroIntroduction] = intro;

    // Tracked: the connection ends with the manager.
    UiMsg::Teamfinder_ShowCountDown_Notify.connect(
        boost::bind(&ViewManager::onStartCountDown, this));
}

// Each layer goes before the container it was built in. The other way round, the container would
// delete its child first and leave layers_ with a dangling pointer. Deleting a null entry does
// nothing, so empty ones need no test.
ViewManager::~ViewManager()
{
    for (int i = 0; i < kCount; ++i) {
        delete layers_[i];
        layers_[i] = nullptr;
        delete containers_[i];
        containers_[i] = nullptr;
    }
}

// Null for an index out of range, but also for a valid one without a layer: getLayer(8) gives null
// although container(8) exists.
ViewLayer* ViewManager::getLayer(int index) const
{
    return index >= 0 && index < kCount ? layers_[index] : nullptr;
}

QWidget* ViewManager::container(int index) const
{
    return index >= 0 && index < kCount ? containers_[index] : nullptr;
}

ViewMainPages* ViewManager::mainPages() const
{
    return static_cast<ViewMainPages*>(layers_[MainPages]);
}

ViewLobbyBackground* ViewManager::background() const
{
    return static_cast<ViewLobbyBackground*>(layers_[Background]);
}

ViewSystemOperation* ViewManager::systemOperation() const
{
    return static_cast<ViewSystemOperation*>(layers_[SystemOperation]);
}

// Creates the pages if there are none; tutorialPages() only looks. New pages are not told the
// current lobby state, they hear of the next change.
CWWidgetTutPages* ViewManager::getTutorialPages()
{
    if (!layers_[TutorialPages]) {
        CWWidgetTutPages* tut = new CWWidgetTutPages(containers_[TutorialPages], tutorialProgressFile_);
        layers_[TutorialPages] = tut;
        connect(tut, SIGNAL(showLobbyForTutorial()), this, SLOT(onShowLobbyForTutorial()));
        connect(tut, SIGNAL(finish()), this, SLOT(onTutorialFinish()));
    }
    return static_cast<CWWidgetTutPages*>(layers_[TutorialPages]);
}

CWWidgetTutPages* ViewManager::tutorialPages() const
{
    return static_cast<CWWidgetTutPages*>(layers_[TutorialPages]);
}

void ViewManager::deleteTutorialPages()
{
    if (!layers_[TutorialPages])
        return;
    // The pages may be in the middle of emitting the signal that brought us here.
    ViewLayer* tut = layers_[TutorialPages];
    // Cleared first, so getTutorialPages makes a new set even while the old one still waits for
    // deletion. The old one is hidden and disconnected because it lives on until the event loop
    // runs.
    layers_[TutorialPages] = nullptr;
    tut->hide();
    tut->disconnect(this);
    tut->deleteLater();
}

CWAnimatedProductReward* ViewManager::getProductRewardAnimation() const
{
    return static_cast<ViewWholeScreenEffect*>(layers_[WholeScreenEffect])->productReward();
}

CWWidgetCustomGame* ViewManager::customGamePage() const { return mainPages()->customGamePage(); }
CWWidgetRoomList* ViewManager::roomListPage() const { return mainPages()->roomListPage(); }
CWWidgetGroupMatchPages* ViewManager::matchTeamPages() const { return mainPages()->matchTeamPages(); }
CWWidgetHeroPresentation* ViewManager::heroPresentation() const { return mainPages()->heroPresentation(); }
CWWidgetStrategyChat* ViewManager::strategyChat() const { return mainPages()->strategyChat(); }

// Setting the same state again does nothing, so layers react to changes only. The new state is
// stored before they are told, so a layer that asks for it, or sets it again, during the round
// meets the new value.
void ViewManager::setLobbyState(int state)
{
    if (state == lobbyState_)
        return;
    lobbyState_ = state;
    for (int i = 0; i < kCount; ++i) {
        if (layers_[i])
            layers_[i]->onLobbyStateChanged(state);
    }
}

// The main pages are hidden as a whole here, which differs from setPagesVisible. enterLobbyState,
// onShowLobbyForTutorial and onTutorialFinish show them again.
void ViewManager::enterTutorialState()
{
    setLobbyState(1);
    mainPages()->hide();
}

void ViewManager::enterLobbyState()
{
    setLobbyState(2);
    mainPages()->show();
}

void ViewManager::enterHeroPickState()
{
    setLobbyState(3);
}

void ViewManager::enterAfterGameState()
{
    setLobbyState(4);
}

// Goes to the home page through the same slot as a click on the hall, but does not itself call
// show() on the main pages as enterLobbyState does.
void ViewManager::showMainHall()
{
    setLobbyState(2);
    mainPages()->clickMainHall();
}

void ViewManager::showTeamPage()
{
    mainPages()->showMatchTeamPage();
}

void ViewManager::showGameRoomPage()
{
    setLobbyState(2);
    mainPages()->showGameRoomPage();
}

void ViewManager::showTrainingCampPage()
{
    setLobbyState(2);
    mainPages()->requestTrainingCampPage();
}

// Like showTeamPage, leaves the lobby state as it is; after enterAfterGameState it stays 4 until
// another call changes it.
void ViewManager::showStatisticsPage()
{
    mainPages()->showStatisticsPage();
}

void ViewManager::showGameRoom(int asInvitee, boost::shared_ptr<void> roomPacket)
{
    setLobbyState(2);
    mainPages()->showGameRoom(asInvitee, roomPacket);
}

// Leaves the other player's data and statistics open. These four layers exist from the constructor
// on, so no null test is needed.
void ViewManager::closeOwnLayers()
{
    layers_[HeroIntroduction]->closeLayer();
    layers_[MenuPages]->closeLayer();
    layers_[OwnUserData]->closeLayer();
    layers_[OwnStatInUserData]->closeLayer();
}

// Stops at HeroIntroduction, so the main pages and everything stacked over them are out of reach.
// With Background as index it covers layers 1 to 6.
void ViewManager::closeLayersAbove(int index)
{
    for (int k = index + 1; k <= HeroIntroduction; ++k) {
        if (layers_[k] && layers_[k]->isLayerShown())
            layers_[k]->closeLayer();
    }
}

// Keeps one of the layers 1 to 6 in view. If the menu (1) is open and own data (2) opens, the
// pages and container 1 are hidden; when 2 closes, the search down finds 1 still open and shows
// its container, and the pages stay hidden. When 1 closes too, nothing is left and the pages
// return. Both loops end at 1, so the background is never hidden here.
void ViewManager::setLayerShown(int index, bool show)
{
    if (show) {
        // Container 7 lies above these layers, so its pages must give way or they would cover the
        // one being opened.
        mainPages()->setPagesVisible(false);
        for (int k = index - 1; k >= 1; --k)
            containers_[k]->hide();
        containers_[index]->show();
        return;
    }
    for (int k = index - 1; k >= 1; --k) {
        // The layer is asked, not its container, because the container of an open layer may have
        // been hidden by a higher one.
        if (layers_[k] && layers_[k]->isLayerShown()) {
            containers_[k]->show();
            return;
        }
    }
    mainPages()->setPagesVisible(true);
}

// Besides the usual switch, the introduction also hides the pop-ups and the background's flash and
// masks the bottom and the main frame; closing it reverses each of these.
void ViewManager::onHeroIntroductionPageShow(bool show)
{
    containers_[Popups]->setVisible(!show);
    systemOperation()->setBottomMaskVisible(show);
    mainPages()->setMaskVisible(show);
    background()->setFlashVisible(!show);
    setLayerShown(HeroIntroduction, show);
}

void ViewManager::onUserInfoPageShow(bool show)
{
    if (show)
        closeLayersAbove(OwnUserData);
    setLayerShown(OwnUserData, show);
}

void ViewManager::onOtherUserInfoPageShow(bool show)
{
    if (show)
        closeLayersAbove(OtherUserData);
    setLayerShown(OtherUserData, show);
}

// Closes the layers above in both directions, so data or statistics opened over the menu do not
// outlast it. The user data slots do this only on opening.
void ViewManager::onMenuPageShow(bool show)
{
    closeLayersAbove(MenuPages);
    setLayerShown(MenuPages, show);
}

void ViewManager::onStatInUserInfoPageShow(bool show)
{
    setLayerShown(OwnStatInUserData, show);
}

void ViewManager::onOtherStatInUserInfoPageShow(bool show)
{
    setLayerShown(OtherStatInUserData, show);
}

// A change to the home page leaves open layers alone; any other page closes layers 1 to 6, which
// would otherwise keep it hidden.
void ViewManager::onMainPagesChanges()
{
    if (mainPages() && mainPages()->currentPage() == 0)
        return;
    closeLayersAbove(Background);
}

void ViewManager::onShowLobbyForTutorial()
{
    mainPages()->show();
    if (layers_[SystemOperation])
        systemOperation()->showLeftBottom();
}

// Runs inside a signal of the tutorial pages, so they are deleted last and only by deleteLater.
// The lobby is already in state 2 and visible before the finish message goes out.
void ViewManager::onTutorialFinish()
{
    MessageDisplayManager::getInstance().setTutorialHold(false);
    setLobbyState(2);
    mainPages()->show();
    Msg::Lobby::UITutorial_Finish_Invoke(std::string(__FILE__), __LINE__, std::string("ViewManager::onTutorialFinish"));
    deleteTutorialPages();
}

// Brings the player home from whatever page is open. The constructor connects this with
// boost::bind, which lets signals2 see the trackable object; a lambda holding this would not be
// tracked and could be called after the manager is gone.
void ViewManager::onStartCountDown()
{
    setLobbyState(2);
    mainPages()->clickMainHall();
}
