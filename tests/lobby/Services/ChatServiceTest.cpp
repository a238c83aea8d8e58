// The chat service: status updates, buddies, the block list, the counters and the three user lists.
#include "ServicesFixture.h"

#include "Data/GeneralNotification.h"
#include "Data/NET_CHAT_CL_COMPANION_LIST_Packet.h"
#include "Data/NET_CHAT_MEMBER_LIST_Packet.h"
#include "Msg/Chat.h"
#include "Msg/Lobby.h"
#include "Msg/Notfication.h"
#include "Services/UISvcChat.h"
#include "UiMsg.h"

using namespace svctest;

namespace {

// Drives the chat service from both sides: a test raises Msg signals inside fromWorker, drain()
// runs what the service queued for them, and the recorded signals and the shared chat() state are
// then compared. Each test starts from the player, account 42, and one buddy, account 7 in the
// group "friend", whose presence is still 0. The recorder writes label(arguments) for the signals
// named with rec.on, so those lines must come before the sending, and any other signal passes
// unnoticed. Calls made directly on svcChat are checked without a drain.
class ChatServiceTest : public ServicesFixture
{
protected:
    void SetUp() override
    {
        ServicesFixture::SetUp();
        svcChat = svc<UISvcChat>(SvcChat);
        chat().accountId = "42";
        addUser("42", "Ayla", Data::UserBasicInfo::RelationSelf, "NONE");
        addUser("7", "Bren", Data::UserBasicInfo::RelationBuddy, "friend");
        // Membership is separate from the user's groupName: addUser fills only users and nameToId,
        // and the group's member set needs its own insert.
        chat().buddyGroups["friend"].members.insert("7");
    }
    // The id is both the map key and, through std::stoul, the numeric accountId, so it has to be
    // decimal text; stoul throws on anything that does not start as a number.
    void addUser(const std::string& id, const std::string& name, int relation, const std::string& group)
    {
        Data::UserBasicInfo& u = chat().users[id];
        u.accountId = uint32_t(std::stoul(id));
        u.name = name;
        u.relation = relation;
        u.groupName = group;
        chat().nameToId[name] = id;
    }
    static Data::Protocol::CHAT_CMD_UPDATE_STATUS_Packet status(uint32_t id, uint8_t presence)
    {
        Data::Protocol::CHAT_CMD_UPDATE_STATUS_Packet p;
        p.accountId = id;
        p.status = presence;
        return p;
    }
    // Leaves the drain to the caller, so a test can look at the state before the change is applied
    // or let several changes wait together.
    static void sendStatus(const Data::Protocol::CHAT_CMD_UPDATE_STATUS_Packet& p)
    {
        fromWorker([&] { Msg::Chat::ChatUpdateStatus_Ready_Notify(p, "t", 1, "t"); });
    }
    static Data::Protocol::ChatClientInfo client(uint32_t id, const std::string& name)
    {
        Data::Protocol::ChatClientInfo c;
        c.accountId = id;
        c.name = name;
        c.status = 1;
        return c;
    }
    // Keeps the order of the list, so comparing the result checks the order of the members as well
    // as who is listed.
    std::vector<std::string> names(const UISvcChat::UserList& list) const
    {
        std::vector<std::string> out;
        for (const auto& u : list)
            out.push_back(u->name);
        return out;
    }
    boost::shared_ptr<UISvcChat> svcChat;
};

TEST_F(ChatServiceTest, StatusUpdatesKeepTheOnlineCountsAndNeverGoBelowZero)
{
    rec.on(UiMsg::Buddy_StatusChanged_Notify, "status");
    rec.on(UiMsg::OnlineBuddyCount_Notify, "online");
    sendStatus(status(7, 1));
    EXPECT_TRUE(rec.seen.empty());
    EXPECT_EQ(chat().users["7"].presence, 0) << "written before the hop";
    drain();
    // Presence goes from 0 to 1, which is offline to online, so the group's count and the total
    // both rise to 1. The buddy's change is announced before the new total.
    EXPECT_EQ(rec.seen, (std::vector<std::string>{"status(\"7\")", "online(1)"}));
    EXPECT_EQ(chat().buddyGroups["friend"].onlineCount, 1);

    sendStatus(status(7, 2)); // still online: no counter moves
    sendStatus(status(42, 1)); // the player's own record counts nothing
    drain();
    EXPECT_EQ(chat().onlineBuddyCount, 1u);

    // The logic core has zeroed the counters (a rebuilt list) while the buddy shows online.
    chat().onlineBuddyCount = 0;
    // The buddy's presence is still 2, so the 0 sent next counts as going offline. Taking one from
    // a count already at 0 would give -1; both counts have to stay at 0.
    chat().buddyGroups["friend"].onlineCount = 0;
    rec.clear();
    sendStatus(status(7, 0));
    drain();
    EXPECT_EQ(rec.seen, (std::vector<std::string>{"status(\"7\")", "online(0)"}));
    EXPECT_EQ(chat().buddyGroups["friend"].onlineCount, 0);

    rec.clear();
    sendStatus(status(999, 1)); // unknown user: no buddy signal
    drain();
    EXPECT_TRUE(rec.seen.empty());
}

TEST_F(ChatServiceTest, InMatchStatusFillsTheBuddyEntryAndKeepsItsFlagWithoutDetails)
{
    // Set to true beforehand, because a flag that starts as false could not show whether the
    // update left it alone.
    chat().buddyEntries["7"].flag = true;
    Data::Protocol::CHAT_CMD_UPDATE_STATUS_Packet p = status(7, 5);
    p.gameText = "ranked";
    p.gameValue = 1234;
    p.detailsFlag = 0;
    p.matchDetails.byte1 = 0;
    sendStatus(p);
    drain();
    EXPECT_EQ(chat().buddyEntries["7"].text, "ranked");
    EXPECT_EQ(chat().buddyEntries["7"].value, 1234u);
    EXPECT_TRUE(chat().buddyEntries["7"].flag);
    // Only detailsFlag differs from the first packet. With 0 the details are ignored and the flag
    // stays true; with 1 the flag follows byte1, which is 0, and turns false.
    p.detailsFlag = 1;
    sendStatus(p);
    drain();
    EXPECT_FALSE(chat().buddyEntries["7"].flag);
}

TEST_F(ChatServiceTest, BlockingOneselfIsRefusedLocally)
{
    rec.on(UiMsg::AddBlock_Failed_Notify, "failed");
    rec.on(Msg::Chat::AddToBlockListByName_Invoke, "bus.block");
    // The player's own name is answered at once with code 4 and sends no request. "Cade" is in no
    // user table here, yet goes out by name: an unknown name is no reason to refuse.
    svcChat->requestAddToBlockList("Ayla");
    svcChat->requestAddToBlockList("Cade");
    EXPECT_EQ(rec.seen, (std::vector<std::string>{"failed(4)", "bus.block(\"Cade\")"}));
}

TEST_F(ChatServiceTest, BlockAnswersChangeTheBlockListAndABlockedBuddyIsRemoved)
{
    rec.on(UiMsg::Block_Added_Notify, "added");
    rec.on(UiMsg::Block_Removed_Notify, "removed");
    rec.on(UiMsg::AddBlock_Failed_Notify, "failed");
    rec.on(Msg::Chat::ChatBuddy_Remove_Invoke, "bus.removeBuddy");
    // Six answers give four block-list signals and one buddy removal. Bren is a buddy, so blocking
    // him also asks for his removal, while Stranger is only added. The refused block passes on its
    // code 3. Unblocking 555, who was never blocked, and the failed unblock of 8 signal nothing,
    // so 8 stays listed until the last answer.
    fromWorker([] {
        Msg::Chat::ChatAddBlock_Response_Notify(true, 0, 7, "Bren");
        Msg::Chat::ChatAddBlock_Response_Notify(true, 0, 8, "Stranger");
        Msg::Chat::ChatAddBlock_Response_Notify(false, 3, 0, "");
        Msg::Chat::ChatRemoveBlock_Response_Notify(true, 555);
        Msg::Chat::ChatRemoveBlock_Response_Notify(false, 8);
        Msg::Chat::ChatRemoveBlock_Response_Notify(true, 8);
    });
    drain();
    // An assertion that ends the test, since the lines below index rec.seen up to 4.
    ASSERT_EQ(rec.seen.size(), 5u);
    EXPECT_EQ(rec.seen[0], "added(7,\"Bren\")");
    // Compares the 24 characters up to the opening quote of the second argument, whose text is
    // left open.
    EXPECT_EQ(rec.seen[1].substr(0, 24), "bus.removeBuddy(\"Bren\",\"");
    EXPECT_EQ(rec.seen[2], "added(8,\"Stranger\")");
    EXPECT_EQ(rec.seen[3], "failed(3)");
    EXPECT_EQ(rec.seen[4], "removed(8)");
    // Counted before the lookups below, because operator[] would create a missing entry.
    ASSERT_EQ(chat().bannedUsers.count(7), 1u);
    EXPECT_EQ(chat().bannedUsers[7].groupName, "banned");
    EXPECT_EQ(chat().bannedUsers[7].relation, Data::UserBasicInfo::RelationBanned);
    EXPECT_EQ(chat().bannedUsers.count(8), 0u);
}

TEST_F(ChatServiceTest, ApprovedBuddyLeavesTheBlockList)
{
    rec.on(UiMsg::Buddy_Approved_Notify, "approved");
    rec.on(UiMsg::OnlineBuddyCount_Notify, "online");
    rec.on(Msg::Chat::RemoveBlockList_Invoke, "bus.unblock");
    // operator[] creates the entry. The block list is keyed by number while the approval carries
    // the id as text, so "1234" has to be converted to find it. Account 99 is not blocked and
    // therefore sends no unblock request.
    chat().bannedUsers[1234].name = "Dara";
    fromWorker([] {
        Msg::Chat::UIBuddy_Approve_Notify("1234", "t", 1, "t");
        Msg::Chat::UIBuddy_Approve_Notify("99", "t", 1, "t");
    });
    drain();
    EXPECT_EQ(rec.seen, (std::vector<std::string>{"approved(\"1234\")", "online(0)", "bus.unblock(1234)",
                                                  "approved(\"99\")", "online(0)"}));
}

TEST_F(ChatServiceTest, BuddyLookupsAndPartnerPresence)
{
    EXPECT_TRUE(svcChat->isBuddy(42)) << "the player's own relation 0 counts";
    EXPECT_TRUE(svcChat->isBuddyName("Bren"));
    EXPECT_FALSE(svcChat->isBuddyName("Nobody"));
    // The name leads to an id that is not wholly a number. A lenient parse such as std::stoul
    // would read 12 here and throw on the empty id below; the lookup has to answer false for both.
    chat().nameToId["Odd"] = "12abc";
    EXPECT_FALSE(svcChat->isBuddyName("Odd"));
    chat().nameToId["Empty"] = "";
    EXPECT_FALSE(svcChat->isBuddyName("Empty"));

    EXPECT_FALSE(svcChat->isChatPartnerOnline("Bren"));
    // operator[] alone makes an empty history, and its existence is enough: no message is needed.
    chat().strangerHistories["Eli"];
    EXPECT_TRUE(svcChat->isChatPartnerOnline("Eli")) << "a stranger with a history";
    // The member has account 5 while the buddy Bren is account 7, so the match is made by name.
    boost::shared_ptr<Data::Protocol::ChatClientInfo> member(new Data::Protocol::ChatClientInfo(client(5, "Bren")));
    fromWorker([&] { Msg::Chat::ChatNetCafeMemberOnline_Notify(member); });
    drain();
    EXPECT_TRUE(svcChat->isChatPartnerOnline("Bren")) << "online in the net bar";
}

TEST_F(ChatServiceTest, UnreadCountsFollowTheSharedState)
{
    rec.on(UiMsg::UnreadNotificationCount_Notify, "notifications");
    rec.on(UiMsg::UnreadMessageCount_Notify, "messages");
    EXPECT_EQ(svcChat->countUnreadNotifications(), 0);
    boost::shared_ptr<Data::Notification> unread(new Data::GeneralNotification);
    boost::shared_ptr<Data::Notification> read(new Data::GeneralNotification);
    read->setRead(true);
    DataPool::LogicState::notificationState_->notifications = {unread, read};
    // Laid out by hand: published as the logic thread does with each change.
    DataPool::LogicState::notificationState_->publishUnread();
    // As a signed int this value would be -1; the count shown stops at 2147483647, the largest a
    // 32-bit int holds.
    chat().unreadCount = 0xFFFFFFFFu; // never shown as a negative count
    fromWorker([&] {
        Msg::Notfication::UINotification_NewNotification_Notify(unread, "t", 1, "t");
        Msg::Chat::UIBuddy_MsgReceive_Notify(Data::UserChatMsg(), "t", 1, "t");
        Msg::Notfication::UINotification_RemoveNotification_Notify("x", "t", 1, "t");
    });
    drain();
    // The new and the removed notification wait as one recount.
    EXPECT_EQ(rec.seen, (std::vector<std::string>{"notifications(1)", "messages(2147483647)"}));
}

TEST_F(ChatServiceTest, DisconnectAnnouncesEveryBuddyThenThePlayer)
{
    rec.on(UiMsg::Buddy_StatusChanged_Notify, "status");
    rec.on(UiMsg::OnlineBuddyCount_Notify, "online");
    // These two ids have no entry in users, so the announcements come from the groups' member
    // sets. They are given as 3, 1 and come out as 1, 3, ahead of 7 from "friend"; the player
    // follows, and the online count closes the round.
    chat().buddyGroups["family"].members = {"3", "1"};
    fromWorker([] { Msg::Lobby::UISelf_Disconnect_Notify("t", 1, "t"); });
    drain();
    EXPECT_EQ(rec.seen, (std::vector<std::string>{"status(\"1\")", "status(\"3\")", "status(\"7\")", "status(\"42\")",
                                                  "online(0)"}));
}

TEST_F(ChatServiceTest, SelfPraiseCountsUp)
{
    rec.on(UiMsg::SelfPraise_Changed_Notify, "praise");
    // The message carries no number, so the new total comes from the stored one: 4 becomes 5.
    chat().likes = 4;
    fromWorker([] { Msg::Chat::SelfPraiseChanged(); });
    drain();
    EXPECT_EQ(rec.seen, std::vector<std::string>{"praise(5u)"});
}

TEST_F(ChatServiceTest, NetBarListDropsThePlayerAndFollowsOnlineOfflineAndStatus)
{
    rec.on(UiMsg::NetBarMemberList_Ready_Notify, "list");
    rec.on(UiMsg::NetBarMember_Offline_Notify, "offline");
    boost::shared_ptr<Data::Protocol::NET_CHAT_MEMBER_LIST_Packet> list(new Data::Protocol::NET_CHAT_MEMBER_LIST_Packet);
    // The player stands in the middle, so dropping that entry must also keep the other two in
    // order.
    list->members = {client(5, "Cade"), client(42, "Ayla"), client(6, "Dara")};
    list->count = 3;
    fromWorker([&] { Msg::Chat::ChatNetCafeMemberList_Notify(list); });
    drain();
    EXPECT_EQ(names(svcChat->netBarMembers_), (std::vector<std::string>{"Cade", "Dara"}));

    boost::shared_ptr<Data::Protocol::ChatClientInfo> again(new Data::Protocol::ChatClientInfo(client(6, "Dara")));
    // Account 6 comes online and goes offline before the drain, so only the offline change counts.
    // The player was never listed, yet going offline is still announced, with an empty name
    // because no entry supplies one.
    fromWorker([&] {
        Msg::Chat::ChatNetCafeMemberOnline_Notify(again);
        Msg::Chat::ChatNetCafeMemberOffline_Notify(6);
        Msg::Chat::ChatNetCafeMemberOffline_Notify(42);
    });
    drain();
    // A member already listed is not listed twice, and the latest change of an account wins.
    EXPECT_EQ(names(svcChat->netBarMembers_), (std::vector<std::string>{"Cade"}));
    EXPECT_EQ(rec.seen, (std::vector<std::string>{"list()", "offline(6u,\"Dara\")", "offline(42u,\"\")"}));

    boost::shared_ptr<Data::UserBasicInfo> changed;
    // Connected by hand to keep the pointer itself. The connection is declared after the variable
    // it writes to, so it is cut before that variable is destroyed.
    boost::signals2::scoped_connection c(UiMsg::NetBarMember_Changed_Notify.connect(
        [&](boost::shared_ptr<Data::UserBasicInfo> u) { changed = u; }));
    Data::Protocol::CHAT_CMD_UPDATE_STATUS_Packet p = status(5, 4);
    p.name = "Cade";
    sendStatus(p);
    drain();
    // Comparing shared pointers compares addresses: the signal hands over the listed object
    // itself, not a copy.
    EXPECT_EQ(changed, svcChat->netBarMembers_[0]) << "changed in place";
    EXPECT_EQ(svcChat->netBarMembers_[0]->presence, 4);
}

TEST_F(ChatServiceTest, ListCountsFromTheServerAreBelievedOnlyAsFarAsTheEntries)
{
    rec.on(UiMsg::CompanionList_Ready_Notify, "companions");
    rec.on(UiMsg::LiveBroadcastList_Ready_Notify, "live");
    // A leftover entry, so the empty packet has to clear the list rather than be ignored.
    svcChat->companions_.push_back(boost::shared_ptr<Data::UserBasicInfo>(new Data::UserBasicInfo));
    boost::shared_ptr<Data::Protocol::NET_CHAT_CL_COMPANION_LIST_Packet> none(new Data::Protocol::NET_CHAT_CL_COMPANION_LIST_Packet);
    boost::shared_ptr<Data::Protocol::NET_CHAT_MEMBER_LIST_Packet> live(new Data::Protocol::NET_CHAT_MEMBER_LIST_Packet);
    live->members = {client(1, "A"), client(2, "B")};
    live->count = 1000; // more than the packet holds
    fromWorker([&] {
        Msg::Chat::ChatCompanionList_Return_Notify(none, "t", 1, "t");
        Msg::Chat::ChatLiveBroadcastList_Return_Notify(live);
    });
    drain();
    EXPECT_TRUE(svcChat->companions_.empty());
    EXPECT_EQ(names(svcChat->liveBroadcasters_), (std::vector<std::string>{"A", "B"}));
    // A negative count means no entries, even though the packet still holds two. The list is
    // emptied and "live" is announced again.
    live->count = -1;
    fromWorker([&] { Msg::Chat::ChatLiveBroadcastList_Return_Notify(live); });
    drain();
    EXPECT_TRUE(svcChat->liveBroadcasters_.empty());
    EXPECT_EQ(rec.seen, (std::vector<std::string>{"companions()", "live()", "live()"}));
}

} // namespace
