/*
 * Builds a skin from its record, caching the file paths that are read often, and links it to its
 * hero and to the next skin. Reset and the clearing calls run from this skin to the end of the
 * chain, so starting at the default skin covers the ones linked after it. Questions about
 * ownership, privilege and sale go to the hero when answersFromHero() says so.
 */
#include "Products/SkinProduct.h"

#include "DataResLoader/GameDataRecords.h"
#include "Products/HeroProduct.h"

SkinProduct::SkinProduct(const HeroSkinInfo& record)
    : IProduct(record.id, record.date, record.order, record.name, record.cn),
      alpha_(record.alpha),
      default_(record.order == "0")
{
    // The text sizes are summed first so that reserveAttributes() knows the total before the first
    // attribute is set.
    std::size_t bytes = 0;
    for (const auto& file : record.files)
        bytes += file.second.key.size() + file.second.path.size();
    reserveAttributes(record.files.size(), bytes);
    for (const auto& file : record.files)
        setAttribute(file.second.key, file.second.path);
    // These reads depend on the loop above having stored the attributes.
    previewHover_ = attributeText("Skin_Preview_Hover");
    background_ = attributeText("Background");
    static const char flashFolder[] = "/Resource/local/game_data/";
    const std::string_view flash = attributeView("Flash");
    // A "Flash" value of "a.swf" becomes "/Resource/local/game_data/a.swf".
    flash_.reserve(sizeof flashFolder - 1 + flash.size());
    flash_.append(flashFolder).append(flash);
    statsBackground_ = attributeText("Stats_Background");
}

void SkinProduct::reset()
{
    // Iterative: a long chain must not deepen the stack.
    for (SkinProduct* skin = this; skin; skin = skin->next_)
        skin->IProduct::reset();
}

void SkinProduct::clearGranted()
{
    // The call is qualified with IProduct:: so that it handles one skin; a virtual call would
    // start another walk from each skin.
    for (SkinProduct* skin = this; skin; skin = skin->next_)
        skin->IProduct::clearGranted();
}

void SkinProduct::clearPrices()
{
    for (SkinProduct* skin = this; skin; skin = skin->next_)
        skin->IProduct::clearPrices();
}

std::string SkinProduct::productCode() const
{
    // Hero key "Hero_A" and skin key "B" give "aa.Hero_A.B", the form parseProductCode() splits
    // again.
    return "aa." + (hero_ ? hero_->key() : std::string()) + "." + key();
}

bool SkinProduct::isPrivilege() const
{
    // hero_ is used without a null check, so answersFromHero() may be true only while a hero is
    // set; the two methods below rely on this as well.
    return answersFromHero() ? hero_->isPrivilege() : IProduct::isPrivilege();
}

bool SkinProduct::isOwned() const
{
    return answersFromHero() ? hero_->isOwned() : IProduct::isOwned();
}

bool SkinProduct::isOnSale() const
{
    return answersFromHero() ? hero_->isOnSale() : IProduct::isOnSale();
}
