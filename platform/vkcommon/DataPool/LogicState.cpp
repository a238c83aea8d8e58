#include "DataPool/LogicState.h"

namespace DataPool {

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

void LogicState::allocateRecords()
{
    chatState_.reset(new Data::ChatStructure());
    channelState_.reset(new Data::ChannelStructure());
    heropickingState_.reset(new Data::HeroPickingStructure());
    matchmakingState_.reset(new Data::MatchMakingStructure());
    teamfinderState_.reset(new Data::TeamFinderStructure());
    lobbyState_.reset(new Data::LobbyStructure());
    notificationState_.reset(new Data::NotificationStructure());
    gameserverState_.reset(new Data::GameServerData());
    gameStatStructure_.reset(new Data::GameStatStructure());
    matchStatStructure_.reset(new Data::MatchStatStructure());
    reconnectStructure_.reset(new Data::ReconnectStructure());
    upgradesWindowStructure_.reset(new Data::UpgradesWindowStructure());
    playMatchRecordStructure_.reset(new Data::PlayMatchRecordStructure());
    role_.reset(new PlayerRole());
}

void LogicState::releaseSessionRecords()
{
    chatState_.reset();
    channelState_.reset();
    heropickingState_.reset();
    matchmakingState_.reset();
    teamfinderState_.reset();
    lobbyState_.reset();
    notificationState_.reset();
    gameserverState_.reset();
    gameStatStructure_.reset();
    matchStatStructure_.reset();
}

} // namespace DataPool
