// The HTTP client's exchange over a plain TCP stream.
#include "HttplinkClient.h"

#include <unistd.h>

namespace httplink_detail {

bool Httplink::exchangePlain(const ParsedUrl& url, http::request<http::string_body>& req)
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

} // namespace httplink_detail
