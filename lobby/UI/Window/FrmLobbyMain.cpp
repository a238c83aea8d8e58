/*
 * Runs the lobby's frameless main window: it turns signals from the UISignals hub and the UiMsg
 * and Msg::Lobby notifications into pop-ups, tips, link navigation and page states. Most dialogs
 * are built on first request, kept in a member pointer and then refilled and shown again, so a
 * null pointer means there is none at present. Their answers go to a slot of this window or to the
 * SlotsMainWindow of the installed front object. Containers and page states come from the
 * ViewManager, which has to exist before the signals are connected. Teardown runs the other way:
 * notifications are cut first, the manager goes last.
 */
#include "UI/Window/FrmLobbyMain.h"

#include "Controllers/SlotsMainWindow.h"
#include "Controllers/UISignals.h"
#include "DataPool/LogicState.h"
#include "Data/LevelBonusStructure.h"
#include "Data/NetChatTmmLeaverInfoPacket.h"
#include "Data/ReconnectStructure.h"
#include "Msg/Lobby.h"
#include "SingletonT.h"
#include "Sound/SoundManager.h"
#include "Sound/SoundPlayer.h"
#include "UI/Profile/CWDialogArtifactDonate.h"
#include "UI/Profile/CWDialogArtifactIntro.h"
#include "UI/Toolkit/Dialogs/CWDialogGeneral.h"
#include "UI/Window/CWDialogInviteNotification.h"
#include "UI/Window/CWDialogNotification.h"
#include "UI/Profile/CWWidgetArtifactTip.h"
#include "UI/Message/CWWidgetLevelUp.h"
#include "UI/Window/CWWidgetTrainingCamp.h"
#include "UI/Message/MessageQueue.h"
#include "UI/Tasks/CWWidgetImplementTaskDlg.h"
#include "UI/HeroPick/CWidgetBannedHeroBoard.h"
#include "UI/Store/CWWidgetPurchaseDialog.h"
#include "UI/TMM/CWDialogInvitePlayers.h"
#include "UI/TMM/CWGameRoomDialogs.h"
#include "UI/Toolkit/CWExperienceTooltip.h"
#include "UI/Toolkit/CWHeroProficiencyTips.h"
#include "UI/Toolkit/CWHeroSkillTips.h"
#include "UI/Chat/CWWidgetChatPopup.h"
#include "UI/Chat/CWWidgetChatRelatedPages.h"
#include "Products/HeroProfStructure.h"
#include "UI/Message/MessageDisplayManager.h"
#include "UI/Tut/CWWidgetTutPages.h"
#include "UI/Toolkit/UICommonFun.h"
#include "QtUtils/LinkUrl.h"
#include "UI/Toolkit/UITranslation.h"
#include "UI/Profile/WidgetGameSettings.h"
#include "UILogic.h"
#include "UiMsg.h"
#include "Controllers/IMainWindowAdapter.h"
#include "UI/Window/FrameHost.h"
#include "View/FrameParts.h"
#include "View/ViewManager.h"
#include "config/CommonConfig.h"
#include "config/OptionsConfig.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QUrl>

#include <boost/bind/bind.hpp>
#include <log4cxx/logger.h>

#include <cstdint>
#include <cstring>

using namespace boost::placeholders;

namespace {

// The function-local static looks the logger up on the first call and keeps it for the later ones.
log4cxx::LoggerPtr lobbyMainLogger()
{
    static log4cxx::LoggerPtr l = log4cxx::Logger::getLogger("LobbyUI");
    return l;
}

// The answers of the dialogs go to the lobby's main window slot adapter; without a lobby (a
// window made on its own) there is nobody to answer.
SlotsMainWindow* mainSlots()
{
    // Asked anew on each call, because the installed front object can appear or go while the
    // window lives; callers must test the result for null.
    FrameParts* lobby = FrameHost::installedParts();
    return lobby ? &lobby->slotsMainWindow_ : nullptr;
}

// The dialogs that are kept call this once, when they are built, and not again on later shows. The
// lobby therefore has to be installed before such a dialog is first made for its buttons to reach
// the adapter.
void connectAnswer(CWDialogGeneral* dialog, const char* signal, const char* slot)
{
    if (SlotsMainWindow* answers = mainSlots())
        QObject::connect(dialog, signal, answers, slot);
}

const UITranslation& texts()
{
    return *SingletonT<UITranslation>::getInstance();
}

// The first 32-bit field of a record handed on as an untyped pointer.
bool firstField(const boost::shared_ptr<void>& record, int32_t& value)
{
    if (!record)
        return false;
    // Copying the bytes avoids any demand on the record's alignment or real type. The pointer
    // carries no size, so the caller must know that the record holds at least four bytes.
    std::memcpy(&value, record.get(), sizeof value);
    return true;
}

} // namespace

void FrmLobbyMain::setLinkOpener(std::function<bool(const QUrl&)> opener)
{
    // An empty function selects the default opener, so linkOpener_ always holds something callable
    // and onWebLinkClicked can call it without a test.
    linkOpener_ = opener ? std::move(opener) : [](const QUrl& url) { return openUrl(url); };
}

FrmLobbyMain::FrmLobbyMain(QWidget* parent)
    : QMainWindow(parent)
{
    // Passing null installs the default opener, before the link signal is connected further down.
    setLinkOpener(nullptr);
    setupForm();
    // Without a system frame there is no title bar to drag, which is why the mouse handlers below
    // move the window themselves.
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);

    // Made ahead of everything that asks for a container: the chat pages a few lines down, and the
    // slots that connectSignals hooks up.
    viewManager_ = new ViewManager(this);
    // The OK of the invite dialog reads its target and chosen players back through this window;
    // a window gone, or a dialog never made, reads as no dialog.
    QPointer<FrmLobbyMain> self(this);
    SlotsMatchWindow::setInviteDialogReader([self](int& mode, std::vector<std::string>& names) {
        if (!self || !self->invitePlayersDialog_)
            return false;
        mode = self->invitePlayersDialog_->inviteTarget;
        self->invitePlayersDialog_->getInvitedPlayers(names);
        return true;
    });
    // Made in their layer's container rather than moved there: moving a built tree under another
    // parent polishes every widget of it again, a large part of the start-up's widget work.
    QWidget* chatLayer = viewManager_->chatContainer();
    form_.cwChatPages = new CWWidgetChatRelatedPages(chatLayer);
    form_.cwChatPages->setObjectName("cwChatPages");
    // The right edge falls at 931 + 349 = 1280 and the bottom edge at 42 + 646 = 688. The
    // notification dialog copies its position from this panel, so moving the panel moves that
    // dialog's starting place too.
    form_.cwChatPages->setGeometry(931, 42, 349, 646);
    form_.cwChatPages->hide();

    // Comes after the view manager and the chat pages, since the slots connected here use both
    // without testing for null.
    connectSignals();

    // The option says whether sound is enabled and the player wants to know whether it is muted,
    // hence the negation. It is applied before the first sound is requested, so that request
    // already meets the user's setting.
    SingletonT<SoundPlayer>::getInstance()->setMute(
        !SingletonT<config::OptionsConfig>::getInstance()->getLobbySoundEnable());
    SoundManager::instance()->playSoundByKey("slide_out", false);
}

// The first call builds the pop-up hidden; later calls return the same object in whatever state it
// was left. Showing it is up to the caller.
CWWidgetChatPopup* FrmLobbyMain::chatPopup()
{
    if (!form_.cwChatPopup) {
        // In the chat layer above the side pages, as when it was made with the window.
        form_.cwChatPopup = new CWWidgetChatPopup(viewManager_->chatContainer());
        form_.cwChatPopup->setObjectName("cwChatPopup");
        form_.cwChatPopup->setGeometry(337, 330, 621, 381);
        form_.cwChatPopup->hide();
    }
    return form_.cwChatPopup;
}

void FrmLobbyMain::setupForm()
{
    if (objectName().isEmpty())
        setObjectName("FrmLobbyMain");
    resize(kWidth, kHeight);
    // The selector matches by object name, so it has to stay equal to the name set above.
    // Selecting by name also keeps the transparent background from spreading to child widgets.
    setStyleSheet("#FrmLobbyMain {background:transparent;}");
    setWindowTitle(QApplication::translate("FrmLobbyMain", "Form"));
    QMetaObject::connectSlotsByName(this);
}

void FrmLobbyMain::connectSignals()
{
    // These connections are matched as text at run time: a misspelt signature still compiles and
    // merely logs a warning when the window starts. Qt drops const references when it compares, so
    // showGeneralPopup(int, QString) finds the method that takes const int& and const QString&.
    UISignals* hub = UISignals::instance();
    connect(hub, SIGNAL(clickWebLinkSig(QUrl)), this, SLOT(onWebLinkClicked(QUrl)));
    connect(hub, SIGNAL(showGeneralPopupSig(int, QString)), this, SLOT(showGeneralPopup(int, QString)));
    connect(hub, SIGNAL(showArtifactIntroSig(const Artifact*)), this, SLOT(showArtifactIntro(const Artifact*)));
    connect(hub, SIGNAL(showArtifactDonateSig(const Artifact*)), this, SLOT(showArtifactDonate(const Artifact*)));
    connect(hub, SIGNAL(showArtifactTipSig(const QWidget*, const IProduct*)), this,
            SLOT(showArtifactTip(const QWidget*, const IProduct*)));
    connect(hub, SIGNAL(hideArtifactTipSig()), this, SLOT(hideArtifactTip()));
    connect(hub, SIGNAL(showHeroSkillTipSig(QString, QString)), this, SLOT(showHeroSkillTips(QString, QString)));
    connect(hub, SIGNAL(hideHeroSkillTipSig()), this, SLOT(hideHeroSkillTips()));
    connect(hub, SIGNAL(showPurchaseSig(const IProduct*)), this, SLOT(showPurchasePopup(const IProduct*)));
    connect(hub, SIGNAL(showCreateRoomSig()), this, SLOT(showCreateRoom()));
    connect(hub, SIGNAL(sgShowPasswordDlg()), this, SLOT(showGameRoomPwdDlg()));
    connect(hub, SIGNAL(showSettingSig(bool)), this, SLOT(onRequestShowSettings(bool)));
    connect(hub, SIGNAL(showMinimizedSig(bool)), this, SLOT(onRequestMinimized(bool)));
    connect(hub, SIGNAL(showHeroProficiencyTipSig(HeroProfStructure)), this,
            SLOT(showHeroProfTips(HeroProfStructure)));
    connect(hub, SIGNAL(hideHeroProficiencyTipSig()), this, SLOT(hideHeroProfTips()));
    connect(hub, SIGNAL(sgShowDuskhollowBanBoard()), this, SLOT(slShowDuskhollowBanBoard()));

    // The handlers are bound to a bare this, which does not notice the window's end. Each
    // connection is therefore stored in connections_, and clearing that list in the destructor is
    // what stops the calls; a new handler must be stored the same way.
    connections_.emplace_back(UiMsg::Fatal_Error_Notify.connect(boost::bind(&FrmLobbyMain::onFatalError, this, _1, _2, _3, _4)));
    connections_.emplace_back(UiMsg::Fatal_Http_Error_Notify.connect(boost::bind(&FrmLobbyMain::onHttpError, this, _1, _2, _3)));
    connections_.emplace_back(
        UiMsg::Global_Error_Notify.connect(boost::bind(&FrmLobbyMain::onGlobalError, this, _1, _2, _3, _4, _5)));
    connections_.emplace_back(
        UiMsg::AuthQueue_Status_Notify.connect(boost::bind(&FrmLobbyMain::onLoginQueueStatus, this, _1, _2)));
    // Bound without placeholders, so boost::bind discards any arguments the notification passes.
    connections_.emplace_back(UiMsg::AuthToken_Ready_Notify.connect(boost::bind(&FrmLobbyMain::onLoginQueueFinished, this)));
    connections_.emplace_back(Msg::Lobby::UITutorial_ProcessQuit_Notify.connect(
        boost::bind(&FrmLobbyMain::onTutorialProcessQuit, this, _1, _2, _3)));
    connections_.emplace_back(UiMsg::AccountRank_Changed_Notify.connect(boost::bind(&FrmLobbyMain::onRankChanged, this, _1, _2)));
    connections_.emplace_back(UiMsg::PunishWarning_Notify.connect(boost::bind(&FrmLobbyMain::onReportWarning, this, _1)));
    connections_.emplace_back(UiMsg::Teamfinder_Leaver_Notify.connect(boost::bind(&FrmLobbyMain::onLeaveRateTooHigh, this, _1)));
    connections_.emplace_back(
        UiMsg::FinishTraining_Return_Notify.connect(boost::bind(&FrmLobbyMain::onFinishCampLevelReturn, this, _1)));
}

FrmLobbyMain::~FrmLobbyMain()
{
    // First off the signals: nothing may reach a half-destroyed window.
    connections_.clear();
    // This dialog and the next three are made in containers of the view manager, so they are
    // deleted while those containers still exist. Clearing each pointer lets code that runs during
    // the rest of the teardown see that the dialog is gone.
    delete dailyTaskRewardDialog_;
    dailyTaskRewardDialog_ = nullptr;
    delete systemMessageDialog_;
    systemMessageDialog_ = nullptr;
    delete levelUpWidget_;
    levelUpWidget_ = nullptr;
    delete gameRoomDialogs_;
    gameRoomDialogs_ = nullptr;
    CWExperienceTooltip::destroyInstance();
    viewManager_->deleteTutorialPages();
    delete trainingCamp_;
    trainingCamp_ = nullptr;
    delete generalPopup_;
    generalPopup_ = nullptr;
    delete loginQueueDialog_;
    loginQueueDialog_ = nullptr;
    delete invitePlayersDialog_;
    invitePlayersDialog_ = nullptr;
    // The tips have no parent.
    delete artifactTip_;
    delete heroSkillTips_;
    delete heroProfTips_;
    // The containers are the window's children; the manager deletes them and their layers.
    delete viewManager_;
    viewManager_ = nullptr;
}

// Centres a box in the available area, or pins it to the left or top edge on an axis where it does
// not fit. For 1280 by 720 in an area 1860 by 1040 starting at (60, 0), x is 60 + 580 / 2 = 350
// and y is 0 + 320 / 2 = 160. Adding left and top keeps the result right when the area does not
// start at the origin.
QPoint FrmLobbyMain::centeredPosition(const QRect& available, int width, int height)
{
    const int x = available.width() > width ? available.left() + (available.width() - width) / 2 : available.left();
    const int y = available.height() > height ? available.top() + (available.height() - height) / 2 : available.top();
    return QPoint(x, y);
}

// Places the window by its design size, kWidth by kHeight, rather than its current size. With no
// primary screen it stays where it is.
void FrmLobbyMain::centerOnDesktop()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen)
        move(centeredPosition(screen->availableGeometry(), kWidth, kHeight));
}

// Remembers where inside the window the cursor took hold. With the window at (400, 250) and a
// press at (500, 300) the offset is (100, 50), so a move to (520, 310) puts the window at (420,
// 260). Presses that a child widget accepts do not arrive here, so they start no drag.
void FrmLobbyMain::mousePressEvent(QMouseEvent* event)
{
    dragging_ = true;
    dragOffset_ = event->globalPos() - pos();
}

void FrmLobbyMain::mouseMoveEvent(QMouseEvent* event)
{
    if (dragging_)
        move(event->globalPos() - dragOffset_);
}

void FrmLobbyMain::mouseReleaseEvent(QMouseEvent*)
{
    dragging_ = false;
}

// Asks in a modal dialog and lets the close go on only when it is accepted; any other outcome
// ignores the event and the window stays open. Accepting also calls on_QuitAppConfirm_click
// through the connection, when a lobby is installed, before exec() returns.
void FrmLobbyMain::closeEvent(QCloseEvent* event)
{
    CWDialogGeneral dialog(this, texts().quitConfirmText, 0, 0);
    connectAnswer(&dialog, SIGNAL(accepted()), SLOT(on_QuitAppConfirm_click()));
    if (dialog.exec() == QDialog::Accepted)
        event->accept();
    else
        event->ignore();
}

// ---- start-up mask, look and lobby state ----------------------------------------------------------

void FrmLobbyMain::showStartupMask()
{
    if (!startupMask_) {
        startupMask_ = new QWidget(viewManager_->maskContainer());
        startupMask_->setObjectName("startupMask");
        // The size is taken once, from the window as it is when the mask is first needed.
        startupMask_->setFixedSize(geometry().width(), geometry().height());
        // rgba: Qt reads no alpha from rgb() with four values.
        startupMask_->setStyleSheet("background:rgba(33, 33, 33, 150);");
        QLabel* animation = new QLabel();
        showLoadingAnimation(startupMask_, &animation);
    }
    startupMask_->show();
}

void FrmLobbyMain::hideStartupMask()
{
    if (startupMask_)
        startupMask_->hide();
}

// Changing a dynamic property does not make Qt evaluate the style sheet again. Unpolishing and
// polishing does, so that rules selecting on showImg take effect, and update() then asks for the
// repaint.
void FrmLobbyMain::setShowImg(bool on)
{
    setProperty("showImg", on);
    style()->unpolish(this);
    style()->polish(this);
    update();
}

// Kind 0 enters the after-game state and closes the settings; any other kind enters the lobby
// state and marks the settings for reloading. If the settings widget does not exist yet, the mark
// is kept in settingsReloadPending_ until gameSettings() builds it.
void FrmLobbyMain::updateForGameState(int kind)
{
    if (kind == 0) {
        viewManager_->enterAfterGameState();
        if (gameSettings_)
            gameSettings_->close();
    } else {
        viewManager_->enterLobbyState();
        if (gameSettings_)
            gameSettings_->setReloadNeeded();
        else
            settingsReloadPending_ = true;
    }
}

// Builds the settings hidden on the first call. The pending flag is read just here: once the
// widget exists, updateForGameState marks it directly.
WidgetGameSettings* FrmLobbyMain::gameSettings()
{
    if (!gameSettings_) {
        gameSettings_ = new WidgetGameSettings(this);
        gameSettings_->hide();
        // The game may have rewritten the settings files since start-up.
        if (settingsReloadPending_)
            gameSettings_->setReloadNeeded();
    }
    return gameSettings_;
}

void FrmLobbyMain::closeLobbyOverlays()
{
    viewManager_->closeOwnLayers();
    // This dialog is a child of the window itself and not of a manager container, so it is hidden
    // separately.
    if (inviteNotificationDialog_)
        inviteNotificationDialog_->hide();
}

// The training camp is deleted on the spot, unlike in closeTrainingCamp, so this must not be
// called from inside one of the camp's own handlers.
void FrmLobbyMain::leaveForHeroPick()
{
    delete trainingCamp_;
    trainingCamp_ = nullptr;
    viewManager_->enterHeroPickState();
}

// Touches just the dialogs that have been made already; neither is built merely to be shown empty
// or hidden.
void FrmLobbyMain::setNotificationDialogsVisible(bool visible)
{
    if (notificationDialog_)
        notificationDialog_->setVisible(visible);
    if (inviteNotificationDialog_)
        inviteNotificationDialog_->setVisible(visible);
}

void FrmLobbyMain::onReceiveTasks(const boost::shared_ptr<void>& tasks)
{
    UISignals::instance()->slReceiveTasks(tasks);
    MessageQueue::getInstance().addDailyTaskRewardMsg(tasks);
}

void FrmLobbyMain::onReceiveChangeTask(const boost::shared_ptr<void>&)
{
}

// Can return null, which the callers below read as no tutorial being open. ensureTutorialPages
// goes through the manager's other getter, the one showTutorialPage uses when it needs pages to
// show.
CWWidgetTutPages* FrmLobbyMain::tutorialPages() const
{
    return viewManager_->tutorialPages();
}

CWWidgetTutPages* FrmLobbyMain::ensureTutorialPages()
{
    return viewManager_->getTutorialPages();
}

// A request to show builds the settings if necessary, while a request to close leaves them unmade.
void FrmLobbyMain::onRequestShowSettings(bool show)
{
    if (show)
        gameSettings()->showSettings();
    else if (gameSettings_)
        gameSettings_->close();
}

void FrmLobbyMain::onRequestMinimized(bool minimized)
{
    if (minimized)
        showMinimized();
    else
        showMaximized();
}

// ---- the tutorial -------------------------------------------------------------------------------

void FrmLobbyMain::onTutorialProcessQuit(const std::string& file, int line, const std::string& function)
{
    // Off the GUI thread the call posts itself to that thread and returns, so the widget work
    // below runs there. The lambda captures the strings by value, because the references would be
    // dead by the time it runs.
    if (!UILogic::isUiThread()) {
        // The window may be gone by the time the GUI thread runs this.
        QPointer<FrmLobbyMain> self(this);
        UILogic::postToUi([self, file, line, function] {
            if (self)
                self->onTutorialProcessQuit(file, line, function);
        });
        return;
    }
    // The return to the lobby comes first and the tutorial state second, so the tutorial is what
    // the player is left with when its pages are open. The adapter pointer may be empty, in which
    // case just the tutorial part runs.
    if (const boost::shared_ptr<IMainWindowAdapter>& main = SingletonT<UILogic>::getInstance()->mainWindow())
        main->returnToLobby();
    if (CWWidgetTutPages* pages = viewManager_->tutorialPages()) {
        viewManager_->enterTutorialState();
        pages->onTutorialGameQuit();
    }
}

void FrmLobbyMain::showTutorialPage(int page)
{
    // Page -1 deletes the tutorial pages; any other number is handed to showPage unchanged.
    if (page == -1) {
        viewManager_->deleteTutorialPages();
        return;
    }
    CWWidgetTutPages* pages = viewManager_->getTutorialPages();
    if (!pages)
        return;
    // Queued pop-ups wait until the tutorial ends.
    MessageDisplayManager::getInstance().setTutorialHold(true);
    Msg::Lobby::UserStatsFirstLoginDataInit();
    viewManager_->enterTutorialState();
    pages->show();
    pages->showPage(page);
}

void FrmLobbyMain::onNicknameResult(int code, const std::string&)
{
    // Every code that arrives here is treated as a refusal, so a successful result must not be
    // sent this way. Once the player confirms the error, the confirm button is enabled again and
    // the tutorial goes back to page 0 for another try.
    LOG4CXX_WARN(lobbyMainLogger(), "nickname refused, code " << code);
    CWDialogGeneral dialog(this, UITranslation::nicknameErrorText(code), 2, 1);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Looked up after the modal dialog has closed, not before: its event loop can run other
    // handlers, and showTutorialPage(-1) among them would have deleted the pages.
    if (CWWidgetTutPages* pages = viewManager_->tutorialPages()) {
        pages->setConfirmEnabled(true);
        showTutorialPage(0);
    }
}

// ---- links --------------------------------------------------------------------------------------

void FrmLobbyMain::onWebLinkClicked(const QUrl& url)
{
    // The tests run in order and the first match decides. Links to heroes, skins, users and hero
    // info files stay inside the lobby; what is left may go to the browser.
    if (isHeroPageUrl(url)) {
        onHeroLinkClicked(url);
    } else if (isActivityPageUrl(url)) {
        onSkinLinkClicked(url);
    } else if (isAvatarUrl(url)) {
        onUserLinkClicked(url);
    } else if (isHeroInfoXmlUrl(url)) {
        const QString host = QString::fromStdString(config::CommonConfig::getInstance().getContentServerHost());
        // The host is escaped so that its dots match only dots, and the pattern is anchored so
        // that the whole address has to fit. A path of /hi/Foo.xml yields Foo. A name with
        // characters outside \w does not match, and the link is then dropped without a message.
        const QRegularExpression pattern(
            QRegularExpression::anchoredPattern("http://" + QRegularExpression::escape(host) + "/hi/(\\w+)\\.xml"));
        const QRegularExpressionMatch match = pattern.match(url.toString());
        if (match.hasMatch())
            UISignals::instance()->showHeroIntroPageByName(match.captured(1).toStdString());
    } else {
        // A page may carry any link; only web pages go to the browser.
        const QString scheme = url.scheme().toLower();
        // An address without a scheme gives an empty string here and is dropped as well.
        if (scheme != "http" && scheme != "https") {
            LOG4CXX_WARN(lobbyMainLogger(), "web link of scheme '" << scheme.toStdString() << "' dropped");
            return;
        }
        linkOpener_(url);
    }
}

void FrmLobbyMain::onUserLinkClicked(const QUrl& url)
{
    // An empty id means the address named no user, and nothing is opened.
    const std::string id = avatarIdFromUrl(url);
    if (!id.empty())
        UISignals::instance()->showUserInfo(id);
}

void FrmLobbyMain::onHeroLinkClicked(const QUrl& url)
{
    std::vector<std::string> names;
    // Each name is taken by value because chop() changes it. Foo.Hero has eight characters and
    // becomes Foo; a name shorter than five characters passes unchanged.
    for (QString name : parseLinkUrl(url)) {
        // The product code ends in ".Hero".
        if (name.size() >= 5)
            name.chop(5);
        names.push_back(name.toStdString());
    }
    // Exactly one name opens that hero's page. Several names, or none, open the store with the
    // list as it is, so an empty list has to be acceptable there.
    if (names.size() == 1)
        UISignals::instance()->showHeroIntroPageByName(names[0]);
    else
        UISignals::instance()->showHeroStore(names);
}

void FrmLobbyMain::onSkinLinkClicked(const QUrl& url)
{
    // Works like the hero link, except that the names are passed on whole with no ending cut off.
    std::vector<std::string> names;
    for (const QString& name : parseLinkUrl(url))
        names.push_back(name.toStdString());
    if (names.size() == 1)
        UISignals::instance()->showSkinIntroPageByName(names[0]);
    else
        UISignals::instance()->showSkinStore(names);
}

// ---- tips ---------------------------------------------------------------------------------------

void FrmLobbyMain::showHeroProfTips(const HeroProfStructure& record)
{
    // One tip object serves every record: it is built on the first show, refilled on each later
    // one, and hidden rather than deleted when the pointer leaves.
    if (!heroProfTips_)
        heroProfTips_ = new CWHeroProficiencyTips();
    heroProfTips_->setProficiency(record);
    heroProfTips_->showAtCursor();
}

void FrmLobbyMain::hideHeroProfTips()
{
    if (heroProfTips_)
        heroProfTips_->hide();
}

void FrmLobbyMain::showHeroSkillTips(const QString& title, const QString& contents)
{
    if (!heroSkillTips_)
        heroSkillTips_ = new CWHeroSkillTips();
    heroSkillTips_->setSkill(title, contents);
    heroSkillTips_->showAtCursor();
}

void FrmLobbyMain::hideHeroSkillTips()
{
    if (heroSkillTips_)
        heroSkillTips_->hide();
}

// The widget argument is not used; the tip takes its place from the cursor.
void FrmLobbyMain::showArtifactTip(const QWidget*, const IProduct* data)
{
    if (!artifactTip_)
        artifactTip_ = new CWWidgetArtifactTip();
    artifactTip_->showAtCursor();
    artifactTip_->setProduct(data);
}

void FrmLobbyMain::hideArtifactTip()
{
    if (artifactTip_)
        artifactTip_->hide();
}

// ---- general pop-up and errors ------------------------------------------------------------------

void FrmLobbyMain::showGeneralPopup(const int& dialogType, const QString& message)
{
    // One dialog serves the hub's pop-ups, HTTP errors, report warnings and failed room joins. A
    // message that arrives while it is open replaces the one on display, and the type is set anew
    // each time because the previous caller may have used another.
    if (!generalPopup_) {
        generalPopup_ = new CWDialogGeneral(this, message, 2, 0);
        connect(generalPopup_, SIGNAL(accepted()), this, SLOT(closeGeneralPopup()));
    }
    generalPopup_->setDialogType(dialogType);
    generalPopup_->setMessage(message);
    generalPopup_->show();
    generalPopup_->raise();
}

void FrmLobbyMain::closeGeneralPopup()
{
    if (generalPopup_)
        generalPopup_->hide();
}

// Code 14 goes to the general pop-up, whose OK merely hides it. The other codes go to the fatal
// error dialog, whose OK is answered by on_FatalErrorConfirm_Clicked in the lobby's adapter.
void FrmLobbyMain::onFatalError(int code, const std::string&, int, const std::string&)
{
    LOG4CXX_ERROR(lobbyMainLogger(), "fatal error " << code);
    const QString message = errorDescription(static_cast<unsigned int>(code));
    if (code == 14)
        showGeneralPopup(1, message);
    else
        showFatalErrorDialog(message);
}

void FrmLobbyMain::showFatalErrorDialog(const QString& message)
{
    // Kept apart from the general pop-up because its OK leads to a different slot. A second error
    // while it is open just changes the text.
    if (!fatalErrorDialog_) {
        fatalErrorDialog_ = new CWDialogGeneral(this, QString(), 2, 1);
        connectAnswer(fatalErrorDialog_, SIGNAL(accepted()), SLOT(on_FatalErrorConfirm_Clicked()));
    }
    fatalErrorDialog_->setMessage(message);
    fatalErrorDialog_->show();
    fatalErrorDialog_->raise();
}

void FrmLobbyMain::onGlobalError(int code, boost::shared_ptr<void> data, const std::string&, int, const std::string&)
{
    LOG4CXX_ERROR(lobbyMainLogger(), "global error " << code);
    QString message;
    if (code == 16) {
        int32_t until = 0;
        if (firstField(data, until)) {
            // The field counts seconds since 1970. It is widened to 64 bits before the
            // multiplication, since present-day values times 1000 do not fit in 32 bits. A value
            // of 86400 becomes 86400000 ms, shown as 1970-1-2 00:00:00 where local time is UTC.
            const QDateTime end = QDateTime::fromMSecsSinceEpoch(qint64(until) * 1000).toLocalTime();
            message = QString::fromUtf8("你的账号被封禁，将于 %1 解封！").arg(end.toString("yyyy-M-d HH:mm:ss"));
        } else {
            message = QString::fromUtf8("你的账号被封禁!");
        }
    }
    showFatalErrorDialog(message);
}

void FrmLobbyMain::onHttpError(unsigned int request, int error, bool silent)
{
    // A failure its request already dealt with shows nothing.
    if (silent)
        return;
    LOG4CXX_ERROR(lobbyMainLogger(), "http error " << request << " " << error);
    // Each arg() fills the lowest-numbered marker still in the text, so the request number must be
    // given before the error code.
    showGeneralPopup(1, texts().httpRequestErrorText.arg(request).arg(error));
}

void FrmLobbyMain::onReportWarning(int level)
{
    LOG4CXX_INFO(lobbyMainLogger(), "report warning " << level);
    // Level 0 picks the milder warning text and every other level the stronger one.
    const char* text = level == 0
        ? "你受到多个玩家的举报，目前处于警告状态，文明进行游戏可摆脱警告状态！"
        : "你被玩家举报的次数过多，目前处于危险状态，为了避免受到系统惩罚，请文明进行游戏！";
    showGeneralPopup(0, QString::fromUtf8(text));
}

// ---- login queue, rank, failures ----------------------------------------------------------------

void FrmLobbyMain::onLoginQueueStatus(unsigned int position, unsigned int seconds)
{
    // Status reports can come repeatedly, so one dialog is kept and only its text changes with
    // each report.
    if (!loginQueueDialog_) {
        loginQueueDialog_ = new CWDialogGeneral(this, QString(), 1, 0);
        loginQueueDialog_->raise();
        // Leaving the queue is answered like a confirmed quit.
        connectAnswer(loginQueueDialog_, SIGNAL(rejected()), SLOT(on_QuitAppConfirm_click()));
    }
    // Whole minutes plus one, so the estimate never reads as zero: 0 and 59 seconds give 1, 60
    // gives 2 and 150 gives 3.
    const unsigned int minutes = seconds / 60 + 1;
    loginQueueDialog_->setMessage(texts().signInQueueText.arg(position).arg(minutes));
    loginQueueDialog_->show();
}

void FrmLobbyMain::onLoginQueueFinished()
{
    // The token can come while the dialog is still in one of its own signals.
    if (loginQueueDialog_) {
        loginQueueDialog_->hide();
        loginQueueDialog_->deleteLater();
        // Cleared right away, so that a later status report builds a new dialog instead of
        // reviving one that is waiting for deletion.
        loginQueueDialog_ = nullptr;
    }
}

// Reacts to a rise in the number alone: 3 to 4 shows the dialog, while 4 to 4 and 4 to 3 do
// nothing.
void FrmLobbyMain::onRankChanged(int oldRank, int newRank)
{
    if (newRank <= oldRank)
        return;
    if (!rankUpgradeDialog_) {
        rankUpgradeDialog_ = new CWDialogGeneral(this, texts().rankUpgradedText, 2, 0);
        connect(rankUpgradeDialog_, SIGNAL(accepted()), this, SLOT(hideRankUpgrade()), Qt::UniqueConnection);
    }
    rankUpgradeDialog_->raise();
    rankUpgradeDialog_->show();
}

void FrmLobbyMain::hideRankUpgrade()
{
    if (rankUpgradeDialog_)
        rankUpgradeDialog_->hide();
}

// Shared by the group errors and the leave rate notice, which both end in
// on_FailToJoinConfirm_click. It keeps its last text, so callers set a message before each show.
CWDialogGeneral* FrmLobbyMain::failureDialog()
{
    if (!failureDialog_) {
        failureDialog_ = new CWDialogGeneral(this, QString(), 2, 0);
        connectAnswer(failureDialog_, SIGNAL(accepted()), SLOT(on_FailToJoinConfirm_click()));
    }
    return failureDialog_;
}

void FrmLobbyMain::showGroupError(int code, int value)
{
    LOG4CXX_INFO(lobbyMainLogger(), "group error " << code << " " << value);
    QString text = UITranslation::groupErrorText(code);
    // The number is filled in for these two codes only. Calling arg() on a text that has no marker
    // would leave the text as it is and log a Qt warning.
    if (code == 4 || code == 8)
        text = text.arg(value);
    // The group errors are the lobby's own rich texts; only a number fills them.
    failureDialog()->setRichMessage(text);
    failureDialog()->show();
}

void FrmLobbyMain::onLeaveRateTooHigh(boost::shared_ptr<void> record)
{
    // The record arrives untyped and is read as a NetChatTmmLeaverInfoPacket, so the sender must
    // pass exactly that type. Without a record the count stays 0 and the dialog is still shown.
    uint32_t games = 0;
    if (record)
        games = static_cast<const Data::Protocol::NetChatTmmLeaverInfoPacket*>(record.get())->value3;
    LOG4CXX_INFO(lobbyMainLogger(), "leave rate too high, " << games << " games to play");
    failureDialog()->setMessage(texts().leaveRateTooHighText.arg(games));
    failureDialog()->show();
}

void FrmLobbyMain::showGameDisconnect(int code)
{
    LOG4CXX_INFO(lobbyMainLogger(), "server error " << code);
    CWDialogGeneral dialog(this, UITranslation::serverErrorText(code), 2, 0);
    if (dialog.exec() == QDialog::Accepted) {
        // The adapter is fetched after the dialog closes, because the front object may have gone
        // while the dialog was waiting.
        if (SlotsMainWindow* answers = mainSlots())
            answers->on_GameDisconnectReturn_Clicked();
    }
}

void FrmLobbyMain::showQueueTimeout()
{
    CWDialogGeneral dialog(this, texts().waitTooLongText, 2, 0);
    dialog.exec();
}

void FrmLobbyMain::showJoinRoomError(int code)
{
    LOG4CXX_INFO(lobbyMainLogger(), "room join error " << code);
    // Codes 10 and 11 have texts of their own; the remaining codes share the general one.
    const QString text = code == 10 ? texts().roomFullText
                         : code == 11 ? texts().roomWrongPasswordText
                                      : texts().roomJoinFailText;
    showGeneralPopup(1, text);
}

// ---- game return --------------------------------------------------------------------------------

void FrmLobbyMain::showBackToHallPrompt(int kind)
{
    if (!backToHallPrompt_) {
        backToHallPrompt_ = new CWDialogGeneral(viewManager_->maskContainer(), QString(), 2, 0);
        backToHallPrompt_->raise();
        connectAnswer(backToHallPrompt_, SIGNAL(accepted()), SLOT(on_BackToHallConfirm_click()));
    }
    // The dialog is reused and remembers its last text and buttons, so each kind has to set both.
    // Otherwise kind 1 after kind 0 would still carry button mode 3.
    switch (kind) {
    case 0:
        backToHallPrompt_->setMessage(texts().inGameText);
        backToHallPrompt_->setButtonMode(3);
        break;
    case 1:
        backToHallPrompt_->setMessage(texts().groupRemadeText);
        backToHallPrompt_->setButtonMode(2);
        break;
    case 2:
        backToHallPrompt_->setMessage(texts().gameQuitBeforeStartText);
        backToHallPrompt_->setButtonMode(2);
        break;
    case 3:
        backToHallPrompt_->setMessage(texts().gameQuitAbnormallyText);
        backToHallPrompt_->setButtonMode(3);
        break;
    default:
        break;
    }
    backToHallPrompt_->show();
}

void FrmLobbyMain::hideBackToHallPrompt()
{
    if (backToHallPrompt_)
        backToHallPrompt_->hide();
}

// Takes the place of the back-to-hall prompt, so the two do not ask at the same time. Accepting
// calls on_ReconnectToGame_click and rejecting calls on_BackToHallConfirm_click, the same slot the
// other prompt's OK uses.
void FrmLobbyMain::showReconnectPrompt(int canReconnect)
{
    hideBackToHallPrompt();
    if (!reconnectPrompt_) {
        reconnectPrompt_ = new CWDialogGeneral(this, QString(), 0, 0);
        connectAnswer(reconnectPrompt_, SIGNAL(accepted()), SLOT(on_ReconnectToGame_click()));
        connectAnswer(reconnectPrompt_, SIGNAL(rejected()), SLOT(on_BackToHallConfirm_click()));
    }
    // Three outcomes: 0 reports that the time ran out, with button mode 1; a stored game with
    // status 2 asks a question, with mode 0; anything else, a missing game included, asks for a
    // plain confirmation, with mode 2.
    if (canReconnect == 0) {
        reconnectPrompt_->setMessage(texts().reconnectTimedOutText);
        reconnectPrompt_->setButtonMode(1);
    } else {
        // The atomic load takes a consistent copy even if another thread replaces the shared
        // pointer at that moment, and the local copy keeps the game alive while its status is
        // read.
        const boost::shared_ptr<Data::ReconnectStructure> game =
            boost::atomic_load(&DataPool::LogicState::reconnectStructure_);
        if (game && game->status() == 2) {
            reconnectPrompt_->setMessage(texts().reconnectQuestionText);
            reconnectPrompt_->setButtonMode(0);
        } else {
            reconnectPrompt_->setMessage(texts().reconnectConfirmText);
            reconnectPrompt_->setButtonMode(2);
        }
    }
    // The mask is reused if start-up made one but is not created here; hideInitReconnPrompt takes
    // the mask and the prompt down together.
    if (startupMask_)
        startupMask_->show();
    reconnectPrompt_->show();
}

void FrmLobbyMain::hideInitReconnPrompt()
{
    if (startupMask_)
        startupMask_->hide();
    if (reconnectPrompt_)
        reconnectPrompt_->hide();
}

// ---- rewards ------------------------------------------------------------------------------------

void FrmLobbyMain::onFinishCampLevelReturn(boost::shared_ptr<void> data)
{
    if (!data)
        return;
    // The cast relies on the notification sending a LevelBonusStructure, as the untyped pointer
    // cannot be checked.
    const Data::LevelBonusStructure& bonus = *static_cast<const Data::LevelBonusStructure*>(data.get());
    // Both values go into one arg() call, which replaces the two markers in a single pass. With
    // chained calls a percent marker inside the coin text would itself be filled.
    const QString text =
        texts().coinsAndExpRewardText.arg(QString::fromStdString(bonus.coin), QString::fromStdString(bonus.exp));
    if (!trainingRewardDialog_) {
        trainingRewardDialog_ = new CWDialogGeneral(this, QString(), 2, 0);
        connect(trainingRewardDialog_, SIGNAL(accepted()), this, SLOT(closeTutRewardNotification()));
    }
    trainingRewardDialog_->setMessage(text);
    trainingRewardDialog_->show();
    trainingRewardDialog_->raise();
}

void FrmLobbyMain::closeTutRewardNotification()
{
    if (trainingRewardDialog_)
        trainingRewardDialog_->hide();
}

// Returned without text or connections, which the caller supplies. The window keeps ownership and
// deletes the dialog in its destructor, so callers must not hold the pointer beyond that.
CWDialogGeneral* FrmLobbyMain::getSystemMessageDialog()
{
    if (!systemMessageDialog_)
        systemMessageDialog_ = new CWDialogGeneral(viewManager_->maskContainer(), QString(), 2, 0);
    return systemMessageDialog_;
}

void FrmLobbyMain::showNotification(const boost::shared_ptr<Data::Notification>& notification)
{
    if (!notification)
        return;
    // Types 1, 2 and 3 go to the invite dialog and the others to the general one. Each dialog is a
    // single object, so it is handed a new notification rather than being built per message.
    const int type = notification->type();
    if (type == 1 || type == 2 || type == 3)
        getInviteNotificationDialog()->setNotification(notification);
    else
        getNotificationDialog()->setNotification(notification);
}

CWDialogNotification* FrmLobbyMain::getNotificationDialog()
{
    if (!notificationDialog_) {
        notificationDialog_ = new CWDialogNotification(this);
        notificationDialog_->setModal(false);
        // The signals carry the notification itself, so the adapter learns which one was answered.
        // As with connectAnswer, the connections are made once, when the dialog is built.
        if (SlotsMainWindow* answers = mainSlots()) {
            connect(notificationDialog_, SIGNAL(accepted(boost::shared_ptr<Data::Notification>)), answers,
                    SLOT(acceptNotification(boost::shared_ptr<Data::Notification>)), Qt::UniqueConnection);
            connect(notificationDialog_, SIGNAL(rejected(boost::shared_ptr<Data::Notification>)), answers,
                    SLOT(rejectNotification(boost::shared_ptr<Data::Notification>)), Qt::UniqueConnection);
        }
        // Read from the chat pages once, at creation. The constructor has made those pages by
        // then, so the pointer needs no test.
        notificationDialog_->move(form_.cwChatPages->x(), form_.cwChatPages->y());
    }
    return notificationDialog_;
}

CWDialogInviteNotification* FrmLobbyMain::getInviteNotificationDialog()
{
    if (!inviteNotificationDialog_) {
        inviteNotificationDialog_ = new CWDialogInviteNotification(this);
        inviteNotificationDialog_->setModal(false);
        if (SlotsMainWindow* answers = mainSlots()) {
            connect(inviteNotificationDialog_, SIGNAL(accepted(boost::shared_ptr<Data::Notification>)), answers,
                    SLOT(acceptNotification(boost::shared_ptr<Data::Notification>)), Qt::UniqueConnection);
            connect(inviteNotificationDialog_, SIGNAL(rejected(boost::shared_ptr<Data::Notification>)), answers,
                    SLOT(rejectNotification(boost::shared_ptr<Data::Notification>)), Qt::UniqueConnection);
        }
        // Sits in the lower right corner, 2 pixels from the right edge and 45 from the bottom. In
        // a 1280 by 720 window a 300 by 150 dialog lands at (978, 525).
        inviteNotificationDialog_->move(width() - inviteNotificationDialog_->width() - 2,
                                        height() - inviteNotificationDialog_->height() - 45);
    }
    return inviteNotificationDialog_;
}

CWWidgetLevelUp* FrmLobbyMain::getLevelUpWidget()
{
    if (!levelUpWidget_)
        levelUpWidget_ = new CWWidgetLevelUp(viewManager_->popupContainer());
    return levelUpWidget_;
}

CWWidgetImplementTaskDlg* FrmLobbyMain::getDailyTaskRewardDialog()
{
    if (!dailyTaskRewardDialog_)
        dailyTaskRewardDialog_ = new CWWidgetImplementTaskDlg(viewManager_->popupContainer());
    return dailyTaskRewardDialog_;
}

// ---- store and rooms ----------------------------------------------------------------------------

CWWidgetPurchaseDialog* FrmLobbyMain::getPurchaseDialog()
{
    if (!purchaseDialog_)
        purchaseDialog_ = new CWWidgetPurchaseDialog(viewManager_->maskContainer());
    return purchaseDialog_;
}

void FrmLobbyMain::showPurchasePopup(const IProduct* product)
{
    getPurchaseDialog()->setProduct(product, nullptr, true);
}

void FrmLobbyMain::onPurchaseResult(int result)
{
    LOG4CXX_INFO(lobbyMainLogger(), "purchase result " << result);
    // The result goes through the same getter as the purchase itself, so it reaches the dialog
    // that started it, or a new one if none was made.
    getPurchaseDialog()->onPurchaseResult(result);
}

// One object holds both room dialogs, and the number passed to showDialog picks between them: 0
// for creating a room, 1 for the password.
CWGameRoomDialogs* FrmLobbyMain::getGameRoomDialogs()
{
    if (!gameRoomDialogs_)
        gameRoomDialogs_ = new CWGameRoomDialogs(viewManager_->popupContainer());
    return gameRoomDialogs_;
}

void FrmLobbyMain::showCreateRoom()
{
    getGameRoomDialogs()->showDialog(0);
}

void FrmLobbyMain::showGameRoomPwdDlg()
{
    getGameRoomDialogs()->showDialog(1);
}

// The reader set up in the constructor looks at this same member, so until the first call here it
// reports that there is no dialog.
CWDialogInvitePlayers* FrmLobbyMain::getInvitePlayersDialog()
{
    if (!invitePlayersDialog_)
        invitePlayersDialog_ = new CWDialogInvitePlayers(this);
    return invitePlayersDialog_;
}

// ---- artifacts ----------------------------------------------------------------------------------

void FrmLobbyMain::showArtifactIntro(const Artifact* artifact)
{
    if (!artifactIntro_) {
        artifactIntro_ = new CWDialogArtifactIntro(viewManager_->popupContainer());
        connect(artifactIntro_, SIGNAL(closeSig()), this, SLOT(closeArtifactIntro()));
        // The dialog itself is the receiver, so Qt drops this connection when the dialog is
        // destroyed. closeArtifactIntro clears the pointer, and the next show builds and connects
        // a new one.
        connect(UISignals::instance(), SIGNAL(updateAtrfactPagesSig(boost::shared_ptr<void>)), artifactIntro_,
                SLOT(onDonateResponse(boost::shared_ptr<void>)));
    }
    artifactIntro_->setArtifact(artifact);
    artifactIntro_->raise();
    artifactIntro_->show();
}

void FrmLobbyMain::showArtifactDonate(const Artifact* artifact)
{
    // The introduction is hidden but kept, so that closeArtifactDonate can bring it back when the
    // donation ends.
    if (artifactIntro_ && artifactIntro_->isVisible())
        artifactIntro_->hide();
    if (!artifactDonate_) {
        artifactDonate_ = new CWDialogArtifactDonate(viewManager_->popupContainer());
        connect(artifactDonate_, SIGNAL(closeSig()), this, SLOT(closeArtifactDonate()));
        connect(UISignals::instance(), SIGNAL(updateAtrfactPagesSig(boost::shared_ptr<void>)), artifactDonate_,
                SLOT(onDonateResponse(boost::shared_ptr<void>)));
    }
    artifactDonate_->setArtifact(artifact);
    artifactDonate_->raise();
    artifactDonate_->show();
}

// The dialogs close themselves through their own closeSig(): they go once their signal is done.
void FrmLobbyMain::closeArtifactDonate()
{
    if (artifactDonate_) {
        artifactDonate_->hide();
        // Cuts the dialog's connections to this window. A further closeSig() before the deferred
        // deletion would otherwise run this slot again and could close a newer dialog.
        artifactDonate_->disconnect(this);
        artifactDonate_->deleteLater();
        artifactDonate_ = nullptr;
    }
    // Returns to the introduction that showArtifactDonate hid; if there is none, nothing further
    // opens.
    if (artifactIntro_ && artifactIntro_->isHidden())
        artifactIntro_->show();
}

void FrmLobbyMain::closeArtifactIntro()
{
    // Closing the introduction ends the donation too. The list holds copies of the two pointers,
    // so the members have to be cleared separately after the loop, and the casts give the list one
    // element type.
    for (QWidget* dialog : {static_cast<QWidget*>(artifactIntro_), static_cast<QWidget*>(artifactDonate_)}) {
        if (!dialog)
            continue;
        dialog->hide();
        dialog->disconnect(this);
        dialog->deleteLater();
    }
    artifactIntro_ = nullptr;
    artifactDonate_ = nullptr;
}

// ---- the other screens' pop-ups ----------------------------------------------------------------

void FrmLobbyMain::slShowDuskhollowBanBoard()
{
    if (!bannedHeroBoard_)
        bannedHeroBoard_ = new CWidgetBannedHeroBoard(this);
    bannedHeroBoard_->start();
}

// The training camp declares no quit signal of its own: it leaves through the main window's slot
// adapter, which returns to the hall, and the window drops it on hero pick or when asked.
void FrmLobbyMain::showTrainingCamp()
{
    // A second request while the camp is open changes nothing; a new camp is built only after the
    // pointer has been cleared.
    if (trainingCamp_)
        return;
    trainingCamp_ = new CWWidgetTrainingCamp(this);
    trainingCamp_->show();
}

void FrmLobbyMain::closeTrainingCamp()
{
    if (!trainingCamp_)
        return;
    // Asked from inside the camp's own handlers as well.
    trainingCamp_->hide();
    // Deletion waits for the event loop because one of the camp's handlers may still be running.
    // The pointer is cleared at once, so showTrainingCamp can build a fresh camp before the old
    // one is gone.
    trainingCamp_->deleteLater();
    trainingCamp_ = nullptr;
}
