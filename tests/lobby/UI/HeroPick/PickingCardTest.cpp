// The picking card: what a hero or skin record shows (trial mark, not-owned band, ban mask, grey
// picture), a banned card ignoring a real click, the selection frame, the band's place when the
// card grows, and one grey picture shared by every card that shows it.
#include "lobby/UI/HeroPick/HeroPickTestSupport.h"
#include "lobby/View/WindowTestSupport.h"
#include "support/ResourcePacks.h"

#include "UI/Toolkit/Cards/CWPickingHeroCardItem.h"
#include "UI/Toolkit/CWAnimatedSpriteSheet.h"
#include "UI/Toolkit/Labels/CWExperienceLabel.h"

#include <QLabel>
#include <gtest/gtest.h>

namespace {

using heropicktest::TestHero;

// Puts one card into a shown window, binds records to it and checks what its parts show. The hero
// and its skin carry the flags, the record says which of them is shown and may add a lock of its
// own, and setData turns both into marks, band, mask and grey picture. The tests call setData
// again after changing a flag, before they look at the card. Real clicks, resizing and the sharing
// of grey pictures between cards are checked on the same fixture.
class PickingCard : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The pictures come from the resource packs, so these are registered before the card is
        // made.
        ASSERT_TRUE(testsupport::registerResourcePacks());
        hero.addSkin(L"Base", true, true);
        window.resize(300, 200);
        card = new CWPickingHeroCardItem(&window);
        card->move(50, 20);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // Judges by a single pixel, halfway across and a third of the way down: equal red, green and
    // blue count as grey. A hidden grey label gives false whatever picture it still holds.
    bool grey(const CWPickingHeroCardItem& c) const
    {
        const QImage image = c.form().mGray->pixmap(Qt::ReturnByValue).toImage();
        const QColor pixel = image.pixelColor(image.width() / 2, image.height() / 3);
        return c.form().mGray->isVisible() && !image.isNull() && pixel.red() == pixel.green() &&
               pixel.green() == pixel.blue();
    }

    // Declared before the window, so it is destroyed after it: the card, a child of the window, is
    // gone before the products it points to.
    TestHero hero{1};
    QWidget window;
    CWPickingHeroCardItem* card = nullptr;
};

TEST_F(PickingCard, TheRecordDecidesMarkBandMaskAndLock)
{
    // The band belongs to skins only, and a ban acts only on the hero's own card: it hides the
    // mark even with privilege and granted set, while a skin of the banned hero stays free.
    const struct
    {
        const char* name;
        bool skinCard, privilege, owned, granted, banned, recordLocked;
        bool marks, band, mask, locked;
    } cases[] = {
        {"owned hero", false, false, true, false, false, false, false, false, false, false},
        {"free hero", false, true, false, false, false, false, true, false, false, false},
        {"unowned hero: never a band", false, false, false, false, false, false, false, false, false, false},
        {"taken hero", false, false, true, false, false, true, false, false, false, true},
        {"banned hero", false, true, true, true, true, false, false, false, true, true},
        {"unowned skin", true, false, false, false, false, false, false, true, false, false},
        {"skin on a card", true, false, false, true, false, false, true, false, false, false},
        {"owned skin", true, false, true, false, false, false, false, false, false, false},
        {"banned hero's skin", true, false, true, false, true, false, false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The three usage flags go to the product the record shows, but the ban is always set on
        // the hero, which is what the last row depends on.
        IProduct* product = c.skinCard ? static_cast<IProduct*>(hero.skin.get()) : hero.product.get();
        // A default skin answers owned and free from its hero: this one is not the default.
        hero.skin->setHero(c.skinCard ? nullptr : hero.product.get());
        product->setPrivilege(c.privilege);
        product->setOwned(c.owned);
        product->setGranted(c.granted);
        hero.product->setBanned(c.banned);
        PickingCardData record(101, hero.product.get(), c.skinCard ? hero.skin.get() : nullptr);
        // The record's own flag locks the card without any ban, and then no mask appears.
        record.flag = c.recordLocked;
        card->setData(&record);
        const CWPickingHeroCardItem::Form& f = card->form();
        EXPECT_EQ(f.marks->isVisible(), c.marks);
        // Where no mark is expected this compares the value with itself, so the product matters
        // only in rows with a mark.
        EXPECT_EQ(f.marks->product, c.marks ? product : f.marks->product);
        EXPECT_EQ(f.mNotOwned->isVisible(), c.band);
        EXPECT_EQ(f.mask->isVisible(), c.mask);
        EXPECT_EQ(card->isLocked(), c.locked);
        EXPECT_EQ(grey(*card), c.locked);
        EXPECT_EQ(card->isEnabled(), !c.locked);
        if (!c.locked) {
            EXPECT_EQ(f.mBG->styleSheet(), "border-image: url(\":/newRes/game_data/skin/ashwind/preview_hover.png\");");
        }
        // The hero and skin are shared by all rows, so the ban and the usage flags are cleared
        // before the next one.
        hero.product->setBanned(false);
        for (IProduct* p : {static_cast<IProduct*>(hero.product.get()), static_cast<IProduct*>(hero.skin.get())}) {
            p->setPrivilege(false);
            p->setOwned(false);
            p->setGranted(false);
        }
    }
    // Null data is ignored and the earlier record pointer stays; it is only compared here, not
    // read through.
    card->setData(nullptr);
    EXPECT_NE(card->record(), nullptr);
}

TEST_F(PickingCard, ABannedCardIgnoresARealClickAndTheSelectedCardRunsItsFrame)
{
    int clicks = 0;
    QObject::connect(card, &CWAnimatedListItem::clickedSignal, [&] { ++clicks; });
    PickingCardData record(101, hero.product.get(), nullptr);
    card->setData(&record);
    // The first click proves that clicks reach the card at this spot, so the unchanged count after
    // the ban is due to the ban.
    window_test::clickAt(&window, window_test::inWindow(card, card->rect().center()));
    EXPECT_EQ(clicks, 1);

    hero.product->setBanned(true);
    card->setData(&record);
    window_test::clickAt(&window, window_test::inWindow(card, card->rect().center()));
    EXPECT_EQ(clicks, 1);

    hero.product->setBanned(false);
    card->setData(&record);
    card->setSelected(true, true);
    EXPECT_TRUE(card->form().selectedFrame->isVisible());
    EXPECT_TRUE(card->form().selectedFrame->isRunning());
    card->setSelected(false, true);
    EXPECT_FALSE(card->form().selectedFrame->isVisible());
    EXPECT_FALSE(card->form().selectedFrame->isRunning());
}

TEST_F(PickingCard, TheBandSitsOnThePicturesBottomEdgeAsTheCardGrows)
{
    // The picture is inset 3 pixels from the left and 4 from the top and is 6 smaller each way:
    // 123 x 177 gives 117 x 171. The band's top is 4 + 171 - 23 = 152, so both end at 175.
    card->resize(123, 177);
    const CWPickingHeroCardItem::Form& f = card->form();
    EXPECT_EQ(f.mBG->geometry(), QRect(3, 4, 117, 171));
    EXPECT_EQ(f.mGray->geometry(), QRect(3, 4, 117, 171));
    EXPECT_EQ(f.marks->pos(), QPoint(3, 4));
    EXPECT_EQ(f.selectedFrame->size(), QSize(123, 177));
    // 19 x 117 / 96 = 23.2
    EXPECT_EQ(f.mNotOwned->geometry(), QRect(3, 4 + 171 - 23, 117, 23));
}

TEST_F(PickingCard, EveryCardShowingALockedPictureSharesOneGreyCopy)
{
    // A local child of the window: it is destroyed first and leaves the window's child list, so it
    // is not deleted twice.
    CWPickingHeroCardItem second(&window);
    PickingCardData first(101, hero.product.get(), nullptr);
    PickingCardData other(101, hero.product.get(), nullptr);
    first.flag = other.flag = true;
    card->setData(&first);
    second.setData(&other);
    // Copies of a QPixmap that share their data have the same cache key, while two pictures greyed
    // separately would differ even with equal pixels.
    const qint64 key = card->form().mGray->pixmap(Qt::ReturnByValue).cacheKey();
    EXPECT_EQ(second.form().mGray->pixmap(Qt::ReturnByValue).cacheKey(), key);
    card->setData(&other);
    EXPECT_EQ(card->form().mGray->pixmap(Qt::ReturnByValue).cacheKey(), key);
}

} // namespace
