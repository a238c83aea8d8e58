#include "Data/ChatStructure.h"

namespace Data {

std::string ChatStructure::getSelfName() const
{
    return getNameById(accountId);
}

std::string ChatStructure::getNameById(const std::string& id) const
{
    std::map<std::string, UserBasicInfo>::const_iterator it = users.find(id);
    return it == users.end() ? std::string() : it->second.name;
}

bool ChatStructure::isOnline(const std::string& id) const
{
    std::map<std::string, UserBasicInfo>::const_iterator it = users.find(id);
    return it != users.end() && it->second.status != 0;
}

void ChatStructure::updateOnlineCounts(const UserBasicInfo& user, bool wasOnline)
{
    if (std::to_string(user.accountId) == accountId)
        return;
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
        if (group->second.onlineCount > 0)
            --group->second.onlineCount;
    }
}

std::string ChatStructure::getChatPartner() const
{
    std::unique_lock<std::mutex> lock = lockHistories();
    return chatPartner;
}

void ChatStructure::setChatPartner(const std::string& name)
{
    std::unique_lock<std::mutex> lock = lockHistories();
    chatPartner = name;
}

const ChatHistory* ChatStructure::findHistory(const std::string& name) const
{
    std::map<std::string, std::string>::const_iterator id = nameToId.find(name);
    if (id != nameToId.end()) {
        for (const std::map<std::string, BuddyGroup>::value_type& group : buddyGroups) {
            if (!group.second.members.count(id->second))
                continue;
            std::map<std::string, ChatHistory>::const_iterator h = group.second.histories.find(id->second);
            // A buddy without a stored message has an empty conversation, not a stranger's.
            static const ChatHistory none;
            return h == group.second.histories.end() ? &none : &h->second;
        }
    }
    std::map<std::string, ChatHistory>::const_iterator stranger = strangerHistories.find(name);
    return stranger == strangerHistories.end() ? nullptr : &stranger->second;
}

bool ChatStructure::copyFoundHistory(const std::string& name, ChatHistory& out) const
{
    const ChatHistory* history = findHistory(name);
    if (!history) {
        out.clear();
        return false;
    }
    out = *history;
    return true;
}

bool ChatStructure::copyChatHistory(const std::string& name, ChatHistory& out) const
{
    std::unique_lock<std::mutex> lock = lockHistories();
    return copyFoundHistory(name, out);
}

bool ChatStructure::copyPartnerChatHistory(std::string& partner, ChatHistory& out) const
{
    // The partner and the history are read under one lock: a new partner cannot come between.
    std::unique_lock<std::mutex> lock = lockHistories();
    partner = chatPartner;
    return copyFoundHistory(partner, out);
}

bool ChatStructure::findIdByName(const std::string& name, std::string& id) const
{
    std::unique_lock<std::mutex> lock = lockHistories();
    std::map<std::string, std::string>::const_iterator it = nameToId.find(name);
    if (it == nameToId.end())
        return false;
    id = it->second;
    return true;
}

bool ChatStructure::hasStrangerHistory(const std::string& name) const
{
    std::unique_lock<std::mutex> lock = lockHistories();
    return strangerHistories.count(name) != 0;
}

void ChatStructure::markOffline()
{
    onlineBuddyCount = 0;
    for (std::map<std::string, BuddyGroup>::value_type& group : buddyGroups)
        group.second.onlineCount = 0;
    for (std::map<std::string, UserBasicInfo>::value_type& user : users)
        user.second.presence = 0;
}

} // namespace Data
