/*
 * Runs a small HTTP or https server on one background thread that accepts a connection, reads one
 * request, answers it and closes. Tests set replies and read the recorded requests from their own
 * threads; a mutex guards the reply map, the fallback and the request list. The TLS context is
 * read without that lock, so it has to be in place before start launches the thread. A body is
 * encrypted at answer time with keys derived from the secret, the reply's key text and its key
 * material, and the key material travels in a response header.
 */
#include "FakeMasterServer.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <openssl/evp.h>

#include <atomic>

namespace beast = boost::beast;
namespace http = boost::beast::http;
namespace asio = boost::asio;
using tcp = boost::asio::ip::tcp;

namespace peers {

namespace {

// Returns the 16 raw digest bytes, not hex text, which is exactly the size of an AES-128 key or a
// CBC IV.
std::string md5(const std::string& in)
{
    unsigned char digest[16];
    unsigned int len = 0;
    EVP_Digest(in.data(), in.size(), digest, &len, EVP_md5(), nullptr);
    return std::string(reinterpret_cast<char*>(digest), 16);
}

} // namespace

std::string FakeMasterServer::encrypt(const std::string& secret, const std::string& keyText,
                                      const std::string& keyMaterial, const std::string& plain)
{
    const std::string iv = md5(keyMaterial);
    const std::string key = md5(secret + keyText + keyMaterial);
    std::string padded = plain;
    // Rounds up to whole blocks with NULs: 5 bytes become 16, 17 become 32, while 16 stay 16 and
    // an empty text stays empty.
    padded.resize((plain.size() + 15) / 16 * 16, '\0');
    std::string out(padded.size(), '\0');
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    EVP_EncryptInit_ex(ctx, EVP_aes_128_cbc(), nullptr, reinterpret_cast<const unsigned char*>(key.data()),
                       reinterpret_cast<const unsigned char*>(iv.data()));
    // The text already fills whole blocks. With padding left on, OpenSSL would add one more block
    // and write past the end of out.
    EVP_CIPHER_CTX_set_padding(ctx, 0);
    int n = 0;
    int total = 0;
    if (!padded.empty()) {
        EVP_EncryptUpdate(ctx, reinterpret_cast<unsigned char*>(&out[0]), &n,
                          reinterpret_cast<const unsigned char*>(padded.data()), static_cast<int>(padded.size()));
        total = n;
        EVP_EncryptFinal_ex(ctx, reinterpret_cast<unsigned char*>(&out[0]) + total, &n);
    }
    EVP_CIPHER_CTX_free(ctx);
    return out;
}

std::string FakeMasterServer::decrypt(const std::string& secret, const std::string& keyText,
                                      const std::string& keyMaterial, const std::string& cipher)
{
    const std::string iv = md5(keyMaterial);
    const std::string key = md5(secret + keyText + keyMaterial);
    // Bytes after the last whole block are ignored: 37 bytes decrypt as 32.
    const std::size_t whole = cipher.size() / 16 * 16;
    std::string out(whole, '\0');
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    EVP_DecryptInit_ex(ctx, EVP_aes_128_cbc(), nullptr, reinterpret_cast<const unsigned char*>(key.data()),
                       reinterpret_cast<const unsigned char*>(iv.data()));
    EVP_CIPHER_CTX_set_padding(ctx, 0);
    int n = 0;
    if (whole > 0)
        EVP_DecryptUpdate(ctx, reinterpret_cast<unsigned char*>(&out[0]), &n,
                          reinterpret_cast<const unsigned char*>(cipher.data()), static_cast<int>(whole));
    EVP_CIPHER_CTX_free(ctx);
    // NULs that ended the plain text itself are stripped along with the padding, as the two look
    // the same.
    while (!out.empty() && out.back() == '\0')
        out.pop_back();
    return out;
}

struct FakeMasterServer::Impl
{
    std::string secret;
    std::string keyHeader;
    asio::io_context io;
    tcp::acceptor acceptor{io};
    std::thread thread;
    std::atomic<bool> stopping{false};
    std::unique_ptr<asio::ssl::context> tls; // set: https

    mutable std::mutex mutex;
    mutable std::condition_variable changed;
    std::map<std::string, Reply> replies;
    Reply fallback;
    std::vector<Request> seen;

    // A reply set for "path?text" serves the requests of that path whose target holds the text.
    Reply replyFor(const std::string& path, const std::string& target)
    {
        // The reply is returned by copy, so the answering thread can use it after the lock is gone
        // while a test replaces the entry. For the key "/hero_proficiency?account_id=" the mark is
        // 17, the length of the path, and the search in the target starts there, so text inside
        // the path does not count. If several such keys fit, the first in map order wins; they go
        // before the plain path.
        std::lock_guard<std::mutex> lock(mutex);
        for (const auto& entry : replies) {
            const std::size_t mark = entry.first.find('?');
            if (mark != std::string::npos && entry.first.compare(0, mark, path) == 0 && mark == path.size()
                && target.find(entry.first.substr(mark + 1), path.size()) != std::string::npos)
                return entry.second;
        }
        auto it = replies.find(path);
        if (it != replies.end())
            return it->second;
        return fallback;
    }

    template <class Stream>
    void answer(Stream& socket)
    {
        beast::flat_buffer buffer;
        boost::system::error_code ec;
        http::request<http::string_body> req;
        http::read(socket, buffer, req, ec);
        if (ec)
            return;
        Request r;
        r.method = std::string(req.method_string());
        r.target = std::string(req.target());
        r.path = r.target.substr(0, r.target.find('?'));
        r.body = req.body();
        // Chosen before the request is recorded: a test that wakes in waitForRequests and then
        // calls setReply changes the next answer, not this one.
        const Reply reply = replyFor(r.path, r.target);
        {
            std::lock_guard<std::mutex> lock(mutex);
            seen.push_back(r);
        }
        changed.notify_all();
        // The request is already visible to tests here, so they can act while the client is still
        // waiting. The thread serves one connection at a time, so a delay also holds up the
        // clients behind it.
        if (reply.delayMs > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(reply.delayMs));
        if (reply.beforeAnswer)
            reply.beforeAnswer();

        std::string body = reply.makeBody ? reply.makeBody(r.target) : reply.body;
        if (reply.encrypt)
            body = encrypt(secret, reply.keyText, reply.keyMaterial, body);
        // One byte short of whole blocks: 32 bytes of ciphertext become 31.
        if (reply.undecryptable && !body.empty())
            body.pop_back();

        http::response<http::string_body> res{static_cast<http::status>(reply.status), req.version()};
        res.set(http::field::content_type, reply.contentType);
        res.set(keyHeader, reply.keyMaterial);
        res.keep_alive(false);
        res.body() = body;
        // Sets Content-Length from the body, so it has to follow the body assignment.
        res.prepare_payload();
        // The header goes out with the full length, then half the body: for 48 bytes the client is
        // promised 48 and gets 24 before the close.
        if (reply.truncate) {
            http::response_serializer<http::string_body> sr{res};
            http::write_header(socket, sr, ec);
            asio::write(socket, asio::buffer(body.data(), body.size() / 2), ec);
        } else {
            http::write(socket, res, ec);
        }
    }

    void serve(tcp::socket socket)
    {
        boost::system::error_code ec;
        if (!tls) {
            answer(socket);
            socket.shutdown(tcp::socket::shutdown_both, ec);
            return;
        }
        // The stream only refers to the socket, which is why the socket can still be shut down
        // below, after a failed handshake too.
        asio::ssl::stream<tcp::socket&> stream(socket, *tls);
        stream.handshake(asio::ssl::stream_base::server, ec);
        if (!ec) {
            answer(stream);
            // One close_notify, without waiting for the client's.
            SSL_shutdown(stream.native_handle());
        }
        socket.shutdown(tcp::socket::shutdown_both, ec);
    }

    void run()
    {
        while (!stopping) {
            boost::system::error_code ec;
            tcp::socket socket(io);
            acceptor.accept(socket, ec);
            // The connection that stop makes to wake accept ends here and is not served.
            if (stopping)
                break;
            if (!ec)
                serve(std::move(socket));
        }
    }
};

FakeMasterServer::FakeMasterServer(std::string secret, std::string keyHeader) : impl_(new Impl)
{
    impl_->secret = std::move(secret);
    impl_->keyHeader = std::move(keyHeader);
    // A path without a reply gets a plain, empty 404 until setDefaultReply replaces this.
    impl_->fallback.status = 404;
    impl_->fallback.encrypt = false;
}

FakeMasterServer::~FakeMasterServer()
{
    stop();
}

// Port 0 lets the system pick a free port, which port() then reports. The socket listens before
// the thread starts, so a client may connect as soon as this returns true. Returns false if
// opening, binding or listening fails.
bool FakeMasterServer::start(unsigned short port)
{
    boost::system::error_code ec;
    tcp::endpoint ep(asio::ip::make_address("127.0.0.1"), port);
    impl_->acceptor.open(ep.protocol(), ec);
    if (!ec)
        impl_->acceptor.set_option(tcp::acceptor::reuse_address(true), ec);
    if (!ec)
        impl_->acceptor.bind(ep, ec);
    if (!ec)
        impl_->acceptor.listen(asio::socket_base::max_listen_connections, ec);
    if (ec)
        return false;
    port_ = impl_->acceptor.local_endpoint().port();
    impl_->thread = std::thread([this] { impl_->run(); });
    return true;
}

void FakeMasterServer::stop()
{
    // Makes a second stop, or a stop after a failed start, do nothing; the destructor relies on
    // that.
    if (!impl_->thread.joinable())
        return;
    // Set before the poke, or the thread could serve that connection and block in accept again.
    impl_->stopping = true;
    // A blocking accept is not woken by close(): poke it with a connection.
    boost::system::error_code ec;
    asio::io_context io;
    tcp::socket poke(io);
    poke.connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), port_), ec);
    // Waits for an answer in progress, including its delay and beforeAnswer. The acceptor is
    // closed only afterwards because the thread uses it.
    impl_->thread.join();
    impl_->acceptor.close(ec);
}

std::string FakeMasterServer::baseUrl(const std::string& host) const
{
    return (impl_->tls ? "https://" : "http://") + host + ":" + std::to_string(port_);
}

void FakeMasterServer::useTls(const std::string& certificateChainPem, const std::string& keyPem)
{
    auto ctx = std::make_unique<asio::ssl::context>(asio::ssl::context::tls_server);
    // These calls throw on unusable PEM text; impl_->tls is assigned last, so the server then
    // stays as it was.
    ctx->use_certificate_chain(asio::buffer(certificateChainPem));
    ctx->use_private_key(asio::buffer(keyPem), asio::ssl::context::pem);
    impl_->tls = std::move(ctx);
}

void FakeMasterServer::setReply(const std::string& path, const Reply& reply)
{
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->replies[path] = reply;
}

void FakeMasterServer::setDefaultReply(const Reply& reply)
{
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->fallback = reply;
}

std::vector<FakeMasterServer::Request> FakeMasterServer::requests() const
{
    std::lock_guard<std::mutex> lock(impl_->mutex);
    return impl_->seen;
}

// Counts all requests since construction, not those since the call, so a second wait needs a
// higher count. Returns false if the timeout passes first.
bool FakeMasterServer::waitForRequests(size_t count, std::chrono::milliseconds timeout) const
{
    std::unique_lock<std::mutex> lock(impl_->mutex);
    return impl_->changed.wait_for(lock, timeout, [&] { return impl_->seen.size() >= count; });
}

} // namespace peers
