/*
 * Encodes chat user records byte by byte and checks what readChatUserInfo takes from them through
 * CDataStreamReader. The format has no field tags: a presence byte, the status and a details flag
 * decide which parts follow, so one misjudged part shifts everything after it. The tests therefore
 * check the final read position as well as the fields, and start from a record full of markers to
 * see which fields were left alone. Cut-off input and the stream reader's own rules are tested
 * last.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "utils/CDataStreamReader.h"
#include "utils/ChatUserInfoReader.h"

using Data::Protocol::ChatClientInfo;
using protocol::CDataStreamReader;
using protocol::TzTcp::readChatUserInfo;

namespace {

// Builds a payload by appending. Integers go out low byte first, so 0x1234 becomes 34 12, and
// texts end with a zero byte. Each call returns the object so that a record can be written as one
// chain.
struct Wire
{
    std::string bytes;
    Wire& u8(uint8_t v)
    {
        bytes += char(v);
        return *this;
    }
    Wire& u16(uint16_t v)
    {
        return u8(uint8_t(v)).u8(uint8_t(v >> 8));
    }
    Wire& u32(uint32_t v)
    {
        return u16(uint16_t(v)).u16(uint16_t(v >> 16));
    }
    Wire& text(const std::string& s)
    {
        bytes += s;
        bytes += '\0';
        return *this;
    }
};

// A record whose every field holds a marker, so untouched fields are visible.
ChatClientInfo marked()
{
    ChatClientInfo r;
    r.name = r.extraText = r.text1 = r.statusText = r.gameText = r.text4 = "old";
    r.extraId = r.gameValue = r.value2 = 0xdead;
    r.detailsFlag = 0xee;
    r.matchDetails.text1 = "old";
    // flags[1] gets no marker because the reader writes it even for an empty payload.
    r.buddyEntry.flags[0] = r.buddyEntry.flags[2] = 0x77;
    return r;
}

// Holds just the values that change the layout of a record; encode fills in fixed contents for the
// rest.
struct Entry
{
    // Bit 1 announces the name, 2 the extra id and text, 4 text1 and 8 the game part.
    uint8_t presence;
    uint8_t status;
    uint8_t detailsFlag;
    // Not signalled in the bytes: the caller has to tell the reader whether the trailing value and
    // text are there.
    bool extended;
};

// Writes the fields in the order the reader expects them, so a change to either side must be made
// in both.
std::string encode(const Entry& e)
{
    Wire w;
    w.u8(e.presence);
    if (e.presence & 1)
        w.text("Aria");
    w.u32(123456).u8(e.status).u8(0x42);
    if (e.presence & 2)
        w.u32(77).text("clan");
    if (e.presence & 4)
        w.text("t1");
    w.text("t2").text("icon").u8(9);
    // The game part depends on the status as well: above 3 it has a status text, and at exactly 5
    // the match follows with its details flag. With status 0 the bit adds no bytes at all.
    if (e.presence & 8) {
        if (e.status > 3)
            w.text("in game");
        if (e.status == 5) {
            w.text("match").u32(555).u8(e.detailsFlag);
            if (e.detailsFlag) {
                w.u8(1).text("d1").text("d2").text("d3").u8(2).text("d4");
                for (int i = 0; i < 9; ++i)
                    w.u8(uint8_t(10 + i));
                w.u16(0x1234).u16(0x5678);
                for (int i = 0; i < 4; ++i)
                    w.u8(uint8_t(20 + i));
            }
        }
    }
    // In order: the internet-cafe value, VIP level 3 with yearly marker 1, blue level 4 with
    // marker 0, and value1.
    w.u32(0x102).u32(3).u8(1).u32(4).u8(0).u32(0xabcdef);
    if (e.extended)
        w.u32(99).text("ext");
    return w.bytes;
}

TEST(ReadChatUserInfo, EveryPresenceCombination)
{
    // 16 presence values, 3 statuses, 2 details flags and 2 extended settings give 192 records.
    // The statuses stand for no text, text alone, and text with a match.
    for (int presence = 0; presence < 16; ++presence) {
        for (uint8_t status : {0, 4, 5}) {
            for (uint8_t details : {0, 1}) {
                for (bool extended : {false, true}) {
                    const Entry e{uint8_t(presence), status, details, extended};
                    // The four extra bytes stand for a following record, so reading too far shows
                    // up in the position.
                    const std::string wire = encode(e) + "NEXT";
                    CDataStreamReader r(wire.data(), int(wire.size()));
                    ChatClientInfo info = marked();
                    readChatUserInfo(r, info, extended);
                    SCOPED_TRACE(::testing::Message() << "presence " << presence << " status " << int(status)
                                                      << " details " << int(details) << " ext " << extended);
                    // The entry is consumed exactly; the next one starts right after it.
                    EXPECT_EQ(r.pos, int(wire.size()) - 4);
                    EXPECT_EQ(info.name, (presence & 1) ? "Aria" : "old");
                    EXPECT_EQ(info.accountId, 123456u);
                    EXPECT_EQ(info.status, status);
                    EXPECT_EQ(info.flags, 0x42);
                    EXPECT_EQ(info.extraId, (presence & 2) ? 77u : 0xdeadu);
                    EXPECT_EQ(info.extraText, (presence & 2) ? "clan" : "old");
                    EXPECT_EQ(info.text1, (presence & 4) ? "t1" : "old");
                    EXPECT_EQ(info.text2, "t2");
                    EXPECT_EQ(info.text3, "icon");
                    EXPECT_EQ(info.byte1, 9);
                    const bool game = presence & 8;
                    EXPECT_EQ(info.statusText, game && status > 3 ? "in game" : "old");
                    const bool match = game && status == 5;
                    EXPECT_EQ(info.gameText, match ? "match" : "old");
                    EXPECT_EQ(info.gameValue, match ? 555u : 0xdeadu);
                    // When no match is sent the flag is not read either, so the marker 0xee must
                    // remain.
                    EXPECT_EQ(info.detailsFlag, match ? details : 0xee);
                    if (match && details) {
                        EXPECT_EQ(info.matchDetails.text4, "d4");
                        // The last of the nine bytes, 10 + 8; likewise tail[3] is 20 + 3.
                        EXPECT_EQ(info.matchDetails.bytes[8], 18);
                        EXPECT_EQ(info.matchDetails.value2, 0x5678);
                        EXPECT_EQ(info.matchDetails.tail[3], 23);
                    } else {
                        EXPECT_EQ(info.matchDetails.text1, "old");
                    }
                    EXPECT_EQ(info.buddyEntry.flags[1], 0x02); // low byte of the internet-cafe value
                    EXPECT_EQ(info.buddyEntry.flags[0], 3 + 8); // VIP 3, yearly
                    EXPECT_EQ(info.buddyEntry.flags[2], 4);     // blue 4, not yearly
                    EXPECT_EQ(info.value1, 0xabcdefu);
                    EXPECT_EQ(info.value2, extended ? 99u : 0xdeadu);
                    EXPECT_EQ(info.text4, extended ? "ext" : "old");
                }
            }
        }
    }
}

// One level and marker, used for both memberships, with the byte expected for each.
struct LevelCase
{
    int32_t level;
    uint8_t marker;
    uint8_t vip;
    uint8_t blue;
};

TEST(ReadChatUserInfo, MembershipLevelRule)
{
    // A marker of exactly 1 adds 8 for VIP and 9 for blue; 0 and 2 add nothing. Levels of zero or
    // below leave the old byte. The sum keeps its low byte: 250 + 8 = 258 gives 2, and 250 + 9
    // gives 3. For 2147483647 a signed addition would overflow, yet the expected bytes are 7 and
    // 8, from 255 + 8 and 255 + 9.
    const LevelCase cases[] = {
        {3, 1, 11, 12}, {3, 0, 3, 3}, {3, 2, 3, 3}, {0, 1, 0x77, 0x77}, {-1, 1, 0x77, 0x77}, {250, 1, 2, 3}, {2147483647, 1, 7, 8}};
    for (const LevelCase& c : cases) {
        Wire w;
        // The shortest record: with presence 0, just the account id, status, flags, two empty
        // texts and a byte come before the membership part.
        w.u8(0).u32(1).u8(0).u8(0).text("").text("").u8(0);
        w.u32(0).u32(uint32_t(c.level)).u8(c.marker).u32(uint32_t(c.level)).u8(c.marker).u32(0);
        CDataStreamReader r(w.bytes.data(), int(w.bytes.size()));
        ChatClientInfo info = marked();
        readChatUserInfo(r, info, false);
        EXPECT_EQ(info.buddyEntry.flags[0], c.vip) << c.level << "/" << int(c.marker);
        EXPECT_EQ(info.buddyEntry.flags[2], c.blue) << c.level << "/" << int(c.marker);
    }
}

TEST(ReadChatUserInfo, TruncatedEntryNeverReadsPastTheEnd)
{
    // All optional parts are present, so the cuts reach each branch of the reader.
    const std::string full = encode(Entry{15, 5, 1, true});
    for (std::size_t n = 0; n < full.size(); ++n) {
        // Copies exactly n bytes, so a memory checker can notice a read beyond them. Field
        // contents after a cut are not checked, just the position.
        std::vector<char> buf(full.begin(), full.begin() + long(n));
        CDataStreamReader r(buf.data(), int(n));
        ChatClientInfo info;
        readChatUserInfo(r, info, true);
        EXPECT_LE(r.pos, int(n));
    }
    // An empty payload changes nothing but the internet-cafe byte, which reads as 0.
    CDataStreamReader empty(nullptr, 0);
    ChatClientInfo info = marked();
    // Set to a non-zero value so that the reset to 0 is visible.
    info.buddyEntry.flags[1] = 5;
    readChatUserInfo(empty, info, true);
    EXPECT_EQ(info.name, "old");
    EXPECT_EQ(info.buddyEntry.flags[1], 0);
    EXPECT_EQ(info.buddyEntry.flags[0], 0x77);
}

TEST(CDataStreamReader, ReadStringSequence)
{
    // The second string has no terminator. It ends with the data, and the position stops at 5
    // instead of stepping over a zero byte that is not there.
    const char bytes[] = {'a', 'b', '\0', 'c', 'd'};
    CDataStreamReader r(bytes, 5);
    std::string s = "x";
    r.readString(s);
    EXPECT_EQ(s, "ab");
    EXPECT_EQ(r.pos, 3);
    r.readString(s);
    EXPECT_EQ(s, "cd");
    EXPECT_EQ(r.pos, 5);
    // Reading at the end clears the target instead of keeping its old text, unlike the integer
    // reads tested below.
    r.readString(s);
    EXPECT_EQ(s, "");
    EXPECT_EQ(r.pos, 5);
}

TEST(CDataStreamReader, ShortReadLeavesTargetAndPosition)
{
    const char bytes[] = {1, 2, 3, 4, 5};
    CDataStreamReader r(bytes, 5);
    // Three bytes remain. A four-byte read must fail as a whole and consume nothing, so the
    // two-byte read that follows still starts at the 3 and gives 0x0403.
    r.pos = 2;
    uint32_t v = 0;
    EXPECT_FALSE(r.readUInt32(v));
    EXPECT_EQ(v, 0u);
    EXPECT_EQ(r.pos, 2);
    uint16_t w = 0;
    EXPECT_TRUE(r.readUInt16(w));
    EXPECT_EQ(w, 0x0403);
}

} // namespace
