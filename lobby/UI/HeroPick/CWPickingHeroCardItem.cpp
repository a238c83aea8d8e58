/*
 * Answers whether a product can be picked: a null product or one without flag 3 cannot, otherwise
 * privilege, ownership or flag 4 is enough.
 */
#include "UI/HeroPick/CWPickingHeroCardItem.h"

#include "UI/Store/IProduct.h"

CWPickingHeroCardItem::CWPickingHeroCardItem(QWidget* parent)
    : CWAnimatedListItem(parent)
{
}

CWPickingHeroCardItem::~CWPickingHeroCardItem() = default;

void CWPickingHeroCardItem::setData(AnimatedListRecord*) {}

bool CWPickingHeroCardItem::isSelectable(const IProduct* product)
{
    if (!product || !product->isFlag3Set())
        return false;
    return product->isPrivilege() || product->isOwned() || product->isFlag4Set();
}
