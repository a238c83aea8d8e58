// Authentication framing: 32-bit length, command byte; corrupt lengths drop the buffer.
#include <gtest/gtest.h>

#include <openssl/evp.h>

#include "Data/ZuProfile.h"
#include "RecordingRouter.h"
#include "conn/PelagoAuthConnImp.h"
#include "protocol/PelagoTcp/CAuthPacket.h"
#include "protocol/PelagoTcp/CPacketRouter.h"
#include "protocol/PelagoTcp/CTcpDataHandler.h"
#include "Utils/HexConv.h"

// Its own namespace: the tests compile in batches, where a name may repeat from file to file.
namespace auth_framing_test_file {

using nettest::bytes;
using nettest::RecordingProcessor;
using nettest::RecordingRouter;
using protocol::PelagoTcp::CAuthPacket;
using protocol::PelagoTcp::CPacketRouter;
using protocol::PelagoTcp::CTcpDataHandler;

namespace {

// Checks three stages of the authentication connection: cutting the byte stream into frames,
// handing a frame's payload to the processor of its command, and building the encrypted identity
// block of an outgoing packet. The reassembly tests set a RecordingRouter on the handler, push
// bytes through onReceive in chosen pieces and compare the recorded frames, headers included, with
// those authFrame built. The router test sets no router and reaches its processor through
// CPacketRouter's static registration. The identity tests decrypt the block again with the
// profile's key and compare the plain bytes.
std::vector<char> authFrame(uint8_t command, const std::vector<char>& payload)
{
    // Counts the command byte and the payload but not the four length bytes: an 8-byte payload
    // gives length 9 and a frame of 13 bytes.
    const uint32_t length = static_cast<uint32_t>(payload.size() + 1);
    std::vector<char> out;
    // Low byte first, so length 9 goes out as 09 00 00 00 whatever the byte order of the machine.
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((length >> (8 * i)) & 0xFF));
    out.push_back(static_cast<char>(command));
    out.insert(out.end(), payload.begin(), payload.end());
    return out;
}

// Puts frames back to back with nothing between them, as they may arrive in a single read.
std::vector<char> join(std::initializer_list<std::vector<char>> parts)
{
    std::vector<char> out;
    for (const auto& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

} // namespace

TEST(AuthReassembly, TwoFramesInOneReadAreRoutedInOrder)
{
    // Declared before the handler, which is given its address, so that it is destroyed after it.
    RecordingRouter router;
    CTcpDataHandler handler;
    handler.setRouter(&router);
    const auto a = authFrame(4, bytes({1, 0, 0, 0, 2, 0, 0, 0}));
    const auto b = authFrame(1, bytes({'t', 0}));
    const auto stream = join({a, b});
    handler.onReceive(stream.data(), static_cast<int>(stream.size()));
    EXPECT_EQ(router.frames, (std::vector<std::vector<char>>{a, b}));
}

TEST(AuthReassembly, FrameOverThreeReadsIsRoutedOnceAtItsLastByte)
{
    RecordingRouter router;
    CTcpDataHandler handler;
    handler.setRouter(&router);
    const auto a = authFrame(3, bytes({'q', 'u', 'e', 'u', 'e', 0}));
    // The frame has 11 bytes. The first read ends inside the length field, the second one byte
    // into the payload, and the third brings the remaining five.
    handler.onReceive(a.data(), 2);
    handler.onReceive(a.data() + 2, 4);
    EXPECT_TRUE(router.frames.empty());
    handler.onReceive(a.data() + 6, static_cast<int>(a.size() - 6));
    EXPECT_EQ(router.frames, (std::vector<std::vector<char>>{a}));
}

// The cap is checked when the header arrives: the oversize frame's body is never waited for,
// and whatever was buffered with it goes too.
TEST(AuthReassembly, LengthBeyondTheCapDropsEverythingBuffered)
{
    // The larger values guard the comparison itself: read as a signed number, 0xFFFFFFFF would be
    // -1 and slip under the cap.
    for (uint32_t bad : {0x14001u, 0x7FFFFFFFu, 0xFFFFFFFFu})
    {
        RecordingRouter router;
        CTcpDataHandler handler;
        handler.setRouter(&router);
        std::vector<char> header;
        for (int i = 0; i < 4; ++i)
            header.push_back(static_cast<char>((bad >> (8 * i)) & 0xFF));
        header.push_back(1);
        // A valid frame follows the bad header in the same read. It must be lost too, since with a
        // corrupt length there is no telling where the next frame starts.
        const auto stream = join({header, authFrame(1, bytes({'x', 0}))});
        handler.onReceive(stream.data(), static_cast<int>(stream.size()));
        EXPECT_TRUE(router.frames.empty()) << bad;
        EXPECT_EQ(handler.buffered(), 0u) << bad;
        // No onConnected comes in between: dropping the buffer is enough for the handler to take
        // the next read as the start of a frame.
        const auto next = authFrame(2, bytes({0, 0, 0, 0, 9, 0, 0, 0}));
        handler.onReceive(next.data(), static_cast<int>(next.size()));
        EXPECT_EQ(router.frames.size(), 1u) << "reassembly starts again with the next read";
    }
}

TEST(AuthReassembly, LengthAtTheCapIsWaitedFor)
{
    RecordingRouter router;
    CTcpDataHandler handler;
    handler.setRouter(&router);
    // The command byte is part of the length, so kMaxLength - 1 payload bytes make a length of
    // exactly kMaxLength.
    const auto big = authFrame(1, std::vector<char>(CTcpDataHandler::kMaxLength - 1, 'a'));
    handler.onReceive(big.data(), static_cast<int>(big.size() - 1));
    EXPECT_TRUE(router.frames.empty());
    handler.onReceive(big.data() + big.size() - 1, 1);
    EXPECT_EQ(router.frames.size(), 1u);
}

TEST(AuthReassembly, LengthZeroIsConsumedWithoutRouting)
{
    RecordingRouter router;
    CTcpDataHandler handler;
    handler.setRouter(&router);
    // A zero length has not even a command byte, so just its four bytes may be consumed. Taking a
    // fifth would shift the start of the following frame.
    const auto stream = join({bytes({0, 0, 0, 0}), authFrame(17, {})});
    handler.onReceive(stream.data(), static_cast<int>(stream.size()));
    ASSERT_EQ(router.frames.size(), 1u);
    // Index 4 is the command byte, right after the length.
    EXPECT_EQ(router.frames[0][4], 17);
}

// After the sign-in's answer only the logout's answers pass, until a new connection.
TEST(AuthReassembly, SignInRepliesAfterTheAnswerAreDroppedUntilANewConnection)
{
    RecordingRouter router;
    CTcpDataHandler handler;
    handler.setRouter(&router);
    const auto ticket = authFrame(3, bytes({'q', 0}));
    const auto status = authFrame(4, bytes({1, 0, 0, 0, 2, 0, 0, 0}));
    const auto error = authFrame(2, bytes({0, 0, 0, 0, 9, 0, 0, 0}));
    const auto token = authFrame(1, bytes({'t', 0}));
    const auto loggedOut = authFrame(17, {});
    const auto logoutFailed = authFrame(18, {});
    // The first error closes the sign-in, so the token, status, ticket and error behind it are
    // dropped. The ticket and status in front of it do not close it, and commands 17 and 18 pass
    // even afterwards.
    const auto stream = join({ticket, status, error, token, status, ticket, error, loggedOut, logoutFailed});
    // Reads of three bytes put frame borders in the middle of reads, so a dropped frame must be
    // cut off as exactly as a routed one. The stream has 83 bytes, which leaves two for the last
    // read; hence the minimum.
    for (size_t at = 0; at < stream.size(); at += 3)
        handler.onReceive(stream.data() + at, static_cast<int>(std::min<size_t>(3, stream.size() - at)));
    EXPECT_EQ(router.frames, (std::vector<std::vector<char>>{ticket, status, error, loggedOut, logoutFailed}));
    // Dropped frames are still consumed and leave nothing behind in the buffer.
    EXPECT_EQ(handler.buffered(), 0u);
    // Opens the sign-in again. This time the token is the answer, so the error after it is
    // dropped.
    handler.onConnected(0);
    const auto again = join({token, error});
    handler.onReceive(again.data(), static_cast<int>(again.size()));
    EXPECT_EQ(router.frames.back(), token);
    // Five frames from the first connection and the token from the second.
    EXPECT_EQ(router.frames.size(), 6u);
}

TEST(AuthRouter, PayloadStartsAfterTheCommandAndTheFirstRegistrationWins)
{
    RecordingProcessor first;
    RecordingProcessor second;
    ASSERT_TRUE(CPacketRouter::registerProcessor(0xE1, &first));
    EXPECT_FALSE(CPacketRouter::registerProcessor(0xE1, &second));
    CTcpDataHandler handler;
    // Command 0xE2 has no processor here. Its frame comes first to show that an unknown command is
    // passed over without holding up the next frame.
    const auto stream = join({authFrame(0xE2, bytes({1})), authFrame(0xE1, bytes({'o', 'k'}))});
    handler.onReceive(stream.data(), static_cast<int>(stream.size()));
    ASSERT_EQ(first.count(), 1u);
    EXPECT_EQ(first.payloads[0], bytes({'o', 'k'}));
}

namespace {

// Turns the hex text back into bytes and decrypts them with AES-128 in ECB mode, so the key must
// have 16 bytes. Zero bytes that fill up the last block stay in the result, which lets the tests
// compare them.
std::vector<unsigned char> decryptEcb(const std::string& hex, const std::vector<unsigned char>& key)
{
    std::string raw;
    hexToBytes(hex, raw);
    // OpenSSL may write up to a block more than its input in an update, hence the 16 spare bytes;
    // the resize below cuts the result to what was really written.
    std::vector<unsigned char> out(raw.size() + 16);
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    EVP_DecryptInit_ex(ctx, EVP_aes_128_ecb(), nullptr, key.data(), nullptr);
    // With padding on, the update would hold back the last block for a final call, and there is
    // none here. It has to come after the init, which sets up the context.
    EVP_CIPHER_CTX_set_padding(ctx, 0);
    int n = 0;
    EVP_DecryptUpdate(ctx, out.data(), &n, reinterpret_cast<const unsigned char*>(raw.data()), static_cast<int>(raw.size()));
    EVP_CIPHER_CTX_free(ctx);
    out.resize(static_cast<size_t>(n));
    return out;
}

// Gives predictable bytes: the account runs 'A', 'B', 'C' and the key 1, 8, 15. A size of 0 leaves
// that vector empty.
Data::ZuProfile profileWith(size_t accountBytes, size_t keyBytes)
{
    Data::ZuProfile profile;
    // Four different bytes, so that a wrong byte order would show in the decrypted block.
    profile.blockValue = 0x11223344;
    for (size_t i = 0; i < accountBytes; ++i)
        profile.accountBytes.push_back(static_cast<unsigned char>('A' + i));
    for (size_t i = 0; i < keyBytes; ++i)
        profile.keyBytes.push_back(static_cast<unsigned char>(i * 7 + 1));
    return profile;
}

} // namespace

TEST(IdentityBlock, SixteenAccountBytesGiveTwoBlocksOfTheFixedLayout)
{
    const Data::ZuProfile profile = profileWith(16, 16);
    CAuthPacket packet(1);
    ASSERT_TRUE(connection::PelagoAuthConnImp::appendIdentityBlock(profile, packet));
    // Leaves out the four length bytes and the command in front and the closing NUL at the end.
    const std::string hex(packet.buffer_->begin() + 5, packet.buffer_->end() - 1);
    EXPECT_EQ(packet.buffer_->back(), '\0');
    ASSERT_EQ(hex.size(), 64u);
    EXPECT_EQ(hex.find_first_not_of("0123456789ABCDEF"), std::string::npos) << "upper-case hex";
    // The account's size in two bytes, low byte first. The braces make a vector of two elements,
    // not sixteen zeros.
    std::vector<unsigned char> expected{16, 0};
    expected.insert(expected.end(), profile.accountBytes.begin(), profile.accountBytes.end());
    // Starts with blockValue, low byte first. The six zeros at the end fill the second block: 2 +
    // 16 + 4 + 4 makes 26 bytes, and 6 more make 32, or 64 hex digits.
    const std::vector<unsigned char> tail{0x44, 0x33, 0x22, 0x11, 0x1E, 0x80, 0x00, 0x00, 0, 0, 0, 0, 0, 0};
    expected.insert(expected.end(), tail.begin(), tail.end());
    EXPECT_EQ(decryptEcb(hex, profile.keyBytes), expected);
}

TEST(IdentityBlock, ShortAccountEncryptsOnlyItsBytesPlusTen)
{
    const Data::ZuProfile profile = profileWith(4, 16);
    CAuthPacket packet(1);
    ASSERT_TRUE(connection::PelagoAuthConnImp::appendIdentityBlock(profile, packet));
    const std::string hex(packet.buffer_->begin() + 5, packet.buffer_->end() - 1);
    ASSERT_EQ(hex.size(), 32u) << "14 bytes fill one block";
    const std::vector<unsigned char> plain = decryptEcb(hex, profile.keyBytes);
    // Shows that the account is not padded to 16 bytes: its size, 4, is followed by just the four
    // letters.
    EXPECT_EQ(std::vector<unsigned char>(plain.begin(), plain.begin() + 6),
              (std::vector<unsigned char>{4, 0, 'A', 'B', 'C', 'D'}));
}

// A missing key is no failure: the call returns true and adds one byte to the five of the header,
// so the text field is there but empty.
TEST(IdentityBlock, NoKeyLeavesOnlyTheNul)
{
    const Data::ZuProfile profile = profileWith(16, 0);
    CAuthPacket packet(1);
    ASSERT_TRUE(connection::PelagoAuthConnImp::appendIdentityBlock(profile, packet));
    EXPECT_EQ(packet.buffer_->size(), 6u);
    EXPECT_EQ(packet.buffer_->back(), '\0');
}

TEST(IdentityBlock, AccountLongerThanTheRoomIsRefusedAndNothingIsWritten)
{
    const Data::ZuProfile profile = profileWith(40, 16);
    CAuthPacket packet(1);
    EXPECT_FALSE(connection::PelagoAuthConnImp::appendIdentityBlock(profile, packet));
    // The size is still that of the bare header. Not even the NUL was added, which sets a refusal
    // apart from the case without a key.
    EXPECT_EQ(packet.buffer_->size(), 5u);
}

} // namespace auth_framing_test_file
