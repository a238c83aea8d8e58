// The result of exchanging a product; the request's context names the product.
#include "Msg/StoreRequest.h"
#include "logic/master/MasterSupport.h"

namespace protocol {
namespace TzHttp {
namespace processors {

namespace {
const char* const kExchangeProcessorPath = "logic\\TzMasterConn\\ExchangeProcessor";
const char* const kExchangeProcessorFunction = "protocol::TzHttp::processors::ExchangeProcessor::processData";
} // namespace

// Runs on the HTTP worker thread; keeps nothing between answers.
class ExchangeProcessor : public logic::IProcessor, public SingletonT<ExchangeProcessor>
{
public:
    void processData(const char* data, int length, boost::shared_ptr<void> context) override
    {
        logBody(log4cxx::Level::getDebug(), "ExchangeProcessor", data, length, kExchangeProcessorPath,
                kExchangeProcessorFunction, __LINE__);
        const utils::CPHPData tree = answerTree(data, length);
        const int result = boolOf(&tree, "success") ? 0 : -1;
        // The exchange request always attaches the product id; without it the answer names product 0.
        Msg::StoreRequest::ExchangeResult(result, contextValue<uint32_t>(context, 0));
    }
};

namespace {
ProcessorRegistrar<ExchangeProcessor> exchangeProcessorRegistrar("ExchangeProcessor");
}

} // namespace processors
} // namespace TzHttp
} // namespace protocol
