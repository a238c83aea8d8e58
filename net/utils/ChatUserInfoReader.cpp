#include "utils/ChatUserInfoReader.h"

#include <string>

namespace protocol {
namespace TzTcp {

namespace {

enum Presence : uint8_t { HasName = 1u << 0, HasExtra = 1u << 1, HasText1 = 1u << 2, HasGame = 1u << 3 };

const uint8_t kInGameStatus = 3; // statuses above this are in a game
const uint8_t kInMatchStatus = 5;

// A text past the end of the data leaves its target as it was.
void readText(CDataStreamReader& r, std::string& out)
{
    if (r.canRead(1))
        r.readString(out);
}

void readMatchDetails(CDataStreamReader& r, Data::Protocol::ChatMatchDetails& d)
{
    r.readUInt8(d.byte1);
    readText(r, d.text1);
    readText(r, d.text2);
    readText(r, d.text3);
    r.readUInt8(d.byte2);
    readText(r, d.text4);
    r.readBytes(d.bytes, int(sizeof d.bytes));
    r.readUInt16(d.value1);
    r.readUInt16(d.value2);
    r.readBytes(d.tail, int(sizeof d.tail));
}

// A membership level with its yearly marker: stored only when positive, the bonus added for
// a yearly membership. Missing bytes count as 0.
void readLevel(CDataStreamReader& r, uint8_t& target, unsigned yearlyBonus)
{
    int32_t level = 0;
    uint8_t marker = 0;
    r.readInt32(level);
    r.readUInt8(marker);
    if (level > 0)
        target = uint8_t(uint32_t(level) + ((marker & 1u) ? yearlyBonus : 0u)); // low 8 bits
}

} // namespace

void readChatUserInfo(CDataStreamReader& r, Data::Protocol::ChatClientInfo& info, bool extended)
{
    uint8_t presence = 0;
    r.readUInt8(presence);
    if (presence & HasName)
        readText(r, info.name);
    r.readUInt32(info.accountId);
    r.readUInt8(info.status);
    r.readUInt8(info.flags);
    if (presence & HasExtra) {
        r.readUInt32(info.extraId);
        readText(r, info.extraText);
    }
    if (presence & HasText1)
        readText(r, info.text1);
    readText(r, info.text2);
    readText(r, info.text3);
    r.readUInt8(info.byte1);
    if (presence & HasGame) {
        if (info.status > kInGameStatus)
            readText(r, info.statusText);
        if (info.status == kInMatchStatus) {
            readText(r, info.gameText);
            r.readUInt32(info.gameValue);
            r.readUInt8(info.detailsFlag);
            if (info.detailsFlag != 0)
                readMatchDetails(r, info.matchDetails);
        }
    }
    uint32_t netcafe = 0;
    r.readUInt32(netcafe);
    info.buddyEntry.flags[1] = uint8_t(netcafe & 0xffu);
    readLevel(r, info.buddyEntry.flags[0], 8);
    readLevel(r, info.buddyEntry.flags[2], 9);
    r.readUInt32(info.value1);
    if (extended) {
        r.readUInt32(info.value2);
        readText(r, info.text4);
    }
}

} // namespace TzTcp
} // namespace protocol
