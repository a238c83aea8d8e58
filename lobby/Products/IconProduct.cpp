/*
 * Parses the record's type text into the kind number whose parity then decides privilege and sale;
 * text without a leading number gives 0, so such an icon counts as even and sellable.
 */
#include "Products/IconProduct.h"

#include <cstdlib>

#include "DataResLoader/GameDataRecords.h"

IconProduct::IconProduct(const AccountIconInfo& record)
    : IProduct(record.id, record.date, record.orderNo, record.name, record.ChnName), iconFile_(record.path)
{
    setKindNumber(std::atoi(record.type.c_str()));
}

bool IconProduct::isPrivilege() const
{
    return isFlag3Set() && kindNumber() % 2 != 0 && id() != "-1";
}

bool IconProduct::isOnSale() const
{
    if (!IProduct::isOnSale())
        return false;
    return kindNumber() % 2 == 0 || id() == "-1";
}
