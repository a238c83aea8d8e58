// The answer to claiming a membership gift: the items granted and already owned, and the points.
#include "Data/PrivilegeGifts.h"
#include "Msg/Lobby.h"
#include "logic/master/MasterSupport.h"

namespace protocol {
namespace TzHttp {
namespace processors {

namespace {
// Reports the outcome of a gift claim to the lobby as one Data::PrivilegeGifts record. The success
// flag decides which half of the answer is read: the item lists and points, or the error code.
// Both branches end in the same message, so the lobby hears of a refused claim as well as a
// granted one.
const char* const kPrivilegeGiftProcessorPath = "logic\\TzMasterConn\\PrivilegeGiftProcessor";
const char* const kPrivilegeGiftProcessorFunction = "protocol::TzHttp::processors::PrivilegeGiftProcessor::processData";
} // namespace

// Runs on the HTTP worker thread; keeps nothing between answers.
class PrivilegeGiftProcessor : public logic::IProcessor, public SingletonT<PrivilegeGiftProcessor>
{
public:
    void processData(const char* data, int length, boost::shared_ptr<void>) override
    {
        logBody(log4cxx::Level::getDebug(), "PrivilegeGiftProcessor", data, length, kPrivilegeGiftProcessorPath,
                kPrivilegeGiftProcessorFunction, __LINE__);
        const utils::CPHPData tree = answerTree(data, length);
        boost::shared_ptr<Data::PrivilegeGifts> record(new Data::PrivilegeGifts);
        // An absent success key reads as false, so an answer without it takes the error branch.
        record->success = boolOf(&tree, "success");
        if (record->success)
        {
            const utils::CPHPData* owned = tree.find("items_have");
            // Children are walked only when the node exists and is an array; otherwise the list
            // stays empty and the claim still counts as successful.
            if (owned && owned->isArray())
                for (const utils::CPHPData& item : owned->children())
                    record->owned.push_back({item.getString("product_id", ""), item.getString("name", "")});
            const utils::CPHPData* granted = tree.find("items");
            if (granted && granted->isArray())
                for (const utils::CPHPData& item : granted->children())
                    record->granted.push_back(
                        {item.getString("product_id", ""), item.getString("name", ""), item.getInt("quantity")});
            // The points are kept as the text the server sent, with no conversion to a number.
            record->points = tree.getString("mmpoints", "");
        }
        else
        {
            record->errorCode = tree.getInt("error_code");
        }
        Msg::Lobby::ReceiveZuPrivilegeGift(record);
    }
};

namespace {
ProcessorRegistrar<PrivilegeGiftProcessor> privilegeGiftProcessorRegistrar("PrivilegeGiftProcessor");
}

} // namespace processors
} // namespace TzHttp
} // namespace protocol
