// The membership badge row: which badges a record shows, where, with which pictures and tips, how
// wide the row becomes, and the privilege page a click on a badge asks for.
#include "Controllers/UISignals.h"
#include "Data/ZuIdentifier.h"
#include "UI/Toolkit/Badges/CWWidgetZuIdentifier.h"
#include "UI/Toolkit/QClickableLabel.h"

#include "lobby/UI/Tasks/PrivilegeFixtures.h"
#include "lobby/View/WindowTestSupport.h"

#include <QSignalSpy>
#include <QApplication>
#include <QPixmap>

#include <tuple>
#include <vector>
#include <gtest/gtest.h>

namespace {

using privtest::ZuBuilder;
using namespace zutest;

// The row is a child of the host, which deletes it. It is constructed before SetUp writes the
// badge section, so the tests fill it with updateIcons or setIdentifier afterwards.
class BadgeRow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        writeZuSection();
        host.resize(300, 60);
        host.show();
    }

    QStringList pictures() const
    {
        // Cuts the common resource folder off by length: ":/newLauncher/zu/vip8.png" becomes
        // "vip8.png".
        QStringList out;
        for (const QString& path : row.iconPaths())
            out << path.mid(QString(":/newLauncher/zu/").size());
        return out;
    }

    QWidget host;
    CWWidgetZuIdentifier& row = *new CWWidgetZuIdentifier(&host);
};

TEST_F(BadgeRow, LevelsPickTheirKeysAndOutOfRangeShowsNothing)
{
    struct Case
    {
        int vip, blue, netBar;
        QStringList pictures;
    };
    // VIP levels 1 to 8 are plain and 9 to 16 yearly, so 9 is vipy1 and 16 is vipy8. Blue has nine
    // of each, so 10 is bluey1 and 18 is bluey9. The cases sit on both sides of these limits.
    const Case cases[] = {
        {8, 0, 0, {"vip8.png"}},
        {9, 0, 0, {"vipy1.png", "year.png"}},
        {16, 0, 0, {"vipy8.png"}},
        {0, 0, 0, {}},
        {17, 0, 0, {}},
        {-1, 0, 0, {}}, // a signed -1 in the unsigned field
        {0, 9, 0, {"blue9.png"}},
        {0, 10, 0, {"bluey1.png"}},
        {0, 18, 0, {"bluey9.png"}},
        {0, 19, 0, {}},
        {0, 0, 1, {"au.png"}},
        {0, 0, 2, {"ag.png"}},
        {0, 0, 3, {"cu.png"}},
        {0, 0, 4, {}},
        {2, 3, 1, {"vip2.png", "blue3.png", "au.png"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.vip << "/" << c.blue << "/" << c.netBar);
        // One row serves all cases, so each also checks that the badges of the case before are
        // gone.
        row.updateIcons(ZuBuilder().vip(c.vip).blue(c.blue).netBar(c.netBar), false);
        EXPECT_EQ(pictures(), c.pictures);
    }
}

TEST_F(BadgeRow, BadgesFollowEachOtherWithATwoPixelGapAndCarryTheirKindAndTip)
{
    row.updateIcons(ZuBuilder().vip(3).netBar(2), false);
    ASSERT_EQ(row.labels().size(), 2u);
    EXPECT_EQ(row.labels()[0]->geometry(), QRect(0, 0, kVipWidth, 20));
    // The missing blue badge leaves no space: the net-bar badge follows the VIP badge directly
    // after the gap of two pixels.
    EXPECT_EQ(row.labels()[1]->geometry(), QRect(kVipWidth + 2, 0, kNetBarWidth, 20));
    EXPECT_EQ(row.labels()[0]->property("type").toInt(), 0);
    // The kind is 0 for VIP, 1 for blue and 2 for net-bar. It belongs to the badge, not to its
    // place in the row, so the second label here has 2.
    EXPECT_EQ(row.labels()[1]->property("type").toInt(), 2);
    EXPECT_EQ(row.labels()[1]->toolTip(), QString::fromUtf8("AG 会员"));
    // The gap after the last badge is counted as well.
    EXPECT_EQ(row.usedWidth(), kVipWidth + 2 + kNetBarWidth + 2);
}

TEST_F(BadgeRow, ABadgeTakesItsTipLookWhenThePointerRestsOnIt)
{
    row.updateIcons(ZuBuilder().vip(2).blue(2), false);
    window_test::settle();
    QWidget* blue = row.labels()[1];
    // The pointer first goes to an empty spot below the row, so the next move really enters the
    // badge.
    QTest::mouseMove(host.windowHandle(), QPoint(250, 50));
    QTest::mouseMove(host.windowHandle(), window_test::inWindow(blue, blue->rect().center()));
    const QString sheet = "QToolTip{border: 0px solid;background: rgb(255,255,255);}";
    // The style may be set only after the event loop has run, so it is polled for.
    EXPECT_TRUE(chrome_test::waitFor([&] { return blue->styleSheet() == sheet; }));
    EXPECT_TRUE(row.labels()[0]->styleSheet().isEmpty()) << "only the badge under the pointer";
}

TEST_F(BadgeRow, ASuffixListAddsItsLowestIndexBesideTheBadge)
{
    row.updateIcons(ZuBuilder().vip(9).blue(1), false);
    ASSERT_EQ(row.labels().size(), 3u);
    // The suffix touches its badge without a gap; the two pixels come only after the pair.
    EXPECT_EQ(row.labels()[1]->geometry(), QRect(kVipYearWidth, 0, kPosfixWidth, 20));
    // The suffix repeats the kind and tip of its badge, so both labels behave as one badge.
    EXPECT_EQ(row.labels()[1]->property("type").toInt(), 0);
    EXPECT_EQ(row.labels()[1]->toolTip(), row.labels()[0]->toolTip());
    EXPECT_EQ(row.labels()[2]->x(), kVipYearWidth + kPosfixWidth + 2);
}

TEST_F(BadgeRow, SimpleIconsTakeTheCompactPictureWithTheFullTipOrNothingWhenItIsMissing)
{
    // Three outcomes in one row: V3 has a compact picture, B1 names a compact key that the section
    // lacks and is left out, and the net-bar badge has no compact variant and keeps its full
    // picture.
    row.updateIcons(ZuBuilder().vip(3).blue(1).netBar(1), true);
    EXPECT_EQ(pictures(), (QStringList{"vip3_s.png", "au.png"})) << "B1's compact key is not in the section";
    EXPECT_EQ(row.labels()[0]->width(), kCompactWidth);
    EXPECT_EQ(row.labels()[0]->toolTip(), QString::fromUtf8("V3 会员"));
    // The net-bar badge moves up beside V3, as the badge left out takes no room.
    EXPECT_EQ(row.labels()[1]->x(), kCompactWidth + 2);
    // A badge without a compact variant shows itself.
    row.updateIcons(ZuBuilder().vip(4), true);
    EXPECT_EQ(pictures(), QStringList{"vip4.png"});
}

TEST_F(BadgeRow, TheRowWidensForItsBadgesAndNeverNarrows)
{
    // A position other than the origin shows that widening changes the width only.
    row.move(5, 7);
    EXPECT_EQ(row.size(), QSize(103, 20));
    row.updateIcons(ZuBuilder().vip(9).blue(10).netBar(3), false);
    // Badge, suffix and gap for VIP, then badge and gap for blue and for net-bar.
    const int wide = kVipYearWidth + kPosfixWidth + 2 + kBlueYearWidth + 2 + kNetBarWidth + 2;
    // Were the sum no more than the initial 103 pixels, the row would not have to widen and the
    // test would prove nothing.
    ASSERT_GT(wide, 103);
    EXPECT_EQ(row.geometry(), QRect(5, 7, wide, 20));
    row.updateIcons(ZuBuilder().vip(1), false);
    EXPECT_EQ(row.width(), wide);
    EXPECT_EQ(row.labels().size(), 1u);
}

TEST_F(BadgeRow, ANullRecordClearsTheRow)
{
    const Data::ZuIdentifier record = ZuBuilder().vip(2).blue(2);
    row.setIdentifier(&record, false);
    EXPECT_EQ(row.labels().size(), 2u);
    row.setIdentifier(nullptr, false);
    EXPECT_TRUE(row.labels().empty());
    // No events run after setIdentifier(nullptr), so a deferred deletion would still find the
    // labels here.
    EXPECT_TRUE(row.findChildren<QClickableLabel*>().isEmpty()) << "the labels are deleted";
    EXPECT_EQ(row.usedWidth(), 0);
}

TEST_F(BadgeRow, AClickOnEitherLabelOfABadgeAsksForItsPrivilegePage)
{
    QSignalSpy pages(UISignals::instance(), SIGNAL(showPrivilegePageSig(int)));
    row.updateIcons(ZuBuilder().vip(9).blue(2).netBar(3), false);
    window_test::settle();
    struct Case
    {
        std::size_t label;
        int page;
    };
    // Labels 0 and 1 are the VIP badge and its suffix and share page 0; blue asks for page 1 and
    // net-bar for page 2, the same numbers as their kinds.
    for (const Case& c : {Case{0, 0}, Case{1, 0}, Case{2, 1}, Case{3, 2}}) {
        SCOPED_TRACE(c.label);
        QWidget* label = row.labels()[c.label];
        // Counting from here ties the signal to this click. Waiting for it in each round also
        // keeps two neighbouring clicks from becoming a double click.
        const int before = pages.count();
        window_test::clickAt(&host, window_test::inWindow(label, label->rect().center()));
        // The label reports a single click once the double-click interval has passed.
        ASSERT_TRUE(chrome_test::waitFor([&] { return pages.count() > before; }));
        EXPECT_EQ(pages.count(), before + 1);
        EXPECT_EQ(pages.last().at(0).toInt(), c.page);
    }
}


// What a row shows, badge by badge, to compare a rebuilt row with a fresh one.
std::vector<std::tuple<QString, QRect, int, QString, bool>> shownBy(const CWWidgetZuIdentifier& row)
{
    std::vector<std::tuple<QString, QRect, int, QString, bool>> out;
    const std::vector<QString> paths = row.iconPaths();
    // Paths and labels run in parallel: the path at i belongs to the label at i.
    for (std::size_t i = 0; i < row.labels().size(); ++i) {
        const QClickableLabel* label = row.labels()[i];
        out.emplace_back(paths[i], label->geometry(), label->property("type").toInt(), label->toolTip(),
                         label->isVisible());
        // The picture is compared with its path here, since the tuple holds only the path. A label
        // reused with its old pixmap would fail.
        EXPECT_EQ(label->pixmap()->toImage(), QPixmap(paths[i]).toImage()) << i;
    }
    return out;
}

TEST_F(BadgeRow, ARebuiltRowShowsWhatAFreshRowShowsForTheSameRecord)
{
    struct Step
    {
        int vip, blue, netBar;
        bool simple;
    };
    // More badges, fewer, other kinds at the same places, compact pictures, and none.
    const Step steps[] = {{2, 3, 1, false}, {9, 10, 3, false}, {0, 2, 0, false}, {3, 0, 2, true},
                          {9, 1, 1, false}, {0, 0, 0, false}, {16, 18, 2, false}, {9, 10, 3, false}};
    // The row is carried from step to step while the fresh one sees a single record, so anything
    // left over from earlier steps shows as a difference.
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << s.vip << "/" << s.blue << "/" << s.netBar << "/" << s.simple);
        const Data::ZuIdentifier record = ZuBuilder().vip(s.vip).blue(s.blue).netBar(s.netBar);
        row.updateIcons(record, s.simple);
        CWWidgetZuIdentifier& fresh = *new CWWidgetZuIdentifier(&host);
        fresh.move(0, 30);
        fresh.resize(row.size());
        // isVisible() is part of the comparison and needs a visible parent row, and a child added
        // to a shown host starts hidden.
        fresh.show();
        fresh.updateIcons(record, s.simple);
        EXPECT_EQ(shownBy(row), shownBy(fresh));
        EXPECT_EQ(row.usedWidth(), fresh.usedWidth());
        // Hidden leftovers count too, because findChildren does not look at visibility.
        EXPECT_EQ(row.findChildren<QClickableLabel*>().size(), int(row.labels().size())) << "no stray labels";
        // Deleted at once, so the fresh rows do not pile up in the host.
        delete &fresh;
    }
}

TEST_F(BadgeRow, AClickWaitingOnABadgeThatARebuildReplacesOpensNoPage)
{
    QSignalSpy pages(UISignals::instance(), SIGNAL(showPrivilegePageSig(int)));
    row.updateIcons(ZuBuilder().vip(2).blue(2), false);
    window_test::settle();
    QWidget* blue = row.labels()[1];
    window_test::clickAt(&host, window_test::inWindow(blue, blue->rect().center()));
    // The friends list refreshes within the double-click interval: a net-bar badge is there now.
    row.updateIcons(ZuBuilder().vip(2).netBar(1), false);
    // A signal that must not come cannot be polled for, so the test waits until the delayed click
    // would surely have been reported.
    QTest::qWait(QApplication::doubleClickInterval() + 200);
    EXPECT_EQ(pages.count(), 0);

    // The same badge kept at its place keeps the click.
    QWidget* vip = row.labels()[0];
    window_test::clickAt(&host, window_test::inWindow(vip, vip->rect().center()));
    // The level changes from V2 to V3, but the VIP badge stays first in the row, so the waiting
    // click still opens page 0.
    row.updateIcons(ZuBuilder().vip(3).netBar(1), false);
    ASSERT_TRUE(chrome_test::waitFor([&] { return pages.count() == 1; }));
    EXPECT_EQ(pages.last().at(0).toInt(), 0);
}

} // namespace
