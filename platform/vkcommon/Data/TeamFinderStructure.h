#pragma once
// The player's team-finder group; the team-finder process fills it from the group updates.
#include "Data/ClientInfo.h"

#include <boost/shared_ptr.hpp>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace Data {

// The logic thread writes the record under lock() and reads it in place; any other thread reads a
// copy taken by snapshot() (members copied too), never the record itself.
class TeamFinderStructure
{
public:
    TeamFinderStructure() = default;
    // Copies take the source's lock; the copy has a lock of its own.
    TeamFinderStructure(const TeamFinderStructure& other);
    TeamFinderStructure& operator=(const TeamFinderStructure& other);

    std::vector<boost::shared_ptr<ClientInfo> > members;   // in the order of the last update
    uint8_t groupKind = 0;
    uint8_t mapKind = 0;
    uint8_t item6Byte = 0;
    uint8_t memberCount = 0;
    uint8_t afterCount = 0;
    uint8_t item11Byte = 0;
    uint16_t item4Value = 0;
    std::string leaderId;           // decimal account id of the group leader
    std::string text1;
    std::string text2;
    std::vector<std::string> list2;
    uint32_t flag = 0;

    // Held by the writer while it changes the record.
    std::unique_lock<std::mutex> lock() const { return std::unique_lock<std::mutex>(mutex_); }
    // A consistent copy for readers on other threads.
    TeamFinderStructure snapshot() const { return *this; }

    // The member count for a reader on another thread (the statistics), under the lock.
    uint8_t getMemberCount() const
    {
        std::unique_lock<std::mutex> held = lock();
        return memberCount;
    }
    // Account id of the group's creator (leader).
    const std::string& getCreatorName() const { return leaderId; }
    // Name of the member with that account id text; "" when none.
    std::string getNameById(const std::string& id) const;
    // Member with that slot index; empty when none.
    boost::shared_ptr<ClientInfo> getMember(unsigned char index) const;
    // Group ended: drop members and texts; the bytes copied from updates stay. Takes the lock.
    void reset();

private:
    void copyFrom(const TeamFinderStructure& other);

    mutable std::mutex mutex_;
};

} // namespace Data
