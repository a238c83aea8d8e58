#pragma once
// How the UI bridge drives the team-finder group page and the invite-players dialog. Called on the
// GUI thread only.
#include <string>
#include <vector>

class IMatchWindowAdapter
{
public:
    virtual void backToMainHall() = 0;
    // One row per candidate's nickname, in order.
    virtual void setInviteCandidates(const std::vector<std::string>& names) = 0;
    virtual void hideInviteDialog() = 0;
    // The dialog remembers its purpose: 0 room invitation, 1 team invitation.
    virtual void showInviteDialogForRoom() = 0;
    virtual void showInviteDialogForTeam() = 0;
    virtual void setGroupBusy(bool busy) = 0;
    virtual void onTeamChannelMessage(const std::string& sender, const std::string& time,
                                      const std::string& text) = 0;
    virtual void onTeamSystemMessage(int kind, std::string value) = 0;

protected:
    ~IMatchWindowAdapter() = default;
};
