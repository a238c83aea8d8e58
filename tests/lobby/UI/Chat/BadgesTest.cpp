// The identity badge, the praise badge, the proficiency stars, the status row and the compact
// praise-and-membership row, as the screens that place them use them.
#include "lobby/View/ChromeTestSupport.h"
#include "support/ChatStateBuilder.h"
#include "support/ResourcePacks.h"

#include "Controllers/UISignals.h"
#include "UI/Toolkit/Badges/CWWidgetCurrentStatus.h"
#include "UI/Toolkit/Badges/CWWidgetHeroProficiencyStar.h"
#include "UI/Chat/CWWidgetLikedAndZu.h"
#include "UI/Toolkit/Badges/CWWidgetPraisedIcon.h"
#include "UI/Toolkit/Badges/CWWidgetUserIdentifier.h"
#include "UI/Toolkit/Labels/CWWidgetMultipleLabel.h"
#include "UI/Toolkit/Badges/CWWidgetZuIdentifier.h"
#include "UI/Toolkit/QClickableLabel2.h"
#include "UI/Toolkit/QPushButtonWithSound.h"
#include "UiMsg.h"

#include <QLabel>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include "lobby/UI/Tasks/ZuSectionFixture.h"
#include "lobby/View/WindowTestSupport.h"

namespace {

// The pairs sit on either side of a threshold, which doubles over the checked range: 99 gives
// level 0 and 100 level 1, 199 stays at 1 and 200 gives 2, 25599 is still 8 and 25600 is 9. Two
// thousand million, which still fits an int, shows that the level stops at 9.
TEST(PraisedIconTest, LevelsByCountAndLevelZeroHides)
{
    const struct
    {
        int count;
        int level;
    } cases[] = {{0, 0}, {99, 0}, {100, 1}, {199, 1}, {200, 2}, {25599, 8}, {25600, 9}, {2000000000, 9}};
    // A child widget counts as visible only while its parent is shown too, so without this the
    // visibility checks would fail for every level above 0.
    QWidget host;
    host.show();
    for (const auto& c : cases) {
        // A new icon for each case keeps the visibility and tooltip of the last one out of it. The
        // host owns them and deletes them at the end.
        auto* icon = new CWWidgetPraisedIcon(&host);
        // A child added to a window already on screen starts hidden. Showing it first proves that
        // level 0 is hidden by setPraiseCount and not by that default.
        icon->show();
        icon->setPraiseCount(c.count);
        EXPECT_EQ(icon->level(), c.level) << c.count;
        EXPECT_EQ(icon->isVisible(), c.level > 0) << c.count;
        if (c.level > 0) {
            EXPECT_EQ(icon->toolTip(), QString::fromUtf8("好评%1级").arg(c.level));
        }
    }
}

TEST(PraisedIconTest, HidingKeepsTheLastPicture)
{
    // The last check needs a real picture, which the icon cannot load unless the packs are
    // registered.
    ASSERT_TRUE(testsupport::registerResourcePacks());
    QWidget host;
    host.show();
    CWWidgetPraisedIcon icon(&host);
    icon.setPraiseCount(300);
    ASSERT_TRUE(icon.isVisible());
    const QString tip = icon.toolTip();
    // Five is below the 100 of level 1, so the icon hides, but its tooltip and picture from 300
    // stay as they were.
    icon.setPraiseCount(5);
    EXPECT_FALSE(icon.isVisible());
    EXPECT_EQ(icon.toolTip(), tip);
    EXPECT_FALSE(icon.pixmap(Qt::ReturnByValue).isNull());
}

TEST(ProficiencyStarTest, FormAndCentredPlacement)
{
    CWWidgetHeroProficiencyStar stars;
    EXPECT_EQ(stars.size(), QSize(110, 28));
    EXPECT_EQ(stars.row()->objectName(), "container");
    EXPECT_EQ(stars.row()->geometry(), QRect(2, 0, 88, 20));
    // Stars stand edge to edge, 16 pixels each: the fifth starts at 64 and ends at 80, inside the
    // 88 of the container.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(stars.star(i)->geometry(), QRect(i * 16, 2, 16, 16)) << i;
    // Seven halves: three full, one half, the fifth blank; the container centred.
    stars.setStars(7, true);
    EXPECT_TRUE(stars.star(2)->styleSheet().contains("star_full"));
    EXPECT_TRUE(stars.star(3)->styleSheet().contains("star_half"));
    // A blank star carries a rule with an empty url, not an empty style sheet, so the comparison
    // is with the whole string.
    EXPECT_EQ(stars.star(4)->styleSheet(), "background-image: url()");
    EXPECT_EQ(stars.row()->pos(), QPoint(9, 0));
    // With no stars to make room for, the centred container moves right, from 9 to 45.
    stars.alignStars(0, true);
    EXPECT_EQ(stars.row()->pos(), QPoint(45, 0));
    // Without centring the container goes to x 0, not back to the 2 it has in the form.
    stars.alignStars(3, false);
    EXPECT_EQ(stars.row()->pos(), QPoint(0, 0));
}

// ---- Identity badge ------------------------------------------------------------------------

class IdentifierTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        zutest::writeZuSection();
        host.resize(400, 100);
        host.show();
        badge->show();
        // Two levels are set, so a fill with membership gives two icon paths.
        zu.vipLevel = 3;
        zu.netcafeLevel = 1;
    }

    // The default praise of 150 is level 1, enough for the praise icon to show. The membership is
    // taken from zu as it stands at the call, so a test that changes zu must do so first.
    UserIdentifierInfo info(const char* name, int medal = 2, int praise = 150)
    {
        UserIdentifierInfo i;
        i.setNickname(name).setMedalLevel(medal).setPraiseCount(praise).setZuIdentifier(zu);
        return i;
    }

    const CWWidgetUserIdentifier::Form& f() const { return badge->form(); }

    QWidget host;
    // The host is declared first because it has to exist when it is passed as parent. It also
    // deletes the badge, so no test may keep the pointer beyond its own run.
    CWWidgetUserIdentifier* badge = new CWWidgetUserIdentifier(&host);
    Data::ZuIdentifier zu;
};

TEST_F(IdentifierTest, FormAsThePlacesExpectIt)
{
    EXPECT_EQ(badge->objectName(), "WidgetUserIdentifier");
    EXPECT_EQ(badge->size(), QSize(310, 44));
    EXPECT_EQ(f().nickname->geometry(), QRect(0, 0, 115, 24));
    EXPECT_EQ(f().icons->geometry(), QRect(115, 0, 40, 24));
    EXPECT_EQ(f().rank->parentWidget(), f().icons);
    EXPECT_EQ(f().liked->geometry(), QRect(21, 2, 21, 21));
}

TEST_F(IdentifierTest, IconsFollowTheNameAndMembershipGoesBesideOrBelow)
{
    // No name: the icons sit where the name starts.
    badge->setIdentifierInfo(info("Wren"), false, true, false);
    EXPECT_EQ(badge->nickname(), "");
    EXPECT_EQ(f().icons->x(), 0);
    // Below means under the 24-pixel name row, at the left edge.
    EXPECT_EQ(f().zu->pos(), QPoint(0, 24));
    EXPECT_EQ(f().zu->iconPaths().size(), 2u);

    // A name 60 pixels wide: the icons 10 pixels after it, membership beside them at y 2.
    f().nickname->setFixedWidth(60);
    badge->setIdentifierInfo(info("Wren"), true, true, true);
    ASSERT_EQ(f().nickname->width(), 60);
    EXPECT_EQ(f().icons->x(), 70);
    // The icons cover x 70 to 109, the last pixel counted as QRect::right() does, and membership
    // starts 6 after that, at 115.
    EXPECT_EQ(f().zu->pos(), QPoint(70 + 40 - 1 + 6, 2));
    EXPECT_EQ(badge->nickname(), "Wren");
}

TEST_F(IdentifierTest, WithoutMembershipTheRowIsShownEmpty)
{
    // Filled with membership first, so that the empty row afterwards proves the old icons were
    // removed.
    badge->setIdentifierInfo(info("Wren"), true, true, false);
    ASSERT_FALSE(f().zu->iconPaths().empty());
    badge->setIdentifierInfo(info("Wren"), true, false, false);
    EXPECT_TRUE(f().zu->iconPaths().empty());
    EXPECT_TRUE(f().zu->isVisible());
}

TEST_F(IdentifierTest, AHiddenMedalStaysHiddenAcrossRedraws)
{
    badge->setIdentifierInfo(info("Wren", 3), true, true, false);
    EXPECT_TRUE(f().rank->isVisible());
    const QString tip = f().rank->toolTip();
    badge->setMedalHidden(true);
    // Both ways to redraw the medal are tried while it is hidden, the full fill with 5 and the
    // single setter with 6. Neither may show it or change its tooltip from that of 3.
    badge->setIdentifierInfo(info("Wren", 5), true, true, false);
    badge->setMedalLevel(6);
    EXPECT_FALSE(f().rank->isVisible());
    // Shown again with the picture it had: hidden redraws did not touch it.
    badge->setMedalHidden(false);
    EXPECT_TRUE(f().rank->isVisible());
    EXPECT_EQ(f().rank->toolTip(), tip);
}

TEST_F(IdentifierTest, ClearShowsNothingUntilTheNextFill)
{
    badge->setIdentifierInfo(info("Wren"), true, true, false);
    badge->clear();
    EXPECT_EQ(badge->nickname(), "");
    EXPECT_FALSE(f().nickname->isVisible());
    EXPECT_FALSE(f().zu->isVisible());
    EXPECT_TRUE(f().zu->iconPaths().empty());
    EXPECT_FALSE(f().icons->isVisible());
    // Setting the name alone brings back the name; the icons and membership are checked after the
    // full fill that follows.
    badge->setNickname("Ash");
    EXPECT_TRUE(f().nickname->isVisible());
    badge->setIdentifierInfo(info("Wren"), true, true, false);
    EXPECT_TRUE(f().icons->isVisible());
    EXPECT_TRUE(f().zu->isVisible());
}

TEST_F(IdentifierTest, AClickOnTheNameIsTheBadgesClick)
{
    badge->setIdentifierInfo(info("Wren"), true, false, false);
    QSignalSpy clicked(badge, SIGNAL(clicked()));
    window_test::clickAt(&host, window_test::inWindow(f().nickname, QPoint(3, 10)));
    EXPECT_EQ(clicked.count(), 1);
    // This point is inside the 310 by 44 badge but away from the name, so the count stays at 1.
    window_test::clickAt(&host, window_test::inWindow(badge, QPoint(300, 40)));
    EXPECT_EQ(clicked.count(), 1);
}

// ---- Status row ----------------------------------------------------------------------------

TEST(CurrentStatusTest, CardsOfKindsOneToFiveWrapAtTheRowsWidth)
{
    chrome_test::PlayerSession session;
    testsupport::ChatStateBuilder state;
    QWidget host;
    host.show();
    CWWidgetCurrentStatus row(&host);
    row.show();
    // Shows nothing until the personal info arrives.
    state.card(1).card(6).card(2).card(0).card(3).card(4).card(5).card(1).card(2);
    // A null entry among the cards must be passed over without leaving a gap.
    state.chat().upgrades.insert(state.chat().upgrades.begin() + 1, nullptr);
    EXPECT_TRUE(row.icons().empty());
    UiMsg::PersonalInfo_Updated_Notify();
    ASSERT_EQ(row.icons().size(), 7u);
    const int w = row.icons()[0]->width();
    const int h = row.icons()[0]->height();
    // The positions below are worked out for 21-pixel labels, so another width ends the test here.
    ASSERT_EQ(w, 21);
    const int kinds[] = {1, 2, 3, 4, 5, 1, 2};
    // 21-pixel labels 2 apart: 0, 23 .. 115, then x 138 passes 118 and the seventh starts line two.
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(row.icons()[i]->pos(), QPoint(i * (w + 2), 0)) << i;
        EXPECT_EQ(row.icons()[i]->kind(), kinds[i]);
    }
    EXPECT_EQ(row.icons()[6]->pos(), QPoint(0, h + 4));
    EXPECT_FALSE(row.privilegeButton()->isVisible());

    // Every firing rebuilds the row; the privilege button, when asked for, goes first.
    row.showPrivilegeButton = true;
    // What is left is the first card and the null entry, hence one icon.
    state.chat().upgrades.resize(2);
    UiMsg::PersonalInfo_Updated_Notify();
    ASSERT_EQ(row.icons().size(), 1u);
    EXPECT_EQ(row.icons()[0]->pos(), QPoint(44, 0));
    EXPECT_TRUE(row.privilegeButton()->isVisible());
    row.clearIcons();
    EXPECT_TRUE(row.icons().empty());
    EXPECT_TRUE(row.findChildren<CWWidgetMultipleLabel*>().isEmpty());
}

TEST(CurrentStatusTest, ADeletedRowHearsNoMoreUpdates)
{
    chrome_test::PlayerSession session;
    testsupport::ChatStateBuilder().card(1);
    // Counted before the row exists, because other listeners may be connected already.
    const std::size_t before = UiMsg::PersonalInfo_Updated_Notify.num_slots();
    auto* row = new CWWidgetCurrentStatus();
    ASSERT_EQ(UiMsg::PersonalInfo_Updated_Notify.num_slots(), before + 1) << "the row listens while it lives";
    delete row;
    EXPECT_EQ(UiMsg::PersonalInfo_Updated_Notify.num_slots(), before) << "the deleted row is still called";
    // Were the deleted row still connected, this would call into freed memory.
    UiMsg::PersonalInfo_Updated_Notify();
}

TEST(CurrentStatusTest, PrivilegeButtonOpensTheFirstPrivilegePage)
{
    chrome_test::PlayerSession session;
    QWidget host;
    host.resize(200, 100);
    host.show();
    CWWidgetCurrentStatus row(&host);
    row.show();
    row.showPrivilegeButton = true;
    // Refreshed directly, so the button appears without any personal info being announced.
    row.refreshIcons();
    QSignalSpy pages(UISignals::instance(), SIGNAL(showPrivilegePageSig(int)));
    window_test::clickAt(&host, window_test::inWindow(row.privilegeButton(), QPoint(20, 10)));
    ASSERT_EQ(pages.count(), 1);
    EXPECT_EQ(pages.at(0).at(0).toInt(), 0);
}

TEST(LikedAndZuTest, MembershipTakesTheBadgesPlaceWhenItIsHidden)
{
    zutest::writeZuSection();
    CWWidgetLikedAndZu row;
    row.setPraiseCount(150);
    EXPECT_EQ(row.zu()->pos(), QPoint(26, 2));
    // Ten is level 0: the praise badge hides and membership moves from x 26 to the left edge.
    row.setPraiseCount(10);
    EXPECT_EQ(row.zu()->pos(), QPoint(0, 2));
    Data::ZuIdentifier zu;
    zu.blueLevel = 4;
    row.setZuIdentifier(&zu, false);
    EXPECT_EQ(row.zu()->iconPaths().size(), 1u);
    // Null stands for no membership and empties the row.
    row.setZuIdentifier(nullptr, false);
    EXPECT_TRUE(row.zu()->iconPaths().empty());
}

} // namespace
