// Notifications: the pending list, the invitation kinds and what they show.
#include "Data/AddBuddyRequestNotification.h"
#include "Data/GameRoomNotification.h"
#include "Data/GeneralNotification.h"
#include "Data/NET_CHAT_CL_GAME_LOBBY_ACCEPT_INVITE_Packet.h"
#include "Data/NET_CHAT_CL_GAME_LOBBY_REJECT_INVITE_Packet.h"
#include "config/GameConfig.h"
#include "Data/NotificationStructure.h"
#include "Data/PraiseNotification.h"
#include "Data/PremadeInviteNotification.h"
#include "Msg/Chat.h"
#include "Msg/PublicRoom.h"
#include "Msg/Notfication.h"
#include "Msg/TeamFinder.h"

#include <boost/bind/bind.hpp>
#include <gtest/gtest.h>

#include <vector>

namespace {

// Records what a notification posts.
class RecordingView : public Data::NotificationView
{
public:
    // Each setter appends one tagged entry, and the tests compare the whole list, so the order of
    // the setter calls is checked as well as their values, and an extra or missing call fails too.
    std::vector<std::string> calls;
    void setIcon(const std::string& id) override { calls.push_back("icon:" + id); }
    void setTitle(const std::string& t) override { calls.push_back("title:" + t); }
    void setDescriptionIndex(int i) override { calls.push_back("desc:" + std::to_string(i)); }
    // Only the fact of the call is kept, so the expected lists need not know the time text.
    void setTime(const std::string&) override { calls.push_back("time"); }
    // The mask is recorded as a plain number: the tests expect 3 for the invitation and the buddy
    // request, and 2 for the general and praise notices.
    void setButtons(int mask) override { calls.push_back("buttons:" + std::to_string(mask)); }
    void setDescription(const std::string& t) override { calls.push_back("text:" + t); }
};

// Listens to the notification and team finder signals and keeps what they carry. Googletest builds
// a new fixture object for each test, so the three lists start empty every time, while the signals
// themselves are static and outlive it.
class NotificationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The slots capture this and write into the fixture's lists, so they may stay connected
        // only while the fixture lives.
        added_ = Msg::Notfication::UINotification_NewNotification_Notify.connect(
            [this](boost::shared_ptr<Data::Notification> n, const std::string&, int, const std::string&) {
                addedIds.push_back(n->id());
            });
        removed_ = Msg::Notfication::UINotification_RemoveNotification_Notify.connect(
            [this](const std::string& id, const std::string&, int, const std::string&) { removedIds.push_back(id); });
        accepted_ = Msg::TeamFinder::CoreTeamfinder_AcceptInvite_Invoke.connect(
            [this](const std::string& name, const std::string&, int, const std::string&) { acceptedFrom.push_back(name); });
    }
    void TearDown() override
    {
        // A plain boost connection does not disconnect when it is destroyed. Without these calls
        // the static signals would keep slots pointing at a dead fixture, and the next test to add
        // or remove a notification would run them.
        added_.disconnect();
        removed_.disconnect();
        accepted_.disconnect();
    }

    std::vector<std::string> addedIds;
    std::vector<std::string> removedIds;
    std::vector<std::string> acceptedFrom;

private:
    boost::signals2::connection added_, removed_, accepted_;
};

// Adding puts a notification at the end of the list and announces it by its id. Reading one lowers
// the unread count but leaves it in the list.
TEST_F(NotificationTest, AddAppendsAndAnnounces)
{
    Data::NotificationStructure list;
    boost::shared_ptr<Data::Notification> a(new Data::GeneralNotification(2));
    boost::shared_ptr<Data::Notification> b(new Data::GeneralNotification(3));
    list.addNotification("f", 1, "fn", a);
    list.addNotification("f", 2, "fn", b);
    // A null pointer is neither stored nor announced: after three adds the list holds 2 entries
    // and the added signal has fired for a and b alone.
    list.addNotification("f", 3, "fn", boost::shared_ptr<Data::Notification>());
    ASSERT_EQ(list.notifications.size(), 2u);
    EXPECT_EQ(list.notifications.front(), a);
    EXPECT_EQ(addedIds, (std::vector<std::string>{a->id(), b->id()}));
    // Ids must differ between notifications, even of the same class, because removal finds its
    // target by id alone.
    EXPECT_NE(a->id(), b->id());
    EXPECT_EQ(list.countUnread(), 2);
    // Fading out counts as having been read, so the count drops from 2 to 1.
    a->onFadeout();
    EXPECT_EQ(list.countUnread(), 1);
}

TEST_F(NotificationTest, RemoveTakesOnlyTheFirstMatchAndAnnouncesOnce)
{
    Data::NotificationStructure list;
    boost::shared_ptr<Data::Notification> a(new Data::GeneralNotification(2));
    boost::shared_ptr<Data::Notification> b(new Data::GeneralNotification(3));
    // Adding folds repeats, so the list is laid out by hand to hold one notification twice.
    list.notifications = {a, b, a};

    // The layout {a, b, a} becomes {b, a}: the search stops at the first match and the later copy
    // stays in place.
    list.removeNotificationById(a->id());
    ASSERT_EQ(list.notifications.size(), 2u);
    EXPECT_EQ(list.notifications.front(), b);
    EXPECT_EQ(list.notifications.back(), a);
    // An id that matches nothing changes nothing and sends no signal, so removedIds still holds
    // the single entry from the call before.
    list.removeNotificationById("no such id");
    EXPECT_EQ(removedIds, (std::vector<std::string>{a->id()}));
}

TEST_F(NotificationTest, RemoveByTheNotificationsOwnIdSurvivesItsRelease)
{
    Data::NotificationStructure list;
    list.addNotification("f", 1, "fn", boost::shared_ptr<Data::Notification>(new Data::GeneralNotification(5)));
    // The list holds the only reference: the id passed dies with the erase.
    const std::string& id = list.notifications.front()->id();
    // Copied before the removal, since the reference must not be read once the notification is
    // gone.
    const std::string expected = id;
    // The argument refers into the object being erased, yet the removed signal must still carry
    // the right text. The method therefore cannot rely on its parameter after the erase; any
    // change to its order of steps has to keep this.
    list.removeNotificationById(id);
    EXPECT_TRUE(list.notifications.empty());
    EXPECT_EQ(removedIds, (std::vector<std::string>{expected}));
}

// The last constructor argument decides whether the invitation can be accepted. It is fixed at
// construction here, and both acceptable() and onConfirm() follow it.
TEST_F(NotificationTest, InvitationAcceptsOnlyWhenItArrivedInAJoinableStage)
{
    Data::PremadeInviteNotification open("Inviter", "Me", true);
    Data::PremadeInviteNotification closed("Other", "Me", false);
    EXPECT_EQ(open.type(), Data::Notification::PremadeInvite);
    EXPECT_TRUE(open.acceptable());
    EXPECT_FALSE(closed.acceptable());
    open.onConfirm();
    // Confirming an invitation that is not acceptable sends nothing, so "Other" must not turn up
    // in acceptedFrom.
    closed.onConfirm();
    // Ignoring after a confirm must not send a second accept: the list below has exactly one
    // entry, the inviter's name.
    open.onIgnore();
    EXPECT_EQ(acceptedFrom, (std::vector<std::string>{"Inviter"}));
    EXPECT_TRUE(open.isRead());
}

TEST_F(NotificationTest, PostFillsTheView)
{
    Data::PremadeInviteNotification invite("Inviter", "Me", true);
    invite.setIconId("icon_7");
    RecordingView view;
    invite.post(&view);
    // The icon comes first, and only because setIconId was called; the records below, where no
    // icon was set, begin with the time. The inviter's name serves as the title.
    EXPECT_EQ(view.calls, (std::vector<std::string>{"icon:icon_7", "time", "title:Inviter", "desc:0", "buttons:3"}));

    RecordingView general;
    // The code given to the constructor is passed on as the description index, so 13 gives
    // "desc:13", under a title that is a text key shared by the general notices.
    Data::GeneralNotification(13).post(&general);
    EXPECT_EQ(general.calls,
        (std::vector<std::string>{"time", "title:notification_system_message", "desc:13", "buttons:2"}));

    // A code outside the text table shows no description at all.
    RecordingView outOfRange;
    Data::GeneralNotification(99).post(&outOfRange);
    EXPECT_EQ(outOfRange.calls, (std::vector<std::string>{"time", "title:notification_system_message", "buttons:2"}));
    // A null view must be tolerated; there is nothing to compare, the test only has to get past
    // this call.
    invite.post(nullptr);
}

TEST_F(NotificationTest, BuddyRequestApprovesOnConfirmAndPraiseOnlyShowsItsText)
{
    std::vector<std::string> approved;
    // The slot writes into a local vector by reference, so the connection is scoped: it ends with
    // the test, before the static signal could call it again.
    boost::signals2::scoped_connection c = Msg::Chat::ChatBuddy_Approve_Invoke.connect(
        [&approved](const std::string& id, const std::string&, int, const std::string&) { approved.push_back(id); });
    Data::AddBuddyRequestNotification request("200", "Pal");
    EXPECT_TRUE(request.acceptable());
    // Ignoring first must not use up the request. The pair of calls has to yield exactly one
    // approval, carrying the id "200".
    request.onIgnore();
    request.onConfirm();
    // A request built without an id cannot be accepted, and confirming it sends no approval.
    Data::AddBuddyRequestNotification blank;
    EXPECT_FALSE(blank.acceptable());
    blank.onConfirm();
    EXPECT_EQ(approved, (std::vector<std::string>{"200"}));
    RecordingView view;
    request.post(&view);
    // The view gets the name "Pal" as title; the id "200" is not shown and travels only in the
    // approve signal.
    EXPECT_EQ(view.calls, (std::vector<std::string>{"time", "title:Pal", "desc:3", "buttons:3"}));

    Data::PraiseNotification praise("liked!");
    EXPECT_FALSE(praise.acceptable());
    RecordingView praiseView;
    praise.post(&praiseView);
    // Praise brings its own text, so it goes through setDescription and not through an index into
    // the text table as the general notices do.
    EXPECT_EQ(praiseView.calls,
        (std::vector<std::string>{"time", "title:notification_system_message", "text:liked!", "buttons:2"}));
}

TEST_F(NotificationTest, RoomInvitationAcceptsThroughTheRoomProcessAndRefusesToTheInviter)
{
    // The signals carry their packets as shared_ptr<void>. Keeping the pointers here also keeps
    // the packets alive for the checks further down.
    std::vector<boost::shared_ptr<void> > accepts, rejects;
    boost::signals2::scoped_connection a = Msg::PublicRoom::Ui2UilogicAcceptingInitvation.connect(
        [&accepts](boost::shared_ptr<void> p, const std::string&, int, const std::string&) { accepts.push_back(p); });
    boost::signals2::scoped_connection r = Msg::PublicRoom::Uilogic2ServerInvitationRejecter.connect(
        [&rejects](boost::shared_ptr<void> p, const std::string&, int, const std::string&) { rejects.push_back(p); });

    Data::GameRoomNotification open("secret", "Host", "Me", "Room 1", true, 42);
    Data::GameRoomNotification closed("secret", "Host", "Me", "Room 2", false, 43);
    EXPECT_EQ(open.type(), Data::Notification::GameRoomInvite);
    EXPECT_TRUE(open.acceptable());
    EXPECT_FALSE(closed.acceptable());
    // The closed invitation is confirmed first and must send nothing, so accepts[0] can only come
    // from the open one.
    closed.onConfirm();
    open.onConfirm();
    ASSERT_EQ(accepts.size(), 1u);
    // The cast is unchecked, so the type named here must be the one the signal really sends. The
    // pointer it returns is a temporary, but the reference stays valid because the accepts vector
    // still owns the packet.
    const auto& accept = *boost::static_pointer_cast<Data::Protocol::NET_CHAT_CL_GAME_LOBBY_ACCEPT_INVITE_Packet>(
        accepts[0]);
    EXPECT_EQ(accept.roomName, "Room 1");
    EXPECT_EQ(accept.password, "secret");
    EXPECT_EQ(accept.roomId, 42u);
    // The version is not among the constructor's arguments; it has to match what the shared
    // GameConfig reports.
    EXPECT_EQ(accept.gameVersion, config::GameConfig::getInstance().getGameVersion());

    // Refusing needs no joinable stage: the invitation that could not be accepted still sends its
    // rejection, with room name "Room 2" and id 43.
    closed.onIgnore();
    ASSERT_EQ(rejects.size(), 1u);
    const auto& reject =
        *boost::static_pointer_cast<Data::Protocol::NET_CHAT_CL_GAME_LOBBY_REJECT_INVITE_Packet>(rejects[0]);
    EXPECT_EQ(reject.text1, "Room 2");
    EXPECT_EQ(reject.number1, 43u);
    // Drops the shared GameConfig used by the version check, so that its state does not carry over
    // into later tests.
    config::GameConfig::destroy();
}

} // namespace
