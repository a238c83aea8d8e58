#pragma once
// The team-finder group page and the custom game room: ready, leave, kick, befriend, invite and
// game-mode requests, and the invite-players dialog's candidate list.
#include <string>
#include <vector>

class UILogic;

namespace Data {
struct ChatStructure;
class TeamFinderStructure;
} // namespace Data

// GUI thread only; a member of UILogic.
class MatchWindowModelController
{
public:
    explicit MatchWindowModelController(UILogic& owner) : owner_(owner) {}

    void on_TeamMatch_StartGameButton_Clicked();
    void on_TeamMatch_ExitButton_Clicked();
    // The team page waited on the server and no answer came: the player leaves the group and the
    // page for the hall, without waiting again.
    void on_TeamMatch_WaitTimedOut();
    void on_TeamMatch_InviteButton_Clicked();
    void on_TeamMatch_InviteDialog_ConfirmButton_Clicked(std::vector<std::string> names);
    void on_TeamMatch_KickUser(std::string name);
    void on_TeamMatch_AddBuddy(std::string name);
    void on_PVPChecked();
    void on_VSAIChecked();
    // present: the names already in the room; they are not offered again.
    void on_CustomGame_InviteButton_Clicked(std::vector<std::string> present);
    void on_CustomGame_InviteDialog_ConfirmButton_Clicked(std::vector<std::string> names);
    void on_CustomGame_ExitButton_Clicked();
    void on_InviteDialog_CloseBtn_Clicked();
    void on_AddPlayerAsFriend(std::string playerName);

    // Names of the online users of every buddy group, in group and id order (a user in two
    // groups is listed twice).
    static std::vector<std::string> collectOnlineFriends(const Data::ChatStructure& chat);
    // Drops one entry per current group member's name.
    static void removeTeamMembers(std::vector<std::string>& candidates, const Data::TeamFinderStructure& team);
    // True when a group member has exactly that name; flag gets that member's first byte.
    static bool findMemberFlag(const Data::TeamFinderStructure& team, const std::string& name, unsigned char& flag);

private:
    UILogic& owner_;
};
