// Hero, skin and portrait cards over the store's test products.
#include "UI/Toolkit/Labels/CWExperienceLabel.h"
#include "UI/Toolkit/CWExperienceTooltip.h"
#include "UI/Toolkit/CWWidgetHeroCardExt.h"
#include "UI/Toolkit/CWWidgetHeroCardH.h"
#include "UI/Toolkit/CWWidgetPortraitCard.h"
#include "UI/Toolkit/CWWidgetSkinCardExt.h"
#include "UI/Toolkit/CWidgetOwnedOrPrice.h"
#include "Products/HeroProduct.h"
#include "Products/SkinProduct.h"
#include "Products/StoreDataService.h"

#include "lobby/UI/Store/StoreTestSupport.h"
#include "lobby/View/WindowTestSupport.h"
#include "ToolkitTestUtil.h"

#include <QLabel>
#include <QPropertyAnimation>
#include <QPushButton>
#include <gtest/gtest.h>

#include <vector>

namespace {

using toolkit_test::sendMouse;
using toolkit_test::sendPlain;

// Looks the product up in the shared store service. The result can be null, so tests that depend
// on it assert it first, and the caller does not own it.
IProduct* product(const std::string& key, int kind)
{
    return StoreDataService::getInstance()->findProductByKind(key, kind);
}

// Gives each test a visible host window and a store with its products reset. Cards are created as
// children of the host, so they go away with it unless a test deletes them earlier.
class Cards : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The products live in a singleton and some tests change their flags, so each test has to
        // start from a reset store.
        storetest::resetProducts();
        host.resize(800, 600);
        // isVisible() is true only when all the ancestors are visible too, so the visibility
        // checks on card parts need a shown host.
        host.show();
    }
    // The tooltip is a single shared instance that the host does not own. It is removed here so
    // that it does not carry over into the next test.
    void TearDown() override { CWExperienceTooltip::destroyInstance(); }

    template <class Card>
    Card* make()
    {
        auto* card = new Card(&host);
        // A child added to a parent that is already visible stays hidden until it is shown itself.
        card->show();
        return card;
    }

    QWidget host;
};

TEST_F(Cards, HeroCardFaceAndStripByProduct)
{
    // Casting a null pointer gives null again, so the assertion below still catches a failed
    // lookup.
    auto* foo = static_cast<HeroProduct*>(product("Hero_Foo", 1));
    auto* bar = product("Hero_Bar", 1);
    ASSERT_NE(foo, nullptr);
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(foo->defaultSkin(), nullptr);
    const IProduct* artifact = StoreDataService::getInstance()->findProductById(501);
    ASSERT_NE(artifact, nullptr);
    // The same picture serves the plain and the hovered face; the second rule applies while the
    // face's "hover" property is true.
    const QString fooSheet = "#card {border-image: url(\":/newRes/game_data/base_hover.png\");}"
                             "#card[hover=\"true\"] {border-image: url(\":/newRes/game_data/base_hover.png\");}";

    auto* card = make<CWWidgetHeroCardH>();
    card->setProduct(foo);
    EXPECT_EQ(card->face()->styleSheet(), fooSheet);
    // The bullet is UTF-8 source text and the display name a wide string, so each needs its own
    // conversion.
    EXPECT_EQ(card->nameStrip()->text(), QString::fromUtf8("▪ ") + QString::fromWCharArray(foo->displayName()));

    // An artifact is stored; face and strip stay.
    card->setProduct(artifact);
    EXPECT_EQ(card->product(), artifact);
    EXPECT_EQ(card->face()->styleSheet(), fooSheet);
    // A hero without a default skin has no preview: the face stays, the name follows.
    card->setProduct(bar);
    EXPECT_EQ(card->face()->styleSheet(), fooSheet);
    EXPECT_EQ(card->nameStrip()->text(), QString::fromUtf8("▪ ") + QString::fromWCharArray(bar->displayName()));
    // A skin shows its own preview.
    const SkinProduct* skin = foo->defaultSkin()->nextSkin();
    ASSERT_NE(skin, nullptr);
    card->setProduct(skin);
    EXPECT_TRUE(card->face()->styleSheet().contains(QString::fromStdString(skin->getText1())));
    card->setProduct(nullptr);
    EXPECT_EQ(card->product(), nullptr);
    card->setHeroByKey("Nobody");
    EXPECT_EQ(card->product(), nullptr);
    card->setHeroByKey("Hero_Foo");
    // Looking a hero up by key ends with the same product object as passing it to setProduct().
    EXPECT_EQ(card->product(), foo);
}

// With flag 0 set the badge gets the product and is visible if that product is free or granted.
// Without it the badge gets no product and stays hidden, even when both conditions hold.
TEST_F(Cards, TrialBadgeByFlagAndProduct)
{
    struct Case
    {
        const char* name;
        bool flag0;
        bool privilege;
        bool granted;
        bool badge;
    };
    const Case cases[] = {
        {"badge in use, neither", true, false, false, false},
        {"badge in use, free", true, true, false, true},
        {"badge in use, granted", true, false, true, true},
        {"badge not in use: as setFlag0 left it", false, true, true, false},
    };
    for (const Case& c : cases) {
        // The flags set by one row would stay on the shared product, so the store is reset first
        // and the hero looked up again afterwards.
        storetest::resetProducts();
        IProduct* hero = product("Hero_Foo", 1);
        hero->setPrivilege(c.privilege);
        hero->setGranted(c.granted);
        auto* card = make<CWWidgetHeroCardH>();
        // Set before the product, since it decides whether the product is handed to the badge at
        // all.
        card->setFlag0(c.flag0);
        card->setProduct(hero);
        EXPECT_EQ(card->badge()->isVisible(), c.badge) << c.name;
        EXPECT_EQ(card->badge()->product, c.flag0 ? hero : nullptr) << c.name;
        // Deleting a child takes it off its parent, so the host will not delete it a second time.
        delete card;
    }
}

TEST_F(Cards, FaceResizeScalesBadgeAndStrip)
{
    auto* card = make<CWWidgetHeroCardH>();
    std::vector<QSize> reported;
    QObject::connect(card, &CWWidgetHeroCardH::resized, [&](int w, int h) { reported.emplace_back(w, h); });
    // Badge and strip follow the face's geometry, which is also what the hover animation changes.
    // The strip is as wide as the face and sits on its bottom edge: 186 - 33 = 153.
    card->face()->setGeometry(0, 0, 130, 186);
    EXPECT_EQ(card->badge()->geometry(), QRect(0, 0, 34, 34));
    EXPECT_EQ(card->nameStrip()->geometry(), QRect(0, 186 - 33, 130, 33));
    // Exactly one report for one change of geometry, carrying the face's size and not the card's.
    EXPECT_EQ(reported, std::vector<QSize>{QSize(130, 186)});
    card->setFlag1(true);
    EXPECT_FALSE(card->nameStrip()->isVisible());
    card->setFlag1(false);
    EXPECT_TRUE(card->nameStrip()->isVisible());
}

TEST_F(Cards, SetSizesRestsTheFaceAndTakesNewReferences)
{
    auto* card = make<CWWidgetHeroCardH>();
    card->setSizes(QSize(100, 150), QSize(121, 170));
    EXPECT_EQ(card->size(), QSize(121, 170));
    // The face is centred across and aligned to the bottom: (121 - 100) / 2 = 10 in whole numbers,
    // while the full height difference, 170 - 150 = 20, goes above it.
    EXPECT_EQ(card->face()->geometry(), QRect(10, 20, 100, 150));
    EXPECT_EQ(card->restRect(), QRect(10, 20, 100, 150));
    EXPECT_EQ(card->expandedRect(), QRect(0, 0, 121, 170));
    // QRect::bottom() is the last row inside, so a strip flush with a face 150 high ends at 149.
    EXPECT_EQ(card->nameStrip()->geometry().bottom(), 149);
    EXPECT_EQ(card->badge()->pos(), QPoint(0, 0));
    // The new sizes are the reference: the same face width keeps badge and strip.
    const QRect strip = card->nameStrip()->geometry();
    const QRect badge = card->badge()->geometry();
    card->face()->resize(100, 150);
    EXPECT_EQ(card->nameStrip()->geometry(), strip);
    EXPECT_EQ(card->badge()->geometry(), badge);
}

TEST_F(Cards, EnterAndLeaveWithinFortyMillisecondsEndsAtRestAfterAHundred)
{
    auto* card = make<CWWidgetHeroCardH>();
    const QRect rest = card->restRect();
    // The events go to the face, not to the card: the face is the part that is hovered and that
    // the animation moves.
    sendPlain(card->face(), QEvent::Enter);
    QPropertyAnimation* move = card->animation();
    ASSERT_EQ(move->state(), QAbstractAnimation::Running);
    EXPECT_EQ(move->endValue().toRect(), card->expandedRect());
    // This property is what the #card[hover="true"] rule of the face's style sheet reacts to.
    EXPECT_TRUE(card->face()->property("hover").toBool());
    move->setCurrentTime(20);
    // A second enter does not restart the growth.
    sendPlain(card->face(), QEvent::Enter);
    // A restart would have put the time back to 0.
    EXPECT_EQ(move->currentTime(), 20);
    move->setCurrentTime(40);
    sendPlain(card->face(), QEvent::Leave);
    EXPECT_FALSE(card->face()->property("hover").toBool());
    // The leave gives the move a new end value, the resting rectangle, and keeps it running, so
    // the face turns back part way without first growing to full size.
    EXPECT_EQ(move->endValue().toRect(), rest);
    EXPECT_EQ(move->state(), QAbstractAnimation::Running);
    move->setCurrentTime(100);
    EXPECT_EQ(card->face()->geometry(), rest);
    EXPECT_EQ(move->state(), QAbstractAnimation::Stopped);
}

TEST_F(Cards, ExpandedThenLeftShrinksAndASecondExpandDoesNothing)
{
    auto* card = make<CWWidgetHeroCardH>();
    card->setExpanded(true);
    card->animation()->setCurrentTime(100);
    EXPECT_EQ(card->face()->geometry(), card->expandedRect());
    // The leave shrinks the face although the request to expand is still set.
    sendPlain(card->face(), QEvent::Leave);
    card->animation()->setCurrentTime(100);
    EXPECT_EQ(card->face()->geometry(), card->restRect());
    // The request is already true, so setting it again is no change and starts nothing, even
    // though the face has shrunk in the meantime.
    card->setExpanded(true);
    EXPECT_EQ(card->animation()->state(), QAbstractAnimation::Stopped);
    EXPECT_EQ(card->face()->geometry(), card->restRect());
    // Clearing the request brings nothing new either: the face is already at rest.
    card->setExpanded(false);
    EXPECT_EQ(card->animation()->state(), QAbstractAnimation::Stopped);
}

TEST_F(Cards, ExchangeCardsButtonStatesAndSignals)
{
    struct Case
    {
        int state;
        bool unready;
        bool exchange;
        bool owned;
    };
    // 5 leaves what 1 set.
    const Case cases[] = {{0, true, false, false}, {1, false, true, false}, {5, false, true, false},
                          {2, false, false, true}, {-1, false, false, true}};
    auto* hero = make<CWWidgetHeroCardExt>();
    auto* skin = make<CWWidgetSkinCardExt>();
    // The rows build on each other: state 5 changes nothing, so it must come right after state 1
    // to show the exchange button.
    for (const Case& c : cases) {
        hero->setButtonState(c.state);
        skin->setButtonState(c.state);
        EXPECT_EQ(hero->unreadyLabel()->isVisible(), c.unready) << c.state;
        EXPECT_EQ(hero->exchangeButton()->isVisible(), c.exchange) << c.state;
        EXPECT_EQ(hero->ownedLabel()->isVisible(), c.owned) << c.state;
        EXPECT_EQ(skin->unreadyLabel()->isVisible(), c.unready) << c.state;
        EXPECT_EQ(skin->exchangeButton()->isVisible(), c.exchange) << c.state;
        EXPECT_EQ(skin->ownedLabel()->isVisible(), c.owned) << c.state;
    }

    IProduct* foo = product("Hero_Foo", 1);
    std::vector<const IProduct*> exchanged;
    // The signals are collected in one list for both cards, so the check below covers the order of
    // the clicks as well as the products.
    QObject::connect(hero, &CWWidgetHeroCardExt::exchange, [&](const IProduct* p) { exchanged.push_back(p); });
    QObject::connect(skin, &CWWidgetSkinCardExt::exchange, [&](const IProduct* p) { exchanged.push_back(p); });
    hero->setProduct(foo);
    EXPECT_EQ(hero->heroCard()->product(), foo);
    EXPECT_FALSE(hero->heroCard()->badge()->isVisible());
    skin->setProduct(static_cast<HeroProduct*>(foo)->defaultSkin());
    // The table ended on a state that hides the exchange button, and only state 1 shows it, so it
    // is set again before clicking.
    hero->setButtonState(1);
    skin->setButtonState(1);
    // Side by side, as a page lays them out, and clicked through the window.
    skin->move(hero->geometry().right() + 10, 0);
    // These clicks go through the window and not straight to the button, so the window has to be
    // on screen first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    window_test::clickWidget(hero->exchangeButton());
    window_test::clickWidget(skin->exchangeButton());
    EXPECT_EQ(exchanged, (std::vector<const IProduct*>{foo, static_cast<HeroProduct*>(foo)->defaultSkin()}));

    int entered = 0, left = 0;
    QObject::connect(hero, &CWWidgetHeroCardExt::enter, [&] { ++entered; });
    QObject::connect(hero, &CWWidgetHeroCardExt::leave, [&] { ++left; });
    sendPlain(hero, QEvent::Enter);
    sendPlain(hero, QEvent::Leave);
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(left, 1);

    // The dark strip follows the face's width, centred.
    hero->heroCard()->face()->resize(100, 170);
    // A face 100 wide leaves 15 on each side of a card 130 wide, so the strip starts at x = 15.
    EXPECT_EQ(hero->strip()->geometry(), QRect(15, 186, 100, 20));
}

TEST_F(Cards, PortraitCardPictureStripAndClicks)
{
    IProduct* raven = StoreDataService::getInstance()->findProductById(12);
    ASSERT_NE(raven, nullptr);
    // The portrait card accepts only this product type; the end of the test shows that a hero is
    // ignored.
    ASSERT_EQ(raven->productType(), ProductTypeMessager);
    auto* card = make<CWWidgetPortraitCard>();
    std::vector<const IProduct*> clicked;
    QObject::connect(card, &CWWidgetPortraitCard::clickedProductSig,
                     [&](const IProduct* p) { clicked.push_back(p); });

    // Left click without a product reports a null product; a right click nothing.
    sendMouse(card->image(), QEvent::MouseButtonPress, Qt::LeftButton, QPoint(3, 3), Qt::LeftButton);
    sendMouse(card->image(), QEvent::MouseButtonPress, Qt::RightButton, QPoint(3, 3), Qt::RightButton);
    // A list with one null element, not an empty list: the signal was sent once, without a
    // product.
    EXPECT_EQ(clicked, std::vector<const IProduct*>{nullptr});

    card->setProduct(raven, false, false);
    EXPECT_EQ(card->product(), raven);
    EXPECT_FALSE(card->price()->isVisible());
    // The event is sent straight to the strip, so it arrives although the strip is hidden, and it
    // must report the product just as a click on the picture does.
    sendMouse(card->price(), QEvent::MouseButtonPress, Qt::LeftButton, QPoint(3, 3), Qt::LeftButton);
    sendMouse(card->image(), QEvent::MouseButtonPress, Qt::RightButton, QPoint(3, 3), Qt::RightButton);
    EXPECT_EQ(clicked, (std::vector<const IProduct*>{nullptr, raven}));

    card->setProduct(raven, true, false);
    EXPECT_TRUE(card->price()->isVisible());
    // A null product and a product of another type leave the card as it is on screen.
    card->setProduct(nullptr, false, false);
    // A null product does not clear this card, unlike the hero card, where setProduct(nullptr)
    // does.
    EXPECT_EQ(card->product(), raven);
    card->setProduct(product("Hero_Foo", 1), false, false);
    // The rejected call passed false for the price strip, so a strip that is still visible proves
    // that the other arguments were ignored too.
    EXPECT_TRUE(card->price()->isVisible());
}

TEST_F(Cards, PortraitPictureGrowsOnHoverUnlessSelected)
{
    auto* card = make<CWWidgetPortraitCard>();
    EXPECT_EQ(card->image()->geometry(), CWWidgetPortraitCard::SmallPicture);
    sendPlain(card->image(), QEvent::Enter);
    card->animation()->setCurrentTime(100);
    EXPECT_EQ(card->image()->geometry(), CWWidgetPortraitCard::LargePicture);
    // The strip stays under the picture with the picture's width.
    EXPECT_EQ(card->price()->geometry(), QRect(3, 112, 106, 20));
    // Leaving through the price strip shrinks the picture just as leaving the picture itself does.
    sendPlain(card->price(), QEvent::Leave);
    card->animation()->setCurrentTime(100);
    EXPECT_EQ(card->image()->geometry(), CWWidgetPortraitCard::SmallPicture);

    // Selecting jumps to the large size at once; no animation time is set before the check.
    card->setSelected(true);
    EXPECT_EQ(card->image()->geometry(), CWWidgetPortraitCard::LargePicture);
    sendPlain(card->image(), QEvent::Leave);
    // While selected, a leave must not start the shrinking at all, so the animation stays stopped.
    EXPECT_EQ(card->animation()->state(), QAbstractAnimation::Stopped);
    EXPECT_EQ(card->image()->geometry(), CWWidgetPortraitCard::LargePicture);
    card->setSelected(false);
    EXPECT_EQ(card->image()->geometry(), CWWidgetPortraitCard::SmallPicture);
}

} // namespace
