// The skin store keeps its cards across sorts and binds them to new skins: a card bound again
// behaves as a new one. A press on one skin's price strip must not make a later click in the
// cell's side margin buy the skin the re-sort put into that cell.
#include "StoreScreensSupport.h"

#include "Controllers/UISignals.h"
#include "UI/Store/CWWidgetHeroItem.h"
#include "UI/Store/CWWidgetPurchaseDialog.h"
#include "UI/Store/CWWidgetSkinStore.h"
#include "UI/Store/CWWidgetSortBar.h"
#include "UI/Store/HeroProduct.h"
#include "UI/Store/IProducts.h"
#include "UI/Store/SkinProduct.h"
#include "UI/Toolkit/CWWidgetHeroCardH.h"
#include "UI/Toolkit/CWidgetOwnedOrPrice.h"
#include "UI/Toolkit/CustomizedTableWidget.h"

#include <QPushButton>

namespace {

class SkinCardRebind : public storetest::ScreenFixture
{
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        page = new CWWidgetSkinStore(host.get());
        page->setGeometry(0, 0, 1180, 520);
        showHost(QSize(1180, 520));
        QObject::connect(UISignals::instance(), static_cast<void (UISignals::*)(const SkinProduct*)>(
                                                    &UISignals::showHeroIntroPageSig),
                         page, [this](const SkinProduct* skin) { intros.push_back(skin); });
    }
    CWWidgetHeroItem* firstCard() const
    {
        return qobject_cast<CWWidgetHeroItem*>(page->form().avatars->cellWidget(0, 0));
    }

    CWWidgetSkinStore* page = nullptr;
    std::vector<const SkinProduct*> intros;
};

TEST_F(SkinCardRebind, AMarginClickAfterAReSortBuysNothing)
{
    withMainWindow();
    for (IProduct* hero : *StoreDataService::getInstance()->getCatalog()->getProducts(ProductTypeHero))
        for (SkinProduct* s = static_cast<HeroProduct*>(hero)->defaultSkin(); s; s = s->nextSkin())
            if (!s->isDefault()) {
                s->setOnSale(true);
                s->setGoldPrice(90);
            }
    page->reload();
    CWWidgetHeroItem* card = firstCard();
    ASSERT_NE(nullptr, card);
    const IProduct* before = card->product();
    clickOn(card->form().price, QPoint(60, 10));
    ASSERT_EQ(before, mainDialog()->product());

    // Oldest first instead of newest first: another skin comes first, on the same card.
    clickCentre(page->form().sort->form().date);
    ASSERT_EQ(card, firstCard());
    const IProduct* after = card->product();
    ASSERT_NE(before, after);
    ASSERT_GT(card->form().image->x(), 2) << "the cell has no side margin";

    clickOn(card, QPoint(1, card->height() / 2));
    EXPECT_EQ(before, mainDialog()->product()) << "the margin click bought the skin now in the cell";
    EXPECT_TRUE(intros.empty());

    // A press on a part still works as on a new card.
    clickOn(card->form().image, QPoint(60, 90));
    EXPECT_EQ(std::vector<const SkinProduct*>{static_cast<const SkinProduct*>(after)}, intros);
}

} // namespace
