// A store page: products, prices, ownership and both balances.
#include "Msg/StoreRequest.h"
#include "logic/master/MasterSupport.h"
#include "logic/master/StoreResponseReader.h"

namespace protocol {
namespace TzHttp {
namespace processors {

namespace {
const char* const kStoreRequestProcessorPath = "logic\\TzMasterConn\\StoreRequestProcessor";
const char* const kStoreRequestProcessorFunction = "protocol::TzHttp::processors::StoreRequestProcessor::processData";
} // namespace

// Runs on the HTTP worker thread; keeps nothing between answers.
class StoreRequestProcessor : public logic::IProcessor, public SingletonT<StoreRequestProcessor>
{
public:
    void processData(const char* data, int length, boost::shared_ptr<void>) override
    {
        logBody(log4cxx::Level::getDebug(), "StoreRequestProcessor", data, length, kStoreRequestProcessorPath,
                kStoreRequestProcessorFunction, __LINE__);
        const utils::CPHPData tree = answerTree(data, length);
        boost::shared_ptr<Data::Protocol::StoreResponse> record(readStoreResponse(tree));
        Msg::StoreRequest::ReceiveStoreData(record);
    }
};

namespace {
ProcessorRegistrar<StoreRequestProcessor> storeRequestProcessorRegistrar("StoreRequestProcessor");
}

} // namespace processors
} // namespace TzHttp
} // namespace protocol
