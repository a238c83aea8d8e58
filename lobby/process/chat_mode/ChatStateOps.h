#pragma once
// Operations of the channel and chat-mode processes on the shared chat state. Called on the
// logic thread only.
#include "Data/ChatClientInfo.h"
#include "Data/ChatStructure.h"
#include "Data/NotificationStructure.h"

#include <string>
#include <vector>

namespace process {

// Private-chat histories keep this many messages of each sender; the oldest goes first. A partner
// who floods a conversation pushes out only his own old lines, never the player's.
const size_t kChatHistoryLimit = 50;
// Conversations with players who are no buddies: any stranger can start one, so only the most
// recent are kept (as many as the pop-up keeps tabs).
const size_t kStrangerHistoryLimit = 20;
// Records made for the buddy requests of players the state did not hold: a peer can send
// requests under any number of ids, so only the newest this many are kept (as many as
// notifications wait for an answer).
const size_t kRequesterRecordLimit = Data::NotificationStructure::kMaxNotifications;
// Whispers and channel lines from other players are cut to this many bytes, whole characters. The
// lobby sends at most 250; four times that leaves room for another client's longer limit, while a
// line stays cheap to scan and lay out (a peer's 60 KB line froze the window).
const size_t kIncomingTextBytes = 1024;
// Cuts a whisper or channel line of another player to kIncomingTextBytes.
void cutIncomingText(std::string& text);

// Channel copy rule: a channel member's entry over a user record.
void applyChannelInfo(const Data::Protocol::ChatClientInfo& entry, Data::UserBasicInfo& user);
// Buddy-list copy rule: a buddy's entry over a user record (an empty name keeps the old one).
void applyUserInfo(const Data::Protocol::ChatClientInfo& entry, Data::UserBasicInfo& user);
// Drops the name index entry of name only when it leads to id: another player may be indexed under
// the name (a buddy whose old name a stranger now uses), and his entry stays.
void forgetNameOf(Data::ChatStructure& chat, const std::string& name, const std::string& id);
// A member of the previous channel is forgotten unless a buddy.
void removeChannelMember(Data::ChatStructure& chat, const std::string& id);
// With the lock held, after a buddy-request answer about id: a record made for it (made), or one
// made for an earlier request, becomes the newest requester record; beyond
// kRequesterRecordLimit the oldest are forgotten with their name index. A record that is no
// longer a stranger's (a buddy, the player), a channel member's or the open conversation
// partner's is never forgotten. Gives the ids forgotten.
std::vector<std::string> keepRequesterRecord(Data::ChatStructure& chat, const std::string& id, bool made,
                                             const std::vector<std::string>& channelMembers);

// The history of a buddy (by name), created when the group has none; null for a non-buddy.
Data::ChatHistory* findBuddyChatHistory(Data::ChatStructure& chat, const std::string& name);
// The history of a partner who is no buddy, created empty when missing; creating one beyond
// kStrangerHistoryLimit drops the stranger history whose last message is oldest (never the
// current chat partner's).
Data::ChatHistory& getStrangerChatHistory(Data::ChatStructure& chat, const std::string& name);
// Appends and drops the sender's oldest message beyond the limit.
void appendToHistory(Data::ChatHistory& history, const Data::UserChatMsg& message);
// True when a blocked user has this name.
bool isBanned(const Data::ChatStructure& chat, const std::string& name);

struct RemovedBuddy
{
    bool removed = false;
    std::string name;
    std::string groupName;
};
// Forgets a buddy: game info, name index, group membership (and its online counts), record.
RemovedBuddy removeBuddy(Data::ChatStructure& chat, const std::string& id);

} // namespace process
