// The answer to taking a player off the block list; the request's context names the account.
#include "Msg/Chat.h"
#include "logic/master/MasterSupport.h"

namespace protocol {
namespace TzHttp {
namespace processors {

namespace {
const char* const kRemoveBlockProcessorPath = "logic\\TzMasterConn\\RemoveBlockProcessor";
const char* const kRemoveBlockProcessorFunction = "protocol::TzHttp::processors::RemoveBlockProcessor::processData";
} // namespace

// Runs on the HTTP worker thread; keeps nothing between answers.
class RemoveBlockProcessor : public logic::IProcessor, public SingletonT<RemoveBlockProcessor>
{
public:
    void processData(const char* data, int length, boost::shared_ptr<void> context) override
    {
        logBody(log4cxx::Level::getDebug(), "RemoveBlockProcessor", data, length, kRemoveBlockProcessorPath,
                kRemoveBlockProcessorFunction, __LINE__);
        const utils::CPHPData tree = answerTree(data, length);
        if (!tree.getString("pelago_auth", "").empty() || !tree.getString("error", "").empty())
            return;
        if (tree.getString("remove_banned", "") == "OK")
            Msg::Chat::ChatRemoveBlock_Response_Notify(true, contextValue<int32_t>(context, 0));
        else
            Msg::Chat::ChatRemoveBlock_Response_Notify(false, 0);
    }
};

namespace {
ProcessorRegistrar<RemoveBlockProcessor> removeBlockProcessorRegistrar("RemoveBlockProcessor");
}

} // namespace processors
} // namespace TzHttp
} // namespace protocol
