/*
 * Composes a trial card's name and picture from the product it grants, which is looked up by key
 * in the catalogue. The name is built in the constructor and cached until refreshDisplayName runs
 * again, while the picture is looked up on every call. Only heroes, skins, icons, artifacts and
 * messagers can be granted; any other type leaves both texts empty.
 */
#include "Products/ExperienceCardProduct.h"

#include <cstdlib>

#include "DataResLoader/GameDataRecords.h"
#include "Products/Artifact.h"
#include "Products/HeroProduct.h"
#include "Products/IconProduct.h"
#include "Products/SkinProduct.h"
#include "Products/ProductCatalog.h"

#include <QCoreApplication>

namespace {

QString unitText(int type)
{
    // The lobby's translation table holds the units under its own context.
    switch (type) {
    case 0:
        return QCoreApplication::translate("UITranslation", "day(s)");
    case 1:
        return QCoreApplication::translate("UITranslation", "time(s)");
    case 2:
        return QCoreApplication::translate("UITranslation", "win(s)");
    default:
        return QString();
    }
}

} // namespace

ExperienceCardProduct::ExperienceCardProduct(const ExperienceCardInfo& record)
    : IProduct(record.id, std::string(), record.orderNo, std::string(), std::wstring()), record_(&record)
{
    refreshDisplayName();
}

std::string ExperienceCardProduct::getRecordText() const
{
    return record_->orginalID;
}

void ExperienceCardProduct::refreshDisplayName()
{
    // Cleared first, so that each early return leaves an empty name instead of an outdated one.
    // Pointers handed out by displayName do not survive a refresh.
    composedName_.clear();
    const IProduct* granted = ProductCatalog::findInAllLists(record_->orginalID);
    if (!granted)
        return;
    switch (granted->productType()) {
    case ProductTypeHero:
    case ProductTypeSkin:
    case ProductTypeIcon:
    case ProductTypeArtifact:
    case ProductTypeMessager:
        break;
    default:
        return;
    }
    // Value "3" with type "0" gives "(3day(s))" where no translation is installed. A type text
    // that is no number reads as 0 and so counts as days.
    const QString suffix = QStringLiteral("(") + QString::fromStdString(record_->value)
                           + unitText(std::atoi(record_->type.c_str())) + QStringLiteral(")");
    // A granted hero answers with its default skin's name once it has one, so a default skin set
    // later shows up here only after another refresh.
    composedName_ = granted->displayName() + suffix.toStdWString();
}

std::string ExperienceCardProduct::targetImage() const
{
    std::string image;
    if (const IProduct* granted = ProductCatalog::findInAllLists(record_->orginalID)) {
        // The casts below are unchecked: productType() must name the object's real class.
        switch (granted->productType()) {
        case ProductTypeHero:
            image = static_cast<const HeroProduct*>(granted)->getSkinText1();
            break;
        case ProductTypeSkin:
            image = static_cast<const SkinProduct*>(granted)->getText1();
            break;
        case ProductTypeIcon:
            image = static_cast<const IconProduct*>(granted)->iconFile();
            break;
        case ProductTypeArtifact:
            image = static_cast<const Artifact*>(granted)->smallImage();
            break;
        case ProductTypeMessager:
            if (const char* attribute = granted->getAttribute("image"))
                image = attribute;
            break;
        default:
            break;
        }
    }
    return image;
}
