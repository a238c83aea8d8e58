#pragma once
// One card of the hero strip and of the skin gallery: a hero's or skin's picture.
#include "UI/Toolkit/CWAnimatedListItem.h"

class IProduct;

// GUI thread.
class CWPickingHeroCardItem : public CWAnimatedListItem
{
    Q_OBJECT
public:
    explicit CWPickingHeroCardItem(QWidget* parent = nullptr);
    ~CWPickingHeroCardItem() override;

    void setData(AnimatedListRecord* record) override;

    // Whether the player may pick the product: its store state is valid and it is free to the
    // player, owned or usable through a held card.
    static bool isSelectable(const IProduct* product);
};
