/*
 * Pins the MD5 digest, the hex conversions and the AES-128 block cipher to published vectors and
 * to their edge cases. The hex helpers carry the other tests: fromHex() turns the vectors into raw
 * bytes and bytesToHex() turns results back into text to compare. A fault in the hex conversion
 * would therefore show up in the cipher tests too. The cipher is tried first on single blocks,
 * then through decryptHex() and encryptHex(), which work on whole texts and report refusal by
 * returning false.
 */
#include "Utils/HexConv.h"
#include "Utils/Md5Digest.h"
#include "Utils/RijndaelCipher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// hexToBytes() appends to its target, so the conversion starts from an empty string.
std::string fromHex(const std::string& hex)
{
    std::string out;
    hexToBytes(hex, out);
    return out;
}

// The pointer refers to the string's own storage, so the string must outlive its use and stay
// unchanged meanwhile.
const unsigned char* bytes(const std::string& s)
{
    return reinterpret_cast<const unsigned char*>(s.data());
}

// FIPS-197 appendix C.1 (AES-128) and appendix B.
const std::string kKeyC1 = fromHex("000102030405060708090a0b0c0d0e0f");
// Keys and plain texts are kept as raw bytes, cipher texts as lower-case hex, the form
// bytesToHex() gives.
const std::string kPlainC1 = fromHex("00112233445566778899aabbccddeeff");
const std::string kCipherC1 = "69c4e0d86a7b0430d8cdb78070b4c55a";
const std::string kKeyB = fromHex("2b7e151628aed2a6abf7158809cf4f3c");
const std::string kPlainB = fromHex("3243f6a8885a308d313198a2e0370734");
const std::string kCipherB = "3925841d02dc09fbdc118597196a0b32";

// The digest is lower-case hex, 32 characters for the 16 bytes.
struct Md5Case
{
    std::string input;
    std::string digest;
};

TEST(Md5DigestTest, Rfc1321Vectors)
{
    const Md5Case cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& c : cases) {
        const auto d = Md5Digest::digest(c.input);
        EXPECT_EQ(bytesToHex(d.data(), d.size()), c.digest) << '"' << c.input << '"';
    }
}

// Splitting the input must not matter: fourteen one-byte updates give the same digest as "message
// digest" in one piece. The same object is then used again to show that nothing carries over.
TEST(Md5DigestTest, ByteWiseUpdatesAndReuseAfterFinal)
{
    const std::string text = "message digest";
    Md5Digest md5;
    for (char ch : text)
        md5.update(&ch, 1);
    auto d = md5.final();
    EXPECT_EQ(bytesToHex(d.data(), d.size()), "f96b697d7cb7938d525a2f31aaf161d0");
    // final() starts a new digest.
    md5.update("abc", 3);
    d = md5.final();
    EXPECT_EQ(bytesToHex(d.data(), d.size()), "900150983cd24fb0d6963f7d28e17f72");
    // reset() drops the bytes taken so far, so the result is the digest of empty input.
    md5.update("garbage", 7);
    md5.reset();
    d = md5.final();
    EXPECT_EQ(bytesToHex(d.data(), d.size()), "d41d8cd98f00b204e9800998ecf8427e");
}

TEST(HexConvTest, BytesToHexIsLowerCase)
{
    const unsigned char data[] = {0x00, 0x0f, 0xa0, 0xff, 0x5c};
    EXPECT_EQ(bytesToHex(data, sizeof(data)), "000fa0ff5c");
    EXPECT_EQ(bytesToHex(data, 0), "");
}

// Digits are read in pairs, in either case. An odd last digit is dropped: "a" gives nothing and
// "abc" gives only 0xab. A character that is no hex digit counts as 0, so "g1 2" is read as 01 and
// 02.
TEST(HexConvTest, HexToBytesTable)
{
    const struct
    {
        std::string hex;
        std::string bytes;
    } cases[] = {
        {"", ""},
        {"a", ""},
        {"0A0b", "\x0a\x0b"},
        {"FfeE", "\xff\xee"},
        {"abc", "\xab"},
        {"zz", std::string(1, '\0')},
        {"g1 2", std::string("\x01\x02", 2)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fromHex(c.hex), c.bytes) << c.hex;
}

// What the target already holds is kept, unlike in decryptHex() and encryptHex(), which replace
// it.
TEST(HexConvTest, HexToBytesAppends)
{
    std::string out = "x";
    hexToBytes("4142", out);
    EXPECT_EQ(out, "xAB");
}

TEST(RijndaelCipherTest, OneBlockFips197Vectors)
{
    unsigned char out[16];
    RijndaelCipher c1(bytes(kKeyC1));
    c1.encryptBlock(bytes(kPlainC1), out);
    EXPECT_EQ(bytesToHex(out, 16), kCipherC1);
    // Input and output are the same buffer here, so decryptBlock() must work in place.
    c1.decryptBlock(out, out);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out), 16), kPlainC1);

    RijndaelCipher b(bytes(kKeyB));
    b.encryptBlock(bytes(kPlainB), out);
    EXPECT_EQ(bytesToHex(out, 16), kCipherB);
}

TEST(RijndaelCipherTest, DecryptHexFips197VectorInBothCases)
{
    for (const std::string& hex : {kCipherC1, std::string("69C4E0D86A7B0430D8CDB78070B4C55A")}) {
        std::string plain;
        ASSERT_TRUE(RijndaelCipher::decryptHex(hex.c_str(), &plain, bytes(kKeyC1), 32));
        EXPECT_EQ(plain, kPlainC1);
    }
}

TEST(RijndaelCipherTest, DecryptHexReadsOnlyLengthCharacters)
{
    // Exactly 64 characters and no terminator: any read past them is caught.
    const std::string twice = kCipherC1 + kCipherB;
    // The vector holds the characters without the zero that a std::string keeps after its text.
    std::vector<char> exact(twice.begin(), twice.end());
    // The old content must be replaced, not appended to.
    std::string plain = "old";
    ASSERT_TRUE(RijndaelCipher::decryptHex(exact.data(), &plain, bytes(kKeyC1), 64));
    ASSERT_EQ(plain.size(), 32u);
    // The second block was encrypted with kKeyB, so under kKeyC1 it decrypts to other bytes. Only
    // its length is checked, through the total of 32.
    EXPECT_EQ(plain.substr(0, 16), kPlainC1);

    // Half the length over the same buffer gives just the first block.
    ASSERT_TRUE(RijndaelCipher::decryptHex(exact.data(), &plain, bytes(kKeyC1), 32));
    EXPECT_EQ(plain, kPlainC1);
}

TEST(RijndaelCipherTest, DecryptHexRefusals)
{
    // The extra digit makes the text 33 characters long, so length 33 stays inside it and is
    // refused for not being a multiple of 32. Length -32 is a multiple and is refused for being
    // negative.
    const std::string hex = kCipherC1 + "0";
    const struct
    {
        const char* text;
        const unsigned char* key;
        int length;
    } refused[] = {
        {hex.c_str(), bytes(kKeyC1), 31},
        {hex.c_str(), bytes(kKeyC1), 33},
        {hex.c_str(), bytes(kKeyC1), -32},
        {nullptr, bytes(kKeyC1), 32},
        {hex.c_str(), nullptr, 32},
    };
    for (const auto& c : refused) {
        // A refusal must leave the output as it was, so a caller's earlier value survives.
        std::string plain = "untouched";
        EXPECT_FALSE(RijndaelCipher::decryptHex(c.text, &plain, c.key, c.length)) << c.length;
        EXPECT_EQ(plain, "untouched");
    }
    EXPECT_FALSE(RijndaelCipher::decryptHex(hex.c_str(), nullptr, bytes(kKeyC1), 32));
}

TEST(RijndaelCipherTest, DecryptHexEmptyGivesEmpty)
{
    // Length 0 is a success and not a refusal: the output is cleared.
    std::string plain = "old";
    EXPECT_TRUE(RijndaelCipher::decryptHex("", &plain, bytes(kKeyC1), 0));
    EXPECT_TRUE(plain.empty());
}

TEST(RijndaelCipherTest, DecryptHexReadsBadDigitsAsZero)
{
    // Index 2 is the high digit of the second byte (c4 becomes 04) and index 7 the low digit of
    // the fourth (d8 becomes d0), so both digit positions are covered.
    std::string withZeros = kCipherC1;
    std::string withJunk = kCipherC1;
    withZeros[2] = '0';
    withJunk[2] = 'G';
    withZeros[7] = '0';
    withJunk[7] = ' ';
    std::string a, b;
    ASSERT_TRUE(RijndaelCipher::decryptHex(withZeros.c_str(), &a, bytes(kKeyC1), 32));
    ASSERT_TRUE(RijndaelCipher::decryptHex(withJunk.c_str(), &b, bytes(kKeyC1), 32));
    EXPECT_EQ(a, b);
    // Shows that the changed digits really altered the block; without it, two untouched texts
    // would also compare equal.
    EXPECT_NE(a, kPlainC1);
}

// encryptHex() writes upper-case digits, while bytesToHex() writes lower-case ones, so the
// expected text is spelled out instead of using kCipherC1.
TEST(RijndaelCipherTest, EncryptHexFips197VectorUpperCase)
{
    std::string out = "old";
    ASSERT_TRUE(RijndaelCipher::encryptHex(bytes(kPlainC1), 16, &out, bytes(kKeyC1)));
    EXPECT_EQ(out, "69C4E0D86A7B0430D8CDB78070B4C55A");
}

TEST(RijndaelCipherTest, EncryptHexPadsLastBlockWithZeros)
{
    // The identity block: 26 bytes become two blocks, the second zero-padded.
    std::string input;
    for (int i = 0; i < 26; ++i)
        input += static_cast<char>('A' + i);
    std::string out;
    ASSERT_TRUE(RijndaelCipher::encryptHex(bytes(input), 26, &out, bytes(kKeyB)));
    // 26 bytes fill one block and 10 bytes of a second: 32 bytes, or 64 hex digits.
    ASSERT_EQ(out.size(), 64u);

    std::string plain;
    ASSERT_TRUE(RijndaelCipher::decryptHex(out.c_str(), &plain, bytes(kKeyB), 64));
    // Decrypting does not strip the padding. The six zeros come back, so the original length has
    // to be known from elsewhere.
    EXPECT_EQ(plain, input + std::string(6, '\0'));
}

TEST(RijndaelCipherTest, EncryptHexEdges)
{
    std::string out = "old";
    // Empty input succeeds and clears the output, with no padding block added.
    EXPECT_TRUE(RijndaelCipher::encryptHex(bytes(kPlainC1), 0, &out, bytes(kKeyC1)));
    EXPECT_TRUE(out.empty());
    EXPECT_TRUE(RijndaelCipher::encryptHex(bytes(kPlainC1), 16, &out, bytes(kKeyC1)));
    EXPECT_EQ(out.size(), 32u) << "no extra block for a whole block";

    // A null input, a null key and a negative length are each refused without touching the output.
    out = "untouched";
    EXPECT_FALSE(RijndaelCipher::encryptHex(nullptr, 16, &out, bytes(kKeyC1)));
    EXPECT_FALSE(RijndaelCipher::encryptHex(bytes(kPlainC1), 16, &out, nullptr));
    EXPECT_FALSE(RijndaelCipher::encryptHex(bytes(kPlainC1), -1, &out, bytes(kKeyC1)));
    EXPECT_EQ(out, "untouched");
}
} // namespace
