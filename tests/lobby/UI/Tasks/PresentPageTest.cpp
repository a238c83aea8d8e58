// Gift cards and the gift page: faces and captions by record, the row's layout, and the page
// signals from clicks through the window.
#include "Products/IProduct.h"
#include "Products/StoreDataService.h"
#include "Products/IProduct.h"
#include "Products/StoreDataService.h"
#include "UI/Toolkit/Cards/CWWidgetPresentCard.h"
#include "UI/Toolkit/Cards/CWWidgetPresentPage.h"
#include "UI/Toolkit/Cards/CWWidgetPresentCard.h"
#include "UI/Toolkit/Cards/CWWidgetPresentPage.h"
#include "UI/Toolkit/CWWidgetGoldCard.h"
#include "UI/Toolkit/CWWidgetHeroCardH.h"
#include "UI/Toolkit/QPushButtonWithSound.h"

#include "lobby/UI/Store/StoreTestSupport.h"
#include "lobby/UI/Toolkit/ToolkitLogCapture.h"
#include "lobby/View/WindowTestSupport.h"

#include <QLabel>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

const int kHero = 102; // Hero_Bar of the store's test world

// Kind 0 with a product id makes product cards and kind 1 a gold card. The tests use kind 5 for a
// kind that has no face.
GiftRecord gift(int kind, int style, int id, int count)
{
    GiftRecord r;
    r.kind = kind;
    r.style = style;
    r.id = id;
    r.count = count;
    return r;
}

// Read from the store, so captions are compared with whatever name the test world gives the hero.
// The result is used without a null check, so the products must have been reset first.
QString heroName()
{
    return QString::fromWCharArray(StoreDataService::getInstance()->findProductById(kHero)->displayName());
}

class Presents : public ::testing::Test
{
protected:
    // The products are shared by the whole process, so each test starts from a fresh set. The
    // host's 1180 by 487 is what the positions expected in the layout tests are worked out from.
    void SetUp() override
    {
        storetest::resetProducts();
        host.resize(1180, 487);
        host.show();
        window_test::settle();
    }

    std::vector<int> cardXs() const
    {
        std::vector<int> xs;
        for (CWWidgetPresentCard* card : page.cards())
            xs.push_back(card->x());
        return xs;
    }

    // Clicks are sent to the window and not to the widget, so the point has to be mapped to window
    // coordinates.
    QPoint centreOf(QWidget* w) const { return window_test::inWindow(w, w->rect().center()); }

    QWidget host;
    // The host owns the page as its Qt child and deletes it. The host must be declared first,
    // since the page is built with its address.
    CWWidgetPresentPage& page = *new CWWidgetPresentPage(&host);
};

TEST(GiftRecord, DefaultsToNoKindStyleOneNoIdNoCount)
{
    const GiftRecord r;
    EXPECT_EQ(r.kind, -1);
    EXPECT_EQ(r.style, 1);
    EXPECT_EQ(r.id, -1);
    EXPECT_EQ(r.count, 0);
}

TEST_F(Presents, RecordsExpandIntoCardsWithTheirFaces)
{
    // The counts expand to 3 + 1 + 2 + 0 = 6 cards: gold stays one card whatever its count, and a
    // record with count 0 makes none.
    page.setPresents({gift(0, 1, kHero, 3), gift(1, 1, -1, 200), gift(5, 3, 1, 2), gift(0, 1, kHero, 0)}, 22, false);
    const std::vector<CWWidgetPresentCard*> cards = page.cards();
    ASSERT_EQ(cards.size(), 6u);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // A product record of three becomes three cards of one each, so a card's own record no
        // longer holds the count that was asked for.
        EXPECT_EQ(cards[i]->record().count, 1);
        ASSERT_NE(cards[i]->product(), nullptr);
        EXPECT_NE(qobject_cast<CWWidgetHeroCardH*>(cards[i]->face()), nullptr);
        EXPECT_EQ(cards[i]->form().label->text(), "Hero: " + heroName());
    }
    CWWidgetPresentCard* gold = cards[3];
    EXPECT_EQ(gold->record().count, 200);
    EXPECT_EQ(gold->product(), nullptr);
    EXPECT_NE(qobject_cast<CWWidgetGoldCard*>(gold->face()), nullptr);
    EXPECT_EQ(gold->form().label->text(), "Gold + 200");
    EXPECT_TRUE(gold->form().btnIntro->isHidden());
    for (int i = 4; i < 6; ++i) {
        EXPECT_EQ(cards[i]->face(), nullptr) << "another kind has no face";
        EXPECT_TRUE(cards[i]->form().label->isHidden()) << "style 3";
    }
}

TEST_F(Presents, ProductCardsByStyleAndStoreState)
{
    IProduct* hero = StoreDataService::getInstance()->findProductById(kHero);
    struct Case
    {
        const char* what;
        GiftRecord record;
        bool owned;
        QString label;
        bool intro;
        bool face;
    };
    // The last two cases share a caption and have no face, but differ in the button: the artifact
    // hides it, the unknown id leaves it on offer. For style 2, owning the hero swaps the button
    // for the caption.
    const Case cases[] = {
        {"style 2, not owned", gift(0, 2, kHero, 1), false, "", true, true},
        {"style 2, owned", gift(0, 2, kHero, 1), true, "Already Owned", false, true},
        {"style 1, an artifact", gift(0, 1, 501, 1), false, QString::fromUtf8("英雄"), false, false},
        {"unknown id", gift(0, 2, 999999, 1), false, QString::fromUtf8("英雄"), true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Ownership sits on the shared product and not on the card, so it has to be set before
        // setPresent reads it, and it is put back after the loop.
        hero->setOwned(c.owned);
        CWWidgetPresentCard card;
        card.setPresent(c.record);
        EXPECT_EQ(card.form().label->text(), c.label);
        // The card is not shown in this test, so isVisible() would be false for each child.
        // isHidden() tells whether the button itself was hidden.
        EXPECT_EQ(!card.form().btnIntro->isHidden(), c.intro);
        EXPECT_EQ(card.face() != nullptr, c.face);
    }
    hero->setOwned(false);
}

TEST_F(Presents, ThreeCardsWithPlusSignsAreCentred)
{
    page.setPresents({gift(0, 1, kHero, 3)}, 50, true);
    // A sign takes 23 plus 50 on each side, 123 in all. The row is 3 x 138 + 2 x 123 = 660 wide,
    // so it starts at (1180 - 660) / 2 = 260, and the next card at 260 + 138 + 123 = 521.
    EXPECT_EQ(cardXs(), (std::vector<int>{260, 521, 782}));
    // Cards and signs alternate in items(), so the odd indexes are the signs.
    ASSERT_EQ(page.items().size(), 5u);
    for (int i : {1, 3}) {
        EXPECT_EQ(page.items()[i]->geometry(), QRect(page.items()[i - 1]->x() + 138, 123, 123, 240));
        EXPECT_EQ(page.items()[i]->styleSheet(),
                  "image: url(:/newLauncher/privilege/symbal_plus.png);background: transparent;");
    }
    for (CWWidgetPresentCard* card : page.cards())
        EXPECT_EQ(card->geometry(), QRect(card->x(), 123, 138, 240));
}

TEST_F(Presents, ARowThatDoesNotFitKeepsItsMarginsAndShrinksTheGaps)
{
    // 7 x 138 + 6 x 50 does not fit between margins of 50: gaps of (1180 - 100 - 966) / 6 = 19.
    page.setPresents({gift(0, 1, kHero, 7)}, 50, false);
    EXPECT_EQ(cardXs(), (std::vector<int>{50, 207, 364, 521, 678, 835, 992}));

    // With signs: (1180 - 100 - 4 x 23 - 5 x 138) / 8 = 37 each side of a sign.
    page.setPresents({gift(0, 1, kHero, 5)}, 50, true);
    // At full gaps the row would need 5 x 138 + 4 x 23 + 8 x 50 = 1182, more than the 1080 between
    // the margins, so it starts at the margin with narrower gaps.
    EXPECT_EQ(page.cards().front()->x(), 50);
    EXPECT_EQ(page.items()[1]->width(), 23 + 2 * 37);

    // One card that does not fit is centred, with no division by the missing gaps.
    host.resize(100, 487);
    page.resize(100, 487);
    page.setPresents({gift(1, 1, -1, 5)}, 50, true);
    // (100 - 138) / 2 = -19: the card sticks out equally on both sides.
    EXPECT_EQ(cardXs(), std::vector<int>{-19});
}

TEST_F(Presents, AnEmptyListRemovesEveryCardAndSign)
{
    page.setPresents({gift(0, 1, kHero, 3)}, 50, true);
    page.setPresents({}, 50, true);
    EXPECT_TRUE(page.items().empty());
    EXPECT_TRUE(page.findChildren<CWWidgetPresentCard*>().isEmpty());
    // Nothing runs the event loop after the second setPresents, so the old widgets must already be
    // gone or detached here. A bare deleteLater() would leave them to be found.
    EXPECT_TRUE(page.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).isEmpty());
}

TEST_F(Presents, AHostileCountMakesAtMostTenCardsWithAWarning)
{
    toolkit_test::ScopedLogCapture log("CWWidgetPresentPage");
    page.setPresents({gift(0, 1, kHero, 1000000000), gift(1, 1, -1, 1000000000)}, 22, false);
    // Ten hero cards, the limit for one record, plus the single gold card. Only the hero record is
    // cut, hence one warning.
    EXPECT_EQ(page.cards().size(), 11u);
    EXPECT_EQ(page.cards().back()->form().label->text(), "Gold + 1000000000") << "gold is an amount, not a count";
    EXPECT_EQ(log.warnings(), 1);
}

TEST_F(Presents, ClicksBecomePageSignalsCarryingTheCard)
{
    page.setPresents({gift(0, 2, kHero, 2)}, 50, true);
    // The spies store the argument as a QVariant, which needs the pointer type registered before
    // value<>() can give the card back.
    qRegisterMetaType<CWWidgetPresentCard*>();
    QSignalSpy click(&page, SIGNAL(itemClick(CWWidgetPresentCard*)));
    QSignalSpy clicked(&page, SIGNAL(itemClicked(CWWidgetPresentCard*)));
    QSignalSpy intro(&page, SIGNAL(itemIntroClicked(CWWidgetPresentCard*)));
    CWWidgetPresentCard* second = page.cards()[1];
    // The layout has to be final before the centres are computed, or the clicks would land beside
    // the cards.
    window_test::settle();

    window_test::clickAt(&host, centreOf(second));
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked.at(0).at(0).value<CWWidgetPresentCard*>(), second);
    // itemClick comes with the press and itemClicked with a press and release on the card, so a
    // full click gives one of each.
    EXPECT_EQ(click.count(), 1);

    QWidget* button = second->form().btnIntro;
    window_test::clickAt(&host, centreOf(button));
    ASSERT_EQ(intro.count(), 1);
    EXPECT_EQ(intro.at(0).at(0).value<CWWidgetPresentCard*>(), second);
    EXPECT_EQ(clicked.count(), 1) << "the button's click is not the card's";

    // A press on the card released outside it clicks nothing.
    QTest::mousePress(host.windowHandle(), Qt::LeftButton, Qt::NoModifier, centreOf(second));
    QTest::mouseRelease(host.windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    // One from the first click and one from this press. The total also shows that pressing the
    // intro button raised no itemClick.
    EXPECT_EQ(click.count(), 2);
    EXPECT_EQ(clicked.count(), 1);

    second->setEnabled(false);
    window_test::clickAt(&host, centreOf(second));
    EXPECT_EQ(click.count(), 2);
    EXPECT_EQ(clicked.count(), 1);
}

TEST_F(Presents, CaptionStripAndFaceFollowTheSizeStyleAndScale)
{
    const struct
    {
        int style;
        QRect caption;
    } cases[] = {{1, QRect(0, 202, 138, 38)}, {2, QRect(0, 202, 138, 38)}, {3, QRect(0, 240, 138, 0)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        // Shown: a hidden widget gets its resize events only when it is shown.
        CWWidgetPresentCard card;
        card.show();
        card.setPresent(gift(0, c.style, kHero, 1));
        card.resize(138, 240);
        EXPECT_EQ(card.form().label->geometry(), c.caption);
        EXPECT_EQ(card.form().label->isHidden(), c.style == 3);
        card.resize(200, 400);
        // QRect::bottom() is top + height - 1, so a strip that ends at 400 gives 399. That holds
        // for style 3 too, whose strip has no height and starts at 400.
        EXPECT_EQ(card.form().label->geometry().bottom(), 399);
    }
    CWWidgetPresentCard card;
    card.setPresent(gift(0, 1, kHero, 1));
    card.resize(138, 240);
    auto* face = qobject_cast<CWWidgetHeroCardH*>(card.face());
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->expandedRect().size(), QSize(138, 199));
    // The resting face is smaller than the expanded one by a factor of about 0.86: 138 becomes 119
    // and 199 becomes 171. Scale 1 makes the two equal.
    EXPECT_EQ(face->restRect().size(), QSize(119, 171));
    card.setScale(1.0f);
    EXPECT_EQ(face->restRect().size(), QSize(138, 199));
}

} // namespace

