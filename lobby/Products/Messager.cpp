/*
 * The ownership rule for id "0" is applied at construction and again after the base reset, so it
 * has the last word.
 */
#include "Products/Messager.h"

#include "DataResLoader/GameDataRecords.h"

Messager::Messager(const MessagerInfo& record)
    : IProduct(record.id, record.date, record.order, std::string(), record.name)
{
    setOwned(id() == "0");
    setAttribute("image", record.image);
}

void Messager::reset()
{
    IProduct::reset();
    setPrivilege(false);
    setOwned(id() == "0");
}
