#pragma once
// The shared state of a signed-in player: fourteen records, each behind a shared pointer.
// Written by the processes on the logic thread, read by the UI and the network module without a
// lock; a reader that must survive a concurrent reset takes its copy with boost::atomic_load.
#include "Data/ChannelStructure.h"
#include "Data/ChatStructure.h"
#include "Data/GameServerData.h"
#include "Data/GameStatStructure.h"
#include "Data/HeroPickingStructure.h"
#include "Data/LobbyStructure.h"
#include "Data/MatchMakingStructure.h"
#include "Data/MatchStatStructure.h"
#include "Data/NotificationStructure.h"
#include "Data/PlayMatchRecordStructure.h"
#include "Data/PlayerRole.h"
#include "Data/ReconnectStructure.h"
#include "Data/TeamFinderStructure.h"
#include "Data/UpgradesWindowStructure.h"

#include <boost/shared_ptr.hpp>

namespace DataPool {

class LogicState
{
public:
    static boost::shared_ptr<Data::ChatStructure> chatState_;
    static boost::shared_ptr<Data::ChannelStructure> channelState_;
    static boost::shared_ptr<Data::HeroPickingStructure> heropickingState_;
    static boost::shared_ptr<Data::MatchMakingStructure> matchmakingState_;
    static boost::shared_ptr<Data::TeamFinderStructure> teamfinderState_;
    static boost::shared_ptr<Data::LobbyStructure> lobbyState_;
    static boost::shared_ptr<Data::NotificationStructure> notificationState_;
    static boost::shared_ptr<Data::GameServerData> gameserverState_;
    static boost::shared_ptr<Data::GameStatStructure> gameStatStructure_;
    static boost::shared_ptr<Data::MatchStatStructure> matchStatStructure_;
    static boost::shared_ptr<Data::ReconnectStructure> reconnectStructure_;
    static boost::shared_ptr<Data::UpgradesWindowStructure> upgradesWindowStructure_;
    static boost::shared_ptr<Data::PlayMatchRecordStructure> playMatchRecordStructure_;
    static boost::shared_ptr<PlayerRole> role_;

    // The match statistics are replaced whole, never changed in place: a reader on another thread
    // keeps the record it loaded as it was. Nothing is published while the records are released.
    static void publishMatchStat(const Data::MatchStatStructure& record);

    // Makes all fourteen records anew with their defaults, in the fixed order (logic core init).
    static void allocateRecords();
    // Releases the ten session records; the reconnect, upgrades-window, match-record and role
    // records are kept (logic core clean-up).
    static void releaseSessionRecords();
};

} // namespace DataPool
