/*
 * Tests the player rows of the post-match page and the detail page with its player list. The stat
 * card tests go through a holder that makes its inner card when the side is set and passes each
 * value on to it. The detail tests share a record builder with the page, fill the list from it and
 * read back rows, selection and figures. One test compares real screen contents with Qt's own
 * repaint while the highlight band moves, so it needs a visible window. The per-minute and
 * kill-streak rules are checked with tables.
 */
#include "UI/Toolkit/QClickableLabel2.h"
#include "UI/Toolkit/Badges/CWWidgetUserIdentifier.h"
#include "UI/MatchStats/CWWidgetBattleDetail.h"
#include "UI/MatchStats/CWWidgetStatCard.h"
#include "UI/Toolkit/CWFlickeringBackground.h"

#include "MatchStatsTestSupport.h"
#include "../Toolkit/StyleSheetShape.h"
#include "Products/IProduct.h"
#include "Products/StoreDataService.h"
#include "lobby/View/WindowTestSupport.h"
#include "support/ResourcePacks.h"

#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPropertyAnimation>
#include <QScreen>
#include <QListWidget>
#include <QPixmap>
#include <QRegularExpression>

#include <map>
#include <set>

namespace {

using matchstatstest::MatchStatsFixture;
using matchstatstest::RecordBuilder;

class StatCards : public MatchStatsFixture
{
};

TEST_F(StatCards, SideTwoMakesNoCardAndEveryCallIsANoOp)
{
    CWWidgetStatCard holder;
    holder.setSide(2);
    // Side 2 is out of range, so no card exists and the setters below have nothing to forward to.
    // They must return quietly, and must not create a card late.
    EXPECT_EQ(holder.card(), nullptr);
    holder.setSelf(true);
    holder.setItems({"a"});
    holder.setBattleScore(1, 2, 3, "4");
    EXPECT_TRUE(holder.findChildren<QWidget*>().isEmpty());
}

TEST_F(StatCards, ScoreGoldAndLooks)
{
    CWWidgetStatCard holder;
    holder.setSide(0);
    // Side 0 gives the left-hand card; any other type would make the cast return null.
    auto* card = dynamic_cast<CWWidgetLeftStatCard*>(holder.card());
    ASSERT_NE(card, nullptr);
    holder.setBattleScore(12, 3, 7, "15200");
    EXPECT_EQ(static_cast<QLabel*>(card->child("achievement"))->text(), "12/3/7");
    EXPECT_EQ(static_cast<QLabel*>(card->child("gold"))->text(), "15200");

    struct Case
    {
        bool self;
        bool firstTeam;
        const char* nickname;
        const char* gold;
        const char* score;
    };
    // The second team is the case where gold and score differ: its gold takes the nickname's
    // colour, its score a darker one. The other two looks use one colour for both.
    for (const Case& c : {Case{true, false, "#1d0100", "#502c12", "#502c12"}, Case{false, true, "#b9916b", "#82634a", "#82634a"},
             Case{false, false, "#adb0bd", "#adb0bd", "#7d7e89"}}) {
        // The team is set first, so the look applied by setSelf is built from the current value.
        holder.setFirstTeam(c.firstTeam);
        holder.setSelf(c.self);
        EXPECT_TRUE(card->nicknameStyleSheet().contains(c.nickname)) << c.nickname;
        EXPECT_TRUE(card->child("gold")->styleSheet().contains(c.gold)) << c.nickname;
        EXPECT_TRUE(card->child("achievement")->styleSheet().contains(c.score)) << c.nickname;
        EXPECT_EQ(card->child("wgtBg")->isVisibleTo(card), c.self);
    }
}

TEST_F(StatCards, ItemSlotsTakeAtMostSixAndKeepTheRest)
{
    CWWidgetStatCard holder;
    holder.setSide(0);
    auto* card = dynamic_cast<CWWidgetLeftStatCard*>(holder.card());
    // Marks the six slots with tiny pixmaps. Their pixels are never read: the 4x4 size and the
    // cache key are enough to tell whether a slot was replaced.
    for (int i = 0; i < 6; ++i)
        card->itemLabel(i)->setPixmap(QPixmap(4, 4));
    const qint64 marked = card->itemLabel(4)->pixmap(Qt::ReturnByValue).cacheKey();
    // Empty keys load the default picture; a key without a texture leaves its slot as it was.
    holder.setItems({"", "", "no_such_item"});
    EXPECT_NE(card->itemLabel(0)->pixmap(Qt::ReturnByValue).cacheKey(), marked);
    EXPECT_EQ(card->itemLabel(0)->pixmap(Qt::ReturnByValue).size(), card->itemLabel(1)->pixmap(Qt::ReturnByValue).size());
    EXPECT_EQ(card->itemLabel(2)->pixmap(Qt::ReturnByValue).size(), QSize(4, 4));
    EXPECT_EQ(card->itemLabel(4)->pixmap(Qt::ReturnByValue).cacheKey(), marked);
    // Eight keys are two more than there are slots. The surplus is ignored, and slot 5, still
    // marked until now, gets the default picture.
    holder.setItems(std::vector<std::string>(8, ""));
    EXPECT_EQ(card->itemLabel(5)->pixmap(Qt::ReturnByValue).size(), card->itemLabel(0)->pixmap(Qt::ReturnByValue).size());
}

TEST_F(StatCards, ClicksOpenTheProfileOnlyWhenClickable)
{
    CWWidgetStatCard* holder = new CWWidgetStatCard();
    holder->setSide(0);
    holder->resize(586, 62);
    host(holder);
    auto* card = dynamic_cast<CWStatCardBase*>(holder->card());
    holder->setIdentifierInfo(UserIdentifierInfo().setNickname("Rook"));
    EXPECT_TRUE(card->isClickable());
    click(static_cast<CWWidgetUserIdentifier*>(card->child("identifier"))->form().nickname, QPoint(4, 12));
    EXPECT_EQ(spies->seen, std::vector<std::string>{"showUserInfo(Rook)"});
    holder->setClickable(false);
    click(static_cast<CWWidgetUserIdentifier*>(card->child("identifier"))->form().nickname, QPoint(4, 12));
    click(card->child("avatarLabel"));
    // Waits past the double-click interval, so a click that was only delayed would have been
    // recorded by now. The one entry left is from before setClickable(false).
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    EXPECT_EQ(spies->seen.size(), 1u);
}

// A player's avatar is the badge his hero's data names: whatever that holds, the avatar's sheet
// keeps its one declaration and names no picture outside the packs.
TEST_F(StatCards, AvatarFromHostileHeroDataStaysOneUrlInThePacks)
{
    CWWidgetStatCard holder;
    holder.setSide(0);
    auto* card = dynamic_cast<CWWidgetLeftStatCard*>(holder.card());
    ASSERT_NE(card, nullptr);
    IProduct* hero = StoreDataService::getInstance()->findProductByKind("Hero_Foo", ProductTypeHero);
    ASSERT_NE(nullptr, hero);
    // The hero belongs to the shared store, so its badge must be put back for later tests. Doing
    // it in a destructor also covers the early return of a failed ASSERT.
    struct Restore
    {
        IProduct* product;
        std::string badge;
        ~Restore() { product->setAttribute("Proficiency", badge); }
    } restore{hero, hero->getAttribute("Proficiency")};
    holder.setHero("Hero_Foo", "3");
    // The sheet made from the untouched badge is the pattern: with any other key, what remains of
    // the sheet apart from the picture must stay equal to it.
    const sheettest::SheetShape own = sheettest::sheetShape(card->child("avatarLabel")->styleSheet());
    EXPECT_EQ(QStringList{":/newRes/game_data/prof/foo_S_2.png"}, own.urls);
    for (const QString& key : sheettest::hostilePictureKeys()) {
        hero->setAttribute("Proficiency", key.toStdString());
        // The card must be given the hero again, because the changed attribute is read when the
        // sheet is built.
        holder.setHero("Hero_Foo", "3");
        const sheettest::SheetShape shape = sheettest::sheetShape(card->child("avatarLabel")->styleSheet());
        EXPECT_EQ(own.skeleton, shape.skeleton) << key.toStdString();
        ASSERT_EQ(1, shape.urls.size()) << key.toStdString();
        EXPECT_TRUE(sheettest::insidePacks(shape.urls.front())) << key.toStdString();
    }
}

// The own row, its band sweeping: what the window shows is what Qt paints, and the row's clicks
// still reach the profile.
TEST_F(StatCards, OwnRowSweepingShowsWhatQtPaintsAndTakesClicks)
{
    CWWidgetStatCard* holder = new CWWidgetStatCard();
    holder->setSide(0);
    holder->resize(604, 62);
    host(holder, QSize(700, 120));
    auto* card = dynamic_cast<CWStatCardBase*>(holder->card());
    holder->setIdentifierInfo(UserIdentifierInfo().setNickname("Rook"));
    holder->setBattleScore(12, 3, 7, "15200");
    holder->setSelf(true);
    auto* band = static_cast<CWFlickeringBackground*>(card->child("wgtBg"));
    // A short sweep, so that a whole one has passed soon.
    band->setDuration(400);
    band->start();
    std::set<int> places;
    // Lets the band run until three quarters of its places were seen, since a busy machine may
    // skip some frames. With 40 places, 30 would do.
    ASSERT_TRUE(matchstatstest::waitFor([&] {
        places.insert(band->band()->x());
        return int(places.size()) >= band->frameCount() * 3 / 4;
    }, 5000)) << places.size() << " of " << band->frameCount() << " places seen";
    // Cuts the row out of the window, so that nothing outside it can affect the comparison.
    const QRect row(window_test::inWindow(band, QPoint()), band->size());
    const auto shown = [&] {
        // Grabs the pixels from the screen instead of rendering the widget, because a render would
        // show what Qt would paint and not what is displayed.
        return QGuiApplication::primaryScreen()->grabWindow(window.winId()).toImage().copy(row);
    };
    // The screen at each place of the band over the next sweep, then Qt's repaint at each place.
    std::map<int, QImage> frames;
    matchstatstest::waitFor([&] {
        // The map keeps the first picture for each position; later visits to the same place do not
        // replace it.
        frames.emplace(band->band()->x(), shown());
        return int(frames.size()) >= band->frameCount();
    }, 2000);
    EXPECT_GE(int(frames.size()), band->frameCount() * 3 / 4);
    // Clicks while the band is still moving, which is the state in which it could swallow the
    // mouse.
    click(static_cast<CWWidgetUserIdentifier*>(card->child("identifier"))->form().nickname, QPoint(4, 12));
    EXPECT_EQ(spies->seen, std::vector<std::string>{"showUserInfo(Rook)"});
    // From here the test moves the band itself, so the animation must no longer change its
    // position.
    band->stop(true);
    for (const auto& [x, image] : frames) {
        band->band()->move(x, 0);
        // repaint() paints at once, unlike update(), so the grab that follows shows the band at x.
        window.repaint();
        EXPECT_TRUE(image == shown()) << "the row differs from Qt's repaint with the band at " << x;
    }
}

class BattleDetail : public MatchStatsFixture
{
protected:
    void SetUp() override
    {
        MatchStatsFixture::SetUp();
        page = new CWWidgetBattleDetail();
        host(page);
        // The page keeps working on the builder's record, so what a test changes in the builder
        // afterwards is seen by the page. The builder must therefore live as long as the page is
        // used.
        page->setMatchRecord(&builder.get());
    }
    // Reads the nicknames from the row widgets from top to bottom; each list item must have such a
    // widget set.
    std::vector<std::string> rows()
    {
        std::vector<std::string> out;
        for (int i = 0; i < page->playerList()->count(); ++i)
            out.push_back(static_cast<CWWidgetBattleDetailListItem*>(page->playerList()->itemWidget(page->playerList()->item(i)))
                              ->nickname);
        return out;
    }
    RecordBuilder builder;
    CWWidgetBattleDetail* page = nullptr;
};

TEST_F(BattleDetail, RowsInSlotOrderOnceUntilCleared)
{
    builder.local(6).emptySeat(4).emptySeat(9);
    page->fillPlayerList();
    // The second call must add nothing: a filled list stays as it is until clearPlayerList().
    page->fillPlayerList();
    EXPECT_EQ(rows(), (std::vector<std::string>{"p0", "p1", "p2", "p3", "p5", "p6", "p7", "p8"}));
    // The local player sits in slot 6 but in row 5, because the empty slot 4 before him has no
    // row.
    EXPECT_EQ(page->playerList()->currentRow(), 5);
    EXPECT_EQ(static_cast<QLabel*>(page->child("labelLevel"))->text(), "Lv 12");
    page->clearPlayerList();
    EXPECT_EQ(page->playerList()->count(), 0);
}

// The panels' icons are composed from their index: each names a picture the packs hold, or the
// title shows beside a blank square.
TEST_F(BattleDetail, PanelIconsNamePicturesThePacksHold)
{
    // Without the packs each picture would load as null, whether its name is right or wrong.
    ASSERT_TRUE(testsupport::registerResourcePacks());
    const QRegularExpression url(QStringLiteral("url\\((:/newLauncher/matchStats/[^)]+)\\)"));
    int icons = 0;
    for (QWidget* w : page->findChildren<QWidget*>()) {
        const QRegularExpressionMatch m = url.match(w->styleSheet());
        if (!m.hasMatch())
            continue;
        ++icons;
        EXPECT_FALSE(QPixmap(m.captured(1)).isNull()) << m.captured(1).toStdString();
    }
    // The exact count keeps the loop from passing when no style sheet matches the pattern.
    EXPECT_EQ(icons, 3);
}

TEST_F(BattleDetail, UnknownLocalNameSelectsRowZeroAndAClickShowsItsPlayer)
{
    builder.get().localPlayerName = "nobody";
    builder.emptySeat(0);
    builder.player(1).heroKills = "11";
    builder.player(3).heroKills = "33";
    page->fillPlayerList();
    EXPECT_EQ(page->playerList()->currentRow(), 0);
    // Slot 0 is empty, so row 0 is the player of slot 1 with his 11 kills. Rows and slots are
    // shifted by one here, which is why the third row below belongs to slot 3.
    EXPECT_EQ(page->value("herokills"), "11");
    // A click on the third row (slot 3) shows that player and moves the selection.
    QListWidgetItem* third = page->playerList()->item(2);
    // visualItemRect() gives viewport coordinates, so the click has to go to the viewport and not
    // to the list itself.
    click(page->playerList()->viewport(), page->playerList()->visualItemRect(third).center());
    EXPECT_EQ(page->playerList()->currentRow(), 2);
    EXPECT_EQ(page->value("herokills"), "33");
    auto* first = static_cast<CWWidgetBattleDetailListItem*>(page->playerList()->itemWidget(page->playerList()->item(0)));
    EXPECT_TRUE(first->child("lblMask")->isVisibleTo(first)) << "the previous row is unmarked";
}

TEST_F(BattleDetail, PerMinuteValues)
{
    struct Case
    {
        const char* duration;
        const char* figure;
        const char* shown;
    };
    // The result is figure * 60 / seconds, cut to a whole number: 1234 * 60 / 600 = 123.4 shows
    // 123. A duration of 0 or an empty one gives 0 instead of a division by zero. The duration may
    // have a tail, "600s" counting as 600, but a figure such as "12abc" is 0 as a whole. The last
    // case would overflow 32 bits if multiplied by 60 in that width.
    const Case cases[] = {{"0", "1234", "0"}, {"", "1234", "0"}, {"600", "1234", "123"}, {"600", "12abc", "0"},
        {"600s", "600", "60"}, {"60", "2147483647", "2147483647"}};
    for (const Case& c : cases) {
        builder.get().timePlayed = c.duration;
        EXPECT_EQ(page->goldPerMinute(c.figure), c.shown) << c.duration << " " << c.figure;
        EXPECT_EQ(page->expPerMinute(c.figure), c.shown) << c.duration << " " << c.figure;
    }
}

// A counter is skipped only if its text is "0". An empty text therefore counts as a streak, which
// the third case pins down with 15.
TEST(KillStreak, LongestCounterThatIsNotZero)
{
    struct Case
    {
        const char* name;
        std::vector<std::pair<std::string Data::MatchPlayerStat::*, const char*>> counters;
        int expected;
    };
    const Case cases[] = {
        {"all zero", {}, 0},
        {"3 and 5", {{&Data::MatchPlayerStat::ks3, "2"}, {&Data::MatchPlayerStat::ks5, "1"}}, 5},
        {"an empty 15", {{&Data::MatchPlayerStat::ks15, ""}}, 15},
    };
    for (const Case& c : cases) {
        Data::MatchPlayerStat e;
        // Sets the nine counters to "0" first, since one left empty would count as a streak and
        // spoil the other cases.
        for (std::string* f : {&e.ks3, &e.ks4, &e.ks5, &e.ks6, &e.ks7, &e.ks8, &e.ks9, &e.ks10, &e.ks15})
            *f = "0";
        for (const auto& counter : c.counters)
            e.*counter.first = counter.second;
        EXPECT_EQ(maxKillStreak(e), c.expected) << c.name;
    }
}

TEST_F(BattleDetail, RowWithoutHeroKeepsItsNameButTakesTheLevel)
{
    CWWidgetBattleDetailListItem row;
    row.setPlayer("Hero_Nobody", "x", "7", "Rook");
    // An unknown hero leaves the label with the text it was created with, while level, nickname
    // and the emptied avatar are still applied.
    EXPECT_EQ(static_cast<QLabel*>(row.child("heroName"))->text(), "TextLabel");
    EXPECT_EQ(static_cast<QLabel*>(row.child("level"))->text(), "Lv 7");
    EXPECT_EQ(row.child("avatar")->styleSheet(), "border-image: url(\"\")");
    EXPECT_EQ(row.nickname, "Rook");
    row.setSelected(true);
    // Selecting a selected row again must not toggle it back.
    row.setSelected(true);
    EXPECT_TRUE(row.child("wgtBg")->isVisibleTo(&row));
    EXPECT_FALSE(row.child("lblMask")->isVisibleTo(&row));
}

} // namespace
