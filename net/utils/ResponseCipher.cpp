/*
 * Derives an AES key and IV from three strings with MD5 and decrypts a body with them. Both
 * decryptResponseBody forms take the pair from deriveResponseKey and end in cbcDecryptBlocks; one
 * goes through aesCbcDecrypt into a separate string, the other overwrites the body. Padding bytes
 * stay in the result, and a failed decryption shows as an empty one.
 */
#include "utils/ResponseCipher.h"

#include <cstdint>
#include <memory>

#include <openssl/evp.h>

namespace {

const int kBlock = 16;

bool md5Raw(const std::string& in, unsigned char out[16])
{
    unsigned int n = 0;
    return EVP_Digest(in.data(), in.size(), out, &n, EVP_md5(), nullptr) == 1 && n == 16;
}

// Lets unique_ptr free the context on each return path of cbcDecryptBlocks.
struct CtxFree
{
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};

// AES-128-CBC without padding over whole blocks; dst may be in (CBC decrypts in place). The
// length written, or -1 when OpenSSL refuses.
int cbcDecryptBlocks(const unsigned char* key, const unsigned char* iv, const unsigned char* in, int whole,
                     unsigned char* dst)
{
    std::unique_ptr<EVP_CIPHER_CTX, CtxFree> ctx(EVP_CIPHER_CTX_new());
    int n = 0;
    int tail = 0;
    // Padding has to be off before the update call: with it on, OpenSSL holds back the last block
    // and the final call fails when its padding is malformed. With it off, whole blocks come out
    // in the same length.
    if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, key, iv) != 1
        || EVP_CIPHER_CTX_set_padding(ctx.get(), 0) != 1 || EVP_DecryptUpdate(ctx.get(), dst, &n, in, whole) != 1
        || EVP_DecryptFinal_ex(ctx.get(), dst + n, &tail) != 1)
        return -1;
    return n + tail;
}

} // namespace

void md5Hex(const std::string& in, std::string& out)
{
    static const char kHex[] = "0123456789abcdef";
    unsigned char d[16] = {};
    md5Raw(in, d);
    out.clear();
    out.reserve(32);
    for (unsigned char b : d) {
        out += kHex[b >> 4];
        out += kHex[b & 0x0f];
    }
}

bool aesCbcDecrypt(const unsigned char* iv, std::string& out, const unsigned char* key, int length,
                   const unsigned char* in)
{
    if (!key || !in || !iv)
        return false;
    out.clear();
    // A length of 40 gives 32; below 16, or negative, it gives 0 and a successful empty result.
    const int whole = length > 0 ? length - length % kBlock : 0;
    if (whole == 0)
        return true;
    // One block more than the input, as OpenSSL asks for a decrypting update; cut to the written
    // length afterwards.
    out.resize(std::size_t(whole) + kBlock);
    const int n = cbcDecryptBlocks(key, iv, in, whole, reinterpret_cast<unsigned char*>(&out[0]));
    if (n < 0) {
        out.clear();
        return true;
    }
    out.resize(std::size_t(n));
    return true;
}

namespace utils {

std::string stripNulBytes(const std::vector<char>& raw)
{
    std::string s;
    s.reserve(raw.size());
    for (char c : raw) {
        if (c != '\0')
            s += c;
    }
    return s;
}

ResponseKey deriveResponseKey(const std::string& secret, const std::string& keyText,
                              const std::string& keyMaterial)
{
    ResponseKey k{};
    md5Raw(keyMaterial, k.iv);
    // The order of the parts matters: joined differently, they give another key.
    md5Raw(secret + keyText + keyMaterial, k.key);
    return k;
}

void decryptResponseBody(const std::string& secret, const std::string& keyText,
                         const std::string& keyMaterial, const std::vector<char>& body, std::string& out)
{
    out.clear();
    if (body.empty())
        return;
    const ResponseKey k = deriveResponseKey(secret, keyText, keyMaterial);
    aesCbcDecrypt(k.iv, out, k.key, int(body.size()), reinterpret_cast<const unsigned char*>(body.data()));
}

void decryptResponseBodyInPlace(const std::string& secret, const std::string& keyText,
                                const std::string& keyMaterial, std::string& body)
{
    const std::size_t whole = body.size() - body.size() % kBlock;
    // The cipher call takes an int length, so a longer body is emptied, as is one without a whole
    // block.
    if (whole == 0 || whole > std::size_t(INT32_MAX)) {
        body.clear();
        return;
    }
    const ResponseKey k = deriveResponseKey(secret, keyText, keyMaterial);
    unsigned char* p = reinterpret_cast<unsigned char*>(&body[0]);
    const int n = cbcDecryptBlocks(k.key, k.iv, p, int(whole), p);
    if (n < 0) {
        body.clear();
        return;
    }
    body.resize(std::size_t(n));
}

} // namespace utils
