// Storms a peer can send, as the UI services and the UI bridge take them from the network and
// logic threads: however many frames come, the UI dispatcher holds a bounded number of handlers
// for them (the pump runs one a millisecond), and what they carry is the latest.
#include "ServicesFixture.h"

#include "Data/NotificationStructure.h"
#include "Data/PraiseNotification.h"
#include "Data/ChatClientInfo.h"
#include "Data/NET_CHAT_MEMBER_LIST_Packet.h"
#include "Data/UserChatMsg.h"
#include "Msg/Channel.h"
#include "Msg/Chat.h"
#include "Msg/TeamFinder.h"
#include "Services/LinesByKey.h"
#include "Services/UISvcChat.h"
#include "UiMsg.h"
#include "lobby/UI/Toolkit/ToolkitLogCapture.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <atomic>
#include <functional>
#include <thread>

using namespace svctest;
using testing::_;

namespace {

class PeerStormTest : public ServicesFixture
{
protected:
    void SetUp() override
    {
        ServicesFixture::SetUp();
        chat().accountId = "42";
        for (const auto& buddy : std::vector<std::pair<std::string, std::string>>{{"7", "Ann"}, {"8", "Bo"}, {"9", "Cy"}}) {
            Data::UserBasicInfo& u = chat().users[buddy.first];
            u.accountId = uint32_t(std::stoul(buddy.first));
            u.name = buddy.second;
            u.relation = Data::UserBasicInfo::RelationBuddy;
            u.groupName = "friend";
            chat().nameToId[buddy.second] = buddy.first;
            chat().buddyGroups["friend"].members.insert(buddy.first);
        }
    }
    static boost::shared_ptr<Data::Notification> praiseFrom(uint32_t accountId)
    {
        boost::shared_ptr<Data::PraiseNotification> note = boost::make_shared<Data::PraiseNotification>("a like");
        Data::Protocol::ChatClientInfo client;
        client.accountId = accountId;
        client.name = "p" + std::to_string(accountId);
        note->setClient(client);
        return note;
    }
};

// 20,000 status changes among three buddies wait as one drain; each buddy ends with the last sent.
TEST_F(PeerStormTest, StatusChangesWaitMergedPerBuddy)
{
    rec.on(UiMsg::Buddy_StatusChanged_Notify, "status");
    fromWorker([] {
        for (int i = 0; i < 20000; ++i) {
            Data::Protocol::CHAT_CMD_UPDATE_STATUS_Packet p;
            p.accountId = uint32_t(7 + i % 3);
            p.status = uint8_t(1 + i % 4);
            p.text2 = std::to_string(i);
            Msg::Chat::ChatUpdateStatus_Ready_Notify(p, "t", 1, "t");
        }
    });
    EXPECT_EQ(drain(), 1) << "one handler for the whole storm";
    EXPECT_EQ(rec.seen.size(), 3u) << "one change shown per buddy";
    EXPECT_EQ(chat().users["7"].text2, "19998");
    EXPECT_EQ(chat().users["8"].text2, "19999");
    EXPECT_EQ(chat().users["9"].text2, "19997");
    EXPECT_EQ(chat().onlineBuddyCount, 3u);

    // After the drain the next change is posted again.
    fromWorker([] {
        Data::Protocol::CHAT_CMD_UPDATE_STATUS_Packet p;
        p.accountId = 7;
        p.status = 0;
        Msg::Chat::ChatUpdateStatus_Ready_Notify(p, "t", 1, "t");
    });
    EXPECT_EQ(drain(), 1);
    EXPECT_EQ(chat().onlineBuddyCount, 2u);
}

// Status changes naming thousands of accounts are applied a batch per handler, oldest first, and
// the waiting accounts are capped.
TEST_F(PeerStormTest, StatusChangesOfManyAccountsDrainInBatches)
{
    toolkit_test::ScopedLogCapture log("UISvcChat");
    const int accounts = int(UISvcChat::kStatusesWaiting) + 500;
    fromWorker([&] {
        for (int i = 0; i < accounts; ++i) {
            Data::Protocol::CHAT_CMD_UPDATE_STATUS_Packet p;
            p.accountId = uint32_t(100000 + i);
            p.status = 1;
            Msg::Chat::ChatUpdateStatus_Ready_Notify(p, "t", 1, "t");
        }
        // Beyond the cap even a buddy's change is dropped (with a log line): only a storm gets here.
        Data::Protocol::CHAT_CMD_UPDATE_STATUS_Packet p;
        p.accountId = 7;
        p.status = 1;
        Msg::Chat::ChatUpdateStatus_Ready_Notify(p, "t", 1, "t");
    });
    const int handlers = drain();
    EXPECT_EQ(size_t(handlers), (UISvcChat::kStatusesWaiting + UISvcChat::kStatusesPerDrain - 1) /
                                    UISvcChat::kStatusesPerDrain);
    // One line for the storm, once drained, with all it dropped.
    EXPECT_EQ(log.warnings(), 1);
    EXPECT_TRUE(log.contains("501 status changes dropped")) << "the storm's true total";
}

// 3,000 likes from 3,000 players reach the widgets as the notification list's newest, through a
// bounded number of handlers; 3,000 more from one player leave one row for him.
TEST_F(PeerStormTest, LikesFromManyPlayersReachTheWidgetsAsTheNewestRows)
{
    int added = 0;
    int removed = 0;
    ON_CALL(*w.chat, addNotification(testing::_)).WillByDefault([&](boost::shared_ptr<Data::Notification>) { ++added; });
    ON_CALL(*w.chat, removeNotification(testing::_)).WillByDefault([&](std::string) { ++removed; });
    fromWorker([] {
        for (uint32_t i = 0; i < 3000; ++i)
            DataPool::LogicState::notificationState_->addNotification("t", 1, "t", praiseFrom(10000 + i));
    });
    const int handlers = drain();
    const int cap = int(Data::NotificationStructure::kMaxNotifications);
    EXPECT_EQ(added, cap) << "only the kept notifications are shown";
    EXPECT_EQ(removed, 0) << "none shown was taken back";
    EXPECT_LE(handlers, cap) << "handlers waiting for the storm";

    added = removed = 0;
    fromWorker([] {
        for (int i = 0; i < 3000; ++i)
            DataPool::LogicState::notificationState_->addNotification("t", 1, "t", praiseFrom(5));
    });
    EXPECT_LE(drain(), 4);
    EXPECT_EQ(added, 1);
    EXPECT_EQ(removed, 1) << "the oldest row made room";
    size_t fromFive = 0;
    for (const auto& n : DataPool::LogicState::notificationState_->notifications)
        fromFive += n->client()->accountId == 5;
    EXPECT_EQ(fromFive, 1u);
}

// Likes from thousands of accounts arrive on the logic thread, each pushing out the oldest, while
// the GUI thread reads the unread count and runs what the flood posts, as the pump does: the count
// it reads is always one the list had, and the last one shown is the number of notifications kept.
TEST_F(PeerStormTest, LikesFromDistinctAccountsWhileTheGuiThreadReadsTheUnreadCount)
{
    const boost::shared_ptr<UISvcChat> svc = findUISvc<UISvcChat>(SvcChat);
    ASSERT_TRUE(svc);
    std::vector<int> shown;
    boost::signals2::scoped_connection counting =
        UiMsg::UnreadNotificationCount_Notify.connect([&](int unread) { shown.push_back(unread); });
    const int cap = int(Data::NotificationStructure::kMaxNotifications);
    std::atomic<bool> done{false};
    std::thread logic([&] {
        for (uint32_t i = 0; i < 6000; ++i)
            DataPool::LogicState::notificationState_->addNotification("t", 1, "t", praiseFrom(10000 + i));
        done = true;
    });
    int reads = 0;
    int outside = 0;
    while (!done) {
        const int unread = svc->countUnreadNotifications();
        outside += unread < 0 || unread > cap;
        drain();
        ++reads;
    }
    logic.join();
    drain();
    EXPECT_EQ(outside, 0) << "of " << reads << " reads during the flood";
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(*std::max_element(shown.begin(), shown.end()), cap);
    EXPECT_EQ(shown.back(), int(DataPool::LogicState::notificationState_->notifications.size()));
    EXPECT_EQ(shown.back(), cap);
    EXPECT_EQ(svc->countUnreadNotifications(), cap);
}

// With the chat pop-up open on a buddy, 2,000 strangers whisper once each between the buddy's
// lines and the player's own: every line of the conversation is shown, in order; the strangers'
// oldest lines made room, and the log says so once, with the true total.
TEST_F(PeerStormTest, TheOpenConversationAndOwnLinesSurviveAFloodOfStrangers)
{
    chat().setChatPartner("Ann");
    std::vector<std::string> conversation;
    std::size_t strangersShown = 0;
    ON_CALL(*w.chat, receiveBuddyMessage(_, _, _)).WillByDefault([&](std::string sender, std::string, std::string text) {
        if (sender == "Ann")
            conversation.push_back(sender + ":" + text);
        else
            ++strangersShown;
    });
    ON_CALL(*w.chat, showOwnMessage(_, _, _)).WillByDefault([&](std::string sender, std::string, std::string text) {
        conversation.push_back(sender + ":" + text);
    });
    toolkit_test::ScopedLogCapture log("UILogic");
    const int strangers = 2000;
    std::vector<std::string> sent;
    fromWorker([&] {
        int buddyLines = 0;
        int ownLines = 0;
        for (int i = 0; i < strangers; ++i) {
            Data::UserChatMsg msg;
            msg.sender = "stranger" + std::to_string(i);
            msg.text = "spam";
            Msg::Chat::UIBuddy_MsgReceive_Notify(msg, "t", 1, "t");
            if (i % 16 == 0 && buddyLines < 120) {
                msg.sender = "Ann";
                msg.text = std::to_string(buddyLines++);
                sent.push_back(msg.sender + ":" + msg.text);
                Msg::Chat::UIBuddy_MsgReceive_Notify(msg, "t", 1, "t");
            }
            if (i % 500 == 250 && ownLines < 4) {
                msg.sender = "Me";
                msg.text = "mine" + std::to_string(ownLines++);
                sent.push_back(msg.sender + ":" + msg.text);
                Msg::Chat::UIBuddy_SelfMsgSend_Notify(msg, "t", 1, "t");
            }
        }
    });
    drain();
    EXPECT_EQ(sent.size(), 124u);
    EXPECT_EQ(conversation, sent);
    EXPECT_EQ(strangersShown, UILogic::kWhisperSendersWaiting) << "the newest strangers, one line each";
    EXPECT_EQ(log.warnings(), 1);
    EXPECT_TRUE(log.contains(std::to_string(strangers - int(UILogic::kWhisperSendersWaiting)) +
                             " waiting whispers dropped"))
        << "the flood's true total";
}

// Whispers of one sender and the lines of a channel: 5,000 frames wait as a bounded number of
// handlers, and what reaches the view is the newest of them (as many as the view keeps), in order.
TEST_F(PeerStormTest, LinesOfOneSenderOrChannelWaitBatchedAndCapped)
{
    std::vector<std::string> shown;
    ON_CALL(*w.chat, receiveBuddyMessage(_, _, _)).WillByDefault([&](std::string, std::string, std::string text) {
        shown.push_back(text);
    });
    ON_CALL(*w.match, onTeamChannelMessage(_, _, _))
        .WillByDefault([&](const std::string&, const std::string&, const std::string& text) { shown.push_back(text); });
    ON_CALL(*w.match, onTeamSystemMessage(_, _)).WillByDefault([&](int, std::string text) { shown.push_back(text); });
    ON_CALL(*w.main, onRoomChannelMessage(_)).WillByDefault([&](const boost::shared_ptr<void>& packet) {
        shown.push_back(*boost::static_pointer_cast<std::string>(packet));
    });
    ON_CALL(*w.pick, appendStrategyMessage(_, _)).WillByDefault([&](std::string, std::string text) {
        shown.push_back(text);
    });
    struct Case
    {
        const char* what;
        std::function<void(const std::string&)> send; // one frame carrying the text
    };
    const Case cases[] = {
        {"whispers of one sender",
         [](const std::string& text) {
             Data::UserChatMsg msg;
             msg.sender = "Pest";
             msg.text = text;
             Msg::Chat::UIBuddy_MsgReceive_Notify(msg, "t", 1, "t");
         }},
        {"team channel lines",
         [](const std::string& text) { Msg::Channel::UITeamFinderChannel_Receive_Notify("Pest", "10:00", text, "t", 1, "t"); }},
        {"team system lines", [](const std::string& text) { Msg::TeamFinder::UITeamfinder_SysMsg_Notify(1, text, "t", 1, "t"); }},
        {"room channel lines",
         [](const std::string& text) { Msg::Channel::UIReceivePublicRoomMsg(boost::make_shared<std::string>(text), "t", 1, "t"); }},
        {"hero-pick strategy lines",
         [](const std::string& text) { Msg::Channel::UIHeroPickChannel_Receive_Notify(1, text, "t", 1, "t"); }},
    };
    const int frames = 5000;
    const std::size_t kept = UILogic::kLinesWaitingPerKey;
    for (const Case& c : cases) {
        shown.clear();
        fromWorker([&] {
            for (int i = 0; i < frames; ++i)
                c.send(std::to_string(i));
        });
        EXPECT_LE(ui().linesWaiting() + ui().heroPickController_.chatLinesWaiting(), kept) << c.what;
        // The drains, and for whispers the one recount of the unread counter.
        const int handlers = drain();
        EXPECT_LE(size_t(handlers), (kept + UILogic::kLinesPerDrain - 1) / UILogic::kLinesPerDrain + 1) << c.what;
        ASSERT_EQ(shown.size(), kept) << c.what;
        for (std::size_t i = 0; i < kept; ++i)
            ASSERT_EQ(shown[i], std::to_string(frames - int(kept) + int(i))) << c.what << ": line " << i;
    }
}

// The hero-pick page's strategy lines a teammate sent wait for a drain that a re-init of the UI
// bridge (a fresh dispatcher) drops: they go with it, and the chat lives on.
TEST_F(PeerStormTest, AReInitForgetsTheWaitingStrategyLinesAndTheChatLivesOn)
{
    std::vector<std::string> shown;
    ON_CALL(*w.pick, appendStrategyMessage(_, _)).WillByDefault([&](std::string, std::string text) {
        shown.push_back(text);
    });
    fromWorker([] {
        for (int i = 0; i < 30; ++i)
            Msg::Channel::UIHeroPickChannel_Receive_Notify(1, "before" + std::to_string(i), "t", 1, "t");
    });
    ASSERT_EQ(ui().heroPickController_.chatLinesWaiting(), 30u);

    // The drain those lines posted goes with the old dispatcher.
    ui().init();
    EXPECT_EQ(ui().heroPickController_.chatLinesWaiting(), 0u);
    EXPECT_EQ(ui().linesWaiting(), 0u);

    fromWorker([] { Msg::Channel::UIHeroPickChannel_Receive_Notify(2, "after", "t", 1, "t"); });
    drain();
    EXPECT_EQ(shown, std::vector<std::string>{"after"});
}

// A conversation loses nothing and keeps its order: the player's own lines stay between the
// received ones of several senders.
TEST_F(PeerStormTest, AConversationArrivesWholeAndInOrder)
{
    std::vector<std::string> shown;
    ON_CALL(*w.chat, receiveBuddyMessage(_, _, _))
        .WillByDefault([&](std::string sender, std::string, std::string text) { shown.push_back(sender + ":" + text); });
    ON_CALL(*w.chat, showOwnMessage(_, _, _))
        .WillByDefault([&](std::string sender, std::string, std::string text) { shown.push_back(sender + ":" + text); });
    std::vector<std::string> sent;
    fromWorker([&] {
        for (int i = 0; i < 90; ++i) {
            Data::UserChatMsg msg;
            msg.sender = i % 3 == 2 ? "Me" : i % 3 == 1 ? "Bo" : "Ann";
            msg.text = std::to_string(i);
            sent.push_back(msg.sender + ":" + msg.text);
            if (i % 3 == 2)
                Msg::Chat::UIBuddy_SelfMsgSend_Notify(msg, "t", 1, "t");
            else
                Msg::Chat::UIBuddy_MsgReceive_Notify(msg, "t", 1, "t");
        }
    });
    EXPECT_EQ(drain(), 3) << "90 lines, 50 a handler, and one recount of the unread counter";
    EXPECT_EQ(shown, sent);
}

// Net-bar members: the same member online again and again is listed once; thousands of members
// keep the newest kNetBarMembers, the page told of each that went; the frames wait merged.
TEST_F(PeerStormTest, NetBarMembersAreMergedAndCapped)
{
    const boost::shared_ptr<UISvcChat> svc = findUISvc<UISvcChat>(SvcChat);
    ASSERT_TRUE(svc);
    int online = 0;
    int offline = 0;
    boost::signals2::scoped_connection countOnline =
        UiMsg::NetBarMember_Online_Notify.connect([&](boost::shared_ptr<Data::UserBasicInfo>) { ++online; });
    boost::signals2::scoped_connection countOffline =
        UiMsg::NetBarMember_Offline_Notify.connect([&](uint32_t, const std::string&) { ++offline; });
    const auto member = [](uint32_t id) {
        boost::shared_ptr<Data::Protocol::ChatClientInfo> client = boost::make_shared<Data::Protocol::ChatClientInfo>();
        client->accountId = id;
        client->name = "m" + std::to_string(id);
        return boost::shared_ptr<void>(client);
    };
    fromWorker([&] {
        for (int i = 0; i < 5000; ++i)
            Msg::Chat::ChatNetCafeMemberOnline_Notify(member(77));
    });
    EXPECT_EQ(drain(), 1);
    EXPECT_EQ(svc->netBarMembers_.size(), 1u);
    EXPECT_EQ(online, 1);

    // 3,000 members come before a drain: the newest changes wait (one line logs the rest), and
    // past the cap the newcomers go unlisted while every member listed stays online.
    toolkit_test::ScopedLogCapture log("UISvcChat");
    int rebuilt = 0;
    boost::signals2::scoped_connection rebuilds = UiMsg::NetBarMemberList_Ready_Notify.connect([&] { ++rebuilt; });
    const std::size_t cap = UISvcChat::kNetBarMembers;
    const uint32_t firstKept = 4000 - uint32_t(UISvcChat::kNetBarChangesWaiting);
    fromWorker([&] {
        for (uint32_t i = 0; i < 3000; ++i)
            Msg::Chat::ChatNetCafeMemberOnline_Notify(member(1000 + i));
    });
    const int handlers = drain();
    EXPECT_LE(size_t(handlers), (3000 + UISvcChat::kStatusesPerDrain - 1) / UISvcChat::kStatusesPerDrain);
    ASSERT_EQ(svc->netBarMembers_.size(), cap);
    EXPECT_EQ(svc->netBarMembers_.front()->accountId, 77u) << "the member listed longest stays";
    EXPECT_EQ(svc->netBarMembers_[1]->accountId, firstKept);
    EXPECT_EQ(svc->netBarMembers_.back()->accountId, firstKept + uint32_t(cap) - 2);
    EXPECT_EQ(offline, 0) << "nobody online is shown gone";
    EXPECT_EQ(size_t(online), cap);
    EXPECT_TRUE(svc->netBarFull_);
    EXPECT_EQ(rebuilt, 1) << "the page is told once that the list is full";
    EXPECT_EQ(log.warnings(), 1);
    EXPECT_TRUE(log.contains(std::to_string(3000 - UISvcChat::kNetBarChangesWaiting) + " net-bar changes dropped"));

    // A member going leaves a place the next newcomer takes.
    fromWorker([&] {
        Msg::Chat::ChatNetCafeMemberOffline_Notify(firstKept);
        Msg::Chat::ChatNetCafeMemberOnline_Notify(member(9000));
    });
    drain();
    EXPECT_EQ(offline, 1);
    ASSERT_EQ(svc->netBarMembers_.size(), cap);
    EXPECT_EQ(svc->netBarMembers_.back()->accountId, 9000u);

    // A member list from the wire: each account once, no more than the cap.
    boost::shared_ptr<Data::Protocol::NET_CHAT_MEMBER_LIST_Packet> list =
        boost::make_shared<Data::Protocol::NET_CHAT_MEMBER_LIST_Packet>();
    for (uint32_t i = 0; i < 3000; ++i) {
        Data::Protocol::ChatClientInfo client;
        client.accountId = 20000 + i % 1500;
        client.name = "l" + std::to_string(i);
        list->members.push_back(client);
    }
    list->count = int32_t(list->members.size());
    fromWorker([&] {
        for (int i = 0; i < 100; ++i)
            Msg::Chat::ChatNetCafeMemberList_Notify(list);
    });
    EXPECT_EQ(drain(), 1) << "a list replaces the one waiting";
    EXPECT_EQ(svc->netBarMembers_.size(), cap);
    EXPECT_TRUE(svc->netBarFull_) << "1,500 accounts listed";

    // A list that fits says the page is no longer full.
    list->members.resize(100);
    list->count = 100;
    fromWorker([&] { Msg::Chat::ChatNetCafeMemberList_Notify(list); });
    drain();
    EXPECT_EQ(svc->netBarMembers_.size(), 100u);
    EXPECT_FALSE(svc->netBarFull_);
}

} // namespace

// A flood's drops are reported once, when the queue has drained, with the flood's true total;
// a later flood is reported again.
TEST(LinesByKeyTest, AFloodsDropsAreReportedOnceWithTheirTotalWhenTheQueueDrains)
{
    std::vector<std::size_t> reports;
    LinesByKey<int, int> lines(2, 1, [&](std::size_t dropped) { reports.push_back(dropped); });
    for (int i = 0; i < 6; ++i)
        lines.put(i < 4 ? 0 : 1, i);  // key 0 drops two of its own, then key 1 pushes key 0 out
    EXPECT_TRUE(reports.empty()) << "nothing before the queue drains";
    std::vector<std::pair<int, int>> taken;
    EXPECT_TRUE(lines.take(1, taken));
    EXPECT_TRUE(reports.empty()) << "one line still waits";
    EXPECT_FALSE(lines.take(50, taken));
    EXPECT_EQ(taken, (std::vector<std::pair<int, int>>{{1, 4}, {1, 5}}));
    EXPECT_EQ(reports, std::vector<std::size_t>{4});
    for (int i = 6; i < 9; ++i)
        lines.put(0, i);
    lines.clear();
    EXPECT_EQ(reports, (std::vector<std::size_t>{4, 1})) << "a cleared flood is reported too";
    taken.clear();
    lines.put(0, 9);
    EXPECT_FALSE(lines.take(50, taken));
    EXPECT_EQ(reports.size(), 2u) << "a queue that dropped nothing reports nothing";
}

// A pinned key is never pushed out: new keys push out the stalest unpinned one, and a key that
// stops being pinned counts against the bound again.
TEST(LinesByKeyTest, PinnedKeysAreNeverPushedOut)
{
    LinesByKey<int, int> lines(10, 2);
    lines.put(0, 0, true);
    for (int key = 1; key <= 50; ++key)
        lines.put(key, key);
    lines.put(0, 51, true);
    std::vector<std::pair<int, int>> taken;
    EXPECT_FALSE(lines.take(100, taken));
    EXPECT_EQ(taken, (std::vector<std::pair<int, int>>{{0, 0}, {49, 49}, {50, 50}, {0, 51}}));

    taken.clear();
    lines.put(0, 1, true);
    lines.put(1, 2);
    lines.put(0, 3);  // unpinned now: three unpinned keys for two places
    lines.put(2, 4);
    EXPECT_FALSE(lines.take(100, taken));
    EXPECT_EQ(taken, (std::vector<std::pair<int, int>>{{0, 1}, {0, 3}, {2, 4}})) << "the stalest unpinned key went";
}
