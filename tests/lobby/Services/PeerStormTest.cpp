// Storms a peer can send, as the UI services and the UI bridge take them from the network and
// logic threads: however many frames come, the UI dispatcher holds a bounded number of handlers
// for them (the pump runs one a millisecond), and what they carry is the latest.
#include "ServicesFixture.h"

#include "Data/ChatClientInfo.h"
#include "Data/NotificationStructure.h"
#include "Data/PraiseNotification.h"
#include "Msg/Chat.h"
#include "Services/UISvcChat.h"
#include "UiMsg.h"

#include <boost/make_shared.hpp>

using namespace svctest;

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

} // namespace
