/*
 * Shows the page where a group gathers before it queues for a match. A
 * Teamfinder_UpdateStatus_Notify runs refresh, which rereads the group from the team finder
 * snapshot instead of keeping a copy here. Clicks go the other way, to the SlotsMatchWindow that
 * matchSlots finds through the LobbyHost, and are dropped if there is none. While a request is
 * pending, setBusy covers and disables the page, and busyTimer_ ends a wait that gets no answer.
 */
#include "UI/TMM/CWWidgetGroupMatch.h"

#include "Controllers/UISignals.h"
#include "Controllers/SlotsMatchWindow.h"
#include "Services/UISvcAccess.h"
#include "Services/UISvcTeamFinder.h"
#include "SingletonT.h"
#include "UI/TMM/CWWidgetTeamChat.h"
#include "UI/TMM/CWWidgetTeamPannel.h"
#include "UI/TMM/CWidgetGameModeSelector.h"
#include "UI/TMM/TeamFinderSnapshot.h"
#include "UI/Toolkit/CWGeneralButton.h"
#include "UI/Toolkit/CWSimpleButton.h"
#include "UI/Toolkit/CWWidgetExtension.h"
#include "UI/Toolkit/LobbyHost.h"
#include "UI/Toolkit/UICommonFun.h"
#include "UI/Toolkit/UITranslation.h"
#include "UI/Toolkit/Dialogs/CWDialogGeneral.h"
#include "UI/Toolkit/Dialogs/CWDialogGeneral.h"
#include "UiMsg.h"

#include <QCoreApplication>
#include <QLabel>
#include <QTimer>

namespace {

// Looked up anew for each action and not stored; callers must expect null.
SlotsMatchWindow* matchSlots(const QWidget* from)
{
    LobbyHost* host = LobbyHost::of(from);
    return host ? &host->matchWindowSlots() : nullptr;
}

} // namespace

CWWidgetGroupMatch::CWWidgetGroupMatch(QWidget* parent)
    : QWidget(parent)
{
    setObjectName("WidgetGroupMatch");
    resize(1280, 690);
    ui_.widget = new QWidget(this);
    ui_.widget->setObjectName("widget");
    ui_.widget->setGeometry(0, 0, 1280, 690);
    ui_.chat = new CWWidgetTeamChat(ui_.widget);
    ui_.chat->setObjectName("chat");
    ui_.chat->setGeometry(738, 381, 492, 145);
    ui_.team = new CWWidgetTeamPannel(ui_.widget);
    ui_.team->setObjectName("team");
    ui_.team->setGeometry(50, 54, 680, 472);
    ui_.mode = new CWidgetGameModeSelector(ui_.widget);
    ui_.mode->setObjectName("mode");
    ui_.mode->setGeometry(738, 54, 492, 321);
    ui_.title = new CWWidgetExtension(ui_.widget);
    ui_.title->setObjectName("title");
    ui_.title->setGeometry(50, 0, 1180, 46);
    ui_.title->setStyleSheet("#title {\n\tbackground-color: rgba(5, 0, 3, 178);\n}");
    ui_.close = new CWSimpleButton(ui_.title);
    ui_.close->setObjectName("close");
    ui_.close->setGeometry(1140, 13, 24, 24);
    ui_.close->setStyleSheet("border-image: url(:/newLauncher/buttons/setup_btn_quit.png);");
    ui_.timg = new QWidget(ui_.title);
    ui_.timg->setObjectName("timg");
    ui_.timg->setGeometry(0, 0, 198, 45);
    ui_.timg->setStyleSheet("image: url(:/newLauncher/images/title.png);");
    ui_.start = new CWGeneralButton(ui_.widget);
    ui_.start->setObjectName("start");
    ui_.start->setGeometry(1112, 533, 118, 33);
    ui_.invite = new CWGeneralButton(ui_.widget);
    ui_.invite->setObjectName("invite");
    ui_.invite->setGeometry(986, 533, 118, 33);

    ui_.title->setAlpha(0.7);
    ui_.close->applyPreset(0, true);
    ui_.start->setupButton(":/newLauncher/buttons/start_idel.png", ":/newLauncher/buttons/start_disable.jpg", false);
    ui_.invite->setupButton(":/newLauncher/buttons/invite_friend.png", ":/newLauncher/buttons/invite_dis.png", true);

    // The signal carries the member's index, which onKick turns into a nickname.
    connect(ui_.team, SIGNAL(kicked(int)), this, SLOT(onKick(int)));
    connect(ui_.close, SIGNAL(clicked()), this, SLOT(onExit()));
    connect(ui_.invite, SIGNAL(clicked()), this, SLOT(onInvite()));
    connect(ui_.start, SIGNAL(clicked()), this, SLOT(onStart()));
    connect(UISignals::instance(), SIGNAL(quitTeamMakeSig(int)), this, SLOT(onTeamHintClosed(int)));
    busyTimer_ = new QTimer(this);
    // One shot per wait: setBusy(true) starts the timer and setBusy(false) stops it.
    busyTimer_->setSingleShot(true);
    busyTimer_->setInterval(kBusyTimeoutMs);
    connect(busyTimer_, SIGNAL(timeout()), this, SLOT(onBusyTimeout()));
    // The lambda captures this, so the connection must not outlive the page.
    refreshConnection_ = UiMsg::Teamfinder_UpdateStatus_Notify.connect([this] { refresh(); });
}

CWWidgetGroupMatch::~CWWidgetGroupMatch() = default;

// Rebuilds the team panel, then sets the buttons and the mode selector by whether the player
// created the group.
void CWWidgetGroupMatch::refresh()
{
    const boost::shared_ptr<UISvcTeamFinder> finder = findUISvc<UISvcTeamFinder>(SvcTeamFinder);
    // In the queue the group is frozen: the page keeps what it shows.
    if (finder && finder->isQueueFlagSet())
        return;
    ui_.team->setBaseSeat(0);
    ui_.team->setLayoutValue(0);
    ui_.team->fill();
    const Data::TeamFinderStructure team = tmm::teamFinderSnapshot();
    const std::string self = tmm::selfAccountId();
    // The empty check keeps an unknown own id from matching an empty creator and handing out the
    // creator's controls.
    const bool isCreator = !self.empty() && self == team.getCreatorName();
    ui_.start->setEnabled(isCreator);
    // Five is a full group: with four members one more can be invited, with five the button goes
    // off.
    ui_.invite->setEnabled(team.memberCount < 5);
    ui_.mode->syncFromGroup(isCreator);
}

void CWWidgetGroupMatch::onStart()
{
    UISignals::instance()->closeTeamHint();
    if (SlotsMatchWindow* s = matchSlots(this))
        s->on_TeamMatch_StartGameButton_Clicked();
}

void CWWidgetGroupMatch::onExit()
{
    UISignals::instance()->closeTeamHint();
    if (SlotsMatchWindow* s = matchSlots(this))
        s->on_TeamMatch_ExitButton_Clicked();
}

void CWWidgetGroupMatch::onInvite()
{
    if (SlotsMatchWindow* s = matchSlots(this))
        s->on_TeamMatch_InviteButton_Clicked();
}

// Only status 0 leaves the group, by the same path as the close button; other values are ignored.
void CWWidgetGroupMatch::onTeamHintClosed(int srcStatus)
{
    if (srcStatus == 0)
        onExit();
}

void CWWidgetGroupMatch::onKick(int index)
{
    // The index is resolved against the group as it is at the click. The member may have left
    // since the panel was drawn, hence the null check.
    const boost::shared_ptr<Data::ClientInfo> member =
        tmm::teamFinderSnapshot().getMember(static_cast<unsigned char>(index));
    // From here on the nickname stands for the member, so a change of order while the dialog is
    // open cannot turn the kick on somebody else.
    if (member)
        confirmKick(member->nickname);
}

void CWWidgetGroupMatch::confirmKick(const std::string& nickname)
{
    // The message box shows plain text: the nickname, from another player, shows as it is.
    const QString text =
        SingletonT<UITranslation>::getInstance()->kickConfirmText.arg(QString::fromStdString(nickname));
    const LobbyHost* host = LobbyHost::of(this);
    QWidget* parent = host && host->mainWindow() ? host->mainWindow() : window();
    // exec blocks until the player answers, so the dialog can live on the stack. Only result 1
    // kicks.
    CWDialogGeneral dialog(parent, text, 0, 0);
    if (dialog.exec() == 1) {
        if (SlotsMatchWindow* s = matchSlots(this))
            s->on_TeamMatch_KickButton_Clicked(nickname);
    }
}

// Turns the waiting state on or off. Either call may be repeated: a second true reuses the label
// and restarts the full timeout, a second false changes nothing.
void CWWidgetGroupMatch::setBusy(bool busy)
{
    if (busy) {
        // The label is created at the first wait and then only hidden and shown again.
        if (!busyLabel_) {
            busyLabel_ = new QLabel();
            showLoadingAnimation(this, &busyLabel_);
            busyLabel_->setStyleSheet("background: black; border-radius: 5px;border: 1px solid gray");
        }
        busyLabel_->show();
        // Brings the label above the page's other children, which would otherwise cover it.
        busyLabel_->raise();
        // Each new wait has its own time.
        busyTimer_->start();
    } else {
        busyTimer_->stop();
        if (busyLabel_)
            busyLabel_->hide();
    }
    // Disabling the page disables all its children, so no button can send a second request during
    // the wait.
    setEnabled(!busy);
}

void CWWidgetGroupMatch::setBusyTimeout(int ms)
{
    // If a wait is already running, Qt starts its countdown over with the new interval.
    busyTimer_->setInterval(ms);
}

void CWWidgetGroupMatch::onBusyTimeout()
{
    // A server that never answers must not keep the player on a dimmed page: the wait ends, he
    // is told, and leaves the group for the hall (a late answer finds him there). A player who
    // went elsewhere meanwhile is not waiting here: the overlay only goes.
    setBusy(false);
    if (!isVisible())
        return;
    UISignals::instance()->closeTeamHint();
    // Leaving the group needs the match window slots, but the popup below does not, so the player
    // is told in either case.
    if (SlotsMatchWindow* s = matchSlots(this))
        s->on_TeamMatch_WaitTimedOut();
    UISignals::instance()->showGeneralPopup(
        0, QCoreApplication::translate("CWWidgetGroupMatch", "服务器没有回应，已返回大厅，请稍后再试。"));
}

void CWWidgetGroupMatch::appendChatMessage(const std::string& prefix, const std::string& extra, const std::string& text)
{
    ui_.chat->appendMessage(prefix, extra, text);
}

// Clears chat, team and mode selection only; a running wait and its timer are left alone.
void CWWidgetGroupMatch::reset()
{
    ui_.chat->clear();
    ui_.team->clear();
    ui_.mode->resetSelection();
}
