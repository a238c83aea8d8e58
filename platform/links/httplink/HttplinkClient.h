#pragma once
// The HTTP client behind IHttplink, shared by its sources: the exchange over a plain stream and the
// one over TLS are compiled apart, in parallel (each instantiates Beast's operations for its own
// stream type, most of this library's compile time).
#include "httplink/IHttplink.h"
#include "CloseOnExec.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <cerrno>
#include <chrono>
#include <functional>
#include <string>

namespace httplink_detail {

namespace beast = boost::beast;
namespace http = boost::beast::http;
namespace asio = boost::asio;
using tcp = boost::asio::ip::tcp;

struct ParsedUrl
{
    bool tls = false;
    std::string host;
    std::string port;
    std::string target;
};

class Httplink : public IHttplink
{
public:
    explicit Httplink(const HttplinkOptions& options, int connectedFd = -1);
    ~Httplink() override;

    int lastError() override { return error_; }
    int lastErrorReason() override { return reason_; }
    std::string lastErrorText() override { return errorText_; }

    bool get(const wchar_t* url) override { return request(http::verb::get, url, nullptr, 0); }
    bool post(const wchar_t* url, const char* body, int length) override
    {
        return request(http::verb::post, url, body, length);
    }

    bool statusCode(int* status) override;
    bool contentLength(long long* length) override;
    bool readBody(std::vector<char>* body) override;
    bool takeBody(std::string* body) override;
    bool queryInfo(int selector, std::vector<char>* out) override;

private:
    void fail(int error, int reason, std::string text = std::string())
    {
        error_ = error;
        reason_ = reason;
        errorText_ = std::move(text);
    }

    bool request(http::verb verb, const wchar_t* wurl, const char* body, int length);

    // Maps a failed step's error to our error and reason.
    bool failed(const boost::system::error_code& ec, int reason)
    {
        if (ec == beast::error::timeout)
            fail(ETIMEDOUT, ReasonTimeout, "timed out");
        else
            fail(ec.value() ? ec.value() : EIO, reason, ec.message());
        return false;
    }

    // Beast applies the stream's expiry only to asynchronous operations, so each step is run
    // asynchronously on a private io_context and waited for.
    static boost::system::error_code await(asio::io_context& io, const std::function<void(boost::system::error_code&)>& start)
    {
        boost::system::error_code ec = asio::error::would_block;
        start(ec);
        io.restart();
        io.run();
        return ec;
    }

    template <class Stream>
    bool exchange(asio::io_context& io, Stream& stream, http::request<http::string_body>& req)
    {
        auto ec = await(io, [&](boost::system::error_code& out) {
            http::async_write(stream, req, [&out](boost::system::error_code e, size_t) { out = e; });
        });
        if (ec)
            return failed(ec, ReasonWrite);
        beast::flat_buffer buffer;
        http::response_parser<http::string_body> parser;
        parser.body_limit(options_.maxBodyBytes);
        // The header first: the body reserves the length the header announces, and the parser
        // refuses an announced length over its body limit while reading the header.
        ec = await(io, [&](boost::system::error_code& out) {
            http::async_read_header(stream, buffer, parser, [&out](boost::system::error_code e, size_t) { out = e; });
        });
        if (!ec && !parser.is_done()) {
            ec = await(io, [&](boost::system::error_code& out) {
                http::async_read(stream, buffer, parser, [&out](boost::system::error_code e, size_t) { out = e; });
            });
        }
        if (ec)
            return failed(ec, ReasonRead);
        response_ = parser.release();
        haveResponse_ = true;
        return true;
    }

    template <class Lowest>
    bool connect(asio::io_context& io, Lowest& lowest, const ParsedUrl& url)
    {
        tcp::resolver resolver(io);
        boost::system::error_code ec;
        auto results = resolver.resolve(url.host, url.port, ec);
        if (ec)
            return failed(ec, ReasonResolve);
        lowest.expires_after(std::chrono::milliseconds(options_.timeoutMs));
        ec = await(io, [&](boost::system::error_code& out) {
            lowest.async_connect(results, [&out](boost::system::error_code e, const tcp::endpoint&) { out = e; });
        });
        if (ec)
            return failed(ec, ReasonConnect);
        // A range connect opens its own socket per address: marked once it stands.
        links::closeOnExec(beast::get_lowest_layer(lowest).socket().native_handle());
        return true;
    }

    bool exchangePlain(const ParsedUrl& url, http::request<http::string_body>& req); // HttplinkPlain.cpp
    bool exchangeTls(const ParsedUrl& url, http::request<http::string_body>& req);   // HttplinkTls.cpp

    HttplinkOptions options_;
    int connectedFd_ = -1;
    http::response<http::string_body> response_;
    bool haveResponse_ = false;
    int error_ = 0;
    int reason_ = ReasonNone;
    std::string errorText_;
};

} // namespace httplink_detail
