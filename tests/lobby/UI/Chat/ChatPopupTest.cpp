// The chat pop-up with real widgets, offscreen: what a received line does in each state, closing
// tabs, sending, sender colours and hostile names and texts.
#include "SocialTestSupport.h"
#include "support/RecordingSoundManager.h"

#include "UI/Chat/CWWidgetChatPopup.h"
#include "UI/Chat/CWWidgetChatPopupHeader.h"
#include "UI/Toolkit/QPushButtonWithSound.h"
#include "UiMsg.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTextEdit>

namespace {

using social_test::SocialTest;

// The player is 42, "Me", with three buddies of different status. The pop-up is a child of the
// host window, so mouse events can be sent through the host as in the client, and tests may delete
// it and make another as long as they store the new pointer here.
class ChatPopupTest : public SocialTest
{
protected:
    void SetUp() override
    {
        state.self(42, "Me").buddy(7, "Ann", 1).buddy(8, "Bo", 4).buddy(9, "Cy", 0);
        popup = new CWWidgetChatPopup(host.get());
        popup->setGeometry(337, 330, 706, 349);
        showHost();
    }
    // Names come in the order of the rows, read from the header widget each row carries. The cast
    // is unchecked, so a row without a header would crash here.
    QStringList tabNames() const
    {
        QStringList names;
        for (int i = 0; i < popup->tabList()->count(); ++i)
            names << static_cast<CWWidgetChatPopupHeader*>(popup->tabList()->itemWidget(popup->tabList()->item(i)))
                         ->nameButton()
                         ->text();
        return names;
    }
    // Empty when no tab is current, which the tables below write as "".
    QString currentName() const { return popup->currentTab() ? popup->currentTab()->nameButton()->text() : QString(); }

    ScopedRecordingSound sound;
    CWWidgetChatPopup* popup = nullptr;
};

TEST_F(ChatPopupTest, AReceivedLineInEachState)
{
    // Which tab is current when Ann's line arrives: no tab, her own, or Bo's.
    enum Current { None, Own, Other };
    struct Case
    {
        bool shown;
        Current current;
        bool appended;
        const char* currentAfter;
        bool senderMarked;
        bool sound;
    };
    // While hidden, the pop-up goes to the sender's tab, marks it and plays the sound, whichever
    // tab was current. While shown it is silent: it takes the sender if no tab is current, appends
    // if hers is, and otherwise stays on Bo and marks Ann.
    const Case cases[] = {
        {false, None, false, "Ann", true, true},  {false, Own, false, "Ann", true, true},
        {false, Other, false, "Ann", true, true}, {true, None, true, "Ann", false, false},
        {true, Own, true, "Ann", false, false},   {true, Other, false, "Bo", true, false},
    };
    for (const Case& c : cases) {
        const std::string label = std::string(c.shown ? "shown" : "hidden") + " current " + std::to_string(c.current);
        // A fresh pop-up for each case, since tabs and marks of the last one would change the
        // outcome. Deleting a child also takes it out of the host.
        delete popup;
        popup = new CWWidgetChatPopup(host.get());
        // Set explicitly, because a child made after its parent was shown does not appear by
        // itself.
        popup->setVisible(c.shown);
        if (c.current == Own)
            popup->openBuddyTab("Ann");
        if (c.current == Other)
            popup->openBuddyTab("Bo");
        // Opening a tab may fill the view or play something, so both records are emptied and the
        // spy is made only after it. What they hold later comes from the received line alone.
        popup->textEdit()->clear();
        sound.keys().clear();
        QSignalSpy changed(popup, SIGNAL(currentChatBuddyChanged(QString)));

        popup->receiveMessage("Ann", CWWidgetChatPopup::formatChatMessage("Ann", "10:00", "hello"));
        EXPECT_EQ(popup->textEdit()->toPlainText().contains("hello"), c.appended) << label;
        EXPECT_EQ(currentName(), c.currentAfter) << label;
        EXPECT_EQ(popup->isUnread("Ann"), c.senderMarked) << label;
        EXPECT_EQ(!sound.keys().empty(), c.sound) << label;
        if (c.sound) {
            EXPECT_EQ(sound.keys(), std::vector<std::string>{"chatmsg_recv"}) << label;
        }
        EXPECT_EQ(tabNames().last(), "Ann") << "new tabs go to the end: " << label;
        // One change is announced even if the hidden pop-up was on Ann's tab already.
        if (!c.shown) {
            EXPECT_EQ(changed.count(), 1) << label;
        }
        if (c.shown && c.current == None) {
            EXPECT_FALSE(popup->currentTab()->nameButton()->isChecked()) << "current without being checked";
            EXPECT_TRUE(popup->title()->text().isEmpty()) << "the title stays";
            EXPECT_EQ(changed.count(), 0);
        }
        if (c.shown) {
            EXPECT_EQ(popup->currentTab()->statusIcon(), 0) << "the current tab shows online: " << label;
        }
    }

    // Shown again by the adapter, the mark of the current tab goes.
    delete popup;
    popup = new CWWidgetChatPopup(host.get());
    popup->hide();
    // The line marks Ann although her tab becomes the current one, because nobody can see it yet.
    popup->receiveMessage("Ann", "line");
    ASSERT_TRUE(popup->isUnread("Ann"));
    popup->show();
    popup->updateEmptyState();
    EXPECT_FALSE(popup->isUnread("Ann"));
}

TEST_F(ChatPopupTest, ClosingTabsSelectsTheNextThenThePreviousAndTheLastClosesThePopup)
{
    for (const char* name : {"Ann", "Bo", "Cy", "Dee"})
        popup->openBuddyTab(name);
    // Opening a name that has a tab selects that tab and adds no second one, so four tabs remain
    // with Bo current.
    popup->openBuddyTab("Bo");
    QSignalSpy changed(popup, SIGNAL(currentChatBuddyChanged(QString)));

    struct Case
    {
        const char* close;
        const char* currentAfter;
        QStringList tabsAfter;
    };
    const Case cases[] = {
        {"Bo", "Cy", {"Ann", "Cy", "Dee"}},  // the next one moves up and is selected
        {"Ann", "Cy", {"Cy", "Dee"}},        // not current: nothing else changes
        {"Dee", "Cy", {"Cy"}},               // not current either
        {"Cy", "", {}},                      // the only one: the pop-up is asked to close
    };
    for (const Case& c : cases) {
        window_test::settle(); // the list lays its rows out on a later turn
        // Looked up again in each round, because a closed tab's header must not be used any more.
        CWWidgetChatPopupHeader* tab = popup->findTab(c.close);
        ASSERT_NE(tab, nullptr) << c.close;
        // Makes sure the rows have reached their places, so that a click at this point would hit
        // this tab and not its neighbour.
        ASSERT_EQ(host->childAt(window_test::inWindow(tab, QPoint(20, 18))), tab->nameButton()) << c.close;
        // The close button shows while the mouse is over the tab.
        QEvent enter(QEvent::Enter);
        // Offscreen there is no real pointer to enter the tab, so the event is sent by hand.
        QApplication::sendEvent(tab, &enter);
        ASSERT_TRUE(tab->closeButton()->isVisible()) << c.close;
        click(tab->closeButton());
        window_test::settle();
        EXPECT_EQ(currentName(), c.currentAfter) << c.close;
        EXPECT_EQ(tabNames(), c.tabsAfter) << c.close;
    }
    EXPECT_TRUE(popup->textEdit()->toPlainText().isEmpty());
    // Four tabs were closed but the pop-up asked once, for the last of them.
    EXPECT_EQ(requests.count("check closed"), 1);

    // The last tab closing when it is the one before: the previous one is selected.
    for (const char* name : {"Ann", "Bo"})
        popup->openBuddyTab(name);
    window_test::settle();
    CWWidgetChatPopupHeader* bo = popup->findTab("Bo");
    ASSERT_NE(bo, nullptr);
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(bo, &enter);
    // Bo was opened last, so it is current and has no next tab; Ann before it takes over.
    click(bo->closeButton());
    window_test::settle();
    EXPECT_FALSE(tabNames().contains("Bo"));
    EXPECT_EQ(currentName(), "Ann");
}

TEST_F(ChatPopupTest, EmptyInputSendsNothingAndSpacesAreSentUnchanged)
{
    popup->lineEdit()->setFocus();
    QTest::keyClicks(popup->lineEdit(), "hi");
    QTest::keyClick(popup->lineEdit(), Qt::Key_Return);
    EXPECT_TRUE(requests.seen.empty()) << "no tab: nothing is sent";

    popup->openBuddyTab("Ann");
    // The text typed without a tab may still be there, and would be sent as soon as Ann is open.
    popup->lineEdit()->clear();
    // The button and the Return key are tried in turn, as both can send.
    click(popup->sendButton());
    QTest::keyClick(popup->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(requests.count("say Ann:"), 0);

    QTest::keyClicks(popup->lineEdit(), "  ");
    click(popup->sendButton());
    // The request holds both spaces, so the text is not trimmed and blank input is not taken for
    // empty.
    EXPECT_EQ(requests.count("say Ann:  "), 1);
    EXPECT_TRUE(popup->lineEdit()->text().isEmpty());
}

TEST_F(ChatPopupTest, SenderColoursAndMarkupShowAsText)
{
    // One case for each colour: the player's own name, the system sender, and anybody else.
    const std::pair<const char*, const char*> cases[] = {{"Me", "#b9916b"}, {"系统消息", "#1e9ba9"}, {"Ann", "#7d7e89"}};
    for (const auto& c : cases)
        EXPECT_TRUE(CWWidgetChatPopup::formatChatMessage(QString::fromUtf8(c.first), "10:00", "x")
                        .contains(QString("color:%1;").arg(c.second)))
            << c.first;

    popup->openBuddyTab("<b>Ann</b>");
    popup->receiveMessage("<b>Ann</b>", CWWidgetChatPopup::formatChatMessage("<b>Ann</b>", "<i>1</i>", "<b>hi</b>"));
    // If the view had read any tag as markup, it would be missing from the plain text.
    EXPECT_EQ(popup->textEdit()->toPlainText(), "<b>Ann</b>(<i>1</i>) :\n<b>hi</b>");
}

TEST_F(ChatPopupTest, TabIconsFollowStatusChanges)
{
    // Cy has status 0, which shows icon 2. Below, status 5 gives icon 1 and status 1 gives icon 0.
    popup->openBuddyTab("Cy");
    EXPECT_EQ(popup->findTab("Cy")->statusIcon(), 2);
    // The state changes before the notice, which carries just the id, so the tab has to read the
    // new status from the state.
    state.status(9, 5);
    UiMsg::Buddy_StatusChanged_Notify("9");
    EXPECT_EQ(popup->findTab("Cy")->statusIcon(), 1);
    state.status(9, 1);
    UiMsg::Buddy_StatusChanged_Notify("9");
    EXPECT_EQ(popup->findTab("Cy")->statusIcon(), 0);
    UiMsg::Buddy_StatusChanged_Notify("404"); // unknown: ignored
}

TEST_F(ChatPopupTest, DraggingStaysTenPixelsInsideTheWindow)
{
    struct Case
    {
        QPoint from;
        QPoint by;
        QPoint at;
    };
    // The host stands in for the main window (1280 x 730); the pop-up is 706 x 349.
    const Case cases[] = {
        {{10, 10}, {600, 400}, {564, 371}},
        {{300, 200}, {-590, -215}, {10, 10}},
        {{10, 10}, {100, 50}, {110, 60}},
    };
    for (const Case& c : cases) {
        popup->move(c.from);
        // The mouse moves go through the host, starting from a point near the top of the pop-up.
        window_test::dragInSteps(host.get(), window_test::inWindow(popup, QPoint(300, 20)), c.by);
        EXPECT_EQ(popup->pos(), c.at) << c.by.x() << "," << c.by.y();
    }
}

} // namespace
