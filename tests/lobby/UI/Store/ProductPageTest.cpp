// The product list page base (refresh of a shown page on store changes and purchases) and the
// hero item card (where a press lands).
#include "StoreScreensSupport.h"

#include "Msg/StoreRequest.h"
#include "UI/Store/CWWidgetHeroItem.h"
#include "UI/Toolkit/Lists/CWidgetProductListBase.h"
#include "Products/StoreSignals.h"
#include "UI/Toolkit/CWWidgetHeroCardH.h"
#include "UI/Toolkit/CWidgetOwnedOrPrice.h"

namespace {

// Sends the global store signals by hand and presses points on live widgets, then checks a reload
// counter or the card's click zone. The page base answers a signal through the virtual reload(),
// so CountingPage's counter shows whether the signal got through. The page tests depend on real
// visibility, so the host is shown before any signal is sent. The press tests hand a product to
// setProduct(), press the face, the strip or the bare card, and read clickZone().
class CountingPage : public CWidgetProductListBase
{
public:
    explicit CountingPage(QWidget* parent) : CWidgetProductListBase(parent) {}
    void reset() override {}
    void reload() override { ++reloads; }
    int reloads = 0;
};

using PageBase = storetest::ScreenFixture;

TEST_F(PageBase, OnlyAShownPageReloadsAndOnlyOnSuccess)
{
    CountingPage* page = new CountingPage(host.get());
    // The explicit hide() matters: Qt shows children along with their parent unless they were
    // hidden by hand, so without it showHost() would reveal the page too.
    page->hide();
    showHost(QSize(200, 200));
    StoreDataChangedSignal();
    Msg::StoreRequest::UiReceivePurchase(0);
    EXPECT_EQ(0, page->reloads) << "hidden";

    page->show();
    Msg::StoreRequest::UiReceivePurchase(-1);
    EXPECT_EQ(0, page->reloads) << "a failed purchase";
    Msg::StoreRequest::UiReceivePurchase(0);
    // The counter is cumulative: the failure left it at 0, code 0 makes it 1, code 3 makes it 2
    // and the data signal makes it 3.
    EXPECT_EQ(1, page->reloads);
    // A goods purchase reports its own code; anything but -1 is a success.
    Msg::StoreRequest::UiReceivePurchase(3);
    EXPECT_EQ(2, page->reloads);
    StoreDataChangedSignal();
    EXPECT_EQ(3, page->reloads);

    page->setMode(PageModeUsable);
    EXPECT_EQ(PageModeUsable, page->mode());
}

TEST_F(PageBase, ADestroyedPageIsNotReached)
{
    CountingPage* page = new CountingPage(host.get());
    showHost(QSize(200, 200));
    // Compared with its earlier value rather than with zero, since other objects may be connected
    // to the same global signal.
    const std::size_t before = StoreDataChangedSignal.num_slots();
    delete page;
    // Under ASan a call into the freed page would fail here.
    StoreDataChangedSignal();
    Msg::StoreRequest::UiReceivePurchase(0);
    EXPECT_LT(StoreDataChangedSignal.num_slots(), before);
}

class HeroCard : public storetest::ScreenFixture
{
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        card = new CWWidgetHeroItem(host.get());
        card->setGeometry(0, 0, 140, 206);
        showHost(QSize(140, 206));
        hero = product("Hero_Foo");
        hero->setOnSale(true);
        hero->setGoldPrice(300);
        hero->setCashPrice(20);
    }
    QWidget* face() const { return card->form().image; }
    QWidget* strip() const { return card->form().price; }

    CWWidgetHeroItem* card = nullptr;
    IProduct* hero = nullptr;
};

TEST_F(HeroCard, PartsSitCentredInTheCell)
{
    // The offset is (cell width - face width) / 2: a face 130 wide gives 5 in a cell of 140 and 10
    // after the resize to 150.
    EXPECT_EQ(5, face()->x());
    // The strip takes the width the face reports and is centred too.
    EXPECT_EQ((140 - strip()->width()) / 2, strip()->x());
    EXPECT_EQ(186, strip()->y());
    card->resize(150, 206);
    EXPECT_EQ(10, face()->x());
    EXPECT_EQ((150 - strip()->width()) / 2, strip()->x());
}

TEST_F(HeroCard, ThePressZoneFollowsThePartPricesAndOwnership)
{
    struct Case
    {
        const char* name;
        bool showPrice;
        bool owned;
        int part; // 0 face, 1 strip, 2 side margin
        Qt::MouseButton button;
        int zone;
    };
    const Case cases[] = {
        {"face", true, false, 0, Qt::LeftButton, HeroItemFace},
        {"face of an owned hero", true, true, 0, Qt::LeftButton, HeroItemFace},
        {"strip with prices", true, false, 1, Qt::LeftButton, HeroItemPurchase},
        {"strip without prices", false, false, 1, Qt::LeftButton, HeroItemFace},
        {"strip of an owned hero", true, true, 1, Qt::LeftButton, HeroItemFace},
        {"side margin", true, false, 2, Qt::LeftButton, HeroItemNoPress},
    };
    for (const Case& c : cases) {
        // A fresh card per case: its zone starts at 0.
        delete card;
        card = new CWWidgetHeroItem(host.get());
        card->setGeometry(0, 0, 140, 206);
        // A child created under a visible parent stays hidden until it is shown itself.
        card->show();
        window_test::settle();
        hero->setOwned(c.owned);
        card->setProduct(hero, c.showPrice, true);
        // Points are local to the pressed widget: (60, 10) counts from the strip's corner, while
        // (2, 100) counts from the card's and lies left of the face, which starts at x 5.
        const QPoint at = c.part == 0 ? QPoint(60, 90) : c.part == 1 ? QPoint(60, 10) : QPoint(2, 100);
        pressOn(c.part == 0 ? face() : c.part == 1 ? strip() : static_cast<QWidget*>(card), at, c.button);
        EXPECT_EQ(c.zone, card->clickZone()) << c.name;
    }
}

TEST_F(HeroCard, NoPressYetIsZoneZeroAndAMarginKeepsTheLastPress)
{
    card->setProduct(hero, true, true);
    pressOn(card, QPoint(2, 195));
    EXPECT_EQ(HeroItemNoPress, card->clickZone());
    pressOn(strip(), QPoint(60, 10));
    EXPECT_EQ(HeroItemPurchase, card->clickZone());
    // x 137 is past the face's right edge. The zone keeps the last press that hit a part, so a
    // margin press cannot be told from no new press.
    pressOn(card, QPoint(137, 195));
    EXPECT_EQ(HeroItemPurchase, card->clickZone());
    // Other buttons change nothing.
    pressOn(face(), QPoint(60, 90), Qt::RightButton);
    pressOn(face(), QPoint(60, 90), Qt::MiddleButton);
    EXPECT_EQ(HeroItemPurchase, card->clickZone());
}

TEST_F(HeroCard, ANullProductKeepsWhatThePartsShow)
{
    card->setProduct(hero, true, true);
    const IProduct* shown = card->form().image->product();
    // From here product() and the parts disagree: the card has no product while its image still
    // returns the former hero.
    card->setProduct(nullptr, false, false);
    EXPECT_EQ(nullptr, card->product());
    EXPECT_EQ(shown, card->form().image->product());
    // A press with no product counts as the face, never as a purchase.
    pressOn(strip(), QPoint(60, 10));
    EXPECT_EQ(HeroItemFace, card->clickZone());
}

} // namespace
