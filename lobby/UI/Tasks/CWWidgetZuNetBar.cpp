/*
 * Fills the common privilege page for net bars and adds a search button beside the tabs. refresh
 * takes the player's net-bar grade from the privilege service, uses it to choose one of three hero
 * lists from the inventory service, and passes that list to the base class for display. The search
 * button builds its address from the configured page and opens it if valid.
 */
#include "UI/Tasks/CWWidgetZuNetBar.h"

#include "Data/FreeHeroLists.h"
#include "Data/ZuIdentifier.h"
#include "Services/UISvcAccess.h"
#include "Services/UISvcInventory.h"
#include "Services/UISvcZuPrivilege.h"
#include "UI/Toolkit/CWSimpleButton.h"
#include "UI/Toolkit/UICommonFun.h"
#include "config/NetConfig.h"

#include <QUrl>

namespace {

// Sub-page bits start at 0x800, so the centre's mask 0xC000 selects sub-pages 3 and 4: 0x800 << 3
// is 0x4000 and 0x800 << 4 is 0x8000.
const CWWidgetZuPageBase::Layout kNetBarLayout = {
    "CWWidgetZuNetBar", "netbar", 0x800, 7, 20,
    nullptr, // the net-bar newbie page has no banner
    ":/newLauncher/privilege/zu_netbar_hint_2.png", QRect(397, 22, 385, 46), QRect(500, 0, 41, 41),
    ":/newLauncher/privilege/zu_netbar_hint_4.png", QRect(170, 22, 841, 46),
    ":/newLauncher/privilege/zu_netbar_benefits_hint.png", QRect(50, 112, 1078, 291),
    "widget", "widget_13", "widget_15"};

} // namespace

CWWidgetZuNetBar::CWWidgetZuNetBar(QWidget* parent) : CWWidgetZuPageBase(parent, kNetBarLayout)
{
    search_ = new CWSimpleButton(this);
    search_->setObjectName("btnSearchNetbar");
    // The button ends at y = 37, above the tab stack that starts at 53, so the two do not overlap.
    search_->setGeometry(1000, 9, 140, 28);
    search_->setCursor(Qt::PointingHandCursor);
    search_->setFocusPolicy(Qt::NoFocus);
    search_->setStyleSheet("border-image: url(:/newLauncher/privilege/netbar_search.png);");
    search_->applyPreset(1, 1);
    connect(search_, SIGNAL(clicked()), this, SLOT(onBtnSearchNetbar()));
}

CWWidgetZuNetBar::~CWWidgetZuNetBar() = default;

void CWWidgetZuNetBar::refresh(int subPageMask)
{
    rebuildTabs(subPageMask);
    const boost::shared_ptr<UISvcZuPrivilege> privilege = getUISvcZuPrivilege();
    const boost::shared_ptr<UISvcInventory> inventory = getUISvcInventory();
    // The grade comes from one service and the lists from the other, so both are needed. The tabs
    // are already rebuilt by now and appear even if this returns.
    if (!privilege || !inventory)
        return;
    const Data::FreeHeroLists& lists = inventory->freeHeroLists();
    // No net bar shows what a gold net bar gives; a grade outside 0..3 leaves the tab as it was.
    switch (int(privilege->getData()->netcafeLevel)) {
    case 0:
    case 1:
        setFreeHeroes(lists.netcafeGoldFree);
        break;
    case 2:
        setFreeHeroes(lists.netcafeSilverFree);
        break;
    case 3:
        setFreeHeroes(lists.netcafeBronzeFree);
        break;
    default:
        break;
    }
}

void CWWidgetZuNetBar::onBtnSearchNetbar()
{
    // An unset host gives an invalid URL, and the click then does nothing.
    const QUrl url = privilegePageUrl(config::NetConfig::getInstance().getNetBarSearchPage(), "/find/find.html");
    if (url.isValid())
        openUrl(url);
}
