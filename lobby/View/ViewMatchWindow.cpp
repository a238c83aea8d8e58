/*
 * Carries requests of the match logic to the widgets of the lobby window and formats the senders
 * and texts of team chat lines. It holds no widget pointers: a call that has to reach a widget
 * looks it up again from FrameHost::installedParts(), and if a link of that chain is missing the
 * call does nothing. The public methods are thin wrappers over the file-local lookups
 * inviteDialog() and groupPage().
 */
#include "View/ViewMatchWindow.h"

#include "DataPool/LogicState.h"
#include "UI/Toolkit/UITranslation.h"
#include "UI/Window/FrameHost.h"
#include "View/FrameParts.h"
#include "View/ViewMainWindow.h"
#include "View/ViewManager.h"
#include "UI/TMM/CWDialogInvitePlayers.h"
#include "UI/TMM/CWWidgetGroupMatch.h"
#include "UI/TMM/CWWidgetGroupMatchPages.h"
#include "UI/TMM/CWWidgetTeamChat.h"
#include "UI/Window/FrmLobbyMain.h"
#include "Utils/ClockText.h"

#include <QCoreApplication>

namespace {

// The length is passed along, so the text need not end at a zero byte and an empty string gives an
// empty QString.
QString viewMatchWindowUtf8(const std::string& text)
{
    return QString::fromUtf8(text.data(), int(text.size()));
}

} // namespace

void ViewMatchWindow::backToMainHall()
{
    FrameParts* ui = FrameHost::installedParts();
    if (ui && ui->mainWindowView_)
        ui->mainWindowView_->showMainHall();
}

namespace {

FrmLobbyMain* mainForm()
{
    FrameParts* ui = FrameHost::installedParts();
    // The parts keep ownership; the pointer is for use within the call, not for storing.
    return ui ? ui->mainForm_.get() : nullptr;
}

CWDialogInvitePlayers* inviteDialog()
{
    FrmLobbyMain* form = mainForm();
    return form ? form->getInvitePlayersDialog() : nullptr;
}

CWWidgetGroupMatch* groupPage()
{
    FrmLobbyMain* form = mainForm();
    CWWidgetGroupMatchPages* pages = form && form->viewManager() ? form->viewManager()->matchTeamPages() : nullptr;
    return pages ? pages->groupMatch() : nullptr;
}

void showInviteDialog(int target)
{
    if (CWDialogInvitePlayers* dialog = inviteDialog()) {
        // The target is set before the dialog is shown: 0 for a room, 1 for a team, as the two
        // public callers pass it.
        dialog->inviteTarget = target;
        dialog->setGeometry(0, 0, 1280, 730);
        dialog->raise();
        dialog->show();
    }
}

} // namespace

void ViewMatchWindow::setInviteCandidates(const std::vector<std::string>& names)
{
    if (CWDialogInvitePlayers* dialog = inviteDialog())
        dialog->setPlayers(names);
}

void ViewMatchWindow::hideInviteDialog()
{
    if (CWDialogInvitePlayers* dialog = inviteDialog())
        dialog->hide();
}

void ViewMatchWindow::showInviteDialogForRoom()
{
    showInviteDialog(0);
}

void ViewMatchWindow::showInviteDialogForTeam()
{
    showInviteDialog(1);
}

void ViewMatchWindow::setGroupBusy(bool busy)
{
    if (CWWidgetGroupMatch* page = groupPage())
        page->setBusy(busy);
}

void ViewMatchWindow::onTeamChannelMessage(const std::string& sender, const std::string& time, const std::string& text)
{
    if (CWWidgetGroupMatch* page = groupPage())
        page->appendChatMessage(teamSenderField(sender).toStdString(), time, text);
}

void ViewMatchWindow::onTeamSystemMessage(int kind, std::string value)
{
    if (CWWidgetGroupMatch* page = groupPage())
        page->appendChatMessage(systemSenderField().toStdString(), getCurrentTimeText(),
                                systemMessageText(kind, value).toStdString());
}

QString ViewMatchWindow::teamSenderField(const std::string& sender)
{
    // The atomic load takes a counted reference, so the record cannot go away during the
    // comparison if another thread replaces it. Without a record, or with an empty sender, the
    // line counts as someone else's.
    const boost::shared_ptr<Data::ChatStructure> chat = boost::atomic_load(&DataPool::LogicState::chatState_);
    const bool own = chat && !sender.empty() && sender == chat->getSelfName();
    return CWWidgetTeamChat::senderField(sender, own);
}

QString ViewMatchWindow::systemSenderField()
{
    return "<font color=\"#1e9ba9\">" + QCoreApplication::translate("ViewMatchWindow", "[system message]")
           + "</font>";
}

QString ViewMatchWindow::systemMessageText(int kind, const std::string& value)
{
    return UITranslation::roomMessageText(kind).arg(viewMatchWindowUtf8(value), 0, QLatin1Char(' '));
}
