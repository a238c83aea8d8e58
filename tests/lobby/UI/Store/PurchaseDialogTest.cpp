// The purchase dialog: the offer's layout by prices, the pay buttons by balance and ownership,
// the skin flow with its hero check and the buy-the-hero-first road, results and the owner.
#include "StoreScreensSupport.h"

#include "Msg/StoreRequest.h"
#include "UI/Toolkit/Forms/CWWidgetUpdateBase.h"
#include "UI/Store/CWWidgetPurchaseDialog.h"
#include "Products/SkinProduct.h"
#include "UI/Toolkit/CWGeneralButton.h"
#include "UI/Toolkit/CWSimpleButton.h"
#include "Controllers/UISignals.h"
#include "Products/StoreDataService.h"

#include "../Toolkit/StyleSheetShape.h"

#include <QLabel>

namespace {

// Plays both the user and the server against one dialog: it opens offers with setProduct(), clicks
// the real buttons, and sends UiReceivePurchase by hand as the answer. The fixture forwards that
// signal to onPurchaseResult(), and seen() returns the requests the clicks produced. The usual
// order is offer, pay button, result, OK; an answer counts just while a purchase from the current
// offer is waiting. Between those steps the dialog carries a pending skin and an owner, and the
// tests check when each is kept, used or dropped. CountingOwner records how often the owner is
// refreshed.
class CountingOwner : public CWWidgetUpdateBase
{
public:
    void refreshContent() override { ++refreshes; }
    int refreshes = 0;
};

class PurchaseDialog : public storetest::ScreenFixture
{
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        dialog = new CWWidgetPurchaseDialog(host.get());
        dialog->setGeometry(0, 0, 1280, 730);
        showHost(QSize(1280, 730));
        // What the UI bridge and the main window do with a purchase result.
        results = Msg::StoreRequest::UiReceivePurchase.connect([this](int r) { dialog->onPurchaseResult(r); });
        notified = Msg::StoreRequest::NotifyChatServerBoughtAvatar.connect([this] { ++boughtNotices; });
        hero = product("Hero_Foo");
        // The qualified name is needed because the fixture's own skin field hides the inherited
        // skin() function.
        skin = ScreenFixture::skin("cat");
        ASSERT_NE(nullptr, skin);
        ASSERT_EQ(ProductTypeSkin, skin->productType());
        price(hero, 300, 20);
        price(skin, 150, 10);
        // Gold comes first, then cash. 1000 and 100 cover both the hero (300, 20) and the skin
        // (150, 10), so the pay buttons work unless a test changes prices, balance or ownership.
        setBalance(1000, 100);
    }

    // A price of 0 means that the product cannot be bought in that currency, and the dialog then
    // hides that option.
    static void price(IProduct* p, int gold, int cash)
    {
        p->setOnSale(true);
        p->setGoldPrice(gold);
        p->setCashPrice(cash);
    }
    const CWWidgetPurchaseDialog::Form& f() const { return dialog->form(); }
    std::string caption() const { return f().heroName->text().toStdString(); }
    std::string resultText() const { return f().label->text().toStdString(); }
    // The result panel has to be hidden as well, so a waiting or finished purchase does not pass
    // for an offer. The hero prompt fails this check too, because it hides bkgd.
    bool offerShown() const { return dialog->isVisible() && f().bkgd->isVisible() && !f().result->isVisible(); }

    CWWidgetPurchaseDialog* dialog = nullptr;
    IProduct* hero = nullptr;
    IProduct* skin = nullptr;
    int boughtNotices = 0;
    // Scoped connections end with the fixture. The signals are global and the lambdas capture
    // this, so a plain connection would let a later test call into a destroyed fixture.
    boost::signals2::scoped_connection results;
    boost::signals2::scoped_connection notified;
};

// There are two slots, at x 0 and x 270. The token option stays in the right one; gold sits on the
// left beside it but moves to the right when it is the sole option. With cash alone the token icon
// also shifts from (100, 2) to (0, 0), as no gold price stands before it.
TEST_F(PurchaseDialog, OptionsAndPricesStandByWhichPricesExist)
{
    struct Case
    {
        const char* name;
        int gold;
        int cash;
        bool wGold;
        QPoint wGoldAt;
        bool wToken;
        QPoint tokenIconAt;
        bool orShown;
    };
    // Both-price rows between single-price rows show that everything comes back in place.
    const Case cases[] = {
        {"both", 300, 20, true, QPoint(0, 220), true, QPoint(100, 2), true},
        {"gold only: the right-hand slot", 4800, 0, true, QPoint(270, 220), false, QPoint(100, 2), false},
        {"both again", 300, 20, true, QPoint(0, 220), true, QPoint(100, 2), true},
        {"cash only: its price starts the line", 0, 6900, false, QPoint(0, 220), true, QPoint(0, 0), false},
        {"both once more", 300, 20, true, QPoint(0, 220), true, QPoint(100, 2), true},
    };
    setBalance(100000, 100000);
    for (const Case& c : cases) {
        price(hero, c.gold, c.cash);
        dialog->setProduct(hero, nullptr, true);
        ASSERT_TRUE(offerShown()) << c.name;
        // isVisibleTo(bkgd) asks whether the widget would show if bkgd did, so the check reads the
        // option's own flag and not that of the windows above it.
        EXPECT_EQ(c.wGold, f().wGold->isVisibleTo(f().bkgd)) << c.name;
        EXPECT_EQ(c.wToken, f().wToken->isVisibleTo(f().bkgd)) << c.name;
        EXPECT_EQ(c.orShown, f().orLabel->isVisibleTo(f().bkgd)) << c.name;
        EXPECT_EQ(c.gold > 0, f().goldValue->isVisibleTo(f().bkgd)) << c.name;
        if (c.wGold) {
            EXPECT_EQ(c.wGoldAt, f().wGold->pos()) << c.name;
            EXPECT_EQ(std::to_string(c.gold), f().lbGoldValue->text().toStdString()) << c.name;
        }
        if (c.wToken) {
            EXPECT_EQ(QPoint(270, 220), f().wToken->pos()) << c.name;
            EXPECT_EQ(c.tokenIconAt, f().tokenIcon->pos()) << c.name;
            EXPECT_EQ(std::to_string(c.cash), f().tokenValue->text().toStdString()) << c.name;
        }
    }
    EXPECT_EQ("英雄：FooBase", caption()) << "a hero is named by its default skin";
}

TEST_F(PurchaseDialog, PayButtonsFollowBalanceAndOwnership)
{
    price(hero, 4800, 6900);
    // The limit is inclusive and each currency is judged alone: 4799 against 4800 disables gold
    // while 7000 against 6900 allows tokens, and in the next round exactly 4800 is enough while
    // 6899 is not.
    setBalance(4799, 7000);
    dialog->setProduct(hero, nullptr, true);
    EXPECT_FALSE(f().btGold->isEnabled());
    EXPECT_TRUE(f().btToken->isEnabled());
    setBalance(4800, 6899);
    // The offer is set again after each balance or ownership change, so these checks cover the
    // state at opening and not live updates of an open dialog.
    dialog->setProduct(hero, nullptr, true);
    EXPECT_TRUE(f().btGold->isEnabled());
    EXPECT_FALSE(f().btToken->isEnabled());
    hero->setOwned(true);
    setBalance(100000, 100000);
    dialog->setProduct(hero, nullptr, true);
    EXPECT_FALSE(f().btGold->isEnabled());
    EXPECT_FALSE(f().btToken->isEnabled());
    // A disabled button takes no purchase.
    clickCentre(f().btGold);
    EXPECT_TRUE(seen("RequestPurchase").empty());
}

// The third argument of setProduct() asks for the hero check. The prompt replaces the offer just
// when the check is on and the hero is not owned; otherwise the skin's offer opens directly.
TEST_F(PurchaseDialog, ASkinChecksItsHeroOnlyWhenAsked)
{
    struct Case
    {
        const char* name;
        bool heroOwned;
        bool check;
        bool prompt;
    };
    const Case cases[] = {
        {"hero owned, checked", true, true, false},
        {"hero not owned, checked", false, true, true},
        {"hero not owned, not checked", false, false, false},
    };
    for (const Case& c : cases) {
        hero->setOwned(c.heroOwned);
        dialog->setProduct(skin, nullptr, c.check);
        EXPECT_TRUE(dialog->isVisible()) << c.name;
        EXPECT_EQ(c.prompt, f().msgNotOwnHero->isVisible()) << c.name;
        EXPECT_EQ(c.prompt, f().btnBuyHero->isVisible()) << c.name;
        EXPECT_EQ(!c.prompt, f().bkgd->isVisible()) << c.name;
        if (!c.prompt)
            EXPECT_EQ("皮肤：FooCat", caption()) << c.name;
    }
    // The prompt's buy-hero button needs a hero on sale.
    hero->setOwned(false);
    hero->setOnSale(false);
    dialog->setProduct(skin, nullptr, true);
    EXPECT_FALSE(f().btnBuyHero->isEnabled());
    hero->setOnSale(true);
    dialog->setProduct(skin, nullptr, true);
    EXPECT_TRUE(f().btnBuyHero->isEnabled());
    // Buy the skin anyway: the skin's offer without the check.
    clickCentre(f().btnBuySkin);
    EXPECT_TRUE(offerShown());
    EXPECT_EQ("皮肤：FooCat", caption());
}

TEST_F(PurchaseDialog, TheHeroFirstThenTheSkinOfferOnceThenTheOwnerIsRefreshed)
{
    CountingOwner* owner = new CountingOwner();
    // The host becomes the parent and deletes the owner with it, so the test needs no delete of
    // its own.
    owner->setParent(host.get());
    dialog->setProduct(skin, owner, true);
    ASSERT_TRUE(f().btnBuyHero->isVisible());
    clickCentre(f().btnBuyHero);
    ASSERT_TRUE(offerShown());
    EXPECT_EQ("英雄：FooBase", caption());
    // The skin is remembered while the hero's offer is on screen; this is what lets OK return to
    // it after the purchase.
    EXPECT_EQ(skin, dialog->pendingSkin());

    clickCentre(f().btGold);
    EXPECT_EQ("购买中", resultText());
    EXPECT_FALSE(f().pbOk->isVisible()) << "no button while waiting";
    EXPECT_FALSE(f().closeResult->isVisible());
    // The first argument follows the button: 1 for gold here, 0 for tokens in the skin purchase
    // below. The second differs by product, 101 for the hero and 1011 for the skin.
    EXPECT_EQ(std::vector<std::string>{"RequestPurchase(1,101,71)"}, seen("RequestPurchase"));
    Msg::StoreRequest::UiReceivePurchase(0);
    EXPECT_EQ("购买成功", resultText());
    EXPECT_TRUE(hero->isOwned()) << "owned before the dialog is closed";
    EXPECT_EQ(1, boughtNotices);

    // OK brings the skin back, once.
    clickCentre(f().pbOk);
    ASSERT_TRUE(offerShown());
    EXPECT_EQ("皮肤：FooCat", caption());
    // The pending skin is cleared as its offer opens. If it stayed, the next OK would bring the
    // same offer back instead of closing the dialog.
    EXPECT_EQ(nullptr, dialog->pendingSkin());
    // The owner given with the first offer survives both the hero's offer and the return to the
    // skin, and is refreshed just once, when the last OK closes the dialog.
    EXPECT_EQ(0, owner->refreshes);

    clickCentre(f().btToken);
    EXPECT_EQ("RequestPurchase(0,1011,71)", seen("RequestPurchase").back());
    Msg::StoreRequest::UiReceivePurchase(0);
    EXPECT_TRUE(skin->isOwned());
    EXPECT_EQ(2, boughtNotices);
    clickCentre(f().pbOk);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(1, owner->refreshes);
    EXPECT_EQ(nullptr, dialog->owner());
}

TEST_F(PurchaseDialog, AFailureShowsItAndLeavesTheProductAndTheOwnerAlone)
{
    CountingOwner owner;
    dialog->setProduct(hero, &owner, true);
    clickCentre(f().btToken);
    Msg::StoreRequest::UiReceivePurchase(-1);
    EXPECT_EQ("购买失败", resultText());
    EXPECT_TRUE(f().pbOk->isVisible());
    EXPECT_FALSE(hero->isOwned());
    EXPECT_EQ(0, boughtNotices);
    // OK closes the dialog after a failure as it does after a success, but without the refresh,
    // since nothing was bought.
    clickCentre(f().pbOk);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(0, owner.refreshes);
}

TEST_F(PurchaseDialog, AResultItDidNotAskForChangesNothing)
{
    dialog->setProduct(hero, nullptr, true);
    // Another page's purchase (the portrait page's direct buy, a goods purchase) ends.
    Msg::StoreRequest::UiReceivePurchase(0);
    Msg::StoreRequest::UiReceivePurchase(3);
    EXPECT_FALSE(hero->isOwned()) << "a product only viewed never turns owned";
    EXPECT_TRUE(offerShown());
    EXPECT_EQ(0, boughtNotices);
    EXPECT_EQ(-1, dialog->lastResult());

    // One result per purchase: a second answer finds nothing waiting.
    clickCentre(f().btGold);
    Msg::StoreRequest::UiReceivePurchase(-1);
    // The failure has already used up the wait, so this success is dropped: the text still reports
    // the failure and the hero stays unowned.
    Msg::StoreRequest::UiReceivePurchase(0);
    EXPECT_EQ("购买失败", resultText());
    EXPECT_FALSE(hero->isOwned());

    // A new offer while a purchase waits: its answer no longer belongs to the dialog.
    clickCentre(f().pbOk);
    dialog->setProduct(hero, nullptr, true);
    clickCentre(f().btGold);
    // Replacing the offer ends the wait for the hero. Otherwise the success that follows would
    // mark the skin, now the current product, as owned. The check is off because the unowned hero
    // would bring up the prompt instead of an offer.
    dialog->setProduct(skin, nullptr, false);
    Msg::StoreRequest::UiReceivePurchase(0);
    EXPECT_FALSE(skin->isOwned());
    EXPECT_TRUE(offerShown());
}

TEST_F(PurchaseDialog, ADeletedOwnerIsNeverCalledAndEachOfferSetsTheOwner)
{
    CountingOwner* owner = new CountingOwner();
    dialog->setProduct(hero, owner, true);
    EXPECT_EQ(owner, dialog->owner());
    delete owner;
    // The dialog does not own its owner and notices its deletion by itself, so the purchase can
    // still run to its end and OK simply has no one to refresh.
    EXPECT_EQ(nullptr, dialog->owner());
    clickCentre(f().btGold);
    Msg::StoreRequest::UiReceivePurchase(0);
    clickCentre(f().pbOk); // under ASan a call into the freed owner would fail here
    EXPECT_FALSE(dialog->isVisible());

    // An offer without an owner drops the one before it.
    CountingOwner kept;
    dialog->setProduct(skin, &kept, false);
    dialog->setProduct(hero, nullptr, true);
    EXPECT_EQ(nullptr, dialog->owner());
}

TEST_F(PurchaseDialog, IconsAndMessagersAreBoughtInTheirCategories)
{
    IProduct* icon = product("ic_a");
    // With gold at 0 the icon can be paid for in tokens alone, and the messager below, with cash
    // at 0, in gold alone.
    price(icon, 0, 30);
    dialog->setProduct(icon, nullptr, false);
    EXPECT_EQ("头像：A", caption());
    EXPECT_EQ(QSize(80, 80), f().heroCard->size());
    clickCentre(f().btToken);
    EXPECT_EQ("RequestPurchase(0,11,3)", seen("RequestPurchase").back());
    Msg::StoreRequest::UiReceivePurchase(0);

    IProduct* messager = StoreDataService::getInstance()->findProductOfType(12, ProductTypeMessager);
    ASSERT_NE(nullptr, messager);
    price(messager, 40, 0);
    dialog->setProduct(messager, nullptr, false);
    EXPECT_EQ("信使：Raven", caption());
    clickCentre(f().btGold);
    // A messager goes out through RequestBuyGoods, not through the RequestPurchase used for
    // heroes, skins and icons.
    EXPECT_EQ(std::vector<std::string>{"RequestBuyGoods(1,12,1)"}, seen("RequestBuyGoods"));
}

// The offer's picture is named by the product's data: whatever that holds, the card's sheet keeps
// its one declaration block and names no picture outside the packs.
TEST_F(PurchaseDialog, OfferPictureFromHostileDataStaysOneUrlInThePacks)
{
    IProduct* messager = StoreDataService::getInstance()->findProductOfType(12, ProductTypeMessager);
    ASSERT_NE(nullptr, messager);
    const std::string honest = messager->getAttribute("image");
    // A failed ASSERT returns from the test body at once, so the image is put back by a
    // destructor, which runs on that path too. The messager belongs to the store service and would
    // otherwise keep the changed value.
    struct Restore
    {
        IProduct* product;
        std::string image;
        ~Restore() { product->setAttribute("image", image); }
    } restore{messager, honest};
    price(messager, 40, 0);
    dialog->setProduct(messager, nullptr, false);
    // The sheet built from the real image is the reference. Later sheets are compared by skeleton,
    // since the picture's address may differ while the structure around it must not.
    const sheettest::SheetShape own = sheettest::sheetShape(f().heroCard->styleSheet());
    EXPECT_EQ(QStringList{":/newRes/game_data/m12.png"}, own.urls);
    for (const QString& key : sheettest::hostilePictureKeys()) {
        messager->setAttribute("image", key.toStdString());
        dialog->setProduct(messager, nullptr, false);
        const sheettest::SheetShape shape = sheettest::sheetShape(f().heroCard->styleSheet());
        EXPECT_EQ(own.skeleton, shape.skeleton) << key.toStdString();
        // This must be an ASSERT: front() on an empty list is undefined, so the test has to stop
        // before the next line.
        ASSERT_EQ(1, shape.urls.size()) << key.toStdString();
        EXPECT_TRUE(sheettest::insidePacks(shape.urls.front())) << key.toStdString();
    }
}

TEST_F(PurchaseDialog, CloseHidePromptAndOtherKindsLeaveAsTheyShould)
{
    dialog->setProduct(hero, nullptr, true);
    clickCentre(f().close);
    EXPECT_FALSE(dialog->isVisible());

    hero->setOwned(false);
    // The unowned hero brings up the prompt, which has no offer on screen, so it is closed with
    // closeResult and not with the offer's own close button.
    dialog->setProduct(skin, nullptr, true);
    clickCentre(f().closeResult);
    EXPECT_FALSE(dialog->isVisible());

    // The hero pick rebuilding its state closes the dialog, waiting or not.
    dialog->setProduct(hero, nullptr, true);
    clickCentre(f().btGold);
    // While a purchase waits the result panel shows neither OK nor close, so this signal is tested
    // as a way out that does not depend on the answer.
    UISignals::instance()->hidePurchaseDialog();
    EXPECT_FALSE(dialog->isVisible());

    // A product the dialog does not sell shows nothing.
    IProduct* artifact = StoreDataService::getInstance()->findProductOfType(501, ProductTypeArtifact);
    ASSERT_NE(nullptr, artifact);
    // The dialog is already hidden here, so this shows that an artifact, and then a null product,
    // does not open it.
    dialog->setProduct(artifact, nullptr, true);
    EXPECT_FALSE(dialog->isVisible());
    dialog->setProduct(nullptr, nullptr, true);
    EXPECT_FALSE(dialog->isVisible());
}

} // namespace
