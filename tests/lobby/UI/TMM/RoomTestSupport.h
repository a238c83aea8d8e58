/*
 * Drives the room widgets from both ends: records go in, and the requests that come out are
 * written down. Tests describe seats or rooms as plain structs, and the builders turn these into
 * packets held by shared pointers. hover and clickOn act at window level and settle before they
 * return, so a check can follow directly. A RoomSpy has to exist before the action it should see,
 * since it records from its construction on, into one list that keeps the order across signals.
 * Places travel as team and slot, except the host's, which is packed into one number.
 */
#pragma once
// Shared set-up of the custom room tests: builders of the room records as the chat server's
// decoder fills them, a spy on the room requests that leave for the logic core, and mouse moves
// through the window.
#include "lobby/UI/TMM/TmmTestSupport.h"

#include "Controllers/UISignals.h"
#include "Data/NET_CHAT_CL_GAME_LOBBY_ACCEPT_INVITE_Packet.h"
#include "Data/NET_CHAT_CL_GAME_LOBBY_CHANGE_SLOT_Packet.h"
#include "Data/NET_CHAT_CL_GAME_LOBBY_CREATE_Packet.h"
#include "Data/NET_CHAT_CL_GAME_LOBBY_JOIN_Packet.h"
#include "Data/NET_CHAT_CL_GAME_LOBBY_KICK_Packet.h"
#include "Data/NET_CHAT_CL_GAME_LOBBY_LIST_Packet.h"
#include "Data/NET_CHAT_CL_GAME_LOBBY_PLAYER_JOINED_Packet.h"
#include "Data/NET_CHAT_CL_GAME_LOBBY_PLAYER_LEFT_Packet.h"
#include "Data/NET_CHAT_CL_GAME_LOBBY_PLAYER_UPDATE_Packet.h"
#include "Data/NET_CHAT_CL_GAME_LOBBY_REQUEST_LIST_Packet.h"
#include "Msg/PublicRoom.h"

#include <QObject>

namespace room_test {

namespace P = Data::Protocol;

// A plain aggregate, so tests can write a room as a braced list. The order counts, because room()
// takes the host from the first entry.
struct Seat
{
    std::string name;
    uint8_t team;
    uint8_t slot;
};

// A room as the chat server answers a create or a join; the host is the first listed player.
inline boost::shared_ptr<P::NET_CHAT_CL_GAME_LOBBY_JOIN_Packet> room(const std::vector<Seat>& seats,
                                                                      uint8_t spectatorLimit = 10,
                                                                      const std::string& map = "brackmoor")
{
    auto r = boost::make_shared<P::NET_CHAT_CL_GAME_LOBBY_JOIN_Packet>();
    r->mapKey = map;
    r->spectatorLimit = spectatorLimit;
    for (const Seat& s : seats) {
        P::GameLobbyRoomPlayer p;
        p.player.name = s.name;
        // The icon text is derived from the name, such as "icon_Ann", so a test can tell whose
        // icon a seat received.
        p.player.text3 = "icon_" + s.name;
        p.team = s.team;
        p.slot = s.slot;
        r->players.push_back(p);
    }
    r->playerCount = uint8_t(r->players.size());
    // Packs the place with five slots to a team: team 1, slot 2 becomes 7. An empty list has no
    // first seat to read, so hostSeat then keeps its initial value.
    if (!seats.empty())
        r->hostSeat = uint8_t(seats[0].team * 5 + seats[0].slot);
    return r;
}

inline boost::shared_ptr<P::NET_CHAT_CL_GAME_LOBBY_PLAYER_JOINED_Packet> joined(const std::string& name, uint8_t team,
                                                                                 uint8_t slot, uint8_t kind = 0)
{
    auto r = boost::make_shared<P::NET_CHAT_CL_GAME_LOBBY_PLAYER_JOINED_Packet>();
    r->team = team;
    r->slot = slot;
    r->kind = kind;
    // The name sits in the nested user record here, while the packet for leaving has it as a field
    // of its own.
    r->user.name = name;
    return r;
}

// RoomSpy reads the same packet type when the player quits, so one record serves both directions.
inline boost::shared_ptr<P::NET_CHAT_CL_GAME_LOBBY_PLAYER_LEFT_Packet> left(const std::string& name, uint8_t team,
                                                                             uint8_t slot)
{
    auto r = boost::make_shared<P::NET_CHAT_CL_GAME_LOBBY_PLAYER_LEFT_Packet>();
    r->nickname = name;
    r->team = team;
    r->slot = slot;
    return r;
}

// A room update: a move to (team, slot), or with `host` the room's new host.
inline boost::shared_ptr<P::NET_CHAT_CL_GAME_LOBBY_PLAYER_UPDATE_Packet> moved(const std::string& name, uint8_t team,
                                                                                uint8_t slot, bool host = false)
{
    auto r = boost::make_shared<P::NET_CHAT_CL_GAME_LOBBY_PLAYER_UPDATE_Packet>();
    r->text1 = name;
    r->team = team;
    r->slot = slot;
    // Team and slot are filled in for a host change as well, so the caller still has to pass a
    // sensible seat along with the flag.
    r->byte1 = host ? 1 : 0;
    r->byte3 = 1;
    return r;
}

// Names the values by their meaning for the tests; roomList() maps them to the packet's fields,
// whose names differ.
struct ListRoom
{
    std::string host;
    std::string name;
    uint32_t id;
    bool locked;
    uint8_t players;
    uint8_t teamSize;
    std::string map;
};

inline boost::shared_ptr<P::NET_CHAT_CL_GAME_LOBBY_LIST_Packet> roomList(const std::vector<ListRoom>& rooms)
{
    auto r = boost::make_shared<P::NET_CHAT_CL_GAME_LOBBY_LIST_Packet>();
    for (const ListRoom& x : rooms) {
        P::GameLobbyListEntry e;
        // The host's name goes into roomName and the room's title into roomText2. Follow this
        // mapping, not the field names, when checking what a row shows.
        e.roomName = x.host;
        e.roomText2 = x.name;
        e.roomNumber = x.id;
        e.passwordFlag = x.locked ? 1 : 0;
        e.playerCount = x.players;
        e.teamSize = x.teamSize;
        e.spectatorLimit = 10;
        e.mapKey = x.map;
        r->rooms.push_back(e);
    }
    // The count is a single byte next to the vector, so a list must stay below 256 rooms for the
    // two to agree.
    r->roomCount = uint8_t(r->rooms.size());
    return r;
}

// Every room request towards the logic core, in order, as short texts; the last records kept.
class RoomSpy
{
public:
    // The handlers capture this, so a spy has to stay where it was built while it is connected.
    RoomSpy()
    {
        namespace R = Msg::PublicRoom;
        keep(R::Ui2UilogicChangeSlot.connect([this](boost::shared_ptr<void> p, const std::string&, int, const std::string&) {
            // The payload arrives as a void pointer, so the compiler cannot check this cast. Each
            // handler must name the very type that its signal is sent with.
            auto* r = static_cast<P::NET_CHAT_CL_GAME_LOBBY_CHANGE_SLOT_Packet*>(p.get());
            seen.push_back("slot " + std::to_string(r->team) + "/" + std::to_string(r->slot));
        }));
        keep(R::Ui2UilogicKickPlayer.connect([this](boost::shared_ptr<void> p, const std::string&, int, const std::string&) {
            auto* r = static_cast<P::NET_CHAT_CL_GAME_LOBBY_KICK_Packet*>(p.get());
            seen.push_back("kick " + std::to_string(r->team) + "/" + std::to_string(r->slot));
        }));
        keep(R::Ui2UilogicPlayerQuit.connect([this](boost::shared_ptr<void> p, const std::string&, int, const std::string&) {
            auto* r = static_cast<P::NET_CHAT_CL_GAME_LOBBY_PLAYER_LEFT_Packet*>(p.get());
            seen.push_back("quit " + r->nickname + " " + std::to_string(r->team) + "/" + std::to_string(r->slot));
        }));
        // This signal and the spectator's quit carry no record, hence the shorter parameter list.
        keep(R::Ui2UilogicClientsReady.connect([this](const std::string&, int, const std::string&) { seen.push_back("ready"); }));
        keep(R::Ui2UilogicSpectatorQuit.connect([this](const std::string&, int, const std::string&) { seen.push_back("spectator quit"); }));
        keep(R::Ui2UilogicCreateGameRoom.connect([this](boost::shared_ptr<void> p, const std::string&, int, const std::string&) {
            // Copied whole, so the test can inspect the fields after the sender has released its
            // packet. Another create overwrites it.
            created = *static_cast<P::NET_CHAT_CL_GAME_LOBBY_CREATE_Packet*>(p.get());
            seen.push_back("create");
        }));
        keep(R::Ui2UilogicJoinRoom.connect([this](boost::shared_ptr<void> p, const std::string&, int, const std::string&) {
            auto* r = static_cast<P::NET_CHAT_CL_GAME_LOBBY_ACCEPT_INVITE_Packet*>(p.get());
            // The password stands in brackets so that an empty one stays visible: "join 12 []
            // name".
            seen.push_back("join " + std::to_string(r->roomId) + " [" + r->password + "] " + r->roomName);
        }));
        keep(R::Ui2UilogicRequestRoomList.connect([this](boost::shared_ptr<void> p, const std::string&, int, const std::string&) {
            seen.push_back("list " + std::to_string(static_cast<P::NET_CHAT_CL_GAME_LOBBY_REQUEST_LIST_Packet*>(p.get())->startAfter));
        }));
        keep(R::Ui2UilogicSearchRoom.connect([this](boost::shared_ptr<void> p, const std::string&, int, const std::string&) {
            seen.push_back("search " + *static_cast<std::string*>(p.get()));
        }));
        // These two are Qt signals of the UI, not requests to the core. They share the list so
        // that tests can check their order relative to the requests.
        hub_ = QObject::connect(UISignals::instance(), &UISignals::closeTeamHintSig, [this] { seen.push_back("close hint"); });
        hub2_ = QObject::connect(UISignals::instance(), &UISignals::sgShowPasswordDlg, [this] { seen.push_back("password?"); });
    }
    // The Qt connections have no receiver object that would end them, so they are cut here;
    // otherwise a later signal would call into a destroyed spy.
    ~RoomSpy()
    {
        QObject::disconnect(hub_);
        QObject::disconnect(hub2_);
    }

    std::vector<std::string> seen;
    P::NET_CHAT_CL_GAME_LOBBY_CREATE_Packet created;

private:
    // Stores the connection as a scoped one, which disconnects when the vector is destroyed.
    template <class C>
    void keep(const C& c)
    {
        connections_.emplace_back(c);
    }
    std::vector<boost::signals2::scoped_connection> connections_;
    QMetaObject::Connection hub_;
    QMetaObject::Connection hub2_;
};

// The pointer moves over `w` (or away from the window) as the player's mouse does.
inline void hover(QWidget* w, QPoint local)
{
    // Through the window's corner: the first move into a window enters only the window.
    QTest::mouseMove(w->window()->windowHandle(), QPoint(0, 0));
    // The target is given in window coordinates, so the window decides which widget is entered and
    // which is left, as with a real pointer.
    QTest::mouseMove(w->window()->windowHandle(), window_test::inWindow(w, local));
    window_test::settle();
}

// Aims at the centre of the widget but addresses its window, so the widget's position in the
// layout has to be settled before the call.
inline void clickOn(QWidget* w)
{
    window_test::clickAt(w->window(), window_test::inWindow(w, w->rect().center()));
    window_test::settle();
}

} // namespace room_test
