#pragma once
// The match window adapter: the team finder's group page and the invite-players dialog.
// Stateless; not a QObject.
#include <QString>

#include "Controllers/IMatchWindowAdapter.h"

// GUI thread.
class ViewMatchWindow : public IMatchWindowAdapter
{
public:
    void backToMainHall() override;
    void setInviteCandidates(const std::vector<std::string>& names) override;
    void hideInviteDialog() override;
    void showInviteDialogForRoom() override;
    void showInviteDialogForTeam() override;
    void setGroupBusy(bool busy) override;
    void onTeamChannelMessage(const std::string& sender, const std::string& time, const std::string& text) override;
    void onTeamSystemMessage(int kind, std::string value) override;

    // The coloured sender of a team-chat line: #b9916b for the player, #7d7e89 for anyone else.
    // The name comes from another player and is escaped.
    static QString teamSenderField(const std::string& sender);
    // The coloured "[system message]" sender of the group's system lines.
    static QString systemSenderField();
    // The group's system line of a kind, "%1" filled with the value.
    static QString systemMessageText(int kind, const std::string& value);
};
