/*
 * Reads and changes the chat state that several threads share. Public methods work under one
 * recursive mutex and hand results out as copies, so a caller keeps nothing that another thread
 * can change later. A conversation is found by turning the nickname into an account id and looking
 * for that id among the group members; a name that leads to no member falls back to the stranger
 * histories.
 */
#include "Data/ChatStructure.h"

namespace Data {

std::string ChatStructure::getSelfName() const
{
    // getNameById() locks again, which works only because the mutex is recursive; the outer hold
    // keeps accountId unchanged until the lookup is done.
    Lock held = lock();
    return getNameById(accountId);
}

std::string ChatStructure::getNameById(const std::string& id) const
{
    Lock held = lock();
    std::map<std::string, UserBasicInfo>::const_iterator it = users.find(id);
    return it == users.end() ? std::string() : it->second.name;
}

bool ChatStructure::isOnline(const std::string& id) const
{
    Lock held = lock();
    std::map<std::string, UserBasicInfo>::const_iterator it = users.find(id);
    return it != users.end() && it->second.status != 0;
}

// The user must already carry the new status, while wasOnline tells the state before it. Going
// from status 0 to 5 with wasOnline false adds one to both counters; going from 5 to 3 with
// wasOnline true changes neither, as the user was online all along.
void ChatStructure::updateOnlineCounts(const UserBasicInfo& user, bool wasOnline)
{
    if (std::to_string(user.accountId) == accountId)
        return;
    Lock held = lock();
    std::map<std::string, BuddyGroup>::iterator group = buddyGroups.find(user.groupName);
    if (group == buddyGroups.end())
        return;
    const bool online = user.status != 0;
    if (online == wasOnline)
        return;
    if (online) {
        ++onlineBuddyCount;
        ++group->second.onlineCount;
    } else {
        // A repeated offline report must not wrap the counters.
        if (onlineBuddyCount > 0)
            --onlineBuddyCount;
        // Checked apart from the total, so one counter standing at 0 does not keep the other from
        // falling.
        if (group->second.onlineCount > 0)
            --group->second.onlineCount;
    }
}

bool ChatStructure::hasUser(const std::string& id) const
{
    Lock held = lock();
    return users.count(id) != 0;
}

bool ChatStructure::copyUser(const std::string& id, UserBasicInfo& out) const
{
    Lock held = lock();
    std::map<std::string, UserBasicInfo>::const_iterator it = users.find(id);
    if (it == users.end())
        return false;
    out = it->second;
    return true;
}

bool ChatStructure::isBlocked(int32_t id) const
{
    Lock held = lock();
    return bannedUsers.count(id) != 0;
}

bool ChatStructure::copyBlocked(int32_t id, UserBasicInfo& out) const
{
    Lock held = lock();
    std::map<int32_t, UserBasicInfo>::const_iterator it = bannedUsers.find(id);
    if (it == bannedUsers.end())
        return false;
    out = it->second;
    return true;
}

size_t ChatStructure::blockedCount() const
{
    Lock held = lock();
    return bannedUsers.size();
}

std::set<std::string> ChatStructure::groupMembers(const std::string& group) const
{
    Lock held = lock();
    std::map<std::string, BuddyGroup>::const_iterator it = buddyGroups.find(group);
    return it == buddyGroups.end() ? std::set<std::string>() : it->second.members;
}

bool ChatStructure::isGroupMember(const std::string& group, const std::string& id) const
{
    Lock held = lock();
    std::map<std::string, BuddyGroup>::const_iterator it = buddyGroups.find(group);
    return it != buddyGroups.end() && it->second.members.count(id) != 0;
}

uint32_t ChatStructure::getOnlineBuddyCount() const
{
    Lock held = lock();
    return onlineBuddyCount;
}

uint32_t ChatStructure::getUnreadCount() const
{
    Lock held = lock();
    return unreadCount;
}

void ChatStructure::setUnreadCount(uint32_t count)
{
    Lock held = lock();
    unreadCount = count;
}

void ChatStructure::addUnread()
{
    Lock held = lock();
    // One locked step: calling getUnreadCount() and then setUnreadCount() would free the lock in
    // between and could lose a message counted meanwhile.
    ++unreadCount;
}

std::string ChatStructure::getChatPartner() const
{
    Lock held = lock();
    return chatPartner;
}

void ChatStructure::setChatPartner(const std::string& name)
{
    Lock held = lock();
    chatPartner = name;
}

// The result points into the maps or at a static empty history, so the caller must hold the lock
// until it has finished with it.
const ChatHistory* ChatStructure::findHistory(const std::string& name) const
{
    std::map<std::string, std::string>::const_iterator id = nameToId.find(name);
    if (id != nameToId.end()) {
        // Groups come in name order and the first one listing the id decides, even when it has no
        // history for it; later groups are not searched.
        for (const std::map<std::string, BuddyGroup>::value_type& group : buddyGroups) {
            if (!group.second.members.count(id->second))
                continue;
            std::map<std::string, ChatHistory>::const_iterator h = group.second.histories.find(id->second);
            // A buddy without a stored message has an empty conversation, not a stranger's.
            static const ChatHistory none;
            return h == group.second.histories.end() ? &none : &h->second;
        }
    }
    // Reached when the name is not indexed, or when its id belongs to no group.
    std::map<std::string, ChatHistory>::const_iterator stranger = strangerHistories.find(name);
    return stranger == strangerHistories.end() ? nullptr : &stranger->second;
}

bool ChatStructure::copyFoundHistory(const std::string& name, ChatHistory& out) const
{
    const ChatHistory* history = findHistory(name);
    if (!history) {
        // Emptied so that a reused container does not go on showing the previous conversation.
        out.clear();
        return false;
    }
    out = *history;
    return true;
}

bool ChatStructure::copyChatHistory(const std::string& name, ChatHistory& out) const
{
    Lock held = lock();
    return copyFoundHistory(name, out);
}

bool ChatStructure::copyPartnerChatHistory(std::string& partner, ChatHistory& out) const
{
    // The partner and the history are read under one lock: a new partner cannot come between.
    Lock held = lock();
    // Filled in before the search, so the caller learns the partner's name even when the result is
    // false.
    partner = chatPartner;
    return copyFoundHistory(partner, out);
}

bool ChatStructure::findIdByName(const std::string& name, std::string& id) const
{
    Lock held = lock();
    std::map<std::string, std::string>::const_iterator it = nameToId.find(name);
    if (it == nameToId.end())
        return false;
    id = it->second;
    return true;
}

bool ChatStructure::hasStrangerHistory(const std::string& name) const
{
    Lock held = lock();
    return strangerHistories.count(name) != 0;
}

void ChatStructure::markOffline()
{
    Lock held = lock();
    // The total and the group counts are cleared under one hold, so no reader taking the lock sees
    // them disagree halfway.
    onlineBuddyCount = 0;
    for (std::map<std::string, BuddyGroup>::value_type& group : buddyGroups)
        group.second.onlineCount = 0;
    for (std::map<std::string, UserBasicInfo>::value_type& user : users)
        user.second.presence = 0;
}

} // namespace Data
