#pragma once
// The store page and the purchase answer share one record. The five product lists arrive as
// one '|'-joined text each and are passed on unsplit; the store splits them.
#include "Data/StoreResponse.h"
#include "protocol/records/HeroRewardReader.h"
#include "utils/CPHPData.h"

namespace protocol {
namespace TzHttp {
namespace processors {

inline Data::Protocol::StoreResponse* readStoreResponse(const utils::CPHPData& tree)
{
    Data::Protocol::StoreResponse* record = new Data::Protocol::StoreResponse;
    record->errorCode = tree.getInt("errorCode");
    record->productPrices = tree.getString("productPrices", "");
    record->premiumMmpCost = tree.getString("premium_mmp_cost", "");
    record->productCodes = tree.getString("productCodes", "");
    record->productAlreadyOwned = tree.getString("productAlreadyOwned", "");
    record->productIds = tree.getString("productIDs", "");
    record->totalPoints = tree.getString("totalPoints", "");
    record->totalMMPoints = tree.getString("totalMMPoints", "");
    record->notPurchasableProductIds = tree.getString("notPurchasableProductIDs", "");
    Util::parseFreeHeroes(tree.find("freeHeroList"), record->freeHeroes);
    return record;
}

} // namespace processors
} // namespace TzHttp
} // namespace protocol
