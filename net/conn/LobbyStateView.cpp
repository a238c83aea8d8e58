#include "conn/LobbyStateView.h"

#include "DataPool/LogicState.h"

namespace connection {
namespace state {

// Each reader copies the record's shared pointer first, atomically: the logic core may replace the
// record.

std::string selfAccountId()
{
    boost::shared_ptr<Data::ChatStructure> chat = boost::atomic_load(&DataPool::LogicState::chatState_);
    return chat ? chat->getSelfId() : std::string();
}

std::string nameById(const std::string& accountId)
{
    boost::shared_ptr<Data::ChatStructure> chat = boost::atomic_load(&DataPool::LogicState::chatState_);
    return chat ? chat->getNameById(accountId) : std::string();
}

bool hasUser(const std::string& accountId)
{
    boost::shared_ptr<Data::ChatStructure> chat = boost::atomic_load(&DataPool::LogicState::chatState_);
    return chat && chat->hasUser(accountId);
}

uint32_t channelId()
{
    boost::shared_ptr<Data::ChannelStructure> channel = boost::atomic_load(&DataPool::LogicState::channelState_);
    return channel ? channel->getId() : 0;
}

std::deque<uint32_t>& userInfoLookupTimes()
{
    boost::shared_ptr<Data::ChatStructure> chat = boost::atomic_load(&DataPool::LogicState::chatState_);
    if (chat)
        return chat->lookupTimes;
    // Before the logic core made its records: the limit still holds.
    static std::deque<uint32_t> early;
    return early;
}

boost::shared_ptr<Data::ZuProfile> zuProfile()
{
    boost::shared_ptr<Data::LobbyStructure> lobby = boost::atomic_load(&DataPool::LogicState::lobbyState_);
    return lobby ? lobby->launcherProfile : boost::shared_ptr<Data::ZuProfile>();
}

} // namespace state
} // namespace connection
