#include "process/publicroom/PublicRoomProcess.h"
#include "process/ProcessLocation.h"

#include "VkCore.h"

#include "Data/GameRoomNotification.h"
#include "Data/NET_CHAT_CL_GAME_LOBBY_INVITE_Packet.h"
#include "DataPool/LogicState.h"
#include "Msg/PublicRoom.h"
#include "SingletonT.h"

#include <boost/bind/bind.hpp>
#include <boost/make_shared.hpp>

#include <vector>

#define ROOM_HERE(fn) PROCESS_LOCATION("process\\publicroom\\PublicRoomProcess", "process::PublicRoomProcess::" fn)

#define ROOM_HOP(...)                                                                           \
    if (VkCore::hop(boost::bind(__VA_ARGS__)))                                                  \
    return

namespace process {

namespace {

void publicRoomProcessTrigger(int event, boost::shared_ptr<void> data = boost::shared_ptr<void>())
{
    SingletonT<VkCore>::getInstance()->triggerEvent(event, data);
}

typedef Msg::Signal<void(boost::shared_ptr<void>, VK_LOCATION_ARGS)> PacketSignal;

// Direct forwards run on the emitter's thread with the incoming location passed on.
boost::signals2::connection forward(PacketSignal& from, PacketSignal& to)
{
    return from.connect([&to](boost::shared_ptr<void> packet, const std::string& file, int line, const std::string& func) {
        to(packet, file, line, func);
    });
}

} // namespace

PublicRoomProcess::PublicRoomProcess()
{
    using boost::placeholders::_1;
    using boost::placeholders::_2;
    using boost::placeholders::_3;
    using boost::placeholders::_4;
    namespace R = Msg::PublicRoom;
    bus_ += R::Ui2UilogicCreateGameRoom.connect(boost::bind(&PublicRoomProcess::onUi2UilogicCreateGameRoom, this, _1, _2, _3, _4));
    bus_ += forward(R::Ui2UilogicKickPlayer, R::Uilogic2ServerKickPlayer);
    bus_ += R::Ui2UilogicPlayerQuit.connect(boost::bind(&PublicRoomProcess::onUi2UilogicPlayerQuit, this, _1, _2, _3, _4));
    bus_ += forward(R::Ui2UilogicChangeSlot, R::Uilogic2ServerChangeSlot);
    bus_ += forward(R::Ui2UilogicRequestRoomList, R::Uilogic2ServerRequestRoomList);
    bus_ += forward(R::Ui2UilogicJoinRoom, R::Uilogic2ServerInvitationAccepter);
    bus_ += forward(R::Ui2UilogicSearchRoom, R::Uilogic2ServerSearchRoom);
    bus_ += R::Server2UilogicCreateGameRoom.connect(
        boost::bind(&PublicRoomProcess::onServer2UilogicCreateGameRoom, this, _1, _2, _3, _4));
    bus_ += R::Server2UilogicReceiveInvitaion.connect(
        boost::bind(&PublicRoomProcess::onServer2UilogicReceiveInvitaion, this, _1, _2, _3, _4));
    bus_ += R::Server2UilogicIamKicked.connect(boost::bind(&PublicRoomProcess::onServer2UilogicIamKicked, this, _1, _2, _3, _4));
    bus_ += forward(R::Server2UilogicPlayerLeft, R::Uilogic2UiPlayerLeft);
    bus_ += forward(R::Server2UilogicRequestRoomList, R::Uilogic2UiRequestRoomList);
    bus_ += R::Ui2UilogicAcceptingInitvation.connect(
        boost::bind(&PublicRoomProcess::onUi2UilogicAcceptingInitvation, this, _1, _2, _3, _4));
    bus_ += R::Ui2UilogicClientsReady.connect(
        [](const std::string& file, int line, const std::string& func) { R::Uilogic2ServerClientsReady(file, line, func); });
    bus_ += R::Ui2UilogicLeftGameRoom.connect(boost::bind(&PublicRoomProcess::onUi2UilogicLeftGameRoom, this, _1, _2, _3));
    bus_ += R::Ui2UilogicReturnGameRoom.connect(boost::bind(&PublicRoomProcess::onUi2UilogicReturnGameRoom, this, _1, _2, _3));
    bus_ += R::Server2UilogicSpectatorReady.connect(
        boost::bind(&PublicRoomProcess::onServer2UilogicSpectatorReady, this, _1, _2, _3));
    bus_ += R::Ui2UilogicSpectatorQuit.connect(boost::bind(&PublicRoomProcess::onUi2UilogicSpectatorQuit, this, _1, _2, _3));
}

// ---- bus handlers ------------------------------------------------------------------------

void PublicRoomProcess::onUi2UilogicCreateGameRoom(boost::shared_ptr<void> packet, const std::string& file, int line,
                                                   const std::string& func)
{
    ROOM_HOP(&PublicRoomProcess::onUi2UilogicCreateGameRoom, this, packet, file, line, func);
    publicRoomProcessTrigger(Event_CreateGameRoom_INVOKE, packet);
}

void PublicRoomProcess::onUi2UilogicPlayerQuit(boost::shared_ptr<void> packet, const std::string& file, int line,
                                               const std::string& func)
{
    ROOM_HOP(&PublicRoomProcess::onUi2UilogicPlayerQuit, this, packet, file, line, func);
    publicRoomProcessTrigger(Event_LeaveGameRoom_INVOKE, packet);
}

void PublicRoomProcess::onServer2UilogicCreateGameRoom(boost::shared_ptr<void> packet, const std::string& file,
                                                       int line, const std::string& func)
{
    ROOM_HOP(&PublicRoomProcess::onServer2UilogicCreateGameRoom, this, packet, file, line, func);
    publicRoomProcessTrigger(Event_GameRoomCreated_NOTIFY, packet);
}

void PublicRoomProcess::onServer2UilogicReceiveInvitaion(boost::shared_ptr<void> packet, const std::string& file,
                                                         int line, const std::string& func)
{
    ROOM_HOP(&PublicRoomProcess::onServer2UilogicReceiveInvitaion, this, packet, file, line, func);
    publicRoomProcessTrigger(Event_RoomInvitation_NOTIFY, packet);
}

void PublicRoomProcess::onServer2UilogicIamKicked(boost::shared_ptr<void> packet, const std::string& file, int line,
                                                  const std::string& func)
{
    ROOM_HOP(&PublicRoomProcess::onServer2UilogicIamKicked, this, packet, file, line, func);
    publicRoomProcessTrigger(Event_RoomKicked_NOTIFY, packet);
}

void PublicRoomProcess::onUi2UilogicAcceptingInitvation(boost::shared_ptr<void> packet, const std::string& file,
                                                        int line, const std::string& func)
{
    ROOM_HOP(&PublicRoomProcess::onUi2UilogicAcceptingInitvation, this, packet, file, line, func);
    publicRoomProcessTrigger(Event_AcceptRoomInvitation_INVOKE, packet);
}

void PublicRoomProcess::onUi2UilogicLeftGameRoom(const std::string& file, int line, const std::string& func)
{
    ROOM_HOP(&PublicRoomProcess::onUi2UilogicLeftGameRoom, this, file, line, func);
    publicRoomProcessTrigger(Event_LeaveGameRoom_INVOKE);
}

void PublicRoomProcess::onUi2UilogicReturnGameRoom(const std::string& file, int line, const std::string& func)
{
    ROOM_HOP(&PublicRoomProcess::onUi2UilogicReturnGameRoom, this, file, line, func);
    publicRoomProcessTrigger(Event_ReturnGameRoom_INVOKE);
}

void PublicRoomProcess::onServer2UilogicSpectatorReady(const std::string& file, int line, const std::string& func)
{
    ROOM_HOP(&PublicRoomProcess::onServer2UilogicSpectatorReady, this, file, line, func);
    publicRoomProcessTrigger(Event_SpectatorReady_NOTIFY);
}

void PublicRoomProcess::onUi2UilogicSpectatorQuit(const std::string& file, int line, const std::string& func)
{
    ROOM_HOP(&PublicRoomProcess::onUi2UilogicSpectatorQuit, this, file, line, func);
    publicRoomProcessTrigger(Event_SpectatorQuit_INVOKE);
}

// ---- state handlers ----------------------------------------------------------------------

void PublicRoomProcess::Uilogic2ServerCreateGameRoom(int, int, int, bool*, boost::shared_ptr<void> data)
{
    Msg::PublicRoom::Uilogic2ServerCreateGameRoom(data, ROOM_HERE("Uilogic2ServerCreateGameRoom"));
}

void PublicRoomProcess::Uilogic2UiShowRoomAsInviter(int, int, int, bool*, boost::shared_ptr<void> data)
{
    Msg::PublicRoom::Uilogic2UiCreateGameRoomAsInviter(data, ROOM_HERE("Uilogic2UiShowRoomAsInviter"));
}

void PublicRoomProcess::Uilogic2UiShowRoomAsInvitee(int, int, int, bool*, boost::shared_ptr<void> data)
{
    Msg::PublicRoom::Uilogic2UiCreateGameRoomAsInvitee(data, ROOM_HERE("Uilogic2UiShowRoomAsInvitee"));
}

void PublicRoomProcess::Uilogic2UiReturnGameRoom(int stage, int event, int nextStage, bool* accept,
                                                 boost::shared_ptr<void> data)
{
    Msg::PublicRoom::Uilogic2UiShowAllTitles(ROOM_HERE("Uilogic2UiReturnGameRoom"));
    DataPool::LogicState::heropickingState_->setPickingActive(false);
    Uilogic2UiShowRoomAsInvitee(stage, event, nextStage, accept, data);
}

void PublicRoomProcess::Uilogic2UiPlayerJoined(int, int, int, bool*, boost::shared_ptr<void> data)
{
    Msg::PublicRoom::Uilogic2UiPlayerJoined(data, ROOM_HERE("Uilogic2UiPlayerJoined"));
}

void PublicRoomProcess::Uilogic2UiPlayerChangeSlot(int, int, int, bool*, boost::shared_ptr<void> data)
{
    Msg::PublicRoom::Uilogic2UiChangeSlot(data, ROOM_HERE("Uilogic2UiPlayerChangeSlot"));
}

void PublicRoomProcess::Uilogic2UiIamKicked(int, int, int, bool*, boost::shared_ptr<void> data)
{
    Msg::PublicRoom::Uilogic2UiIamKicked(data, ROOM_HERE("Uilogic2UiIamKicked"));
}

void PublicRoomProcess::Uilogic2ServerRequestQuit(int, int, int, bool*, boost::shared_ptr<void> data)
{
    // The quit request reads the packet; leaving without one only changes the stage.
    if (data)
        Msg::PublicRoom::Uilogic2ServerPlayerQuit(data, ROOM_HERE("Uilogic2ServerRequestQuit"));
}

void PublicRoomProcess::Uilogic2ServerNotifyLeftRoom(int, int, int, bool*, boost::shared_ptr<void>)
{
    Msg::PublicRoom::Uilogic2ServerLeftGameRoom(ROOM_HERE("Uilogic2ServerNotifyLeftRoom"));
}

void PublicRoomProcess::Uilogic2ServerNotifyReturnRoom(int, int, int, bool*, boost::shared_ptr<void>)
{
    Msg::PublicRoom::Uilogic2ServerReturnGameRoom(ROOM_HERE("Uilogic2ServerNotifyReturnRoom"));
}

void PublicRoomProcess::addRoomInvitation(const boost::shared_ptr<void>& data, bool enabled, const char* func, int line)
{
    const Data::Protocol::NET_CHAT_CL_GAME_LOBBY_INVITE_Packet* invite =
        static_cast<const Data::Protocol::NET_CHAT_CL_GAME_LOBBY_INVITE_Packet*>(data.get());
    if (!invite)
        return;
    const Data::ChatStructure& chat = *DataPool::LogicState::chatState_;
    if (enabled && chat.isBlocked(static_cast<int32_t>(invite->inviter.accountId)))
        return;
    boost::shared_ptr<Data::GameRoomNotification> note = boost::make_shared<Data::GameRoomNotification>(
        invite->roomText2, invite->inviter.name, chat.getSelfName(), invite->roomText1, enabled, invite->roomNumber);
    note->setClient(invite->inviter);
    DataPool::LogicState::notificationState_->addNotification("process\\publicroom\\PublicRoomProcess", line, func,
                                                              note);
}

void PublicRoomProcess::Uilogic2UiNotificationEnabled(int, int, int, bool*, boost::shared_ptr<void> data)
{
    addRoomInvitation(data, true, "process::PublicRoomProcess::Uilogic2UiNotificationEnabled", __LINE__);
}

void PublicRoomProcess::Uilogic2UiDisableNotification(int, int, int, bool*, boost::shared_ptr<void> data)
{
    addRoomInvitation(data, false, "process::PublicRoomProcess::Uilogic2UiDisableNotification", __LINE__);
}

void PublicRoomProcess::Uilogic2ServerSendInvitation(int, int, int, bool*, boost::shared_ptr<void> data)
{
    const std::vector<std::string>* names = static_cast<const std::vector<std::string>*>(data.get());
    if (!names || names->empty())
        return;
    // A room invitation goes to one player at a time.
    Msg::PublicRoom::Uilogic2ServerInvitePlayer(boost::make_shared<std::string>(names->front()),
                                                ROOM_HERE("Uilogic2ServerSendInvitation"));
}

void PublicRoomProcess::Uilogic2UiSpectatorReady(int, int, int, bool*, boost::shared_ptr<void>)
{
    Msg::PublicRoom::Uilogic2UiSpectatorReady(ROOM_HERE("Uilogic2UiSpectatorReady"));
}

void PublicRoomProcess::Uilogic2UiSpectatorQuit(int, int, int, bool*, boost::shared_ptr<void>)
{
    Msg::PublicRoom::Uilogic2UiSpectatorQuit(boost::shared_ptr<void>(), ROOM_HERE("Uilogic2UiSpectatorQuit"));
}

void PublicRoomProcess::Ui2UilogicSendAcceptance(int, int, int, bool*, boost::shared_ptr<void> data)
{
    Msg::PublicRoom::Uilogic2ServerInvitationAccepter(data, ROOM_HERE("Ui2UilogicSendAcceptance"));
}

void PublicRoomProcess::ignoreAcceptance(int, int, int, bool*, boost::shared_ptr<void>)
{
}

} // namespace process
