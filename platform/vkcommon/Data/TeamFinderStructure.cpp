/*
 * Copies, searches and clears the group record. Both copy operations go through copyFrom, which
 * takes no lock: its caller holds the source's mutex or passes a local copy. The two lookups take
 * no lock either; they scan the members in order, skip empty pointers and return the first match.
 */
#include "Data/TeamFinderStructure.h"

namespace Data {

TeamFinderStructure::TeamFinderStructure(const TeamFinderStructure& other)
{
    std::lock_guard<std::mutex> guard(other.mutex_);
    copyFrom(other);
}

TeamFinderStructure& TeamFinderStructure::operator=(const TeamFinderStructure& other)
{
    if (this == &other)
        return *this;
    // Never both locks at once: copy out under the source's, then write under ours.
    const TeamFinderStructure copy(other);
    // With both locks held, a = b on one thread and b = a on another could wait for each other
    // forever.
    std::lock_guard<std::mutex> guard(mutex_);
    copyFrom(copy);
    return *this;
}

void TeamFinderStructure::copyFrom(const TeamFinderStructure& other)
{
    // Deep copy of the members: the logic thread changes some bytes of a member in place.
    members.clear();
    for (const boost::shared_ptr<ClientInfo>& member : other.members)
        members.push_back(member ? boost::shared_ptr<ClientInfo>(new ClientInfo(*member)) : member);
    groupKind = other.groupKind;
    mapKind = other.mapKind;
    item6Byte = other.item6Byte;
    // Copied as stored, not recomputed from the size of members.
    memberCount = other.memberCount;
    afterCount = other.afterCount;
    item11Byte = other.item11Byte;
    item4Value = other.item4Value;
    leaderId = other.leaderId;
    text1 = other.text1;
    text2 = other.text2;
    list2 = other.list2;
    flag = other.flag;
}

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
    std::lock_guard<std::mutex> guard(mutex_);
    // Snapshots taken earlier keep their members, since those are separate ClientInfo objects.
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
