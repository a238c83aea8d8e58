#include "View/ViewMatchWindow.h"

#include "DataPool/LogicState.h"
#include "LobbyUI.h"
#include "UI/Toolkit/UITranslation.h"
#include "View/ViewMainWindow.h"

#include <QCoreApplication>

namespace {

QString utf8(const std::string& text)
{
    return QString::fromUtf8(text.data(), int(text.size()));
}

} // namespace

void ViewMatchWindow::backToMainHall()
{
    const boost::shared_ptr<LobbyUI> ui = getLobbyUI();
    if (ui && ui->mainWindowView_)
        ui->mainWindowView_->showMainHall();
}

// The invite-players dialog exists as an empty dialog with nothing to fill, and the group-match
// page is not part of the window yet: until both can take them, these operations do nothing.
void ViewMatchWindow::setInviteCandidates(const std::vector<std::string>&)
{
}

void ViewMatchWindow::hideInviteDialog()
{
}

void ViewMatchWindow::showInviteDialogForRoom()
{
}

void ViewMatchWindow::showInviteDialogForTeam()
{
}

void ViewMatchWindow::setGroupBusy(bool)
{
}

// The group chat and the hero-pick strategy chat take these lines (sender field, time, text) once
// they are part of the window.
void ViewMatchWindow::onTeamChannelMessage(const std::string&, const std::string&, const std::string&)
{
}

void ViewMatchWindow::onTeamSystemMessage(int, std::string)
{
}

QString ViewMatchWindow::teamSenderField(const std::string& sender)
{
    const boost::shared_ptr<Data::ChatStructure> chat = boost::atomic_load(&DataPool::LogicState::chatState_);
    const bool own = chat && !sender.empty() && sender == chat->getSelfName();
    return QString(own ? "<font color=\"#b9916b\">" : "<font color=\"#7d7e89\">") + utf8(sender).toHtmlEscaped()
           + "</font>";
}

QString ViewMatchWindow::systemSenderField()
{
    return "<font color=\"#1e9ba9\">" + QCoreApplication::translate("ViewMatchWindow", "[system message]")
           + "</font>";
}

QString ViewMatchWindow::systemMessageText(int kind, const std::string& value)
{
    return UITranslation::roomMessageText(kind).arg(utf8(value), 0, QLatin1Char(' '));
}
