// Buddy requests the chat server relays from players the lobby does not know: each makes a user
// record, and a peer can send them under any number of ids and names.
#include "tmm/ProcessFixture.h"

#include "process/chat_mode/ChatModeProcess.h"
#include "process/chat_mode/ChatStateOps.h"

#include "Data/AddBuddyRequestNotification.h"
#include "Data/BuddyGroup.h"
#include "Msg/Chat.h"

#include <set>
#include <string>

using namespace process;

namespace buddy_request_flood_test {

const uint8_t kRequested = 2;

void request(uint32_t accountId, const std::string& name, uint8_t result = kRequested)
{
    Data::Protocol::CHAT_CMD_REQUEST_BUDDY_ADD_RESPONSE_PACKET p;
    p.result = result;
    p.user.accountId = accountId;
    p.user.name = name;
    Msg::Chat::ChatAddBuddy_Response_Notify(p, VK_HERE);
}

size_t requestsFrom(const std::string& accountId)
{
    size_t count = 0;
    for (const boost::shared_ptr<Data::Notification>& n : DataPool::LogicState::notificationState_->notifications)
    {
        const Data::AddBuddyRequestNotification* r = dynamic_cast<const Data::AddBuddyRequestNotification*>(n.get());
        count += r && r->accountId() == accountId;
    }
    return count;
}

class BuddyRequestFloodTest : public logic2test::ProcessTest
{
protected:
    void SetUp() override
    {
        ProcessTest::SetUp();
        SingletonT<ChatModeProcess>::getInstance();
        Data::ChatStructure& chat = *DataPool::LogicState::chatState_;
        Data::UserBasicInfo& buddy = chat.users["300"];
        buddy.accountId = 300;
        buddy.name = "Pal";
        buddy.relation = Data::UserBasicInfo::RelationBuddy;
        buddy.groupName = "friend";
        chat.nameToId["Pal"] = "300";
        chat.buddyGroups["friend"].members.insert("300");
    }

    Data::ChatStructure& chat() { return *DataPool::LogicState::chatState_; }
};

TEST_F(BuddyRequestFloodTest, StrangersFloodingRequestsKeepTheUserTableBounded)
{
    // The player has the first requester's conversation open, and a channel mate asks too.
    chat().setChatPartner("Asker0");
    DataPool::LogicState::channelState_->members.push_back("900");
    chat().users["900"].name = "Mate";
    chat().nameToId["Mate"] = "900";
    request(900, "Mate");
    const int flood = 2000;
    for (int i = 0; i < flood; ++i)
        request(10000 + i, "Asker" + std::to_string(i));

    // The player, his buddy, the channel mate, the open conversation and the newest requesters.
    EXPECT_LE(chat().users.size(), 4 + kRequesterRecordLimit);
    EXPECT_LE(chat().nameToId.size(), 4 + kRequesterRecordLimit);
    EXPECT_LE(chat().requesterIds.size(), 3 + kRequesterRecordLimit);
    for (const char* kept : {"100", "300", "900", "10000"})
        EXPECT_EQ(1u, chat().users.count(kept)) << kept;
    EXPECT_EQ("300", chat().nameToId["Pal"]);
    EXPECT_EQ("10000", chat().nameToId["Asker0"]);
    const std::string newest = std::to_string(10000 + flood - 1);
    EXPECT_EQ(1u, chat().users.count(newest));
    EXPECT_EQ(1u, requestsFrom(newest));

    // A forgotten requester leaves neither record, name nor a request nobody can accept.
    EXPECT_EQ(0u, chat().users.count("10001"));
    EXPECT_EQ(0u, chat().nameToId.count("Asker1"));
    EXPECT_EQ(0u, requestsFrom("10001"));
    // Requests from the kept requesters wait with their records.
    for (const boost::shared_ptr<Data::Notification>& n : DataPool::LogicState::notificationState_->notifications)
    {
        const Data::AddBuddyRequestNotification* r = dynamic_cast<const Data::AddBuddyRequestNotification*>(n.get());
        if (r)
            EXPECT_EQ(1u, chat().users.count(r->accountId())) << r->name();
    }
}

TEST_F(BuddyRequestFloodTest, AnAcceptedRequesterStaysThroughALaterFlood)
{
    request(20000, "Friendly");
    Data::Protocol::CHAT_CMD_REQUEST_BUDDY_APPROVE_RESPONSE_PACKET approved;
    approved.result = 1;
    approved.accountId = 20000;
    Msg::Chat::ChatApproveBuddy_Response_Notify(approved, VK_HERE);
    ASSERT_EQ(Data::UserBasicInfo::RelationBuddy, chat().users["20000"].relation);

    for (int i = 0; i < 3 * int(kRequesterRecordLimit); ++i)
        request(30000 + i, "Other" + std::to_string(i), i % 2 ? kRequested : 1);
    EXPECT_EQ(1u, chat().users.count("20000"));
    EXPECT_EQ("20000", chat().nameToId["Friendly"]);
    EXPECT_TRUE(chat().isGroupMember("friend", "20000"));
    EXPECT_LE(chat().users.size(), 3 + kRequesterRecordLimit);
}

TEST_F(BuddyRequestFloodTest, ApprovalsOfPlayersWithoutARecordMakeNoBuddy)
{
    int announced = 0;
    rec_.keep(Msg::Chat::UIBuddy_Approve_Notify.connect([&](const std::string&, VK_LOCATION_ARGS) { ++announced; }));
    // A blocked player the lobby holds no record of: an approval would take him off the block list.
    chat().bannedUsers[555].name = "Blocked";
    Data::Protocol::CHAT_CMD_REQUEST_BUDDY_APPROVE_RESPONSE_PACKET approved;
    approved.result = 1;
    for (uint32_t id = 50000; id < 52000; ++id)
    {
        approved.accountId = id;
        Msg::Chat::ChatApproveBuddy_Response_Notify(approved, VK_HERE);
    }
    approved.accountId = 555;
    Msg::Chat::ChatApproveBuddy_Response_Notify(approved, VK_HERE);
    EXPECT_EQ((std::set<std::string>{"300"}), chat().groupMembers("friend"));
    EXPECT_EQ(0, announced);
    EXPECT_EQ(0u, chat().users.count("555"));

    // A requester's approval still makes him a buddy.
    request(20000, "Friendly");
    approved.accountId = 20000;
    Msg::Chat::ChatApproveBuddy_Response_Notify(approved, VK_HERE);
    EXPECT_TRUE(chat().isGroupMember("friend", "20000"));
    EXPECT_EQ(1, announced);
}

TEST_F(BuddyRequestFloodTest, OnePlayerUnderManyNamesKeepsOneNameIndexEntry)
{
    for (int i = 0; i < 500; ++i)
        request(40000, "Alias" + std::to_string(i));
    EXPECT_EQ("40000", chat().nameToId["Alias499"]);
    size_t entries = 0;
    for (const std::pair<const std::string, std::string>& named : chat().nameToId)
        entries += named.second == "40000";
    EXPECT_EQ(1u, entries);
    EXPECT_EQ("Alias499", chat().users["40000"].name);
}

} // namespace buddy_request_flood_test
