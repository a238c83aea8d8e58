#include "logic/chat/matchmaking/P_net_chat_cl_tmm_group_update.h"

#include "Data/NET_CHAT_CL_TMM_GROUP_UPDATE_Packet.h"
#include "Msg/Tmm.h"
#include "logic/ProcessorSupport.h"
#include "logic/chat/ChatPayload.h"
#include "protocol/TzTcp/CPacketRouter.h"

namespace protocol {
namespace TzTcp {
namespace processors {

namespace {
const char* const kNetChatClTmmGroupUpdatePath = "logic\\TzChatConn\\matchmaking\\P_net_chat_cl_tmm_group_update";
const char* const
    kNetChatClTmmGroupUpdateFunction = "protocol::TzTcp::processors::P_net_chat_cl_tmm_group_update::processData";
const bool netChatClTmmGroupUpdateRegistered =
    CPacketRouter::instance().registerProcessor(0x0D03, &logic::processorInstance<P_net_chat_cl_tmm_group_update>());

const uint8_t kStatusOnly = 2; // the short form: members carry only their status bytes

// A membership level and its yearly marker: kept only when positive, the bonus added when yearly.
uint8_t membershipLevel(SequentialReader& reader, unsigned yearlyBonus)
{
    const int32_t level = reader.number<int32_t>();
    const uint8_t marker = reader.u8();
    if (level <= 0)
        return 0;
    return uint8_t(uint32_t(level) + ((marker & 1u) ? yearlyBonus : 0u)); // low 8 bits
}

void readProfile(SequentialReader& reader, Data::Protocol::TmmMemberProfile& profile)
{
    profile.profileByte = reader.u8();
    profile.profileText1 = reader.text();
    profile.profileText2 = reader.text();
    profile.profileText3 = reader.text();
    profile.profileByte2 = reader.u8();
    // Here the blue level comes before the VIP level, unlike in the chat user record.
    profile.netCafeLevel = uint8_t(reader.number<int32_t>() & 0xFF);
    profile.blueLevel = membershipLevel(reader, 9);
    profile.vipLevel = membershipLevel(reader, 8);
    profile.profileByte3 = reader.u8();
    profile.profileText4 = reader.text();
}
} // namespace

void P_net_chat_cl_tmm_group_update::processData(const char* data, int length, boost::shared_ptr<void>)
{
    boost::shared_ptr<Data::Protocol::NET_CHAT_CL_TMM_GROUP_UPDATE_Packet> update(
        new Data::Protocol::NET_CHAT_CL_TMM_GROUP_UPDATE_Packet);
    SequentialReader reader(data, length);
    update->updateType = reader.u8();
    update->subjectAccountId = reader.u32();
    update->memberCount = reader.u8();
    update->groupValue = reader.u16();
    update->creatorAccountId = reader.u32();
    update->groupByteA = reader.u8();
    update->mapKind = reader.u8();
    update->mapName = reader.text();
    update->gameModes = reader.text();
    update->regions = reader.text();
    for (uint8_t& option : update->optionBytes)
        option = reader.u8();
    update->groupText1 = reader.text();
    update->groupText2 = reader.text();
    update->groupByteC = reader.u8();
    update->groupKind = reader.u8();

    const bool full = update->updateType != kStatusOnly;
    // The count is one byte, so at most 255 entries whatever the payload holds.
    update->members.resize(update->memberCount);
    for (Data::Protocol::TmmGroupMember& member : update->members)
    {
        if (full)
        {
            member.accountId = reader.u32();
            member.nickname = reader.text();
            member.slot = reader.u8();
            member.value32 = reader.u32(); // the 32-bit value comes first on the wire
            member.value16 = reader.u16();
        }
        member.status1 = reader.u8();
        member.readyFlag = reader.u8();
        reader.u8(); // the third status byte is consumed and always stored as 0
        member.status3 = 0;
        if (full)
            readProfile(reader, member.profile);
    }
    if (full)
        for (uint8_t i = 0; i < update->memberCount; ++i)
            update->memberFlags.push_back(reader.u8() != 0);
    Msg::Tmm::Tmm_Update_Notify(update, kNetChatClTmmGroupUpdatePath, __LINE__, kNetChatClTmmGroupUpdateFunction);
}

} // namespace processors
} // namespace TzTcp
} // namespace protocol
