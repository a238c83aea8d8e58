/*
 * Declares the signals for the lobby's main flow: entering and leaving a game, shutting down, and
 * asking for user data and receiving it. Requests and their answers are separate signals, so
 * whoever needs an answer must handle the second signal rather than wait for a return value. Many
 * answers carry a shared_ptr<void>, whose real type sender and handler must agree on.
 */
#pragma once
// Bus signals of the Lobby area.
#include "Msg/Bus.h"
#include "Data/NET_CHAT_CL_GAME_LOBBY_LAUNCH_GAME_Packet.h"

namespace Msg {
namespace Lobby {

// The int is a GameStatus from Msg/Types.h. Its values are 0, 1 and 3, so a handler must not treat
// them as a continuous range.
VK_BUS_SIGNAL(UIInGame_NavigateToMainHall_Notify, void(int, VK_LOCATION_ARGS));
VK_BUS_SIGNAL(UITeamfinder_NavigateToMainHall_Notify, void(VK_LOCATION_ARGS));
VK_BUS_SIGNAL(UISelf_Disconnect_Notify, void(VK_LOCATION_ARGS));
VK_BUS_SIGNAL(CoreApp_AboutToQuit_Invoke, void(VK_LOCATION_ARGS));
VK_BUS_SIGNAL(CoreApp_StatisticVoteToQuit_Invoke, void(VK_LOCATION_ARGS));
VK_BUS_SIGNAL(CoreApp_AuthExitVoteToQuit_Invoke, void(VK_LOCATION_ARGS));
VK_BUS_SIGNAL(Net_AuthExitSend_Invoke, void(VK_LOCATION_ARGS));
VK_BUS_SIGNAL(UIApp_ReadyToQuit_Notify, void(VK_LOCATION_ARGS));
VK_BUS_SIGNAL(ChatServer_Connect_Notify, void(VK_LOCATION_ARGS));
VK_BUS_SIGNAL(UIChatServer_Ready_Notify, void(VK_LOCATION_ARGS));
VK_BUS_SIGNAL(PlayCount_Update_Notify, void(int, VK_LOCATION_ARGS));
// The launch packet is passed by value, which needs its complete type and so the include above.
VK_BUS_SIGNAL(Lobby_LauchGame_Notify, void(Data::Protocol::NET_CHAT_CL_GAME_LOBBY_LAUNCH_GAME_Packet, VK_LOCATION_ARGS));
VK_BUS_SIGNAL(BackFrmGame_Notify, void(unsigned int, bool, VK_LOCATION_ARGS));
VK_BUS_SIGNAL(GameDisconnected_Notify, void(const std::string&, VK_LOCATION_ARGS));
VK_BUS_SIGNAL(UITutorial_Finish_Invoke, void(VK_LOCATION_ARGS));
VK_BUS_SIGNAL(UITutorial_ProcessQuit_Notify, void(VK_LOCATION_ARGS));
VK_BUS_SIGNAL(UIMatchEnd_Notify, void());
VK_BUS_SIGNAL(RequestUserIdentifier, void(const std::string&));
VK_BUS_SIGNAL(RequestLocalUserUpgrades, void(VK_LOCATION_ARGS));
VK_BUS_SIGNAL(RequestLevelUpRewards, void(bool, VK_LOCATION_ARGS));
VK_BUS_SIGNAL(RequeseTrainingLevelStatus, void());
// The text is passed by value. The success and failure signals that go with it carry no payload,
// so a handler cannot tell from them which send they report.
VK_BUS_SIGNAL(Net_UserStatsSend_Invoke, void(std::string, VK_LOCATION_ARGS));
VK_BUS_SIGNAL(UserStatsSend_Success_Notify, void(VK_LOCATION_ARGS));
VK_BUS_SIGNAL(RequestZuPrivilegeGift, void(const std::string&, const std::string&));
VK_BUS_SIGNAL(RequestSystemNotification, void(VK_LOCATION_ARGS));
VK_BUS_SIGNAL(ReceiveSystemNotification, void(boost::shared_ptr<void>));
VK_BUS_SIGNAL(SendFinishTrainingLevel, void(const std::string&));
VK_BUS_SIGNAL(UserStatsSend_Failed_Notify, void(VK_LOCATION_ARGS));
VK_BUS_SIGNAL(UserStatsFirstLoginDataInit, void());
VK_BUS_SIGNAL(UserStatsFirstLoginDataReady, void(boost::shared_ptr<void>));
// Unlike UIUserData_Return_Notyfify, this one has no location arguments; the trailing int is an
// ordinary value.
VK_BUS_SIGNAL(UIPersonalInfo_Return_Notify, void(bool, boost::shared_ptr<void>, int));
VK_BUS_SIGNAL(UIFinishTraining_Return_Notify, void(boost::shared_ptr<void>));
VK_BUS_SIGNAL(UIUserData_Return_Notyfify, void(boost::shared_ptr<void>, VK_LOCATION_ARGS));
VK_BUS_SIGNAL(UIMatchRecord_Return_Notify, void(boost::shared_ptr<void>));
VK_BUS_SIGNAL(ReceiveLevelUpRewards, void(boost::shared_ptr<void>));
VK_BUS_SIGNAL(ReceiveUserIdentifier, void(boost::shared_ptr<void>));
VK_BUS_SIGNAL(ReceiveZuPrivilegeGift, void(boost::shared_ptr<void>));
VK_BUS_SIGNAL(UITrainingLevel_Return_Notify, void(boost::shared_ptr<void>));
} // namespace Lobby
} // namespace Msg
