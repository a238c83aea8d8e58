/*
 * Gives the lobby a set of chat-server requests that does not depend on how the connection is
 * made. The order of use is init, then a login, then the other requests, until close. The methods
 * return nothing, so a refusal or failure has to come back another way, such as the callback of
 * the channel message. Many of them end in file, line and function, which tell where the request
 * was raised and follow the request's own arguments.
 */
#pragma once
// The chat-server connection: one operation per chat request of the lobby.
#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>
#include <cstdint>
#include <string>

#include "Data/NET_CHAT_CL_TMM_BOT_GROUP_UPDATE_Packet.h"
#include "Data/NET_CHAT_CL_TMM_GROUP_CREATE_Packet.h"
#include "conn/ChatServerLoginInfo.h"

namespace connection {

// Strings, packets and record pointers are passed by value, so a request that runs later on
// another thread still holds its own copies.
class TzChatConn
{
public:
    // Virtual so that deleting an implementation through this type also runs its destructor.
    virtual ~TzChatConn() {}
    // Takes a host and port and may be called again for a new connection; it carries no login
    // details.
    virtual void init(const std::string& address, unsigned short port) = 0;
    virtual void close() = 0;
    // No address or login is passed in: the implementation has to find the current ones itself.
    virtual void sendChatServerReConnectRequest(std::string file, int line, std::string function) = 0;
    // The login as such; the connection must have been started before it, by init or by a
    // reconnect.
    virtual void sendChatServerConnectRequest(ChatServerLoginInfo info, std::string file, int line,
                                              std::string function) = 0;
    virtual void onChat_Pong_Invoke(std::string file, int line, std::string function) = 0;
    virtual void noOperation(int, int, int) = 0;
    virtual void onChatBuddy_Add_Invoke(std::string name, std::string file, int line, std::string function) = 0;
    // Goes by account id, as approving a buddy does, whereas adding one goes by name. Both are
    // plain strings, so the compiler does not catch a mix-up.
    virtual void onChatRemoveBuddy_Response_Notify(std::string accountId, std::string file, int line,
                                                   std::string function) = 0;
    virtual void onChatBuddy_Approve_Invoke(std::string accountId, std::string file, int line, std::string function) = 0;
    virtual void onChatUserInfo_Get_Invoke(std::string name, std::string file, int line, std::string function) = 0;
    virtual void onChat_GetLastKnownServer_Invoke(std::string file, int line, std::string function) = 0;
    // onRefused tells the caller that the message was not sent; it may be empty, and it can run on
    // another thread than the caller's.
    virtual void sendChannelChatMsgRequest(std::string text, boost::function<void()> onRefused, std::string file,
                                           int line, std::string function) = 0;
    virtual void onChatJoining_SetStatus_Invoke(std::string text, std::string file, int line, std::string function) = 0;
    virtual void onChatLeft_SetStatus_Invoke(std::string file, int line, std::string function) = 0;
    virtual void onChatJoined_SetStatus_Invoke(std::string text, uint32_t value, bool flag, std::string file,
                                               int line, std::string function) = 0;
    virtual void onChat_Whisper_Invoke(std::string target, std::string message, std::string file, int line,
                                       std::string function) = 0;
    virtual void onChatMode_Set_Invoke(uint8_t mode, std::string text, std::string file, int line,
                                       std::string function) = 0;
    virtual void onChatUserStatus_Get_Invoke(std::string name, std::string file, int line, std::string function) = 0;

    virtual void onTmm_Create_Invoke(Data::Protocol::NET_CHAT_CL_TMM_GROUP_CREATE_Packet packet, std::string file,
                                     int line, std::string function) = 0;
    virtual void onTmm_Invite_Invoke(std::string name, std::string file, int line, std::string function) = 0;
    virtual void onTmm_Reject_Invoke(std::string name, std::string file, int line, std::string function) = 0;
    virtual void onTmm_Join_Invoke(std::string first, std::string second, std::string file, int line,
                                   std::string function) = 0;
    virtual void onTmm_Leave_Invoke(std::string file, int line, std::string function) = 0;
    // slot is a uint8_t, so a larger number passed in is cut to its low eight bits: 256 would
    // arrive as 0.
    virtual void onTmm_Kick_Invoke(uint8_t slot, std::string file, int line, std::string function) = 0;
    virtual void onTmm_PlayerReadyStatus_Invoke(bool ready, std::string file, int line, std::string function) = 0;
    virtual void onTmm_PlayerLoadingStatus_Invoke(uint8_t status, std::string file, int line, std::string function) = 0;
    virtual void onTmm_JoinQueue_Invoke(std::string file, int line, std::string function) = 0;
    virtual void onTmm_LeaveQueue_Invoke(std::string file, int line, std::string function) = 0;
    virtual void onTmm_SetBot_Invoke(Data::Protocol::NET_CHAT_CL_TMM_BOT_GROUP_UPDATE_Packet packet, std::string file,
                                     int line, std::string function) = 0;
    virtual void onTmm_SwapGroup_Invoke(std::string file, int line, std::string function) = 0;
    virtual void onLobbyHero_Select_Invoke(std::string key, int value, std::string file, int line,
                                           std::string function) = 0;
    virtual void onLobbyHero_SetReady_Invoke(std::string file, int line, std::string function) = 0;
    // The record is a shared_ptr<void>: it keeps the object alive, but the compiler no longer
    // knows the object's type. Sender and implementation must agree on the record type of each
    // request, as a cast to the wrong one would still compile.
    virtual void onUilogic2ServerCreateGameRoom(boost::shared_ptr<void> record, std::string file, int line,
                                                std::string function) = 0;
    virtual void onUilogic2ServerInvitationAccepter(boost::shared_ptr<void> record, std::string file, int line,
                                                    std::string function) = 0;
    virtual void onUilogic2ServerInvitationRejecter(boost::shared_ptr<void> record, std::string file, int line,
                                                    std::string function) = 0;
    virtual void onUilogic2ServerKickPlayer(boost::shared_ptr<void> record, std::string file, int line,
                                            std::string function) = 0;
    virtual void onUilogic2ServerInvitePlayer(boost::shared_ptr<void> record, std::string file, int line,
                                              std::string function) = 0;
    virtual void onUilogic2ServerPlayerQuit(boost::shared_ptr<void> record, std::string file, int line,
                                            std::string function) = 0;
    virtual void onUilogic2ServerChangeSlot(boost::shared_ptr<void> record, std::string file, int line,
                                            std::string function) = 0;
    virtual void onUilogic2ServerLeftGameRoom(std::string file, int line, std::string function) = 0;
    virtual void onUilogic2ServerReturnGameRoom(std::string file, int line, std::string function) = 0;
    virtual void onUilogic2ServerRequestRoomList(boost::shared_ptr<void> record, std::string file, int line,
                                                 std::string function) = 0;
    virtual void onUilogic2ServerSearchRoom(boost::shared_ptr<void> record, std::string file, int line,
                                            std::string function) = 0;

    // Some of the requests from here on carry no origin values, so an implementation cannot tell
    // where those were raised.
    virtual void onToServerQuitReconnect() = 0;
    virtual void onNotifyChatServerBoughtAvatar() = 0;
    virtual void onChatCompanionList_Get_Invoke(std::string file, int line, std::string function) = 0;
    virtual void onChatLiveBroadcastList_Get_Invoke() = 0;
    // The values are signed, so zero and negative numbers can be passed and are the
    // implementation's to handle.
    virtual void onChatPraiseSignal(int a, int b, int c) = 0;
    virtual void onChatReport_Invoke(uint32_t a, uint32_t b, uint32_t c, uint32_t d, std::string text,
                                     std::string file, int line, std::string function) = 0;
    virtual void onTmm_Rematch() = 0;
    virtual void onRequestChatChangeMessager(uint32_t itemId) = 0;
    // As with the room requests, the type behind the record is a matter of agreement between both
    // sides.
    virtual void onNotifyGameOptionsChanged(boost::shared_ptr<void> record) = 0;
    virtual void onNotifySwapGroupType(boost::shared_ptr<void> record) = 0;
};

} // namespace connection
