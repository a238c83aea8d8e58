#pragma once
// A certificate authority made when the test runs (nothing on disk that could expire), and the
// server certificates it issues: for a host name, for a time window, or from a stranger.
#include <memory>
#include <string>

namespace peers {

class TestAuthority
{
public:
    struct Issued
    {
        std::string certificatePem;
        std::string keyPem;
    };

    explicit TestAuthority(const std::string& commonName = "Lobby Test Authority");
    ~TestAuthority();
    TestAuthority(const TestAuthority&) = delete;
    TestAuthority& operator=(const TestAuthority&) = delete;

    std::string certificatePem() const;
    // Writes the authority's certificate (PEM) to a file; false when it cannot.
    bool writeCertificate(const std::string& path) const;

    // A server certificate naming `dnsName` only, valid from now + notBeforeSeconds to
    // now + notAfterSeconds.
    Issued issue(const std::string& dnsName, long notBeforeSeconds = -3600, long notAfterSeconds = 86400) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace peers
