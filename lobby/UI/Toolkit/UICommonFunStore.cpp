// Common functions that read the store's products.
#include "UI/Toolkit/UICommonFun.h"

#include "Products/HeroProfStructure.h"
#include "Products/HeroProduct.h"
#include "Products/IconProduct.h"
#include "Products/StoreDataService.h"

#include <QLabel>
#include <QPixmap>

namespace {

const char* const kGameDataPrefix = ":/newRes/game_data/";

HeroProduct* heroOf(const std::string& key)
{
    return dynamic_cast<HeroProduct*>(StoreDataService::getInstance()->findProductByKind(key, ProductTypeHero));
}

} // namespace

HeroProfStructure* getHeroProficiencyInfo(const std::string& heroKey)
{
    HeroProduct* hero = heroOf(heroKey);
    return hero ? hero->getProficiencyInfo() : nullptr;
}

void setHeroProficiencyIcon(QLabel* label, const std::string& heroKey, const std::string& level, int sizeKind, int iconSize)
{
    const HeroProduct* hero = heroOf(heroKey);
    if (!hero || !label)
        return;
    const std::string badge = hero->getProficiencyIcon(asciiToInt(level), sizeKind != 3);
    const QImage image = loadImageFile(QString::fromStdString(kGameDataPrefix + badge), false, iconSize);
    label->setPixmap(QPixmap::fromImage(image));
}

std::string getAccountIconPath(const std::string& iconId)
{
    StoreDataService* store = StoreDataService::getInstance();
    IProduct* product = nullptr;
    if (iconId.empty())
        product = store->findProductByKind("Default Icon", ProductTypeIcon);
    else if (iconId.size() > 3 && iconId.compare(0, 3, "ai.") == 0)
        product = store->findProductByCode(iconId);
    else
        product = store->findProductByKind(iconId, ProductTypeIcon);
    const IconProduct* icon = dynamic_cast<const IconProduct*>(product);
    return icon ? kGameDataPrefix + std::string(icon->iconFile()) : std::string(kGameDataPrefix);
}
