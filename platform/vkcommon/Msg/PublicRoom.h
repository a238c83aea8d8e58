/*
 * Declares the signals for public game rooms, arranged as hops between three parties that the
 * names spell out: Ui, Uilogic and Server. No signal here links Ui and Server directly, so a
 * request goes through Uilogic in both directions. Payloads are mostly shared_ptr<void>, so both
 * ends of a hop must agree on the real type.
 */
#pragma once
// Bus signals of the PublicRoom area.
#include "Msg/Bus.h"

namespace Msg {
namespace PublicRoom {

VK_BUS_SIGNAL(Ui2UilogicCreateGameRoom, void(boost::shared_ptr<void>, VK_LOCATION_ARGS));
VK_BUS_SIGNAL(Ui2UilogicKickPlayer, void(boost::shared_ptr<void>, VK_LOCATION_ARGS));
VK_BUS_SIGNAL(Ui2UilogicPlayerQuit, void(boost::shared_ptr<void>, VK_LOCATION_ARGS));
VK_BUS_SIGNAL(Ui2UilogicChangeSlot, void(boost::shared_ptr<void>, VK_LOCATION_ARGS));
// Shows a full round trip: this signal, then Uilogic2ServerRequestRoomList,
// Server2UilogicRequestRoomList and Uilogic2UiRequestRoomList. A change to the payload of one hop
// has to be checked against the others.
VK_BUS_SIGNAL(Ui2UilogicRequestRoomList, void(boost::shared_ptr<void>, VK_LOCATION_ARGS));
// No Uilogic2Server signal bears the JoinRoom name, so do not look for a same-named next hop.
VK_BUS_SIGNAL(Ui2UilogicJoinRoom, void(boost::shared_ptr<void>, VK_LOCATION_ARGS));
VK_BUS_SIGNAL(Ui2UilogicSearchRoom, void(boost::shared_ptr<void>, VK_LOCATION_ARGS));
VK_BUS_SIGNAL(Server2UilogicCreateGameRoom, void(boost::shared_ptr<void>, VK_LOCATION_ARGS));
VK_BUS_SIGNAL(Server2UilogicReceiveInvitaion, void(boost::shared_ptr<void>, VK_LOCATION_ARGS));
VK_BUS_SIGNAL(Server2UilogicIamKicked, void(boost::shared_ptr<void>, VK_LOCATION_ARGS));
VK_BUS_SIGNAL(Server2UilogicPlayerLeft, void(boost::shared_ptr<void>, VK_LOCATION_ARGS));
VK_BUS_SIGNAL(Server2UilogicRequestRoomList, void(boost::shared_ptr<void>, VK_LOCATION_ARGS));
VK_BUS_SIGNAL(Ui2UilogicAcceptingInitvation, void(boost::shared_ptr<void>, VK_LOCATION_ARGS));
VK_BUS_SIGNAL(Uilogic2ServerKickPlayer, void(boost::shared_ptr<void>, VK_LOCATION_ARGS));
VK_BUS_SIGNAL(Uilogic2ServerChangeSlot, void(boost::shared_ptr<void>, VK_LOCATION_ARGS));
VK_BUS_SIGNAL(Uilogic2ServerRequestRoomList, void(boost::shared_ptr<void>, VK_LOCATION_ARGS));
VK_BUS_SIGNAL(Uilogic2ServerInvitationAccepter, void(boost::shared_ptr<void>, VK_LOCATION_ARGS));
VK_BUS_SIGNAL(Uilogic2ServerSearchRoom, void(boost::shared_ptr<void>, VK_LOCATION_ARGS));
VK_BUS_SIGNAL(Uilogic2UiPlayerLeft, void(boost::shared_ptr<void>, VK_LOCATION_ARGS));
VK_BUS_SIGNAL(Uilogic2UiRequestRoomList, void(boost::shared_ptr<void>, VK_LOCATION_ARGS));
VK_BUS_SIGNAL(Uilogic2ServerCreateGameRoom, void(boost::shared_ptr<void>, VK_LOCATION_ARGS));
// The UI side of room creation is split in two, for the inviter and for the invitee, while the
// server side has a single Server2UilogicCreateGameRoom.
VK_BUS_SIGNAL(Uilogic2UiCreateGameRoomAsInviter, void(boost::shared_ptr<void>, VK_LOCATION_ARGS));
VK_BUS_SIGNAL(Uilogic2UiCreateGameRoomAsInvitee, void(boost::shared_ptr<void>, VK_LOCATION_ARGS));
VK_BUS_SIGNAL(Uilogic2UiPlayerJoined, void(boost::shared_ptr<void>, VK_LOCATION_ARGS));
VK_BUS_SIGNAL(Uilogic2UiChangeSlot, void(boost::shared_ptr<void>, VK_LOCATION_ARGS));
VK_BUS_SIGNAL(Uilogic2UiIamKicked, void(boost::shared_ptr<void>, VK_LOCATION_ARGS));
VK_BUS_SIGNAL(Uilogic2ServerPlayerQuit, void(boost::shared_ptr<void>, VK_LOCATION_ARGS));
VK_BUS_SIGNAL(Uilogic2ServerInvitePlayer, void(boost::shared_ptr<void>, VK_LOCATION_ARGS));
VK_BUS_SIGNAL(Uilogic2UiSpectatorQuit, void(boost::shared_ptr<void>, VK_LOCATION_ARGS));
VK_BUS_SIGNAL(Ui2UilogicClientsReady, void(VK_LOCATION_ARGS));
VK_BUS_SIGNAL(Ui2UilogicLeftGameRoom, void(VK_LOCATION_ARGS));
VK_BUS_SIGNAL(Ui2UilogicReturnGameRoom, void(VK_LOCATION_ARGS));
VK_BUS_SIGNAL(Server2UilogicSpectatorReady, void(VK_LOCATION_ARGS));
// Carries no payload, whereas its counterpart Uilogic2UiSpectatorQuit carries a pointer, so one
// handler signature does not fit both.
VK_BUS_SIGNAL(Ui2UilogicSpectatorQuit, void(VK_LOCATION_ARGS));
VK_BUS_SIGNAL(Uilogic2ServerClientsReady, void(VK_LOCATION_ARGS));
VK_BUS_SIGNAL(Uilogic2ServerLeftGameRoom, void(VK_LOCATION_ARGS));
VK_BUS_SIGNAL(Uilogic2ServerReturnGameRoom, void(VK_LOCATION_ARGS));
VK_BUS_SIGNAL(Uilogic2UiSpectatorReady, void(VK_LOCATION_ARGS));
VK_BUS_SIGNAL(Uilogic2UiShowAllTitles, void(VK_LOCATION_ARGS));
// The one signal in this area without location arguments; its handler takes just the int.
VK_BUS_SIGNAL(Uilogic2UiFailToJoinRoom, void(int));
VK_BUS_SIGNAL(Uilogic2ServerInvitationRejecter, void(boost::shared_ptr<void>, VK_LOCATION_ARGS));
} // namespace PublicRoom
} // namespace Msg
