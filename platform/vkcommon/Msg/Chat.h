/*
 * Lists the signals that carry whispers, buddy requests, user status, block lists, praise and
 * reports. A request and its answer are separate signals, because handlers return nothing: an
 * emitter that needs the outcome connects to the answering signal. It has to connect before it
 * emits, since an emission reaches only the handlers connected at that time and is not kept for
 * later ones.
 */
#pragma once
// Bus signals of the Chat area.
#include "Msg/Bus.h"
#include <vector>
#include <cstdint>
#include "Data/UserChatMsg.h"
#include "Data/CHAT_CMD_USER_INFO_IN_GAME_Packet.h"
#include "Data/CHAT_CMD_USER_INFO_ONLINE_Packet.h"
#include "Data/CHAT_CMD_REQUEST_BUDDY_APPROVE_RESPONSE_PACKET.h"
#include "Data/CHAT_CMD_REQUEST_BUDDY_ADD_RESPONSE_PACKET.h"
#include "Data/CHAT_CMD_INITIAL_STATUS_Packet.h"
#include "Data/CHAT_CMD_UPDATE_STATUS_Packet.h"

namespace Msg {
namespace Chat {

VK_BUS_SIGNAL(ChatServer_Ping_Notify, void(VK_LOCATION_ARGS));
// The strings are references to the emitter's objects, good only while the call runs. A handler
// that passes work to another thread has to capture copies.
VK_BUS_SIGNAL(ChatWhisper_Update_Notify, void(const std::string&, const std::string&, VK_LOCATION_ARGS));
VK_BUS_SIGNAL(ChatWhisper_SendFail_Notify, void(VK_LOCATION_ARGS));
// Streams treat uint8_t as a character, so a handler that logs the first argument converts it to
// int; otherwise 65 prints as A.
VK_BUS_SIGNAL(ChatMode_Set_Notify, void(uint8_t, const std::string&, VK_LOCATION_ARGS));
VK_BUS_SIGNAL(ChatMode_Auto_Notify, void(uint8_t, const std::string&, const std::string&, VK_LOCATION_ARGS));
VK_BUS_SIGNAL(ChatInitStatus_Ready_Notify, void(Data::Protocol::CHAT_CMD_INITIAL_STATUS_Packet, VK_LOCATION_ARGS));
VK_BUS_SIGNAL(ChatAddBuddy_Response_Notify, void(Data::Protocol::CHAT_CMD_REQUEST_BUDDY_ADD_RESPONSE_PACKET, VK_LOCATION_ARGS));
VK_BUS_SIGNAL(ChatRemoveBuddy_Response_Notify, void(const std::string&, VK_LOCATION_ARGS));
VK_BUS_SIGNAL(ChatApproveBuddy_Response_Notify, void(Data::Protocol::CHAT_CMD_REQUEST_BUDDY_APPROVE_RESPONSE_PACKET, VK_LOCATION_ARGS));
VK_BUS_SIGNAL(ChatUserInf_NoExist_Notify, void(const std::string&, VK_LOCATION_ARGS));
VK_BUS_SIGNAL(ChatUserInf_Online_Notify, void(Data::Protocol::CHAT_CMD_USER_INFO_ONLINE_Packet, VK_LOCATION_ARGS));
VK_BUS_SIGNAL(ChatUserInf_InGame_Notify, void(Data::Protocol::CHAT_CMD_USER_INFO_IN_GAME_Packet, VK_LOCATION_ARGS));
VK_BUS_SIGNAL(ChatUserStatus_Ready_Notify, void(const std::string&, uint8_t, VK_LOCATION_ARGS));
VK_BUS_SIGNAL(CoreBuddy_MsgSend_Invoke, void(const std::string&, const std::string&, VK_LOCATION_ARGS));
VK_BUS_SIGNAL(CoreBuddy_ChatChange_Invoke, void(const std::string&, VK_LOCATION_ARGS));
VK_BUS_SIGNAL(CoreBuddy_ChatMsgCheck_Invoke, void(bool, VK_LOCATION_ARGS));
// The real type behind the pointer is a matter between emitter and handler. The object is still
// destroyed properly, as shared_ptr keeps the deleter it was made with.
VK_BUS_SIGNAL(ReceiveLikedNotification, void(boost::shared_ptr<void>));
VK_BUS_SIGNAL(Chat_Pong_Invoke, void(VK_LOCATION_ARGS));
VK_BUS_SIGNAL(Chat_Whisper_Invoke, void(const std::string&, const std::string&, VK_LOCATION_ARGS));
VK_BUS_SIGNAL(ChatBuddy_Approve_Invoke, void(const std::string&, VK_LOCATION_ARGS));
VK_BUS_SIGNAL(UIBuddy_MsgReceive_Notify, void(Data::UserChatMsg, VK_LOCATION_ARGS));
VK_BUS_SIGNAL(UIBuddy_SelfMsgSend_Notify, void(Data::UserChatMsg, VK_LOCATION_ARGS));
VK_BUS_SIGNAL(UIBuddy_ChatMsgLoad_Notify, void(VK_LOCATION_ARGS));
// The list goes by value and is copied for each handler: three handlers make at least three
// copies.
VK_BUS_SIGNAL(UIBuddyInitStatus_Ready_Notify, void(std::vector<std::string>, VK_LOCATION_ARGS));
VK_BUS_SIGNAL(UIBuddy_Invite_Notify, void(const std::string&, VK_LOCATION_ARGS));
VK_BUS_SIGNAL(UIBuddy_Remove_Notify, void(const std::string&, const std::string&, VK_LOCATION_ARGS));
VK_BUS_SIGNAL(UIBuddy_Approve_Notify, void(const std::string&, VK_LOCATION_ARGS));
VK_BUS_SIGNAL(UIBuddy_SearchFinish_Notify, void(const std::string&, uint8_t, VK_LOCATION_ARGS));
VK_BUS_SIGNAL(UIBuddyList_Ready_Notify, void(VK_LOCATION_ARGS));
VK_BUS_SIGNAL(ChatBuddy_Remove_Invoke, void(std::string, VK_LOCATION_ARGS));
// An unsigned id above 2147483647 turns negative as an int: 4294967295 arrives as -1, and a cast
// back to uint32_t restores it.
VK_BUS_SIGNAL(RemoveBlockList_Invoke, void(int));
VK_BUS_SIGNAL(AddToBlockList_Invoke, void(int));
VK_BUS_SIGNAL(AddToBlockListByName_Invoke, void(std::string));
VK_BUS_SIGNAL(Chat_ReConnect_Invoke, void(VK_LOCATION_ARGS));
VK_BUS_SIGNAL(ChatMode_Set_Invoke, void(uint8_t, const std::string&, VK_LOCATION_ARGS));
VK_BUS_SIGNAL(ChatUserInfo_Get_Invoke, void(const std::string&, VK_LOCATION_ARGS));
VK_BUS_SIGNAL(ChatJoining_SetStatus_Invoke, void(const std::string&, VK_LOCATION_ARGS));
VK_BUS_SIGNAL(ChatLeft_SetStatus_Invoke, void(VK_LOCATION_ARGS));
// Handlers take six arguments: the text, the number and the flag, then the three location ones.
VK_BUS_SIGNAL(ChatJoined_SetStatus_Invoke, void(const std::string&, uint32_t, bool, VK_LOCATION_ARGS));
VK_BUS_SIGNAL(ChatUserStatus_Get_Invoke, void(const std::string&, VK_LOCATION_ARGS));
VK_BUS_SIGNAL(ChatBuddy_Add_Invoke, void(const std::string&, VK_LOCATION_ARGS));
VK_BUS_SIGNAL(ChatCompanionList_Get_Invoke, void(VK_LOCATION_ARGS));
// Unlike the companion-list request above, this takes no location arguments, so adding VK_HERE to
// the call does not compile.
VK_BUS_SIGNAL(ChatLiveBroadcastList_Get_Invoke, void());
VK_BUS_SIGNAL(ChatPraiseSignal, void(int, int, int));
// The four numbers have the same type, so a wrong order still compiles; a new emitter must follow
// the order the handlers expect.
VK_BUS_SIGNAL(ChatReport_Invoke, void(uint32_t, uint32_t, uint32_t, uint32_t, const std::string&, VK_LOCATION_ARGS));
VK_BUS_SIGNAL(RequestChatChangeMessager, void(uint32_t));
VK_BUS_SIGNAL(ChatUpdateStatus_Ready_Notify, void(Data::Protocol::CHAT_CMD_UPDATE_STATUS_Packet, VK_LOCATION_ARGS));
VK_BUS_SIGNAL(ChatNetCafeMemberOnline_Notify, void(boost::shared_ptr<void>));
VK_BUS_SIGNAL(ChatNetCafeMemberOffline_Notify, void(uint32_t));
VK_BUS_SIGNAL(ChatNetCafeMemberList_Notify, void(boost::shared_ptr<void>));
VK_BUS_SIGNAL(ChatCompanionList_Return_Notify, void(boost::shared_ptr<void>, VK_LOCATION_ARGS));
VK_BUS_SIGNAL(ChatLiveBroadcastList_Return_Notify, void(boost::shared_ptr<void>));
VK_BUS_SIGNAL(ReceiveChatChangeMessager, void(bool));
// Bool and int convert to each other silently, so swapped arguments compile: a call with 5, true,
// 0 arrives as true, 1, 0.
VK_BUS_SIGNAL(ChatAddBlock_Response_Notify, void(bool, int, int, std::string));
VK_BUS_SIGNAL(ChatRemoveBlock_Response_Notify, void(bool, int));
// Carries no value, so a handler has to fetch the new state itself.
VK_BUS_SIGNAL(SelfPraiseChanged, void());
} // namespace Chat
} // namespace Msg
