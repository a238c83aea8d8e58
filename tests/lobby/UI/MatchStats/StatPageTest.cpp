/*
 * Drives the match statistics page the way a player does: a test shapes a match record, loads it,
 * clicks the page's buttons and reads back labels, rows, cards and lists. RecordBuilder holds the
 * record and load() hands its address to the page, so a test finishes the record first. The own
 * account's name and the bot difficulty come from shared state in DataPool::LogicState, not from
 * the record, and are also set before loading. Pages are numbered 0 for rewards, 1 for the
 * statistics rows and 2 for the battle detail.
 */
#include "UI/MatchStats/CWDialogReport.h"
#include "UI/MatchStats/CWWidgetBattleDetail.h"
#include "UI/MatchStats/CWWidgetBattleReward.h"
#include "UI/MatchStats/CWWidgetBattleStatPage.h"
#include "UI/MatchStats/CWWidgetRewardCard.h"
#include "UI/MatchStats/CWWidgetStatCard.h"
#include "UI/Toolkit/UITranslation.h"
#include "DataResLoader/GameTexture.h"

#include "Data/ChatStructure.h"
#include "Data/GameServerData.h"
#include "DataPool/LogicState.h"
#include "../../DataResLoader/DdsBuilder.h"
#include "../../DataResLoader/GameDataTestEnv.h"
#include "MatchStatsTestSupport.h"
#include "Msg/Chat.h"

#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QSequentialAnimationGroup>
#include <QTimer>

namespace {

using matchstatstest::MatchStatsFixture;
using matchstatstest::RecordBuilder;

TEST(StatPageTexts, TimeAndModeLabels)
{
    // Seconds come in as text and leave as minutes and seconds: 125 is 2 * 60 + 5, so "02:05".
    // Minutes do not roll over into hours, so 3600 gives "60:00". Empty text stays empty, while
    // text that is no number counts as zero.
    const std::pair<const char*, const char*> times[] = {{"59", "00:59"}, {"600", "10:00"}, {"125", "02:05"},
        {"3600", "60:00"}, {"", ""}, {"abc", "00:00"}};
    for (const auto& t : times)
        EXPECT_EQ(matchTimeText(t.first), t.second) << t.first;
    EXPECT_EQ(gameModeLabel(9), QString::fromUtf8("公共房间"));
    EXPECT_EQ(gameModeLabel(2), QString::fromUtf8("匹配模式"));
    // A mode without a label, and a negative one, give an empty text instead of a fallback name.
    EXPECT_EQ(gameModeLabel(42), "");
    EXPECT_EQ(gameModeLabel(-1), "");
}

class StatPage : public MatchStatsFixture
{
protected:
    void SetUp() override
    {
        MatchStatsFixture::SetUp();
        // The name stands both in the chat state and in the user entry of the own account. It
        // matches slot 7, the slot most own-match tests use; a test with another own slot that
        // depends on the name changes it, as the report test does.
        DataPool::LogicState::chatState_->nickname = "p7";
        DataPool::LogicState::chatState_->users[ownId()].name = "p7";
        page = new CWWidgetBattleStatPage(&window);
        host(page, QSize(1280, 730));
    }
    void load(bool recordView = false)
    {
        // Set on each load, so the view chosen by an earlier load in the same test does not carry
        // over.
        page->setRecordView(recordView);
        page->loadMatchStatistics(&builder.get());
    }
    // The cast is unchecked, so the name must belong to a QLabel.
    QString text(const char* name) { return static_cast<QLabel*>(page->child(name))->text(); }
    // The rows' items come one row per 33 ms tick.
    void showStatisticsAndReveal()
    {
        // Opening the rows starts the item reveal. The wait ends when the first item label of all
        // ten rows holds a 30 by 30 picture, which takes about 10 * 33 = 330 ms.
        click(page->child("statInfoBtn"));
        ASSERT_TRUE(matchstatstest::waitFor([this] {
            for (int i = 0; i < 10; ++i) {
                if (row(i)->itemLabel(0)->pixmap(Qt::ReturnByValue).size() != QSize(30, 30))
                    return false;
            }
            return true;
        }));
    }
    CWStatCardBase* row(int i) { return dynamic_cast<CWStatCardBase*>(page->statCard(i)->card()); }

    RecordBuilder builder;
    CWWidgetBattleStatPage* page = nullptr;
};

TEST_F(StatPage, OwnMatchAtSevenOpensTheRewardPageWithTheOwnTeamFirst)
{
    // Slot 7 lies in the second team, slots 5 to 9, so winner "2" is a win and "1" a loss. The
    // order of the cards must not depend on the result.
    for (const char* winner : {"2", "1"}) {
        // A fresh builder keeps settings of the previous pass out of the record.
        builder = RecordBuilder();
        builder.local(7);
        builder.get().winningTeam = winner;
        load();
        EXPECT_EQ(page->currentPage(), 0);
        EXPECT_EQ(page->isWin(), std::string(winner) == "2") << winner;
        EXPECT_EQ(page->rewardPage()->isWin(), page->isWin());
        EXPECT_EQ(page->rewardPage()->card(0)->nickname(), "p5");
    }
    click(page->child("statInfoBtn"));
    EXPECT_EQ(page->currentPage(), 1);
    // The own team moves to the top, so row i shows slot i + 5: row 0 is p5 and row 4 is p9.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(row(i)->nickname(), "p" + std::to_string(i + 5)) << i;
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE(row(i)->isClickable()) << "own record: every row opens the profile";
    // The reward animation's end after the rows were filled changes nothing.
    row(0)->setHeroName("marked");
    // Jumping to the total duration ends the animation without waiting for it. Had its end filled
    // the rows again, the marker in row 0 would be gone.
    page->rewardPage()->animationGroup()->setCurrentTime(page->rewardPage()->animationGroup()->totalDuration());
    EXPECT_EQ(static_cast<QLabel*>(row(0)->child("hero"))->text(), "marked");
}

TEST_F(StatPage, AnotherPlayersRecordHidesNamesAndOpensOnTheRows)
{
    // The record of p3 (not the own name); the own account plays at slot 6.
    builder.get().localPlayerName = "p3";
    builder.get().localPosition = 3;
    // The record's player and the own account are different people here, so the page has to tell
    // "whose record" (p3) from "who is looking" (slot 6).
    builder.player(6).accountId = ownId();
    // A gap in the seats makes slot index and seat number differ in their usual offset of one.
    builder.emptySeat(1);
    load(true);
    EXPECT_EQ(page->currentPage(), 1);
    EXPECT_FALSE(page->child("battleRewardBtn")->isEnabled());
    EXPECT_TRUE(static_cast<QRadioButton*>(page->child("statInfoBtn"))->isChecked());
    // Numbered by place among the taken seats, the two kept names counted too.
    const std::vector<std::string> expected = {"继承者1", "", "继承者2", "p3", "继承者4", "继承者5", "p6", "继承者7",
        "继承者8", "继承者9"};
    // Slot 2 is the second taken seat because slot 1 is empty, so it gets number 2. p3 uses up
    // number 3 without showing it, so slot 4 gets 4, and p6 likewise uses up 6 before slot 7 gets
    // 7.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(page->record().players[i].nickname, expected[i]) << i;
    // In a foreign record just the own account's row opens a profile.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(row(i)->isClickable(), i == 6) << i;
    EXPECT_EQ(page->rewardPage()->card(0)->nickname(), "") << "the reward page is not filled";
}

TEST_F(StatPage, NewPlayerProtection)
{
    struct Case
    {
        int matchClass;
        const char* level;
        bool hint;
    };
    // The second and third case each change one value of the first: protection needs both match
    // class 1 and the low level, and either change alone ends it.
    for (const Case& c : {Case{1, "2", true}, Case{9, "2", false}, Case{1, "12", false}}) {
        builder = RecordBuilder();
        builder.local(7).matchClass(c.matchClass);
        builder.player(7).newLevel = c.level;
        load();
        EXPECT_EQ(!page->child("lblHint")->isHidden(), c.hint) << c.matchClass << " " << c.level;
        // Under protection the hint replaces the details: the detail button is disabled and the
        // losers' part is hidden.
        EXPECT_EQ(page->child("battleDetailBtn")->isEnabled(), !c.hint);
        EXPECT_EQ(!page->child("wgtLosers")->isHidden(), !c.hint);
    }
}

TEST_F(StatPage, MapTimeAndMode)
{
    const UITranslation& t = *SingletonT<UITranslation>::getInstance();
    struct Case
    {
        const char* map;
        const char* mapText;
        int matchClass;
        int difficulty;
        QString mode;
    };
    // Two maps share one label, one has its own, and an unknown map gives an empty text. Class 6
    // shows the bot text, with the difficulty in brackets for 2 and without brackets for 0. Class
    // 42 has no label.
    const Case cases[] = {{"brackmoor", "经典地图", 9, 0, QString::fromUtf8("公共房间")},
        {"ancients", "经典地图", 42, 0, ""}, {"duskhollow", "Duskhollow", 6, 2, t.botWarText + "(" + t.normalText + ")"},
        {"elsewhere", "", 6, 0, t.botWarText}};
    // The difficulty is kept in the server state, so that object has to exist before the loop
    // writes to it.
    DataPool::LogicState::gameserverState_.reset(new Data::GameServerData());
    for (const Case& c : cases) {
        builder = RecordBuilder();
        builder.local(0).matchClass(c.matchClass);
        builder.get().map = c.map;
        builder.get().timePlayed = "125";
        DataPool::LogicState::gameserverState_->aiDifficulty() = uint8_t(c.difficulty);
        load();
        EXPECT_EQ(text("lblMap"), QString::fromUtf8(c.mapText)) << c.map;
        EXPECT_EQ(text("lblMode"), c.mode) << c.map;
        EXPECT_EQ(text("lblTime"), "02:05");
    }
}

TEST_F(StatPage, DetailListFilledOnceAndEmptiedOnLoad)
{
    builder.local(0);
    load();
    click(page->child("battleDetailBtn"));
    EXPECT_EQ(page->currentPage(), 2);
    EXPECT_EQ(page->detailPage()->playerList()->count(), 10);
    // Leaving the page and coming back must not append the ten players again, which would give 20.
    click(page->child("battleRewardBtn"));
    click(page->child("battleDetailBtn"));
    EXPECT_EQ(page->detailPage()->playerList()->count(), 10);
    // Loading only empties the list; the earlier steps show that opening the detail page is what
    // fills it.
    load();
    EXPECT_EQ(page->detailPage()->playerList()->count(), 0);
}

TEST_F(StatPage, ASubmittedReportHidesThatButtonACancelledOneNothing)
{
    // The fixture names the own account p7; here the own player sits at slot 0, so the name has to
    // follow.
    DataPool::LogicState::chatState_->users[ownId()].name = "p0";
    builder.local(0);
    load();
    QSequentialAnimationGroup* sequence = page->rewardPage()->animationGroup();
    // The reward animation is brought to its end before the cards' buttons are clicked.
    sequence->setCurrentTime(sequence->totalDuration());
    std::vector<std::string> reports;
    // The lambda holds a reference to the local list, so the connection is scoped and ends with
    // the test.
    boost::signals2::scoped_connection spy = Msg::Chat::ChatReport_Invoke.connect(
        [&](uint32_t, uint32_t, uint32_t to, uint32_t, const std::string&, const std::string&, int, const std::string&) {
            reports.push_back(std::to_string(to));
        });
    CWDialogReport* dialog = page->reportDialog();
    QWidget* card2 = page->rewardPage()->card(2);
    // The dialog runs modally: the player's answer comes while it waits.
    QTimer::singleShot(0, [&] {
        click(dialog->child("btnCancel"));
    });
    // This click returns after the dialog has closed, so the answer had to be queued beforehand.
    click(page->rewardPage()->card(2)->child("btnWarning"));
    EXPECT_TRUE(reports.empty());
    EXPECT_TRUE(card2->findChild<QWidget*>("btnWarning")->isVisibleTo(card2));

    QTimer::singleShot(0, [&] {
        // A reason is picked first, then the report is submitted.
        click(dialog->child("btnNegative"));
        click(dialog->child("btnSubmit"));
    });
    click(page->rewardPage()->card(2)->child("btnWarning"));
    EXPECT_EQ(reports, std::vector<std::string>{"2002"});
    // isVisibleTo asks whether the button would show if the card did, so the result does not
    // depend on the card itself being on screen.
    EXPECT_FALSE(card2->findChild<QWidget*>("btnWarning")->isVisibleTo(card2));
}

TEST_F(StatPage, ItemTexturesDecodeOncePerKeyAndLoadAndRevealRowByRow)
{
    ddstest::Header h = ddstest::uncompressed(ddstest::kRgb | ddstest::kAlpha, 32);
    h.width = 8;
    h.height = 8;
    std::vector<std::uint8_t> pixels(8 * 8 * 4, 0x7F);
    pixels[0] = 0xFF; // a mark in the first row, to see the vertical mirror
    gamedatatest::writeFile(gamedatatest::root() + "/textures/items/sword.dds", ddstest::file(h, pixels).toStdString());
    builder.local(0);
    // The repeated key tests sharing within a row, the ten equal rows test sharing between rows,
    // and the empty slot must not cause a decode.
    for (int i = 0; i < 10; ++i)
        builder.player(i).inventorySlots = {"sword", "", "no_such_item", "sword"};
    load(true);
    showStatisticsAndReveal();
    // Ten rows with three filled slots make 30 uses of two keys. The missing file counts as one
    // decode too, so its failure is remembered and not tried again for the next row.
    EXPECT_EQ(page->itemTextures().decodes(), 2) << "sword and the missing item, once each";
    for (int i = 0; i < 10; ++i) {
        const QPixmap item = row(i)->itemLabel(0)->pixmap(Qt::ReturnByValue);
        EXPECT_EQ(item.size(), QSize(30, 30)) << i;
    }
    const QImage shown = row(0)->itemLabel(3)->pixmap(Qt::ReturnByValue).toImage();
    QImage decoded;
    ASSERT_TRUE(loadGameTexture("sword", decoded, 30));
    // The texture's marked row shows at the other end: the picture is mirrored top to bottom.
    ASSERT_NE(qBlue(decoded.pixel(0, 0)), qBlue(decoded.pixel(0, 29)));
    // Compares which end is brighter, not exact values, since scaling from 8 to 30 pixels blends
    // the marked pixel with its neighbours.
    EXPECT_EQ(qBlue(shown.pixel(0, 29)) > qBlue(shown.pixel(0, 0)), qBlue(decoded.pixel(0, 0)) > qBlue(decoded.pixel(0, 29)));
    // A new load decodes afresh.
    load(true);
    showStatisticsAndReveal();
    // Two more decodes for the same two keys: 2 + 2 = 4.
    EXPECT_EQ(page->itemTextures().decodes(), 4);
}

TEST_F(StatPage, ReloadsMoveTheOwnPlayerLookToTheRecordsPlayerAndGiveTheOthersTheirSidesLook)
{
    // Each load takes every row's look from the new record, whatever the row showed before.
    struct Look
    {
        int row;
        bool self;
        // Colour expected in the nickname's style sheet; the field below is the colour shared by
        // the hero name and the level.
        const char* nickname;
        const char* text;
    };
    const auto check = [this](const std::vector<Look>& looks) {
        for (const Look& l : looks) {
            auto* card = dynamic_cast<CWWidgetLeftStatCard*>(page->statCard(l.row)->card());
            ASSERT_NE(card, nullptr);
            // The own player's background and the others' mask exclude each other, so a look left
            // over from an earlier load fails one of the two checks.
            EXPECT_EQ(card->child("wgtBg")->isVisibleTo(card), l.self) << l.row;
            EXPECT_EQ(card->child("lblMask")->isVisibleTo(card), !l.self) << l.row;
            EXPECT_TRUE(card->nicknameStyleSheet().contains(l.nickname)) << l.row << " " << l.nickname;
            EXPECT_TRUE(card->child("hero")->styleSheet().contains(l.text)) << l.row << " " << l.text;
            EXPECT_TRUE(card->child("lblLevel")->styleSheet().contains(l.text)) << l.row << " " << l.text;
        }
    };
    // The own match, own player at slot 7: rows 0 to 4 show slots 5 to 9, p7 in row 2.
    builder.local(7);
    load(true);
    click(page->child("statInfoBtn"));
    // Slot 7 lands in row 7 - 5 = 2. Row 1 stands for the team mates and row 7 for the other side,
    // which has its own pair of colours.
    check({{2, true, "#1d0100", "#502c12"}, {1, false, "#b9916b", "#82634a"}, {7, false, "#adb0bd", "#7d7e89"}});
    // Another player's record (p3 at slot 3): rows show slots in order, p3 in row 3, row 2 loses the look.
    builder = RecordBuilder();
    builder.get().localPlayerName = "p3";
    builder.get().localPosition = 3;
    load(true);
    check({{3, true, "#1d0100", "#502c12"}, {2, false, "#b9916b", "#82634a"}, {7, false, "#adb0bd", "#7d7e89"}});
    // The own match again: the look goes back.
    builder = RecordBuilder();
    builder.local(7);
    load(true);
    click(page->child("statInfoBtn"));
    // Row 3 carried the own look in the load before, so it is checked for having lost it.
    check({{2, true, "#1d0100", "#502c12"}, {3, false, "#b9916b", "#82634a"}});
}

} // namespace
