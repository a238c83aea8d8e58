// Chat state look-ups and online counters.
#include "Data/ChatStructure.h"
#include "Data/HeroPickingStructure.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

// Builds a player (100) and one buddy (200). Both records name the group "friend", but only the
// buddy is in its member set. The name index stays empty, so a test that looks users up by name
// fills it first.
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
    // An unknown id gives an empty name, not an error; the same holds below for a state without an
    // account.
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
    // Writing status is read back through presence: the two names share one value.
    user.status = 5;
    EXPECT_EQ(user.presence, 5);
}

TEST(ChatStructure, OnlineCountsFollowChangesAndNeverWrap)
{
    Data::ChatStructure chat = chatWithFriend();
    Data::UserBasicInfo& pal = chat.users["200"];

    pal.status = 1;
    // The record already carries the new status; the flag tells whether the user was online
    // before. Only a difference between the two moves the counters, here from offline to online,
    // so the total and the group's count both go up by one.
    chat.updateOnlineCounts(pal, false);
    EXPECT_EQ(chat.onlineBuddyCount, 1u);
    EXPECT_EQ(chat.buddyGroups["friend"].onlineCount, 1);
    chat.updateOnlineCounts(pal, true);             // no change of state
    EXPECT_EQ(chat.onlineBuddyCount, 1u);

    pal.status = 0;
    chat.updateOnlineCounts(pal, true);
    // The flag still claims the user was online, so this looks like another departure; the counts
    // are already 0 and must stay there.
    chat.updateOnlineCounts(pal, true);             // a repeated offline report
    EXPECT_EQ(chat.onlineBuddyCount, 0u);
    EXPECT_EQ(chat.buddyGroups["friend"].onlineCount, 0);

    Data::UserBasicInfo& self = chat.users["100"];  // the player is never counted
    self.status = 1;
    chat.updateOnlineCounts(self, false);
    Data::UserBasicInfo stranger;                   // a group the chat state does not have
    // The group name keeps its default "NONE", which has no entry in the groups. The player above
    // does name an existing group, so a known group alone is not enough to be counted.
    stranger.accountId = 300;
    stranger.status = 1;
    chat.updateOnlineCounts(stranger, false);
    EXPECT_EQ(chat.onlineBuddyCount, 0u);
}

TEST(ChatStructure, MarkOfflineClearsEveryCounterAndPresence)
{
    Data::ChatStructure chat = chatWithFriend();
    // Four is more than the one buddy could account for, so the counters reach zero only if they
    // are reset outright, not lowered once per user.
    chat.onlineBuddyCount = 4;
    chat.buddyGroups["friend"].onlineCount = 4;
    chat.users["200"].presence = 4;
    chat.markOffline();
    EXPECT_EQ(chat.onlineBuddyCount, 0u);
    EXPECT_EQ(chat.buddyGroups["friend"].onlineCount, 0);
    EXPECT_EQ(chat.users["200"].presence, 0);
}

Data::UserChatMsg line(const std::string& sender, uint32_t time, const std::string& text)
{
    Data::UserChatMsg m;
    m.sender = sender;
    m.time = time;
    m.text = text;
    return m;
}

TEST(ChatStructure, CopiesTheConversationOfBuddyOrStranger)
{
    Data::ChatStructure chat = chatWithFriend();
    chat.nameToId["Pal"] = "200";
    chat.nameToId["Gone"] = "900";                 // in the index, in no group: a stranger
    chat.strangerHistories["Eli"].push_back(line("Eli", 1, "hi"));
    chat.strangerHistories["Gone"].push_back(line("Gone", 2, "bye"));
    // A stranger history kept under a buddy's name is not the buddy's conversation.
    chat.strangerHistories["Pal"].push_back(line("Pal", 3, "old"));

    // The found flag separates a known conversation that is still empty from a name nobody has.
    struct Case
    {
        const char* name;
        bool found;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {"Pal", true, {}},          // a buddy without messages: empty, but found
        {"Eli", true, {"hi"}},
        {"Gone", true, {"bye"}},
        {"Nobody", false, {}},
    };
    for (const Case& c : cases) {
        // Starts with an old message to show that the copy replaces the output instead of
        // appending, and that a failed look-up empties it too.
        Data::ChatHistory out{line("x", 0, "stale")};
        EXPECT_EQ(chat.copyChatHistory(c.name, out), c.found) << c.name;
        std::vector<std::string> texts;
        for (const Data::UserChatMsg& m : out)
            texts.push_back(m.text);
        EXPECT_EQ(texts, c.texts) << c.name;
    }

    // A buddy's history sits in the group under the id, not the name, so finding it for "Pal" goes
    // through the name index to "200".
    chat.buddyGroups["friend"].histories["200"].push_back(line("Me", 4, "yo"));
    chat.setChatPartner("Pal");
    std::string partner;
    Data::ChatHistory out;
    ASSERT_TRUE(chat.copyPartnerChatHistory(partner, out));
    EXPECT_EQ(partner, "Pal");
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].text, "yo");
    EXPECT_EQ(chat.getChatPartner(), "Pal");

    std::string id;
    EXPECT_TRUE(chat.findIdByName("Pal", id));
    EXPECT_EQ(id, "200");
    EXPECT_FALSE(chat.findIdByName("Nobody", id));
    EXPECT_TRUE(chat.hasStrangerHistory("Eli"));
    EXPECT_FALSE(chat.hasStrangerHistory("Nobody"));
}

// The logic thread appends and trims under the lock while the GUI thread copies: every copy is a
// whole history, in order and never longer than the writer lets it grow.
TEST(ChatStructure, CopiesAreWholeWhileTheLogicThreadWrites)
{
    Data::ChatStructure chat;
    const size_t limit = 50;
    std::atomic<bool> done{false};
    std::thread writer([&] {
        for (uint32_t i = 1; i <= 20000; ++i) {
            // Held across both the append and the trim; otherwise a reader could see 51 messages,
            // one over the limit. It is released at the end of each turn, which lets the reader
            // in.
            Data::ChatStructure::Lock lock = chat.lock();
            Data::ChatHistory& history = chat.strangerHistories["Eli"];
            history.push_back(line("Eli", i, std::to_string(i)));
            while (history.size() > limit)
                history.pop_front();
        }
        done = true;
    });
    size_t copies = 0;
    Data::ChatHistory out;
    // The second condition forces at least one checked copy even if the writer finishes before
    // this loop starts.
    while (!done || copies == 0) {
        // Fails until the writer's first turn has created the history, so such tries are not
        // counted.
        if (!chat.copyChatHistory("Eli", out))
            continue;
        ++copies;
        ASSERT_LE(out.size(), limit);
        // Times rise by one per message, so a gap or a repeat would reveal a mixed copy. After
        // turn 60, for example, the history holds 11 to 60.
        for (size_t i = 1; i < out.size(); ++i)
            ASSERT_EQ(out[i].time, out[i - 1].time + 1);
    }
    writer.join();
    // With the writer joined the content is fixed: the last 50 messages, 19951 to 20000.
    ASSERT_TRUE(chat.copyChatHistory("Eli", out));
    EXPECT_EQ(out.back().time, 20000u);
}

TEST(HeroPickingStructure, PickingFlagThroughItsAccessors)
{
    Data::HeroPickingStructure pick;
    EXPECT_FALSE(pick.isPickingActive());
    pick.setPickingActive(true);
    EXPECT_TRUE(pick.isPickingActive());
    // The accessors take and return a bool, while the field itself holds 1 for true.
    EXPECT_EQ(pick.pickingActive, 1);
    pick.setPickingActive(false);
    EXPECT_FALSE(pick.isPickingActive());
}

} // namespace
