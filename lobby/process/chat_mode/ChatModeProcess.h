#pragma once
// Private chat and the buddy list: keeps the chat state in step with the chat server's buddy
// answers, keeps a bounded history per partner, guards against banned senders and repeated
// sends, and turns buddy requests, failed whispers and likes into notifications.
// Owned by the logic thread: every bus handler that touches the chat state hops there.
#include "process/BusConnections.h"
#include "Data/CHAT_CMD_INITIAL_STATUS_Packet.h"
#include "Data/CHAT_CMD_REQUEST_BUDDY_ADD_RESPONSE_PACKET.h"
#include "Data/CHAT_CMD_REQUEST_BUDDY_APPROVE_RESPONSE_PACKET.h"
#include "Data/CHAT_CMD_USER_INFO_IN_GAME_Packet.h"
#include "Data/CHAT_CMD_USER_INFO_ONLINE_Packet.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>

namespace process {

class ChatModeProcess
{
public:
    // Whispers are cut to this many bytes, whole characters at a time.
    enum { MaxTextBytes = 250 };
    // The player's message is refused while the third-newest of the conversation is the
    // player's own and younger than this.
    enum { RepeatGuardSeconds = 6 };

    ChatModeProcess();
    ChatModeProcess(const ChatModeProcess&) = delete;
    ChatModeProcess& operator=(const ChatModeProcess&) = delete;

    void onChatServer_Ping_Notify(const std::string& file, int line, const std::string& func);
    void onChatWhisper_Update_Notify(const std::string& sender, const std::string& text, const std::string& file,
                                     int line, const std::string& func);
    void onChatWhisper_SendFail_Notify(const std::string& file, int line, const std::string& func);
    void onChatMode_Set_Notify(uint8_t mode, const std::string& text, const std::string& file, int line,
                               const std::string& func);
    void onChatMode_Auto_Notify(uint8_t mode, const std::string& a, const std::string& b, const std::string& file,
                                int line, const std::string& func);
    void onChatInitStatus_Ready_Notify(Data::Protocol::CHAT_CMD_INITIAL_STATUS_Packet packet, const std::string& file,
                                       int line, const std::string& func);
    void onChatAddBuddy_Response_Notify(Data::Protocol::CHAT_CMD_REQUEST_BUDDY_ADD_RESPONSE_PACKET packet,
                                        const std::string& file, int line, const std::string& func);
    void onChatRemvoeBuddy_Response_Notify(const std::string& id, const std::string& file, int line,
                                           const std::string& func);
    void onChatApproveBuddy_Response_Notify(Data::Protocol::CHAT_CMD_REQUEST_BUDDY_APPROVE_RESPONSE_PACKET packet,
                                            const std::string& file, int line, const std::string& func);
    void onChatUserInf_NoExist_Notify(const std::string& name, const std::string& file, int line,
                                      const std::string& func);
    void onChatUserInf_Online_Notify(Data::Protocol::CHAT_CMD_USER_INFO_ONLINE_Packet packet, const std::string& file,
                                     int line, const std::string& func);
    void onChatUserInf_InGame_Notify(Data::Protocol::CHAT_CMD_USER_INFO_IN_GAME_Packet packet, const std::string& file,
                                     int line, const std::string& func);
    void onChatUserStatus_Ready_Notify(const std::string& name, uint8_t status, const std::string& file, int line,
                                       const std::string& func);
    void onCoreBuddy_MsgSend_Invoke(const std::string& partner, const std::string& text, const std::string& file,
                                    int line, const std::string& func);
    void onCoreBuddy_ChatChange_Invoke(const std::string& partner, const std::string& file, int line,
                                       const std::string& func);
    void onCoreBuddy_ChatMsgCheck_Invoke(bool shown, const std::string& file, int line, const std::string& func);
    void onLikedNotification(boost::shared_ptr<void> packet);

    // The message clock (seconds since 1970, low 32 bits): the system's unless set otherwise
    // (empty sets it back). Set before the process handles messages.
    void setClock(const boost::function<uint32_t()>& clock);

private:
    uint32_t now() const;

    boost::function<uint32_t()> clock_;
    // Last member: released first, before the timers.
    BusConnections bus_;
};

} // namespace process
