#pragma once
// AES-128 (Rijndael with a 128-bit block and key): the sign-in token, the authentication
// identity block and the master server's responses are ciphered with it.

#include <string>

struct evp_cipher_ctx_st;

// A context built from one 16-byte key; owned by its caller, not shared between threads.
class RijndaelCipher
{
public:
    static const int kBlockSize = 16;
    static const int kKeySize = 16;

    // key: 16 bytes.
    explicit RijndaelCipher(const unsigned char* key);
    ~RijndaelCipher();
    RijndaelCipher(const RijndaelCipher&) = delete;
    RijndaelCipher& operator=(const RijndaelCipher&) = delete;

    // One 16-byte block each; in and out may be the same buffer.
    void encryptBlock(const unsigned char* in, unsigned char* out);
    void decryptBlock(const unsigned char* in, unsigned char* out);

    // Deciphers length hexadecimal digits (a multiple of 32) in ECB mode into plain,
    // 16 bytes per 32 digits, no padding removed. Refused (false, plain untouched) when
    // a pointer is null or the length is negative or not a multiple of 32. A character
    // that is not a hexadecimal digit counts as 0.
    static bool decryptHex(const char* hexText, std::string* plain, const unsigned char* key, int length);

    // Enciphers length bytes in ECB mode, the last block padded with zero bytes, and
    // writes each block as 32 upper-case hexadecimal digits into out (cleared first).
    // False when a pointer is null or the length is negative.
    static bool encryptHex(const unsigned char* input, int length, std::string* out, const unsigned char* key);

private:
    evp_cipher_ctx_st* enc_;
    evp_cipher_ctx_st* dec_;
};
