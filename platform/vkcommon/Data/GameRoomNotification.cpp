/*
 * Turns the player's answer to a custom-room invitation into an accept or reject packet and hands
 * it to Msg::PublicRoom. Both answers run the Notification handler first. Accepting then stops if
 * the invitation was not enabled, while ignoring sends the rejection either way.
 */
#include "Data/GameRoomNotification.h"

#include "Data/NET_CHAT_CL_GAME_LOBBY_ACCEPT_INVITE_Packet.h"
#include "Data/NET_CHAT_CL_GAME_LOBBY_REJECT_INVITE_Packet.h"
#include "Msg/PublicRoom.h"
#include "config/GameConfig.h"

#include <boost/make_shared.hpp>

namespace Data {

GameRoomNotification::GameRoomNotification(const std::string& secondText, const std::string& inviter,
    const std::string& self, const std::string& firstText, bool enabled, uint32_t number)
    : InviteNotification(inviter, self, enabled), secondText_(secondText), firstText_(firstText), number_(number)
{
}

void GameRoomNotification::onConfirm()
{
    Notification::onConfirm();
    if (!enabled_)
        return;
    boost::shared_ptr<Protocol::NET_CHAT_CL_GAME_LOBBY_ACCEPT_INVITE_Packet> accept =
        boost::make_shared<Protocol::NET_CHAT_CL_GAME_LOBBY_ACCEPT_INVITE_Packet>();
    accept->gameVersion = config::GameConfig::getInstance().getGameVersion();
    // The first text travels as the room name and the second as the password. The constructor
    // takes the second text first, and both are plain strings, so swapped arguments would compile
    // and send the password as the room name.
    accept->roomName = firstText_;
    accept->password = secondText_;
    accept->roomId = number_;
    Msg::PublicRoom::Ui2UilogicAcceptingInitvation(accept, VK_HERE);
}

void GameRoomNotification::onIgnore()
{
    Notification::onIgnore();
    boost::shared_ptr<Protocol::NET_CHAT_CL_GAME_LOBBY_REJECT_INVITE_Packet> reject =
        boost::make_shared<Protocol::NET_CHAT_CL_GAME_LOBBY_REJECT_INVITE_Packet>();
    reject->text1 = firstText_;
    reject->text2 = secondText_;
    reject->number1 = number_;
    Msg::PublicRoom::Uilogic2ServerInvitationRejecter(reject, VK_HERE);
}

int GameRoomNotification::type() const
{
    return GameRoomInvite;
}



} // namespace Data
