#pragma once
// A hero skin (type 2). The skins of one hero form a chain sorted by order, the default skin
// (order "0") first; a default skin answers privilege, owned and on sale from its hero.
#include "Products/IProduct.h"

struct HeroSkinInfo;
class HeroProduct;

class SkinProduct : public IProduct
{
public:
    explicit SkinProduct(const HeroSkinInfo& record);

    // Resets the rest of the chain too.
    void reset() override;
    int productType() const override { return ProductTypeSkin; }
    void clearGranted() override;
    // Clears the rest of the chain too: a skin the next answer does not name must not keep an
    // old price.
    void clearPrices() override;
    std::string productCode() const override;
    bool isPrivilege() const override;
    bool isOwned() const override;
    bool isOnSale() const override;

    HeroProduct* hero() const { return hero_; }
    void setHero(HeroProduct* hero) { hero_ = hero; }
    SkinProduct* nextSkin() const { return next_; }
    void setNextSkin(SkinProduct* next) { next_ = next; }
    const char* alpha() const { return alpha_.c_str(); }
    bool isDefault() const { return default_; }

    // Preview hover, background, flash (under the local game-data folder) and stats background.
    const std::string& getText1() const { return previewHover_; }
    const std::string& getText1b() const { return previewHover_; }
    const std::string& getText2() const { return background_; }
    const std::string& getText3() const { return flash_; }
    const std::string& getText4() const { return statsBackground_; }

private:
    bool answersFromHero() const { return default_ && hero_; }

    HeroProduct* hero_ = nullptr;
    SkinProduct* next_ = nullptr;
    std::string alpha_;
    std::string previewHover_;
    std::string background_;
    std::string flash_;
    std::string statsBackground_;
    bool default_;
};
