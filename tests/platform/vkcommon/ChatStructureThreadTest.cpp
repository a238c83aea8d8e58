// The chat state's users, groups, block list and counters under two threads: the logic thread
// adds and drops buddies while another thread reads through the locked accessors and the locked
// walk. Every read sees a whole record and counters that agree with the maps.
#include "Data/ChatStructure.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>

namespace chat_structure_threads_test {

const int kIds = 64;
const uint32_t kRounds = kIds * 300;

std::string idOf(uint32_t round) { return std::to_string(1000 + round % kIds); }
std::string nameOf(const std::string& id) { return "player-" + id + "-with-a-long-name"; }

// One logic-thread turn: a missing buddy comes online, a present one goes offline and is dropped.
void toggleBuddy(Data::ChatStructure& chat, const std::string& id)
{
    Data::ChatStructure::Lock held = chat.lock();
    auto user = chat.users.find(id);
    if (user == chat.users.end()) {
        Data::UserBasicInfo added;
        added.accountId = uint32_t(std::stoul(id));
        added.name = nameOf(id);
        added.groupName = "friend";
        added.status = 1;
        chat.users[id] = added;
        chat.buddyGroups["friend"].members.insert(id);
        chat.buddyEntries[id] = Data::BuddyEntry();
        chat.bannedUsers[int32_t(added.accountId)] = added;
        chat.updateOnlineCounts(added, false);
    } else {
        user->second.status = 0;
        chat.updateOnlineCounts(user->second, true);
        chat.buddyGroups["friend"].members.erase(id);
        chat.buddyEntries.erase(id);
        chat.bannedUsers.erase(int32_t(user->second.accountId));
        chat.users.erase(user);
    }
    chat.addUnread();
}

TEST(ChatStructureThreads, ReadsStayWholeWhileTheLogicThreadChangesBuddies)
{
    Data::ChatStructure chat;
    chat.accountId = "1";
    chat.buddyGroups["friend"];
    std::atomic<bool> done{false};
    std::thread logic([&] {
        for (uint32_t round = 0; round < kRounds; ++round)
            toggleBuddy(chat, idOf(round));
        done = true;
    });

    uint32_t reads = 0;
    uint32_t lastUnread = 0;
    while (!done || reads == 0) {
        const std::string id = idOf(reads * 7);
        // A name is the user's whole name or nothing, never a torn one.
        const std::string name = chat.getNameById(id);
        ASSERT_TRUE(name.empty() || name == nameOf(id)) << name;
        Data::UserBasicInfo copy;
        if (chat.copyUser(id, copy)) {
            ASSERT_EQ(copy.name, nameOf(id));
        }
        chat.hasUser(id);
        chat.isBlocked(int32_t(std::stoul(id)));
        chat.isGroupMember("friend", id);
        ASSERT_LE(chat.getOnlineBuddyCount(), uint32_t(kIds));
        const uint32_t unread = chat.getUnreadCount();
        ASSERT_GE(unread, lastUnread);
        lastUnread = unread;
        {
            // The walk: membership, records and both counters agree at every moment.
            Data::ChatStructure::Lock held = chat.lock();
            const Data::BuddyGroup& group = chat.buddyGroups.at("friend");
            ASSERT_EQ(group.members.size(), chat.users.size());
            ASSERT_EQ(chat.buddyEntries.size(), chat.users.size());
            ASSERT_EQ(chat.bannedUsers.size(), chat.users.size());
            ASSERT_EQ(uint32_t(group.onlineCount), chat.onlineBuddyCount);
            ASSERT_EQ(chat.onlineBuddyCount, uint32_t(chat.users.size()));
            for (const std::string& member : group.members)
                ASSERT_EQ(chat.users.at(member).name, nameOf(member));
        }
        ++reads;
    }
    logic.join();
    EXPECT_EQ(chat.getUnreadCount(), kRounds);
    // An even number of turns per id: everyone was dropped again.
    EXPECT_EQ(chat.getOnlineBuddyCount(), 0u);
    EXPECT_EQ(chat.blockedCount(), 0u);
    EXPECT_FALSE(chat.hasUser(idOf(0)));
}

} // namespace chat_structure_threads_test
