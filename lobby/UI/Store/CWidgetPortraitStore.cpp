/*
 * Adapts the shared decoration grid to account icons, with its own rule for usable icons and its
 * own click action. Outside the shop a click either puts an owned icon in use or buys an unowned
 * one directly, and buying_ remembers that purchase until an answer or a reset clears it.
 * Collecting, filtering, sorting and filling are left to the base class.
 */
#include "UI/Store/CWidgetPortraitStore.h"

#include "Services/UISvcAccess.h"
#include "Services/UISvcPersonalInfo.h"
#include "UI/Toolkit/Cards/CWPickingHeroCardItem.h"
#include "UI/Toolkit/Lists/CWWidgetSortBar.h"
#include "Products/IProduct.h"
#include "Products/StoreDataService.h"
#include "UiMsg.h"

#include <boost/bind/bind.hpp>

CWidgetPortraitStore::CWidgetPortraitStore(QWidget* parent)
    : DecorationGridPage(parent)
{
    connect(ui_->bar, SIGNAL(clicked(size_t)), this, SLOT(onBarClicked(size_t)));
    // Bound to the trackable page: a destroyed page leaves the signal.
    UiMsg::SelfIcon_Changed_Notify.connect(boost::bind(&CWidgetPortraitStore::onIconInUseChanged, this));
}

CWidgetPortraitStore::~CWidgetPortraitStore() = default;

void CWidgetPortraitStore::reset()
{
    buying_.clear();
    clearPage();
    StoreDataService::getInstance()->requestStoreData(0, StoreRequestIconPurchase, nullptr, nullptr);
}

bool CWidgetPortraitStore::admits(const IProduct* product) const
{
    // Usable as the hero pick reckons it.
    if (mode_ == PageModeUsable)
        return CWPickingHeroCardItem::isSelectable(product);
    // The other modes keep the base rule, so the pick's test replaces it in usable mode only.
    return DecorationGridPage::admits(product);
}

void CWidgetPortraitStore::reload()
{
    collect(ProductTypeIcon);
    applyOwnedFilter();
}

void CWidgetPortraitStore::applyOwnedFilter()
{
    filterShown();
}

bool CWidgetPortraitStore::inUse(const IProduct* product) const
{
    const boost::shared_ptr<UISvcPersonalInfo> info = findUISvc<UISvcPersonalInfo>(SvcPersonalInfo);
    return info && product->key() == info->getSelfIconId();
}

void CWidgetPortraitStore::onIconInUseChanged()
{
    // Products and filters are unchanged, so the shown list is redrawn without collecting again.
    refillIfCollection();
}

void CWidgetPortraitStore::onPurchaseResult(int result)
{
    // Cleared whatever the result, so an icon whose purchase failed can be clicked again.
    buying_.clear();
    DecorationGridPage::onPurchaseResult(result);
}

void CWidgetPortraitStore::onBarClicked(size_t event)
{
    barClicked(event);
}

void CWidgetPortraitStore::onClickProduct(const IProduct* product)
{
    if (!product)
        return;
    if (mode_ == PageModeShop) {
        offerInShop(product);
        return;
    }
    if (!product->isOwned()) {
        // Bought in gold at once; the store puts it in use when the purchase succeeds. While its
        // answer waits, another click on it sends nothing.
        if (buying_ == product->id())
            return;
        // Set before the call: should an answer arrive while purchase is still running, it clears
        // the id, and nothing is left to block later clicks.
        buying_ = product->id();
        StoreDataService::getInstance()->purchase(1, product->id().c_str(), StoreCategoryIcons);
        return;
    }
    if (const boost::shared_ptr<UISvcPersonalInfo> info = findUISvc<UISvcPersonalInfo>(SvcPersonalInfo))
        info->useIcon(product->key());
}
