/*
 * Builds a comma-separated list of product names from a hero, sends it as a price request, and
 * later hands the answer to the store before telling the UI. The request methods return nothing;
 * the answer arrives through the signal that init connects, so init has to run before an answer
 * can be handled here.
 */
#include "Services/UISvcStore.h"

#include <boost/bind/bind.hpp>

#include "Data/ProductPriceResponse.h"
#include "Msg/StoreRequest.h"
#include "Services/StoreAccess.h"
#include "Services/UISvcAccess.h"
#include "Services/UISvcPersonalInfo.h"
#include "UiMsg.h"

using namespace boost::placeholders;

namespace {
// The request kind the master connection takes for hero and skin prices.
const int kPriceRequest = 11;
} // namespace

UISvcStore::UISvcStore(boost::shared_ptr<StoreAccess> store) : store_(requireStore(store, "the store service")) {}

void UISvcStore::init()
{
    link_.keep(Msg::StoreRequest::ReceiveProductPrice.connect(boost::bind(&UISvcStore::onReceiveProductPrice, this, _1)));
}

void UISvcStore::requestProductPrices(const HeroProduct* hero)
{
    if (!hero)
        return;
    std::string heroName;
    std::vector<std::pair<std::string, int>> skins;
    if (!store_->heroPriceKeys(hero, heroName, skins))
        return;
    boost::shared_ptr<std::string> ids(new std::string(heroName));
    // Skins whose number is 0 are left out: hero "a" with skins ("b", 5) and ("c", 0) gives "a,b".
    for (const std::pair<std::string, int>& skin : skins)
        if (skin.second != 0)
            *ids += "," + skin.first;
    requestProductPrice(ids);
}

void UISvcStore::requestProductPrice(boost::shared_ptr<std::string> ids)
{
    const boost::shared_ptr<UISvcPersonalInfo> self = findUISvc<UISvcPersonalInfo>(SvcPersonalInfo);
    // Without the personal-info service the request still goes out, with an empty id.
    Msg::StoreRequest::RequestProductPrice(kPriceRequest, self ? self->getSelfId() : std::string(), ids);
}

void UISvcStore::onReceiveProductPrice(boost::shared_ptr<void> answer)
{
    UISVC_HOP(&UISvcStore::onReceiveProductPrice, this, answer);
    store_->applyProductPrices(answer);
    // The store has already been given the answer, so listeners that read prices find the new
    // ones. A null answer or a non-zero error code sends no notice.
    if (answer && boost::static_pointer_cast<Data::ProductPriceResponse>(answer)->errorCode == 0)
        UiMsg::ProductPrice_Ready_Notify();
}

void UISvcStore::requestOwnStoreData()
{
    store_->requestOwnStoreData();
}
