/*
 * Makes a self-signed P-256 root in memory and issues server certificates under it, handing them
 * out as PEM text. The constructor and issue() follow the same path: makeCertificate fills in the
 * fields, addExtension attaches the extensions, and X509_sign comes last because the signature
 * covers all of them. The root's key and certificate stay in Impl for the authority's lifetime,
 * while an issued key leaves only as text.
 */
#include "TestAuthority.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <atomic>
#include <fstream>
#include <stdexcept>

namespace peers {

namespace {

// Shared by all authorities in the process, so a stranger's certificates do not repeat serials
// either.
std::atomic<long> nextSerial{1};

void check(bool ok, const char* what)
{
    if (!ok)
        throw std::runtime_error(std::string("test certificate: ") + what);
}

std::string pemOf(X509* cert)
{
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(bio, cert);
    char* data = nullptr;
    // data points into the BIO's own buffer, so the text is copied before BIO_free.
    const long n = BIO_get_mem_data(bio, &data);
    std::string out(data, static_cast<size_t>(n));
    BIO_free(bio);
    return out;
}

std::string pemOf(EVP_PKEY* key)
{
    BIO* bio = BIO_new(BIO_s_mem());
    // With no cipher given, the key is written unencrypted and loads without a passphrase.
    PEM_write_bio_PrivateKey(bio, key, nullptr, nullptr, 0, nullptr, nullptr);
    char* data = nullptr;
    const long n = BIO_get_mem_data(bio, &data);
    std::string out(data, static_cast<size_t>(n));
    BIO_free(bio);
    return out;
}

void addExtension(X509* cert, X509* issuer, int nid, const std::string& value)
{
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    // "hash" reads the subject's public key and "keyid" the issuer's key identifier through this
    // context, so both must be set by now.
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.c_str());
    check(ext != nullptr, "extension");
    // X509_add_ext stores a copy at the end (-1), so ext is still ours to free.
    X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
}

// A certificate for `key` named `commonName`, signed by issuerKey (issuer null: by itself).
X509* makeCertificate(EVP_PKEY* key, const std::string& commonName, X509* issuer, EVP_PKEY* issuerKey,
                      long notBefore, long notAfter)
{
    X509* cert = X509_new();
    // Versions count from zero: 2 means X.509 v3, which extensions require.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), nextSerial++);
    // Both bounds are seconds relative to now: -3600 means an hour ago.
    X509_gmtime_adj(X509_getm_notBefore(cert), notBefore);
    X509_gmtime_adj(X509_getm_notAfter(cert), notAfter);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName.c_str()),
                               -1, -1, 0);
    X509_set_issuer_name(cert, issuer ? X509_get_subject_name(issuer) : name);
    return cert;
}

} // namespace

struct TestAuthority::Impl
{
    EVP_PKEY* key = nullptr;
    X509* cert = nullptr;

    ~Impl()
    {
        X509_free(cert);
        EVP_PKEY_free(key);
    }
};

TestAuthority::TestAuthority(const std::string& commonName) : impl_(new Impl)
{
    impl_->key = EVP_EC_gen("P-256");
    check(impl_->key != nullptr, "key");
    X509* cert = makeCertificate(impl_->key, commonName, nullptr, nullptr, -3600, 7 * 86400);
    addExtension(cert, cert, NID_basic_constraints, "critical,CA:TRUE");
    addExtension(cert, cert, NID_key_usage, "critical,keyCertSign,cRLSign");
    // issue() needs this identifier on the root for its "keyid:always" extension.
    addExtension(cert, cert, NID_subject_key_identifier, "hash");
    check(X509_sign(cert, impl_->key, EVP_sha256()) > 0, "sign");
    impl_->cert = cert;
}

TestAuthority::~TestAuthority() = default;

std::string TestAuthority::certificatePem() const
{
    return pemOf(impl_->cert);
}

bool TestAuthority::writeCertificate(const std::string& path) const
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << certificatePem();
    // Flushing before the test makes a failed write, as well as a failed open, return false.
    return static_cast<bool>(out.flush());
}

TestAuthority::Issued TestAuthority::issue(const std::string& dnsName, long notBeforeSeconds,
                                           long notAfterSeconds) const
{
    EVP_PKEY* key = EVP_EC_gen("P-256");
    check(key != nullptr, "key");
    X509* cert = makeCertificate(key, dnsName, impl_->cert, impl_->key, notBeforeSeconds, notAfterSeconds);
    addExtension(cert, impl_->cert, NID_basic_constraints, "critical,CA:FALSE");
    addExtension(cert, impl_->cert, NID_key_usage, "critical,digitalSignature");
    addExtension(cert, impl_->cert, NID_ext_key_usage, "serverAuth");
    addExtension(cert, impl_->cert, NID_subject_alt_name, "DNS:" + dnsName);
    addExtension(cert, impl_->cert, NID_authority_key_identifier, "keyid:always");
    check(X509_sign(cert, impl_->key, EVP_sha256()) > 0, "sign");
    Issued issued{pemOf(cert), pemOf(key)};
    X509_free(cert);
    EVP_PKEY_free(key);
    return issued;
}

} // namespace peers
