// Channel messages and private chat: cutting texts, the flood callback, the hero-pick team
// filter, channel membership, the repeat guard and the bounded histories.
#include "tmm/ProcessFixture.h"
#include "ChannelPeers.h"

#include "process/channel/ChannelProcess.h"
#include "process/chat_mode/ChatModeProcess.h"

#include "Msg/Channel.h"
#include "Msg/Chat.h"
#include "Msg/TeamFinder.h"

using namespace process;
using channel_peers::channelMessage;
using channel_peers::seatTeammate;

// Drives the channel and chat handling by raising the messages a screen or the chat server would
// raise, then checks the shared chat state and a recorder. SetUp turns outgoing sends and screen
// notices into short strings such as "whisper Pal 1", so a test can compare texts, counts and
// order. Most cases check right after raising a message, because the handlers have run by the time
// the call returns. The last case calls start() and has to wait for the logic thread instead.
class ChannelChatTest : public logic2test::ProcessTest
{
protected:
    void SetUp() override
    {
        ProcessTest::SetUp();
        rec_.keep(Msg::Channel::NetTeamFindChannel_Send_Invoke.connect(
            [this](const std::string& text, boost::function<void()> flood, VK_LOCATION_ARGS) {
                // Stands in for the chat connection's flood limit of five messages.
                if (++sent_ > 5)
                    flood();
                else
                    rec_.add("sent " + std::to_string(text.size()));
            }));
        rec_.keep(Msg::TeamFinder::UITeamfinder_SysMsg_Notify.connect(
            [this](int code, const std::string& n, VK_LOCATION_ARGS) { rec_.add("sys " + std::to_string(code) + n); }));
        rec_.keep(Msg::Channel::UIHeroPickChannel_Receive_Notify.connect(
            [this](int index, const std::string& text, VK_LOCATION_ARGS) { rec_.add("pick " + std::to_string(index) + " " + text); }));
        rec_.keep(Msg::Chat::Chat_Whisper_Invoke.connect([this](const std::string& to, const std::string& text, VK_LOCATION_ARGS) {
            rec_.add("whisper " + to + " " + std::to_string(text.size()));
        }));
        rec_.keep(Msg::Chat::UIBuddy_SelfMsgSend_Notify.connect(
            [this](Data::UserChatMsg m, VK_LOCATION_ARGS) { rec_.add("self [" + m.sender + "]"); }));
        // The repeat guard reads its time from now_, so a test steps through the window by
        // assigning seconds instead of sleeping.
        SingletonT<ChatModeProcess>::getInstance()->setClock([this] { return now_; });
    }
    void TearDown() override
    {
        // The process is a singleton that outlives this fixture, and the clock set in SetUp
        // captures this fixture. An empty function takes its place before the fixture is
        // destroyed.
        SingletonT<ChatModeProcess>::getInstance()->setClock(boost::function<uint32_t()>());
        ProcessTest::TearDown();
    }


    // Counts channel sends across one test. Each test gets a new fixture, so the limit starts
    // afresh.
    int sent_ = 0;
    uint32_t now_ = 1000;
};

TEST_F(ChannelChatTest, ChannelTextsAreCutToWholeCharactersWithinTheLimit)
{
    const std::string threeByte = "\xe4\xb8\xad"; // one CJK character
    struct Case
    {
        std::string text;
        size_t sent;
    };
    // Sizes are bytes, not characters. 249 letters plus a three-byte character make 252, so a
    // plain cut at 250 would keep one stray byte; the whole character goes and 249 remain.
    // Likewise 248 plus four bytes falls back to 248.
    const Case cases[] = {
        {std::string(251, 'a'), 250},
        {std::string(249, 'a') + threeByte, 249},
        {std::string(250, 'a'), 250},
        // A four-byte character leaves as a whole, never as a broken tail.
        {std::string(248, 'a') + "\xf0\x9f\x98\x80", 248},
        {"hi", 2},
    };
    for (const Case& c : cases)
    {
        // cutText shortens its argument in place, so each case works on a copy and the original
        // length is still there for the failure message.
        std::string text = c.text;
        ChannelProcess::cutText(text);
        EXPECT_EQ(c.sent, text.size()) << c.text.size();
    }
}

TEST_F(ChannelChatTest, FloodRefusalRaisesTheFloodEventInTheTeamFinder)
{
    goTo(Stage_TeamFinder);
    // The sixth send is the one that runs the flood callback: five are recorded as sent, and the
    // refusal shows up as system message 4.
    for (int i = 0; i < 6; ++i)
        Msg::Channel::CoreTmmCurrentChannel_SendMsg_Invoke("hello", VK_HERE);
    // The 5 inside the string is the length of "hello"; the first argument is the number of sends
    // that passed.
    EXPECT_EQ(5, rec_.count("sent 5"));
    EXPECT_EQ(1, rec_.count("sys 4"));
    EXPECT_EQ(Stage_TeamFinder, core()->getStage());
}

TEST_F(ChannelChatTest, HeroPickChannelShowsOnlyTheOwnTeam)
{
    goTo(Stage_HeroPicking);
    // The player sits in slot 7 and the mate in slot 9, both in the second five. Slot 2 below
    // belongs to the first five, so its line must not appear.
    Data::HeroPickingStructure& pick = seatTeammate("Mate", 900);
    pick.players[2].name = "Foe";
    pick.players[2].accountId = 200;
    channelMessage(900, "gg");
    channelMessage(200, "hi");
    channelMessage(12345, "who"); // unknown sender: no place, not shown
    EXPECT_EQ((std::vector<std::string>{"pick 9 gg"}), rec_.entries());
}

TEST_F(ChannelChatTest, ChannelChangeForgetsPreviousMembersButBuddies)
{
    Data::ChatStructure& chat = *DataPool::LogicState::chatState_;
    Data::Protocol::CHAT_CMD_CHANGED_CHANNEL_Packet first;
    first.id = 7;
    for (uint32_t id : {501u, 502u})
    {
        Data::Protocol::ChatClientInfo m;
        m.accountId = id;
        m.name = "p" + std::to_string(id);
        first.members.push_back(m);
    }
    first.memberCount = 99; // more than the list holds
    Msg::Channel::Channel_Change_Notify(first, VK_HERE);
    ASSERT_EQ(2u, DataPool::LogicState::channelState_->members.size());
    EXPECT_EQ("501", chat.nameToId["p501"]);
    // Turned into a buddy between the two changes, so the records of 501 and 502 differ in the
    // relation when the channel is left.
    chat.users["502"].relation = Data::UserBasicInfo::RelationBuddy;

    // A default packet carries no members, so this change empties the channel and triggers the
    // clean-up of those who were in it.
    Msg::Channel::Channel_Change_Notify(Data::Protocol::CHAT_CMD_CHANGED_CHANNEL_Packet(), VK_HERE);
    EXPECT_TRUE(DataPool::LogicState::channelState_->members.empty());
    EXPECT_EQ(0u, chat.users.count("501"));
    EXPECT_EQ(0u, chat.nameToId.count("p501"));
    EXPECT_EQ(1u, chat.users.count("502"));
}

// A channel member under a buddy's name (another account) leaves the channel: the buddy keeps the
// name index entry his conversation and whispers are found through.
TEST_F(ChannelChatTest, AChannelMemberUnderABuddysNameLeavesTheBuddysNameEntry)
{
    Data::ChatStructure& chat = *DataPool::LogicState::chatState_;
    chat.chatViewOpen = 0;
    Data::UserBasicInfo& buddy = chat.users["5"];
    buddy.name = "Wren";
    buddy.relation = Data::UserBasicInfo::RelationBuddy;
    chat.nameToId["Wren"] = "5";
    Data::BuddyGroup& friends = chat.buddyGroups["Friends"];
    // Group membership decides where whispers are kept: a member's go to the group's histories
    // under his id, another sender's to strangerHistories under his name.
    friends.members.insert("5");
    Msg::Chat::ChatWhisper_Update_Notify("Wren", "before", VK_HERE);
    ASSERT_EQ(1u, friends.histories["5"].size());

    Data::Protocol::CHAT_CMD_CHANGED_CHANNEL_Packet channel;
    channel.id = 7;
    Data::Protocol::ChatClientInfo namesake;
    namesake.accountId = 900;
    namesake.name = "Wren";
    channel.members.push_back(namesake);
    // Account 900 joins under the buddy's name and is gone again with the next, empty change.
    // Clean-up by name alone would remove the entry that leads to account 5.
    Msg::Channel::Channel_Change_Notify(channel, VK_HERE);
    Msg::Channel::Channel_Change_Notify(Data::Protocol::CHAT_CMD_CHANGED_CHANNEL_Packet(), VK_HERE);
    EXPECT_EQ(0u, chat.users.count("900"));
    EXPECT_EQ("5", chat.nameToId["Wren"]);

    Msg::Chat::ChatWhisper_Update_Notify("Wren", "after", VK_HERE);
    EXPECT_EQ(2u, friends.histories["5"].size());
    // Had the name entry been lost, the second whisper would have been filed as a stranger's,
    // splitting the conversation in two.
    EXPECT_EQ(0u, chat.strangerHistories.count("Wren"));
}

TEST_F(ChannelChatTest, RepeatGuardRefusesTheFourthMessageWithinSixSeconds)
{
    // Messages go out at 1000, 1002 and 1004. At 1005 all three are less than six seconds old, so
    // the fourth is refused. At 1006 the first is exactly six seconds old and no longer counts, so
    // sending works again.
    for (uint32_t t : {0u, 2u, 4u})
    {
        now_ = 1000 + t;
        Msg::Chat::CoreBuddy_MsgSend_Invoke("Pal", "x", VK_HERE);
    }
    now_ = 1005;
    Msg::Chat::CoreBuddy_MsgSend_Invoke("Pal", "x", VK_HERE);
    EXPECT_EQ(3, rec_.count("whisper Pal 1"));
    // The refusal is shown to the player as a message of his own conversation with an empty
    // sender.
    EXPECT_EQ("self []", rec_.entries().back());
    now_ = 1006;
    Msg::Chat::CoreBuddy_MsgSend_Invoke("Pal", "x", VK_HERE);
    EXPECT_EQ(4, rec_.count("whisper Pal 1"));
    // Three early messages and the one at 1006 are kept; the refused one leaves no trace in the
    // history.
    EXPECT_EQ(4u, DataPool::LogicState::chatState_->strangerHistories["Pal"].size());
}

TEST_F(ChannelChatTest, WhispersAreCutAndHistoriesKeepFiftyMessages)
{
    Msg::Chat::CoreBuddy_MsgSend_Invoke("Pal", std::string(300, 'a'), VK_HERE);
    EXPECT_TRUE(rec_.has("whisper Pal 250"));

    Data::ChatStructure& chat = *DataPool::LogicState::chatState_;
    chat.chatViewOpen = 0;
    // One message more than a history holds: m0 drops out at the front, leaving m1 to m50.
    for (int i = 0; i < 51; ++i)
        Msg::Chat::ChatWhisper_Update_Notify("Stranger", "m" + std::to_string(i), VK_HERE);
    const Data::ChatHistory& history = chat.strangerHistories["Stranger"];
    ASSERT_EQ(50u, history.size());
    EXPECT_EQ("m1", history.front().text);
    EXPECT_EQ("m50", history.back().text);
    // The unread count is kept apart from the history and is not lowered when an old message drops
    // out, hence 51 against 50 stored.
    EXPECT_EQ(51u, chat.unreadCount);
    Msg::Chat::CoreBuddy_ChatMsgCheck_Invoke(true, VK_HERE);
    EXPECT_EQ(0u, chat.unreadCount);
}

TEST_F(ChannelChatTest, WhisperFromABlockedPlayerIsIgnored)
{
    Data::ChatStructure& chat = *DataPool::LogicState::chatState_;
    chat.bannedUsers[77].name = "Troll";
    // A whisper carries the sender's name but no account id, so the block has to be found by the
    // name stored in the entry, not by its key 77.
    Msg::Chat::ChatWhisper_Update_Notify("Troll", "hey", VK_HERE);
    EXPECT_EQ(0u, chat.strangerHistories.count("Troll"));
    EXPECT_EQ(0u, chat.unreadCount);
}

TEST_F(ChannelChatTest, BuddyRequestFromABlockedPlayerAddsNothing)
{
    Data::ChatStructure& chat = *DataPool::LogicState::chatState_;
    chat.bannedUsers[77].name = "Troll";
    Data::Protocol::CHAT_CMD_REQUEST_BUDDY_ADD_RESPONSE_PACKET p;
    p.result = 2;
    p.user.accountId = 77;
    p.user.name = "Troll";
    Msg::Chat::ChatAddBuddy_Response_Notify(p, VK_HERE);
    EXPECT_TRUE(DataPool::LogicState::notificationState_->notifications.empty());
    // The request is dropped, yet the name index still learns the id. Indexing a missing name
    // would insert an empty string, so this comparison also proves the entry was there.
    EXPECT_EQ("77", chat.nameToId["Troll"]);
}

TEST_F(ChannelChatTest, FloodCallbackFromTheNetworkThreadRunsOnTheLogicThread)
{
    goTo(Stage_TeamFinder);
    boost::function<void()> flood;
    rec_.keep(Msg::Channel::NetHeroPickChannel_Send_Invoke.connect(
        [&](const std::string&, boost::function<void()> f, VK_LOCATION_ARGS) { flood = f; }));
    // The logic thread is not running yet, so the send handler is called at once and the callback
    // is in hand for the next line.
    Msg::Channel::CoreHeroCurrentChannel_SendMsg_Invoke("x", VK_HERE);
    ASSERT_TRUE(flood);

    std::mutex m;
    boost::thread::id handledOn;
    rec_.keep(Msg::TeamFinder::UITeamfinder_SysMsg_Notify.connect([&](int, const std::string&, VK_LOCATION_ARGS) {
        std::lock_guard<std::mutex> lock(m);
        handledOn = boost::this_thread::get_id();
    }));
    start();
    boost::thread::id networkThread;
    std::thread network([&] {
        // Written on the other thread and read after join(), which makes the value visible here
        // without a lock.
        networkThread = boost::this_thread::get_id();
        flood();
    });
    network.join();
    ASSERT_TRUE(logictest::waitFor([&] { return rec_.has("sys 4"); }));
    std::lock_guard<std::mutex> lock(m);
    // Two threads are ruled out: the one that called the callback and the one running the test.
    // The callback therefore hands its work over instead of doing it in place.
    EXPECT_NE(networkThread, handledOn);
    EXPECT_NE(boost::this_thread::get_id(), handledOn);
}
