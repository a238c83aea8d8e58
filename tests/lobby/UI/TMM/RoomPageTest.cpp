// The custom game room page: what a room record and the room events that follow make of the
// seats, owner badges, spectators, role word and buttons, and the requests the player's clicks
// send.
#include "lobby/UI/TMM/RoomTestSupport.h"
#include "UI/Toolkit/Dialogs/CWDialogGeneral.h"

#include "UI/TMM/CWWidgetCGCards.h"
#include "UI/TMM/CWWidgetCustomGame.h"
#include "UI/TMM/CWWidgetPlayerCard.h"
#include "UI/TMM/CWWidgetSpectatorTable.h"
#include "UI/Toolkit/CWGeneralButton.h"
#include "UI/Toolkit/CWSimpleButton.h"

#include <QLabel>
#include <QTableWidget>
#include <functional>
#include <gtest/gtest.h>

using namespace room_test;

namespace {

// Feeds room records and room events to the custom game page and compares the result with a
// one-line picture of it, then clicks its buttons and compares the requests that RoomSpy
// collected. A test sets the role with applyRole() before initRoom() loads a record; join(),
// left() and slot() then change the room as the server's events would. Places are pairs of team
// and place: teams 0 and 1 hold five seats each, and team 2 is the spectators. The role word is
// shared global state, 3 for the host, 1 for a guest and 0 after leaving. The last test sends the
// same events through the main window's message bridge.
uint32_t roleWord()
{
    return DataPool::LogicState::role_->get();
}

// The page is a window of its own here and has to be exposed before simulated clicks can reach it.
// state() turns what it shows into text, so a single comparison also catches a change in a part
// the test did not aim at.
class RoomPageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        page.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    }

    // Seats (with * on an owner badge), spectators, role word and the buttons, in one line.
    std::string state() const
    {
        const Ui::WidgetCustomGame& f = page.form();
        std::string s = "seats";
        for (int i = 0; i < 10; ++i) {
            CWWidgetPlayerCard* c = page.card(i);
            // Index 1 is the card with a player on it; a free seat stays on index 0 and is left
            // out of the text.
            if (c->currentIndex() != 1)
                continue;
            s += " " + std::to_string(i) + "=" + c->nickname();
            // Asked relative to the card, so the badge counts even if something above the card is
            // hidden.
            if (c->playerCard()->form().masterBtn->isVisibleTo(c))
                s += "*";
        }
        s += " | spectators";
        for (int r = 0; r < f.specTable->table()->rowCount(); ++r)
            for (int col = 0; col < 3; ++col)
                if (WidgetSpectator* w = f.specTable->cellAt(r, col))
                    s += " " + w->name() + (w->form().masterFlag->isVisibleTo(w) ? "*" : "");
        s += " | role " + std::to_string(roleWord());
        s += f.startButton->isVisibleTo(&page) ? (f.startButton->isEnabled() ? " | start on" : " | start off") : " | no start";
        // A guest has no start button, and the invite button is expected to take over exactly its
        // position.
        s += f.inviteButton->pos() == f.startButton->pos() ? " | invite in start's place" : " | invite left of start";
        s += f.noSpect->isVisibleTo(&page) ? " | no spectating" : "";
        s += f.joinAsSpectator->isVisibleTo(&page) ? " | may spectate" : "";
        return s;
    }

    // Declared before page, so the session's state exists before the page is built and outlasts
    // it.
    tmm_test::Session session{false};
    CWWidgetCustomGame page;
    RoomSpy spy;
};

TEST_F(RoomPageTest, RoomRecordsAndEventsShapeTheSeatsBadgesSpectatorsAndRole)
{
    typedef std::function<void(CWWidgetCustomGame&)> Events;
    const Events none = [](CWWidgetCustomGame&) {};
    // A seat number is team * 5 + place, so (1, 3) is seat 8 and (1, 2) is seat 7. The fourth
    // argument of moved() marks a host change: when it names the own place the player becomes
    // host, otherwise the badge goes to the named place and the role word falls to 1.
    const struct
    {
        const char* name;
        bool invitee;
        boost::shared_ptr<P::NET_CHAT_CL_GAME_LOBBY_JOIN_Packet> record;
        Events events;
        std::string expected;
    } cases[] = {
        {"the creator hosts alone", false, room({{"Me", 0, 0}}), none,
         "seats 0=Me* | spectators | role 3 | start off | invite left of start | may spectate"},
        {"an opponent lets the host start", false, room({{"Me", 0, 0}}),
         [](CWWidgetCustomGame& p) { p.join(joined("Bob", 1, 3)); },
         "seats 0=Me* 8=Bob | spectators | role 3 | start on | invite left of start | may spectate"},
        {"an invitee", true, room({{"Ann", 0, 0}, {"Me", 1, 0}}), none,
         "seats 0=Ann* 5=Me | spectators | role 1 | no start | invite in start's place | may spectate"},
        {"spectators off", true, room({{"Ann", 0, 0}, {"Me", 1, 0}}, 0), none,
         "seats 0=Ann* 5=Me | spectators | role 1 | no start | invite in start's place | no spectating"},
        {"host at (1, 2)", true, room({{"Ann", 1, 2}, {"Me", 0, 1}}), none,
         "seats 1=Me 7=Ann* | spectators | role 1 | no start | invite in start's place | may spectate"},
        {"a spectator entry hides the join-as-spectator button", true, room({{"Ann", 0, 0}, {"Me", 2, 4}}), none,
         "seats 0=Ann* | spectators Me | role 1 | no start | invite in start's place"},
        {"the own place's left is ignored", true, room({{"Ann", 0, 0}, {"Me", 1, 1}}),
         [](CWWidgetCustomGame& p) { p.left(left("Me", 1, 1)); },
         "seats 0=Ann* 6=Me | spectators | role 1 | no start | invite in start's place | may spectate"},
        {"another player leaves", true, room({{"Ann", 0, 0}, {"Me", 1, 1}, {"Bob", 1, 2}}),
         [](CWWidgetCustomGame& p) { p.left(left("Bob", 1, 2)); },
         "seats 0=Ann* 6=Me | spectators | role 1 | no start | invite in start's place | may spectate"},
        {"a player to the spectators and back", true, room({{"Ann", 0, 0}, {"Me", 1, 1}, {"Bob", 0, 3}}),
         [](CWWidgetCustomGame& p) {
             // Bob goes from seat 3 to the spectators and on to 1 * 5 + 4 = seat 9; neither
             // earlier place may keep a copy of him.
             p.slot(moved("Bob", 2, 0));
             p.slot(moved("Bob", 1, 4));
         },
         "seats 0=Ann* 6=Me 9=Bob | spectators | role 1 | no start | invite in start's place | may spectate"},
        {"a player to the spectators", true, room({{"Ann", 0, 0}, {"Me", 1, 1}, {"Bob", 0, 3}}),
         [](CWWidgetCustomGame& p) { p.slot(moved("Bob", 2, 0)); },
         "seats 0=Ann* 6=Me | spectators Bob | role 1 | no start | invite in start's place | may spectate"},
        {"self from the spectators into a team", true, room({{"Ann", 0, 0}, {"Me", 2, 0}}),
         [](CWWidgetCustomGame& p) { p.slot(moved("Me", 1, 0)); },
         "seats 0=Ann* 5=Me | spectators | role 1 | no start | invite in start's place | may spectate"},
        {"the host leaves and names the own place", true, room({{"Ann", 0, 0}, {"Me", 1, 0}}),
         [](CWWidgetCustomGame& p) {
             p.left(left("Ann", 0, 0));
             // This names the player's own place, so the role goes from 1 to 3; start stays off
             // because no opponent is left.
             p.slot(moved("Me", 1, 0, true));
         },
         "seats 5=Me* | spectators | role 3 | start off | invite left of start | may spectate"},
        {"a host change naming another place", false, room({{"Me", 0, 0}, {"Bob", 1, 0}}),
         [](CWWidgetCustomGame& p) { p.slot(moved("Bob", 1, 0, true)); },
         "seats 0=Me 5=Bob* | spectators | role 1 | start on | invite left of start | may spectate"},
    };
    for (const auto& c : cases) {
        // One page serves all cases, so applyRole() and initRoom() also have to wipe whatever the
        // case before left behind.
        page.applyRole(c.invitee);
        page.initRoom(c.record);
        c.events(page);
        EXPECT_EQ(state(), c.expected) << c.name;
    }
}

TEST_F(RoomPageTest, HostileRecordsChangeNoCard)
{
    page.applyRole(true);
    // Places outside the ten seats, and a count that claims more entries than came.
    auto record = room({{"Ann", 0, 0}, {"Eve", 0, 5}, {"Mal", 3, 1}, {"Me", 1, 1}});
    // The record carries four entries; the count of 200 must not make the page read past them.
    record->playerCount = 200;
    page.initRoom(record);
    // Team and place need separate checks: by the plain seat formula (0, 9) would land on seat 9
    // and Eve's (0, 5) on seat 5, both real seats of the other team.
    page.join(joined("Joe", 0, 9));
    page.join(joined("Kim", 7, 0));
    // Place (0, 2) is a free, valid seat, yet this join must add neither a card nor a member.
    page.join(joined("Name only", 0, 2, 1));
    page.left(left("Ann", 0, 5));
    page.left(left("Ann", 4, 0));
    page.slot(moved("Ann", 1, 7));
    // Ann came in at (0, 0) but is no longer listed: the leaves and the move that name her take
    // her off even though their places are not seats.
    EXPECT_EQ(state(), "seats 6=Me | spectators | role 1 | no start | invite in start's place | may spectate");
    EXPECT_EQ(page.findMemberByName("Name only"), nullptr);

    // A host change before the own place is known is not the player's.
    page.applyRole(true);
    // The record does not list the player, so the own team stays at 0xFF, the value for not
    // seated.
    page.initRoom(room({{"Ann", 0, 0}}));
    EXPECT_EQ(page.ownTeam(), 0xFF);
    // The event carries the same 0xFF pair as the unknown own place; comparing the two alone would
    // make this guest the host.
    page.slot(moved("Ann", 0xFF, 0xFF, true));
    EXPECT_EQ(roleWord(), 1u);
    // A move of somebody the room never listed clears nothing and fills nothing.
    page.slot(moved("Zed", 1, 1));
    EXPECT_EQ(state(), "seats 0=Ann* | spectators | role 1 | no start | invite in start's place | may spectate");

    // A null record empties the seats and the spectators and turns spectating off, while the guest
    // role stays.
    page.initRoom(boost::shared_ptr<void>());
    EXPECT_EQ(state(), "seats | spectators | role 1 | no start | invite in start's place | no spectating");
}

TEST_F(RoomPageTest, RepeatedOrOverlappingJoinsKeepOnePlacePerPlayerAndOnePlayerPerPlace)
{
    page.applyRole(true);
    page.initRoom(room({{"Ann", 0, 0}, {"Me", 1, 1}}));
    // The cases build on each other: the room is loaded once, and each case starts from what the
    // one before left.
    const struct
    {
        const char* name;
        std::function<void()> events;
        std::string expected;
        std::size_t members;
    } cases[] = {
        {"a spectator's join repeated",
         [this] {
             // 300 repeats must leave one entry: Ann, Me and Bob make three members.
             for (int i = 0; i < 300; ++i)
                 page.join(joined("Bob", 2, 3));
         },
         "seats 0=Ann* 6=Me | spectators Bob | role 1 | no start | invite in start's place | may spectate", 3},
        {"a seat's join repeated",
         [this] {
             // Bob is still a spectator from the case before, so the first of these joins also has
             // to take him out of that list.
             for (int i = 0; i < 300; ++i)
                 page.join(joined("Bob", 1, 3));
         },
         "seats 0=Ann* 6=Me 8=Bob | spectators | role 1 | no start | invite in start's place | may spectate", 3},
        {"another player joins the held seat",
         [this] { page.join(joined("Kim", 1, 3)); },
         "seats 0=Ann* 6=Me 8=Kim | spectators | role 1 | no start | invite in start's place | may spectate", 3},
        {"another player joins a held spectator seat",
         [this] {
             // Sue makes it four members, and Zed then replaces her on the same spectator place,
             // so it is still four.
             page.join(joined("Sue", 2, 0));
             page.join(joined("Zed", 2, 0));
         },
         "seats 0=Ann* 6=Me 8=Kim | spectators Zed | role 1 | no start | invite in start's place | may spectate", 4},
        {"joins at places outside the room",
         [this] {
             // The place wraps at 256, so 0 to 255 all occur and 0 to 43 come twice; team 7 is
             // what keeps these players out.
             for (int i = 0; i < 300; ++i)
                 page.join(joined("Stray" + std::to_string(i), 7, uint8_t(i)));
         },
         "seats 0=Ann* 6=Me 8=Kim | spectators Zed | role 1 | no start | invite in start's place | may spectate", 4},
    };
    for (const auto& c : cases) {
        c.events();
        EXPECT_EQ(state(), c.expected) << c.name;
        EXPECT_EQ(page.memberCount(), c.members) << c.name;
    }
    // The players pushed out are gone from the member list too, not only from the cards.
    EXPECT_EQ(page.findMemberByName("Bob"), nullptr);
    EXPECT_EQ(page.findMemberByName("Sue"), nullptr);
}

// Moves to the spectators keep one row per member and one member per place: a move of somebody the
// room never listed adds no row, and a move onto a held spectator place takes it over.
TEST_F(RoomPageTest, MovesToTheSpectatorsKeepOneRowPerMemberAndOneMemberPerPlace)
{
    page.applyRole(true);
    page.initRoom(room({{"Ann", 0, 0}, {"Me", 1, 1}, {"Bob", 0, 3}, {"Sue", 2, 0}}));
    const std::string before =
        "seats 0=Ann* 3=Bob 6=Me | spectators Sue | role 1 | no start | invite in start's place | may spectate";
    ASSERT_EQ(state(), before);
    // Stray0 aims at place 0, which Sue holds; an unlisted name must not push her off.
    for (int i = 0; i < 60; ++i)
        page.slot(moved("Stray" + std::to_string(i), 2, uint8_t(i)));
    EXPECT_EQ(state(), before);
    EXPECT_EQ(page.findMemberByName("Stray0"), nullptr);

    page.slot(moved("Bob", 2, 0));
    EXPECT_EQ(state(), "seats 0=Ann* 6=Me | spectators Bob | role 1 | no start | invite in start's place | may spectate");
    // Sue loses her place on the page but is still counted, unlike a player displaced by a join,
    // so Ann, Me, Bob and Sue make four.
    EXPECT_EQ(page.memberCount(), 4u);
}

TEST_F(RoomPageTest, TheHostsOwnPlaceOffersNoKickAndTheMapFollowsTheKey)
{
    page.applyRole(false);
    page.initRoom(room({{"Me", 0, 0}}, 10, "duskhollow"));
    page.join(joined("Bob", 1, 0));
    // Seat 0 is the host's own and seat 5 is Bob's, so only the latter offers the kick.
    EXPECT_FALSE(page.card(0)->playerCard()->form().deleteBtn->isVisibleTo(&page));
    EXPECT_TRUE(page.card(5)->playerCard()->form().deleteBtn->isVisibleTo(&page));
    EXPECT_TRUE(page.form().gameMap->styleSheet().contains("map002.jpg"));
    // The host moves: the old seat's kick comes back for whoever sits there next.
    page.slot(moved("Me", 0, 3));
    // The own seat is now 3, and the missing kick button has to follow the host there.
    EXPECT_FALSE(page.card(3)->playerCard()->form().deleteBtn->isVisibleTo(&page));
    page.initRoom(room({{"Me", 0, 0}}, 10, "Duskhollow"));
    // The key is compared with its case: "Duskhollow" is not "duskhollow" and gets the first map's
    // picture.
    EXPECT_TRUE(page.form().gameMap->styleSheet().contains("map001.jpg"));
    // A guest sees no kick at all.
    page.applyRole(true);
    page.initRoom(room({{"Ann", 0, 0}, {"Me", 1, 0}}));
    EXPECT_FALSE(page.card(0)->playerCard()->form().deleteBtn->isVisibleTo(&page));
}

TEST_F(RoomPageTest, ClicksBecomeRoomRequests)
{
    page.applyRole(false);
    page.initRoom(room({{"Me", 0, 0}}));
    page.join(joined("Bob", 1, 0));
    page.join(joined("Sue", 2, 3));
    // Free seats ask for their own place.
    for (int i : {4, 7, 9})
        clickOn(page.card(i)->emptyCard()->form().joinBtn);
    // Asks for team 2 with place 255, so the request names no particular spectator place.
    clickOn(page.form().joinAsSpectator);
    // The host kicks a player, then a spectator the pointer is over.
    clickOn(page.card(5)->playerCard()->form().deleteBtn);
    // Sue holds spectator place 3 but is drawn in the first cell, because the table fills up
    // without gaps.
    WidgetSpectator* sue = page.form().specTable->cellAt(0, 0);
    ASSERT_NE(sue, nullptr);
    // The kick button shows while the pointer is over the spectator, so it has to be hovered
    // before the click.
    hover(sue, QPoint(20, 10));
    ASSERT_TRUE(sue->form().kickSpectator->isVisible());
    clickOn(sue->form().kickSpectator);
    // Cards 4, 7 and 9 turn back into 0/4, 1/2 and 1/4. Sue's kick carries her place 2/3, not the
    // cell she is drawn in.
    EXPECT_EQ(spy.seen, (std::vector<std::string>{"slot 0/4", "slot 1/2", "slot 1/4", "slot 2/255", "kick 1/0", "kick 2/3"}));
    // The page changes only when the server's event comes back.
    EXPECT_EQ(page.card(4)->currentIndex(), 0);
    // The own player still sits on seat 0 although four requests for another place went out.
    EXPECT_EQ(page.card(0)->nickname(), "Me");
}

TEST_F(RoomPageTest, StartClosesTheHintFirstAndLeavingClearsTheRoleFirst)
{
    page.applyRole(false);
    page.initRoom(room({{"Me", 0, 0}, {"Bob", 1, 0}}));
    clickOn(page.form().startButton);
    EXPECT_EQ(spy.seen, (std::vector<std::string>{"close hint", "ready"}));

    // Not seated: the own place goes out as 255/255, after the role word is cleared.
    spy.seen.clear();
    page.initRoom(room({{"Ann", 0, 0}}));
    // 99 is no role this page sets, so the final check for 0 also proves that the handler ran.
    uint32_t roleAtQuit = 99;
    // The handler refers to a local variable, so the scoped connection has to end with the test.
    boost::signals2::scoped_connection watch = Msg::PublicRoom::Ui2UilogicPlayerQuit.connect(
        [&roleAtQuit](boost::shared_ptr<void>, const std::string&, int, const std::string&) { roleAtQuit = roleWord(); });
    page.quit();
    EXPECT_EQ(spy.seen, (std::vector<std::string>{"quit Me 255/255"}));
    EXPECT_EQ(roleAtQuit, 0u);
}

TEST_F(RoomPageTest, TheSpectatorWaitPromptIsOneDialogAndItsCancelLeavesTheSeat)
{
    page.applyRole(true);
    page.initRoom(room({{"Ann", 0, 0}, {"Me", 2, 0}}));
    page.showSpectatorWaiting();
    CWDialogGeneral* wait = page.spectatorWaitDialog();
    ASSERT_NE(wait, nullptr);
    EXPECT_TRUE(wait->isVisible());
    // Hiding by signal sends nothing; the single entry expected in the spy below comes from the
    // cancel button.
    UISignals::instance()->hideSpectatorWaitingPrompt();
    EXPECT_FALSE(wait->isVisible());
    page.showSpectatorWaiting();
    // A second showing reuses the same dialog, so repeated notifications do not pile up prompts.
    EXPECT_EQ(page.spectatorWaitDialog(), wait);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(wait));
    window_test::clickWidget(wait->form().buttonCancel);
    EXPECT_FALSE(wait->isVisible());
    EXPECT_EQ(spy.seen, (std::vector<std::string>{"spectator quit"}));
    // Cancelling gives up the role as well as the spectator place.
    EXPECT_EQ(roleWord(), 0u);
}

} // namespace

#include "UI/TMM/CWWidgetRoomList.h"
#include "UI/Toolkit/CListWidgetWithPlaceHolder.h"
#include "UI/Window/FrmLobbyMain.h"
#include "View/ViewManager.h"

namespace {

// The logic core's room notifications reach the main window's room pages through the bridge.
TEST(RoomRoadTest, NotificationsReachTheRoomPagesOfTheMainWindow)
{
    tmm_test::Session session{true};
    RoomSpy spy;
    ViewManager* views = session.window()->viewManager();
    CWWidgetCustomGame* page = views->customGamePage();
    ASSERT_NE(page, nullptr);
    // Stands in for the file and function names that the message signals take next to a line
    // number.
    const char* here = "RoomRoadTest";
    namespace R = Msg::PublicRoom;
    R::Uilogic2UiCreateGameRoomAsInviter(room({{"Me", 0, 0}}), here, 1, here);
    R::Uilogic2UiPlayerJoined(joined("Bob", 1, 2), here, 1, here);
    // Seat 7 is 1 * 5 + 2, and the move to (1, 4) below makes it seat 9.
    EXPECT_EQ(page->card(7)->nickname(), "Bob");
    R::Uilogic2UiChangeSlot(moved("Bob", 1, 4), here, 1, here);
    EXPECT_EQ(page->card(9)->nickname(), "Bob");
    R::Uilogic2UiPlayerLeft(left("Bob", 1, 4), here, 1, here);
    // The card of a vacated seat gives back an empty nickname.
    EXPECT_EQ(page->card(9)->nickname(), "");
    R::Uilogic2UiSpectatorReady(here, 1, here);
    ASSERT_NE(page->spectatorWaitDialog(), nullptr);
    EXPECT_TRUE(page->spectatorWaitDialog()->isVisible());
    // The kick carries no data, so the page has to take the place it quits from, 0/0, from its own
    // record.
    R::Uilogic2UiIamKicked(boost::shared_ptr<void>(), here, 1, here);
    // The page quits from its place, then the room list shows and asks for the rooms.
    EXPECT_EQ(spy.seen, (std::vector<std::string>{"quit Me 0/0", "list -1"}));
    EXPECT_EQ(DataPool::LogicState::role_->get(), 0u);

    views->roomListPage()->refresh();
    R::Uilogic2UiRequestRoomList(roomList({{"Ann", "A", 1, false, 1, 5, "brackmoor"}}), here, 1, here);
    // realCount() leaves out the placeholder strips, so the single room counts as 1.
    EXPECT_EQ(views->roomListPage()->rooms()->realCount(), 1);
}

} // namespace
