/*
 * Creates, replaces and releases the shared records by swapping whole pointers atomically.
 * allocateRecords has to run before publishMatchStat can take effect, because publishing needs a
 * held record to replace. An old record is destroyed when its last holder lets go, so a reader
 * with its own copy of the pointer can finish with it.
 */
#include "DataPool/LogicState.h"


namespace DataPool {

// All fourteen pointers start empty, so a read before allocateRecords gets null.
boost::shared_ptr<Data::ChatStructure> LogicState::chatState_;
boost::shared_ptr<Data::ChannelStructure> LogicState::channelState_;
boost::shared_ptr<Data::HeroPickingStructure> LogicState::heropickingState_;
boost::shared_ptr<Data::MatchMakingStructure> LogicState::matchmakingState_;
boost::shared_ptr<Data::TeamFinderStructure> LogicState::teamfinderState_;
boost::shared_ptr<Data::LobbyStructure> LogicState::lobbyState_;
boost::shared_ptr<Data::NotificationStructure> LogicState::notificationState_;
boost::shared_ptr<Data::GameServerData> LogicState::gameserverState_;
boost::shared_ptr<Data::GameStatStructure> LogicState::gameStatStructure_;
boost::shared_ptr<Data::MatchStatStructure> LogicState::matchStatStructure_;
boost::shared_ptr<Data::ReconnectStructure> LogicState::reconnectStructure_;
boost::shared_ptr<Data::UpgradesWindowStructure> LogicState::upgradesWindowStructure_;
boost::shared_ptr<Data::PlayMatchRecordStructure> LogicState::playMatchRecordStructure_;
boost::shared_ptr<PlayerRole> LogicState::role_;

namespace {

// Swapped atomically: a reader on another thread that takes boost::atomic_load of a member never
// sees a half-replaced pointer.
template <class T>
void renew(boost::shared_ptr<T>& member)
{
    // The new object is complete before the swap, so a reader gets either the old record or a
    // fully built one.
    boost::atomic_store(&member, boost::shared_ptr<T>(new T()));
}

template <class T>
void release(boost::shared_ptr<T>& member)
{
    boost::atomic_store(&member, boost::shared_ptr<T>());
}

} // namespace

void LogicState::publishMatchStat(const Data::MatchStatStructure& record)
{
    boost::shared_ptr<Data::MatchStatStructure> next(new Data::MatchStatStructure(record));
    // Only where a record is held: a released session stays released.
    boost::shared_ptr<Data::MatchStatStructure> held = boost::atomic_load(&matchStatStructure_);
    // A failed exchange loads the current pointer into held and the loop tries again with the same
    // copy. If a release came in between, held is now empty and the loop ends with nothing
    // published.
    while (held && !boost::atomic_compare_exchange(&matchStatStructure_, &held, next)) {
    }
}

void LogicState::allocateRecords()
{
    // Each swap stands alone, so another thread may briefly see new records beside old ones.
    renew(chatState_);
    renew(channelState_);
    renew(heropickingState_);
    renew(matchmakingState_);
    renew(teamfinderState_);
    renew(lobbyState_);
    renew(notificationState_);
    renew(gameserverState_);
    renew(gameStatStructure_);
    renew(matchStatStructure_);
    renew(reconnectStructure_);
    renew(upgradesWindowStructure_);
    renew(playMatchRecordStructure_);
    renew(role_);
}

void LogicState::releaseSessionRecords()
{
    // The four records left out keep their contents only until the next allocateRecords, which
    // replaces them too.
    release(chatState_);
    release(channelState_);
    release(heropickingState_);
    release(matchmakingState_);
    release(teamfinderState_);
    release(lobbyState_);
    release(notificationState_);
    release(gameserverState_);
    release(gameStatStructure_);
    release(matchStatStructure_);
}

} // namespace DataPool
