// The store's goods with their coin and coupon base prices.
#include "Data/AllGoodsResponse.h"
#include "Msg/StoreRequest.h"
#include "logic/master/MasterSupport.h"

namespace protocol {
namespace TzHttp {
namespace processors {

// Runs on the HTTP worker thread; keeps nothing between answers.
class AllGoodsProcessor : public logic::IProcessor, public SingletonT<AllGoodsProcessor>
{
public:
    void processData(const char* data, int length, boost::shared_ptr<void> context) override
    {
        const utils::CPHPData tree = answerTree(data, length);
        const utils::CPHPData* list = tree.find("qor_store");
        if (!list || list->type() == utils::CPHPData::TYPE_NULL || (list->isArray() && list->size() == 0))
        {
            Msg::StoreRequest::RespondAllGoods(boost::shared_ptr<void>(), context);
            return;
        }
        boost::shared_ptr<Data::AllGoodsResponse> record(new Data::AllGoodsResponse);
        // A scalar counts one entry that has no element: it is skipped.
        for (unsigned i = 0; i < list->size(); ++i)
        {
            const utils::CPHPData* element = list->at(i);
            if (!element)
                continue;
            Data::GoodsEntry entry;
            entry.storeTypeId = element->getString("store_type_id", "");
            entry.category = element->getString("category", "");
            entry.coinBasePrice = element->getInt("coin_base_price");
            entry.couponBasePrice = element->getInt("coupon_base_price");
            record->goods.push_back(entry);
        }
        Msg::StoreRequest::RespondAllGoods(record, context);
    }
};

namespace {
ProcessorRegistrar<AllGoodsProcessor> allGoodsProcessorRegistrar("AllGoodsProcessor");
}

} // namespace processors
} // namespace TzHttp
} // namespace protocol
