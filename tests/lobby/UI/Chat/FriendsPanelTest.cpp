// The friends panel and its block list with real widgets, offscreen: the friend group built from
// the chat state, counters and order after status changes, the local search and its focus rule,
// the recommended players' refresh rest, and the block flow with its failure texts.
#include "SocialTestSupport.h"

#include "Controllers/UISignals.h"
#include "UI/Chat/CWAddBlockPopup.h"
#include "UI/Chat/CWBlockListHeader.h"
#include "UI/Chat/CWChat.h"
#include "UI/Chat/CWChatBlockListItem.h"
#include "UI/Chat/CWChatGroupHeader.h"
#include "UI/Chat/CWChatHeader.h"
#include "UI/Chat/CWChatSearch.h"
#include "UI/Chat/CWChatSearchListItem.h"
#include "UI/Chat/CWChatUserList.h"
#include "UI/Chat/CWChatUserListItem.h"
#include "UI/Chat/CWWidgetRecomTreeHeader.h"
#include "UI/Toolkit/CWGeneralButton.h"
#include "UI/Toolkit/QClickableLabel.h"
#include "UI/Toolkit/CWSimpleButton.h"
#include "UI/Toolkit/Dialogs/CWDialogGeneral.h"
#include "UiMsg.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPixmap>
#include <QCursor>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTimer>
#include <QTreeWidget>

#include <functional>
#include <vector>

namespace {

using social_test::SocialTest;

// Fixture in which the tests play the chat service. They edit the shared chat state, fire the
// matching UiMsg or Msg::Chat signal by hand, and then read the widgets back. The signals mostly
// carry an id or a name at most, so the state has to be right before a signal is fired.
class FriendsPanelTest : public SocialTest
{
protected:
    void SetUp() override
    {
        // Id 42 is the player himself. The status test passes the same id to setStatus to drive
        // the panel's header instead of a friend row.
        state.self(42, "Me");
        // Counted before the panel is built, so this is the baseline without its connections.
        // Taken one line later it would include them, and the deletion test would have nothing to
        // compare with.
        slotsWithoutPanel = announcementSlots();
        panel = new CWChat(host.get());
        panel->move(0, 0);
        showHost();
    }

    // Two friends found by typing "Ann" into the search bar; the first result's row.
    CWChatSearchListItem* searchTwoFriends()
    {
        // Both friends must be in the state before the announcement, because the friend group is
        // built from the state when it fires.
        state.buddy(1, "Ann", 1).buddy(2, "Anna", 1);
        UiMsg::BuddyList_Ready_Notify();
        QLineEdit* edit = panel->searchBar()->lineEdit();
        click(edit);
        QTest::keyClicks(edit, "Ann");
        // This stays an EXPECT because gtest's ASSERT macros need a function returning void.
        // Callers that use the returned row therefore check it for null themselves.
        EXPECT_TRUE(panel->searchList()->isVisible());
        return static_cast<CWChatSearchListItem*>(panel->searchList()->itemWidget(panel->searchList()->item(0)));
    }
    // The two groups are told apart by position alone: 0 holds the friends and 1 the block list.
    QTreeWidgetItem* friends() const { return panel->friendList()->groupAt(0); }
    QTreeWidgetItem* blocks() const { return panel->friendList()->groupAt(1); }
    QStringList friendOrder() const
    {
        QStringList names;
        // The group is looked up afresh and tested on each pass, so a tree without a friend group
        // gives an empty list.
        for (int i = 0; friends() && i < friends()->childCount(); ++i)
            names << friends()->child(i)->text(0);
        return names;
    }
    // A status change as the chat service reports it, with the group's online count kept.
    void setStatus(uint32_t id, uint8_t status)
    {
        // Taken by reference, so the new status lands in the chat state that the panel reads.
        Data::UserBasicInfo& user = state.chat().users[std::to_string(id)];
        // The old status is read before it is overwritten, because the count can only be corrected
        // by comparing before and after. A friend going from 0 to 1 has `was` false and raises the
        // count by one. Any status other than 0 counts as online, so 0 to 4 does the same.
        const bool was = user.status != 0;
        user.status = status;
        state.chat().updateOnlineCounts(user, was);
        UiMsg::Buddy_StatusChanged_Notify(std::to_string(id));
        window_test::settle();
    }

    // How many handlers each announcement the panel (and its header and rows) hears has.
    static std::vector<std::size_t> announcementSlots()
    {
        // The order of the entries is fixed, and two results are compared entry by entry. A
        // connection left on one signal therefore can't be hidden by one missing on another, as it
        // could be in a plain sum.
        return {UiMsg::Buddy_StatusChanged_Notify.num_slots(), UiMsg::BuddyList_Ready_Notify.num_slots(),
                UiMsg::Block_Added_Notify.num_slots(),         UiMsg::Block_Removed_Notify.num_slots(),
                UiMsg::AddBlock_Failed_Notify.num_slots(),     UiMsg::CompanionList_Ready_Notify.num_slots(),
                UiMsg::Buddy_Approved_Notify.num_slots(),      UiMsg::Buddy_Removed_Notify.num_slots(),
                UiMsg::SelfLevel_Changed_Notify.num_slots(),   UiMsg::PersonalInfo_Updated_Notify.num_slots()};
    }

    // The host is its Qt parent and deletes it at the end. A test that deletes it earlier sets
    // this to null.
    CWChat* panel = nullptr;
    std::vector<std::size_t> slotsWithoutPanel;
};

TEST_F(FriendsPanelTest, WithoutAFriendGroupTheTitleReadsNoneOfNone)
{
    // Wren is put in a group called "clan", so the state holds a buddy but no "friend" group. The
    // friend title must still appear and count nobody.
    state.buddy(7, "Wren", 1, "clan");
    UiMsg::BuddyList_Ready_Notify();
    ASSERT_NE(friends(), nullptr);
    EXPECT_EQ(friends()->text(0), QString::fromUtf8("  我的好友[0/0]"));
    EXPECT_EQ(friends()->childCount(), 0);
    EXPECT_EQ(blocks()->text(0), QString::fromUtf8("  黑名单[0]"));

    // A second list (a new sign-in) replaces the groups instead of adding two more.
    UiMsg::BuddyList_Ready_Notify();
    // The two are the friend group and the block list. Appending instead of replacing would give
    // four.
    EXPECT_EQ(panel->friendList()->tree()->topLevelItemCount(), 2);
}

TEST_F(FriendsPanelTest, StatusChangesRewriteTheCounterAndPutOnlineFriendsFirst)
{
    state.buddy(1, "Ash", 0).buddy(2, "Bo", 0).buddy(3, "Cy", 0);
    UiMsg::BuddyList_Ready_Notify();
    // The title reads online count, then total.
    EXPECT_EQ(friends()->text(0), QString::fromUtf8("  我的好友[0/3]")) << "online stays 0 until a change";
    EXPECT_EQ(friendOrder(), (QStringList{"Ash", "Bo", "Cy"}));

    setStatus(3, 1);
    EXPECT_EQ(friends()->text(0), QString::fromUtf8("  我的好友[1/3]"));
    // Cy was last of three and is now the only one online, so one status change both raises the
    // counter and moves the row to the top.
    EXPECT_EQ(friendOrder().first(), "Cy");
    setStatus(2, 4);
    EXPECT_EQ(friends()->text(0), QString::fromUtf8("  我的好友[2/3]"));
    // Bo and Cy are both online now, and their order between themselves is left open. Only the
    // place of Ash, the one still offline, is fixed.
    EXPECT_EQ(friendOrder().last(), "Ash");
    EXPECT_EQ(panel->findFriendRow("Bo")->indicatorColor(), int(YELLOW));

    // The player's own status drives the header.
    struct Case
    {
        uint8_t status;
        const char* text;
        int colour;
    };
    // The player's own status takes the same route as a friend's but must not count as one. It
    // ends at 5, which is not offline, and the friend title checked after the loop still reads 2
    // of 3.
    for (const Case& c : {Case{0, "Offline", GREY}, Case{1, "Online", GREEN}, Case{5, "InGame", YELLOW}}) {
        setStatus(42, c.status);
        EXPECT_EQ(panel->chatHeader()->signature(), c.text);
        EXPECT_EQ(panel->chatHeader()->indicatorColor(), c.colour);
        EXPECT_EQ(panel->chatHeader()->nickname(), "Me");
    }
    UiMsg::Buddy_StatusChanged_Notify("999"); // nobody: nothing changes
    EXPECT_EQ(friends()->text(0), QString::fromUtf8("  我的好友[2/3]"));
}

TEST_F(FriendsPanelTest, ApprovedAndRemovedFriendsComeAndGoOneAtATime)
{
    state.buddy(1, "Ash", 1);
    UiMsg::BuddyList_Ready_Notify();
    state.buddy(2, "Bo", 1);
    UiMsg::Buddy_Approved_Notify("2");
    // The same approval is repeated on purpose. The state holds Bo once, so a second row would
    // come from the panel adding without looking for an existing one.
    UiMsg::Buddy_Approved_Notify("2");
    EXPECT_EQ(friendOrder(), (QStringList{"Ash", "Bo"})) << "approved once, listed once";
    EXPECT_EQ(friends()->text(0), QString::fromUtf8("  我的好友[2/2]"));

    // The member leaves the state before the signal, as the title is worked out from what the
    // state then holds. The online count is set by hand because setStatus, which normally keeps
    // it, isn't used here.
    state.chat().buddyGroups["friend"].members.erase("2");
    state.chat().buddyGroups["friend"].onlineCount = 1;
    // The removal names the friend by nickname and group, while the approval above used the id.
    UiMsg::Buddy_Removed_Notify("Bo", "friend");
    EXPECT_EQ(friendOrder(), QStringList{"Ash"});
    EXPECT_EQ(friends()->text(0), QString::fromUtf8("  我的好友[1/1]"));
}

TEST_F(FriendsPanelTest, TypingSearchesFriendsOnlyAndClearingHidesTheList)
{
    // The names are chosen for the search for "a". Ann matches in spite of the capital, Bart
    // matches in the middle, Dan and Eva match too, and Zed has no "a" and must stay out. Each id
    // is 100 plus the code of the first letter, 165 for Ann and 190 for Zed, and is unique because
    // the first letters differ.
    for (const char* name : {"Ann", "Bart", "Cara", "Dan", "Eva", "Zed"})
        state.buddy(100 + uint32_t(name[0]), name, 1);
    // Alan would match "a" as well, so only his being blocked can keep him off the list.
    state.blocked(9, "Alan");
    UiMsg::BuddyList_Ready_Notify();
    QLineEdit* edit = panel->searchBar()->lineEdit();
    click(edit);
    QTest::keyClicks(edit, "a");
    ASSERT_TRUE(panel->searchList()->isVisible());
    QStringList listed;
    for (int i = 0; i < panel->searchList()->count(); ++i)
        listed << static_cast<CWChatSearchListItem*>(panel->searchList()->itemWidget(panel->searchList()->item(i)))
                      ->form()
                      .labelUsername->text();
    // Sorted because this test is about who is listed and not about the order.
    listed.sort();
    EXPECT_EQ(listed, (QStringList{"Ann", "Bart", "Cara", "Dan", "Eva"})) << "the blocked Alan is not listed";
    EXPECT_EQ(panel->searchList()->height(), 150);
    EXPECT_TRUE(edit->hasFocus());

    // The field holds one character, so a single Backspace empties it.
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_FALSE(panel->searchList()->isVisible());
    EXPECT_EQ(panel->searchList()->count(), 0);
}

TEST_F(FriendsPanelTest, FoundResultsShowTheAddButtonByRelation)
{
    state.user(5, "Self0", 1).user(6, "Buddy1", 1).user(7, "Other2", 0);
    // Relations 0 and 1 both hide the add button. User 7 keeps the relation the builder gave him
    // and is the known user who can still be added.
    state.chat().users["5"].relation = 0;
    state.chat().users["6"].relation = 1;
    struct Case
    {
        const char* name;
        bool found;
        bool addShown;
        bool avatarShown;
        const char* colour;
    };
    // The colour follows the status: Self0 and Buddy1 have status 1, Other2 has 0 and gets the
    // other colour. "Stranger" is reported as found but has no record in the state, and then the
    // row offers the button and uses the colour of the online ones. The last case is the line for
    // a failed search, with neither button nor picture.
    const Case cases[] = {
        {"Self0", true, false, true, "#c39d7a"},
        {"Buddy1", true, false, true, "#c39d7a"},
        {"Other2", true, true, true, "#818693"},
        {"Stranger", true, true, true, "#c39d7a"},
        {"No such user", false, false, false, nullptr},
    };
    for (const Case& c : cases) {
        // Cleared in each round so that item 0 is the row of this case and not one left by the
        // case before.
        panel->searchList()->clear();
        panel->showSearchResult(c.name, c.found);
        auto* row = static_cast<CWChatSearchListItem*>(panel->searchList()->itemWidget(panel->searchList()->item(0)));
        // isHidden reads the widget's own flag, whereas isVisible would also depend on its parents
        // being on screen.
        EXPECT_EQ(!row->form().addButton->isHidden(), c.addShown) << c.name;
        EXPECT_EQ(!row->form().labelAvatar->isHidden(), c.avatarShown) << c.name;
        // The not-found line has no expected colour, so its style isn't checked.
        if (c.colour) {
            EXPECT_TRUE(row->form().labelUsername->styleSheet().contains(c.colour)) << c.name;
        }
        EXPECT_TRUE(panel->searchList()->isVisible());
    }
}

TEST_F(FriendsPanelTest, FocusOnAResultKeepsTheListAndElsewhereClosesIt)
{
    auto* row = searchTwoFriends();
    ASSERT_NE(nullptr, row);
    click(row->form().labelUsername, QPoint(5, 5));
    // The label was clicked, but the list widget is what ends up with the focus. The panel has to
    // treat that as staying within the search.
    EXPECT_TRUE(panel->searchList()->hasFocus());
    EXPECT_TRUE(panel->searchList()->isVisible()) << "from the line edit to a result keeps it open";

    QTreeWidget* tree = panel->friendList()->tree();
    // Sent to the viewport, since in a Qt scroll area that child receives the mouse and not the
    // tree itself.
    click(tree->viewport(), QPoint(100, 400));
    EXPECT_FALSE(panel->searchList()->isVisible());
}

TEST_F(FriendsPanelTest, FocusBackFromAResultToTheSearchBarKeepsTheList)
{
    auto* row = searchTwoFriends();
    ASSERT_NE(nullptr, row);
    click(row->form().labelUsername, QPoint(5, 5));
    ASSERT_TRUE(panel->searchList()->hasFocus());

    QLineEdit* edit = panel->searchBar()->lineEdit();
    click(edit);
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_TRUE(panel->searchList()->isVisible()) << "from a result back to the line edit closed the list";

    // A second round after the way back: returning to the search bar must not leave the list
    // unable to close later.
    click(row->form().labelUsername, QPoint(5, 5));
    ASSERT_TRUE(panel->searchList()->isVisible());
    click(panel->friendList()->tree()->viewport(), QPoint(100, 400));
    EXPECT_FALSE(panel->searchList()->isVisible());
}

TEST_F(FriendsPanelTest, AClickOnAWidgetThatTakesNoFocusClosesTheList)
{
    // A picture beside the panel in the same window: it takes no focus, so no focus moves.
    QLabel* picture = new QLabel(host.get());
    // The panel sits at the window's origin, and x = 600 puts the picture to its right.
    picture->setGeometry(600, 100, 80, 80);
    picture->setPixmap(QPixmap(80, 80));
    picture->show();
    // `typed` means that a result row is clicked before the target. The focus then starts in the
    // list instead of the line edit, which is a different starting point for closing it.
    const struct
    {
        const char* name;
        QWidget* target;
        bool typed;
    } cases[] = {{"the panel's name label", panel->chatHeader()->form().lblName, false},
                 {"a picture elsewhere in the window", picture, false},
                 {"the panel's name label after a result took the focus", panel->chatHeader()->form().lblName, true}};
    searchTwoFriends();
    QLineEdit* edit = panel->searchBar()->lineEdit();
    for (const auto& c : cases) {
        click(edit);
        // The text goes from "Ann" to "An" and back to "Ann". It ends unchanged, but the edits
        // open the list again, and a click in the field alone doesn't do that.
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, "n");
        ASSERT_TRUE(panel->searchList()->isVisible()) << c.name;
        if (c.typed) {
            auto* row = static_cast<CWChatSearchListItem*>(
                panel->searchList()->itemWidget(panel->searchList()->item(0)));
            click(row->form().labelUsername, QPoint(5, 5));
            ASSERT_TRUE(panel->searchList()->isVisible()) << c.name;
        }
        // Guards the case itself. If the target took the focus, the focus change would close the
        // list and the click on its own would go untested.
        ASSERT_EQ(Qt::NoFocus, c.target->focusPolicy()) << c.name;
        click(c.target);
        EXPECT_FALSE(panel->searchList()->isVisible()) << "the list stayed after a click on " << c.name;
    }
    // A click inside the list or on the search bar keeps it.
    click(edit);
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, "n");
    ASSERT_TRUE(panel->searchList()->isVisible());
    // Close to the list's corner, so the click counts as inside the list wherever the rows lie.
    click(panel->searchList()->viewport(), QPoint(2, 2));
    click(edit);
    EXPECT_TRUE(panel->searchList()->isVisible());
}

TEST_F(FriendsPanelTest, ATabClickedWhileResultsShowReachesTheTabAndClosesTheList)
{
    searchTwoFriends();
    const CWChatGroupHeader::Form& tabs = panel->groupHeader()->form();
    QLineEdit* edit = panel->searchBar()->lineEdit();
    // The net bar tab comes first because the friend tab is the one checked at the start. Clicking
    // that one first would pass without any page having changed.
    const struct
    {
        QRadioButton* tab;
        int page;
    } cases[] = {{tabs.btnNetBar, 3}, {tabs.btnFriend, 0}};
    for (const auto& c : cases) {
        // Each round opens the list afresh by typing, as a player searching again would.
        click(edit);
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, "n");
        ASSERT_TRUE(panel->searchList()->isVisible()) << c.tab->objectName().toStdString();
        ASSERT_GT(panel->searchList()->count(), 0);

        click(c.tab);
        EXPECT_EQ(panel->currentPage(), c.page) << c.tab->objectName().toStdString() << " not reached";
        EXPECT_TRUE(c.tab->isChecked()) << c.tab->objectName().toStdString();
        EXPECT_FALSE(panel->searchList()->isVisible()) << "the list stayed after " << c.tab->objectName().toStdString();
        // Even a hidden list keeps its geometry, so this checks where it would lie and not just
        // that it is out of sight.
        EXPECT_FALSE(panel->searchList()->geometry().intersects(panel->groupHeader()->geometry()))
            << "the list lies over the tabs";
    }
    // Back in the field without typing: the closed list stays closed.
    click(edit);
    EXPECT_FALSE(panel->searchList()->isVisible());
}

TEST_F(FriendsPanelTest, RefreshRestsThirtySecondsAfterAClick)
{
    // The recommendation tab lies outside the header's visible strip: the page is opened for it.
    panel->showRecommendationPage();
    window_test::settle();

    QPushButton* refresh = panel->recommendationHeader()->refreshButton();
    ASSERT_TRUE(refresh->isVisible());
    // The header is cut at the tree's width: a point near the button's left edge is on screen.
    const QPoint onButton(3, 15);
    click(refresh, onButton);
    EXPECT_EQ(requests.count("companions"), 1);
    EXPECT_FALSE(refresh->isEnabled());
    EXPECT_EQ(panel->recommendationHeader()->timer()->interval(), 30000);
    click(refresh, onButton);
    EXPECT_EQ(requests.count("companions"), 1) << "disabled while it rests";

    // Fires the timeout through the meta-object, so the test doesn't wait thirty seconds. QTimer's
    // timeout is a private signal in Qt 5 and later and can't simply be emitted from outside.
    QMetaObject::invokeMethod(panel->recommendationHeader()->timer(), "timeout");
    EXPECT_TRUE(refresh->isEnabled());
    click(refresh, onButton);
    EXPECT_EQ(requests.count("companions"), 2);

    // The answer refills the group.
    chatService()->companions_ = {shared(testsupport::ChatStateBuilder::record(8, "Pro", 1)),
                                  shared(testsupport::ChatStateBuilder::record(9, "Ace", 1))};
    // Announced twice with the same two players. Two rows rather than four show that each answer
    // replaces the group's contents.
    UiMsg::CompanionList_Ready_Notify();
    UiMsg::CompanionList_Ready_Notify();
    EXPECT_EQ(panel->recommendationList()->groupAt(0)->childCount(), 2);
}

// ---- Block list ----------------------------------------------------------------------------------

// Runs `step` once a visible top-level widget of class W is up (looked for every 20 ms).
template <class W>
void whenShown(std::function<void(W*)> step)
{
    // The timer has no parent. It stops and deletes itself once its window has been found.
    auto* poll = new QTimer();
    QObject::connect(poll, &QTimer::timeout, [poll, step] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* found = qobject_cast<W*>(w);
            if (!found || !found->isVisible())
                continue;
            // Stopped before the step runs, because the step may open another window with its own
            // event loop, where a running timer would fire again and repeat the step. deleteLater
            // is used because this code runs inside the timer's own signal, and the lambda being
            // executed goes away with it.
            poll->stop();
            poll->deleteLater();
            step(found);
            // Leaves after the first match: the step may have closed windows, so the rest of this
            // list can't be relied on.
            return;
        }
    });
    poll->start(20);
}

void answerConfirmation(bool ok)
{
    // Only starts the wait and returns, so it has to be called before the click that brings up the
    // dialog.
    whenShown<CWDialogGeneral>([ok](CWDialogGeneral* dialog) {
        // The cast makes both branches a plain QWidget pointer, which is all that the click needs.
        QWidget* button = ok ? static_cast<QWidget*>(dialog->form().buttonOK) : dialog->form().buttonCancel;
        window_test::clickAt(dialog, window_test::inWindow(button, button->rect().center()));
    });
}

// Types the name into the block pop-up and clicks ok, then answers the confirmation.
void blockByPopup(const QString& name, bool confirm)
{
    // Returns at once, and everything inside happens later. The caller arms this first and then
    // clicks the add button. By the time that click returns, the pop-up and the confirmation have
    // been answered, which is why the tests can check the outcome on the next line.
    whenShown<CWAddBlockPopup>([name, confirm](CWAddBlockPopup* popup) {
        QTest::keyClicks(popup->lineEdit(), name);
        // The wait for the confirmation must be running before ok is clicked, or nobody would be
        // there to answer the dialog while that click is still in progress.
        answerConfirmation(confirm);
        CWGeneralButton* ok = popup->okButton();
        window_test::clickAt(popup, window_test::inWindow(ok, ok->rect().center()));
    });
}

TEST_F(FriendsPanelTest, TheBlockPopupTakesEightCharactersAndNeedsText)
{
    CWAddBlockPopup popup;
    // Opened with show, so the test keeps control and can type into it directly.
    popup.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&popup));
    QSignalSpy accepted(&popup, SIGNAL(accepted()));
    EXPECT_FALSE(popup.okButton()->isEnabled());
    // Return must obey the same rule as the disabled button and not accept an empty name.
    QTest::keyClick(popup.lineEdit(), Qt::Key_Return);
    EXPECT_EQ(accepted.count(), 0);
    // Ten characters are typed and the first eight stay; "i" and "j" are dropped.
    QTest::keyClicks(popup.lineEdit(), "abcdefghij");
    EXPECT_EQ(popup.nickname(), "abcdefgh");
    EXPECT_TRUE(popup.okButton()->isEnabled());
    QTest::keyClick(popup.lineEdit(), Qt::Key_Return);
    EXPECT_EQ(accepted.count(), 1);
}

TEST_F(FriendsPanelTest, BlockingOneselfAsksThenShowsTheErrorAndSendsNothing)
{
    UiMsg::BuddyList_Ready_Notify();
    // Error texts go out through this signal object, so they can be read here without a window
    // being opened.
    QSignalSpy popups(UISignals::instance(), SIGNAL(showGeneralPopupSig(const int&, const QString&)));
    // The block group's title row carries its own widget in column 0, and the add button sits on
    // that. The cast gives null if another kind of widget is there.
    auto* header = qobject_cast<CWBlockListHeader*>(panel->friendList()->tree()->itemWidget(blocks(), 0));
    ASSERT_NE(header, nullptr);
    window_test::settle();
    ASSERT_TRUE(header->addButton()->isVisible());
    // Checks that the button is the topmost widget at its own centre. Clicks go by position, so
    // something lying over it would take them.
    ASSERT_EQ(host->childAt(window_test::inWindow(header->addButton(), header->addButton()->rect().center())),
              header->addButton());

    blockByPopup("Me", false);
    click(header->addButton());
    EXPECT_EQ(popups.count(), 0) << "a refused confirmation sends nothing";

    blockByPopup("Me", true);
    click(header->addButton());
    ASSERT_EQ(popups.count(), 1);
    EXPECT_EQ(popups.at(0).at(0).toInt(), 1);
    EXPECT_EQ(popups.at(0).at(1).toString(), QString::fromUtf8("不能添加自己到黑名单"));
    // The name is checked on the client after the confirmation, so no request goes out.
    EXPECT_EQ(requests.count("block Me"), 0);

    // The counterpart: with another name the same steps do send a request, so the zero above isn't
    // due to a broken click path.
    blockByPopup("Wren", true);
    click(header->addButton());
    EXPECT_EQ(requests.count("block Wren"), 1);
}

TEST_F(FriendsPanelTest, RefusalCodesShowTheirTexts)
{
    QSignalSpy popups(UISignals::instance(), SIGNAL(showGeneralPopupSig(const int&, const QString&)));
    // Codes 1 to 4 each have a text of their own, and 7 gets the general failure text. Code 4
    // reads the same as the client's own check for blocking oneself.
    const std::pair<int, const char*> cases[] = {
        {1, "该用户不存在！"}, {2, "该用户已经在黑名单中"}, {3, "黑名单到达上限！"}, {4, "不能添加自己到黑名单"}, {7, "添加失败！"},
    };
    for (const auto& c : cases) {
        Msg::Chat::ChatAddBlock_Response_Notify(false, c.first, 0, "x");
        ASSERT_FALSE(popups.isEmpty());
        // Taking the entry out of the spy lets the next round's check for a pop-up depend on its
        // own response.
        EXPECT_EQ(popups.takeLast().at(1).toString(), QString::fromUtf8(c.second)) << c.first;
    }
}

TEST_F(FriendsPanelTest, BlockingAFriendMovesTheRowAndLiftingTheOnlyBlockLeavesZero)
{
    state.buddy(7, "Wren", 1).buddy(8, "Ash", 0);
    UiMsg::BuddyList_Ready_Notify();
    // A successful answer does two things: it adds the block row, and it asks the server to end
    // the friendship if the player was a friend.
    Msg::Chat::ChatAddBlock_Response_Notify(true, 0, 7, "Wren");
    ASSERT_EQ(blocks()->childCount(), 1);
    EXPECT_EQ(blocks()->text(0), QString::fromUtf8("  黑名单[1]"));
    EXPECT_EQ(requests.count("unfriend Wren"), 1) << "the friend is removed on the server";
    // The logic's answer to that removal.
    state.chat().buddyGroups["friend"].members.erase("7");
    // Wren was the only one online and Ash has status 0, so nobody is left to count.
    state.chat().buddyGroups["friend"].onlineCount = 0;
    Msg::Chat::UIBuddy_Remove_Notify("Wren", "friend", VK_HERE);
    EXPECT_EQ(friendOrder(), QStringList{"Ash"});
    EXPECT_EQ(blocks()->child(0)->text(0), "Wren") << "the block row stays";

    auto* row = qobject_cast<CWChatBlockListItem*>(panel->friendList()->tree()->itemWidget(blocks()->child(0), 0));
    ASSERT_NE(row, nullptr);
    // The row's one menu entry, opened and chosen as a player does.
    window_test::settle();
    ASSERT_TRUE(row->isVisible());
    const QPoint at = window_test::inWindow(row, row->rect().center());
    // The cursor is put where the click lands, so code that asks QCursor for the position and code
    // that reads the event agree.
    QCursor::setPos(host->mapToGlobal(at));
    // Sent to the window and not to the row, so Qt finds the row itself, as with a real mouse.
    QTest::mouseClick(host->windowHandle(), Qt::RightButton, Qt::NoModifier, at);
    QMenu* menu = row->contextMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->isVisible());
    // A menu is a window of its own, so the click goes to its handle, in the menu's own
    // coordinates.
    QTest::mouseClick(menu->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      menu->actionGeometry(menu->actions().at(0)).center());
    // Lifting a block goes by id, while the block request above goes by name. The row goes only
    // with the server's answer that follows.
    EXPECT_EQ(requests.count("unblock 7"), 1);
    Msg::Chat::ChatRemoveBlock_Response_Notify(true, 7);
    EXPECT_EQ(blocks()->childCount(), 0);
    EXPECT_EQ(blocks()->text(0), QString::fromUtf8("  黑名单[0]"));
    Msg::Chat::ChatRemoveBlock_Response_Notify(true, 7); // no longer blocked: nothing
    EXPECT_EQ(blocks()->text(0), QString::fromUtf8("  黑名单[0]"));
}

TEST_F(FriendsPanelTest, APanelDeletedFirstHearsNoMoreAnnouncements)
{
    state.buddy(1, "Ash", 0);
    UiMsg::BuddyList_Ready_Notify();
    // The status change comes after the list, so rows exist and have been updated before the panel
    // is deleted.
    setStatus(1, 1);
    // Without this, a panel that never connected to anything would pass the comparison below.
    ASSERT_NE(announcementSlots(), slotsWithoutPanel) << "the panel listens while it lives";
    delete panel;
    panel = nullptr;
    EXPECT_EQ(announcementSlots(), slotsWithoutPanel) << "the deleted panel is still called";
    // With a connection left over, these calls would run into the deleted panel.
    UiMsg::BuddyList_Ready_Notify();
    UiMsg::Buddy_StatusChanged_Notify("1");
    UiMsg::Block_Added_Notify(3, "x");
    window_test::settle();
}

} // namespace
