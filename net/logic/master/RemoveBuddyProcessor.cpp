// The confirmation that a buddy was removed; the request's context names the buddy.
#include "Msg/Chat.h"
#include "logic/master/MasterSupport.h"

namespace protocol {
namespace TzHttp {
namespace processors {

namespace {
const char* const kRemoveBuddyProcessorPath = "logic\\TzMasterConn\\RemoveBuddyProcessor";
const char* const kRemoveBuddyProcessorFunction = "protocol::TzHttp::processors::RemoveBuddyProcessor::processData";
} // namespace

// Runs on the HTTP worker thread; keeps nothing between answers.
class RemoveBuddyProcessor : public logic::IProcessor, public SingletonT<RemoveBuddyProcessor>
{
public:
    void processData(const char* data, int length, boost::shared_ptr<void> context) override
    {
        logBody(log4cxx::Level::getDebug(), "RemoveBuddyProcessor", data, length, kRemoveBuddyProcessorPath,
                kRemoveBuddyProcessorFunction, __LINE__);
        const utils::CPHPData tree = answerTree(data, length);
        if (!tree.getString("pelago_auth", "").empty() || !tree.getString("error", "").empty())
            return;
        // Without a context nobody is named: nothing to confirm.
        if (tree.getString("remove_buddy", "") != "OK" || !context)
            return;
        Msg::Chat::ChatRemoveBuddy_Response_Notify(*static_cast<const std::string*>(context.get()),
                                                   kRemoveBuddyProcessorPath, __LINE__, kRemoveBuddyProcessorFunction);
    }
};

namespace {
ProcessorRegistrar<RemoveBuddyProcessor> removeBuddyProcessorRegistrar("RemoveBuddyProcessor");
}

} // namespace processors
} // namespace TzHttp
} // namespace protocol
