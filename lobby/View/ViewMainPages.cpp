/*
 * Holds the lobby's main pages in one stack, with the menu bars, logo and shortcuts laid over it,
 * and keeps these in step with the current page and the match queue. Page changes go through
 * switchPage or clickMainHall, which update currentPage_, the stack and the menu bar together and
 * then emit signalMainPagesChanges. Pages behind the hall start as empty frames that the ensure
 * methods fill on first use, so code needing their content must go through those methods or the
 * accessors built on them. Queue notices drive a small countdown and a large dialog, one or the
 * other according to a saved option.
 */
#include "View/ViewMainPages.h"

#include "Controllers/UISignals.h"
#include "DataPool/LogicState.h"
#include "Services/UISvcAccess.h"
#include "Services/UISvcTCampProgress.h"
#include "Services/UISvcTeamFinder.h"
#include "SingletonT.h"
#include "UI/Toolkit/CWAnimatedSpriteSheet.h"
#include "UI/Window/CWLobbyMenuBar.h"
#include "UI/Toolkit/CWSimpleButton.h"
#include "Data/MatchStatStructure.h"
#include "Data/PlayerRole.h"
#include "UI/HeroPick/CWWidgetHeroPresentation.h"
#include "UI/HeroPick/CWWidgetStrategyChat.h"
#include "UI/MatchStats/CWWidgetNavTabBarStat.h"
#include "UI/TMM/CWWidgetCountdown.h"
#include "UI/TMM/CWWidgetCustomGame.h"
#include "UI/TMM/CWWidgetGroupMatch.h"
#include "UI/TMM/CWWidgetGroupMatchPages.h"
#include "UI/Window/CWWidgetGameRoom.h"
#include "UI/Window/CWWidgetGameRoomPages.h"
#include "UI/Window/CWWidgetQuickLaunch.h"
#include "UI/Window/CWWidgetTeamHint.h"
#include "UI/Window/CWWidgetTrainingCamp.h"
#include "UI/Window/LobbyBottomMenuBar.h"
#include "UI/Toolkit/UICommonFun.h"
#include "UI/Toolkit/StyleSheetUrl.h"
#include "UiMsg.h"
#include "UI/Window/FrameHost.h"
#include "View/FrameParts.h"
#include "View/ViewWholeScreenEffect.h"
#include "config/NetConfig.h"
#include "config/OptionsConfig.h"

#include <QCoreApplication>
#include <QStackedWidget>

namespace {

// The widget has no parent yet; addWidget gives it to the stack, which then owns it. A null style
// leaves the style sheet unset.
QWidget* page(const char* name, const char* style)
{
    QWidget* w = new QWidget();
    w->setObjectName(name);
    if (style)
        w->setStyleSheet(style);
    return w;
}

CWSimpleButton* shortcut(QWidget* parent, const char* name, int x, const char* picture)
{
    CWSimpleButton* b = new CWSimpleButton(parent);
    b->setObjectName(name);
    // The buttons are 73 wide but placed 70 apart, so neighbours overlap by 3 pixels; the last one
    // ends at 140 + 73 = 213, inside the 221 wide container.
    b->setGeometry(x, 8, 73, 24);
    b->setStyleSheet("border-image: " + styleSheetUrl(picture) + ";");
    return b;
}

// A page made while its frame is on screen is shown with it; one made behind stays hidden with it.
template <class W>
W* pageContent(W* w, QWidget* frame, const char* name, const QRect& geometry)
{
    w->setObjectName(name);
    w->setGeometry(geometry);
    // Qt shows children along with their parent only at the moment the parent is shown; a child
    // added to a frame already on screen stays hidden until its own show().
    if (frame->isVisible())
        w->show();
    return w;
}

bool countdownMinimized()
{
    return SingletonT<config::OptionsConfig>::getInstance()->getTMMCountdownMinimized();
}

} // namespace

ViewMainPages::ViewMainPages(QWidget* parent)
    : ViewLayer(parent)
{
    Form& f = ui_;
    setObjectName("ViewMainPages");
    f.mainStackPages = new QStackedWidget(this);
    f.mainStackPages->setObjectName("mainStackPages");
    f.mainStackPages->setGeometry(0, 0, 1280, 730);
    f.mainStackPages->setStyleSheet("\n          #mainPages{background:transparent;}\n        ");
    // Every page is made inside the stack (a filled page moved in would have all its widgets
    // polished again).
    f.cwLobbyHeadLaunch = new CWWidgetQuickLaunch(f.mainStackPages);
    f.cwLobbyHeadLaunch->setObjectName("cwLobbyHeadLaunch");
    // The order of the addWidget calls fixes the page numbers used throughout: 0 hall, 1 match
    // team, 2 game room, 3 training camp, 4 hero selection, 5 statistics. A page inserted in
    // between would shift the numbers given to switchPage and tested against currentPage_.
    f.mainStackPages->addWidget(f.cwLobbyHeadLaunch);
    // The pages behind the hall are empty frames here: their content is made the first time the
    // page (or a notice for it) is asked for, so start-up pays only for the hall.
    f.matchTeamPage = page("matchTeamPage", "");
    f.mainStackPages->addWidget(f.matchTeamPage);
    f.gameRoomPage = page("gameRoomPage", "");
    f.mainStackPages->addWidget(f.gameRoomPage);
    f.trainingCampPage = page("trainingCampPage", nullptr);
    f.mainStackPages->addWidget(f.trainingCampPage);
    f.heroSelectPage = page("heroSelectPage", nullptr);
    f.mainStackPages->addWidget(f.heroSelectPage);
    f.statisiticInfoPage = page("statisiticInfoPage", "");
    f.mainStackPages->addWidget(f.statisiticInfoPage);
    // The bars, logo and shortcuts are children of the layer and not of the stack, so they stay in
    // place when the page changes and have to be hidden on their own, as showFrame does for the
    // two bars.
    f.buttomMenu = new LobbyBottomMenuBar(this);
    f.buttomMenu->setObjectName("buttomMenu");
    f.buttomMenu->setGeometry(0, 676, 1280, 54);
    f.menuBar = new CWLobbyMenuBar(this);
    f.menuBar->setObjectName("menuBar");
    f.menuBar->setGeometry(0, 0, 215, 730);
    f.logo = new CWAnimatedSpriteSheet(this);
    f.logo->setObjectName("logo");
    f.logo->setGeometry(576, 20, 128, 68);
    f.topright = new QWidget(this);
    f.topright->setObjectName("topright");
    f.topright->setGeometry(862, 0, 418, 39);
    f.topright->setStyleSheet("#topright\n{\n\tborder-image: url(:/newLauncher/lobby/setup.bg.png);\n}");
    f.container = new QWidget(f.topright);
    f.container->setObjectName("container");
    f.container->setGeometry(110, 0, 221, 39);
    f.container->setStyleSheet("background: transparent;");
    f.btnShop = shortcut(f.container, "btnShop", 0, ":/newLauncher/buttons/store.png");
    f.btnDeposit = shortcut(f.container, "btnDeposit", 70, ":/newLauncher/buttons/deposit.png");
    f.btnTask = shortcut(f.container, "btnTask", 140, ":/newLauncher/buttons/task.png");
    f.disableMaskRight = new QWidget(this);
    f.disableMaskRight->setObjectName("disableMaskRight");
    f.disableMaskRight->setGeometry(862, 0, 418, 39);
    f.disableMaskRight->setStyleSheet("border-image: url(:/newLauncher/lobby/disable_mask.png);\n");
    // Each raise() puts its widget on top of the ones before, so this order is the stacking from
    // bottom to top. The disabling mask has to come last to cover the shortcuts. The countdown and
    // team hint, made later, place themselves relative to the menu bar and the mask.
    f.mainStackPages->raise();
    f.buttomMenu->raise();
    f.menuBar->raise();
    f.logo->raise();
    f.topright->raise();
    f.disableMaskRight->raise();
    setWindowTitle(QCoreApplication::translate("ViewMainPages", "ViewMainPages"));
    QMetaObject::connectSlotsByName(this);

    f.mainStackPages->setCurrentIndex(0);
    f.logo->loadSheet(":/newLauncher/lobby/logo.png");
    f.logo->setFrameSize(128, 68);
    f.logo->setFrameRange(0, 32);
    f.logo->setSlowInterval(2000);
    f.logo->start();
    f.btnShop->applyPreset(0, 1);
    f.btnTask->applyPreset(0, 1);
    f.btnDeposit->applyPreset(0, 1);
    UISignals* hub = UISignals::instance();
    connect(f.btnShop, SIGNAL(clicked()), hub, SLOT(showShopPage()));
    connect(f.btnDeposit, SIGNAL(clicked()), this, SLOT(onRechargeClick()));
    connect(f.btnTask, SIGNAL(clicked()), hub, SLOT(slShowTaskPage()));
    // topright and container stay open to the mouse (transparency would hide the three buttons
    // inside them too); the container's mask lets the empty parts through.
    f.disableMaskRight->hide();
    connect(hub, SIGNAL(showLobbyPageSig()), this, SLOT(clickMainHall()));

    // The signal library cannot see the this captured in a lambda, so the trackable base of
    // ViewLayer does not cut these connections; they are kept in connections_ instead.
    connections_.emplace_back(UiMsg::Teamfinder_ShowCountDown_Notify.connect([this] { onCountDownShown(); }));
    connections_.emplace_back(UiMsg::Teamfinder_CountDownUpdate_Notify.connect(
        [this](unsigned int queueTime, unsigned int elapsed) { onCountDownUpdate(queueTime, elapsed); }));
    connections_.emplace_back(UiMsg::Teamfinder_HideCountDown_Notify.connect([this] { onCountDownHidden(); }));
    connections_.emplace_back(UiMsg::TrainingLevel_Return_Notify.connect([this] { onTrainingCampLevelStatusReturn(); }));
}

ViewMainPages::~ViewMainPages() = default;

// Makes the content on the first call and returns the same widget afterwards. It does not switch
// to the page, so a notice can fill the content while another page is showing.
CWWidgetGroupMatchPages* ViewMainPages::ensureMatchTeamPages()
{
    Form& f = ui_;
    if (!f.matchTeamPages)
        f.matchTeamPages = pageContent(new CWWidgetGroupMatchPages(f.matchTeamPage), f.matchTeamPage, "matchTeamPages",
                                       QRect(0, 0, 1280, 795));
    return f.matchTeamPages;
}

CWWidgetGameRoomPages* ViewMainPages::ensureGameRoomPages()
{
    Form& f = ui_;
    if (!f.cwLobbyGameRoom)
        f.cwLobbyGameRoom = pageContent(new CWWidgetGameRoomPages(f.gameRoomPage), f.gameRoomPage, "cwLobbyGameRoom",
                                        QRect(0, 100, 1280, 630));
    return f.cwLobbyGameRoom;
}

CWWidgetTrainingCamp* ViewMainPages::ensureTrainingCamp()
{
    Form& f = ui_;
    if (!f.trainingCamp)
        f.trainingCamp = pageContent(new CWWidgetTrainingCamp(f.trainingCampPage), f.trainingCampPage, "trainingCamp",
                                     QRect(0, 0, 1280, 730));
    return f.trainingCamp;
}

void ViewMainPages::ensureHeroSelectPage()
{
    Form& f = ui_;
    // The presentation and the chat are always made together, so testing the first one answers for
    // both.
    if (f.cwHeroPresentation)
        return;
    f.cwHeroPresentation = pageContent(new CWWidgetHeroPresentation(f.heroSelectPage), f.heroSelectPage,
                                       "cwHeroPresentation", QRect(0, 0, 1280, 730));
    f.cwStrategyTalk = pageContent(new CWWidgetStrategyChat(f.heroSelectPage), f.heroSelectPage, "cwStrategyTalk",
                                   QRect(25, 690, 366, 26));
    // Both fill parts of the same frame; the chat line is raised last so that the full-size
    // presentation does not cover it.
    f.cwHeroPresentation->raise();
    f.cwStrategyTalk->raise();
    // The user's choices go straight from the widgets to the frame's slot object. The connections
    // are made once, here, because this part runs once; repeating them would deliver each choice
    // twice.
    if (FrameParts* ui = FrameHost::installedParts()) {
        connect(f.cwHeroPresentation, &CWWidgetHeroPresentation::heroLabelSelection, &ui->slotsHeroPickWindow_,
                &SlotsHeroPickWindow::on_HeroLabelSelection);
        connect(f.cwHeroPresentation, &CWWidgetHeroPresentation::skinSelectionFinish, &ui->slotsHeroPickWindow_,
                &SlotsHeroPickWindow::on_SkinSelectionFinished);
        connect(f.cwStrategyTalk, &CWWidgetStrategyChat::StrategyChatSend, &ui->slotsHeroPickWindow_,
                &SlotsHeroPickWindow::on_StrategyChatSend);
    }
    // A hero recommended on the page goes directly to the chat line, without passing through the
    // controller.
    connect(f.cwHeroPresentation, &CWWidgetHeroPresentation::heroRecommand, f.cwStrategyTalk,
            &CWWidgetStrategyChat::showRecommandHeroOnTalk);
}

CWWidgetNavTabBarStat* ViewMainPages::ensureStatisticsPage()
{
    Form& f = ui_;
    if (!f.cwStatTabNav)
        f.cwStatTabNav = pageContent(new CWWidgetNavTabBarStat(f.statisiticInfoPage), f.statisiticInfoPage,
                                     "cwStatTabNav", QRect(0, 0, 1280, 730));
    return f.cwStatTabNav;
}

// The adapters reach a page through these: a notice for a page not made yet makes it, so none is lost.
CWWidgetGroupMatchPages* ViewMainPages::matchTeamPages() const
{
    // Const for the callers, yet the first call may build widgets; the cast is needed because the
    // ensure methods change ui_.
    return const_cast<ViewMainPages*>(this)->ensureMatchTeamPages();
}

CWWidgetHeroPresentation* ViewMainPages::heroPresentation() const
{
    const_cast<ViewMainPages*>(this)->ensureHeroSelectPage();
    return ui_.cwHeroPresentation;
}

CWWidgetStrategyChat* ViewMainPages::strategyChat() const
{
    const_cast<ViewMainPages*>(this)->ensureHeroSelectPage();
    return ui_.cwStrategyTalk;
}

CWWidgetCustomGame* ViewMainPages::customGamePage() const
{
    return const_cast<ViewMainPages*>(this)->ensureGameRoomPages()->customGame();
}

CWWidgetRoomList* ViewMainPages::roomListPage() const
{
    // Makes the game-room pages if needed and then reaches into the room's form for its list.
    return const_cast<ViewMainPages*>(this)->ensureGameRoomPages()->gameRoom()->form().rooms;
}

void ViewMainPages::showFrame(bool show)
{
    ui_.buttomMenu->setVisible(show);
    ui_.menuBar->setVisible(show);
}

void ViewMainPages::leaveStatisticsPage()
{
    // The page stays for the next match, which fills it anew; a reward sequence cut short by the
    // leave lets the pop-ups it held go, as its end would have.
    if (ui_.cwStatTabNav)
        ui_.cwStatTabNav->leave();
}

void ViewMainPages::switchPage(int index)
{
    // Asking for the current page does nothing, so neither the statistics page is left nor the
    // change signal sent for a page that stays.
    if (index == currentPage_)
        return;
    // Tested before currentPage_ is overwritten, since afterwards the page being left is no longer
    // known.
    if (currentPage_ == 5)
        leaveStatisticsPage();
    currentPage_ = index;
    ui_.mainStackPages->setCurrentIndex(index);
    // Hero selection, page 4, takes the whole window, so both bars go; each other page brings them
    // back.
    showFrame(index != 4);
    // Has to follow setCurrentIndex and the new currentPage_: it reads the hall's visibility from
    // the stack and the page number for the lock.
    updateMenuBar();
    emit signalMainPagesChanges();
}

void ViewMainPages::updateMenuBar()
{
    // isVisibleTo asks whether the hall would show if the stack did, so the answer holds even
    // while the window is hidden. It says nothing about the stack itself being hidden, which is
    // why pagesVisible_ is tested too.
    const bool home = pagesVisible_ && ui_.cwLobbyHeadLaunch->isVisibleTo(ui_.mainStackPages);
    ui_.menuBar->setExpanded(home);
    ui_.menuBar->setArrowVisible(!home);
    // The bar is free only on the hall with no queue running; with page 0 and an active queue it
    // is still locked.
    ui_.menuBar->setLocked(currentPage_ != 0 || queueActive_);
}

// Hides or shows the whole stack without changing the current page. The menu bar is expanded only
// if the hall becomes visible; its lock is left alone, since it depends on the page and the queue
// and neither changes here.
void ViewMainPages::setPagesVisible(bool visible)
{
    pagesVisible_ = visible;
    ui_.mainStackPages->setVisible(visible);
    const bool home = visible && ui_.cwLobbyHeadLaunch->isVisibleTo(ui_.mainStackPages);
    ui_.menuBar->setExpanded(home);
    ui_.menuBar->setArrowVisible(!home);
}

void ViewMainPages::setMaskVisible(bool visible)
{
    // One flag covers both parts of the mask: the menu bar draws its own, and the strip at the top
    // right has a separate widget.
    maskVisible_ = visible;
    ui_.menuBar->setMaskVisible(visible);
    ui_.disableMaskRight->setVisible(visible);
}

void ViewMainPages::clickMainHall()
{
    // Done even when the hall is already current, so a sub-page open inside it gives way to its
    // home page and a leftover hint or ready timer is closed.
    ui_.cwLobbyHeadLaunch->showHomePage();
    UISignals::instance()->closeTeamHint();
    UISignals::instance()->hideHeroPickReadyTimer();
    if (currentPage_ != 0) {
        // The same clean-up as in switchPage, needed here because this path sets the page itself.
        if (currentPage_ == 5)
            leaveStatisticsPage();
        currentPage_ = 0;
        ui_.mainStackPages->setCurrentIndex(0);
        showFrame(true);
        updateMenuBar();
        emit signalMainPagesChanges();
    }
    int button = 0;
    // The menu button to mark follows the team finder. Without the service or its flag it is 0;
    // with the flag but no queue flag it is 2. With both set, queue values 0, 1 and 2 give buttons
    // 1, 4 and 3, and other values give 0.
    if (boost::shared_ptr<UISvcTeamFinder> finder = findUISvc<UISvcTeamFinder>(SvcTeamFinder)) {
        if (!finder->getFlag())
            button = 0;
        else if (!finder->isQueueFlagSet())
            button = 2;
        else {
            switch (finder->getQueueValue()) {
            case 0:
                button = 1;
                break;
            case 1:
                button = 4;
                break;
            case 2:
                button = 3;
                break;
            default:
                button = 0;
            }
        }
    }
    ui_.menuBar->selectButton(button);
    // Expanded only if the stack is not hidden within this layer; with the pages hidden by
    // setPagesVisible the bar keeps its state.
    if (ui_.mainStackPages->isVisibleTo(this))
        ui_.menuBar->setExpanded(true);
}

void ViewMainPages::showMatchTeamPage()
{
    // Emptied for the group refresh, then filled from the group as it stands now: an update that
    // came before the page was shown is not waited for again.
    ensureMatchTeamPages()->setPage(0);
    ui_.matchTeamPages->groupMatch()->refresh();
    switchPage(1);
    ui_.menuBar->selectButton(2);
    teamHint()->showStatus(0);
}

void ViewMainPages::showGameRoomPage()
{
    ensureGameRoomPages()->show();
    // Sub-page 0 is the room list side of the game-room page; showGameRoom uses sub-page 1 for a
    // room that was entered.
    ui_.cwLobbyGameRoom->setPage(0);
    teamHint()->showStatus(1);
    switchPage(2);
    ui_.menuBar->selectButton(5);
}

void ViewMainPages::requestTrainingCampPage()
{
    // Only notes the wish and asks for the level status; the page is opened by
    // onTrainingCampLevelStatusReturn when the answer arrives, so it never appears with levels not
    // yet fetched. Without the service the request stays noted.
    trainingRequested_ = true;
    if (boost::shared_ptr<UISvcTCampProgress> camp = getUISvcTCampProgress(9))
        camp->requestTrainingLevelStatus();
}

void ViewMainPages::onTrainingCampLevelStatusReturn()
{
    // The status notice can also come when nobody asked for the page; then it must not take the
    // user away from the current one.
    if (!trainingRequested_)
        return;
    ensureTrainingCamp()->refreshAndShow();
    switchPage(3);
    ui_.menuBar->selectButton(6);
    teamHint()->showStatus(2);
    // Cleared after use, so one request opens the page once and later status notices are ignored.
    trainingRequested_ = false;
}

void ViewMainPages::showHeroSelectPage()
{
    ensureHeroSelectPage();
    // The page is prepared for the mode before the switch, so the user does not see the previous
    // layout first.
    ui_.cwHeroPresentation->setupForMode();
    switchPage(4);
}

void ViewMainPages::showStatisticsPage()
{
    // The local shared pointer keeps the record alive while the page reads it through the raw
    // pointer. There may be no record, in which case the page is given null.
    const boost::shared_ptr<Data::MatchStatStructure> record =
        boost::atomic_load(&DataPool::LogicState::matchStatStructure_);
    ensureStatisticsPage()->setMatchStatistics(record.get());
    const boost::shared_ptr<PlayerRole> role = boost::atomic_load(&DataPool::LogicState::role_);
    // Without a role, 0 is passed to the rule that decides about the play-again button.
    ui_.cwStatTabNav->setPlayAgainVisible(playAgainVisible(role ? role->get() : 0));
    switchPage(5);
}

void ViewMainPages::showGameRoom(int asInvitee, boost::shared_ptr<void> roomPacket)
{
    ensureGameRoomPages()->show();
    ui_.cwLobbyGameRoom->setPage(1);
    CWWidgetCustomGame* room = customGamePage();
    if (!room)
        return;
    // Any non-zero asInvitee counts as an invitee. The role is applied before the room packet
    // fills the page, and the switch comes last, so the page appears already filled.
    room->applyRole(asInvitee != 0);
    room->initRoom(roomPacket);
    teamHint()->showStatus(1);
    switchPage(2);
    ui_.menuBar->selectButton(5);
}

void ViewMainPages::onLobbyStateChanged(int state)
{
    // States 1 and 3 take the three shortcut buttons away, and state 3 also opens the hero
    // selection. Each other state only brings the buttons back; it does not leave the
    // hero-selection page, which is left through clickMainHall or another page switch.
    if (state == 1) {
        ui_.container->hide();
    } else if (state == 3) {
        ui_.container->hide();
        showHeroSelectPage();
    } else {
        ui_.container->show();
    }
}

// Made on first use and kept; it starts hidden, so code that merely connects to it or sets its
// time does not bring it on screen.
CWWidgetCountdown* ViewMainPages::countdown()
{
    Form& f = ui_;
    if (!f.countdown) {
        f.countdown = new CWWidgetCountdown(this);
        f.countdown->setObjectName("countdown");
        f.countdown->setGeometry(710, 23, 215, 50);
        // Where it stood when made with the pages: above the bottom bar, under the menu bar.
        f.countdown->stackUnder(f.menuBar);
        f.countdown->hide();
        if (FrameParts* ui = FrameHost::installedParts())
            connect(f.countdown->closeButton(), SIGNAL(clicked()), &ui->slotsMainWindow_,
                    SLOT(on_SoloGame_CloseButton_click()));
    }
    return f.countdown;
}

CWWidgetTeamHint* ViewMainPages::teamHint()
{
    Form& f = ui_;
    if (!f.teamHint) {
        f.teamHint = new CWWidgetTeamHint(this);
        f.teamHint->setObjectName("teamHint");
        // Spans x from 710 to 960 while the top-right strip begins at 862, so the two share 98
        // pixels across, in rows 23 to 39.
        f.teamHint->setGeometry(710, 23, 250, 50);
        // The hint's close button reaches under the top-right strip: the hint lies above it, or
        // the strip would take the button's clicks; the disabling mask stays above both.
        f.teamHint->stackUnder(f.disableMaskRight);
    }
    return f.teamHint;
}

// Finds the large dialog on the effect layer and, the first time, links it with the small
// countdown so that each can be exchanged for the other. Gives null when there is no such layer or
// dialog, and callers have to test for it.
CWWidgetCountdownDialog* ViewMainPages::getCountdownDialog()
{
    // The effect layer is a sibling in the window's stack (container 15).
    QWidget* window = parentWidget() ? parentWidget()->parentWidget() : nullptr;
    ViewWholeScreenEffect* effects = window ? window->findChild<ViewWholeScreenEffect*>() : nullptr;
    if (!effects)
        return nullptr;
    CWWidgetCountdownDialog* dialog = effects->countdownDialog();
    // The flag lives on the dialog and keeps these connections from being made at every call;
    // doubled ones would run each slot twice per click.
    if (dialog && !dialog->connected) {
        connect(countdown(), SIGNAL(btnMaxClickedSig()), dialog, SLOT(zoomInDialog()));
        if (FrameParts* ui = FrameHost::installedParts())
            connect(dialog, SIGNAL(endBtnClickedSig()), &ui->slotsMainWindow_, SLOT(on_SoloGame_CloseButton_click()));
        connect(dialog, SIGNAL(minBtnClickedSig()), countdown(), SLOT(onMinCountdownDialog()));
        dialog->connected = true;
    }
    return dialog;
}

void ViewMainPages::onCountDownShown()
{
    // Set before updateMenuBar below, which locks the menu bar for as long as the queue is active.
    queueActive_ = true;
    CWWidgetCountdownDialog* dialog = getCountdownDialog();
    // The saved option picks the form the user last chose: the small countdown, or the large
    // dialog if it can be found.
    if (countdownMinimized())
        countdown()->showCountdown(true);
    else if (dialog)
        dialog->restoreDialog();
    updateMenuBar();
}

void ViewMainPages::onCountDownUpdate(unsigned int queueTime, unsigned int elapsed)
{
    // The small countdown is kept up to date in both forms, so its time is right when the dialog
    // is minimized into it. The dialog is updated only while it is the chosen form.
    countdown()->setTime(queueTime, elapsed);
    if (countdownMinimized())
        return;
    if (CWWidgetCountdownDialog* dialog = getCountdownDialog())
        dialog->setTime(queueTime, elapsed);
}

void ViewMainPages::onCountDownHidden()
{
    // Cleared first, so the menu-bar updates that follow see no queue and can release the lock.
    queueActive_ = false;
    countdown()->showCountdown(false);
    if (!countdownMinimized()) {
        if (CWWidgetCountdownDialog* dialog = getCountdownDialog())
            dialog->minimizeDialog();
    }
    // The end of the queue leads back to the hall from whichever page is open.
    clickMainHall();
    // Still needed after clickMainHall, which updates the bar only when the page changes: a user
    // already on the hall would otherwise keep a locked menu bar.
    updateMenuBar();
}

void ViewMainPages::onRechargeClick()
{
    // Tolerant parsing lets Qt repair small flaws in the configured address, such as a space,
    // instead of rejecting it.
    openUrl(QUrl(QString::fromStdString(config::NetConfig::getInstance().getRechargeUrl()), QUrl::TolerantMode));
}
