/*
 * Checks the overlay that presents an artifact's picture in a two second animation. showReward
 * prepares the animations, or gives them zero length when there is nothing to show. Starting the
 * group is a separate step that makes the overlay visible and loads the shine. The tests move the
 * group with setCurrentTime instead of waiting, then read the icon's place, the background's alpha
 * and the shine at that moment. The fixture holds the host window, the overlay as its child, and
 * the artifact most tests show.
 */
#include "UI/Toolkit/CWAnimatedProductReward.h"
#include "UI/Toolkit/FlashView.h"

#include "DataResLoader/GameDataRecords.h"
#include "Products/Artifact.h"
#include "Products/HeroProduct.h"
#include "Products/IconProduct.h"

#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <gtest/gtest.h>

namespace {

// Only the large picture varies: an empty name makes an artifact that has nothing to show.
ArtifactInfo artifactRecord(const std::string& large)
{
    ArtifactInfo record;
    record.id = "501";
    record.name = L"relic";
    record.type = "1";
    record.order = "1";
    record.small = "small.png";
    record.large = large;
    return record;
}

struct RewardFixture : ::testing::Test
{
    RewardFixture()
    {
        host.resize(1280, 730);
        reward = new CWAnimatedProductReward(&host);
        host.show();
    }
    QParallelAnimationGroup* group() { return reward->animationGroup(); }
    // Zero length in both animations and in the group means that no part of an earlier show is
    // left to run.
    void expectNoShow(const char* what)
    {
        EXPECT_EQ(reward->alphaAnimation()->duration(), 0) << what;
        EXPECT_EQ(reward->slideAnimation()->duration(), 0) << what;
        EXPECT_EQ(group()->duration(), 0) << what;
        EXPECT_FALSE(reward->isVisible()) << what;
    }

    QWidget host;
    CWAnimatedProductReward* reward = nullptr;
    // The record must stay declared before the artifact, because members are built in this order
    // and the artifact is built from the record.
    ArtifactInfo relicRecord = artifactRecord("sword.png");
    Artifact relic{relicRecord};
};

TEST_F(RewardFixture, StartsHiddenWithItsLayout)
{
    EXPECT_FALSE(reward->isVisible());
    EXPECT_EQ(reward->size(), QSize(1280, 730));
    EXPECT_EQ(reward->background()->objectName(), "bg");
    EXPECT_EQ(reward->icon()->objectName(), "icon");
    EXPECT_EQ(reward->shine()->objectName(), "shineFlash");
    EXPECT_EQ(reward->shine()->geometry(), QRect(377, 65, 600, 600));
    // Stacking: background, shine, icon.
    const QObjectList children = reward->children();
    EXPECT_LT(children.indexOf(reward->background()), children.indexOf(reward->shine()));
    EXPECT_LT(children.indexOf(reward->shine()), children.indexOf(reward->icon()));
    EXPECT_EQ(reward->windowTitle(), "CWAnimatedProductReward");
}

TEST_F(RewardFixture, OnlyAnArtifactWithAPictureHasAShow)
{
    HeroRelatedInfo heroRecord;
    heroRecord.id = "1";
    HeroProduct hero(heroRecord);
    AccountIconInfo iconRecord;
    iconRecord.id = "7";
    iconRecord.path = "icon.png";
    IconProduct icon(iconRecord);
    ArtifactInfo bareRecord = artifactRecord("");
    Artifact bare(bareRecord);

    // A valid artifact goes first, so the zero durations prove that the second call took back a
    // prepared show and are not just the starting state.
    reward->showReward(&relic);
    reward->showReward(nullptr);
    expectNoShow("no product");
    for (const std::pair<const IProduct*, const char*>& p :
         {std::make_pair<const IProduct*, const char*>(&hero, "hero"), {&icon, "icon"}, {&bare, "no picture"}}) {
        reward->showReward(&relic);
        reward->showReward(p.first);
        expectNoShow(p.second);
    }

    reward->showReward(&relic);
    EXPECT_EQ(reward->alphaAnimation()->duration(), 2000);
    EXPECT_EQ(reward->slideAnimation()->duration(), 2000);
    EXPECT_EQ(group()->duration(), 2000);
    // Preparing is not starting: the picture and the durations are set, but the overlay stays
    // hidden with an icon of no size until the group is started.
    EXPECT_FALSE(reward->isVisible());
    EXPECT_EQ(reward->icon()->styleSheet(), "border-image: url(\":/newRes/game_data/relic/sword.png\");");
    EXPECT_EQ(reward->icon()->size(), QSize(0, 0));
    EXPECT_EQ(group()->state(), QAbstractAnimation::Stopped);
}

TEST_F(RewardFixture, TheShowRunsTwoSecondsAndResets)
{
    reward->showReward(&relic);
    EXPECT_TRUE(reward->findChildren<FlashView*>().isEmpty()) << "a web page before the first show";
    group()->start();
    EXPECT_TRUE(reward->isVisible());
    EXPECT_TRUE(reward->isShineShown());
    EXPECT_TRUE(reward->shine()->isVisibleTo(reward));
    // Made late, it still stacks between the background and the icon.
    const QObjectList children = reward->children();
    EXPECT_LT(children.indexOf(reward->background()), children.indexOf(reward->shine()));
    EXPECT_LT(children.indexOf(reward->shine()), children.indexOf(reward->icon()));
    EXPECT_EQ(reward->shine()->flashPath(), "/Resource/swf/guang.swf");

    group()->setCurrentTime(140);
    // The background fades from 0 to 178 over the first 280 ms, so at 140 ms it is about half, 89.
    // One step either way is allowed for rounding.
    EXPECT_NEAR(reward->bgAlpha(), 89, 1);
    group()->setCurrentTime(280);
    EXPECT_EQ(reward->bgAlpha(), 178);
    EXPECT_EQ(reward->background()->styleSheet(), "#bg { background-color: rgba(0,0,0,178);}");
    // The icon starts without size at the middle of the shine: 377 + 300 = 677 and 65 + 300 = 365.
    EXPECT_EQ(reward->icon()->geometry(), QRect(677, 365, 0, 0));

    struct Step
    {
        int ms;
        QRect icon;
        int alpha;
    };
    // The icon grows around that middle until 550 ms and then holds its 256 x 173 at 1600 ms, with
    // the alpha staying at 178 and the shine on throughout.
    const Step steps[] = {
        {300, QRect(651, 348, 51, 34), 178},  {550, QRect(549, 278, 256, 173), 178},
        {1600, QRect(549, 278, 256, 173), 178},
    };
    for (const Step& s : steps) {
        group()->setCurrentTime(s.ms);
        EXPECT_EQ(reward->icon()->geometry(), s.icon) << s.ms;
        EXPECT_EQ(reward->slideAnchor(), s.icon) << s.ms;
        EXPECT_EQ(reward->bgAlpha(), s.alpha) << s.ms;
        EXPECT_TRUE(reward->isShineShown()) << s.ms;
    }
    group()->setCurrentTime(1699);
    EXPECT_TRUE(reward->isShineShown());
    EXPECT_EQ(reward->shine()->flashPath(), "/Resource/swf/guang.swf");

    // The first write at 1700 ms or later takes the shine away.
    group()->setCurrentTime(1700);
    // The icon is now half as large again, 384 for 256, and still centred: 485 + 192 = 677.
    EXPECT_EQ(reward->icon()->geometry(), QRect(485, 235, 384, 259));
    EXPECT_FALSE(reward->isShineShown());
    EXPECT_FALSE(reward->shine()->isVisibleTo(reward));
    EXPECT_EQ(reward->shine()->flashPath(), "unkown");
    group()->setCurrentTime(1850);
    // 1850 ms is halfway between 1700 and 2000, where the alpha runs back from 178 to 0, hence 89
    // again.
    EXPECT_NEAR(reward->bgAlpha(), 89, 1);
    EXPECT_FALSE(reward->isShineShown());

    // The end resets everything and hides the overlay.
    group()->setCurrentTime(2000);
    EXPECT_EQ(group()->state(), QAbstractAnimation::Stopped);
    EXPECT_FALSE(reward->isVisible());
    // The overlay itself is hidden by now, so isVisible() would be false for its children anyway.
    // isVisibleTo shows that each child was hidden too.
    EXPECT_FALSE(reward->icon()->isVisibleTo(reward));
    EXPECT_EQ(reward->icon()->size(), QSize(0, 0));
    EXPECT_FALSE(reward->background()->isVisibleTo(reward));
    EXPECT_EQ(reward->background()->styleSheet(), "#bg { background-color: rgba(0,0,0,0);}");
}

TEST_F(RewardFixture, EachStartReloadsTheShine)
{
    // Prepared once and started twice, so the second run must bring back the shine that the first
    // took away without another showReward.
    reward->showReward(&relic);
    for (int run = 0; run < 2; ++run) {
        group()->start();
        EXPECT_TRUE(reward->isShineShown()) << run;
        EXPECT_EQ(reward->shine()->flashPath(), "/Resource/swf/guang.swf") << run;
        EXPECT_FALSE(reward->shine()->isLoaded()) << run; // no movie reports ready here
        // 1800 ms is past the point where the shine goes but before the end, so stop() ends the
        // show early and must still hide the overlay.
        group()->setCurrentTime(1800);
        EXPECT_FALSE(reward->isShineShown()) << run;
        group()->stop();
        EXPECT_FALSE(reward->isVisible()) << run;
    }
    // Deleting the overlay mid-show is safe.
    group()->start();
    group()->setCurrentTime(500);
    // A deleted child removes itself from its parent, so the host does not delete it a second time
    // when the fixture ends.
    delete reward;
    reward = nullptr;
}

} // namespace
