/*
 * Checks the name and online lookups of Data::ChatStructure on small user maps that one helper
 * builds from pairs of id text and status.
 */
#include "Data/ChatStructure.h"

#include <gtest/gtest.h>

namespace
{
// The id text is the map key and also makes the name, so "7" gives "name7". The own account is
// fixed at 1001, so getSelfName() finds a name only when the caller lists "1001". An id that is
// not a number makes std::stoul throw.
Data::ChatStructure chatWith(std::initializer_list<std::pair<std::string, unsigned>> users)
{
    Data::ChatStructure chat;
    chat.accountId = "1001";
    for (const auto& u : users) {
        Data::UserBasicInfo info;
        info.accountId = static_cast<uint32_t>(std::stoul(u.first));
        info.name = "name" + u.first;
        info.status = static_cast<uint8_t>(u.second);
        chat.users[u.first] = info;
    }
    return chat;
}

TEST(ChatLookupTest, NamesById)
{
    const Data::ChatStructure chat = chatWith({{"1001", 1}, {"7", 0}});
    EXPECT_EQ(chat.getNameById("7"), "name7");
    EXPECT_EQ(chat.getNameById("8"), "");
    EXPECT_EQ(chat.getSelfName(), "name1001");
    EXPECT_EQ(chatWith({{"7", 1}}).getSelfName(), "") << "own record missing";
}

TEST(ChatLookupTest, OnlineMeansKnownAndNotOffline)
{
    // Only status 0 counts as offline; 1, 4 and 5 are all online. "99" and the empty id have no
    // record and give false.
    const Data::ChatStructure chat = chatWith({{"1", 0}, {"2", 1}, {"3", 4}, {"4", 5}});
    const struct
    {
        const char* id;
        bool online;
    } cases[] = {{"1", false}, {"2", true}, {"3", true}, {"4", true}, {"99", false}, {"", false}};
    for (const auto& c : cases)
        EXPECT_EQ(chat.isOnline(c.id), c.online) << c.id;
}
} // namespace
