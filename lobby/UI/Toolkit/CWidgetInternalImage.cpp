/*
 * Chooses a picture for a reward, sizes the widget to fit it and sets it as a border-image, which
 * paintEvent then draws. setReward clears the old picture, checks which entries are usable and
 * hands a single one to showRewardEntry, which goes on to setProductImage for store products. The
 * overlay is switched on only for experience cards, and clearImage switches it off.
 */
#include "UI/Toolkit/CWidgetInternalImage.h"

#include "Data/SubTask.h"
#include "Products/AdditionalCardProduct.h"
#include "Products/ExperienceCardProduct.h"
#include "Products/HeroProduct.h"
#include "Products/IconProduct.h"
#include "Products/SkinProduct.h"
#include "Products/Artifact.h"
#include "Products/StoreDataService.h"
#include "UI/Toolkit/CWidgetRewardImage.h"
#include "UI/Toolkit/StyleSheetUrl.h"

#include <QPainter>
#include <QStyleOption>

namespace {

bool isValid(const Data::TaskReward& entry)
{
    // One field at -1 is enough to mark the entry as unused.
    return entry.id != -1 && entry.type != -1 && entry.quantity != -1;
}

QString gameDataUrl(const std::string& name)
{
    return gameDataPictureUrl(name) + ";";
}

} // namespace

CWidgetInternalImage::CWidgetInternalImage(QWidget* parent) : QWidget(parent)
{
    overlay_ = new QWidget(this);
    overlay_->setGeometry(0, 0, 54, 54);
    // The widget's own sheet has no selector and so reaches this child too; the child's own
    // border-image wins over it.
    overlay_->setStyleSheet("border-image: url(:/newLauncher/images/task/card00.png);");
    overlay_->hide();
}

CWidgetInternalImage::~CWidgetInternalImage() = default;

void CWidgetInternalImage::clearImage()
{
    overlay_->hide();
    setStyleSheet(QString());
}

void CWidgetInternalImage::setImageSize(bool large, bool tall)
{
    if (large)
        resize(tall ? QSize(116, 166) : QSize(110, 110));
    else
        resize(tall ? QSize(96, 140) : QSize(96, 96));
}

void CWidgetInternalImage::setReward(const Data::SubTask* reward, bool large)
{
    // Runs before the null check, so null or two unusable entries leave no picture and an
    // unchanged size.
    clearImage();
    if (!reward)
        return;
    const bool first = isValid(reward->firstReward);
    const bool second = isValid(reward->secondReward);
    if (first && second) {
        setImageSize(large, false);
        setStyleSheet("border-image: url(:/newLauncher/images/task/mix.png);");
    } else if (first) {
        showRewardEntry(&reward->firstReward, large);
    } else if (second) {
        // A reward that pays only through its second entry shows that entry.
        showRewardEntry(&reward->secondReward, large);
    }
}

void CWidgetInternalImage::showRewardEntry(const Data::TaskReward* entry, bool large)
{
    if (!entry)
        return;
    // Relies on clearImage having run, as in setReward: types 1 and 2 leave the overlay as it is,
    // and an unlisted type changes nothing.
    switch (entry->type) {
    case 1:
        setImageSize(large, false);
        setStyleSheet("border-image: url(:/newLauncher/images/task/g1.png);");
        break;
    case 2:
        setImageSize(large, false);
        setStyleSheet("border-image: url(:/newLauncher/images/task/e1.png);");
        break;
    case 3:
        setProductImage(entry->id, large);
        break;
    default:
        break;
    }
}

void CWidgetInternalImage::setProductImage(int productId, bool large)
{
    StoreDataService* store = StoreDataService::getInstance();
    const IProduct* product = store->findProductById(productId);
    // An unknown product, like an unlisted type below, returns before size, sheet or overlay is
    // touched.
    if (!product)
        return;
    QString style = "border-image:";
    bool tall = false;
    // The static_casts are unchecked, so productType must match the object's real class.
    switch (product->productType()) {
    case ProductTypeHero:
        style += gameDataUrl(static_cast<const HeroProduct*>(product)->getSkinText1());
        tall = true;
        break;
    case ProductTypeSkin:
        style += gameDataUrl(static_cast<const SkinProduct*>(product)->getText1());
        tall = true;
        break;
    case ProductTypeIcon:
        style += gameDataUrl(static_cast<const IconProduct*>(product)->iconFile());
        break;
    case ProductTypeArtifact:
        style += gameDataUrl(static_cast<const Artifact*>(product)->smallImage());
        break;
    case ProductTypeMessager: {
        const char* image = getImageAttribute(product);
        // A null image is swapped for an empty text, since std::string must not be built from
        // null.
        style += gameDataUrl(image ? image : "");
        break;
    }
    case ProductTypeAdditionalCard:
        style += confinedPictureUrl(QStringLiteral(":/newLauncher/"),
            static_cast<const AdditionalCardProduct*>(product)->imageKey(), QString());
        break;
    case ProductTypeExperienceCard: {
        const auto* card = static_cast<const ExperienceCardProduct*>(product);
        style += gameDataPictureUrl(card->targetImage());
        // The card takes the shape of what it grants: tall for a hero or skin, square for anything
        // else or when nothing is found.
        const IProduct* granted = store->findProduct(card->getRecordText());
        tall = granted
            && (granted->productType() == ProductTypeHero || granted->productType() == ProductTypeSkin);
        break;
    }
    default:
        return;
    }
    setImageSize(large, tall);
    setStyleSheet(style);
    overlay_->setVisible(product->productType() == ProductTypeExperienceCard);
}

void CWidgetInternalImage::paintEvent(QPaintEvent*)
{
    // Lets the style draw the widget's box, which is where the border-image comes from; no other
    // drawing is done.
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}
