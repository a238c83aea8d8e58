// The pending notifications under a flood: which one the cap drops, which ones fold as repeats,
// and the unread count the logic thread hands the UI with each change.
#include "Data/AddBuddyRequestNotification.h"
#include "Data/ChatClientInfo.h"
#include "Data/GeneralNotification.h"
#include "Data/NotificationStructure.h"
#include "Data/PraiseNotification.h"
#include "Data/PremadeInviteNotification.h"
#include "Msg/Notfication.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace notification_cap_test {

using Data::Notification;
typedef boost::shared_ptr<Notification> Note;

Data::Protocol::ChatClientInfo player(uint32_t accountId)
{
    Data::Protocol::ChatClientInfo client;
    client.accountId = accountId;
    client.name = "p" + std::to_string(accountId);
    return client;
}

// Two calls with the same player and the default text give separate objects with equal content,
// which is what a repeat looks like to the list.
Note like(uint32_t from, const std::string& text = "a like")
{
    boost::shared_ptr<Data::PraiseNotification> note = boost::make_shared<Data::PraiseNotification>(text);
    note->setClient(player(from));
    return note;
}

Note request(uint32_t from)
{
    boost::shared_ptr<Data::AddBuddyRequestNotification> note =
        boost::make_shared<Data::AddBuddyRequestNotification>(std::to_string(from), "p" + std::to_string(from));
    note->setClient(player(from));
    return note;
}

Note invitation(uint32_t from)
{
    boost::shared_ptr<Data::PremadeInviteNotification> note =
        boost::make_shared<Data::PremadeInviteNotification>("p" + std::to_string(from), "Me", true);
    note->setClient(player(from));
    return note;
}

// With about left at 0 no client is set, which makes a notice about nobody in particular.
Note general(uint32_t descIndex, uint32_t about = 0)
{
    boost::shared_ptr<Data::GeneralNotification> note = boost::make_shared<Data::GeneralNotification>(descIndex);
    if (about)
        note->setClient(player(about));
    return note;
}

std::vector<int> kinds(const Data::NotificationStructure& list)
{
    std::vector<int> out;
    for (const Note& n : list.notifications)
        out.push_back(n->type());
    return out;
}

const size_t kCap = Data::NotificationStructure::kMaxNotifications;

// Informational notices (likes, general notices) make room before a request or an invitation
// does, oldest first; with only answers waiting, an informational newcomer is the one dropped.
TEST(NotificationCapTest, InformationalNoticesGoBeforeRequestsAndInvitations)
{
    struct Case
    {
        const char* what;
        std::function<void(Data::NotificationStructure&)> fill;
        std::vector<Note> kept;      // must still be listed
        std::vector<Note> gone;      // must not be listed
    };
    // These notices are made outside the table so that a row can add one and later look up the
    // same object by its id.
    const Note oldRequest = request(1);
    const Note oldInvite = invitation(2);
    const Note firstLike = like(100);
    const Note firstGeneral = general(6);
    std::vector<Note> requests;
    // Every request comes from a different account, 500 upwards, so none folds into another and
    // the list really fills up to the cap.
    for (uint32_t i = 0; i < kCap; ++i)
        requests.push_back(request(500 + i));
    const Note lateLike = like(9999);
    const Note lateRequest = request(7777);
    // A list of requests only, then the newcomer.
    const auto requestsThen = [&](const Note& newcomer) {
        // The newcomer is copied into the returned function because that function runs later,
        // after the call to requestsThen() has ended. The requests are only referred to, as they
        // live until the end of the test.
        return [&, newcomer](Data::NotificationStructure& list) {
            for (const Note& r : requests)
                list.addNotification("t", 1, "t", r);
            list.addNotification("t", 1, "t", newcomer);
        };
    };
    const Case cases[] = {
        {"60 likes after a request and an invitation",
         [&](Data::NotificationStructure& list) {
             list.addNotification("t", 1, "t", oldRequest);
             list.addNotification("t", 1, "t", oldInvite);
             list.addNotification("t", 1, "t", firstLike);
             // With the request, the invitation and firstLike this makes 62 notices, so the row
             // tests the cap only while kCap is below 62. firstLike is the oldest informational
             // one and has to go first.
             for (uint32_t i = 1; i < 60; ++i)
                 list.addNotification("t", 1, "t", like(100 + i));
         },
         {oldRequest, oldInvite},
         {firstLike}},
        {"a general notice is informational too, oldest first",
         [&](Data::NotificationStructure& list) {
             list.addNotification("t", 1, "t", firstGeneral);
             list.addNotification("t", 1, "t", oldRequest);
             // One general notice, one request and kCap - 1 likes are exactly one more than fits,
             // so a single notice is dropped: the general one, although the request is also older
             // than the likes.
             for (uint32_t i = 1; i < kCap; ++i)
                 list.addNotification("t", 1, "t", like(100 + i));
         },
         {oldRequest},
         {firstGeneral}},
        {"a like when only requests wait", requestsThen(lateLike), requests,
         {lateLike}},
        {"a request when only requests wait", requestsThen(lateRequest), {lateRequest, requests.back()},
         {requests.front()}},
    };
    for (const Case& c : cases) {
        Data::NotificationStructure list;
        c.fill(list);
        EXPECT_EQ(list.notifications.size(), kCap) << c.what;
        // The failure text names the player, which works because each notice in a kept list was
        // built with one. The loop for the gone ones prints the id, since firstGeneral has no
        // client.
        for (const Note& n : c.kept)
            EXPECT_TRUE(list.findById(n->id())) << c.what << ": kept " << n->client()->accountId;
        for (const Note& n : c.gone)
            EXPECT_FALSE(list.findById(n->id())) << c.what << ": gone " << n->id();
        // No notice has been read in these rows, so the published count must equal the list's size
        // even after notices were dropped.
        EXPECT_EQ(list.unread(), int(list.notifications.size())) << c.what;
    }
}

// Only a true repeat folds into the older row; notices that differ in code, player or text stay.
TEST(NotificationCapTest, OnlyTrueRepeatsFold)
{
    struct Case
    {
        const char* what;
        Note first, second;
        bool folds;
    };
    // Each pair consists of two separate objects, so a fold can come only from comparing their
    // content. The rows that must not fold differ in one respect each, such as code, player, text
    // or kind.
    const Case cases[] = {
        {"the same general notice", general(9), general(9), true},
        {"the same general notice about the same player", general(4, 7), general(4, 7), true},
        {"two codes", general(9), general(13), false},
        {"one code about two players", general(4, 7), general(4, 8), false},
        {"two codes about one player", general(4, 7), general(13, 7), false},
        {"a general notice and one about a player", general(4), general(4, 7), false},
        {"a like from the same player", like(5), like(5), true},
        {"two likes of the same player that say different things", like(5, "nice"), like(5, "great"), false},
        {"likes from two players", like(5), like(6), false},
        {"a request from the same player", request(5), request(5), true},
        {"a like and a request from one player", like(5), request(5), false},
    };
    for (const Case& c : cases) {
        Data::NotificationStructure list;
        list.addNotification("t", 1, "t", c.first);
        list.addNotification("t", 1, "t", c.second);
        ASSERT_EQ(list.notifications.size(), c.folds ? 1u : 2u) << c.what;
        // Holds in both outcomes: a fold removes the older row and puts the new object at the end,
        // so this compares the pointer and not just the content.
        EXPECT_EQ(list.notifications.back(), c.second) << c.what << ": the newest is listed";
    }
}

// The count is published before each change is announced, so a UI recount triggered by the
// announcement reads the count of the list as changed; reading in place republishes it.
TEST(NotificationCapTest, TheUnreadCountIsPublishedWithEachChange)
{
    Data::NotificationStructure list;
    std::vector<int> atAnnouncement;
    // The handlers refer to the list and the vector above. Scoped connections declared after them
    // are cut before either is destroyed, so no later announcement can reach dead objects.
    boost::signals2::scoped_connection added = Msg::Notfication::UINotification_NewNotification_Notify.connect(
        [&](Note, const std::string&, int, const std::string&) { atAnnouncement.push_back(list.unread()); });
    boost::signals2::scoped_connection removed = Msg::Notfication::UINotification_RemoveNotification_Notify.connect(
        [&](const std::string&, const std::string&, int, const std::string&) { atAnnouncement.push_back(list.unread()); });
    const Note a = like(1);
    const Note b = like(2);
    list.addNotification("t", 1, "t", a);
    list.addNotification("t", 1, "t", b);
    list.addNotification("t", 1, "t", like(1));  // folds: a goes, its repeat comes
    // Adding a announces 1 and adding b announces 2. The repeat first announces the removal of a,
    // with the count already down to 1, and then its own arrival with 2.
    EXPECT_EQ(atAnnouncement, (std::vector<int>{1, 2, 1, 2}));
    // The notice is marked as read on its own, without going through the list, so the list's
    // published count stays at 2 until publishUnread() counts again.
    b->onFadeout();
    EXPECT_EQ(list.unread(), 2) << "not yet published";
    list.publishUnread();
    EXPECT_EQ(list.unread(), 1);
    // b was already read, so removing it must not lower the count a second time.
    list.removeNotificationById(b->id());
    EXPECT_EQ(list.unread(), 1);
    // The fresh count over the list must agree with the published one.
    EXPECT_EQ(list.countUnread(), 1);
}

} // namespace notification_cap_test
