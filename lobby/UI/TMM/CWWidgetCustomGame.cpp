#include "UI/TMM/CWWidgetCustomGame.h"

#include "Controllers/UISignals.h"
#include "LobbyUI.h"

CWWidgetCustomGame::CWWidgetCustomGame(QWidget* parent)
    : QWidget(parent)
{
}

void CWWidgetCustomGame::applyRole(bool asInvitee)
{
    asInvitee_ = asInvitee;
}

void CWWidgetCustomGame::initRoom(boost::shared_ptr<void> room)
{
    room_ = room;
}

void CWWidgetCustomGame::onClosed()
{
    UISignals::instance()->closeTeamHint();
    if (boost::shared_ptr<LobbyUI> ui = getLobbyUI())
        ui->slotsMatchWindow_.on_CustomGame_ExitButton_Clicked();
}
