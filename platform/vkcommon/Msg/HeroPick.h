/*
 * Declares the signals for picking heroes in a game lobby, each a name with the signature its
 * handlers must match. Where VK_LOCATION_ARGS ends a signature it belongs to the handler type, so
 * a handler has to accept those arguments too. Two packets travel by value, and sending or
 * handling them needs their complete types, hence the includes.
 */
#pragma once
// Bus signals of the HeroPick area.
#include "Msg/Bus.h"
#include "Data/NET_CHAT_CL_GAME_LOBBY_PLAYER_JOINED_Packet.h"
#include <cstdint>
#include "Data/str2listMap_t.h"
#include "Data/NET_CHAT_CL_GAME_LOBBY_PLAYER_UPDATE_Packet.h"

namespace Msg {
namespace HeroPick {

VK_BUS_SIGNAL(CoreLobbyHeroRes_Ready_Invoke, void(Data::str2listMap_t, VK_LOCATION_ARGS));
// The pointee type is erased, so sender and handler must agree on it; the compiler cannot catch a
// cast to the wrong type.
VK_BUS_SIGNAL(Lobby_Joined_Notify, void(boost::shared_ptr<void>, VK_LOCATION_ARGS));
VK_BUS_SIGNAL(Lobby_Left_Notify, void(VK_LOCATION_ARGS));
VK_BUS_SIGNAL(Lobby_Update_Notify, void(uint8_t, VK_LOCATION_ARGS));
VK_BUS_SIGNAL(Lobby_Player_Left_Notify, void(const std::string&, VK_LOCATION_ARGS));
VK_BUS_SIGNAL(Lobby_Player_Update_Notify, void(Data::Protocol::NET_CHAT_CL_GAME_LOBBY_PLAYER_UPDATE_Packet, VK_LOCATION_ARGS));
// Two adjacent strings share a type, so swapping them still compiles. LobbyHero_Select_Invoke
// takes a single string before its int.
VK_BUS_SIGNAL(CoreLobbyHero_Select_Invoke, void(const std::string&, const std::string&, int, VK_LOCATION_ARGS));
VK_BUS_SIGNAL(CoreLobbyHeroSkin_Select_Invoke, void(const std::string&, const std::string&, VK_LOCATION_ARGS));
VK_BUS_SIGNAL(RejectHeroPicking, void());
VK_BUS_SIGNAL(Lobby_StopCountDown_Notify, void(VK_LOCATION_ARGS));
VK_BUS_SIGNAL(Lobby_QuitHeroPicking_Notify, void(VK_LOCATION_ARGS));
// The text is wide here, unlike the narrow strings of the other signals, so a sender holding
// narrow text must convert it.
VK_BUS_SIGNAL(UIHeroPicking_Joined_Notify, void(unsigned int, std::wstring, VK_LOCATION_ARGS));
VK_BUS_SIGNAL(UIHeroPicking_Update_Notify, void(uint8_t, VK_LOCATION_ARGS));
VK_BUS_SIGNAL(UIHeroPicking_PlayerJoined_Notify, void(int, VK_LOCATION_ARGS));
VK_BUS_SIGNAL(UIHeroPicking_PlayerLeft_Notify, void(int, VK_LOCATION_ARGS));
VK_BUS_SIGNAL(UIHeroPicking_HeroUpdate_Notify, void(int, const std::string&, VK_LOCATION_ARGS));
VK_BUS_SIGNAL(UIUserHeroPicking_Proficiency_Notify, void(const std::string&, const std::string&, VK_LOCATION_ARGS));
VK_BUS_SIGNAL(UIHeroPicking_HeroConfirm_Notify, void(int, VK_LOCATION_ARGS));
VK_BUS_SIGNAL(UIHeroPicking_Proficiency_Notify, void(boost::shared_ptr<void>, VK_LOCATION_ARGS));
VK_BUS_SIGNAL(LobbyHero_Select_Invoke, void(const std::string&, int, VK_LOCATION_ARGS));
VK_BUS_SIGNAL(LobbyHero_SetReady_Invoke, void(VK_LOCATION_ARGS));
VK_BUS_SIGNAL(UIHeroPicking_UpdateCountDown_Notify, void(int, bool, VK_LOCATION_ARGS));
VK_BUS_SIGNAL(UIHeroPicking_SelectOver_Notify, void(VK_LOCATION_ARGS));
VK_BUS_SIGNAL(UIHeroPicking_CloseReadyTimer_Notify, void(VK_LOCATION_ARGS));
VK_BUS_SIGNAL(Lobby_PlayerJoined_Notify, void(Data::Protocol::NET_CHAT_CL_GAME_LOBBY_PLAYER_JOINED_Packet, VK_LOCATION_ARGS));
// Has no location arguments, so a handler takes the erased pointer alone.
VK_BUS_SIGNAL(ReceiveBannedHeroIds, void(boost::shared_ptr<void>));
VK_BUS_SIGNAL(CoreLobbyHero_RandomSelect_Invoke, void(VK_LOCATION_ARGS));
} // namespace HeroPick
} // namespace Msg
