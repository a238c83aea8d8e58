#pragma once
// Qt side of the team-finder group page, the custom game room and the invite-players dialog.
#include <QObject>
#include <boost/function.hpp>
#include <string>
#include <vector>

// GUI thread only; made by LobbyUI.
class SlotsMatchWindow : public QObject
{
    Q_OBJECT
public:
    // Reads the invite-players dialog: its purpose (0 room, 1 team, 2 not opened yet) and the
    // marked names in row order; false when there is no dialog. The main window installs it.
    typedef boost::function<bool(int& mode, std::vector<std::string>& names)> InviteDialogReader;
    static void setInviteDialogReader(const InviteDialogReader& reader);

public slots:
    void on_TeamMatch_StartGameButton_Clicked();
    void on_TeamMatch_ExitButton_Clicked();
    void on_TeamMatch_WaitTimedOut();
    void on_CustomGame_ExitButton_Clicked();
    void on_TeamMatch_InviteButton_Clicked();
    void on_CustomGame_InviteButton_Clicked(std::vector<std::string> present);
    void on_TeamMatch_KickButton_Clicked(std::string name);
    void on_TeamMatch_AddButton_Clicked(std::string name);
    void on_InviteDialog_CloseBtn_Clicked();
    // Invites through the room or the team road, as the dialog was opened.
    void on_InviteDialog_ConfirmBtn_Clicked();
};
