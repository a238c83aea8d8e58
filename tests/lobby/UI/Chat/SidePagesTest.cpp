// The chat side pages, the notification list and its rows, and the spare chat widgets with real
// widgets, offscreen.
#include "SocialTestSupport.h"

#include "Data/Notification.h"
#include "UI/Chat/CWChat.h"
#include "UI/Chat/CWChatUserList.h"
#include "UI/Chat/CWProfilePopup.h"
#include "UI/Chat/CWWidgetChatMorePopupList.h"
#include "UI/Chat/CWWidgetChatPopupListItem.h"
#include "UI/Chat/CWWidgetChatPopupTeamListItem.h"
#include "UI/Chat/CWWidgetChatRelatedPages.h"
#include "UI/Chat/CWWidgetNotificationItem.h"
#include "UI/Chat/CWWidgetNotificationList.h"
#include "UI/Toolkit/CWSimpleButton.h"
#include "UI/Toolkit/QPushButtonWithSound.h"
#include "UiMsg.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTreeWidget>

namespace {

using social_test::SocialTest;

// A notification that posts what a test gives it, each time it is posted.
class ScriptedNotification : public Data::Notification
{
public:
    // Left empty, the notification posts nothing and a row keeps its design texts.
    std::function<void(Data::NotificationView*)> script;
    void post(Data::NotificationView* view) const override
    {
        if (script)
            script(view);
    }
};

// The script is kept, not run, here. What it captures by reference must outlive the rows that show
// the notification, and changing it alters the next post.
boost::shared_ptr<ScriptedNotification> notification(std::function<void(Data::NotificationView*)> script = {})
{
    auto n = boost::make_shared<ScriptedNotification>();
    n->script = std::move(script);
    return n;
}

class SidePagesTest : public SocialTest
{
protected:
    void SetUp() override
    {
        pages = new CWWidgetChatRelatedPages(host.get());
        // Places the pages inside the 1280 by 730 host, since clicks go through the host window
        // and have to land on them.
        pages->move(931, 42);
        showHost();
    }
    CWWidgetNotificationList* list() const { return pages->notificationList(); }

    CWWidgetChatRelatedPages* pages = nullptr;
};

TEST_F(SidePagesTest, NotificationsFirstThenTheFriendsPageOpen)
{
    // Index 1 of the stack is the notification list and index 0 the friends page.
    EXPECT_EQ(pages->chatStackPages()->currentIndex(), 1);
    state.buddy(7, "Wren", 1);
    UiMsg::BuddyList_Ready_Notify();
    pages->showFriendList();
    EXPECT_EQ(pages->chatStackPages()->currentIndex(), 0);
    EXPECT_TRUE(pages->chatUser()->friendList()->groupAt(0)->isExpanded());
    QWidget* row = nullptr;
    QTreeWidgetItem* item = nullptr;
    // The row and its item come back through the last two arguments. The lookup wants the whole
    // name: "Wre" is only a prefix and finds nothing.
    EXPECT_TRUE(pages->findFriendItem("Wren", row, item));
    EXPECT_NE(row, nullptr);
    EXPECT_FALSE(pages->findFriendItem("Wre", row, item));

    // The minimise button reaches the chat window adapter.
    pages->chatStackPages()->setCurrentIndex(1);
    click(list()->minimizeButton());
    const std::vector<std::string> calls = windows.journal->calls();
    // Either of the two hide calls counts, as the test only asks that the click gets through to
    // the window adapter.
    EXPECT_NE(std::find_if(calls.begin(), calls.end(),
                           [](const std::string& c) { return c.find("hideNotificationList") != std::string::npos ||
                                                             c.find("hideFriendList") != std::string::npos; }),
              calls.end());
}

TEST_F(SidePagesTest, TheHintHidesAtOnceAndComesBackWhenThePageIsShownAgain)
{
    EXPECT_TRUE(list()->emptyHint()->isVisible());
    auto n = notification();
    list()->addNotification(n);
    EXPECT_FALSE(list()->emptyHint()->isVisible());
    // Removing the last row does not bring the hint back by itself. updateEmptyHint does that,
    // called here by hand in place of the page being shown.
    list()->removeNotification(n->id());
    EXPECT_EQ(list()->count(), 0);
    EXPECT_FALSE(list()->emptyHint()->isVisible()) << "waits for the page to be shown";
    list()->updateEmptyHint();
    EXPECT_TRUE(list()->emptyHint()->isVisible());
}

TEST_F(SidePagesTest, ASharedIdRemovesTheUpperRowOnly)
{
    // The same notification is added twice with another between, so the list reads shared, other,
    // shared. Taking away the upper one leaves other above shared; removing by id alone would have
    // left a single row.
    auto shared = notification([](Data::NotificationView* v) { v->setTime("first"); });
    auto other = notification();
    list()->addNotification(shared);
    list()->addNotification(other);
    list()->addNotification(shared);
    list()->removeNotification(shared->id());
    ASSERT_EQ(list()->count(), 2);
    EXPECT_EQ(list()->row(0)->notificationId(), other->id());
    EXPECT_EQ(list()->row(1)->notificationId(), shared->id());
    // An id that is not in the list removes nothing.
    list()->removeNotification("no such id");
    EXPECT_EQ(list()->count(), 2);
}

TEST_F(SidePagesTest, ButtonsComeAsAskedAndMoveWhenTheSecondArrives)
{
    // Captured by reference, so each setNotification posts the current value: 1 asks for confirm
    // alone, 3 for confirm and ignore, 0 for neither.
    int mask = 1;
    auto n = notification([&mask](Data::NotificationView* v) { v->setButtons(mask); });
    CWWidgetNotificationItem row;
    row.setNotification(n);
    ASSERT_NE(row.confirmButton(), nullptr);
    EXPECT_EQ(row.ignoreButton(), nullptr);
    // Alone, the confirm button stands at x 207. When ignore joins it, the two move to 165 and
    // 249, 42 pixels to either side of that place.
    EXPECT_EQ(row.confirmButton()->pos(), QPoint(207, 77));
    CWSimpleButton* confirm = row.confirmButton();
    mask = 3;
    row.setNotification(n);
    // Posting again reuses the button made the first time; a second one would lie over it and
    // answer twice.
    EXPECT_EQ(row.confirmButton(), confirm) << "one confirm button";
    ASSERT_NE(row.ignoreButton(), nullptr);
    EXPECT_EQ(row.confirmButton()->pos(), QPoint(165, 77));
    EXPECT_EQ(row.ignoreButton()->pos(), QPoint(249, 77));
    // Asking for no buttons does not undo the earlier layout: confirm stays where the pair had put
    // it.
    mask = 0;
    row.setNotification(n);
    EXPECT_EQ(row.confirmButton()->pos(), QPoint(165, 77));
}

TEST_F(SidePagesTest, TheCloseButtonAnswersLikeIgnoreAndConfirmConfirms)
{
    // Mask 1 gives the row a confirm button and no ignore button, so the ignore request below can
    // only come from the close button.
    list()->addNotification(notification([](Data::NotificationView* v) { v->setButtons(1); }));
    CWWidgetNotificationItem* row = list()->row(0);
    ASSERT_NE(row, nullptr);
    QSignalSpy rejected(row, SIGNAL(rejected(boost::shared_ptr<Data::Notification>)));
    click(row->closeButton());
    EXPECT_EQ(rejected.count(), 1);
    EXPECT_EQ(requests.count("ignore"), 1);
    // Answering does not take the row out of the list, so the same row can still be confirmed
    // after its close button was clicked.
    click(row->confirmButton());
    EXPECT_EQ(requests.count("confirm"), 1);
}

TEST_F(SidePagesTest, TitlesAndDescriptionsAsPosted)
{
    // A null title means that the design title must remain, and a null description means that it
    // is not compared.
    struct Case
    {
        std::function<void(Data::NotificationView*)> post;
        const char* title;
        const char* desc;
    };
    // A known key is translated, while the same key with "_x" added is no key and appears as
    // written. The indexes 14 and -1 both give an empty description.
    const Case cases[] = {
        {[](Data::NotificationView* v) { v->setTitle("notification_system_message"); }, "system message", nullptr},
        {[](Data::NotificationView* v) { v->setTitle("notification_system_message_x"); }, "notification_system_message_x",
         nullptr},
        {[](Data::NotificationView* v) { v->setDescIndex(Data::NFDescIndex(14)); }, nullptr, ""},
        {[](Data::NotificationView* v) { v->setDescIndex(Data::NFDescIndex(-1)); }, nullptr, ""},
        {[](Data::NotificationView* v) { v->setDescText("<b>bold</b>"); }, nullptr, "<b>bold</b>"},
        // A friend requester's or inviter's name is shown as it stands, never as markup.
        {[](Data::NotificationView* v) { v->setTitle("<img src=\"/nonexistent/x.png\"><i>Eve</i>"); },
         "<img src=\"/nonexistent/x.png\"><i>Eve</i>", nullptr},
    };
    for (const Case& c : cases) {
        CWWidgetNotificationItem row;
        // Read before the post, because it is the expected title for each case that posts none.
        const QString designTitle = row.titleLabel()->text();
        row.setNotification(notification(c.post));
        EXPECT_EQ(row.titleLabel()->text(), c.title ? QString(c.title) : designTitle);
        // A QLabel left at its default format guesses whether a text is markup, so the format has
        // to be plain for names that come from other players.
        EXPECT_EQ(row.titleLabel()->textFormat(), Qt::PlainText);
        EXPECT_EQ(row.descLabel()->textFormat(), Qt::PlainText);
        if (c.desc) {
            EXPECT_EQ(row.descLabel()->text(), c.desc);
        }
    }
    CWWidgetNotificationItem row;
    // The counterpart of the two empty cases above: an index with a description does fill the
    // label.
    row.setNotification(notification([](Data::NotificationView* v) { v->setDescIndex(Data::NF_AddBuddyRequest); }));
    EXPECT_FALSE(row.descLabel()->text().isEmpty());
}

TEST_F(SidePagesTest, AnIdentityForAnotherPlayerChangesNothing)
{
    // The first identity has an id of its own, 77, and the second the signed-in player's. After
    // both, the stack still shows the notifications.
    Data::ZuIdentifier other;
    other.accountId = "77";
    UiMsg::UserIdentifier_Ready_Notify(other);
    Data::ZuIdentifier self;
    self.accountId = DataPool::LogicState::chatState_->accountId;
    UiMsg::UserIdentifier_Ready_Notify(self);
    EXPECT_EQ(pages->chatStackPages()->currentIndex(), 1);
}

// ---- Spare widgets -------------------------------------------------------------------------------

TEST_F(SocialTest, SpareWidgetsShowWhatTheirHolderWritesAndReportClicks)
{
    CWProfilePopup card;
    const char* const properties[] = {"nickname", "signature", "winStatus", "gameStatus", "currentHero", "playingTime", "level"};
    for (const char* p : properties) {
        // setProperty returns true only for a property the class declares. An undeclared name
        // would become a dynamic property, read back just as well and reach no label, so the
        // return value is checked too.
        EXPECT_TRUE(card.setProperty(p, QString("v_") + p)) << p;
        EXPECT_EQ(card.property(p).toString(), QString("v_") + p);
    }
    EXPECT_EQ(card.findChild<QLabel*>("lblHero")->text(), "v_currentHero");
    // Every text on the card is the other player's, the level included: shown as it stands.
    for (const char* name : {"lblLevel", "lblNickname", "lblSignature", "lblWinStat", "lblGameStatus", "lblHero", "lblTime"})
        EXPECT_EQ(card.findChild<QLabel*>(name)->textFormat(), Qt::PlainText) << name;
    EXPECT_NE(card.findChild<QWidget*>("container")->graphicsEffect(), nullptr);
    CWProfilePopup2 small;
    EXPECT_EQ(small.findChild<QLabel*>("label")->text(), "23");
    CWWidgetChatPopupTeamListItem team;
    EXPECT_EQ(team.size(), QSize(193, 45));

    // The plain fixture does not show its host, and the clicks and focus changes below need a
    // shown, active window.
    showHost();
    auto* item = new CWWidgetChatPopupListItem(host.get());
    item->text()->setText("Wren");
    // The host is already visible, so widgets added from here on need their own show.
    item->show();
    QSignalSpy closed(item, SIGNAL(closeOnePopupListItem(QString)));
    QSignalSpy selected(item, SIGNAL(selectOnePopupListItem(QString)));
    click(item->closeButton());
    ASSERT_EQ(closed.count(), 1);
    EXPECT_EQ(closed.at(0).at(0).toString(), "Wren");
    // The double click goes through the host window to a point inside the row; the signal carries
    // the text of the row's label.
    QTest::mouseDClick(host->windowHandle(), Qt::LeftButton, Qt::NoModifier, window_test::inWindow(item, QPoint(40, 15)));
    ASSERT_EQ(selected.count(), 1);
    EXPECT_EQ(selected.at(0).at(0).toString(), "Wren");
    item->setHighlight(true);
    EXPECT_TRUE(item->text()->property("highlightBtn").toBool());
    EXPECT_TRUE(item->closeButton()->property("highlightBtn").toBool());

    auto* more = new CWWidgetChatMorePopupList(host.get());
    auto* elsewhere = new QLineEdit(host.get());
    elsewhere->move(600, 600);
    elsewhere->show();
    more->show();
    // The list has to hold the focus first, because the pop-up hides on losing it. The line edit
    // is there only to take the focus over.
    more->list()->setFocus();
    ASSERT_TRUE(more->list()->hasFocus()) << QApplication::activeWindow();
    elsewhere->setFocus();
    EXPECT_FALSE(more->isVisible()) << "hides when its list loses the focus";
}

} // namespace
