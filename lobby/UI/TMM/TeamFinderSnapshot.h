#pragma once
// The team-finder and chat states as the GUI reads them: the logic thread writes the team-finder
// record, so the widgets work on a copy taken under its lock.
#include "DataPool/LogicState.h"

#include <string>

namespace tmm {

// An empty group when there is no session.
inline Data::TeamFinderStructure teamFinderSnapshot()
{
    const boost::shared_ptr<Data::TeamFinderStructure> live = boost::atomic_load(&DataPool::LogicState::teamfinderState_);
    return live ? live->snapshot() : Data::TeamFinderStructure();
}

inline std::string selfAccountId()
{
    const boost::shared_ptr<Data::ChatStructure> chat = boost::atomic_load(&DataPool::LogicState::chatState_);
    return chat ? chat->getSelfId() : std::string();
}

inline std::string selfNickname()
{
    const boost::shared_ptr<Data::ChatStructure> chat = boost::atomic_load(&DataPool::LogicState::chatState_);
    return chat ? chat->getSelfName() : std::string();
}

} // namespace tmm
