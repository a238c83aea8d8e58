// The proficiency card (stars, strip, tip requests through the hub) and the compact panel.
#include "Controllers/UISignals.h"
#include "UI/Toolkit/Labels/CWExperienceLabel.h"
#include "UI/Toolkit/CWExperienceTooltip.h"
#include "UI/Toolkit/CWWidgetHeroCardH.h"
#include "UI/Toolkit/CWWidgetHeroProficiency.h"
#include "UI/Toolkit/CWWidgetProficiency.h"
#include "Products/HeroProduct.h"
#include "Products/HeroProfStructure.h"
#include "Products/StoreDataService.h"
#include "UI/Toolkit/Badges/CWWidgetHeroProficiencyStar.h"
#include "Products/HeroProduct.h"
#include "Products/StoreDataService.h"
#include "UI/Toolkit/Badges/CWWidgetHeroProficiencyStar.h"
#include "Products/HeroProfStructure.h"

#include "lobby/UI/Store/StoreTestSupport.h"
#include "ToolkitTestUtil.h"

#include <QLabel>
#include <QProgressBar>
#include <QSignalSpy>
#include <gtest/gtest.h>

// Checks the proficiency widgets by handing them records whose numbers are text and reading back
// what their child widgets hold. The star tests drive a bare star row. The fixture tests build a
// card on a shown host and follow a record into its stars, name strip, badge and layout, with tip
// requests caught by spies on the shared UISignals object. The last test feeds the compact panel.
// Visibility checks need a shown parent, so hosts are shown before anything is asked of their
// children.
Q_DECLARE_METATYPE(HeroProfStructure)

namespace {

using toolkit_test::sendPlain;

// Compared with the stars' style sheets as exact text, so a change of spacing or path in the
// widget has to be made here too.
const QString kFull = "background-image: url(:/newLauncher/heroPicking/star_full.png)";
const QString kHalf = "background-image: url(:/newLauncher/heroPicking/star_half.png)";
const QString kNone = "background-image: url()";

// Numbers stay text, so a test can pass a fraction, an empty string or plain letters and see how
// the widget reads them.
HeroProfStructure record(const std::string& level, const std::string& lower = "0", const std::string& upper = "150",
                         const std::string& points = "0")
{
    HeroProfStructure r;
    r.level = level;
    r.lowerBound = lower;
    r.upperBound = upper;
    r.proficiency = points;
    return r;
}

TEST(ProficiencyStars, FullHalfAndEmptyStarsAndTheCentredRow)
{
    struct Case
    {
        int value;
        bool centre;
        // Stars before this index are full; the star at this index is half when the next field is
        // set, and the rest are empty.
        int full;
        bool half;
        int x;
    };
    // Each full star takes two points and an odd point gives a half: 7 is three full and one half.
    // A centred row shifts 9 px for each empty star, so 7 gives 9, 1 gives 4 * 9 = 36 and 0 gives
    // 45. 12 and -3 show the clamping to 0..10.
    const Case cases[] = {{7, true, 3, true, 9}, {10, true, 5, false, 0}, {0, true, 0, false, 45},
                          {1, true, 0, true, 36}, {7, false, 3, true, 0}, {12, true, 5, false, 0},
                          {-3, true, 0, false, 45}};
    for (const Case& c : cases) {
        CWWidgetHeroProficiencyStar stars;
        // Starts the row away from any expected place, so setStars has to set both x and y itself,
        // also when it does not centre.
        stars.row()->move(30, 5);
        stars.setStars(c.value, c.centre);
        for (int i = 0; i < 5; ++i) {
            const QString expected = i < c.full ? kFull : (i == c.full && c.half ? kHalf : kNone);
            EXPECT_EQ(stars.star(i)->styleSheet(), expected) << c.value << " star " << i;
        }
        EXPECT_EQ(stars.row()->pos(), QPoint(c.x, 0)) << c.value;
    }
}

// An empty star draws nothing: it rests hidden (no styled background worked out at each repaint of
// its row), and the row looks as it would with the empty stars shown.
TEST(ProficiencyStars, EmptyStarsRestHiddenAndLeaveTheSamePixels)
{
    QWidget host;
    host.resize(120, 30);
    host.setStyleSheet("background-color: #5a3c22;");
    auto* stars = new CWWidgetHeroProficiencyStar(&host);
    host.show();
    // The last step drops from 10 to 3, and each round ends with all five stars shown, so setStars
    // has to hide stars again as well as show them.
    for (int value : {0, 1, 4, 7, 10, 3}) {
        stars->setStars(value, false);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(stars->star(i)->isVisible(), i < (value + 1) / 2) << value << " star " << i;
        // Grabbed while the empty stars are hidden, then compared with a grab after all five are
        // shown.
        const QImage drawn = host.grab().toImage();
        for (int i = 0; i < 5; ++i)
            stars->star(i)->show();
        EXPECT_EQ(host.grab().toImage(), drawn) << value;
    }
}

class HeroProficiency : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // QSignalSpy can record a signal's argument only if its type is registered, so this comes
        // before any spy is made.
        qRegisterMetaType<HeroProfStructure>("HeroProfStructure");
        storetest::resetProducts();
        host.resize(400, 400);
        host.show();
    }
    // Runs while the host and its cards still exist, and keeps a tooltip instance from reaching
    // the next test.
    void TearDown() override { CWExperienceTooltip::destroyInstance(); }

    CWWidgetHeroProficiency* make()
    {
        auto* card = new CWWidgetHeroProficiency(&host);
        // A child added to a parent that is already visible stays hidden until it is shown itself.
        card->show();
        return card;
    }

    QWidget host;
};

TEST_F(HeroProficiency, TipShowsOnlyForALevelTextAboveZeroAndNeverFromTheCard)
{
    struct Case
    {
        const char* level;
        bool tip;
    };
    // The results match a text comparison with "0", not a numeric one: "a" would read as 0 yet
    // gives a tip, "05" sorts after "0", and "-1" sorts before it because '-' precedes the digits.
    const Case cases[] = {{"0", false}, {"", false}, {"-1", false}, {"3", true},
                          {"10", true}, {"05", true}, {"a", true}};
    for (const Case& c : cases) {
        auto* card = make();
        card->setProficiency("Hero_Foo", record(c.level));
        // Made after the record is set, so the counts hold only what the events below cause.
        QSignalSpy shown(UISignals::instance(), &UISignals::showHeroProficiencyTipSig);
        QSignalSpy hidden(UISignals::instance(), &UISignals::hideHeroProficiencyTipSig);
        sendPlain(card->heroCard(), QEvent::Enter);
        sendPlain(card->heroCard(), QEvent::Leave);
        EXPECT_EQ(shown.count() + hidden.count(), 0) << c.level;
        for (QWidget* area : {static_cast<QWidget*>(card->strip()), static_cast<QWidget*>(card->stars())}) {
            sendPlain(area, QEvent::Enter);
            sendPlain(area, QEvent::Leave);
        }
        // One request for the strip and one for the stars; without a tip, leaving sends no hide
        // request either.
        EXPECT_EQ(shown.count(), c.tip ? 2 : 0) << c.level;
        EXPECT_EQ(hidden.count(), c.tip ? 2 : 0) << c.level;
        if (c.tip) {
            EXPECT_EQ(shown.at(0).at(0).value<HeroProfStructure>().level, c.level);
        }
        delete card;
    }
}

TEST_F(HeroProficiency, BindingAHeroShowsItsStarsAndNameStrip)
{
    // The cast is unchecked: it relies on this kind and type 1 naming a hero in the reset product
    // data.
    auto* foo = static_cast<HeroProduct*>(StoreDataService::getInstance()->findProductByKind("Hero_Foo", 1));
    ASSERT_NE(foo, nullptr);
    *foo->getProficiencyInfo() = record("7");
    auto* card = make();
    EXPECT_FALSE(card->heroCard()->nameStrip()->isVisible());
    EXPECT_TRUE(card->heroCard()->badge()->isVisible());
    card->setProduct(foo);
    EXPECT_EQ(card->product(), foo);
    EXPECT_EQ(card->heroCard()->product(), foo);
    EXPECT_EQ(card->proficiency().level, "7");
    EXPECT_TRUE(card->heroCard()->nameStrip()->isVisible());
    // Level 7 fills stars 0 to 2, which leaves star 3 as the half one.
    EXPECT_EQ(card->stars()->star(3)->styleSheet(), kHalf);
    EXPECT_EQ(card->stars()->row()->pos(), QPoint(9, 0));
    // A record of the profile page: atoi of "3.7" is 3; the stored product stays.
    card->setProficiency("Hero_Bar", record("3.7"));
    EXPECT_EQ(card->product(), foo);
    EXPECT_EQ(card->heroCard()->product(), StoreDataService::getInstance()->findProductByKind("Hero_Bar", 1));
    EXPECT_EQ(card->stars()->star(1)->styleSheet(), kHalf);
    // A null product is ignored and the bound one stays.
    card->setProduct(nullptr);
    EXPECT_EQ(card->product(), foo);
}

TEST_F(HeroProficiency, MarkedTurnsTheBadgeOnWhenEitherIsTrue)
{
    auto* card = make();
    const struct
    {
        // The badge starts out visible, so the second case proves it is turned off and the third
        // that it comes back.
        bool a, b, badge;
    } cases[] = {{false, true, true}, {false, false, false}, {true, false, true}, {true, true, true}};
    for (const auto& c : cases) {
        card->setMarked(c.a, c.b);
        EXPECT_EQ(card->heroCard()->badge()->isVisible(), c.badge) << c.a << c.b;
    }
}

TEST_F(HeroProficiency, StripFollowsTheFaceAndAResizeCentres)
{
    auto* card = make();
    card->heroCard()->face()->resize(100, 170);
    // Read with no turn of the event loop, so the strip has to take the face's new width during
    // the resize itself.
    EXPECT_EQ(card->strip()->geometry(), QRect(15, 186, 100, 20));
    card->resize(200, 206);
    EXPECT_EQ(card->heroCard()->pos(), QPoint(35, 0));
    // The strip keeps its 15 px offset from the hero card: 35 + 15 = 50.
    EXPECT_EQ(card->strip()->pos(), QPoint(50, 186));
    EXPECT_EQ(card->stars()->pos(), QPoint(26, 186));
}

TEST(ProficiencyPanel, DigitAndBarByRecord)
{
    struct Case
    {
        HeroProfStructure r;
        QString digit;
        QString text;
        int min, max, value;
    };
    // Level 12 shows the digit 9 and a full 0..1 bar, dropping its bounds and points, while level
    // 9 still shows its own range. Fractions are cut, not rounded (150.9 gives 150), and text that
    // is no number counts as 0.
    const Case cases[] = {
        {record("12", "0", "150", "80"), "9", "MAX", 0, 1, 1},
        {record("9", "100", "150", "120"), "9", "120/150", 100, 150, 120},
        {record("3.7", "0", "150.9", "20.5"), "3", "20/150", 0, 150, 20},
        {record("abc", "x", "y", "z"), "0", "0/0", 0, 0, 0},
    };
    for (const Case& c : cases) {
        CWWidgetProficiency panel;
        panel.setProficiency(c.r);
        // The test never calls show(), so setProficiency has to show the panel itself.
        EXPECT_TRUE(panel.isVisible());
        EXPECT_EQ(panel.number()->text(), c.digit) << c.r.level;
        EXPECT_EQ(panel.levelProgress()->format(), c.text) << c.r.level;
        // Qt shows no text for an empty range; every other case reads the format as it stands.
        if (c.max > c.min) {
            EXPECT_EQ(panel.levelProgress()->text(), c.text) << c.r.level;
        }
        EXPECT_EQ(panel.levelProgress()->minimum(), c.min) << c.r.level;
        EXPECT_EQ(panel.levelProgress()->maximum(), c.max) << c.r.level;
        EXPECT_EQ(panel.levelProgress()->value(), c.value) << c.r.level;
        EXPECT_EQ(panel.proficiencyArea()->toolTip(), "Matchmaking against players can increase hero proficiency");
        EXPECT_EQ(panel.levelArea()->styleSheet(), "QToolTip{border: 0px solid;background: rgb(255,255,255);}");
    }
}

} // namespace
