// The price and availability of one or more products.
#include "Data/ProductPriceResponse.h"
#include "Msg/StoreRequest.h"
#include "logic/master/MasterSupport.h"
#include "protocol/records/StoreNoticeReader.h"

namespace protocol {
namespace TzHttp {
namespace processors {

// Runs on the HTTP worker thread; keeps nothing between answers.
class ProductPriceProcessor : public logic::IProcessor, public SingletonT<ProductPriceProcessor>
{
public:
    void processData(const char* data, int length, boost::shared_ptr<void>) override
    {
        const utils::CPHPData tree = answerTree(data, length);
        boost::shared_ptr<Data::ProductPriceResponse> record(Util::parseProductInfo(&tree));
        Msg::StoreRequest::ReceiveProductPrice(record);
    }
};

namespace {
ProcessorRegistrar<ProductPriceProcessor> productPriceProcessorRegistrar("ProductPriceProcessor");
}

} // namespace processors
} // namespace TzHttp
} // namespace protocol
