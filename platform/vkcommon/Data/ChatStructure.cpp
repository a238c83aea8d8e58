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

void ChatStructure::markOffline()
{
    onlineBuddyCount = 0;
    for (std::map<std::string, BuddyGroup>::value_type& group : buddyGroups)
        group.second.onlineCount = 0;
    for (std::map<std::string, UserBasicInfo>::value_type& user : users)
        user.second.presence = 0;
}

} // namespace Data
