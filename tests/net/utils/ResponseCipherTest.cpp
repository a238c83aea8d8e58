/*
 * Checks AES-128-CBC decryption, MD5 hex digests and the derivation of a response key and IV, then
 * runs whole bodies through decryptResponseBody. Known vectors pin the two primitives, and the
 * later tests lean on them: md5Raw builds the expected key and IV from md5Hex, while encrypt calls
 * OpenSSL directly to make the ciphertext for the round trip. The tests share only constants, so
 * they can run in any order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <openssl/evp.h>

#include "utils/ResponseCipher.h"

namespace {

// Reads two digits per byte, so "2b7e" gives 0x2b and 0x7e. An odd last digit is dropped, an empty
// string gives an empty result, and std::stoi throws if a pair does not start with a number.
std::string fromHex(const std::string& hex)
{
    std::string out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        out += char(std::stoi(hex.substr(i, 2), nullptr, 16));
    return out;
}

// Results are compared as hex so that a failed check prints readable text instead of raw bytes.
std::string toHex(const std::string& bytes)
{
    static const char d[] = "0123456789abcdef";
    std::string out;
    // The unsigned type keeps bytes from 0x80 up from turning into negative indexes: 0xe9 gives 14
    // and 9, hence "e9".
    for (unsigned char c : bytes) {
        out += d[c >> 4];
        out += d[c & 15];
    }
    return out;
}

// The pointer borrows the string's buffer, so it holds only while s is alive and unchanged.
const unsigned char* u(const std::string& s)
{
    return reinterpret_cast<const unsigned char*>(s.data());
}

// NIST SP 800-38A, F.2.2 CBC-AES128.Decrypt.
const std::string kNistKey = fromHex("2b7e151628aed2a6abf7158809cf4f3c");
const std::string kNistIv = fromHex("000102030405060708090a0b0c0d0e0f");
const std::string kNistCipher = fromHex("7649abac8119b246cee98e9b12e9197d5086cb9b507219ee95db113a917678b2"
                                        "73bed6b8e3c1743b7116e69e222295163ff1caa1681fac09120eca307586e1a7");
const std::string kNistPlain = fromHex("6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
                                       "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");

TEST(AesCbcDecrypt, NistVectors)
{
    std::string out;
    ASSERT_TRUE(aesCbcDecrypt(u(kNistIv), out, u(kNistKey), int(kNistCipher.size()), u(kNistCipher)));
    EXPECT_EQ(toHex(out), toHex(kNistPlain));
    // Block by block chaining: the second block alone decrypts with the first as its IV.
    ASSERT_TRUE(aesCbcDecrypt(u(kNistCipher), out, u(kNistKey), 16, u(kNistCipher) + 16));
    // out still held 64 bytes from the first call, so this equality also shows that a call
    // replaces the earlier result and does not append to it.
    EXPECT_EQ(toHex(out), toHex(kNistPlain.substr(16, 16)));
}

TEST(AesCbcDecrypt, PartialTailIsIgnored)
{
    // 37 is two whole blocks of 16 plus 5 bytes, which is why only the first 32 plaintext bytes
    // are expected.
    std::vector<unsigned char> body(kNistCipher.begin(), kNistCipher.begin() + 37);
    std::string out;
    // A heap buffer of exactly 37 bytes: ASan catches any read into the missing 11.
    ASSERT_TRUE(aesCbcDecrypt(u(kNistIv), out, u(kNistKey), int(body.size()), body.data()));
    EXPECT_EQ(toHex(out), toHex(kNistPlain.substr(0, 32)));
}

// A null key or body must return false and leave out alone, whereas a length of zero succeeds and
// empties it. The "untouched" check therefore has to come before the zero-length call.
TEST(AesCbcDecrypt, NullArgumentsAndEmptyBody)
{
    std::string out = "untouched";
    EXPECT_FALSE(aesCbcDecrypt(u(kNistIv), out, nullptr, 16, u(kNistCipher)));
    EXPECT_FALSE(aesCbcDecrypt(u(kNistIv), out, u(kNistKey), 16, nullptr));
    EXPECT_EQ(out, "untouched");
    EXPECT_TRUE(aesCbcDecrypt(u(kNistIv), out, u(kNistKey), 0, u(kNistCipher)));
    EXPECT_EQ(out, "");
}

TEST(Md5Hex, KnownDigests)
{
    std::string out;
    md5Hex("", out);
    EXPECT_EQ(out, "d41d8cd98f00b204e9800998ecf8427e");
    md5Hex("abc", out);
    EXPECT_EQ(out, "900150983cd24fb0d6963f7d28e17f72");
    md5Hex("message digest", out);
    EXPECT_EQ(out, "f96b697d7cb7938d525a2f31aaf161d0");
}

// Turns the 32 hex digits into the 16 raw bytes that an AES-128 key or IV takes.
std::string md5Raw(const std::string& s)
{
    std::string h;
    md5Hex(s, h);
    return fromHex(h);
}

// The plaintext must be a multiple of 16 bytes because padding is turned off; 32 bytes in give 32
// bytes out.
std::string encrypt(const utils::ResponseKey& k, const std::string& plain)
{
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    EVP_EncryptInit_ex(ctx, EVP_aes_128_cbc(), nullptr, k.key, k.iv);
    // With OpenSSL's own padding on, a 32-byte text would grow to 48 bytes and the round trip
    // would no longer carry just the bytes the test chose.
    EVP_CIPHER_CTX_set_padding(ctx, 0);
    // The spare block gives the cipher calls room to write; the resize below cuts the string to
    // the n + m bytes they reported.
    std::string out(plain.size() + 16, '\0');
    int n = 0, m = 0;
    EVP_EncryptUpdate(ctx, reinterpret_cast<unsigned char*>(&out[0]), &n, u(plain), int(plain.size()));
    EVP_EncryptFinal_ex(ctx, reinterpret_cast<unsigned char*>(&out[0]) + n, &m);
    EVP_CIPHER_CTX_free(ctx);
    out.resize(std::size_t(n + m));
    return out;
}

const std::string kTestSecret = "test_secret_value"; // 17 characters, like the real one

struct DerivationCase
{
    const char* name;
    std::string keyText;
    std::string material;
};

// The expected IV is the MD5 of the material alone, and the expected key is the MD5 of secret,
// cookie text and material joined in that order. An empty cookie or material simply adds nothing
// to the joined text.
TEST(ResponseKey, DerivationWithAndWithoutCookie)
{
    const DerivationCase cases[] = {{"cookie", "c00kie", "material-1"},
                                    {"no cookie", "", "material-1"},
                                    {"empty material", "c00kie", ""}};
    for (const DerivationCase& c : cases) {
        const utils::ResponseKey k = utils::deriveResponseKey(kTestSecret, c.keyText, c.material);
        // Digest bytes may be zero, so the length of 16 is given outright; building the string
        // from a bare pointer would stop at the first NUL.
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(k.iv), 16), md5Raw(c.material)) << c.name;
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(k.key), 16), md5Raw(kTestSecret + c.keyText + c.material))
            << c.name;
    }
    // The cookie changes the key, not the IV.
    const utils::ResponseKey a = utils::deriveResponseKey(kTestSecret, "c00kie", "m");
    const utils::ResponseKey b = utils::deriveResponseKey(kTestSecret, "", "m");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(a.iv), 16), std::string(reinterpret_cast<const char*>(b.iv), 16));
    EXPECT_NE(std::string(reinterpret_cast<const char*>(a.key), 16), std::string(reinterpret_cast<const char*>(b.key), 16));
}

// NULs go from the middle as well as the end: five bytes in, three characters out.
TEST(ResponseKey, KeyMaterialDropsNulBytes)
{
    const std::vector<char> raw = {'a', '\0', 'b', 'c', '\0'};
    EXPECT_EQ(utils::stripNulBytes(raw), "abc");
}

TEST(DecryptResponseBody, RoundTripKeepsPaddingBytes)
{
    // 32 bytes: a serialized answer followed by the server's padding, which stays in the text.
    const std::string plain = std::string("a:1:{i:0;i:1;}") + std::string(18, '\x12');
    const utils::ResponseKey k = utils::deriveResponseKey(kTestSecret, "c00kie", "km");
    const std::string cipher = encrypt(k, plain);
    std::string out;
    // The 14 characters of the answer and the 18 bytes of 0x12 must all come back, since padding
    // is not stripped.
    utils::decryptResponseBody(kTestSecret, "c00kie", "km", std::vector<char>(cipher.begin(), cipher.end()), out);
    EXPECT_EQ(out, plain);
    // The wrong cookie garbles the text; nothing here notices.
    utils::decryptResponseBody(kTestSecret, "", "km", std::vector<char>(cipher.begin(), cipher.end()), out);
    // A wrong key still yields one plaintext block per cipher block, so the size stays 32 and only
    // the content differs.
    EXPECT_EQ(out.size(), 32u);
    EXPECT_NE(out, plain);
    utils::decryptResponseBody(kTestSecret, "c00kie", "km", {}, out);
    EXPECT_EQ(out, "");
}

} // namespace
