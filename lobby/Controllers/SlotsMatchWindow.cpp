/*
 * Relays the group page, the custom room and the invite dialog to the match controller. Confirming
 * the dialog is the one step with logic: the installed reader supplies the mode and the names, and
 * the mode picks the controller call.
 */
#include "Controllers/SlotsMatchWindow.h"

#include "UILogic.h"

namespace {

MatchWindowModelController& match()
{
    return SingletonT<UILogic>::getInstance()->matchController_;
}

SlotsMatchWindow::InviteDialogReader& reader()
{
    // One reader shared by all instances, built empty on first use, so it can be installed at any
    // time.
    static SlotsMatchWindow::InviteDialogReader r;
    return r;
}

} // namespace

void SlotsMatchWindow::setInviteDialogReader(const InviteDialogReader& r)
{
    // Replaces the earlier reader; an empty function turns confirming into a no-op.
    reader() = r;
}

void SlotsMatchWindow::on_TeamMatch_StartGameButton_Clicked() { match().on_TeamMatch_StartGameButton_Clicked(); }
void SlotsMatchWindow::on_TeamMatch_ExitButton_Clicked() { match().on_TeamMatch_ExitButton_Clicked(); }
void SlotsMatchWindow::on_TeamMatch_WaitTimedOut() { match().on_TeamMatch_WaitTimedOut(); }
void SlotsMatchWindow::on_CustomGame_ExitButton_Clicked() { match().on_CustomGame_ExitButton_Clicked(); }
void SlotsMatchWindow::on_TeamMatch_InviteButton_Clicked() { match().on_TeamMatch_InviteButton_Clicked(); }

void SlotsMatchWindow::on_CustomGame_InviteButton_Clicked(std::vector<std::string> present)
{
    match().on_CustomGame_InviteButton_Clicked(present);
}

void SlotsMatchWindow::on_TeamMatch_KickButton_Clicked(std::string name) { match().on_TeamMatch_KickUser(name); }
void SlotsMatchWindow::on_TeamMatch_AddButton_Clicked(std::string name) { match().on_TeamMatch_AddBuddy(name); }
void SlotsMatchWindow::on_InviteDialog_CloseBtn_Clicked() { match().on_InviteDialog_CloseBtn_Clicked(); }

void SlotsMatchWindow::on_InviteDialog_ConfirmBtn_Clicked()
{
    // Starts at a value that matches neither branch below, so a reader that leaves it untouched
    // invites nobody.
    int mode = 2;
    std::vector<std::string> names;
    // The first test matters because calling an empty boost::function throws.
    if (!reader() || !reader()(mode, names))
        return;
    if (mode == 0)
        match().on_CustomGame_InviteDialog_ConfirmButton_Clicked(names);
    else if (mode == 1)
        match().on_TeamMatch_InviteDialog_ConfirmButton_Clicked(names);
}
