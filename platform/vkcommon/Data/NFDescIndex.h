#pragma once
// Description codes of notifications; the UI keeps the matching text table.

namespace Data {

enum NFDescIndex
{
    NF_InviteToGame = 0,
    NF_InviteIgnoredInGroup = 1,
    NF_CannotInviteInGroup = 2,
    NF_AddBuddyRequest = 3,
    NF_AddBuddyFailed = 4,
    NF_BannedFromServer = 5,
    NF_GroupDismissed = 6,
    NF_KickedByLeader = 7,
    NF_QuitGroupFirst = 8,
    NF_MemberLeftMatchMaking = 9,
    NF_MemberLeftHeroPicking = 10,
    NF_OpponentLeftHeroPicking = 11,
    NF_LeftGameLobby = 12,
    NF_MessageSendFailed = 13,
    NF_Count = 14
};

inline bool isValidNFDescIndex(int index) { return index >= 0 && index < NF_Count; }

} // namespace Data
