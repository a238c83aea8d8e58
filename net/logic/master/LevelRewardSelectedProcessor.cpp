// The answer to a chosen level reward.
#include "Data/ChooseRewardResponse.h"
#include "Msg/StoreRequest.h"
#include "logic/master/MasterSupport.h"
#include "protocol/records/HeroRewardReader.h"

namespace protocol {
namespace TzHttp {
namespace processors {

// Runs on the HTTP worker thread; keeps nothing between answers.
class LevelRewardSelectedProcessor : public logic::IProcessor, public SingletonT<LevelRewardSelectedProcessor>
{
public:
    void processData(const char* data, int length, boost::shared_ptr<void>) override
    {
        const utils::CPHPData tree = answerTree(data, length);
        boost::shared_ptr<Data::ChooseRewardResponse> response(new Data::ChooseRewardResponse);
        // A body without "success" (one that did not decrypt, or no answer at all) is no refusal:
        // the choice was not taken and the reward window lets the player claim again.
        if (!tree.find("success")) {
            response->exchangeFailed = true;
            Msg::StoreRequest::RespondSelectReward(response);
            return;
        }
        response->success = boolOf(&tree, "success");
        response->reward.reset(Util::parseLevelReward(tree.find("level_rewards")));
        Msg::StoreRequest::RespondSelectReward(response);
    }

    // The exchange failed: the window waiting for the answer hears it. The failure is still
    // reported to the player as any failed request is.
    bool onRequestFailed(int) override
    {
        boost::shared_ptr<Data::ChooseRewardResponse> response(new Data::ChooseRewardResponse);
        response->exchangeFailed = true;
        Msg::StoreRequest::RespondSelectReward(response);
        return false;
    }
};

namespace {
ProcessorRegistrar<LevelRewardSelectedProcessor> levelRewardSelectedProcessorRegistrar("LevelRewardSelectedProcessor");
}

} // namespace processors
} // namespace TzHttp
} // namespace protocol
