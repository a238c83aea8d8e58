// What a stranger can repeat stays bounded: one table of the caps (whisper tabs, stranger
// histories, notifications and their rows, chat view lines, queued pop-ups), each flooded well past
// its cap with real widgets, offscreen; and the receive sound at most once per tab per second.
#include "SocialTestSupport.h"
#include "support/RecordingSoundManager.h"
#include "lobby/UI/Toolkit/ToolkitLogCapture.h"

#include "Data/ChatClientInfo.h"
#include "Data/GeneralNotification.h"
#include "Data/NotificationStructure.h"
#include "Data/PraiseNotification.h"
#include "Data/SystemNotificationPacket.h"
#include "Msg/Lobby.h"
#include "Services/UISvcLink.h"
#include "UI/Chat/CWWidgetChatPopup.h"
#include "UI/Chat/CWWidgetChatPopupHeader.h"
#include "UI/Chat/CWWidgetNotificationList.h"
#include "UI/HeroPick/CWWidgetStrategyChat.h"
#include "UI/Message/MessageDisplayManager.h"
#include "UI/Message/MessageQueue.h"
#include "UI/TMM/CWWidgetTeamChat.h"
#include "process/chat_mode/ChatStateOps.h"

#include <QListWidget>
#include <QRadioButton>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTextEdit>
#include <boost/make_shared.hpp>

#include <chrono>
#include <functional>
#include <thread>

namespace {

using social_test::SocialTest;

// The account id tells senders apart: notices with different ids stay separate, while repeated
// likes from one id fold into one, as the two notification floods rely on.
boost::shared_ptr<Data::Notification> praiseFrom(uint32_t accountId, const std::string& name)
{
    boost::shared_ptr<Data::PraiseNotification> note = boost::make_shared<Data::PraiseNotification>(name + " likes you");
    Data::Protocol::ChatClientInfo client;
    client.accountId = accountId;
    client.name = name;
    note->setClient(client);
    return note;
}

// A queue whose display is held: nothing is shown, everything queued stays.
struct HeldQueue
{
    // Runs after the members are built and before anything can be queued, so no pop-up is taken
    // off the queue behind the test's back.
    HeldQueue() { display.setStopped(true); }
    // Each getter gives null, so there is no dialog for the display to use.
    PopupTargets nowhere{[] { return static_cast<CWWidgetLevelUp*>(nullptr); },
                         [] { return static_cast<CWDialogGeneral*>(nullptr); },
                         [] { return static_cast<CWWidgetImplementTaskDlg*>(nullptr); }};
    // The display and the queue point at each other, so the display gets the queue's address
    // before the queue is built. The order of the members matters, and the display's constructor
    // must do no more than store that pointer. Copying a HeldQueue would leave the pointers on the
    // original.
    MessageDisplayManager display{&queue, nowhere};
    MessageQueue queue{&display};
};

std::string stranger(int i)
{
    return "stranger" + std::to_string(i);
}

// Ann is the one buddy; the flooding senders are strangers to the player. No pop-up is made here,
// since the tests need it in different states and some floods use none.
class FloodCapsTest : public SocialTest
{
protected:
    void SetUp() override
    {
        state.self(42, "Me").buddy(7, "Ann", 1);
        showHost();
    }
    // Takes the pop-up as an argument because each test makes its own. As every row is cast to a
    // header, the rows must all carry one.
    QStringList tabNames(CWWidgetChatPopup& popup) const
    {
        QStringList names;
        for (int i = 0; i < popup.tabList()->count(); ++i)
            names << static_cast<CWWidgetChatPopupHeader*>(popup.tabList()->itemWidget(popup.tabList()->item(i)))
                         ->nameButton()
                         ->text();
        return names;
    }

    ScopedRecordingSound sound;
};

// Each flood builds its own target, sends far more than the cap and returns what was kept. The
// loop at the end compares that with the cap exactly, so trimming too much fails as well as
// trimming too little. Checks on which entries survived sit inside the floods, where the target
// still exists.
TEST_F(FloodCapsTest, EachFloodStopsAtItsCapKeepingTheNewest)
{
    struct Case
    {
        const char* what;
        std::size_t cap;
        // Floods well past the cap; gives what is kept and checks the newest is among it.
        std::function<std::size_t()> flood;
    };
    const Case cases[] = {
        {"whisper tabs", std::size_t(CWWidgetChatPopup::kMaxTabs),
         [&] {
             // A local with the host as parent: it is destroyed first and leaves the host's
             // children by itself.
             CWWidgetChatPopup popup(host.get());
             // A hidden pop-up moves to each new sender's tab, so the current tab changes all
             // through the flood while old ones are closed.
             popup.hide();
             for (int i = 0; i < 600; ++i)
                 popup.receiveMessage(QString::fromStdString(stranger(i)), "hi");
             const QStringList names = tabNames(popup);
             EXPECT_TRUE(names.contains("stranger599")) << "the newest tab went";
             EXPECT_FALSE(names.contains("stranger0")) << "the oldest tab stayed";
             // The list and the lookup by name are checked separately, because closing a tab has
             // to remove it from both.
             EXPECT_NE(popup.findTab("stranger599"), nullptr);
             EXPECT_EQ(popup.findTab("stranger0"), nullptr) << "a closed tab is still found";
             return std::size_t(popup.tabList()->count());
         }},
        {"stranger histories", process::kStrangerHistoryLimit,
         [&] {
             // This is the shared chat state that the fixture set up, not a local copy.
             Data::ChatStructure& chat = *DataPool::LogicState::chatState_;
             // The open conversation is exempt from trimming although it is the oldest. That is
             // why the check for a dropped history uses stranger1.
             chat.setChatPartner("stranger0");
             for (int i = 0; i < 3000; ++i) {
                 Data::UserChatMsg message;
                 message.sender = stranger(i);
                 // Times rise with the index, so the oldest by time is also the first to have
                 // written.
                 message.time = 1000 + uint32_t(i);
                 message.text = "hi";
                 // Asking for a stranger's history creates it when there is none, and that is how
                 // the number of histories grows.
                 process::appendToHistory(process::getStrangerChatHistory(chat, stranger(i)), message);
             }
             EXPECT_EQ(chat.strangerHistories.count("stranger2999"), 1u) << "the newest history went";
             EXPECT_EQ(chat.strangerHistories.count("stranger1"), 0u) << "an old history stayed";
             EXPECT_EQ(chat.strangerHistories.count("stranger0"), 1u) << "the open conversation went";
             return chat.strangerHistories.size();
         }},
        {"notifications (distinct senders)", Data::NotificationStructure::kMaxNotifications,
         [&] {
             Data::NotificationStructure list;
             for (int i = 0; i < 3000; ++i)
                 list.addNotification("t", 1, "t", praiseFrom(uint32_t(10000 + i), stranger(i)));
             EXPECT_EQ(list.notifications.back()->client()->name, "stranger2999");
             // The survivors are the newest in their order: of senders 0 to 2999 the first one
             // kept is 3000 minus the cap.
             EXPECT_EQ(list.notifications.front()->client()->name,
                       stranger(3000 - int(Data::NotificationStructure::kMaxNotifications)));
             return list.notifications.size();
         }},
        {"notifications (one sender, one kind)", 1,
         [&] {
             Data::NotificationStructure list;
             for (int i = 0; i < 3000; ++i)
                 list.addNotification("t", 1, "t", praiseFrom(9, "Pest"));
             // Two equal notices without a sender fold into one of their own, which makes two
             // entries in all.
             list.addNotification("t", 1, "t", boost::make_shared<Data::GeneralNotification>(13));
             list.addNotification("t", 1, "t", boost::make_shared<Data::GeneralNotification>(13));
             EXPECT_EQ(list.notifications.size(), 2u) << "the general notice folds apart from the likes";
             // Takes away the general notice, leaving the likes of the one sender to compare with
             // the cap of 1.
             return list.notifications.size() - 1;
         }},
        {"notification rows", Data::NotificationStructure::kMaxNotifications,
         [&] {
             // The rows are added straight to the widget, past NotificationStructure, so the
             // widget has to keep the limit itself.
             CWWidgetNotificationList rows(host.get());
             for (int i = 0; i < 400; ++i)
                 rows.addNotification(praiseFrom(uint32_t(10000 + i), stranger(i)));
             return std::size_t(rows.count());
         }},
        {"chat pop-up lines", std::size_t(CWWidgetChatPopup::kMaxViewBlocks),
         [&] {
             CWWidgetChatPopup popup(host.get());
             // Shown, because a hidden pop-up marks the tab and does not add the line to its view.
             popup.show();
             for (int i = 0; i < 1000; ++i)
                 popup.receiveMessage("Ann", CWWidgetChatPopup::formatChatMessage("Ann", "10:00", QString::number(i)));
             const QString text = popup.textEdit()->toPlainText();
             EXPECT_TRUE(text.contains("999")) << "the newest line went";
             // Blocks can stand for messages because each message is one block, even though its
             // plain text has a line break after the sender.
             return std::size_t(popup.textEdit()->document()->blockCount());
         }},
        {"team chat lines", std::size_t(CWWidgetTeamChat::kMaxLines),
         [&] {
             CWWidgetTeamChat box(host.get());
             for (int i = 0; i < 1000; ++i)
                 box.appendChatLine("Ann", "line" + std::to_string(i));
             EXPECT_TRUE(box.form().area->toPlainText().contains("line999")) << "the newest line went";
             return std::size_t(box.form().area->document()->blockCount());
         }},
        {"pop-ups of one answer", MessageQueue::kMaxPerAnswer,
         [&] {
             HeldQueue held;
             MessageQueue& queue = held.queue;
             boost::shared_ptr<Data::SystemNotificationPacket> answer(new Data::SystemNotificationPacket);
             for (int i = 0; i < 5000; ++i) {
                 Data::SystemNotificationItem* item = new Data::SystemNotificationItem;
                 // Items of type 1 each become a waiting pop-up, unlike the level-ups of type 7
                 // further down.
                 item->typeCode = 1;
                 item->body = "notice " + std::to_string(i);
                 answer->items.push_back(item);
             }
             queue.addSysNotificationMsg(answer);
             return queue.size();
         }},
        {"pop-ups of many answers", MessageQueue::kMaxQueued,
         [&] {
             HeldQueue held;
             MessageQueue& queue = held.queue;
             // Three notices per answer stay under the limit of one answer, so the 300 of them
             // meet only the limit of the whole queue.
             for (int a = 0; a < 100; ++a) {
                 boost::shared_ptr<Data::SystemNotificationPacket> answer(new Data::SystemNotificationPacket);
                 for (int i = 0; i < 3; ++i) {
                     Data::SystemNotificationItem* item = new Data::SystemNotificationItem;
                     item->typeCode = 1;
                     item->body = "notice";
                     answer->items.push_back(item);
                 }
                 queue.addSysNotificationMsg(answer);
             }
             return queue.size();
         }},
    };
    // On another thread the handlers could run later than the checks, and the counts would be read
    // too early.
    ASSERT_TRUE(UISvcLink::onUiThread()) << "the widgets' handlers would hop";
    for (const Case& c : cases) {
        const std::size_t kept = c.flood();
        EXPECT_EQ(kept, c.cap) << c.what;
    }
}

// Each chat view's cap holds for others' lines alone: a flood pushes out the oldest of them, never
// the player's own lines, which make room only for newer lines of his own.
TEST_F(FloodCapsTest, AFloodInAChatViewNeverPushesOutThePlayersOwnLines)
{
    // Gives three different chat widgets the same two operations, adding a line as the player or
    // as Ann and reading the document, so one loop can test them all.
    struct View
    {
        const char* what;
        int cap;
        std::function<void(bool own, const std::string& text)> append;
        std::function<QTextDocument*()> document;
    };
    CWWidgetChatPopup popup(host.get());
    // The pop-up has to be shown for Ann's received lines to reach the view.
    popup.show();
    CWWidgetTeamChat team(host.get());
    CWWidgetStrategyChat strategy(host.get());
    const View views[] = {
        {"chat pop-up", CWWidgetChatPopup::kMaxViewBlocks,
         [&](bool own, const std::string& text) {
             const QString sender = own ? "Me" : "Ann";
             const QString line = CWWidgetChatPopup::formatChatMessage(sender, "10:00", QString::fromStdString(text));
             // In the pop-up the caller says whose line it is, through the flag or by the function
             // used. The other two views are given just the sender's name and must recognise the
             // player by it.
             if (own)
                 popup.appendLine(line, true);
             else
                 popup.receiveMessage(sender, line);
         },
         [&] { return popup.textEdit()->document(); }},
        {"team chat", CWWidgetTeamChat::kMaxLines,
         [&](bool own, const std::string& text) { team.appendChatLine(own ? "Me" : "Ann", text); },
         [&] { return team.form().area->document(); }},
        {"strategy chat", CWWidgetStrategyChat::kMaxLines,
         [&](bool own, const std::string& text) { strategy.appendMessage(own ? "Me" : "Ann", text); },
         [&] { return strategy.form().msgArea->document(); }},
    };
    for (const View& v : views) {
        // The player's first line is older than the whole flood, so trimming by age alone would
        // drop it first.
        v.append(true, "mine-first");
        // Three times the cap, so that two thirds of the flood must go.
        for (int i = 0; i < 3 * v.cap; ++i)
            v.append(false, "flood" + std::to_string(i));
        v.append(true, "mine-last");
        QString text = v.document()->toPlainText();
        EXPECT_TRUE(text.contains("mine-first")) << v.what;
        EXPECT_TRUE(text.contains("mine-last")) << v.what;
        EXPECT_TRUE(text.contains("flood" + QString::number(3 * v.cap - 1))) << v.what;
        // The word stands once in each of Ann's lines and in no name, so counting it counts her
        // lines.
        EXPECT_EQ(text.count("flood"), v.cap) << v.what;
        // Ann's lines fill the cap and the player's two come on top.
        EXPECT_EQ(v.document()->blockCount(), v.cap + 2) << v.what;

        // His own lines past their budget: the oldest of them goes, others' lines stay as they were.
        for (int i = 0; i < v.cap; ++i)
            v.append(true, "mine" + std::to_string(i));
        // The text is a copy taken earlier, so it has to be read again after the new lines.
        text = v.document()->toPlainText();
        // The player now has written cap + 2 lines with a budget of cap, so exactly his two oldest
        // go, mine-first and mine-last, and mine0 is the oldest left.
        EXPECT_FALSE(text.contains("mine-first")) << v.what;
        EXPECT_FALSE(text.contains("mine-last")) << v.what;
        EXPECT_TRUE(text.contains("mine0")) << v.what;
        EXPECT_EQ(text.count("flood"), v.cap) << v.what;
        EXPECT_EQ(text.count("mine"), v.cap) << v.what;
        // Both budgets are full now, which is the most a view holds: with a cap of 100 it would be
        // 200 blocks.
        EXPECT_EQ(v.document()->blockCount(), 2 * v.cap) << v.what;
    }
}

// A conversation's history keeps fifty lines of each side: the partner's fifty-first pushes out his
// own oldest, and a flood of them leaves the player's lines where they were.
TEST_F(FloodCapsTest, AConversationsHistoryKeepsThePlayersOwnLinesThroughAFlood)
{
    // The sender decides whose share a line counts against; the time is not needed here.
    const auto line = [](const std::string& sender, const std::string& text) {
        Data::UserChatMsg message;
        message.sender = sender;
        message.text = text;
        return message;
    };
    Data::ChatHistory history;
    for (int i = 0; i < int(process::kChatHistoryLimit); ++i)
        process::appendToHistory(history, line("Ann", "old" + std::to_string(i)));
    // Ann's share is full, so this line pushes out old0 and the size stays the same.
    process::appendToHistory(history, line("Ann", "one more"));
    ASSERT_EQ(history.size(), process::kChatHistoryLimit);
    EXPECT_EQ(history.front().text, "old1");

    // The first line of the player's own share, which makes the history one longer than the limit.
    process::appendToHistory(history, line("Me", "mine"));
    for (int i = 0; i < 500; ++i)
        process::appendToHistory(history, line("Ann", "flood" + std::to_string(i)));
    ASSERT_EQ(history.size(), process::kChatHistoryLimit + 1);
    // It was written after Ann's old lines, yet comes first now, because the flood has replaced
    // every one of them.
    EXPECT_EQ(history.front().text, "mine");
    EXPECT_EQ(history.back().text, "flood499");
    // Ann keeps the last fifty of 500, flood450 to flood499, right behind the player's line at
    // index 0.
    EXPECT_EQ(history[1].text, "flood450");
}

// A flood of pop-ups logs its drops once, when the queue has drained, with their true total: the
// notices past the ten of one answer and the pop-ups past the fifty waiting.
TEST_F(FloodCapsTest, PopUpDropsAreLoggedOnceWithTheirTotalWhenTheQueueDrains)
{
    // Opened before the queue is made, so that no warning of it can be missed.
    toolkit_test::ScopedLogCapture log("MessageQueue");
    HeldQueue held;
    MessageQueue& queue = held.queue;
    // Builds one answer with the given number of type 1 notices, each of which asks for a pop-up.
    const auto answer = [](int notices) {
        boost::shared_ptr<Data::SystemNotificationPacket> packet(new Data::SystemNotificationPacket);
        for (int i = 0; i < notices; ++i) {
            Data::SystemNotificationItem* item = new Data::SystemNotificationItem;
            item->typeCode = 1;
            item->body = "notice " + std::to_string(i);
            packet->items.push_back(item);
        }
        return packet;
    };
    queue.addSysNotificationMsg(answer(25));      // 15 past the ten of one answer
    for (int a = 0; a < 30; ++a)
        queue.addSysNotificationMsg(answer(3));   // 40 more fit, 50 do not
    EXPECT_EQ(queue.size(), MessageQueue::kMaxQueued);
    EXPECT_EQ(log.warnings(), 0) << "nothing while the flood waits";
    // The held display takes nothing, so the queue is emptied by hand. The pop that takes the last
    // entry is the moment the drops are logged.
    while (!queue.empty())
        queue.popFront();
    EXPECT_EQ(log.warnings(), 1);
    // Both kinds of drop go into one total: 15 past the limit of one answer and 50 that found the
    // queue full make 65.
    EXPECT_TRUE(log.contains("65 pop-ups dropped")) << "the flood's true total";

    // A quiet answer after it drops nothing and logs nothing.
    queue.addSysNotificationMsg(answer(2));
    while (!queue.empty())
        queue.popFront();
    // Still the one warning, so the total was cleared when it was logged and the second drain has
    // nothing to report.
    EXPECT_EQ(log.warnings(), 1);
}

// One answer naming 2,000 level-ups asks for the level rewards once.
TEST_F(FloodCapsTest, OneLevelRewardRequestPerAnswer)
{
    int requests = 0;
    // The connection ends with the test; otherwise the signal would go on calling a lambda that
    // refers to a local counter that no longer exists.
    boost::signals2::scoped_connection counting =
        Msg::Lobby::RequestLevelUpRewards.connect([&](bool, const std::string&, int, const std::string&) { ++requests; });
    HeldQueue held;
    MessageQueue& queue = held.queue;
    boost::shared_ptr<Data::SystemNotificationPacket> answer(new Data::SystemNotificationPacket);
    for (int i = 0; i < 2000; ++i) {
        Data::SystemNotificationItem* item = new Data::SystemNotificationItem;
        item->typeCode = 7;
        // The levels 2 to 2001 are all different, so the single request cannot come from equal
        // entries being merged.
        item->value1 = i + 2;
        answer->items.push_back(item);
    }
    queue.addSysNotificationMsg(answer);
    EXPECT_EQ(requests, 1);
    // The level-ups themselves put nothing in the queue; asking for the rewards is their one
    // effect here.
    EXPECT_EQ(queue.size(), 0u);
}

// A status storm on an open tab switches among the same three icons: a new icon for each change
// would put its scaled pixmaps in Qt's pixmap cache under a new key every time.
TEST_F(FloodCapsTest, AStatusStormOnATabReusesItsIcons)
{
    CWWidgetChatPopup popup(host.get());
    // Receiving a line from Ann is what creates her tab, at row 0 of the empty list.
    popup.receiveMessage("Ann", "hi");
    auto* tab = static_cast<CWWidgetChatPopupHeader*>(popup.tabList()->itemWidget(popup.tabList()->item(0)));
    ASSERT_NE(tab, nullptr);
    tab->setStatusIcon(true, false);
    // Copies of one QIcon share their cache key, while an icon built anew gets another. An equal
    // key later therefore proves that the same icon was used again.
    const qint64 online = tab->nameButton()->icon().cacheKey();
    tab->setStatusIcon(true, true);
    const qint64 inGame = tab->nameButton()->icon().cacheKey();
    // Without this, a tab that ignored its status would pass the checks below.
    EXPECT_NE(online, inGame);
    for (int i = 0; i < 1000; ++i)
        tab->setStatusIcon(true, i % 2 == 1);
    // The loop ends on 999, which is odd, so the last icon set is the in-game one.
    EXPECT_EQ(tab->nameButton()->icon().cacheKey(), inGame);
    tab->setStatusIcon(true, false);
    EXPECT_EQ(tab->nameButton()->icon().cacheKey(), online);
}

// Thirty lines of one hidden sender sound at most once a second (once when they come within one,
// as on a quiet machine); another sender sounds for his own.
TEST_F(FloodCapsTest, TheReceiveSoundPlaysOncePerTabPerSecond)
{
    CWWidgetChatPopup popup(host.get());
    // Hidden, because a shown pop-up plays no sound for a received line.
    popup.hide();
    // Started before the first line, so the measured time covers the whole flood and cannot come
    // out too short. A steady clock is not moved by changes of the system time.
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 30; ++i)
        popup.receiveMessage("Pest", "again");
    const long long ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    const std::size_t pest = sound.keys().size();
    EXPECT_GE(pest, 1u);
    // One sound at the start and one more for each full second: a run of 300 ms allows 1, a slow
    // one of 2500 ms allows 3.
    EXPECT_LE(pest, std::size_t(1 + ms / 1000)) << "30 lines in " << ms << " ms";
    popup.receiveMessage("Ann", "hello");
    // Ann's line comes right after the flood and still sounds, so the limit is kept for each tab
    // and not for the pop-up as a whole.
    EXPECT_EQ(sound.keys().size(), pest + 1);
}

} // namespace
