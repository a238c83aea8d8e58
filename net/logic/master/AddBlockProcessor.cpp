// The answer to putting a player on the block list, by account id or by name.
#include "Msg/Chat.h"
#include "logic/master/MasterSupport.h"

#include <cstdlib>

namespace protocol {
namespace TzHttp {
namespace processors {

namespace {
const char* const kAddBlockProcessorPath = "logic\\TzMasterConn\\AddBlockProcessor";
const char* const kAddBlockProcessorFunction = "protocol::TzHttp::processors::AddBlockProcessor::processData";

// Why the block failed, by the server's exact error text; 0 for any other.
int reasonOf(const std::string& error)
{
    if (error == "invalid accout_obj" || error == "Account not found.")
        return 1;
    if (error == "Already have this account in list.")
        return 2;
    if (error == "hit limit")
        return 3;
    return 0;
}
} // namespace

// Runs on the HTTP worker thread; keeps nothing between answers.
class AddBlockProcessor : public logic::IProcessor, public SingletonT<AddBlockProcessor>
{
public:
    void processData(const char* data, int length, boost::shared_ptr<void>) override
    {
        const utils::CPHPData tree = answerTree(data, length);
        logBody(log4cxx::Level::getDebug(), "AddBlockProcessor", data, length, kAddBlockProcessorPath,
                kAddBlockProcessorFunction, __LINE__);
        // The values a failure is reported with.
        bool success = false;
        int reason = 0;
        int accountId = 1;
        std::string name = "test";
        if (tree.getString("new_banned", "") == "OK")
        {
            success = true;
            name = tree.getString("banned_name", "");
            accountId = std::atoi(tree.getString("banned_id", "").c_str());
        }
        else
        {
            std::string error = tree.getString("pelago_auth", "");
            if (error.empty())
                error = tree.getString("error", "");
            reason = reasonOf(error);
        }
        Msg::Chat::ChatAddBlock_Response_Notify(success, reason, accountId, name);
    }
};

namespace {
ProcessorRegistrar<AddBlockProcessor> addBlockProcessorRegistrar("AddBlockProcessor");
}

} // namespace processors
} // namespace TzHttp
} // namespace protocol
