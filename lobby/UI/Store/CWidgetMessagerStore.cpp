/*
 * Adapts the shared decoration grid to messagers by supplying the product type, the test for the
 * one in use and the action of a click. A reset empties the page and requests store data with the
 * page as receiver; reload then collects, filters, sorts and fills through the base class. A
 * change notice only redraws the cards, which moves the frame.
 */
#include "UI/Store/CWidgetMessagerStore.h"

#include "Services/UISvcAccess.h"
#include "Services/UISvcPersonalInfo.h"
#include "UI/Toolkit/Lists/CWWidgetSortBar.h"
#include "Products/IProduct.h"
#include "Products/StoreDataService.h"
#include "UiMsg.h"

#include <boost/bind/bind.hpp>

#include <cstdlib>

CWidgetMessagerStore::CWidgetMessagerStore(QWidget* parent)
    : DecorationGridPage(parent)
{
    connect(ui_->bar, SIGNAL(clicked(size_t)), this, SLOT(onBarClicked(size_t)));
    // Bound to the trackable page: a destroyed page leaves the signal.
    UiMsg::Messager_Changed_Notify.connect(boost::bind(&CWidgetMessagerStore::onMessagerChanged, this));
}

CWidgetMessagerStore::~CWidgetMessagerStore() = default;

uint32_t CWidgetMessagerStore::numberOf(const IProduct* messager)
{
    // atoi turns the id "12" into 12, the form in which the personal info service reports and
    // takes the messager.
    return static_cast<uint32_t>(std::atoi(messager->id().c_str()));
}

void CWidgetMessagerStore::reset()
{
    clearPage();
    StoreDataService::getInstance()->requestStoreData(0, StoreRequestAllGoods, nullptr, this);
}

void CWidgetMessagerStore::reload()
{
    collect(ProductTypeMessager);
    applyFilters();
}

void CWidgetMessagerStore::applyFilters()
{
    filterShown();
}

bool CWidgetMessagerStore::inUse(const IProduct* product) const
{
    // Looked up on each call because the service may be absent; then no card counts as in use.
    const boost::shared_ptr<UISvcPersonalInfo> info = findUISvc<UISvcPersonalInfo>(SvcPersonalInfo);
    return info && numberOf(product) == info->getMessager();
}

void CWidgetMessagerStore::onMessagerChanged()
{
    refillIfCollection();
}

void CWidgetMessagerStore::onBarClicked(size_t event)
{
    barClicked(event);
}

void CWidgetMessagerStore::onClickProduct(const IProduct* product)
{
    if (!product)
        return;
    if (mode_ == PageModeShop) {
        offerInShop(product);
        return;
    }
    // The service sends nothing for the messager already in use.
    if (const boost::shared_ptr<UISvcPersonalInfo> info = findUISvc<UISvcPersonalInfo>(SvcPersonalInfo))
        info->changeMessager(numberOf(product));
}
