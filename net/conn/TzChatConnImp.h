/*
 * Joins two roles in one object: the TzChatConn interface, through which the lobby's requests come
 * in, and the CTcpConn base, which does the connecting and sending. init must come first, as it
 * opens the link and binds the request signals; from then on the signals call these methods, and
 * the private helpers cover the simplest packets. The bindings hold a plain pointer to the object,
 * so they are kept in wiring_ and go when it does. The constants set the limits on channel
 * messages and user look-ups.
 */
#pragma once
// The chat-server connection: turns the lobby's chat, group, hero-pick and room requests into
// chat-server packets.
#include <boost/function.hpp>
#include <boost/signals2/connection.hpp>
#include <cstdint>
#include <vector>

#include "conn/TzChatConn.h"
#include "protocol/TzTcp/CTcpConn.h"

namespace connection {

// Requests run on the network message thread (they hop there); the remove-buddy notice too.
class TzChatConnImp : public TzChatConn, public protocol::TzTcp::CTcpConn
{
public:
    // Only sets the clock; no connection is opened and no signal is bound before init.
    TzChatConnImp();
    // Unbinds the signals before anything else of the object is torn down.
    ~TzChatConnImp() override;

    void init(const std::string& address, unsigned short port) override;
    // Forwards to the close of CTcpConn and leaves the signals bound, so requests keep arriving
    // afterwards.
    void close() override;
    void sendChatServerReConnectRequest(std::string file, int line, std::string function) override;
    // Not bound to a signal by wire, so after init it has to be called directly to log in; the
    // reconnect request calls it by itself.
    void sendChatServerConnectRequest(ChatServerLoginInfo info, std::string file, int line,
                                      std::string function) override;
    void onChat_Pong_Invoke(std::string file, int line, std::string function) override;
    // Has a body only because the interface makes it pure; without one the class could not be
    // instantiated.
    void noOperation(int, int, int) override {}
    void onChatBuddy_Add_Invoke(std::string name, std::string file, int line, std::string function) override;
    void onChatRemoveBuddy_Response_Notify(std::string accountId, std::string file, int line,
                                           std::string function) override;
    // Sends nothing when the account id is unknown to the lobby state, since the packet needs the
    // name behind it.
    void onChatBuddy_Approve_Invoke(std::string accountId, std::string file, int line, std::string function) override;
    // Over the limit the look-up is dropped without notice, so a caller must not count on an
    // answer to each one.
    void onChatUserInfo_Get_Invoke(std::string name, std::string file, int line, std::string function) override;
    void onChat_GetLastKnownServer_Invoke(std::string file, int line, std::string function) override;
    void sendChannelChatMsgRequest(std::string text, boost::function<void()> onRefused, std::string file, int line,
                                   std::string function) override;
    void onChatJoining_SetStatus_Invoke(std::string text, std::string file, int line, std::string function) override;
    void onChatLeft_SetStatus_Invoke(std::string file, int line, std::string function) override;
    void onChatJoined_SetStatus_Invoke(std::string text, uint32_t value, bool flag, std::string file, int line,
                                       std::string function) override;
    void onChat_Whisper_Invoke(std::string target, std::string message, std::string file, int line,
                               std::string function) override;
    void onChatMode_Set_Invoke(uint8_t mode, std::string text, std::string file, int line,
                               std::string function) override;
    void onChatUserStatus_Get_Invoke(std::string name, std::string file, int line, std::string function) override;

    void onTmm_Create_Invoke(Data::Protocol::NET_CHAT_CL_TMM_GROUP_CREATE_Packet packet, std::string file, int line,
                             std::string function) override;
    void onTmm_Invite_Invoke(std::string name, std::string file, int line, std::string function) override;
    void onTmm_Reject_Invoke(std::string name, std::string file, int line, std::string function) override;
    void onTmm_Join_Invoke(std::string first, std::string second, std::string file, int line,
                           std::string function) override;
    void onTmm_Leave_Invoke(std::string file, int line, std::string function) override;
    void onTmm_Kick_Invoke(uint8_t slot, std::string file, int line, std::string function) override;
    void onTmm_PlayerReadyStatus_Invoke(bool ready, std::string file, int line, std::string function) override;
    void onTmm_PlayerLoadingStatus_Invoke(uint8_t status, std::string file, int line, std::string function) override;
    void onTmm_JoinQueue_Invoke(std::string file, int line, std::string function) override;
    void onTmm_LeaveQueue_Invoke(std::string file, int line, std::string function) override;
    void onTmm_SetBot_Invoke(Data::Protocol::NET_CHAT_CL_TMM_BOT_GROUP_UPDATE_Packet packet, std::string file,
                             int line, std::string function) override;
    void onTmm_SwapGroup_Invoke(std::string file, int line, std::string function) override;
    void onLobbyHero_Select_Invoke(std::string key, int value, std::string file, int line,
                                   std::string function) override;
    // Serves two signals, LobbyHero_SetReady_Invoke and Uilogic2ServerClientsReady.
    void onLobbyHero_SetReady_Invoke(std::string file, int line, std::string function) override;
    void onUilogic2ServerCreateGameRoom(boost::shared_ptr<void> record, std::string file, int line,
                                        std::string function) override;
    void onUilogic2ServerInvitationAccepter(boost::shared_ptr<void> record, std::string file, int line,
                                            std::string function) override;
    void onUilogic2ServerInvitationRejecter(boost::shared_ptr<void> record, std::string file, int line,
                                            std::string function) override;
    void onUilogic2ServerKickPlayer(boost::shared_ptr<void> record, std::string file, int line,
                                    std::string function) override;
    void onUilogic2ServerInvitePlayer(boost::shared_ptr<void> record, std::string file, int line,
                                      std::string function) override;
    void onUilogic2ServerPlayerQuit(boost::shared_ptr<void> record, std::string file, int line,
                                    std::string function) override;
    void onUilogic2ServerChangeSlot(boost::shared_ptr<void> record, std::string file, int line,
                                    std::string function) override;
    void onUilogic2ServerLeftGameRoom(std::string file, int line, std::string function) override;
    void onUilogic2ServerReturnGameRoom(std::string file, int line, std::string function) override;
    void onUilogic2ServerRequestRoomList(boost::shared_ptr<void> record, std::string file, int line,
                                         std::string function) override;
    void onUilogic2ServerSearchRoom(boost::shared_ptr<void> record, std::string file, int line,
                                    std::string function) override;

    void onToServerQuitReconnect() override;
    void onNotifyChatServerBoughtAvatar() override;
    void onChatCompanionList_Get_Invoke(std::string file, int line, std::string function) override;
    void onChatLiveBroadcastList_Get_Invoke() override;
    // Sends nothing unless all three values are above zero.
    void onChatPraiseSignal(int a, int b, int c) override;
    void onChatReport_Invoke(uint32_t a, uint32_t b, uint32_t c, uint32_t d, std::string text, std::string file,
                             int line, std::string function) override;
    void onTmm_Rematch() override;
    void onRequestChatChangeMessager(uint32_t itemId) override;
    void onNotifyGameOptionsChanged(boost::shared_ptr<void> record) override;
    void onNotifySwapGroupType(boost::shared_ptr<void> record) override;

    // Seconds for the look-up limit; tests set their own clock.
    void setClock(boost::function<int32_t()> clock) { clock_ = clock; }

    // Highest value a message may bring the flood counter to: the one that makes it 5 is sent, the
    // one that would make it 6 is refused.
    static constexpr int kFloodLimit = 5;
    // Also the distance from the end of the list to the time that is compared. It must not exceed
    // 5, the number of times kept, or the limit would never apply.
    static constexpr int kLookupsPerWindow = 3;
    // The wait ends at exactly this difference: 9 seconds is still refused, 10 is let through.
    static constexpr int kLookupWindowSeconds = 10;

private:
    // Must run once per object; init ensures this by testing whether wiring_ is empty.
    void wire();
    // Connects to the server given as dotted text or host name; a name that finds no address is
    // reported like a failed connection.
    void connectTo(const std::string& address, unsigned short port);
    // Neither this helper nor sendText hops: both must be called from a method already on the
    // message thread.
    void sendEmpty(unsigned short command);
    void sendText(unsigned short command, const std::string& text);

    // One set of bus connections per object, dropped with it.
    std::vector<boost::signals2::scoped_connection> wiring_;
    // Must hold a callable, as it is called without a test. Only the difference of two readings
    // counts, so a test clock may start at any number.
    boost::function<int32_t()> clock_;
};

} // namespace connection
