// Synchronous HTTP(S) client on Boost.Beast. Kept out of headers: a Beast unit is slow to compile.
#include "httplink/IHttplink.h"
#include "CloseOnExec.h"

#include "Utils/TextConv.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/asio/ssl/error.hpp>
#include <boost/asio/ssl/stream.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/version.hpp>

#include <openssl/x509_vfy.h>

#include <chrono>
#include <functional>
#include <unistd.h>

namespace beast = boost::beast;
namespace http = boost::beast::http;
namespace asio = boost::asio;
using tcp = boost::asio::ip::tcp;

namespace {

struct ParsedUrl
{
    bool tls = false;
    std::string host;
    std::string port;
    std::string target;
};

bool parseUrl(const std::string& url, ParsedUrl& out)
{
    std::string rest;
    if (url.compare(0, 7, "http://") == 0) {
        rest = url.substr(7);
        out.tls = false;
        out.port = "80";
    } else if (url.compare(0, 8, "https://") == 0) {
        rest = url.substr(8);
        out.tls = true;
        out.port = "443";
    } else {
        return false;
    }
    const size_t slash = rest.find_first_of("/?");
    std::string authority = rest.substr(0, slash);
    out.target = slash == std::string::npos ? "/" : rest.substr(slash);
    if (!out.target.empty() && out.target[0] == '?')
        out.target = "/" + out.target;
    if (authority.find('@') != std::string::npos)
        return false; // credentials in URLs are not supported
    const size_t colon = authority.rfind(':');
    if (colon != std::string::npos && authority.find(']') == std::string::npos) {
        out.port = authority.substr(colon + 1);
        authority.resize(colon);
        if (out.port.empty() || out.port.find_first_not_of("0123456789") != std::string::npos || out.port.size() > 5)
            return false;
    }
    out.host = authority;
    for (char c : out.target) {
        // A raw space or control byte would break the request line.
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F)
            return false;
    }
    return !out.host.empty();
}

class Httplink : public IHttplink
{
public:
    explicit Httplink(const HttplinkOptions& options, int connectedFd = -1) : options_(options), connectedFd_(connectedFd) {}
    ~Httplink() override
    {
        if (connectedFd_ >= 0)
            ::close(connectedFd_);
    }

    int lastError() override { return error_; }
    int lastErrorReason() override { return reason_; }
    std::string lastErrorText() override { return errorText_; }

    bool get(const wchar_t* url) override { return request(http::verb::get, url, nullptr, 0); }
    bool post(const wchar_t* url, const char* body, int length) override
    {
        return request(http::verb::post, url, body, length);
    }

    bool statusCode(int* status) override
    {
        if (!haveResponse_ || !status) {
            fail(0, ReasonNoResponse);
            return false;
        }
        *status = static_cast<int>(response_.result_int());
        return true;
    }

    bool contentLength(long long* length) override
    {
        if (!haveResponse_ || !length)
            return false;
        *length = static_cast<long long>(response_.body().size());
        return true;
    }

    bool readBody(std::vector<char>* body) override
    {
        if (!haveResponse_ || !body)
            return false;
        body->assign(response_.body().begin(), response_.body().end());
        return true;
    }

    bool takeBody(std::string* body) override
    {
        if (!haveResponse_ || !body)
            return false;
        body->clear();
        body->swap(response_.body());
        body->shrink_to_fit(); // a chunked body grew by doubling: no spare half kept while it is parsed
        return true;
    }

    bool queryInfo(int selector, std::vector<char>* out) override
    {
        if (!haveResponse_ || !out || selector != 1)
            return false;
        auto it = response_.find(options_.keyHeader);
        if (it == response_.end())
            return false;
        out->assign(it->value().begin(), it->value().end());
        return true;
    }

private:
    void fail(int error, int reason, std::string text = std::string())
    {
        error_ = error;
        reason_ = reason;
        errorText_ = std::move(text);
    }

    bool request(http::verb verb, const wchar_t* wurl, const char* body, int length)
    {
        haveResponse_ = false;
        response_ = {};
        fail(0, ReasonNone);
        ParsedUrl url;
        if (!wurl || !parseUrl(wideToUtf8(wurl), url) || length < 0 || (length > 0 && !body)) {
            fail(EINVAL, ReasonBadUrl, "malformed URL");
            return false;
        }
        http::request<http::string_body> req{verb, url.target, 11};
        req.set(http::field::host, url.host);
        req.set(http::field::user_agent, "QorLobby");
        if (verb == http::verb::post) {
            req.set(http::field::content_type, "application/x-www-form-urlencoded");
            req.body().assign(body ? body : "", static_cast<size_t>(length));
            req.prepare_payload();
        }
        return url.tls ? exchangeTls(url, req) : exchangePlain(url, req);
    }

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

    bool exchangePlain(const ParsedUrl& url, http::request<http::string_body>& req)
    {
        asio::io_context io;
        beast::tcp_stream stream(io);
        if (connectedFd_ >= 0) {
            // The one exchange over the socket handed in; the stream owns it from here.
            boost::system::error_code ec;
            const int fd = connectedFd_;
            connectedFd_ = -1;
            stream.socket().assign(tcp::v4(), fd, ec);
            if (ec) {
                ::close(fd); // the socket did not take it
                return failed(ec, ReasonConnect);
            }
            stream.expires_after(std::chrono::milliseconds(options_.timeoutMs));
        } else if (!connect(io, stream, url)) {
            return false;
        }
        const bool ok = exchange(io, stream, req);
        boost::system::error_code ec;
        stream.socket().shutdown(tcp::socket::shutdown_both, ec); // ENOTCONN is fine here
        return ok;
    }

    bool exchangeTls(const ParsedUrl& url, http::request<http::string_body>& req)
    {
        asio::io_context io;
        asio::ssl::context ctx(asio::ssl::context::tls_client);
        ctx.set_default_verify_paths();
        if (!options_.caFile.empty()) {
            boost::system::error_code ec;
            ctx.load_verify_file(options_.caFile, ec);
            if (ec) {
                fail(ec.value() ? ec.value() : EIO, ReasonTls,
                     "cannot load the certificate authorities of " + options_.caFile + ": " + ec.message());
                return false;
            }
        }
        ctx.set_verify_mode(asio::ssl::verify_peer);
        beast::ssl_stream<beast::tcp_stream> stream(io, ctx);
        // The peer's certificate must name the host of the URL (a DNS name or an IP address).
        X509_VERIFY_PARAM* param = SSL_get0_param(stream.native_handle());
        boost::system::error_code parseError;
        asio::ip::make_address(url.host, parseError);
        const bool named = parseError ? X509_VERIFY_PARAM_set1_host(param, url.host.c_str(), url.host.size()) == 1
                                      : X509_VERIFY_PARAM_set1_ip_asc(param, url.host.c_str()) == 1;
        // Server name indication carries host names only.
        if (!named || (parseError && !SSL_set_tlsext_host_name(stream.native_handle(), url.host.c_str())))
            return failed(boost::system::error_code(EPROTO, boost::system::generic_category()), ReasonTls);
        if (!connect(io, beast::get_lowest_layer(stream), url))
            return false;
        auto ec = await(io, [&](boost::system::error_code& out) {
            stream.async_handshake(asio::ssl::stream_base::client, [&out](boost::system::error_code e) { out = e; });
        });
        if (ec) {
            failed(ec, ReasonTls);
            const long verify = SSL_get_verify_result(stream.native_handle());
            if (reason_ == ReasonTls && verify != X509_V_OK)
                errorText_ += std::string(" (") + X509_verify_cert_error_string(verify) + ")";
            return false;
        }
        const bool ok = exchange(io, stream, req);
        await(io, [&](boost::system::error_code& out) {
            stream.async_shutdown([&out](boost::system::error_code e) { out = e; });
        });
        return ok;
    }

    HttplinkOptions options_;
    int connectedFd_ = -1;
    http::response<http::string_body> response_;
    bool haveResponse_ = false;
    int error_ = 0;
    int reason_ = ReasonNone;
    std::string errorText_;
};

} // namespace

std::unique_ptr<IHttplink> createHttplink(const HttplinkOptions& options)
{
    return std::unique_ptr<IHttplink>(new Httplink(options));
}

std::unique_ptr<IHttplink> createHttplinkOnSocket(int connectedFd, const HttplinkOptions& options)
{
    return std::unique_ptr<IHttplink>(new Httplink(options, connectedFd));
}
