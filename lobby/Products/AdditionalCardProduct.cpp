/*
 * Answers an additional card's picture straight from its game-data record, which is kept by
 * pointer and must outlive the product.
 */
#include "Products/AdditionalCardProduct.h"

#include "DataResLoader/GameDataRecords.h"

AdditionalCardProduct::AdditionalCardProduct(const AdditionalCardInfo& record)
    : IProduct(record.id, std::string(), record.orderNo, std::string(), record.ChnName), record_(&record)
{
}

std::string AdditionalCardProduct::imageKey() const
{
    return record_->path;
}
