/*
 * Connects callers to the front objects held in ui_: the main form, what hangs on it, and the slot
 * objects. Calls that go through the main form do nothing or return null while it is absent; store
 * pages and held popups are handled without it.
 */
#include "UI/Window/FrameHost.h"

#include "UI/Toolkit/Forms/CWWidgetUpdateBase.h"
#include "UI/Message/MessageDisplayManager.h"
#include "UI/Store/CWWidgetDecorateStore.h"
#include "UI/Store/CWWidgetHeroStore.h"
#include "UI/Store/CWWidgetPurchaseDialog.h"
#include "UI/Store/CWWidgetSkinStore.h"
#include "UI/Window/FrmLobbyMain.h"
#include "View/FrameParts.h"
#include "View/ViewManager.h"

FrameParts* FrameHost::installedParts()
{
    // A test may install a host of its own, which has no front object behind it.
    FrameHost* host = dynamic_cast<FrameHost*>(LobbyHost::installed());
    // Null covers both no host and a host of another type, so callers need a single check.
    return host ? &host->ui_ : nullptr;
}

QWidget* FrameHost::mainWindow() const
{
    return ui_.mainForm_.get();
}

void FrameHost::openPurchaseDialog(const IProduct* product, QWidget* owner, bool checkHeroOwned)
{
    if (!ui_.mainForm_)
        return;
    // An owner that is not a CWWidgetUpdateBase becomes null in the cast, and the product is still
    // set.
    ui_.mainForm_->getPurchaseDialog()->setProduct(product, dynamic_cast<CWWidgetUpdateBase*>(owner), checkHeroOwned);
}

QWidget* FrameHost::makeStorePage(StorePage kind, QWidget* parent)
{
    switch (kind) {
    case StorePage::Heroes:
        return new CWWidgetHeroStore(parent);
    case StorePage::Skins:
        return new CWWidgetSkinStore(parent);
    case StorePage::Decorations:
        return new CWWidgetDecorateStore(parent);
    }
    // Reached only by a value outside the three kinds.
    return nullptr;
}

CWAnimatedProductReward* FrameHost::productRewardAnimation() const
{
    if (!ui_.mainForm_ || !ui_.mainForm_->viewManager())
        return nullptr;
    return ui_.mainForm_->viewManager()->getProductRewardAnimation();
}

void FrameHost::releaseHeldPopups()
{
    MessageDisplayManager::getInstance().onReadyToDisplay();
}

SlotsMainWindow& FrameHost::mainWindowSlots()
{
    // The reference points into ui_ and must not outlive this host; the same holds for the three
    // getters below.
    return ui_.slotsMainWindow_;
}

SlotsChatWindow& FrameHost::chatWindowSlots()
{
    return ui_.slotsChatWindow_;
}

SlotsHeroPickWindow& FrameHost::heroPickWindowSlots()
{
    return ui_.slotsHeroPickWindow_;
}

SlotsMatchWindow& FrameHost::matchWindowSlots()
{
    return ui_.slotsMatchWindow_;
}
