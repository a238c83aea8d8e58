// The HTTP client's exchange over TLS (OpenSSL through Asio), the peer's certificate checked
// against the URL's host.
#include "HttplinkClient.h"

#include <boost/asio/ssl/context.hpp>
#include <boost/asio/ssl/error.hpp>
#include <boost/asio/ssl/stream.hpp>
#include <boost/beast/ssl.hpp>

#include <openssl/x509_vfy.h>

namespace httplink_detail {

// Sets up trust and the name check before any byte goes out, then connects, shakes hands and
// passes the encrypted stream to exchange(). Each failure before that returns false with its
// reason recorded.
bool Httplink::exchangeTls(const ParsedUrl& url, http::request<http::string_body>& req)
{
    asio::io_context io;
    asio::ssl::context ctx(asio::ssl::context::tls_client);
    ctx.set_default_verify_paths();
    if (!options_.caFile.empty()) {
        boost::system::error_code ec;
        ctx.load_verify_file(options_.caFile, ec);
        if (ec) {
            // An error whose value is 0 is passed on as EIO, so the recorded code is never 0.
            fail(ec.value() ? ec.value() : EIO, ReasonTls,
                 "cannot load the certificate authorities of " + options_.caFile + ": " + ec.message());
            return false;
        }
    }
    // Must come before the stream is built: the SSL object copies the verify mode from the context
    // when it is created.
    ctx.set_verify_mode(asio::ssl::verify_peer);
    beast::ssl_stream<beast::tcp_stream> stream(io, ctx);
    // The peer's certificate must name the host of the URL (a DNS name or an IP address).
    X509_VERIFY_PARAM* param = SSL_get0_param(stream.native_handle());
    boost::system::error_code parseError;
    // Used only as a test; the address is dropped. A host that parses is matched against the
    // certificate's IP entries, one that does not as a DNS name.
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
        // The handshake error alone does not say why a certificate was refused. The detail is
        // added only while the failure is still filed as a TLS one.
        const long verify = SSL_get_verify_result(stream.native_handle());
        if (reason_ == ReasonTls && verify != X509_V_OK)
            errorText_ += std::string(" (") + X509_verify_cert_error_string(verify) + ")";
        return false;
    }
    const bool ok = exchange(io, stream, req);
    // The result is ignored because the answer is already decided in ok.
    await(io, [&](boost::system::error_code& out) {
        stream.async_shutdown([&out](boost::system::error_code e) { out = e; });
    });
    return ok;
}

} // namespace httplink_detail
