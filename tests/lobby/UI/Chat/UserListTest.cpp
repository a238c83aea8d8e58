// The friend tree, its player rows and the block rows: groups and keys, the status a record
// shows, the context menus as a player opens them, and the live button.
#include "lobby/View/ChromeTestSupport.h"
#include "lobby/View/WindowTestSupport.h"
#include "support/ChatStateBuilder.h"
#include "support/FakeBrowser.h"

#include "UI/Chat/ChatMenu.h"
#include "UI/Chat/CWChatBlockListItem.h"
#include "UI/Chat/CWChatUserList.h"
#include "UI/Chat/CWChatUserListItem.h"
#include "UI/Toolkit/Badges/CWWidgetUserIdentifier.h"
#include "UI/Toolkit/QClickableLabel2.h"
#include "UI/Toolkit/CWGeneralButton.h"
#include "UI/Toolkit/Dialogs/CWDialogGeneral.h"
#include "UI/Toolkit/UICommonFun.h"
#include "Services/LobbyQueries.h"

#include <QCursor>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTimer>
#include <QTreeWidget>
#include <QWindow>

#include <functional>
#include <gtest/gtest.h>

using testsupport::ChatStateBuilder;

namespace {

// ---- Tree ----------------------------------------------------------------------------------

TEST(UserListTreeTest, GroupsOutsideTheRangeAndAnEmptyTreeGiveNone)
{
    CWChatUserList list;
    // With no groups at all, the lookups give null and the removal returns quietly, also for a
    // null group.
    EXPECT_EQ(list.firstGroup(), nullptr);
    EXPECT_EQ(list.findItemWidget("Wren", nullptr), nullptr);
    list.removeItems("Wren", nullptr); // no group at all: nothing happens
    QTreeWidgetItem* g = list.addGroup("A");
    list.addGroup("B");
    // Two groups make 0 and 1 the valid indexes, so -1 and 2 are the nearest ones outside on
    // either side.
    EXPECT_EQ(list.groupAt(-1), nullptr);
    EXPECT_EQ(list.groupAt(2), nullptr);
    EXPECT_NE(list.groupAt(1), nullptr);
    // Group titles are disabled items, so a player cannot select them like a row.
    EXPECT_FALSE(g->flags() & Qt::ItemIsEnabled);
    // Two groups exist, so both calls are out of range and must be ignored.
    list.expandGroup(5);
    list.expandGroup(-1);
}

TEST(UserListTreeTest, KeysFindTheFirstRowAndRemovalStaysInItsGroup)
{
    CWChatUserList list;
    // A group can carry a widget as its header; the text is still given and its row is 31 pixels
    // high.
    QTreeWidgetItem* friends = list.addGroupWithHeader(new QLabel("header"), "friends");
    QTreeWidgetItem* others = list.addGroup("others");
    EXPECT_EQ(friends->sizeHint(0), QSize(333, 31));
    auto* first = new CWChatUserListItem();
    auto* second = new CWChatUserListItem();
    QTreeWidgetItem* item = list.addItem(first, "Wren", friends);
    list.addItem(second, "Wren", friends);
    // The same key in another group: the removal below must not touch it.
    list.addItem(new CWChatUserListItem(), "Wren", others);
    list.addItem(new CWChatUserListItem(), "Ash", friends);
    // Adding a row ties the two together, so the row widget can name the tree item it sits in.
    EXPECT_EQ(first->treeItem(), item);
    EXPECT_EQ(item->sizeHint(0), QSize(312, 48));
    // The item's text is the key for lookup and sorting. It is painted fully transparent so that
    // it does not show through the row widget lying over it.
    EXPECT_EQ(item->foreground(0).color(), QColor(0, 0, 0, 0));
    // The first of the two in the group's (sorted) order.
    QWidget* upper = friends->indexOfChild(first->treeItem()) < friends->indexOfChild(second->treeItem()) ? first : second;
    EXPECT_EQ(list.findItemWidget("Wren", friends), upper);
    EXPECT_EQ(list.findItemWidget("Nobody", friends), nullptr);

    // Removal takes every match in the group, not just the first: of Wren, Wren and Ash only Ash
    // is left.
    list.removeItems("Wren", friends);
    EXPECT_EQ(friends->childCount(), 1);
    EXPECT_EQ(friends->child(0)->text(0), "Ash");
    ASSERT_EQ(others->childCount(), 1);
    EXPECT_EQ(others->child(0)->text(0), "Wren");
    EXPECT_NE(list.findItemWidget("Wren", others), nullptr);
}

// ---- Rows ----------------------------------------------------------------------------------

class UserRowTest : public ::testing::Test
{
protected:
    // The signed-in player is 42 and the row's player is 7, known to the chat state as offline and
    // not yet a friend. The tests tell own row from foreign row by these ids.
    void SetUp() override
    {
        state.self(42, "Me").user(7, "Wren", 0);
        host.resize(400, 200);
        row->move(10, 10);
        host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    }
    void TearDown() override
    {
        // An open menu would take the mouse input of whatever comes next. The row is null here
        // when a test has deleted it.
        if (row && row->contextMenu())
            row->contextMenu()->hide();
    }

    // Changes only what the row itself is told. The menu also looks at the friendship in the chat
    // state, which a test has to set separately.
    void fill(uint8_t status, const std::string& live = std::string())
    {
        row->setUserInfo(ChatStateBuilder::record(7, "Wren", status, live, 250, 3, "icon_7"));
    }

    // A right press where the pointer is, as a player opens the menu.
    void rightClickAt(QPoint local)
    {
        const QPoint at = window_test::inWindow(row, local);
        // The pointer is moved as well as the click sent, because the menu is placed by the global
        // cursor position, which a synthetic click does not change.
        QCursor::setPos(host.mapToGlobal(at));
        QTest::mouseClick(host.windowHandle(), Qt::RightButton, Qt::NoModifier, at);
    }

    // Clicks a menu entry in the menu's own window.
    static void choose(QMenu* menu, int index)
    {
        // A menu is a window of its own, so the click goes to its handle, and the entry's geometry
        // is already in that window's coordinates.
        QAction* action = menu->actions().at(index);
        QTest::mouseClick(menu->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          menu->actionGeometry(action).center());
    }

    chrome_test::PlayerSession session;
    ChatStateBuilder state;
    QWidget host;
    // Owned by the host. A test that deletes it must set this pointer to null or to a new row,
    // because TearDown reads it.
    CWChatUserListItem* row = new CWChatUserListItem(&host);
};

TEST_F(UserRowTest, StatusTable)
{
    // Statuses 4 and 5 look the same. Offline differs in everything: grey, no live button and the
    // default picture, though the record names an icon and a live address.
    const struct
    {
        uint8_t status;
        const char* text;
        int colour;
        const char* light;
        const char* nameColour;
        bool liveShown;
        bool defaultAvatar;
    } cases[] = {
        {0, "Offline", GREY, "offline.png", "#818693", false, true},
        {1, "Online", GREEN, "online.png", "#b9916b", true, false},
        {5, "InGame", YELLOW, "ingame.png", "#b9916b", true, false},
        {4, "InGame", YELLOW, "ingame.png", "#b9916b", true, false},
    };
    for (const auto& c : cases) {
        // The address is the same in each case, so only the status can decide whether the live
        // button shows.
        fill(c.status, "http://127.0.0.1/live/7");
        const CWChatUserListItem::Form& f = row->form();
        EXPECT_EQ(f.lblSignature->text(), c.text) << int(c.status);
        EXPECT_EQ(row->indicatorColor(), c.colour) << int(c.status);
        EXPECT_TRUE(f.lblStatusIndicator->styleSheet().contains(c.light)) << int(c.status);
        EXPECT_TRUE(f.identifierWgt->form().nickname->styleSheet().contains(c.nameColour)) << int(c.status);
        EXPECT_EQ(f.btnLive->isVisible(), c.liveShown) << int(c.status);
        // Offline, the row does not just hide the button, it holds no address either.
        EXPECT_EQ(row->liveUrl().empty(), !c.liveShown) << int(c.status);
        const std::string avatar = getAccountIconPath(c.defaultAvatar ? "" : "icon_7");
        EXPECT_EQ(row->avatarPath().toStdString(), avatar) << int(c.status);
        EXPECT_EQ(row->nickname(), "Wren");
    }
    // Online without a live address: no live button.
    fill(1);
    EXPECT_FALSE(row->form().btnLive->isVisible());
}

TEST_F(UserRowTest, MenuFollowsTheStatusAndTheFriendshipBetweenOpenings)
{
    fill(0);
    rightClickAt(QPoint(150, 10));
    QMenu* menu = row->contextMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->isVisible());
    QList<QAction*> entries = menu->actions();
    ASSERT_EQ(entries.size(), 7);
    // For an offline player, entries 0 and 2 are switched off while 4 stays usable.
    EXPECT_FALSE(entries[0]->isEnabled()); // invite to game
    EXPECT_FALSE(entries[2]->isEnabled()); // send message
    EXPECT_TRUE(entries[4]->isEnabled());
    EXPECT_EQ(row->friendAction()->text(), "add friend");
    // Closed before the second right click, which the open menu would otherwise take for itself.
    menu->hide();

    // The player came online and became a buddy meanwhile.
    state.status(7, 1).befriend(7);
    fill(1);
    rightClickAt(QPoint(150, 10));
    // The second opening reuses the same menu and brings its entries up to date. Still seven
    // entries, so nothing was appended twice.
    ASSERT_EQ(row->contextMenu(), menu);
    ASSERT_TRUE(menu->isVisible());
    entries = menu->actions();
    ASSERT_EQ(entries.size(), 7);
    EXPECT_TRUE(entries[0]->isEnabled());
    EXPECT_TRUE(entries[2]->isEnabled());
    EXPECT_EQ(entries[6], row->friendAction());
    EXPECT_EQ(row->friendAction()->text(), "remove friend");

    QSignalSpy chat(row, SIGNAL(selectFriendToChat(QString)));
    // Entry 2 was disabled at the first opening; now it works and hands over the player's name.
    choose(menu, 2);
    ASSERT_EQ(chat.count(), 1);
    EXPECT_EQ(chat.at(0).at(0).toString(), "Wren");
}

// Answers the removal question once it is up (looked for every 20 ms): OK or cancel, after
// running `before`; with `later`, the answer comes 50 ms after that, the question's loop turning
// meanwhile as it does while a player reads.
void answerRemoval(bool ok, std::function<void()> before = {}, bool later = false)
{
    // Must be armed before the step that raises the question, since that step does not return
    // until the question is answered. The timer lives on the heap because this function returns
    // first, and it deletes itself once it has found the dialog.
    auto* poll = new QTimer();
    QObject::connect(poll, &QTimer::timeout, [poll, ok, before, later] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<CWDialogGeneral*>(w);
            if (!dialog || !dialog->isVisible())
                continue;
            // Stopped before anything else, because the answer can turn an event loop in which the
            // timer would fire again and answer twice.
            poll->stop();
            poll->deleteLater();
            if (before)
                before();
            // In the delayed case the dialog may be gone after the 50 ms; the guarded pointer is
            // null then and the answer is dropped.
            const QPointer<CWDialogGeneral> shown(dialog);
            const auto answer = [shown, ok] {
                if (!shown)
                    return;
                QWidget* button = ok ? static_cast<QWidget*>(shown->form().buttonOK)
                                     : static_cast<QWidget*>(shown->form().buttonCancel);
                window_test::clickAt(shown, window_test::inWindow(button, QPoint(50, 17)));
            };
            if (later)
                QTimer::singleShot(50, answer);
            else
                answer();
            // Leaves the loop after one dialog, since the list of top-level widgets is out of date
            // once the answer has closed it.
            return;
        }
    });
    poll->start(20);
}

TEST_F(UserRowTest, RemovingAFriendAsksFirstAndSurvivesTheRowGoingMeanwhile)
{
    state.status(7, 1).befriend(7);
    fill(1);
    QSignalSpy removed(row, SIGNAL(deleteFriend(QString)));
    // Opens the menu and picks its last entry. With an immediate answer armed beforehand, the
    // question has come and gone when this returns.
    const auto removeFriend = [&] {
        rightClickAt(QPoint(150, 10));
        ASSERT_NE(row->contextMenu(), nullptr);
        ASSERT_EQ(row->friendAction()->text(), "remove friend");
        // The last entry by keyboard: up from no selection wraps to it. The answer can take the
        // row and its menu away before the key comes up: then the release finds no menu window.
        const QPointer<QWindow> menuWindow = row->contextMenu()->windowHandle();
        QTest::keyClick(menuWindow, Qt::Key_Up);
        QTest::keyPress(menuWindow, Qt::Key_Return);
        if (menuWindow)
            QTest::keyRelease(menuWindow, Qt::Key_Return);
    };
    // Cancel first: the question alone must not report a removal. The OK that follows reports
    // exactly one, with the name.
    answerRemoval(false);
    removeFriend();
    EXPECT_EQ(removed.count(), 0);
    answerRemoval(true);
    removeFriend();
    ASSERT_EQ(removed.count(), 1);
    EXPECT_EQ(removed.at(0).at(0).toString(), "Wren");

    // The list is rebuilt while the question waits: the answer reaches no deleted row.
    answerRemoval(true, [&] { delete row; });
    removeFriend();
    // The answer deleted the row, so the stale pointer is cleared before TearDown looks at it. The
    // count stays 1 because a deleted row reports nothing.
    row = nullptr;
    EXPECT_EQ(removed.count(), 1);

    // The same with the question up a while after the row went: its menu goes meanwhile, and no
    // handler of the menu is still running then.
    row = new CWChatUserListItem(&host);
    // The host is already on screen, so the new row needs its own show.
    row->move(10, 10);
    row->show();
    fill(1);
    // The earlier spy was attached to the deleted row and hears nothing of this one.
    QSignalSpy late(row, SIGNAL(deleteFriend(QString)));
    // The row goes at once, but the OK comes 50 ms later, with events handled in between.
    answerRemoval(true, [&] { delete row; }, true);
    removeFriend();
    row = nullptr;
    EXPECT_EQ(late.count(), 0);
}

TEST_F(UserRowTest, OwnRowAndLockedRowOpenNoMenuAndIgnoreDoubleClicks)
{
    QSignalSpy chat(row, SIGNAL(selectFriendToChat(QString)));
    // Id 42 is the signed-in player, which makes this the player's own row.
    row->setUserInfo(ChatStateBuilder::record(42, "Me", 1));
    rightClickAt(QPoint(150, 10));
    // The menu is made at the first opening, so null shows that it was not even built.
    EXPECT_EQ(row->contextMenu(), nullptr);
    QTest::mouseDClick(host.windowHandle(), Qt::LeftButton, Qt::NoModifier, window_test::inWindow(row, {150, 10}));
    EXPECT_EQ(chat.count(), 0);

    // The row shows Wren again, so from here only the lock can hold the menu and the chat back.
    fill(1);
    row->interactionLocked = true;
    rightClickAt(QPoint(150, 10));
    EXPECT_EQ(row->contextMenu(), nullptr);
    QTest::mouseDClick(host.windowHandle(), Qt::LeftButton, Qt::NoModifier, window_test::inWindow(row, {150, 10}));
    EXPECT_EQ(chat.count(), 0);

    // The same double click now gets through, which proves that the earlier silence came from the
    // lock.
    row->interactionLocked = false;
    QTest::mouseDClick(host.windowHandle(), Qt::LeftButton, Qt::NoModifier, window_test::inWindow(row, {150, 10}));
    ASSERT_EQ(chat.count(), 1);
    EXPECT_EQ(chat.at(0).at(0).toString(), "Wren");
}

TEST_F(UserRowTest, MenuNearTheWindowsEdgesStaysTenPixelsInside)
{
    // No main window here: the screen's available area stands for it.
    const QRect area = mainWindowGlobalRect();
    QMenu menu;
    // A fixed size makes the expected positions computable: 116 wide and 125 high.
    menu.setFixedSize(116, 125);
    // Each axis is decided on its own, by the bare pointer position before the 2 pixels are added.
    // In an area 1000 wide starting at 0, a pointer at 884 leaves exactly 116, so the menu stands
    // at 886. At 885 only 115 are left, and it moves to 1000 - 116 - 10 = 874.
    const struct
    {
        QPoint cursor;
        QPoint at;
    } cases[] = {
        {{100, 100}, {102, 102}},
        {area.bottomRight() - QPoint(5, 5),
         {area.x() + area.width() - 116 - 10, area.y() + area.height() - 125 - 10}},
        {{area.x() + area.width() - 116, 50}, {area.x() + area.width() - 116 + 2, 52}},
        {{area.x() + area.width() - 115, 50}, {area.x() + area.width() - 116 - 10, 52}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(chatmenu::position(c.cursor, &menu), c.at) << c.cursor.x() << "," << c.cursor.y();

    // Opened by a right click, the menu stands 2 pixels right of and below the pointer.
    fill(1);
    rightClickAt(QPoint(20, 10));
    ASSERT_NE(row->contextMenu(), nullptr);
    EXPECT_EQ(row->contextMenu()->pos(), QCursor::pos() + QPoint(2, 2));
}

TEST_F(UserRowTest, RightAloneIsARightClickAndAnyOtherPressAMouseDown)
{
    fill(1);
    row->interactionLocked = true; // no menu in the way
    QSignalSpy right(row, SIGNAL(rightClicked()));
    QSignalSpy down(row, SIGNAL(mouseDown()));
    const QPoint at = window_test::inWindow(row, {150, 10});
    // A right press with no other button held is the one case that counts as a right click.
    QTest::mousePress(host.windowHandle(), Qt::RightButton, Qt::NoModifier, at);
    QTest::mouseRelease(host.windowHandle(), Qt::RightButton, Qt::NoModifier, at);
    EXPECT_EQ(right.count(), 1);
    EXPECT_EQ(down.count(), 0);
    // The left button stays down while the right one is pressed, so that press is a mouse down
    // too: two in all, and no further right click.
    QTest::mousePress(host.windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mousePress(host.windowHandle(), Qt::RightButton, Qt::NoModifier, at);
    QTest::mouseRelease(host.windowHandle(), Qt::RightButton, Qt::NoModifier, at);
    QTest::mouseRelease(host.windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_EQ(right.count(), 1);
    EXPECT_EQ(down.count(), 2);
}

// ---- Live button ---------------------------------------------------------------------------

class LiveButtonTest : public FakeBrowser
{
protected:
    void SetUp() override
    {
        // This override hides the base set-up, which therefore has to be called by name, before
        // any live button is clicked.
        FakeBrowser::SetUp();
        host.resize(400, 100);
        host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    }

    // Fills the row as online, since an offline row has no live button. The button shows for any
    // non-empty address, so an unsuitable one is turned down at the click, not when the record is
    // set.
    void clickLive(const std::string& url)
    {
        row->setUserInfo(ChatStateBuilder::record(7, "Wren", 1, url));
        ASSERT_TRUE(row->form().btnLive->isVisible());
        window_test::clickAt(&host, window_test::inWindow(row->form().btnLive, QPoint(14, 10)));
    }

    chrome_test::PlayerSession session;
    QWidget host;
    CWChatUserListItem* row = new CWChatUserListItem(&host);
};

TEST_F(LiveButtonTest, OnlyAWebAddressReachesTheBrowser)
{
    chrome_test::AllLogLines log;
    for (const char* url : {"javascript:alert(1)", "file:///etc/passwd", "ftp://127.0.0.1/live"}) {
        clickLive(url);
        // A browser would start on its own time, so the test waits a moment before it takes the
        // missing record file as proof.
        QTest::qWait(50);
        EXPECT_FALSE(QFile::exists(record_)) << url;
    }
    // Counts one line for each address refused, so a silent refusal fails the test as well.
    int dropped = 0;
    for (const std::string& line : log.lines())
        dropped += line.find("live address dropped") != std::string::npos;
    EXPECT_EQ(dropped, 3);

    clickLive("http://127.0.0.1/live/7?room=1");
    // The record file appears some time after the click, so it is polled for.
    ASSERT_TRUE(chrome_test::waitFor([&] { return QFile::exists(record_); }));
    // value() gives an empty text when fewer arguments were recorded, so a short list fails the
    // comparison instead of crashing. The query part must arrive whole.
    EXPECT_EQ(recordedArgs().value(1), "http://127.0.0.1/live/7?room=1");
}

// ---- Block row -----------------------------------------------------------------------------

TEST(BlockRowTest, ItsOneEntryAsksToLiftTheBlockForTheStoredId)
{
    QWidget host;
    host.resize(450, 60);
    auto* row = new CWChatBlockListItem(&host);
    row->setName("Wren");
    row->setClientId(77);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    EXPECT_EQ(row->nameLabel()->text(), "Wren");
    QSignalSpy lift(row, SIGNAL(requestRemoveBlock(int)));
    const QPoint at = window_test::inWindow(row, {100, 20});
    // As with the player rows, the pointer moves along with the click so that the menu opens where
    // a player would see it.
    QCursor::setPos(host.mapToGlobal(at));
    QTest::mouseClick(host.windowHandle(), Qt::RightButton, Qt::NoModifier, at);
    QMenu* menu = row->contextMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->isVisible());
    EXPECT_EQ(menu->size(), QSize(161, 40));
    ASSERT_EQ(menu->actions().size(), 1);
    QTest::mouseClick(menu->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      menu->actionGeometry(menu->actions()[0]).center());
    ASSERT_EQ(lift.count(), 1);
    // The signal carries the stored id, not the name that the row shows.
    EXPECT_EQ(lift.at(0).at(0).toInt(), 77);
}

} // namespace
