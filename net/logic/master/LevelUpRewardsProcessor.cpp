// The pending level-up rewards; the request's flag says whether an empty list may stay empty.
#include "Data/RewardsPacket.h"
#include "Msg/Lobby.h"
#include "logic/master/MasterSupport.h"
#include "protocol/records/HeroRewardReader.h"

#include <cstdlib>

namespace protocol {
namespace TzHttp {
namespace processors {

namespace {
const char* const kLevelUpRewardsProcessorPath = "logic\\TzMasterConn\\LevelRewardProcessor";
const char* const
    kLevelUpRewardsProcessorFunction = "protocol::TzHttp::processors::LevelUpRewardsProcessor::processData";
} // namespace

// Runs on the HTTP worker thread; keeps nothing between answers.
class LevelUpRewardsProcessor : public logic::IProcessor, public SingletonT<LevelUpRewardsProcessor>
{
public:
    void processData(const char* data, int length, boost::shared_ptr<void> context) override
    {
        logBody(log4cxx::Level::getDebug(), "LevelUpRewardsProcessor", data, length, kLevelUpRewardsProcessorPath,
                kLevelUpRewardsProcessorFunction, __LINE__);
        const utils::CPHPData tree = answerTree(data, length);
        const int level = std::atoi(tree.getString("level", "0").c_str());
        const utils::CPHPData* rewards = tree.find("level_rewards");
        if (!rewards)
            return;
        boost::shared_ptr<Data::RewardsPacket> packet(new Data::RewardsPacket);
        Util::parseLevelRewardList(rewards, packet->rewards);
        // Asked after a level-up notice (flag false): the level is reported even without rewards.
        if (packet->rewards.empty() && !contextValue<bool>(context, false))
            packet->rewards.push_back(new Data::LevelRewards(level));
        packet->level = level;
        Msg::Lobby::ReceiveLevelUpRewards(packet);
    }
};

namespace {
ProcessorRegistrar<LevelUpRewardsProcessor> levelUpRewardsProcessorRegistrar("LevelUpRewardsProcessor");
}

} // namespace processors
} // namespace TzHttp
} // namespace protocol
