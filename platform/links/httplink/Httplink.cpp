// Synchronous HTTP(S) client on Boost.Beast. Kept out of headers: a Beast unit is slow to compile.
#include "HttplinkClient.h"

#include "Utils/TextConv.h"

#include <unistd.h>

namespace httplink_detail {

namespace {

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
    // The authority ends at the first slash or question mark; with neither, npos makes substr take
    // everything.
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

} // namespace

// The object takes over connectedFd; -1 means that no connected socket was supplied.
Httplink::Httplink(const HttplinkOptions& options, int connectedFd) : options_(options), connectedFd_(connectedFd) {}

Httplink::~Httplink()
{
    if (connectedFd_ >= 0)
        ::close(connectedFd_);
}

bool Httplink::statusCode(int* status)
{
    // Unlike the other accessors, this one also replaces the stored error, so lastErrorReason then
    // gives ReasonNoResponse.
    if (!haveResponse_ || !status) {
        fail(0, ReasonNoResponse);
        return false;
    }
    *status = static_cast<int>(response_.result_int());
    return true;
}

bool Httplink::contentLength(long long* length)
{
    // Counts the body bytes held, not the Content-Length header, so it gives 0 once takeBody has
    // moved the body out.
    if (!haveResponse_ || !length)
        return false;
    *length = static_cast<long long>(response_.body().size());
    return true;
}

bool Httplink::readBody(std::vector<char>* body)
{
    if (!haveResponse_ || !body)
        return false;
    body->assign(response_.body().begin(), response_.body().end());
    return true;
}

// Swaps the body out instead of copying it. The response still counts as present, so a later
// readBody succeeds with an empty result.
bool Httplink::takeBody(std::string* body)
{
    if (!haveResponse_ || !body)
        return false;
    body->clear();
    body->swap(response_.body());
    body->shrink_to_fit(); // a chunked body grew by doubling: no spare half kept while it is parsed
    return true;
}

bool Httplink::queryInfo(int selector, std::vector<char>* out)
{
    // Selector 1, the header named by options_.keyHeader, is the only one supported.
    if (!haveResponse_ || !out || selector != 1)
        return false;
    auto it = response_.find(options_.keyHeader);
    if (it == response_.end())
        return false;
    out->assign(it->value().begin(), it->value().end());
    return true;
}

bool Httplink::request(http::verb verb, const wchar_t* wurl, const char* body, int length)
{
    // The old response and error go first, so a failed request cannot leave the previous answer
    // readable.
    haveResponse_ = false;
    response_ = {};
    fail(0, ReasonNone);
    ParsedUrl url;
    // The null test must come before the conversion of wurl. A null body is accepted only with
    // length 0.
    if (!wurl || !parseUrl(wideToUtf8(wurl), url) || length < 0 || (length > 0 && !body)) {
        fail(EINVAL, ReasonBadUrl, "malformed URL");
        return false;
    }
    // 11 is Beast's notation for HTTP/1.1.
    http::request<http::string_body> req{verb, url.target, 11};
    req.set(http::field::host, url.host);
    req.set(http::field::user_agent, "QorLobby");
    if (verb == http::verb::post) {
        req.set(http::field::content_type, "application/x-www-form-urlencoded");
        req.body().assign(body ? body : "", static_cast<size_t>(length));
        // Sets Content-Length from the body, so it has to follow the assignment.
        req.prepare_payload();
    }
    return url.tls ? exchangeTls(url, req) : exchangePlain(url, req);
}

} // namespace httplink_detail

std::unique_ptr<IHttplink> createHttplink(const HttplinkOptions& options)
{
    return std::unique_ptr<IHttplink>(new httplink_detail::Httplink(options));
}

std::unique_ptr<IHttplink> createHttplinkOnSocket(int connectedFd, const HttplinkOptions& options)
{
    // The returned client owns connectedFd, so the caller must not close it as well.
    return std::unique_ptr<IHttplink>(new httplink_detail::Httplink(options, connectedFd));
}
