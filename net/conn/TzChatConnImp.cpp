/*
 * Carries the lobby's requests to the chat server as numbered packets. init connects and then
 * binds the signals of the Msg namespaces to this object's methods. A raised signal enters its
 * method, which hops to the network message thread, builds a packet there and hands it to the
 * inherited send. A reconnect closes the link, connects again with the details held by VkNet and
 * sends the login. Channel messages and user look-ups are limited, the first by a counter, the
 * second by a list of times.
 */
#include "conn/TzChatConnImp.h"

#include <boost/bind/bind.hpp>
#include <cerrno>
#include <log4cxx/logger.h>
#include <cstdlib>
#include <ctime>

#include "Msg/Channel.h"
#include "Msg/Chat.h"
#include "Msg/HeroPick.h"
#include "Msg/PublicRoom.h"
#include "Msg/Reconnect.h"
#include "Msg/StoreRequest.h"
#include "Msg/Tmm.h"
#include "Utils/TextConv.h"
#include "VkNet.h"
#include "config/CommonConfig.h"
#include "config/GameConfig.h"
#include "conn/LobbyStateView.h"
#include "protocol/TzTcp/CDataStreamPacket.h"
#include "utils/HostAddress.h"
#include "utils/LogText.h"

using boost::placeholders::_1;
using boost::placeholders::_2;
using boost::placeholders::_3;
using boost::placeholders::_4;
using boost::placeholders::_5;
using boost::placeholders::_6;
using boost::placeholders::_7;
using boost::placeholders::_8;

namespace connection {

using protocol::TzTcp::CDataStreamPacket;

namespace {

const char* const kSourcePath = "conn\\TzChatConnImp";

// The default clock. The look-up limit only subtracts two readings, so their absolute value does
// not matter.
int32_t secondsNow()
{
    return static_cast<int32_t>(std::time(nullptr));
}

} // namespace

TzChatConnImp::TzChatConnImp() : clock_(&secondsNow) {}

TzChatConnImp::~TzChatConnImp()
{
    // Destroying the scoped connections unbinds the signals that hold a raw pointer to this
    // object. Done here, it comes before any member or base is destroyed; left to member
    // destruction, clock_ would go first because it is declared after wiring_.
    wiring_.clear();
}

// Serves the first start and later connects alike. The requests are wired even if connectTo could
// not find the server, so a reconnect signal still reaches this object after a failed start.
void TzChatConnImp::init(const std::string& address, unsigned short port)
{
    connectTo(address, port);
    static const log4cxx::LoggerPtr logger = log4cxx::Logger::getLogger("TzChatConnImp");
    LOG4CXX_INFO(logger, " url: " << utils::logText(address));
    LOG4CXX_INFO(logger, " port: " << port);
    // A second connect request reuses this object: its requests are wired once.
    if (wiring_.empty())
        wire();
}

// Gives the caller no result: an unknown host is logged and reported to handler_ before this
// method returns.
void TzChatConnImp::connectTo(const std::string& address, unsigned short port)
{
    uint32_t host = 0;
    std::string reason;
    if (utils::resolveIPv4(address, host, &reason))
    {
        connect(host, port);
        return;
    }
    // A server that cannot be found fails like one that cannot be reached: the handler reports
    // the lost connection.
    static const log4cxx::LoggerPtr logger = log4cxx::Logger::getLogger("TzChatConnImp");
    LOG4CXX_ERROR(logger, "cannot resolve the chat server " << utils::logText(address) << ": " << reason);
    // A new attempt: reported even when the last connection's loss already was.
    handler_.rearm();
    // Called directly, because without an address no connection attempt is made that could raise
    // the error itself.
    handler_.onError(EHOSTUNREACH);
}

void TzChatConnImp::close()
{
    // The qualified name picks the base version; a plain close() would call this override again
    // without end. The signals stay bound, so a later reconnect request can open the link again.
    CTcpConn::close();
}

// Binds the request signals to their methods with a raw this, which does not keep the object
// alive, so the bindings must be dropped before the object goes. A second run would bind
// everything twice, and one signal would then run its method twice.
void TzChatConnImp::wire()
{
    typedef TzChatConnImp C;
    std::vector<boost::signals2::connection> c;
    c.push_back(Msg::Chat::Chat_ReConnect_Invoke.connect(boost::bind(&C::sendChatServerReConnectRequest, this, _1, _2, _3)));
    c.push_back(Msg::Chat::Chat_Pong_Invoke.connect(boost::bind(&C::onChat_Pong_Invoke, this, _1, _2, _3)));
    c.push_back(Msg::Chat::Chat_Whisper_Invoke.connect(boost::bind(&C::onChat_Whisper_Invoke, this, _1, _2, _3, _4, _5)));
    c.push_back(Msg::Chat::ChatMode_Set_Invoke.connect(boost::bind(&C::onChatMode_Set_Invoke, this, _1, _2, _3, _4, _5)));
    c.push_back(Msg::Chat::ChatRemoveBuddy_Response_Notify.connect(
        boost::bind(&C::onChatRemoveBuddy_Response_Notify, this, _1, _2, _3, _4)));
    c.push_back(Msg::Chat::ChatBuddy_Approve_Invoke.connect(boost::bind(&C::onChatBuddy_Approve_Invoke, this, _1, _2, _3, _4)));
    c.push_back(Msg::Chat::ChatUserInfo_Get_Invoke.connect(boost::bind(&C::onChatUserInfo_Get_Invoke, this, _1, _2, _3, _4)));
    c.push_back(Msg::Chat::ChatJoining_SetStatus_Invoke.connect(
        boost::bind(&C::onChatJoining_SetStatus_Invoke, this, _1, _2, _3, _4)));
    c.push_back(Msg::Chat::ChatLeft_SetStatus_Invoke.connect(boost::bind(&C::onChatLeft_SetStatus_Invoke, this, _1, _2, _3)));
    c.push_back(Msg::Chat::ChatJoined_SetStatus_Invoke.connect(
        boost::bind(&C::onChatJoined_SetStatus_Invoke, this, _1, _2, _3, _4, _5, _6)));
    c.push_back(Msg::Chat::ChatUserStatus_Get_Invoke.connect(
        boost::bind(&C::onChatUserStatus_Get_Invoke, this, _1, _2, _3, _4)));
    c.push_back(Msg::Chat::ChatBuddy_Add_Invoke.connect(boost::bind(&C::onChatBuddy_Add_Invoke, this, _1, _2, _3, _4)));
    c.push_back(Msg::Chat::ChatCompanionList_Get_Invoke.connect(
        boost::bind(&C::onChatCompanionList_Get_Invoke, this, _1, _2, _3)));
    c.push_back(Msg::Chat::ChatLiveBroadcastList_Get_Invoke.connect(boost::bind(&C::onChatLiveBroadcastList_Get_Invoke, this)));
    c.push_back(Msg::Chat::ChatPraiseSignal.connect(boost::bind(&C::onChatPraiseSignal, this, _1, _2, _3)));
    c.push_back(Msg::Chat::ChatReport_Invoke.connect(boost::bind(&C::onChatReport_Invoke, this, _1, _2, _3, _4, _5, _6, _7, _8)));
    c.push_back(Msg::Chat::RequestChatChangeMessager.connect(boost::bind(&C::onRequestChatChangeMessager, this, _1)));

    c.push_back(Msg::Reconnect::Chat_GetLastKnownServer_Invoke.connect(
        boost::bind(&C::onChat_GetLastKnownServer_Invoke, this, _1, _2, _3)));
    c.push_back(Msg::Reconnect::ToServerQuitReconnect.connect(boost::bind(&C::onToServerQuitReconnect, this)));

    // Both channel signals end in the same method, so they share one flood counter and send to
    // whichever channel id is current.
    c.push_back(Msg::Channel::NetTeamFindChannel_Send_Invoke.connect(
        boost::bind(&C::sendChannelChatMsgRequest, this, _1, _2, _3, _4, _5)));
    c.push_back(Msg::Channel::NetHeroPickChannel_Send_Invoke.connect(
        boost::bind(&C::sendChannelChatMsgRequest, this, _1, _2, _3, _4, _5)));

    c.push_back(Msg::Tmm::Tmm_Create_Invoke.connect(boost::bind(&C::onTmm_Create_Invoke, this, _1, _2, _3, _4)));
    c.push_back(Msg::Tmm::Tmm_Invite_Invoke.connect(boost::bind(&C::onTmm_Invite_Invoke, this, _1, _2, _3, _4)));
    c.push_back(Msg::Tmm::Tmm_Reject_Invoke.connect(boost::bind(&C::onTmm_Reject_Invoke, this, _1, _2, _3, _4)));
    c.push_back(Msg::Tmm::Tmm_Join_Invoke.connect(boost::bind(&C::onTmm_Join_Invoke, this, _1, _2, _3, _4, _5)));
    c.push_back(Msg::Tmm::Tmm_Leave_Invoke.connect(boost::bind(&C::onTmm_Leave_Invoke, this, _1, _2, _3)));
    c.push_back(Msg::Tmm::Tmm_Kick_Invoke.connect(boost::bind(&C::onTmm_Kick_Invoke, this, _1, _2, _3, _4)));
    c.push_back(Msg::Tmm::Tmm_PlayerReadyStatus_Invoke.connect(
        boost::bind(&C::onTmm_PlayerReadyStatus_Invoke, this, _1, _2, _3, _4)));
    c.push_back(Msg::Tmm::Tmm_PlayerLoadingStatus_Invoke.connect(
        boost::bind(&C::onTmm_PlayerLoadingStatus_Invoke, this, _1, _2, _3, _4)));
    c.push_back(Msg::Tmm::Tmm_LeaveQueue_Invoke.connect(boost::bind(&C::onTmm_LeaveQueue_Invoke, this, _1, _2, _3)));
    c.push_back(Msg::Tmm::Tmm_JoinQueue_Invoke.connect(boost::bind(&C::onTmm_JoinQueue_Invoke, this, _1, _2, _3)));
    c.push_back(Msg::Tmm::Tmm_SetBot_Invoke.connect(boost::bind(&C::onTmm_SetBot_Invoke, this, _1, _2, _3, _4)));
    c.push_back(Msg::Tmm::Tmm_SwapGroup_Invoke.connect(boost::bind(&C::onTmm_SwapGroup_Invoke, this, _1, _2, _3)));
    c.push_back(Msg::Tmm::Tmm_Rematch.connect(boost::bind(&C::onTmm_Rematch, this)));
    c.push_back(Msg::Tmm::NotifyGameOptionsChanged.connect(boost::bind(&C::onNotifyGameOptionsChanged, this, _1)));
    c.push_back(Msg::Tmm::NotifySwapGroupType.connect(boost::bind(&C::onNotifySwapGroupType, this, _1)));

    c.push_back(Msg::HeroPick::LobbyHero_Select_Invoke.connect(
        boost::bind(&C::onLobbyHero_Select_Invoke, this, _1, _2, _3, _4, _5)));
    c.push_back(Msg::HeroPick::LobbyHero_SetReady_Invoke.connect(
        boost::bind(&C::onLobbyHero_SetReady_Invoke, this, _1, _2, _3)));

    c.push_back(Msg::PublicRoom::Uilogic2ServerCreateGameRoom.connect(
        boost::bind(&C::onUilogic2ServerCreateGameRoom, this, _1, _2, _3, _4)));
    c.push_back(Msg::PublicRoom::Uilogic2ServerInvitationRejecter.connect(
        boost::bind(&C::onUilogic2ServerInvitationRejecter, this, _1, _2, _3, _4)));
    c.push_back(Msg::PublicRoom::Uilogic2ServerInvitationAccepter.connect(
        boost::bind(&C::onUilogic2ServerInvitationAccepter, this, _1, _2, _3, _4)));
    c.push_back(Msg::PublicRoom::Uilogic2ServerInvitePlayer.connect(
        boost::bind(&C::onUilogic2ServerInvitePlayer, this, _1, _2, _3, _4)));
    c.push_back(Msg::PublicRoom::Uilogic2ServerPlayerQuit.connect(
        boost::bind(&C::onUilogic2ServerPlayerQuit, this, _1, _2, _3, _4)));
    c.push_back(Msg::PublicRoom::Uilogic2ServerKickPlayer.connect(
        boost::bind(&C::onUilogic2ServerKickPlayer, this, _1, _2, _3, _4)));
    c.push_back(Msg::PublicRoom::Uilogic2ServerChangeSlot.connect(
        boost::bind(&C::onUilogic2ServerChangeSlot, this, _1, _2, _3, _4)));
    // ClientsReady has no method of its own: it runs the handler of LobbyHero_SetReady_Invoke, so
    // a change to that handler affects both signals.
    c.push_back(Msg::PublicRoom::Uilogic2ServerClientsReady.connect(
        boost::bind(&C::onLobbyHero_SetReady_Invoke, this, _1, _2, _3)));
    c.push_back(Msg::PublicRoom::Uilogic2ServerLeftGameRoom.connect(
        boost::bind(&C::onUilogic2ServerLeftGameRoom, this, _1, _2, _3)));
    c.push_back(Msg::PublicRoom::Uilogic2ServerReturnGameRoom.connect(
        boost::bind(&C::onUilogic2ServerReturnGameRoom, this, _1, _2, _3)));
    c.push_back(Msg::PublicRoom::Uilogic2ServerRequestRoomList.connect(
        boost::bind(&C::onUilogic2ServerRequestRoomList, this, _1, _2, _3, _4)));
    c.push_back(Msg::PublicRoom::Uilogic2ServerSearchRoom.connect(
        boost::bind(&C::onUilogic2ServerSearchRoom, this, _1, _2, _3, _4)));

    c.push_back(Msg::StoreRequest::NotifyChatServerBoughtAvatar.connect(
        boost::bind(&C::onNotifyChatServerBoughtAvatar, this)));

    // Each plain connection becomes a scoped one, built in place. From here on emptying wiring_
    // unbinds them all, and its not being empty tells init that this object is already wired.
    for (size_t i = 0; i < c.size(); ++i)
        wiring_.emplace_back(c[i]);
}

// For commands without a body, such as 0x2A01 for the pong. It does not hop, so the caller must
// have done so before.
void TzChatConnImp::sendEmpty(unsigned short command)
{
    CDataStreamPacket packet(command);
    send(packet);
}

void TzChatConnImp::sendText(unsigned short command, const std::string& text)
{
    CDataStreamPacket packet(command);
    packet.appendText(text);
    send(packet);
}

void TzChatConnImp::sendChatServerReConnectRequest(std::string file, int line, std::string function)
{
    // The hop stands first because everything after it touches the connection and belongs on the
    // message thread. It is given the method, this and the parameters in order, so a parameter
    // added to the method must be added here too.
    VKNET_HOP(&TzChatConnImp::sendChatServerReConnectRequest, this, file, line, function);
    CTcpConn::close();
    VkNet& net = *SingletonT<VkNet>::getInstance();
    const boost::shared_ptr<std::string> address = net.chatServerAddress_;
    const boost::shared_ptr<std::string> port = net.chatServerPort_;
    // boost::atomic_load is meant for a shared_ptr that another thread may replace; code that
    // replaces it must use the matching atomic store. The local copy keeps the string alive for
    // this method.
    const boost::shared_ptr<std::string> cookie = boost::atomic_load(&net.loginCookie_);
    const boost::shared_ptr<std::string> ip = net.clientIp_;
    const boost::shared_ptr<std::string> hash = net.authHash_;
    // Null pointers are replaced before use: a missing address becomes an empty text and a missing
    // port "0". A port text of "9000" becomes the number 9000.
    connectTo(address ? *address : std::string(),
              static_cast<unsigned short>(std::atol(port ? port->c_str() : "0")));
    ChatServerLoginInfo info;
    // The id is held as text and goes out as a number: "1234" becomes 1234, and text that does not
    // begin with a number becomes 0.
    info.accountId = static_cast<uint32_t>(std::atol(VkNet::getChatStateAccountId().c_str()));
    info.cookie = cookie ? *cookie : std::string();
    info.ip = ip ? *ip : std::string();
    info.authHash = hash ? *hash : std::string();
    sendChatServerConnectRequest(info, kSourcePath, __LINE__, "connection::TzChatConnImp::sendChatServerReConnectRequest");
}

// Builds the login packet. The values go in without names, so the order and width of the appends
// are the format, and a field left out or moved would shift those after it. wire does not bind
// this method; the reconnect above calls it directly.
void TzChatConnImp::sendChatServerConnectRequest(ChatServerLoginInfo info, std::string file, int line,
                                                 std::string function)
{
    VKNET_HOP(&TzChatConnImp::sendChatServerConnectRequest, this, info, file, line, function);
    CDataStreamPacket packet(0x0C00);
    packet.appendU32(info.accountId).appendText(info.cookie).appendText(info.ip).appendText(info.authHash);
    packet.appendU32(50);
    packet.appendU8(0).appendU8(0).appendU8(0).appendU8(0);
    packet.appendText(std::string());
    packet.appendU32(config::GameConfig::getInstance().getGameVersionDigi());
    packet.appendU8(0).appendU8(0);
    // The setting is wide text, converted to UTF-8 for the packet and added as two separate
    // fields.
    const std::wstring language = config::CommonConfig::getInstance().getGameDefLang();
    packet.appendText(wideToUtf8(language));
    packet.appendText(wideToUtf8(language));
    send(packet);
}

void TzChatConnImp::onChat_Pong_Invoke(std::string file, int line, std::string function)
{
    VKNET_HOP(&TzChatConnImp::onChat_Pong_Invoke, this, file, line, function);
    sendEmpty(0x2A01);
}

void TzChatConnImp::onChatBuddy_Add_Invoke(std::string name, std::string file, int line, std::string function)
{
    VKNET_HOP(&TzChatConnImp::onChatBuddy_Add_Invoke, this, name, file, line, function);
    sendText(0x000D, name);
}

// The master server's confirmation arrives on the HTTP thread; the notice hops like every
// other request so that only the message thread sends.
void TzChatConnImp::onChatRemoveBuddy_Response_Notify(std::string accountId, std::string file, int line,
                                                      std::string function)
{
    VKNET_HOP(&TzChatConnImp::onChatRemoveBuddy_Response_Notify, this, accountId, file, line, function);
    CDataStreamPacket packet(0x000E);
    packet.appendU32(static_cast<uint32_t>(std::atol(accountId.c_str())));
    send(packet);
}

// Called with an account id although the packet carries a name, so the name is looked up in the
// lobby state, after the hop.
void TzChatConnImp::onChatBuddy_Approve_Invoke(std::string accountId, std::string file, int line, std::string function)
{
    VKNET_HOP(&TzChatConnImp::onChatBuddy_Approve_Invoke, this, accountId, file, line, function);
    // An id the lobby state does not know has no name to send; the approval is dropped without
    // telling the caller.
    if (!state::hasUser(accountId))
        return;
    sendText(0x00B3, state::nameById(accountId));
}

// Sends at most three look-ups in ten seconds and silently drops the rest. With 100, 103 and 105
// stored, a call at 108 compares with 100, gets 8, which is below 10, and sends nothing; a call at
// 110 gets 10 and goes out.
void TzChatConnImp::onChatUserInfo_Get_Invoke(std::string name, std::string file, int line, std::string function)
{
    VKNET_HOP(&TzChatConnImp::onChatUserInfo_Get_Invoke, this, name, file, line, function);
    const uint32_t now = static_cast<uint32_t>(clock_());
    // A reference to a list in the lobby state, not a member, so the times outlive this object.
    std::deque<uint32_t>& times = state::userInfoLookupTimes();
    // The size test must stand first: with fewer than three entries, size() - 3 would wrap round
    // to a huge index. The difference is read as signed, so a clock set back, such as 95 against
    // 100, gives -5 and counts as inside the window.
    if (times.size() >= static_cast<size_t>(kLookupsPerWindow) &&
        static_cast<int32_t>(now - times[times.size() - kLookupsPerWindow]) < kLookupWindowSeconds)
        return;
    // Only look-ups that pass the test are recorded, so repeated refused tries do not prolong the
    // wait.
    times.push_back(now);
    // One entry is added per call, so removing one is enough to hold the list at five. The test
    // needs the last three; keeping fewer than that would switch the limit off.
    if (times.size() > 5)
        times.pop_front();
    sendText(0x002A, name);
}

void TzChatConnImp::onChat_GetLastKnownServer_Invoke(std::string file, int line, std::string function)
{
    VKNET_HOP(&TzChatConnImp::onChat_GetLastKnownServer_Invoke, this, file, line, function);
    sendEmpty(0x000A);
}

void TzChatConnImp::sendChannelChatMsgRequest(std::string text, boost::function<void()> onRefused, std::string file,
                                              int line, std::string function)
{
    VKNET_HOP(&TzChatConnImp::sendChannelChatMsgRequest, this, text, onRefused, file, line, function);
    // Read after the hop, so it is the channel at the time of sending, not at the time of the
    // request.
    const uint32_t channel = state::channelId();
    const int next = floodCounter_ + 1;
    // With the counter at 4, next is 5 and the message goes out; with it at 5, next is 6, the
    // message is refused and the counter stays at 5.
    if (next > kFloodLimit)
    {
        // The callback may be empty, and calling an empty boost::function throws. It runs on the
        // message thread, not on the requester's.
        if (onRefused)
            onRefused();
        return;
    }
    floodCounter_ = next;
    CDataStreamPacket packet(0x0003);
    packet.appendText(text).appendU32(channel);
    send(packet);

    // The user's own message is announced from here, with the user's account id as sender and the
    // same channel value as in the packet. A refused message does not get this far.
    Data::Protocol::CHAT_CMD_CHANNEL_MSG_Packet echo;
    echo.senderId = static_cast<uint32_t>(std::atol(VkNet::getChatStateAccountId().c_str()));
    echo.channelId = channel;
    echo.text = text;
    Msg::Channel::Channel_Msg_Notify(echo, kSourcePath, __LINE__, "connection::TzChatConnImp::sendChannelChatMsgRequest");
}

void TzChatConnImp::onChatJoining_SetStatus_Invoke(std::string text, std::string file, int line, std::string function)
{
    VKNET_HOP(&TzChatConnImp::onChatJoining_SetStatus_Invoke, this, text, file, line, function);
    sendText(0x000F, text);
}

void TzChatConnImp::onChatLeft_SetStatus_Invoke(std::string file, int line, std::string function)
{
    VKNET_HOP(&TzChatConnImp::onChatLeft_SetStatus_Invoke, this, file, line, function);
    sendEmpty(0x0011);
}

void TzChatConnImp::onChatJoined_SetStatus_Invoke(std::string text, uint32_t value, bool flag, std::string file,
                                                  int line, std::string function)
{
    VKNET_HOP(&TzChatConnImp::onChatJoined_SetStatus_Invoke, this, text, value, flag, file, line, function);
    CDataStreamPacket packet(0x0010);
    // The flag takes a whole byte, 1 or 0, after the text and the 32-bit value.
    packet.appendText(text).appendU32(value).appendU8(flag ? 1 : 0);
    send(packet);
}

void TzChatConnImp::onChat_Whisper_Invoke(std::string target, std::string message, std::string file, int line,
                                          std::string function)
{
    VKNET_HOP(&TzChatConnImp::onChat_Whisper_Invoke, this, target, message, file, line, function);
    CDataStreamPacket packet(0x0008);
    // Target first, then message: both are strings, so swapping them would still compile and send.
    packet.appendText(target).appendText(message);
    send(packet);
}

void TzChatConnImp::onChatMode_Set_Invoke(uint8_t mode, std::string text, std::string file, int line,
                                          std::string function)
{
    VKNET_HOP(&TzChatConnImp::onChatMode_Set_Invoke, this, mode, text, file, line, function);
    CDataStreamPacket packet(0x0066);
    packet.appendU8(mode).appendText(text);
    send(packet);
}

void TzChatConnImp::onChatUserStatus_Get_Invoke(std::string name, std::string file, int line, std::string function)
{
    VKNET_HOP(&TzChatConnImp::onChatUserStatus_Get_Invoke, this, name, file, line, function);
    sendText(0x0C05, name);
}

void TzChatConnImp::onToServerQuitReconnect()
{
    VKNET_HOP(&TzChatConnImp::onToServerQuitReconnect, this);
    sendEmpty(0x0C1C);
}

void TzChatConnImp::onNotifyChatServerBoughtAvatar()
{
    VKNET_HOP(&TzChatConnImp::onNotifyChatServerBoughtAvatar, this);
    sendEmpty(0x0C09);
}

void TzChatConnImp::onChatCompanionList_Get_Invoke(std::string file, int line, std::string function)
{
    VKNET_HOP(&TzChatConnImp::onChatCompanionList_Get_Invoke, this, file, line, function);
    sendEmpty(0x0C1D);
}

void TzChatConnImp::onChatLiveBroadcastList_Get_Invoke()
{
    VKNET_HOP(&TzChatConnImp::onChatLiveBroadcastList_Get_Invoke, this);
    sendEmpty(0x0C21);
}

void TzChatConnImp::onChatPraiseSignal(int a, int b, int c)
{
    VKNET_HOP(&TzChatConnImp::onChatPraiseSignal, this, a, b, c);
    // Checked while still signed, because -1 cast to uint32_t would go out as 4294967295. One
    // value at or below zero drops the whole signal: 5, 0, 2 sends nothing.
    if (a <= 0 || b <= 0 || c <= 0)
        return;
    CDataStreamPacket packet(0x0C1E);
    packet.appendU32(static_cast<uint32_t>(a)).appendU32(static_cast<uint32_t>(b)).appendU32(static_cast<uint32_t>(c));
    send(packet);
}

void TzChatConnImp::onChatReport_Invoke(uint32_t a, uint32_t b, uint32_t c, uint32_t d, std::string text,
                                        std::string file, int line, std::string function)
{
    VKNET_HOP(&TzChatConnImp::onChatReport_Invoke, this, a, b, c, d, text, file, line, function);
    CDataStreamPacket packet(0x0C1F);
    // The four numbers and the text go out as given; unlike the praise signal, zeros are accepted.
    packet.appendU32(a).appendU32(b).appendU32(c).appendU32(d).appendText(text);
    send(packet);
}

void TzChatConnImp::onRequestChatChangeMessager(uint32_t itemId)
{
    VKNET_HOP(&TzChatConnImp::onRequestChatChangeMessager, this, itemId);
    CDataStreamPacket packet(0x0C22);
    packet.appendU32(itemId);
    send(packet);
}

} // namespace connection
