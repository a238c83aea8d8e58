// Money, price and owned-or-price widgets: what is shown and where, for the products a page binds.
#include "UI/Toolkit/CWWidgetPrice.h"
#include "UI/Toolkit/CWidgetMoney.h"
#include "UI/Toolkit/CWidgetOwnedOrPrice.h"
#include "Products/IProduct.h"

#include <QApplication>
#include <QLabel>
#include <QResizeEvent>
#include <gtest/gtest.h>

namespace {

// The smallest product the widgets can bind: it adds only the type, and the tests set ownership
// and prices through the setters.
class PlainProduct : public IProduct
{
public:
    PlainProduct() : IProduct("7", "0", "0", "ic_x", L"X") {}
    int productType() const override { return ProductTypeIcon; }
};

// Finds the number label by object name at any depth. A renamed child gives null, which the
// callers do not check before using it.
QLabel* numberOf(const CWidgetMoney* money)
{
    return money->findChild<QLabel*>("txt");
}

QWidget* iconOf(const CWidgetMoney* money)
{
    return money->findChild<QWidget*>("ico");
}

// A shown host: children resize at once, as on a page.
struct Host
{
    Host()
    {
        widget.resize(400, 300);
        widget.show();
    }
    QWidget widget;
};

// Qt sends no resize event when the size stays the same, so resize() alone might not run the
// handler. The event sent by hand makes sure the layout code runs for this size.
void sendResize(QWidget* w, QSize size)
{
    w->resize(size);
    QResizeEvent event(size, size);
    QApplication::sendEvent(w, &event);
}

TEST(OwnedOrPrice, ShowsTheOwnedMarkOrThePriceByFlagsAndProduct)
{
    struct Case
    {
        const char* name;
        bool showPrice;
        bool showOwned;
        bool owned;
        int gold;
        int cash;
        bool ownedShown;
        bool priceShown;
        bool goldShown;
        bool tokenShown;
    };
    // The last two columns are about the amounts inside the price, not about what is on screen.
    // That is why the first three rows expect both amounts although the price itself is hidden: an
    // amount is switched off only when its value is 0.
    const Case cases[] = {
        {"owned", true, true, true, 5, 5, true, false, true, true},
        {"owned, owned mark off: only the background", true, false, true, 5, 5, false, false, true, true},
        {"not owned, price off: neither part", false, true, false, 5, 5, false, false, true, true},
        {"cash only", true, true, false, 0, 300, false, true, false, true},
        {"gold only", true, true, false, 120, 0, false, true, true, false},
        {"both amounts", true, true, false, 120, 300, false, true, true, true},
    };
    for (const Case& c : cases) {
        Host host;
        auto* widget = new CWidgetOwnedOrPrice(&host.widget);
        widget->show();
        PlainProduct product;
        product.setOwned(c.owned);
        product.setGoldPrice(c.gold);
        product.setCashPrice(c.cash);
        // Both flags are in place before the product arrives, so setProduct has to combine them
        // with the owned state.
        widget->setShowPrice(c.showPrice);
        widget->setShowOwned(c.showOwned);
        widget->setProduct(&product);
        // The type matters in this lookup, since CWWidgetPrice has an inner child that is also
        // named "price".
        auto* price = widget->findChild<CWWidgetPrice*>("price");
        EXPECT_EQ(widget->findChild<QLabel*>("owned")->isVisible(), c.ownedShown) << c.name;
        EXPECT_EQ(price->isVisible(), c.priceShown) << c.name;
        EXPECT_TRUE(widget->findChild<QWidget*>("background")->isVisible()) << c.name;
        // isVisibleTo(price) ignores whether the price or its parents are hidden, which
        // isVisible() would not.
        EXPECT_EQ(price->golds()->isVisibleTo(price), c.goldShown) << c.name;
        EXPECT_EQ(price->token()->isVisibleTo(price), c.tokenShown) << c.name;
        if (c.priceShown && c.tokenShown) {
            EXPECT_EQ(numberOf(price->token())->text(), QString::number(c.cash)) << c.name;
        }
        // A null product changes nothing.
        widget->setProduct(nullptr);
        EXPECT_EQ(price->isVisible(), c.priceShown) << c.name;
    }
}

TEST(OwnedOrPrice, BothPartsAreCentredOnAResize)
{
    Host host;
    auto* widget = new CWidgetOwnedOrPrice(&host.widget);
    widget->show();
    widget->resize(140, 20);
    // Both parts are 100 wide, so in 140 they start at (140 - 100) / 2 = 20. They share one place
    // because they are not shown together, while the background takes the full width.
    EXPECT_EQ(widget->findChild<QLabel*>("owned")->geometry(), QRect(20, 0, 100, 20));
    EXPECT_EQ(widget->findChild<CWWidgetPrice*>("price")->geometry(), QRect(20, 0, 100, 20));
    EXPECT_EQ(widget->findChild<QWidget*>("background")->geometry(), QRect(0, 0, 140, 20));
}

TEST(Price, ASingleAmountIsPlacedByTheAlignmentThenCentredByTheNextResize)
{
    for (int alignment : {0, 1, 2}) {
        Host host;
        auto* price = new CWWidgetPrice(&host.widget);
        price->show();
        price->alignment = alignment;
        price->setPricesAuto(0, 300);
        EXPECT_FALSE(price->golds()->isVisibleTo(price));
        ASSERT_TRUE(price->token()->isVisibleTo(price));
        const int content = price->token()->contentWidth();
        EXPECT_GT(content, 12 + 3);
        // Alignment 0 centres, 1 puts the amount at the left and 2 at the right, within a price
        // 100 wide. With a content of 40 the positions would be 30, 0 and 60. The content depends
        // on the font, so it is asked from the widget.
        const int expected[] = {(100 - content) / 2, 0, 100 - content};
        EXPECT_EQ(price->token()->pos(), QPoint(expected[alignment], 0)) << alignment;
        // A resize places the amount without regard to the alignment: half the width, 50, starting
        // at (100 - 50) / 2 = 25.
        sendResize(price, QSize(100, 20));
        EXPECT_EQ(price->token()->geometry(), QRect(25, 0, 50, 20)) << alignment;
    }
}

TEST(Price, BothAmountsShareTheWidthAndNothingShownHidesThePriceOnly)
{
    Host host;
    auto* price = new CWWidgetPrice(&host.widget);
    price->show();
    price->setPrices(10, 20);
    // An odd width shows where the spare pixel goes: 101 / 2 = 50 for the gold, and the token
    // takes the remaining 51.
    sendResize(price, QSize(101, 20));
    EXPECT_EQ(price->golds()->geometry(), QRect(0, 0, 50, 20));
    EXPECT_EQ(price->token()->geometry(), QRect(50, 0, 51, 20));
    // Two zeros hide the inner container alone. The amounts keep their texts and their own shown
    // state, so making the container visible again would bring back 10 and 20.
    price->setPricesAuto(0, 0);
    auto* container = price->findChild<QWidget*>("price");
    EXPECT_FALSE(container->isVisible());
    // The amounts are left as they were.
    EXPECT_TRUE(price->golds()->isVisibleTo(container));
    EXPECT_TRUE(price->token()->isVisibleTo(container));
    EXPECT_EQ(numberOf(price->golds())->text(), "10");
    EXPECT_EQ(numberOf(price->token())->text(), "20");
}

TEST(Money, AFreshWidgetShowsTheNeutralColourWithoutIcon)
{
    CWidgetMoney money;
    EXPECT_EQ(numberOf(&money)->styleSheet(), "font: bold 12px \"Arial\"; color: #ab8663;");
    EXPECT_TRUE(iconOf(&money)->styleSheet().isEmpty());
    // The icon column is 12 wide in the small size, which leaves 38 of the 50 for the number.
    EXPECT_EQ(numberOf(&money)->geometry(), QRect(12, 0, 38, 20));
    money.setToken();
    // Sheets are compared letter by letter, so even the space before "color" counts: the neutral
    // sheet has one, the token sheet does not.
    EXPECT_EQ(numberOf(&money)->styleSheet(), "font: bold 12px \"Arial\";color: #b4a8bb;");
    EXPECT_EQ(iconOf(&money)->styleSheet(), "image: url(:/newLauncher/buttons/shop/token.png);");
}

TEST(Money, SizeTypeRestylesOnceAndIgnoresUnknownValues)
{
    Host host;
    auto* money = new CWidgetMoney(&host.widget);
    money->show();
    money->resize(94, 20);
    money->setGold();
    // Type 1 widens the icon from 12 to 16 and the font from 12px to 14px, so the number gets 94 -
    // 16 = 78. The gold colour set before must survive the new size.
    money->setSizeType(1);
    EXPECT_EQ(iconOf(money)->geometry(), QRect(0, 0, 16, 20));
    EXPECT_EQ(numberOf(money)->geometry(), QRect(16, 0, 78, 20));
    EXPECT_EQ(numberOf(money)->styleSheet(), "font: bold 14px \"Arial\";color: #b9916b;");
    // The same type again restyles nothing: a marker sheet survives.
    numberOf(money)->setStyleSheet("color: red;");
    money->setSizeType(1);
    EXPECT_EQ(numberOf(money)->styleSheet(), "color: red;");
    // An unknown type must leave the stored type, the sheet and the geometry alone; the red marker
    // would be lost on a restyle.
    money->setSizeType(2);
    EXPECT_EQ(money->sizeType(), 1);
    EXPECT_EQ(numberOf(money)->styleSheet(), "color: red;");
    EXPECT_EQ(iconOf(money)->geometry(), QRect(0, 0, 16, 20));
    // A resize keeps the icon's width.
    money->resize(60, 30);
    // The icon stays 16 wide and takes the new height, and the number gets the rest, 60 - 16 = 44.
    EXPECT_EQ(iconOf(money)->geometry(), QRect(0, 0, 16, 30));
    EXPECT_EQ(numberOf(money)->geometry(), QRect(16, 0, 44, 30));
}

TEST(Price, PriceTypeReachesBothAmountsAndTwoChangesNothing)
{
    CWWidgetPrice price;
    // The unknown value is tried first, while both amounts are still at 0, so a wrongly accepted 2
    // would show in either of them.
    price.setPriceType(2);
    EXPECT_EQ(price.golds()->sizeType(), 0);
    EXPECT_EQ(price.token()->sizeType(), 0);
    price.setPriceType(1);
    EXPECT_EQ(price.golds()->sizeType(), 1);
    EXPECT_EQ(price.token()->sizeType(), 1);
    EXPECT_EQ(numberOf(price.token())->styleSheet(), "font: bold 14px \"Arial\";color: #b4a8bb;");
}

} // namespace
