// The game-server (UDP) router and the local game-link router.
#include <gtest/gtest.h>

#include "RecordingRouter.h"
#include "protocol/TzTcphost/CPacketRouter.h"
#include "protocol/TzUDP/TzUdpDataHandler.h"
#include "protocol/TzUDP/TzUdpPacketRouter.h"

using nettest::bytes;
using nettest::RecordingProcessor;

// The frame has a four-byte header and the body starts at index 4. Of the three frames sent, only
// the first is recorded: 0x70 has no processor in the table, and the last frame is too short to
// have a byte 3.
TEST(UdpRouter, CommandByteThreeSelectsTheProcessorAndTheBodyFollows)
{
    protocol::TzUDP::TzUdpPacketRouter router;
    RecordingProcessor reply;
    router.processors_[0x6F] = &reply;
    const auto good = bytes({0, 0, 0, 0x6F, 30, 0, 0, 0});
    router.onReceivePacket(good.data(), static_cast<int>(good.size()), {});
    const auto other = bytes({0, 0, 0, 0x70, 30, 0, 0, 0});
    router.onReceivePacket(other.data(), static_cast<int>(other.size()), {});
    // 0x6F sits at index 2 here, so a router that read the command from the wrong place or skipped
    // the size check would show up in the count.
    const auto tiny = bytes({0, 0, 0x6F});
    router.onReceivePacket(tiny.data(), static_cast<int>(tiny.size()), {});
    ASSERT_EQ(reply.count(), 1u);
    EXPECT_EQ(reply.payloads[0], bytes({30, 0, 0, 0}));
}

// A datagram passes only if both the address and the port match those given to expect(). The two
// strangers in the middle differ in exactly one of them each, so neither half of the check can be
// dropped unnoticed.
TEST(UdpHandler, OnlyTheServerThatWasAskedIsHeard)
{
    nettest::RecordingRouter router;
    protocol::TzUDP::TzUdpDataHandler handler;
    handler.setRouter(&router);
    const auto reply = bytes({0, 0, 0, 0x6F, 1, 0, 0, 0});
    handler.onReceive(0x7F000001, 11235, reply.data(), static_cast<int>(reply.size()));
    EXPECT_TRUE(router.frames.empty()) << "nothing was asked yet";
    handler.expect(0x7F000001, 11235);
    handler.onReceive(0x7F000001, 11236, reply.data(), static_cast<int>(reply.size()));
    handler.onReceive(0x7F000002, 11235, reply.data(), static_cast<int>(reply.size()));
    EXPECT_TRUE(router.frames.empty());
    handler.onReceive(0x7F000001, 11235, reply.data(), static_cast<int>(reply.size()));
    EXPECT_EQ(router.frames.size(), 1u);
}

namespace {

// Keeps a copy of each body, with a null pointer stored as an empty one, so a call without a body
// still counts as a call.
class RecordingSvrProcessor : public logic::ISvrProcessor
{
public:
    void processData(const char* data, int length, logic::SvrReply) override
    {
        bodies.push_back(data ? std::vector<char>(data, data + length) : std::vector<char>());
    }
    std::vector<std::vector<char>> bodies;
};

} // namespace

TEST(LocalLinkRouter, BodyLengthIsTheLengthFieldLessTheCommand)
{
    protocol::TzTcphost::CPacketRouter router;
    EXPECT_EQ(router.headerSize(), 4);
    // The first two bytes are the length, low byte first, and it includes the two command bytes:
    // {4, 0} gives 4 - 2 = 2, and {0xFF, 0xFF} gives 65535 - 2 = 65533. Lengths 0 and 1 are below
    // the command's own size and must give 0, not a negative body length.
    const struct
    {
        std::vector<char> header;
        int body;
    } cases[] = {
        {bytes({4, 0, 1, 0}), 2}, {bytes({2, 0, 1, 0}), 0}, {bytes({1, 0, 1, 0}), 0},
        {bytes({0, 0, 1, 0}), 0}, {bytes({0xFF, 0xFF, 2, 0}), 65533},
    };
    for (const auto& c : cases)
        EXPECT_EQ(router.bodyLength(c.header.data()), c.body);
    EXPECT_EQ(router.bodyLength(nullptr), 0);
}

TEST(LocalLinkRouter, FramesReachTheirCommandsProcessorAndOthersAreDropped)
{
    protocol::TzTcphost::CPacketRouter router;
    RecordingSvrProcessor disconnect;
    router.processors[1] = &disconnect;
    // The header temporary lives until the end of the full statement, so its data() pointer stays
    // valid for the whole call.
    router.onPacket(bytes({4, 0, 1, 0}).data(), bytes({0xAA, 0xBB}), logic::SvrReply());
    router.onPacket(bytes({2, 0, 1, 0}).data(), {}, logic::SvrReply());
    router.onPacket(bytes({4, 0, 3, 0}).data(), bytes({1, 2}), logic::SvrReply());
    ASSERT_EQ(disconnect.bodies.size(), 2u);
    EXPECT_EQ(disconnect.bodies[0], bytes({0xAA, 0xBB}));
    EXPECT_TRUE(disconnect.bodies[1].empty());
}

// registerProcessor fills the shared instance(), not a local router as in the tests above. Since
// the first entry wins, the first assertion holds only while nothing else in the test binary
// registers 0x7E01.
TEST(LocalLinkRouter, TheFirstRegistrationOfACommandStays)
{
    RecordingSvrProcessor first;
    RecordingSvrProcessor second;
    ASSERT_TRUE(protocol::TzTcphost::CPacketRouter::registerProcessor(0x7E01, &first));
    EXPECT_FALSE(protocol::TzTcphost::CPacketRouter::registerProcessor(0x7E01, &second));
    EXPECT_EQ(protocol::TzTcphost::CPacketRouter::instance().processors[0x7E01], &first);
}
