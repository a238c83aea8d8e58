/*
 * Carries out the requests of the group page, the custom room and the invite dialog they share.
 * Inviting takes the online friends from the shared chat state, removes those already present,
 * hands the rest to the match window and then opens the dialog for a team or a room; the matching
 * confirm handler sends the chosen names and closes it. Requests to the logic core go out as bus
 * messages, and page changes go straight to the window adapters, which must be set by then. The
 * static functions work only on the records passed to them, so they can be used without the shared
 * state.
 */
#include "Controllers/MatchWindowModelController.h"

#include "DataPool/LogicState.h"
#include "Msg/Chat.h"
#include "Msg/PublicRoom.h"
#include "Msg/TeamFinder.h"
#include "UILogic.h"
#include "Controllers/IMainWindowAdapter.h"
#include "Controllers/IMatchWindowAdapter.h"

#include <algorithm>
#include <boost/make_shared.hpp>

// Supplies the file, line and function arguments that end the bus calls. As a macro it records the
// line of the call itself; op has to be a string literal to be joined to the prefix.
#define HERE(op) std::string(__FILE__), __LINE__, std::string("MatchWindowModelController::" op)

namespace {

// A copy: the logic thread writes the record while the GUI reads.
boost::shared_ptr<Data::TeamFinderStructure> teamState()
{
    const boost::shared_ptr<Data::TeamFinderStructure> live = boost::atomic_load(&DataPool::LogicState::teamfinderState_);
    // With no record the null pointer itself is returned, so callers must test the result before
    // using it.
    return live ? boost::make_shared<Data::TeamFinderStructure>(live->snapshot()) : live;
}

std::vector<std::string> onlineFriends()
{
    const boost::shared_ptr<Data::ChatStructure> chat = boost::atomic_load(&DataPool::LogicState::chatState_);
    // No chat record gives an empty list, and the invite dialog then opens without candidates.
    return chat ? MatchWindowModelController::collectOnlineFriends(*chat) : std::vector<std::string>();
}

bool isMember(const std::string& name)
{
    const boost::shared_ptr<Data::TeamFinderStructure> team = teamState();
    unsigned char flag = 0;
    // A missing group record answers false, so kick and add-buddy requests are dropped then. The
    // flag is needed only for the call and its value is ignored.
    return team && MatchWindowModelController::findMemberFlag(*team, name, flag);
}

} // namespace

std::vector<std::string> MatchWindowModelController::collectOnlineFriends(const Data::ChatStructure& chat)
{
    std::vector<std::string> names;
    for (const auto& group : chat.buddyGroups)
        for (const std::string& id : group.second.members)
            if (chat.isOnline(id))
                names.push_back(chat.getNameById(id));
    return names;
}

void MatchWindowModelController::removeTeamMembers(std::vector<std::string>& candidates,
                                                   const Data::TeamFinderStructure& team)
{
    for (const boost::shared_ptr<Data::ClientInfo>& member : team.members) {
        // The member list may hold null entries; they are skipped here and in findMemberFlag.
        if (!member)
            continue;
        // std::find stops at the first match, so one member takes out at most one entry:
        // candidates {a, b, a} with member a become {b, a}. A member who is not a candidate
        // changes nothing.
        auto it = std::find(candidates.begin(), candidates.end(), member->nickname);
        if (it != candidates.end())
            candidates.erase(it);
    }
}

bool MatchWindowModelController::findMemberFlag(const Data::TeamFinderStructure& team, const std::string& name,
                                                unsigned char& flag)
{
    for (const boost::shared_ptr<Data::ClientInfo>& member : team.members) {
        // The comparison is exact, including case, and the first member with the name wins.
        if (member && member->nickname == name) {
            flag = member->byte1;
            return true;
        }
    }
    // flag is left untouched when nobody matches, so callers should set it beforehand or rely only
    // on the result.
    return false;
}

void MatchWindowModelController::on_TeamMatch_StartGameButton_Clicked()
{
    Msg::TeamFinder::CoreTeamfinder_PlayerReady_Invoke(HERE("on_TeamMatch_StartGameButton_Clicked"));
}

void MatchWindowModelController::on_TeamMatch_ExitButton_Clicked()
{
    Msg::TeamFinder::CoreTeamfinder_PlayerLeft_Invoke(HERE("on_TeamMatch_ExitButton_Clicked"));
    // The page stays open and is marked busy after the leave request, whereas
    // on_TeamMatch_WaitTimedOut clears the mark and changes to the hall itself.
    owner_.matchWindow()->setGroupBusy(true);
}

void MatchWindowModelController::on_TeamMatch_WaitTimedOut()
{
    Msg::TeamFinder::CoreTeamfinder_PlayerLeft_Invoke(HERE("on_TeamMatch_WaitTimedOut"));
    owner_.matchWindow()->setGroupBusy(false);
    owner_.mainWindow()->showMainHall();
}

void MatchWindowModelController::on_TeamMatch_InviteButton_Clicked()
{
    std::vector<std::string> candidates = onlineFriends();
    // Without a group record nothing is filtered and all the online friends are offered.
    if (const boost::shared_ptr<Data::TeamFinderStructure> team = teamState())
        removeTeamMembers(candidates, *team);
    IMatchWindowAdapter& match = *owner_.matchWindow();
    // The candidates are set first so that the dialog opens with the new list instead of the one
    // from its last use.
    match.setInviteCandidates(candidates);
    match.showInviteDialogForTeam();
}

void MatchWindowModelController::on_TeamMatch_InviteDialog_ConfirmButton_Clicked(std::vector<std::string> names)
{
    // The whole list travels in one message, unlike the room invitation, which sends one per name.
    Msg::TeamFinder::CoreTeamfinder_NewInvite_Invoke(names, HERE("on_TeamMatch_InviteDialog_ConfirmButton_Clicked"));
    owner_.matchWindow()->hideInviteDialog();
}

void MatchWindowModelController::on_TeamMatch_KickUser(std::string name)
{
    // A name that has just left the group is not kicked.
    if (isMember(name))
        Msg::TeamFinder::CoreTeamfinder_BuddyKick_Invoke(name, HERE("on_TeamMatch_KickUser"));
}

void MatchWindowModelController::on_TeamMatch_AddBuddy(std::string name)
{
    // Only a current group member can be befriended from here; on_AddPlayerAsFriend sends its
    // request without that check.
    if (isMember(name))
        Msg::Chat::ChatBuddy_Add_Invoke(name, HERE("on_TeamMatch_AddBuddy"));
}

void MatchWindowModelController::on_PVPChecked()
{
    // The same message serves both game-mode choices: true for PVP, false for playing against the
    // AI.
    Msg::TeamFinder::CoreTeamfinder_ResetGameMode_Invoke(true, HERE("on_PVPChecked"));
}

void MatchWindowModelController::on_VSAIChecked()
{
    Msg::TeamFinder::CoreTeamfinder_ResetGameMode_Invoke(false, HERE("on_VSAIChecked"));
}

void MatchWindowModelController::on_CustomGame_InviteButton_Clicked(std::vector<std::string> present)
{
    std::vector<std::string> candidates = onlineFriends();
    // With nobody to exclude, the list is used as it is and the copying is skipped.
    if (!present.empty()) {
        std::vector<std::string> kept;
        // Unlike removeTeamMembers, this drops every entry with a matching name and keeps the
        // order of the others: candidates {a, b, a} with present {a} become {b}.
        for (const std::string& name : candidates)
            if (std::find(present.begin(), present.end(), name) == present.end())
                kept.push_back(name);
        candidates.swap(kept);
    }
    IMatchWindowAdapter& match = *owner_.matchWindow();
    match.setInviteCandidates(candidates);
    match.showInviteDialogForRoom();
}

// Each record is a new string held as shared_ptr<void>; the pointer was made from a std::string*,
// so it still deletes the string correctly. An empty selection sends nothing, yet the dialog
// closes.
void MatchWindowModelController::on_CustomGame_InviteDialog_ConfirmButton_Clicked(std::vector<std::string> names)
{
    // One signal and one record per player: the network module sends one invitation each.
    for (const std::string& name : names)
        Msg::PublicRoom::Uilogic2ServerInvitePlayer(boost::shared_ptr<void>(new std::string(name)),
                                                    HERE("on_CustomGame_InviteDialog_ConfirmButton_Clicked"));
    owner_.matchWindow()->hideInviteDialog();
}

void MatchWindowModelController::on_CustomGame_ExitButton_Clicked()
{
    IMainWindowAdapter& main = *owner_.mainWindow();
    // The room is left before the page changes to the room page. This handler sends no bus message
    // of its own and does not touch the role bits.
    main.leaveRoom();
    main.showGameRoomPage();
}

void MatchWindowModelController::on_InviteDialog_CloseBtn_Clicked()
{
    owner_.matchWindow()->hideInviteDialog();
}

void MatchWindowModelController::on_AddPlayerAsFriend(std::string playerName)
{
    Msg::Chat::ChatBuddy_Add_Invoke(playerName, HERE("on_AddPlayerAsFriend"));
}

// Sources compile in batches: the macro ends with this file.
#undef HERE
