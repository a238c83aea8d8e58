// Chat state look-ups and online counters.
#include "Data/ChatStructure.h"

#include <gtest/gtest.h>

namespace {

Data::ChatStructure chatWithFriend()
{
    Data::ChatStructure chat;
    chat.accountId = "100";
    Data::UserBasicInfo self;
    self.accountId = 100;
    self.name = "Me";
    self.relation = Data::UserBasicInfo::RelationSelf;
    self.groupName = "friend";
    chat.users["100"] = self;
    Data::UserBasicInfo buddy;
    buddy.accountId = 200;
    buddy.name = "Pal";
    buddy.groupName = "friend";
    chat.users["200"] = buddy;
    chat.buddyGroups["friend"].members.insert("200");
    return chat;
}

TEST(ChatStructure, LooksUpNames)
{
    Data::ChatStructure chat = chatWithFriend();
    EXPECT_EQ(chat.getSelfId(), "100");
    EXPECT_EQ(chat.getSelfName(), "Me");
    EXPECT_EQ(chat.getNameById("200"), "Pal");
    EXPECT_EQ(chat.getNameById("300"), "");
    Data::ChatStructure empty;
    EXPECT_EQ(empty.getSelfId(), "");
    EXPECT_EQ(empty.getSelfName(), "");
}

TEST(ChatStructure, DefaultUserRecord)
{
    Data::UserBasicInfo user;
    EXPECT_EQ(user.relation, Data::UserBasicInfo::RelationOther);
    EXPECT_EQ(user.groupName, "NONE");
    EXPECT_EQ(user.presence, 0);
    EXPECT_FALSE(user.isOnline());
    user.status = 5;
    EXPECT_EQ(user.presence, 5);
}

TEST(ChatStructure, OnlineCountsFollowChangesAndNeverWrap)
{
    Data::ChatStructure chat = chatWithFriend();
    Data::UserBasicInfo& pal = chat.users["200"];

    pal.status = 1;
    chat.updateOnlineCounts(pal, false);
    EXPECT_EQ(chat.onlineBuddyCount, 1u);
    EXPECT_EQ(chat.buddyGroups["friend"].onlineCount, 1);
    chat.updateOnlineCounts(pal, true);             // no change of state
    EXPECT_EQ(chat.onlineBuddyCount, 1u);

    pal.status = 0;
    chat.updateOnlineCounts(pal, true);
    chat.updateOnlineCounts(pal, true);             // a repeated offline report
    EXPECT_EQ(chat.onlineBuddyCount, 0u);
    EXPECT_EQ(chat.buddyGroups["friend"].onlineCount, 0);

    Data::UserBasicInfo& self = chat.users["100"];  // the player is never counted
    self.status = 1;
    chat.updateOnlineCounts(self, false);
    Data::UserBasicInfo stranger;                   // a group the chat state does not have
    stranger.accountId = 300;
    stranger.status = 1;
    chat.updateOnlineCounts(stranger, false);
    EXPECT_EQ(chat.onlineBuddyCount, 0u);
}

TEST(ChatStructure, MarkOfflineClearsEveryCounterAndPresence)
{
    Data::ChatStructure chat = chatWithFriend();
    chat.onlineBuddyCount = 4;
    chat.buddyGroups["friend"].onlineCount = 4;
    chat.users["200"].presence = 4;
    chat.markOffline();
    EXPECT_EQ(chat.onlineBuddyCount, 0u);
    EXPECT_EQ(chat.buddyGroups["friend"].onlineCount, 0);
    EXPECT_EQ(chat.users["200"].presence, 0);
}

} // namespace
