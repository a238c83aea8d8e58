// The room list: its rows, paging on scroll, search, and joining a room (through the password
// dialog for a locked one).
#include "lobby/UI/TMM/RoomTestSupport.h"

#include "UI/TMM/CWGameRoomDialogs.h"
#include "UI/TMM/CWWidgetRoomList.h"
#include "UI/TMM/WidgetJoinRoom.h"
#include "UI/Toolkit/CListWidgetWithPlaceHolder.h"
#include "UI/Toolkit/CWGeneralButton.h"

#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <gtest/gtest.h>

#include <algorithm>

using namespace room_test;

namespace {

class RoomListTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        host.resize(1280, 730);
        list.setGeometry(0, 0, 924, 474);
        dialogs.setGeometry(0, 0, 1280, 730);
        host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
        // The main window answers the password request with page 1 of the dialog stack.
        QObject::connect(UISignals::instance(), &UISignals::sgShowPasswordDlg, &dialogs, [this] { dialogs.showDialog(1); });
    }

    // Shown rows from the top: room names, "-" for a placeholder strip.
    std::vector<std::string> shown() const
    {
        std::vector<std::string> out;
        for (int i = 0; i < list.rooms()->count(); ++i) {
            if (list.rooms()->isRowHidden(i))
                continue;
            CWWidgetRoomListOneLine* row = list.rowAt(i);
            out.push_back(row->isPlaceHolder() ? "-" : row->roomName());
        }
        return out;
    }

    QPoint rowCentre(int i) const
    {
        const QRect r = list.rooms()->visualItemRect(list.rooms()->item(i));
        return window_test::inWindow(list.rooms()->viewport(), r.center());
    }

    std::vector<ListRoom> rooms(uint32_t firstId, int n) const
    {
        std::vector<ListRoom> out;
        for (int i = 0; i < n; ++i)
            out.push_back({"Host", "R" + std::to_string(firstId + i), firstId + i, false, 1, 5, "brackmoor"});
        return out;
    }

    void scrollToBottom()
    {
        // The rows are laid out before the player can scroll them.
        window_test::settle();
        QScrollBar* bar = list.rooms()->verticalScrollBar();
        bar->setValue(bar->maximum());
        window_test::settle();
    }

    tmm_test::Session session{false};
    QWidget host;
    CWWidgetRoomList& list = *new CWWidgetRoomList(&host);
    CWGameRoomDialogs& dialogs = *new CWGameRoomDialogs(&host);
    RoomSpy spy;
};

TEST_F(RoomListTest, RepliesFillFromTheTopOverSixPlaceholders)
{
    list.refresh();
    EXPECT_EQ(shown(), (std::vector<std::string>(6, "-")));
    EXPECT_EQ(spy.seen, (std::vector<std::string>{"list -1"}));
    list.showRooms(roomList({{"Ann", "A", 1, false, 3, 5, "brackmoor"},
                             {"Bob", "B", 2, true, 0, 5, "duskhollow"},
                             {"Cy", "C", 3, false, 0, 5, "unknown map"},
                             {"Di", "D", 4, false, 0, 5, "brackmoor"}}));
    EXPECT_EQ(shown(), (std::vector<std::string>{"D", "B", "A", "-", "-", "-"}));
    const CWWidgetRoomListOneLine::Form& a = list.rowAt(2)->form();
    EXPECT_EQ(a.player->text(), "3/10");
    EXPECT_EQ(a.spectator->text(), "0/10");
    EXPECT_EQ(a.host->text(), "Ann");
    EXPECT_EQ(a.mname->text(), QString::fromUtf8("经典地图"));
    EXPECT_TRUE(list.rowAt(1)->isLocked());
    EXPECT_FALSE(list.rowAt(2)->isLocked());

    // A count above the rooms present reads only those; an empty reply leaves the strips.
    auto lying = roomList({{"Eve", "E", 5, false, 1, 5, "brackmoor"}});
    lying->roomCount = 255;
    list.showRooms(lying);
    EXPECT_EQ(shown(), (std::vector<std::string>{"E", "-", "-", "-", "-", "-"}));
    list.showRooms(boost::shared_ptr<void>());
    EXPECT_EQ(shown(), (std::vector<std::string>(6, "-")));
    // Markup in a room name is text.
    list.showRooms(roomList({{"<b>x</b>", "<i>y</i>", 6, false, 1, 5, "brackmoor"}}));
    EXPECT_EQ(list.rowAt(0)->form().name->textFormat(), Qt::PlainText);
}

TEST_F(RoomListTest, ScrollingToTheBottomAsksOnceAndAgainAfterARefreshButNeverWhileSearching)
{
    list.refresh();
    list.showRooms(roomList(rooms(10, 8)));
    spy.seen.clear();
    scrollToBottom();
    // The bottom row is the first room of the reply.
    EXPECT_EQ(spy.seen, (std::vector<std::string>{"list 10"}));
    EXPECT_EQ(list.paging(), CWWidgetRoomList::More);
    list.showRooms(roomList({}));
    list.rooms()->verticalScrollBar()->setValue(0);
    scrollToBottom();
    EXPECT_EQ(spy.seen, (std::vector<std::string>{"list 10"}));

    // A refresh that brings the same bottom room pages again.
    list.refresh();
    list.showRooms(roomList(rooms(10, 8)));
    list.rooms()->verticalScrollBar()->setValue(0);
    scrollToBottom();
    EXPECT_EQ(spy.seen, (std::vector<std::string>{"list 10", "list -1", "list 10"}));

    spy.seen.clear();
    list.search("R1");
    list.showRooms(roomList(rooms(10, 8)));
    list.rooms()->verticalScrollBar()->setValue(0);
    scrollToBottom();
    EXPECT_EQ(spy.seen, (std::vector<std::string>{"search R1"}));
    list.search("");
    EXPECT_EQ(spy.seen, (std::vector<std::string>{"search R1", "list -1"}));
}

// A page the server sends again while paging, or a room it lists twice, shows each room once.
TEST_F(RoomListTest, ARepeatedPageOrRoomAddsNoSecondRow)
{
    list.refresh();
    list.showRooms(roomList(rooms(10, 8)));
    scrollToBottom();
    ASSERT_EQ(list.paging(), CWWidgetRoomList::More);
    list.showRooms(roomList(rooms(20, 2)));
    list.showRooms(roomList(rooms(20, 2)));
    auto twice = roomList(rooms(30, 1));
    twice->rooms.push_back(twice->rooms.front());
    twice->roomCount = 2;
    list.showRooms(twice);
    std::vector<std::string> names = shown();
    names.erase(std::remove(names.begin(), names.end(), "-"), names.end());
    EXPECT_EQ(names.size(), 11u);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end()) << "a room shows twice";
}

// Pages the server sends without end, whether the player scrolled for them or not, stop adding
// rows at the list's bound; the rooms already listed stay.
TEST_F(RoomListTest, PagesWithoutEndStopAtTheListsBound)
{
    list.refresh();
    list.showRooms(roomList(rooms(10, 8)));
    scrollToBottom();
    ASSERT_EQ(list.paging(), CWWidgetRoomList::More);
    for (uint32_t page = 0; page < 4; ++page)
        list.showRooms(roomList(rooms(1000 + page * 255, 255)));
    EXPECT_EQ(list.rooms()->realCount(), CWWidgetRoomList::kMaxListedRooms);
    std::vector<std::string> names = shown();
    EXPECT_NE(std::find(names.begin(), names.end(), "R10"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "R17"), names.end());
    // A refresh starts over within the bound.
    list.refresh();
    list.showRooms(roomList(rooms(5000, 3)));
    EXPECT_EQ(list.rooms()->realCount(), 3);
}

TEST_F(RoomListTest, DoubleClicksJoinAndALockedRoomAsksForItsPasswordFirst)
{
    list.refresh();
    list.showRooms(roomList({{"Ann", "Open", 7, false, 1, 5, "brackmoor"}, {"Bob", "Locked", 8, true, 1, 5, "brackmoor"}}));
    spy.seen.clear();
    // A placeholder strip takes no click.
    QTest::mouseDClick(host.windowHandle(), Qt::LeftButton, Qt::NoModifier, rowCentre(4));
    EXPECT_EQ(list.selectedRoomLine(), nullptr);
    QTest::mouseDClick(host.windowHandle(), Qt::LeftButton, Qt::NoModifier, rowCentre(1));
    EXPECT_EQ(spy.seen, (std::vector<std::string>{"join 7 [] Open"}));

    spy.seen.clear();
    QTest::mouseDClick(host.windowHandle(), Qt::LeftButton, Qt::NoModifier, rowCentre(0));
    EXPECT_EQ(spy.seen, (std::vector<std::string>{"password?"}));
    ASSERT_EQ(dialogs.currentPage(), 1);
    const Ui::WidgetJoinRoom& pw = dialogs.form().passwordPopup->form();
    EXPECT_FALSE(pw.joinButton->isEnabled());
    QTest::keyClicks(pw.password, "abcdefghijk");
    EXPECT_EQ(pw.password->text(), "abcdefghij");
    clickOn(pw.joinButton);
    EXPECT_EQ(spy.seen, (std::vector<std::string>{"password?", "join 8 [abcdefghij] Locked"}));
    EXPECT_FALSE(dialogs.isVisible());

    // Cancel sends nothing; the next showing starts empty.
    spy.seen.clear();
    dialogs.showDialog(1);
    QTest::keyClicks(pw.password, "x");
    EXPECT_TRUE(pw.joinButton->isEnabled());
    clickOn(pw.exitButton);
    EXPECT_TRUE(spy.seen.empty());
    dialogs.showDialog(1);
    EXPECT_TRUE(pw.password->text().isEmpty());
    EXPECT_FALSE(pw.joinButton->isEnabled());
}

} // namespace
