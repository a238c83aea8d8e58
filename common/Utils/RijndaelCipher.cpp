/*
 * Enciphers and deciphers 16-byte blocks through two OpenSSL contexts, one per direction, both
 * built from the key in the constructor and kept for the object's life. Each block is handled by
 * itself, so calls in either direction can be mixed in any order. The static hex functions build a
 * temporary cipher per call and translate each block between bytes and digits.
 */
#include "Utils/RijndaelCipher.h"

#include "Utils/HexConv.h"

#include <openssl/evp.h>

#include <new>

namespace
{
// Raw ECB on single blocks: the callers chain and pad themselves.
evp_cipher_ctx_st* makeContext(const unsigned char* key, int encrypt)
{
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    if (!ctx)
        throw std::bad_alloc();
    EVP_CipherInit_ex(ctx, EVP_aes_128_ecb(), nullptr, key, nullptr, encrypt);
    // With padding on, decryption would hold back a block until a final call, which runBlock does
    // not make.
    EVP_CIPHER_CTX_set_padding(ctx, 0);
    return ctx;
}

void runBlock(EVP_CIPHER_CTX* ctx, const unsigned char* in, unsigned char* out)
{
    // The result goes to a separate buffer first, so in and out may be the same; both hex
    // functions use that.
    unsigned char buffer[RijndaelCipher::kBlockSize];
    int written = 0;
    EVP_CipherUpdate(ctx, buffer, &written, in, RijndaelCipher::kBlockSize);
    for (int i = 0; i < RijndaelCipher::kBlockSize; ++i)
        out[i] = buffer[i];
}
} // namespace

RijndaelCipher::RijndaelCipher(const unsigned char* key)
    : enc_(makeContext(key, 1))
    , dec_(nullptr)
{
    // The destructor does not run for an object whose constructor throws, so enc_ must be freed
    // here.
    try {
        dec_ = makeContext(key, 0);
    } catch (...) {
        EVP_CIPHER_CTX_free(enc_);
        throw;
    }
}

RijndaelCipher::~RijndaelCipher()
{
    EVP_CIPHER_CTX_free(enc_);
    EVP_CIPHER_CTX_free(dec_);
}

void RijndaelCipher::encryptBlock(const unsigned char* in, unsigned char* out)
{
    runBlock(enc_, in, out);
}

void RijndaelCipher::decryptBlock(const unsigned char* in, unsigned char* out)
{
    runBlock(dec_, in, out);
}

bool RijndaelCipher::decryptHex(const char* hexText, std::string* plain, const unsigned char* key, int length)
{
    if (!hexText || !key || !plain)
        return false;
    // length counts digits, 32 to a block; 0 is allowed and gives an empty result.
    if (length < 0 || length % (2 * kBlockSize) != 0)
        return false;

    RijndaelCipher cipher(key);
    // The output is cleared before the digits are read, so hexText must not point into plain.
    plain->clear();
    unsigned char block[kBlockSize];
    for (int offset = 0; offset < length; offset += 2 * kBlockSize) {
        for (int i = 0; i < kBlockSize; ++i) {
            const char high = hexText[offset + 2 * i];
            const char low = hexText[offset + 2 * i + 1];
            block[i] = static_cast<unsigned char>((hexDigitValue(high) << 4) | hexDigitValue(low));
        }
        cipher.decryptBlock(block, block);
        plain->append(reinterpret_cast<const char*>(block), kBlockSize);
    }
    return true;
}

bool RijndaelCipher::encryptHex(const unsigned char* input, int length, std::string* out, const unsigned char* key)
{
    if (!input || !key || !out || length < 0)
        return false;

    static const char kDigits[] = "0123456789ABCDEF";
    RijndaelCipher cipher(key);
    out->clear();
    unsigned char block[kBlockSize];
    for (int offset = 0; offset < length; offset += kBlockSize) {
        // Twenty input bytes make two blocks, the second holding 4 bytes and 12 zeros, 64 digits
        // in all. A full last block gets no extra one, and the output does not record the original
        // length.
        for (int i = 0; i < kBlockSize; ++i)
            block[i] = offset + i < length ? input[offset + i] : 0;
        cipher.encryptBlock(block, block);
        for (int i = 0; i < kBlockSize; ++i) {
            *out += kDigits[block[i] >> 4];
            *out += kDigits[block[i] & 0x0F];
        }
    }
    return true;
}
