// The banned-hero board over the store's test world: which heroes fill the six places, and one
// whole show in real time (the stamps land, the cards leave, the sign flies, one finish).
#include "lobby/UI/Store/StoreTestSupport.h"

#include "Controllers/UISignals.h"
#include "UI/HeroPick/CWidgetBannedHeroBoard.h"
#include "Products/ProductLists.h"
#include "UI/Toolkit/CWWidgetHeroCardH.h"

#include <QSequentialAnimationGroup>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <vector>

namespace {

class BannedBoard : public storetest::StoreFixture
{
protected:
    static void SetUpTestSuite() { storetest::useHeroSet(storetest::HeroSet::Picking); }
    void TearDown() override
    {
        StoreDataService::destroyInstance();
        storetest::StoreFixture::TearDown();
    }

    // Bans the heroes at these places of the hero list; answers them in list order.
    static std::vector<const IProduct*> ban(const std::vector<int>& places)
    {
        std::vector<const IProduct*> banned;
        for (int place : places) {
            IProduct* hero = HeroProducts::instance()->at(place);
            hero->setBanned(true);
            banned.push_back(hero);
        }
        return banned;
    }

    static const IProduct* shown(const CWidgetBannedHeroBoard& board, int k)
    {
        const CWWidgetHeroCardH* card = board.form().cards[k]->form().card;
        return card->isVisibleTo(board.form().cards[k]) ? card->product() : nullptr;
    }
};

TEST_F(BannedBoard, TheFirstSixBannedHeroesOfTheListFillThePlacesInOrder)
{
    ASSERT_GE(HeroProducts::instance()->size(), 12u);
    const struct
    {
        std::vector<int> banned;
        int filled;
    } cases[] = {{{11, 1, 3, 4, 6, 7, 9, 10}, 6}, {{8, 2}, 2}, {{}, 0}};
    for (const auto& c : cases) {
        storetest::resetProducts();
        ban(c.banned);
        std::vector<const IProduct*> expected;
        for (std::size_t i = 0; i < HeroProducts::instance()->size() && expected.size() < 6; ++i) {
            if (!HeroProducts::instance()->at(i)->isFlag5Clear())
                expected.push_back(HeroProducts::instance()->at(i));
        }
        CWidgetBannedHeroBoard board;
        board.start();
        for (int k = 0; k < 6; ++k) {
            SCOPED_TRACE(testing::Message() << c.banned.size() << " banned, card " << k + 1);
            EXPECT_EQ(shown(board, k), k < c.filled ? expected[k] : nullptr);
            // Every place waits left of the row with its stamp large and hidden.
            EXPECT_EQ(board.form().cards[k]->x(), -130);
            EXPECT_FALSE(board.form().cards[k]->form().mark->isVisibleTo(board.form().cards[k]));
            EXPECT_EQ(board.form().cards[k]->form().mark->geometry(), QRect(-28, 0, 186, 186));
        }
        EXPECT_TRUE(board.isVisible() || !board.parentWidget());
    }
}

TEST_F(BannedBoard, AShowStampsEveryPlaceThenHidesAndFinishesOnceAndAStartRewindsIt)
{
    ban({0, 1});
    QWidget window;
    window.resize(1280, 730);
    auto* board = new CWidgetBannedHeroBoard(&window);
    window.show();
    QSignalSpy finished(UISignals::instance(), &UISignals::duskhollowAnimationFinished);
    const CWidgetBannedHeroBoard::Form& f = board->form();

    board->start();
    EXPECT_TRUE(board->isVisible());
    // During the slide-in: card 6 is in place and stamped, card 1 is not yet.
    ASSERT_TRUE(QTest::qWaitFor([&] { return board->animation()->currentTime() >= 650; }, 3000));
    EXPECT_EQ(f.cards[5]->pos(), QPoint(955, 0));
    EXPECT_TRUE(f.cards[5]->form().mark->isVisible());
    EXPECT_FALSE(f.cards[0]->form().mark->isVisible());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !board->isVisible(); }, 10000));
    EXPECT_EQ(finished.count(), 1);
    EXPECT_FALSE(f.sign->isVisible());
    EXPECT_FALSE(f.title->isVisibleTo(board));
    for (CWidgetBannedHeroCard* card : f.cards) {
        EXPECT_EQ(card->x(), 1280) << "every card left to the right";
        EXPECT_TRUE(card->form().mark->isVisibleTo(card));
        EXPECT_EQ(card->form().mark->geometry(), QRect(17, 17, 96, 96));
    }
    EXPECT_EQ(f.sign->geometry(), QRect(1220, 490, 20, 20));

    board->start();
    EXPECT_TRUE(f.title->isVisibleTo(board));
    EXPECT_FALSE(f.sign->isVisibleTo(board));
    EXPECT_EQ(f.sign->geometry(), QRect(805, 230, 126, 126));
    EXPECT_EQ(f.cards[0]->x(), -130);
    // A start while the show runs rewinds the places but does not begin the show again.
    ASSERT_TRUE(QTest::qWaitFor([&] { return board->animation()->currentTime() >= 650; }, 3000));
    board->start();
    EXPECT_EQ(f.cards[5]->x(), -130);
    EXPECT_GE(board->animation()->currentTime(), 650);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !board->isVisible(); }, 10000));
    QTest::qWait(100);
    EXPECT_EQ(finished.count(), 2);
    EXPECT_EQ(f.cards[0]->x(), 1280);
}

} // namespace
