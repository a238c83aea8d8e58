#pragma once
// A fake master server: HTTP (or https) on 127.0.0.1, answers by request path with PHP-serialized bodies,
// encrypted the way the lobby decrypts them (AES-128-CBC, key and IV from MD5 digests).
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace peers {

class FakeMasterServer
{
public:
    struct Reply
    {
        int status = 200;
        std::string body;         // plain text; encrypted when encrypt is set
        bool encrypt = true;
        std::string keyText;      // the login cookie the client holds ("" before login)
        std::string keyMaterial = "km-0001";
        int delayMs = 0;          // wait before answering (slow server)
        std::function<void()> beforeAnswer; // runs before answering; a test holds the answer in it
        bool truncate = false;    // announce the full length, send half, close
        bool undecryptable = false; // body not a whole number of blocks
        std::string contentType = "text/plain";
        // Set: the plain body is made from the request's target, path and query (a server that
        // keeps state); body unused.
        std::function<std::string(const std::string& target)> makeBody;
    };

    struct Request
    {
        std::string method;
        std::string target; // path and query
        std::string path;   // path only
        std::string body;
    };

    // keyHeader: the response header that carries the key material.
    FakeMasterServer(std::string secret, std::string keyHeader = "X-Key-Material");
    ~FakeMasterServer();

    bool start(unsigned short port = 0);
    void stop();
    unsigned short port() const { return port_; }
    // "http://host:port", or https after useTls.
    std::string baseUrl(const std::string& host = "127.0.0.1") const;
    // Serves https with this certificate chain and key (PEM); call before start.
    void useTls(const std::string& certificateChainPem, const std::string& keyPem);

    // path: the request path, or "path?text" for the requests of that path whose query holds text.
    void setReply(const std::string& path, const Reply& reply);
    void setDefaultReply(const Reply& reply);

    std::vector<Request> requests() const;
    bool waitForRequests(size_t count, std::chrono::milliseconds timeout) const;

    // The ciphertext the lobby expects for a plain body (exposed for tests of the decryption).
    static std::string encrypt(const std::string& secret, const std::string& keyText,
                               const std::string& keyMaterial, const std::string& plain);
    // The plain body of an answer (without the NULs that pad its last block), for tests that read
    // what a stateful reply said.
    static std::string decrypt(const std::string& secret, const std::string& keyText,
                               const std::string& keyMaterial, const std::string& cipher);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    unsigned short port_ = 0;
};

} // namespace peers
