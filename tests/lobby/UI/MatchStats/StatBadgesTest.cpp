// The identity badge on the post-match cards and the detail page as a player sees it: the rank
// medal hidden, the nickname in the colour and 16 px font of the card's look, and a click on the
// nickname opening the player's profile.
#include "UI/Toolkit/Badges/CWWidgetUserIdentifier.h"
#include "UI/MatchStats/CWWidgetBattleDetail.h"
#include "UI/MatchStats/CWWidgetRewardCard.h"
#include "UI/MatchStats/CWWidgetStatCard.h"
#include "UI/Toolkit/QClickableLabel2.h"

#include "MatchStatsTestSupport.h"

#include <QLabel>

namespace {

using matchstatstest::MatchStatsFixture;

// One look of a card and the nickname colour it must give. In the table below "self" also sets
// firstTeam, because the own look has to win over the team look.
struct Look
{
    const char* name;
    bool self;
    bool firstTeam;
    const char* colour;
};
const Look kLooks[] = {
    {"self", true, true, "#1d0100"},
    {"first team", false, true, "#b9916b"},
    {"second team", false, false, "#adb0bd"},
};

// The cast is unchecked, so the caller must pass the badge itself and not the card around it.
const CWWidgetUserIdentifier::Form& badgeOf(QWidget* identifier)
{
    return static_cast<CWWidgetUserIdentifier*>(identifier)->form();
}

// What the badge shows: the nickname's own style and whether the medal can be seen.
void expectBadge(QWidget* identifier, const char* colour, const std::string& why)
{
    const CWWidgetUserIdentifier::Form& badge = badgeOf(identifier);
    // Spaces are removed so that "color: #1d0100" and "color:#1d0100" count as the same style.
    const QString sheet = badge.nickname->styleSheet().remove(' ');
    EXPECT_TRUE(sheet.contains(QString("color:") + colour)) << why << ": " << badge.nickname->styleSheet().toStdString();
    EXPECT_TRUE(sheet.contains("16px")) << why;
    EXPECT_FALSE(badge.rank->isVisibleTo(identifier)) << why << ": the medal shows";
    EXPECT_TRUE(badge.nickname->isVisibleTo(identifier)) << why;
}

// Carries a medal level on purpose: without one, a hidden medal would prove nothing.
UserIdentifierInfo ranked(const char* nickname)
{
    return UserIdentifierInfo().setNickname(nickname).setMedalLevel(3).setPraiseCount(2).setFlag0(true);
}

class StatBadges : public MatchStatsFixture
{
};

TEST_F(StatBadges, RewardCardShowsTheLookOfItsNicknameWithoutMedal)
{
    auto* card = new CWWidgetRewardCard();
    host(card);
    for (const Look& look : kLooks) {
        card->firstTeam = look.firstTeam;
        card->setSelf(look.self);
        // The badge is filled after the look is chosen, so new player data must not bring back the
        // badge's own colour, font or medal.
        card->setIdentifierInfo(ranked("Rook"));
        expectBadge(card->child("identifier"), look.colour, look.name);
    }
}

TEST_F(StatBadges, StatCardShowsTheLookOfItsNicknameWithoutMedal)
{
    auto* holder = new CWWidgetStatCard();
    // The holder creates its inner card here; card() is usable only after a valid side was set.
    holder->setSide(0);
    holder->resize(586, 62);
    host(holder);
    auto* card = dynamic_cast<CWStatCardBase*>(holder->card());
    ASSERT_NE(card, nullptr);
    for (const Look& look : kLooks) {
        holder->setFirstTeam(look.firstTeam);
        holder->setSelf(look.self);
        holder->setIdentifierInfo(ranked("Rook"));
        expectBadge(card->child("identifier"), look.colour, look.name);
    }
}

TEST_F(StatBadges, DetailPageShowsItsNicknameStyleWithoutMedal)
{
    matchstatstest::RecordBuilder builder;
    // Each slot gets a rank before the page is filled, so whichever badge is found below has one
    // to hide.
    for (int slot = 0; slot < 10; ++slot)
        builder.player(slot).accountRank = 4;
    auto* page = new CWWidgetBattleDetail();
    host(page);
    page->setMatchRecord(&builder.get());
    page->fillPlayerList();
    // Takes the first badge found on the page, which stands for the others.
    QWidget* identifier = page->findChild<CWWidgetUserIdentifier*>("identifier");
    ASSERT_NE(identifier, nullptr);
    EXPECT_FALSE(badgeOf(identifier).nickname->text().isEmpty());
    expectBadge(identifier, "#b9916b", "detail");
}

// The badge's own click (on the nickname) opens the profile; the rest of its width does not.
TEST_F(StatBadges, TheNicknameOfACardOpensTheProfile)
{
    auto* card = new CWWidgetRewardCard();
    host(card);
    card->setSelf(false);
    card->setIdentifierInfo(ranked("Rook"));
    QWidget* nickname = badgeOf(card->child("identifier")).nickname;
    // Aims at the left end of the label, where the text begins, since a click beside the name does
    // not count.
    click(nickname, QPoint(4, nickname->height() / 2));
    ASSERT_TRUE(matchstatstest::waitFor([&] { return !spies->seen.empty(); }));
    EXPECT_EQ(spies->seen, std::vector<std::string>{"showUserInfo(Rook)"});

    auto* holder = new CWWidgetStatCard();
    holder->setSide(0);
    holder->resize(586, 62);
    holder->move(0, 100);
    holder->setParent(card->parentWidget());
    // Changing the parent hides a widget in Qt, so it has to be shown again before it can be
    // clicked.
    holder->show();
    holder->setIdentifierInfo(UserIdentifierInfo().setNickname("Wren"));
    auto* statCard = dynamic_cast<CWStatCardBase*>(holder->card());
    QWidget* statNickname = badgeOf(statCard->child("identifier")).nickname;
    click(statNickname, QPoint(4, statNickname->height() / 2));
    // The first card's entry is still in the list, so the second click is complete at two entries.
    ASSERT_TRUE(matchstatstest::waitFor([&] { return spies->seen.size() >= 2; }));
    EXPECT_EQ(spies->seen.back(), "showUserInfo(Wren)");
}

} // namespace
