#include "Data/TeamFinderStructure.h"

namespace Data {

std::string TeamFinderStructure::getNameById(const std::string& id) const
{
    for (const boost::shared_ptr<ClientInfo>& member : members) {
        if (member && member->accountId == id)
            return member->nickname;
    }
    return std::string();
}

boost::shared_ptr<ClientInfo> TeamFinderStructure::getMember(unsigned char index) const
{
    for (const boost::shared_ptr<ClientInfo>& member : members) {
        if (member && member->slot == index)
            return member;
    }
    return boost::shared_ptr<ClientInfo>();
}

void TeamFinderStructure::reset()
{
    members.clear();
    memberCount = 0;
    afterCount = 0;
    leaderId.clear();
    text1.clear();
    text2.clear();
    list2.clear();
    flag = 0;
}

} // namespace Data
