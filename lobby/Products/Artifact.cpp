/*
 * Copies an artifact's texts out of its record, so the product keeps no pointer to it; a reset
 * clears the held count along with the store state.
 */
#include "Products/Artifact.h"

#include <cstdlib>

#include "DataResLoader/GameDataRecords.h"

Artifact::Artifact(const ArtifactInfo& record)
    : IProduct(record.id, record.date, record.order, std::string(), record.name),
      story_(record.story),
      large_(record.large),
      small_(record.small)
{
    setKindNumber(std::atoi(record.type.c_str()));
}

void Artifact::reset()
{
    IProduct::reset();
    setHeldCount(0);
}

std::string Artifact::iconPath() const
{
    return std::string(GameDataResourcePrefix) + "item_icon/icon_shenqi.png";
}
