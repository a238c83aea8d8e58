/*
 * Wraps an OpenSSL digest context that is ready for update() from construction on, because final()
 * restarts it after taking the result.
 */
#include "Utils/Md5Digest.h"

#include <openssl/evp.h>

#include <new>

Md5Digest::Md5Digest()
    : ctx_(EVP_MD_CTX_new())
{
    // Throwing here means that no constructed object has a null context.
    if (!ctx_)
        throw std::bad_alloc();
    reset();
}

Md5Digest::~Md5Digest()
{
    EVP_MD_CTX_free(ctx_);
}

void Md5Digest::reset()
{
    EVP_DigestInit_ex(ctx_, EVP_md5(), nullptr);
}

void Md5Digest::update(const void* data, std::size_t length)
{
    // Null or empty input adds nothing to the digest.
    if (data && length > 0)
        EVP_DigestUpdate(ctx_, data, length);
}

Md5Digest::Digest Md5Digest::final()
{
    Digest out{};
    unsigned int written = 0;
    EVP_DigestFinal_ex(ctx_, out.data(), &written);
    reset();
    return out;
}

Md5Digest::Digest Md5Digest::digest(const void* data, std::size_t length)
{
    Md5Digest md5;
    md5.update(data, length);
    return md5.final();
}
