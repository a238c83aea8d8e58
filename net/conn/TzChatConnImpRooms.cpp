// Group, queue, hero-pick and custom-room requests of the chat connection.
#include "conn/TzChatConnImp.h"

#include <boost/bind/bind.hpp>
#include <log4cxx/logger.h>

#include "Data/GameOptions.h"
#include "Data/NET_CHAT_CL_GAME_LOBBY_ACCEPT_INVITE_Packet.h"
#include "Data/NET_CHAT_CL_GAME_LOBBY_CHANGE_SLOT_Packet.h"
#include "Data/NET_CHAT_CL_GAME_LOBBY_CREATE_Packet.h"
#include "Data/NET_CHAT_CL_GAME_LOBBY_KICK_Packet.h"
#include "Data/NET_CHAT_CL_GAME_LOBBY_PLAYER_LEFT_Packet.h"
#include "Data/NET_CHAT_CL_GAME_LOBBY_REJECT_INVITE_Packet.h"
#include "Data/NET_CHAT_CL_GAME_LOBBY_REQUEST_LIST_Packet.h"
#include "VkNet.h"
#include "protocol/TzTcp/CDataStreamPacket.h"

namespace connection {

using protocol::TzTcp::CDataStreamPacket;

namespace {

// The emitters always attach a record; an empty one is logged with its command and dropped.
template <class Record>
const Record* recordOf(const boost::shared_ptr<void>& record, unsigned short command)
{
    // A handler has to test the result before it reads a field, because a missing record comes
    // back as a null pointer. The command number serves the log line alone.
    if (!record)
    {
        // The logger is looked up on the first missing record and then kept, so requests that
        // carry their record do not pay for the lookup.
        static const log4cxx::LoggerPtr logger = log4cxx::Logger::getLogger("TzChatConnImp");
        LOG4CXX_WARN(logger, "request without its record dropped, command " << command);
    }
    // The pointer has lost its type, so this cast cannot be checked: Record has to be the type the
    // emitter put in. The result owns nothing and stays valid while the handler still holds its
    // record parameter.
    return static_cast<const Record*>(record.get());
}

} // namespace

// The parameters are taken by value, so the handler works on its own copies after a change of
// thread. The values file, line and function are passed to the hop alone; none of them goes into
// the packet.
void TzChatConnImp::onTmm_Create_Invoke(Data::Protocol::NET_CHAT_CL_TMM_GROUP_CREATE_Packet p, std::string file,
                                        int line, std::string function)
{
    // The hop stands before the packet is built, so what follows it belongs to the message thread.
    // It is given the method and its parameters in their declared order; a parameter added to the
    // signature has to be added here too.
    VKNET_HOP(&TzChatConnImp::onTmm_Create_Invoke, this, p, file, line, function);
    CDataStreamPacket packet(0x0C0A);
    packet.appendText(p.text1).appendU8(p.byte1).appendU8(p.byte2).appendText(p.text2).appendText(p.text3);
    // The order of the append calls is the layout of the body, and the field numbers do not give
    // it: after text4 come byte4, byte5, byte3 and byte6. Sorting them by number would put byte3
    // in the place of byte4.
    packet.appendText(p.text4).appendU8(p.byte4).appendU8(p.byte5).appendU8(p.byte3).appendU8(p.byte6);
    send(packet);
}

void TzChatConnImp::onTmm_Invite_Invoke(std::string name, std::string file, int line, std::string function)
{
    VKNET_HOP(&TzChatConnImp::onTmm_Invite_Invoke, this, name, file, line, function);
    // A body of one text needs no packet built here: sendText takes the command and the text. The
    // rejection below differs by its command alone, 0x0C0F instead of 0x0C0D.
    sendText(0x0C0D, name);
}

void TzChatConnImp::onTmm_Reject_Invoke(std::string name, std::string file, int line, std::string function)
{
    VKNET_HOP(&TzChatConnImp::onTmm_Reject_Invoke, this, name, file, line, function);
    sendText(0x0C0F, name);
}

void TzChatConnImp::onTmm_Join_Invoke(std::string first, std::string second, std::string file, int line,
                                      std::string function)
{
    VKNET_HOP(&TzChatConnImp::onTmm_Join_Invoke, this, first, second, file, line, function);
    CDataStreamPacket packet(0x0C0B);
    // Both values are plain strings, so the compiler does not notice if they are exchanged; first
    // has to go out before second.
    packet.appendText(first).appendText(second);
    send(packet);
}

void TzChatConnImp::onTmm_Leave_Invoke(std::string file, int line, std::string function)
{
    VKNET_HOP(&TzChatConnImp::onTmm_Leave_Invoke, this, file, line, function);
    // Leaving carries no data, so the command is the whole request. The queue, swap, rematch and
    // hero-ready requests further down work the same way.
    sendEmpty(0x0C0C);
}

void TzChatConnImp::onTmm_Kick_Invoke(uint8_t slot, std::string file, int line, std::string function)
{
    VKNET_HOP(&TzChatConnImp::onTmm_Kick_Invoke, this, slot, file, line, function);
    CDataStreamPacket packet(0x0D00);
    packet.appendU8(slot);
    send(packet);
}

void TzChatConnImp::onTmm_PlayerReadyStatus_Invoke(bool ready, std::string file, int line, std::string function)
{
    VKNET_HOP(&TzChatConnImp::onTmm_PlayerReadyStatus_Invoke, this, ready, file, line, function);
    CDataStreamPacket packet(0x0D05);
    // The flag travels as a full byte: true goes out as 1, false as 0.
    packet.appendU8(ready ? 1 : 0);
    send(packet);
}

void TzChatConnImp::onTmm_PlayerLoadingStatus_Invoke(uint8_t status, std::string file, int line, std::string function)
{
    VKNET_HOP(&TzChatConnImp::onTmm_PlayerLoadingStatus_Invoke, this, status, file, line, function);
    CDataStreamPacket packet(0x0D04);
    packet.appendU8(status);
    send(packet);
}

void TzChatConnImp::onTmm_JoinQueue_Invoke(std::string file, int line, std::string function)
{
    VKNET_HOP(&TzChatConnImp::onTmm_JoinQueue_Invoke, this, file, line, function);
    sendEmpty(0x0D01);
}

void TzChatConnImp::onTmm_LeaveQueue_Invoke(std::string file, int line, std::string function)
{
    VKNET_HOP(&TzChatConnImp::onTmm_LeaveQueue_Invoke, this, file, line, function);
    sendEmpty(0x0D02);
}

void TzChatConnImp::onTmm_SetBot_Invoke(Data::Protocol::NET_CHAT_CL_TMM_BOT_GROUP_UPDATE_Packet p, std::string file,
                                        int line, std::string function)
{
    VKNET_HOP(&TzChatConnImp::onTmm_SetBot_Invoke, this, p, file, line, function);
    CDataStreamPacket packet(0x0E07);
    packet.appendU8(p.byte1).appendU8(p.byte2).appendText(p.text1);
    send(packet);
}

void TzChatConnImp::onTmm_SwapGroup_Invoke(std::string file, int line, std::string function)
{
    VKNET_HOP(&TzChatConnImp::onTmm_SwapGroup_Invoke, this, file, line, function);
    sendEmpty(0x0E06);
}

// Sends the same request as onTmm_SwapGroup_Invoke, but is reached by a notification that brings a
// record. The record passes through the hop and is not read, so a null one does not stop the
// request.
void TzChatConnImp::onNotifySwapGroupType(boost::shared_ptr<void> record)
{
    VKNET_HOP(&TzChatConnImp::onNotifySwapGroupType, this, record);
    sendEmpty(0x0E06);
}

void TzChatConnImp::onTmm_Rematch()
{
    VKNET_HOP(&TzChatConnImp::onTmm_Rematch, this);
    sendEmpty(0x0C20);
}

void TzChatConnImp::onNotifyGameOptionsChanged(boost::shared_ptr<void> record)
{
    VKNET_HOP(&TzChatConnImp::onNotifyGameOptionsChanged, this, record);
    // The command is given here for the log and again for the packet below. The two have to stay
    // equal, or a dropped request is logged under another command.
    const Data::GameOptions* o = recordOf<Data::GameOptions>(record, 0x0D08);
    if (!o)
        return;
    CDataStreamPacket packet(0x0D08);
    packet.appendU8(o->mapId).appendText(o->mapName).appendText(o->modes).appendText(o->regions);
    packet.appendU8(o->option1).appendU8(o->option2).appendU8(o->aiDifficulty).appendU8(o->option4);
    send(packet);
}

void TzChatConnImp::onLobbyHero_Select_Invoke(std::string key, int value, std::string file, int line,
                                              std::string function)
{
    VKNET_HOP(&TzChatConnImp::onLobbyHero_Select_Invoke, this, key, value, file, line, function);
    CDataStreamPacket packet(0x0C10);
    // One byte is sent, so the mask keeps the low eight bits: 3 stays 3, 300 becomes 300 - 256 =
    // 44, and -1 becomes 255.
    packet.appendText(key).appendU8(static_cast<uint8_t>(value & 0xFF));
    send(packet);
}

void TzChatConnImp::onLobbyHero_SetReady_Invoke(std::string file, int line, std::string function)
{
    VKNET_HOP(&TzChatConnImp::onLobbyHero_SetReady_Invoke, this, file, line, function);
    sendEmpty(0x0C11);
}

void TzChatConnImp::onUilogic2ServerCreateGameRoom(boost::shared_ptr<void> record, std::string file, int line,
                                                   std::string function)
{
    VKNET_HOP(&TzChatConnImp::onUilogic2ServerCreateGameRoom, this, record, file, line, function);
    const Data::Protocol::NET_CHAT_CL_GAME_LOBBY_CREATE_Packet* r =
        recordOf<Data::Protocol::NET_CHAT_CL_GAME_LOBBY_CREATE_Packet>(record, 0x0C12);
    if (!r)
        return;
    CDataStreamPacket packet(0x0C12);
    packet.appendText(r->gameVersion).appendText(r->name).appendText(r->password);
    packet.appendU8(r->roomKind).appendU8(r->roomOption).appendU8(r->mapId);
    packet.appendText(r->mapKey).appendText(r->modeCode).appendText(r->optionCode);
    // These four go out as flag5, flag3, flag4, flag6, not by number. The two 32-bit values close
    // the body, and reserved is sent with whatever the record holds.
    packet.appendU8(r->flag5).appendU8(r->flag3).appendU8(r->flag4).appendU8(r->flag6);
    packet.appendU32(r->spectatorCapacity).appendU32(r->reserved);
    send(packet);
}

void TzChatConnImp::onUilogic2ServerInvitationAccepter(boost::shared_ptr<void> record, std::string file, int line,
                                                       std::string function)
{
    VKNET_HOP(&TzChatConnImp::onUilogic2ServerInvitationAccepter, this, record, file, line, function);
    const Data::Protocol::NET_CHAT_CL_GAME_LOBBY_ACCEPT_INVITE_Packet* r =
        recordOf<Data::Protocol::NET_CHAT_CL_GAME_LOBBY_ACCEPT_INVITE_Packet>(record, 0x0C16);
    if (!r)
        return;
    CDataStreamPacket packet(0x0C16);
    // The body starts with version and room name like the one that creates a room, but here the
    // 32-bit room id stands between the name and the password.
    packet.appendText(r->gameVersion).appendText(r->roomName).appendU32(r->roomId).appendText(r->password);
    send(packet);
}

void TzChatConnImp::onUilogic2ServerInvitationRejecter(boost::shared_ptr<void> record, std::string file, int line,
                                                       std::string function)
{
    VKNET_HOP(&TzChatConnImp::onUilogic2ServerInvitationRejecter, this, record, file, line, function);
    const Data::Protocol::NET_CHAT_CL_GAME_LOBBY_REJECT_INVITE_Packet* r =
        recordOf<Data::Protocol::NET_CHAT_CL_GAME_LOBBY_REJECT_INVITE_Packet>(record, 0x0C15);
    if (!r)
        return;
    CDataStreamPacket packet(0x0C15);
    packet.appendText(r->text1).appendText(r->text2).appendU32(r->number1);
    send(packet);
}

void TzChatConnImp::onUilogic2ServerKickPlayer(boost::shared_ptr<void> record, std::string file, int line,
                                               std::string function)
{
    VKNET_HOP(&TzChatConnImp::onUilogic2ServerKickPlayer, this, record, file, line, function);
    const Data::Protocol::NET_CHAT_CL_GAME_LOBBY_KICK_Packet* r =
        recordOf<Data::Protocol::NET_CHAT_CL_GAME_LOBBY_KICK_Packet>(record, 0x0C17);
    if (!r)
        return;
    CDataStreamPacket packet(0x0C17);
    // Both are single bytes, so an exchange would not change the size of the packet: team 1, slot
    // 3 goes out as 1, 3. The slot change uses the same body under 0x0C18.
    packet.appendU8(r->team).appendU8(r->slot);
    send(packet);
}

void TzChatConnImp::onUilogic2ServerInvitePlayer(boost::shared_ptr<void> record, std::string file, int line,
                                                 std::string function)
{
    VKNET_HOP(&TzChatConnImp::onUilogic2ServerInvitePlayer, this, record, file, line, function);
    // This record is a plain std::string and not one of the packet structures; the emitter has to
    // attach exactly that type.
    const std::string* name = recordOf<std::string>(record, 0x0C14);
    if (!name)
        return;
    sendText(0x0C14, *name);
}

void TzChatConnImp::onUilogic2ServerPlayerQuit(boost::shared_ptr<void> record, std::string file, int line,
                                               std::string function)
{
    VKNET_HOP(&TzChatConnImp::onUilogic2ServerPlayerQuit, this, record, file, line, function);
    const Data::Protocol::NET_CHAT_CL_GAME_LOBBY_PLAYER_LEFT_Packet* r =
        recordOf<Data::Protocol::NET_CHAT_CL_GAME_LOBBY_PLAYER_LEFT_Packet>(record, 0x1C0D);
    if (!r)
        return;
    CDataStreamPacket packet(0x1C0D);
    // The nickname comes before team and slot. The command 0x1C0D is also used by
    // onUilogic2ServerLeftGameRoom, which gives it no data.
    packet.appendText(r->nickname).appendU8(r->team).appendU8(r->slot);
    send(packet);
}

void TzChatConnImp::onUilogic2ServerChangeSlot(boost::shared_ptr<void> record, std::string file, int line,
                                               std::string function)
{
    VKNET_HOP(&TzChatConnImp::onUilogic2ServerChangeSlot, this, record, file, line, function);
    const Data::Protocol::NET_CHAT_CL_GAME_LOBBY_CHANGE_SLOT_Packet* r =
        recordOf<Data::Protocol::NET_CHAT_CL_GAME_LOBBY_CHANGE_SLOT_Packet>(record, 0x0C18);
    if (!r)
        return;
    CDataStreamPacket packet(0x0C18);
    packet.appendU8(r->team).appendU8(r->slot);
    send(packet);
}

void TzChatConnImp::onUilogic2ServerLeftGameRoom(std::string file, int line, std::string function)
{
    VKNET_HOP(&TzChatConnImp::onUilogic2ServerLeftGameRoom, this, file, line, function);
    sendEmpty(0x1C0D);
}

void TzChatConnImp::onUilogic2ServerReturnGameRoom(std::string file, int line, std::string function)
{
    VKNET_HOP(&TzChatConnImp::onUilogic2ServerReturnGameRoom, this, file, line, function);
    sendEmpty(0x0C1A);
}

void TzChatConnImp::onUilogic2ServerRequestRoomList(boost::shared_ptr<void> record, std::string file, int line,
                                                    std::string function)
{
    VKNET_HOP(&TzChatConnImp::onUilogic2ServerRequestRoomList, this, record, file, line, function);
    const Data::Protocol::NET_CHAT_CL_GAME_LOBBY_REQUEST_LIST_Packet* r =
        recordOf<Data::Protocol::NET_CHAT_CL_GAME_LOBBY_REQUEST_LIST_Packet>(record, 0x0C19);
    if (!r)
        return;
    CDataStreamPacket packet(0x0C19);
    // The packet takes an unsigned 32-bit value, so a negative start would wrap: -1 goes out as
    // 4294967295.
    packet.appendU32(static_cast<uint32_t>(r->startAfter));
    send(packet);
}

void TzChatConnImp::onUilogic2ServerSearchRoom(boost::shared_ptr<void> record, std::string file, int line,
                                               std::string function)
{
    VKNET_HOP(&TzChatConnImp::onUilogic2ServerSearchRoom, this, record, file, line, function);
    // As with the invitation, the record is the text itself. A null record ends the search unsent,
    // while a record holding an empty text passes the test and is sent.
    const std::string* text = recordOf<std::string>(record, 0x0C1B);
    if (!text)
        return;
    sendText(0x0C1B, *text);
}

} // namespace connection
