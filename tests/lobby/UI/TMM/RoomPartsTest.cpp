// The parts of a custom room: the seat cards, the spectator table, the map table and the
// create-room form in its dialog stack.
#include "lobby/UI/TMM/RoomTestSupport.h"

#include "SingletonT.h"
#include "UI/Toolkit/Badges/CWWidgetUserIdentifier.h"
#include "UI/TMM/CWGameRoomDialogs.h"
#include "UI/TMM/CWWidgetCGCards.h"
#include "UI/TMM/CWWidgetCreateRoom.h"
#include "UI/TMM/CWWidgetPlayerCard.h"
#include "UI/TMM/CWWidgetSpectatorTable.h"
#include "UI/TMM/GameMapInfo.h"
#include "UI/TMM/WidgetJoinRoom.h"
#include "UI/Toolkit/CWFlickeringBackground.h"
#include "UI/Toolkit/CWGeneralButton.h"
#include "UI/Toolkit/CWSimpleButton.h"
#include "UI/Toolkit/UserIdentifierInfo.h"
#include "UI/Toolkit/Dialogs/CWDialogGeneral.h"
#include "UiMsg.h"
#include "config/GameConfig.h"
#include "config/TextFilter.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <gtest/gtest.h>

using namespace room_test;

namespace {

// Sets just the nickname and an empty icon id. There is no account id here, so a fixture that
// needs one must map the nickname to an account in the chat state.
UserIdentifierInfo player(const char* name)
{
    UserIdentifierInfo info;
    info.setNickname(name).setIconId("");
    return info;
}

// ---- seat cards ---------------------------------------------------------------------------------

class SeatCardTest : public ::testing::Test
{
protected:
    // The seat's own window has to be exposed before the tests start, because clickOn sends its
    // clicks through that window.
    void SetUp() override
    {
        // "Bud" (account 300) is a buddy of the player.
        Data::ChatStructure& chat = *DataPool::LogicState::chatState_;
        chat.users["300"].name = "Bud";
        chat.users["300"].relation = Data::UserBasicInfo::RelationBuddy;
        chat.nameToId["Bud"] = "300";
        // Ann has a chat record but no relation set, which makes her the counterpart to Bud: the
        // card offers to add her. Her entry in nameToId ties the nickname on the card to account
        // 400, which approval notices use.
        chat.users["400"].name = "Ann";
        chat.nameToId["Ann"] = "400";
        host.resize(400, 120);
        seat.resize(336, 96);
        host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    }
    // Members are built in this order and destroyed in reverse, so the session exists before the
    // widgets and outlives them. Keep it first.
    tmm_test::Session session{false};
    QWidget host;
    // The host is the Qt parent and deletes the card, so this reference owns nothing. The index 7
    // is the place that the kick and join checks expect back.
    CWWidgetPlayerCard& seat = *new CWWidgetPlayerCard(&host, 7);
    const Ui::WidgetCGPlayerCard& card = seat.playerCard()->form();
};

// One seat serves all the cases in turn, so each also checks that the last one was undone: the
// first Ann row must stop the sweep that the Me row before it started.
TEST_F(SeatCardTest, OwnCardIsHighlightedAndOthersAreColouredBySide)
{
    const struct
    {
        const char* name;
        bool right;
        const char* style;
        bool add, flicker;
    } cases[] = {
        {"Me", false, "color: #1d0100; font: 16px \"Microsoft YaHei\";", false, true},
        {"Me", true, "color: #1d0100; font: 16px \"Microsoft YaHei\";", false, true},
        {"Ann", false, "color: #b9916b; font: 16px \"Microsoft YaHei\";", true, false},
        {"Ann", true, "color: #adb0bd; font: 16px \"Microsoft YaHei\";", true, false},
        {"Bud", true, "color: #adb0bd; font: 16px \"Microsoft YaHei\";", false, false},
    };
    for (const auto& c : cases) {
        // The side goes first because the name colour is picked when the player is set. In the
        // other order a case would be checked against the colour of the previous side.
        seat.setSide(c.right);
        seat.setState(1, player(c.name));
        EXPECT_EQ(seat.playerCard()->nicknameStyle().toStdString(), c.style) << c.name << c.right;
        // isVisibleTo(&seat) tells whether the button would show once the seat does, so the result
        // does not depend on the state of the window around it.
        EXPECT_EQ(card.addBtn->isVisibleTo(&seat), c.add) << c.name;
        EXPECT_EQ(card.bg->isVisibleTo(&seat), c.flicker) << c.name;
        EXPECT_EQ(card.bg->isSweeping(), c.flicker) << c.name;
    }
    // A new side alone does not recolour the shown player.
    seat.setSide(false);
    // The last case was Bud on the right, so the right side's #adb0bd must still be there after
    // the switch to the left.
    EXPECT_EQ(seat.playerCard()->nicknameStyle().toStdString(), "color: #adb0bd; font: 16px \"Microsoft YaHei\";");
}

// The two notices name the buddy differently: approval carries the account id, removal the
// nickname. The card has to match both against the one player it shows.
TEST_F(SeatCardTest, AddFriendFollowsBuddyChangesOfThatPlayerOnly)
{
    seat.setState(1, player("Ann"));
    ASSERT_TRUE(card.addBtn->isVisibleTo(&seat));
    // Account 300 is Bud, so Ann's card must keep its button. Account 400, next, is Ann and hides
    // it.
    UiMsg::Buddy_Approved_Notify("300");
    EXPECT_TRUE(card.addBtn->isVisibleTo(&seat));
    UiMsg::Buddy_Approved_Notify("400");
    EXPECT_FALSE(card.addBtn->isVisibleTo(&seat));
    UiMsg::Buddy_Removed_Notify("Bud", "friends");
    EXPECT_FALSE(card.addBtn->isVisibleTo(&seat));
    UiMsg::Buddy_Removed_Notify("Ann", "friends");
    EXPECT_TRUE(card.addBtn->isVisibleTo(&seat));
    // Clicking it asks to add the player.
    tmm_test::BusSpy bus;
    // The spy is created right before the click, so the notices above cannot have left anything in
    // its list.
    clickOn(card.addBtn);
    EXPECT_EQ(bus.seen, (std::vector<std::string>{"add Ann"}));
}

// The inner card emits kicked and the seat answers with playerKicked. The name is read inside the
// first signal, which proves that the card is already empty while listeners run, not just
// afterwards.
TEST_F(SeatCardTest, KickEmptiesTheCardBeforeReportingThePlace)
{
    seat.setState(1, player("Ann"));
    // The start value differs from an empty name, so a signal that never fires fails the check
    // instead of passing it.
    std::string nameDuringKick = "unset";
    QObject::connect(seat.playerCard(), &CWWidgetCGPlayerCard::kicked,
                     [&] { nameDuringKick = seat.playerCard()->nickname(); });
    QSignalSpy kicked(&seat, &CWWidgetPlayerCard::playerKicked);
    clickOn(card.deleteBtn);
    EXPECT_EQ(nameDuringKick, "");
    ASSERT_EQ(kicked.count(), 1);
    // The place arrives as team and slot, five slots to a team: index 7 gives team 7 / 5 = 1 and
    // slot 7 % 5 = 2.
    EXPECT_EQ(kicked[0][0].value<unsigned char>(), 1);
    EXPECT_EQ(kicked[0][1].value<unsigned char>(), 2);
}

TEST_F(SeatCardTest, OwnerPictureGuestLockAndEmptyStates)
{
    seat.setState(1, player("Me"));
    // The owner picture depends on whose name the card shows, so setHost follows setState here for
    // both players.
    seat.setHost(true);
    EXPECT_TRUE(card.masterBtn->styleSheet().contains("ower_mine.png"));
    seat.setState(1, player("Ann"));
    seat.setHost(true);
    EXPECT_TRUE(card.masterBtn->styleSheet().contains("ower_other.png"));
    EXPECT_TRUE(card.masterBtn->isVisibleTo(&seat));
    seat.setHost(false);
    EXPECT_FALSE(card.masterBtn->isVisibleTo(&seat));

    // true stands for a guest: the kick button is both hidden and disabled. Going back to false
    // must show it again on the same card.
    seat.applyRole(true);
    EXPECT_FALSE(card.deleteBtn->isVisibleTo(&seat));
    EXPECT_FALSE(card.deleteBtn->isEnabled());
    seat.applyRole(false);
    EXPECT_TRUE(card.deleteBtn->isVisibleTo(&seat));
    // The add-robot button never shows; a guest's is also disabled.
    EXPECT_FALSE(seat.emptyCard()->form().addRobotBtn->isVisibleTo(seat.emptyCard()));

    // State 2 shows the free seat like 0; its join click names the seat.
    seat.setState(2, player("Ann"));
    EXPECT_EQ(seat.currentIndex(), 0);
    // The player passed along with state 2 is dropped, so the seat reports no nickname although
    // Ann was given.
    EXPECT_EQ(seat.nickname(), "");
    QSignalSpy join(&seat, &CWWidgetPlayerCard::joinBtnClicked);
    clickOn(seat.emptyCard()->form().joinBtn);
    ASSERT_EQ(join.count(), 1);
    // Join reports the flat index 7, where a kick reports the pair 1 and 2. Receivers of the two
    // signals must not mix the forms.
    EXPECT_EQ(join[0][0].toInt(), 7);
    // The free seat's label takes the side's colour at once, while a player's nickname waits for
    // the next setState.
    seat.setSide(true);
    EXPECT_TRUE(seat.emptyCard()->form().label_2->styleSheet().contains("#7d7e89"));
}

TEST(RobotCardTest, KickResetsTheChoicesBeforeReporting)
{
    CWWidgetCGRobotCard robot;
    robot.form().hero->addItems(QStringList() << "a" << "b");
    // Both choices start away from index 0, so that the reset is a real change; a Qt combo box
    // does not signal when its index stays the same. They are set before the connections below,
    // which keeps the set-up out of the recorded list.
    robot.form().hero->setCurrentIndex(1);
    robot.form().difficulty->setCurrentIndex(2);
    std::vector<std::string> seen;
    QObject::connect(&robot, &CWWidgetCGRobotCard::heroChanged, [&](int i) { seen.push_back("hero " + std::to_string(i)); });
    QObject::connect(&robot, &CWWidgetCGRobotCard::modeChanged, [&](int i) { seen.push_back("mode " + std::to_string(i)); });
    QObject::connect(&robot, &CWWidgetCGRobotCard::kicked, [&] { seen.push_back("kicked"); });
    robot.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&robot));
    window_test::clickWidget(robot.form().deleteBtn);
    // The order matters as much as the content: a listener to kicked may rely on hero and mode
    // having been reported as 0 already.
    EXPECT_EQ(seen, (std::vector<std::string>{"hero 0", "mode 0", "kicked"}));
    EXPECT_EQ(robot.form().difficulty->itemText(2), "hard");
}

// ---- spectators ---------------------------------------------------------------------------------

class SpectatorTableTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        table.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&table));
    }
    // Lists the filled cells row by row as "row,column name", for example "2,0 S6". Cells where
    // cellAt gives null are skipped, so a gap shows up as a jump in the positions.
    std::vector<std::string> names() const
    {
        std::vector<std::string> out;
        for (int r = 0; r < table.table()->rowCount(); ++r)
            for (int c = 0; c < 3; ++c)
                if (WidgetSpectator* w = table.cellAt(r, c))
                    out.push_back(std::to_string(r) + "," + std::to_string(c) + " " + w->name());
        return out;
    }
    tmm_test::Session session{false};
    CWWidgetSpectatorTable table;
};

TEST_F(SpectatorTableTest, RowsHoldThreeAndAMultipleOfThreeLeavesAnEmptyRow)
{
    for (int i = 0; i < 7; ++i)
        table.addSpectator("S" + std::to_string(i), uint8_t(i));
    // Entry i sits at row i / 3 and column i % 3, so S6 lands at 2,0. The row count is n / 3 + 1,
    // which gives 3 for seven entries.
    EXPECT_EQ(table.table()->rowCount(), 3);
    EXPECT_EQ(names().back(), "2,0 S6");
    for (int i = 6; i >= 3; --i)
        table.removeSpectatorBySlot(uint8_t(i));
    // Three entries are left, and 3 / 3 + 1 = 2: the first row is full and the second stands
    // empty.
    EXPECT_EQ(table.table()->rowCount(), 2);
    // Removing S1 closes the gap, so S2 moves from column 2 to column 1. An unknown name changes
    // nothing.
    table.removeSpectatorByName("S1");
    table.removeSpectatorByName("nobody");
    EXPECT_EQ(names(), (std::vector<std::string>{"0,0 S0", "0,1 S2"}));
    table.clearSpectators();
    EXPECT_TRUE(names().empty());
}

TEST_F(SpectatorTableTest, KickShowsOnHoverOnlyWhereAllowedAndAGuestsEntriesKeepItHidden)
{
    // An entry takes the setting in force when it is added and keeps it. Early stays without a
    // kick button after the flag is cleared and also through the rebuild that Third causes.
    table.setKickHiddenAll(true);
    table.addSpectator("Early", 1);
    table.setKickHiddenAll(false);
    table.addSpectator("Late", 2);
    table.addSpectator("Third", 3); // a rebuild
    // The cells are looked up after the last add, because a rebuild can replace the widgets and
    // leave older pointers dangling.
    WidgetSpectator* early = table.cellAt(0, 0);
    WidgetSpectator* late = table.cellAt(0, 1);
    EXPECT_FALSE(late->form().kickSpectator->isVisible());
    hover(late, QPoint(20, 10));
    EXPECT_TRUE(late->form().kickSpectator->isVisible());
    hover(early, QPoint(20, 10));
    EXPECT_FALSE(late->form().kickSpectator->isVisible());
    EXPECT_FALSE(early->form().kickSpectator->isVisible());
    // The 2 is the slot given to Late, not its column, which is 1. The cell is then looked up
    // afresh instead of using the earlier pointer.
    table.setKickHiddenFor(2, true);
    hover(table.cellAt(0, 1), QPoint(20, 10));
    EXPECT_FALSE(table.cellAt(0, 1)->form().kickSpectator->isVisible());
}

TEST_F(SpectatorTableTest, OwnNameKeepsItsColourAndAnUnknownMasterClearsEveryMark)
{
    table.addSpectator("Me", 0);
    table.addSpectator("Ann", 1);
    WidgetSpectator* me = table.cellAt(0, 0);
    const QString own = "QLabel { color: rgb(181,134,69); background-color: transparent; }";
    EXPECT_EQ(me->form().spectatorName->styleSheet(), own);
    // The pointer enters the own entry and then leaves it for Ann's, so both the hover and the
    // restore step get a chance to overwrite the colour.
    hover(me, QPoint(20, 10));
    hover(table.cellAt(0, 1), QPoint(20, 10));
    EXPECT_EQ(me->form().spectatorName->styleSheet(), own);
    table.setMaster("Ann");
    EXPECT_TRUE(table.cellAt(0, 1)->form().masterFlag->isVisibleTo(table.cellAt(0, 1)));
    // No entry is called Zed, so Ann loses the mark and nobody gains it.
    table.setMaster("Zed");
    EXPECT_FALSE(table.cellAt(0, 1)->form().masterFlag->isVisibleTo(table.cellAt(0, 1)));
    EXPECT_FALSE(me->form().masterFlag->isVisibleTo(me));
}

// ---- map table ----------------------------------------------------------------------------------

TEST(GameMapTableTest, KeysAreExactAndTheTableIsOne)
{
    const GameMapTable& t = getGameMapTable();
    EXPECT_EQ(&t, &getGameMapTable());
    ASSERT_NE(t.getGameMapInfo("brackmoor"), nullptr);
    EXPECT_EQ(t.getGameMapInfo("brackmoor")->displayName, "经典地图");
    ASSERT_NE(t.getGameMapInfo("duskhollow"), nullptr);
    EXPECT_EQ(t.getGameMapInfo("duskhollow")->previewImage, ":/newLauncher/images/map-2.png");
    // Wrong case, an empty key and a trailing blank all miss. A miss is a null pointer, so callers
    // must check before reading the entry.
    for (const char* key : {"Brackmoor", "", "DUSKHOLLOW", "brackmoor "})
        EXPECT_EQ(t.getGameMapInfo(key), nullptr) << key;
}

// ---- create room --------------------------------------------------------------------------------

class CreateRoomTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SingletonT<config::TextFilter>::getInstance()->setWords({L"badword"});
        dialogs.resize(1280, 730);
        dialogs.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialogs));
        dialogs.showDialog(0);
        window_test::settle();
    }
    // The word list lives in a singleton and would otherwise carry over into later tests.
    // googletest runs TearDown even when an assertion in SetUp fails.
    void TearDown() override { SingletonT<config::TextFilter>::getInstance()->setWords({}); }

    // Uses key events instead of setText, so the field's length limit acts on each character as it
    // does for a player. An empty text just leaves the field cleared.
    void type(QLineEdit* field, const QString& text)
    {
        clickOn(field);
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClicks(field, text);
    }

    tmm_test::Session session{false};
    CWGameRoomDialogs dialogs;
    // Refers to a form inside dialogs, so it must stay declared after it.
    const Ui::WidgetCreateRoom& f = dialogs.form().createRoom->form();
    RoomSpy spy;
};

TEST_F(CreateRoomTest, TheFormBecomesTheRequestRecord)
{
    // The form opens with a name built from the player's own, which is long enough for the create
    // button to be enabled before anything is typed.
    EXPECT_EQ(f.roomNameContent->text(), QString::fromUtf8("Me的房间"));
    EXPECT_TRUE(f.createRoomButton->isEnabled());
    // The rows sit on the limits: two characters are too few and three are enough; twenty fit and
    // the twenty-first is cut. The last password has eleven characters and loses its x.
    const struct
    {
        QString name;
        QString password;
        bool spectators;
        int map;
        bool enabled;
        std::string sentName;
    } cases[] = {
        {"ab", "", true, 0, false, ""},
        {"abc", "", true, 0, true, "abc"},
        {"12345678901234567890", "secret", false, 1, true, "12345678901234567890"},
        {"123456789012345678901", "0123456789x", true, 1, true, "12345678901234567890"},
    };
    for (const auto& c : cases) {
        // A successful create closes the dialog, so every case opens it again and starts with an
        // empty request list.
        dialogs.showDialog(0);
        spy.seen.clear();
        type(f.roomNameContent, c.name);
        type(f.passWordContent, c.password);
        clickOn(c.spectators ? f.yes : f.no);
        f.map->setCurrentIndex(c.map);
        EXPECT_EQ(f.createRoomButton->isEnabled(), c.enabled) << c.name.toStdString();
        // Clicked even when disabled, to show that no request gets out for a name that is too
        // short.
        clickOn(f.createRoomButton);
        if (!c.enabled) {
            EXPECT_TRUE(spy.seen.empty());
            continue;
        }
        ASSERT_EQ(spy.seen, (std::vector<std::string>{"create"})) << c.name.toStdString();
        const P::NET_CHAT_CL_GAME_LOBBY_CREATE_Packet& r = spy.created;
        EXPECT_EQ(r.name, c.sentName);
        EXPECT_EQ(r.password, c.password.left(10).toStdString());
        EXPECT_EQ(r.spectatorCapacity, c.spectators ? 10u : 0u);
        // The packet does not carry the list index: entry 0 is sent as id 2 with key brackmoor,
        // entry 1 as id 3 with duskhollow. Id and key must change together.
        EXPECT_EQ(int(r.mapId), c.map == 0 ? 2 : 3);
        EXPECT_EQ(r.mapKey, c.map == 0 ? "brackmoor" : "duskhollow");
        EXPECT_EQ(r.gameVersion, config::GameConfig::getInstance().getGameVersion());
        EXPECT_EQ(std::vector<int>({r.roomKind, r.roomOption, r.flag3, r.flag4, r.flag5, r.flag6, int(r.reserved)}),
                  std::vector<int>({2, 5, 0, 1, 0, 1, 0}));
        EXPECT_EQ(r.modeCode + r.optionCode, "apDX");
        EXPECT_FALSE(dialogs.isVisible());
    }
    EXPECT_EQ(f.passWordContent->echoMode(), QLineEdit::Password);
}

TEST_F(CreateRoomTest, AFilteredNameKeepsTheFormAndReusesOnePopup)
{
    // This name is long enough to enable the button, so the filter acts at the click and not while
    // typing.
    type(f.roomNameContent, "my badword room");
    clickOn(f.createRoomButton);
    CWDialogGeneral* popup = dialogs.form().createRoom->invalidNamePopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isVisible());
    // Hidden by hand so that the second click has to show it again; the pointer comparison then
    // proves that no second popup was built.
    popup->hide();
    clickOn(f.createRoomButton);
    EXPECT_EQ(dialogs.form().createRoom->invalidNamePopup(), popup);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_TRUE(spy.seen.empty());
    EXPECT_TRUE(dialogs.isVisible());
    EXPECT_EQ(f.roomNameContent->text(), "my badword room");
}

TEST_F(CreateRoomTest, CancelAndCloseOnlyCloseAndPagesSwitchWithAFreshForm)
{
    // The casts give the braced list one element type, which the loop needs to deduce it.
    for (QWidget* b : {static_cast<QWidget*>(f.cancelButton), static_cast<QWidget*>(f.closeButton)}) {
        dialogs.showDialog(0);
        clickOn(b);
        EXPECT_FALSE(dialogs.isVisible());
    }
    EXPECT_TRUE(spy.seen.empty());

    dialogs.showDialog(1);
    EXPECT_EQ(dialogs.currentPage(), 1);
    type(f.roomNameContent, "xyz");
    // Returning to page 0 fills in the default name again, so "xyz" must not survive the switch.
    dialogs.showDialog(0);
    EXPECT_EQ(dialogs.currentPage(), 0);
    EXPECT_EQ(f.roomNameContent->text(), QString::fromUtf8("Me的房间"));
}

} // namespace
