/*
 * Tests the post-match reward card and the small fun-stat card it contains. The fixture makes one
 * card, each test hosts it in a window, and fill() gives it a player, a match and a hero. Clicks
 * and mouse moves on child widgets then have to show up as changed visibility, as signals, or as
 * entries in the list of recorded calls kept by the shared fixture. The last test uses a fun-stat
 * card without its parent to pin down the messages that drive the tip.
 */
#include "UI/Toolkit/QClickableLabel2.h"
#include "UI/Toolkit/Badges/CWWidgetUserIdentifier.h"
#include "UI/MatchStats/CWWidgetFunStatCard.h"
#include "UI/MatchStats/CWWidgetRewardCard.h"
#include "UI/Toolkit/CWFlickeringBackground.h"
#include "UI/Toolkit/QClickableLabel.h"

#include "Data/ChatStructure.h"
#include "DataPool/LogicState.h"
#include "MatchStatsTestSupport.h"

#include <QCursor>
#include <QLabel>

namespace {

using matchstatstest::MatchStatsFixture;

class RewardCard : public MatchStatsFixture
{
protected:
    void SetUp() override
    {
        MatchStatsFixture::SetUp();
        card = new CWWidgetRewardCard();
        card->move(0, 0);
    }
    // A player of this match: nickname, account id, match id.
    void fill(const std::string& id, const std::string& match, bool praiseSuppressed = false)
    {
        card->setIdentifierInfo(UserIdentifierInfo().setNickname("Rook").setFlag0(true));
        card->matchId = match;
        card->setPlayer(id, praiseSuppressed, false);
        card->setHero("Hero_Foo", "3");
    }
    QWidget* part(const char* name) { return card->child(name); }

    CWWidgetRewardCard* card = nullptr;
};

TEST_F(RewardCard, ThreeLooks)
{
    struct Case
    {
        const char* name;
        bool self;
        bool firstTeam;
        bool flicker;
        const char* nickname;
        const char* text;
    };
    // The first case sets both flags to show that the own look wins over the team look.
    const Case cases[] = {
        {"self, also in the first team", true, true, true, "#1d0100", "#502c12"},
        {"first team", false, true, false, "#b9916b", "#82634a"},
        {"second team", false, false, false, "#adb0bd", "#7d7e89"},
    };
    host(card);
    for (const Case& c : cases) {
        // firstTeam is a plain field, so writing it repaints nothing. It has to be set before
        // setSelf, whose call brings the new look.
        card->firstTeam = c.firstTeam;
        card->setSelf(c.self);
        EXPECT_EQ(part("wgtBg")->isVisible(), c.flicker) << c.name;
        EXPECT_EQ(part("lblMask")->isVisible(), !c.flicker) << c.name;
        EXPECT_TRUE(card->nicknameStyleSheet().contains(c.nickname)) << c.name;
        EXPECT_TRUE(part("labelHero")->styleSheet().contains(c.text)) << c.name;
        EXPECT_TRUE(part("lblLevel")->styleSheet().contains(c.text)) << c.name;
    }
}

TEST_F(RewardCard, OwnCardHidesPraiseAndReportAndTheAddButtonFollowsTheFriendList)
{
    // The friend list is keyed by account id, and the relation must be there before setPlayer
    // decides about the add button.
    DataPool::LogicState::chatState_->users["2003"].relation = Data::UserBasicInfo::RelationBuddy;
    host(card);
    card->setPlayer(ownId(), false, false);
    EXPECT_FALSE(part("btnPraise")->isVisible());
    EXPECT_FALSE(part("btnWarning")->isVisible());
    EXPECT_TRUE(part("btnAdd")->isVisible()) << "the own account is no entry of the friend list here";
    card->setPlayer("2003", false, false);
    EXPECT_FALSE(part("btnAdd")->isVisible());
    EXPECT_TRUE(part("btnPraise")->isVisible());
    EXPECT_TRUE(part("btnWarning")->isVisible());
    // With both flags set, praise and report are hidden although 2004 is not the own account,
    // while the add button stays because 2004 is no friend.
    card->setPlayer("2004", true, true);
    EXPECT_TRUE(part("btnAdd")->isVisible());
    EXPECT_FALSE(part("btnPraise")->isVisible());
    EXPECT_FALSE(part("btnWarning")->isVisible());
}

TEST_F(RewardCard, PraiseHidesItsButtonAndSendsOnlyWithBothIds)
{
    host(card);
    fill("2004", "555");
    click(part("btnPraise"));
    EXPECT_FALSE(part("btnPraise")->isVisible());
    // The ids are match, own account and praised player, in this order.
    EXPECT_EQ(spies->seen, std::vector<std::string>{"praise(555,1001,2004)"});

    spies->seen.clear();
    // Without a match id the click still hides the button, so the player sees the usual response,
    // but no praise is sent.
    fill("2004", "");
    ASSERT_TRUE(part("btnPraise")->isVisible()) << "setPlayer shows it again";
    click(part("btnPraise"));
    EXPECT_FALSE(part("btnPraise")->isVisible());
    EXPECT_TRUE(spies->seen.empty());
}

TEST_F(RewardCard, AddFriendReportAndProfileGoOutWithTheNickname)
{
    host(card);
    fill("2004", "555");
    std::vector<std::pair<std::string, std::string>> reports;
    QObject::connect(card, &CWWidgetRewardCard::reportSig,
        [&](const std::string& name, const std::string& hero) { reports.emplace_back(name, hero); });
    click(part("btnAdd"));
    EXPECT_FALSE(part("btnAdd")->isVisible());
    click(part("btnWarning"));
    EXPECT_EQ(reports, (std::vector<std::pair<std::string, std::string>>{{"Rook", "Hero_Foo"}}));
    // The point lies near the left edge, where even a short nickname has text under it.
    click(static_cast<CWWidgetUserIdentifier*>(part("identifier"))->form().nickname, QPoint(4, 12));
    click(part("labelAvatar"));
    // The add button, the nickname and the avatar give one entry each. Waiting for three allows
    // for a click that is handled only after a delay.
    ASSERT_TRUE(matchstatstest::waitFor([&] { return spies->seen.size() >= 3; }));
    EXPECT_EQ(spies->seen, (std::vector<std::string>{"addBuddy(Rook)", "showUserInfo(Rook)", "showUserInfo(Rook)"}));
}

TEST_F(RewardCard, HeroAvatarAndStarsFollowTheStore)
{
    host(card);
    card->setHeroName("Foo");
    card->setHero("Hero_Foo", "3");
    EXPECT_EQ(part("labelAvatar")->styleSheet(), "border-image: url(\":/newRes/game_data/prof/foo_S_2.png\")");
    card->setHero("Hero_Nobody", "5");
    // A hero the store does not know clears the picture, so the avatar of the previous hero cannot
    // remain.
    EXPECT_EQ(part("labelAvatar")->styleSheet(), "border-image: url(\"\")");
    const QLabel* hero = static_cast<QLabel*>(part("labelHero"));
    // The level sits right behind the hero name: 99 is where the name starts, then its width in
    // the label's own font and a gap of 5. Measuring it here keeps the test independent of the
    // installed font.
    EXPECT_EQ(part("levelContainer")->pos(), QPoint(99 + hero->fontMetrics().horizontalAdvance("Foo") + 5, 33));
    card->setLevel("12");
    EXPECT_EQ(static_cast<QLabel*>(part("lblLevel"))->text(), "LV 12");
}

TEST_F(RewardCard, FunStatsAndTheSharedTip)
{
    host(card);
    const std::string keys[2] = {"herokills_m", "no_such_key"};
    card->setFunStats(keys);
    EXPECT_EQ(card->funStat(0).title, "Slayer");
    EXPECT_EQ(card->funStat(0).image, "fun/slayer.png");
    // An unknown key leaves title, description and icon empty rather than failing.
    EXPECT_EQ(card->funStat(1).title, "");
    EXPECT_EQ(card->funStat(1).description, "");
    CWWidgetFunStatCard* fs2 = static_cast<CWWidgetFunStatCard*>(part("fs2"));
    EXPECT_TRUE(fs2->icon()->pixmap(Qt::ReturnByValue).isNull());

    CWWidgetFunStatCard* fs1 = static_cast<CWWidgetFunStatCard*>(part("fs1"));
    moveMouse(fs1->icon(), QPoint(20, 20));
    CWWidgetFunStatTips* tip = card->funStatTip();
    ASSERT_TRUE(tip->isVisible());
    EXPECT_EQ(tip->title()->text(), "Slayer");
    EXPECT_EQ(tip->content()->text(), "most kills");
    EXPECT_EQ(tip->pos(), QCursor::pos() + QPoint(2, 2));

    // Both cards share one tip. Going straight from the first to the second must leave it visible,
    // refilled with the empty title and moved to the new cursor position.
    moveMouse(fs2->icon(), QPoint(20, 20));
    EXPECT_TRUE(tip->isVisible());
    EXPECT_EQ(tip->title()->text(), "");
    EXPECT_EQ(tip->pos(), QCursor::pos() + QPoint(2, 2));

    moveMouse(part("labelHero"), QPoint(5, 5));
    EXPECT_FALSE(tip->isVisible());
}

class FunStatCard : public MatchStatsFixture
{
};

TEST_F(FunStatCard, EnterMoveAndLeaveAreKindsOneTwoThree)
{
    QWidget* row = new QWidget();
    row->resize(200, 60);
    CWWidgetFunStatCard* card = new CWWidgetFunStatCard(row);
    card->move(50, 10);
    host(row);
    std::vector<std::pair<int, void*>> seen;
    QObject::connect(card, &CWWidgetFunStatCard::message, [&](int kind, void* who) { seen.emplace_back(kind, who); });
    // Puts the pointer outside the card first, so that the next move is a real enter.
    moveMouse(row, QPoint(5, 5));
    moveMouse(card->icon(), QPoint(10, 10));
    moveMouse(card->icon(), QPoint(20, 20));
    moveMouse(row, QPoint(150, 50));
    // Three moves give four messages, because entering the icon reports both the enter and the
    // move to (10, 10). The second value is the card itself, which lets one receiver serve several
    // cards.
    const std::vector<std::pair<int, void*>> expected = {{1, card}, {2, card}, {2, card}, {3, card}};
    EXPECT_EQ(seen, expected);
    card->setIcon("/no/such/picture.png");
    EXPECT_TRUE(card->icon()->pixmap(Qt::ReturnByValue).isNull());
}

} // namespace
