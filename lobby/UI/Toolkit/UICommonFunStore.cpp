// Common functions that read the store's products.
#include "UI/Toolkit/UICommonFun.h"

#include "Products/HeroProduct.h"
#include "Products/StoreDataService.h"
#include "Utils/DecimalText.h"

#include <QLabel>
#include <QPixmap>

namespace {

const char* const kGameDataPrefix = ":/newRes/game_data/";

HeroProduct* heroOf(const std::string& key)
{
    return dynamic_cast<HeroProduct*>(StoreDataService::getInstance()->findProductByKind(key, ProductTypeHero));
}

} // namespace

void setHeroProficiencyIcon(QLabel* label, const std::string& heroKey, const std::string& level, int sizeKind, int iconSize)
{
    // The dynamic_cast in heroOf gives null for a product of another class, so such a key is
    // treated like an unknown hero and the label keeps its old picture.
    const HeroProduct* hero = heroOf(heroKey);
    if (!hero || !label)
        return;
    const std::string badge = hero->getProficiencyIcon(asciiToInt(level), sizeKind != 3);
    // Size 0 keeps the file's own size. A file that fails to load gives a null image, which
    // empties the label.
    const QImage image = loadImageFile(QString::fromStdString(kGameDataPrefix + badge), false, iconSize);
    label->setPixmap(QPixmap::fromImage(image));
}
