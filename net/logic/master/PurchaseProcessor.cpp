// The answer to a purchase: the same record as a store page, judged by the store.
#include "Msg/StoreRequest.h"
#include "logic/master/MasterSupport.h"
#include "logic/master/StoreResponseReader.h"

namespace protocol {
namespace TzHttp {
namespace processors {

namespace {
const char* const kPurchaseProcessorPath = "logic\\TzMasterConn\\PurchaseProcessor";
const char* const kPurchaseProcessorFunction = "protocol::TzHttp::processors::PurchaseProcessor::processData";
} // namespace

// Runs on the HTTP worker thread; keeps nothing between answers.
class PurchaseProcessor : public logic::IProcessor, public SingletonT<PurchaseProcessor>
{
public:
    void processData(const char* data, int length, boost::shared_ptr<void>) override
    {
        logBody(log4cxx::Level::getDebug(), "PurchaseProcessor", data, length, kPurchaseProcessorPath,
                kPurchaseProcessorFunction, __LINE__);
        const utils::CPHPData tree = answerTree(data, length);
        boost::shared_ptr<Data::Protocol::StoreResponse> record(readStoreResponse(tree));
        Msg::StoreRequest::ReceivePurchase(record);
    }

    // No answer is a failed purchase: the store hears it as one (the page waiting on it lets the
    // player buy again), and the player is told as of any failed request.
    bool onRequestFailed(int) override
    {
        Msg::StoreRequest::ReceivePurchase(boost::shared_ptr<void>());
        return false;
    }
};

namespace {
ProcessorRegistrar<PurchaseProcessor> purchaseProcessorRegistrar("PurchaseProcessor");
}

} // namespace processors
} // namespace TzHttp
} // namespace protocol
