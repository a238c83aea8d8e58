/*
 * Holds the main lobby window together: it creates the view manager, puts the chat panel and
 * pop-up into that manager's container, and answers announcements from the rest of the lobby.
 * UiMsg signals arrive through the scoped connections and end as log lines; tip requests arrive
 * through the UISignals hub and end at two tip widgets made on demand. The operations in the lower
 * half either pass a state change to the view manager, which exists from construction to
 * destruction, or write to the LobbyUI log. A close request is turned into closeRequested, so the
 * owner decides when the window goes.
 */
#include "UI/FrmLobbyMain.h"

#include "Controllers/UISignals.h"
#include "UI/CWExperienceTooltip.h"
#include "UI/CWHeroProficiencyTips.h"
#include "UI/CWHeroSkillTips.h"
#include "UI/HeroProfStructure.h"
#include "UI/Chat/CWWidgetChatPopup.h"
#include "UI/Chat/CWWidgetChatRelatedPages.h"
#include "UI/Message/MessageDisplayManager.h"
#include "UI/Message/MessageQueue.h"
#include "UI/Tut/CWWidgetTutPages.h"
#include "Msg/Lobby.h"
#include "UiMsg.h"
#include "View/ViewManager.h"

#include <boost/bind/bind.hpp>
#include <log4cxx/logger.h>

using namespace boost::placeholders;

#include <QApplication>
#include <QCloseEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QStyle>

FrmLobbyMain::FrmLobbyMain(QWidget* parent)
    : QWidget(parent, Qt::FramelessWindowHint)
{
    setObjectName("FrmLobbyMain");
    setFixedSize(1280, 730);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0x1e, 0x24, 0x30));
    setPalette(pal);
    // The view manager has to come first, because both chat widgets are parented to the container
    // it supplies. Each is hidden explicitly: Qt shows a child together with its parent unless the
    // child was hidden beforehand.
    viewManager_.reset(new ViewManager(this));
    chatPages_ = new CWWidgetChatRelatedPages(viewManager_->chatContainer());
    chatPages_->hide();
    chatPopup_ = new CWWidgetChatPopup(viewManager_->chatContainer());
    chatPopup_->hide();
    // The error dialogs join with the window's pages; until then the failure is at least in the log.
    connections_.emplace_back(UiMsg::Fatal_Error_Notify.connect(boost::bind(&FrmLobbyMain::onFatalError, this, _1)));
    // The bound this is a raw pointer. The scoped connections disconnect when connections_ is
    // destroyed with the window, so a connection made without storing it there would outlive its
    // target.
    connections_.emplace_back(
        UiMsg::Fatal_Http_Error_Notify.connect(boost::bind(&FrmLobbyMain::onFatalHttpError, this, _1, _2, _3)));
    connections_.emplace_back(UiMsg::Global_Error_Notify.connect(boost::bind(&FrmLobbyMain::onGlobalError, this, _1)));

    // Qt connections end with this window.
    UISignals* hub = UISignals::instance();
    connect(hub, &UISignals::showHeroProficiencyTipSig, this, &FrmLobbyMain::showHeroProfTips);
    connect(hub, &UISignals::hideHeroProficiencyTipSig, this, &FrmLobbyMain::hideHeroProfTips);
    connect(hub, &UISignals::showHeroSkillTipSig, this, &FrmLobbyMain::showHeroSkillTips);
    connect(hub, &UISignals::hideHeroSkillTipSig, this, &FrmLobbyMain::hideHeroSkillTips);
}

FrmLobbyMain::~FrmLobbyMain()
{
    // The experience tooltip is reached through static calls and is no member of this window, so
    // nothing else in this class would end it.
    CWExperienceTooltip::destroyInstance();
    // Reset by hand so that the view manager goes while the window's other members and its QWidget
    // base are still intact.
    viewManager_.reset();
}

// The offset is the cursor's place relative to the window's corner, so the grabbed point stays
// under the cursor. With the window at (100, 50), a press at (300, 80) stores (200, 30); moving to
// (310, 90) then puts the window at (110, 60).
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

void FrmLobbyMain::showHeroProfTips(const HeroProfStructure& record)
{
    // The tip is made without a parent, so the unique_ptr is its sole owner. It is filled before
    // it is shown, so the previous hero's values do not appear first.
    if (!heroProfTips_)
        heroProfTips_.reset(new CWHeroProficiencyTips());
    heroProfTips_->setProficiency(record);
    heroProfTips_->showAtCursor();
}

void FrmLobbyMain::hideHeroProfTips()
{
    // A hide request may come before any tip was shown; it must not create one.
    if (heroProfTips_)
        heroProfTips_->hide();
}

void FrmLobbyMain::showHeroSkillTips(const QString& name, const QString& description)
{
    if (!heroSkillTips_)
        heroSkillTips_.reset(new CWHeroSkillTips());
    heroSkillTips_->setSkill(name, description);
    heroSkillTips_->showAtCursor();
}

void FrmLobbyMain::hideHeroSkillTips()
{
    if (heroSkillTips_)
        heroSkillTips_->hide();
}

void FrmLobbyMain::onFatalError(int code)
{
    LOG4CXX_ERROR(log4cxx::Logger::getLogger("LobbyUI"), "fatal error " << code);
}

void FrmLobbyMain::onFatalHttpError(unsigned int request, int error, bool handled)
{
    // A failure its request already dealt with shows nothing.
    if (handled)
        return;
    LOG4CXX_ERROR(log4cxx::Logger::getLogger("LobbyUI"), "http error " << request << " " << error);
}

void FrmLobbyMain::onGlobalError(int code)
{
    LOG4CXX_ERROR(log4cxx::Logger::getLogger("LobbyUI"), "global error " << code);
}

// Centres within the area left free by task bars, and leaves the window where it is when there is
// no screen. For an area of 1920 x 1040 at the origin the centres are (959, 519) and (639, 364),
// which places the window at (320, 155).
void FrmLobbyMain::centerOnDesktop()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect area = screen->availableGeometry();
    move(area.center() - rect().center());
}

void FrmLobbyMain::showStartupMask()
{
}

void FrmLobbyMain::closeEvent(QCloseEvent* event)
{
    // The window stays until the quit sequence has run; the event loop ends there.
    event->ignore();
    emit closeRequested();
}

// ---- Operations of the window adapters ---------------------------------------------------------

namespace {

log4cxx::LoggerPtr windowLogger()
{
    // Looked up once, on the first call; log4cxx gives the same logger for the same name, so these
    // lines join those of the error handlers above.
    static log4cxx::LoggerPtr l = log4cxx::Logger::getLogger("LobbyUI");
    return l;
}

} // namespace

void FrmLobbyMain::hideStartupMask()
{
}

void FrmLobbyMain::hideInitReconnPrompt()
{
    hideStartupMask();
}

void FrmLobbyMain::setShowImg(bool on)
{
    // Style rules select on the property: re-polish so they apply at once.
    setProperty("showImg", on);
    style()->unpolish(this);
    style()->polish(this);
    update();
}

void FrmLobbyMain::updateForGameState(int kind)
{
    if (kind == 0)
        viewManager_->enterAfterGameState();
    else
        viewManager_->enterLobbyState();
}

void FrmLobbyMain::closeLobbyOverlays()
{
    viewManager_->closeOwnLayers();
}

void FrmLobbyMain::leaveForHeroPick()
{
    viewManager_->enterHeroPickState();
}

void FrmLobbyMain::showTutorialPage(int page)
{
    if (page == -1) {
        viewManager_->deleteTutorialPages();
        return;
    }
    CWWidgetTutPages* pages = viewManager_->getTutorialPages();
    if (!pages)
        return;
    // Reached only once the pages are known to exist, so a failed request neither sets the hold
    // nor changes the view state. The state is entered before the pages are shown and the page is
    // chosen.
    MessageDisplayManager::getInstance().setTutorialHold(true);
    Msg::Lobby::UserStatsFirstLoginDataInit();
    viewManager_->enterTutorialState();
    pages->show();
    pages->showPage(page);
}

void FrmLobbyMain::onNicknameResult(int code, const std::string&)
{
    LOG4CXX_WARN(windowLogger(), "nickname refused, code " << code);
}

void FrmLobbyMain::showGameDisconnect(int code)
{
    LOG4CXX_ERROR(windowLogger(), "game server error " << code);
}

void FrmLobbyMain::showGroupError(int code, int value)
{
    LOG4CXX_WARN(windowLogger(), "group error " << code << " " << value);
}

void FrmLobbyMain::showBackToHallPrompt(int kind)
{
    LOG4CXX_INFO(windowLogger(), "back to the hall, kind " << kind);
}

void FrmLobbyMain::hideBackToHallPrompt()
{
}

void FrmLobbyMain::showReconnectPrompt(int canReconnect)
{
    LOG4CXX_INFO(windowLogger(), "reconnect prompt " << canReconnect);
}

void FrmLobbyMain::showQueueTimeout()
{
    LOG4CXX_INFO(windowLogger(), "queue timed out");
}

void FrmLobbyMain::showJoinRoomError(int code)
{
    LOG4CXX_WARN(windowLogger(), "can not join room, code " << code);
}

void FrmLobbyMain::showNotification(const boost::shared_ptr<Data::Notification>&)
{
}

void FrmLobbyMain::setNotificationDialogsVisible(bool)
{
}

void FrmLobbyMain::onPurchaseResult(int result)
{
    LOG4CXX_INFO(windowLogger(), "purchase result " << result);
}

void FrmLobbyMain::onReceiveTasks(const boost::shared_ptr<void>& tasks)
{
    // Listeners of the hub get the tasks whether or not there is a message queue; without one,
    // only the pop-up notice is dropped.
    UISignals::instance()->slReceiveTasks(tasks);
    // Finished task groups wait in the pop-up queue like every other notice.
    if (MessageQueue* queue = MessageQueue::made())
        queue->addDailyTaskRewardMsg(tasks);
}
