#pragma once
// Decryption of master-server answers: AES-128-CBC with a key and IV derived per response
// with MD5 from the response secret, the login cookie and the key material of the response.
#include <string>
#include <vector>

// 32 lower-case hex digits of the MD5 digest of `in`.
void md5Hex(const std::string& in, std::string& out);

// AES-128-CBC decryption without padding removal. Only whole 16-byte blocks are decrypted; a
// partial tail is ignored. False (out untouched) when key, iv or in is null.
bool aesCbcDecrypt(const unsigned char* iv, std::string& out, const unsigned char* key, int length,
                   const unsigned char* in);

namespace utils {

struct ResponseKey
{
    unsigned char key[16];
    unsigned char iv[16];
};

// The key material as the HTTP client reports it, without its NUL bytes.
std::string stripNulBytes(const std::vector<char>& raw);

// IV = MD5(key material); key = MD5(secret + key text + key material). The key text is the
// login cookie, or empty when none is set yet.
ResponseKey deriveResponseKey(const std::string& secret, const std::string& keyText,
                              const std::string& keyMaterial);

// Derives the key and decrypts the body into `out` (same length, rounded down to whole blocks).
void decryptResponseBody(const std::string& secret, const std::string& keyText,
                         const std::string& keyMaterial, const std::vector<char>& body, std::string& out);

// The same, in place: body becomes the plain text, so a large answer is never held twice.
void decryptResponseBodyInPlace(const std::string& secret, const std::string& keyText,
                                const std::string& keyMaterial, std::string& body);

} // namespace utils
