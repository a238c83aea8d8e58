#include "Products/AdditionalCardProduct.h"

#include "DataResLoader/GameDataRecords.h"

AdditionalCardProduct::AdditionalCardProduct(const AdditionalCardInfo& record)
    : IProduct(record.id, std::string(), record.orderNo, std::string(), record.ChnName), record_(&record)
{
}

QString AdditionalCardProduct::getImageStyle() const
{
    return QStringLiteral("url(:/newLauncher/") + QString::fromStdString(record_->path) + QStringLiteral(")");
}
