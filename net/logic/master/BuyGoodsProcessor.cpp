// The result of buying goods, with both balances after it.
#include "Data/BuyGoodsResponse.h"
#include "Msg/StoreRequest.h"
#include "logic/master/MasterSupport.h"

namespace protocol {
namespace TzHttp {
namespace processors {

// Runs on the HTTP worker thread; keeps nothing between answers.
class BuyGoodsProcessor : public logic::IProcessor, public SingletonT<BuyGoodsProcessor>
{
public:
    void processData(const char* data, int length, boost::shared_ptr<void> context) override
    {
        const utils::CPHPData tree = answerTree(data, length);
        boost::shared_ptr<Data::BuyGoodsResponse> record(new Data::BuyGoodsResponse);
        record->result = boolOf(&tree, "success") ? 0 : -1;
        record->mmpoints = tree.getInt("mmpoints");
        record->points = tree.getInt("points");
        Msg::StoreRequest::RespondBuyGoods(record, context);
    }
};

namespace {
ProcessorRegistrar<BuyGoodsProcessor> buyGoodsProcessorRegistrar("BuyGoodsProcessor");
}

} // namespace processors
} // namespace TzHttp
} // namespace protocol
