#pragma once
// MD5 digest (RFC 1321). Used for the master server's key and IV and the identity hashes.

#include <array>
#include <cstddef>
#include <string>

struct evp_md_ctx_st;

// Owned by its caller; one object is not shared between threads.
class Md5Digest
{
public:
    using Digest = std::array<unsigned char, 16>;

    Md5Digest();
    ~Md5Digest();
    Md5Digest(const Md5Digest&) = delete;
    Md5Digest& operator=(const Md5Digest&) = delete;

    // Starts a new digest; the constructor has already done so.
    void reset();
    void update(const void* data, std::size_t length);
    void update(const std::string& data) { update(data.data(), data.size()); }
    // Finishes the digest and starts a new one, so the object can be reused.
    Digest final();

    // One-shot digest of a byte string.
    static Digest digest(const void* data, std::size_t length);
    static Digest digest(const std::string& data) { return digest(data.data(), data.size()); }

private:
    evp_md_ctx_st* ctx_;
};
