#pragma once
// Synchronous HTTP client used by the network module's HTTP worker. One request at a time;
// the results of the last request stay readable until the next one.
#include <memory>
#include <string>
#include <vector>

class IHttplink
{
public:
    // Where a failure happened; reported by lastErrorReason.
    enum Reason
    {
        ReasonNone = 0,
        ReasonBadUrl = 1,
        ReasonResolve = 2,
        ReasonConnect = 3,
        ReasonWrite = 4,
        ReasonRead = 5,
        ReasonTimeout = 6,
        ReasonTls = 7,
        ReasonNoResponse = 8,
    };

    virtual ~IHttplink() = default;

    virtual int lastError() = 0;       // system or library error code of the last failure
    virtual int lastErrorReason() = 0; // one of Reason
    // What went wrong in the last failure, in words, for the log ("" when nothing did).
    virtual std::string lastErrorText() { return std::string(); }
    virtual bool get(const wchar_t* url) = 0;
    virtual bool post(const wchar_t* url, const char* body, int length) = 0;
    virtual bool statusCode(int* status) = 0;
    virtual bool contentLength(long long* length) = 0;
    virtual bool readBody(std::vector<char>* body) = 0;
    // Moves the body out (no copy of a large answer); the response keeps an empty body.
    virtual bool takeBody(std::string* body) = 0;
    // Selector 1: the response's key material (the value of the configured response header).
    virtual bool queryInfo(int selector, std::vector<char>* out) = 0;
};

struct HttplinkOptions
{
    std::string keyHeader = "X-Key-Material"; // response header that carries the key material
    int timeoutMs = 15000;                    // whole request: connect, send, receive
    size_t maxBodyBytes = 64u * 1024u * 1024u;
    // PEM file of certificate authorities trusted for https besides the system's ("" for none).
    std::string caFile;
};

// The caller owns the client.
std::unique_ptr<IHttplink> createHttplink(const HttplinkOptions& options = HttplinkOptions());
// A client whose first plain http request goes over a socket already connected (taken over and
// closed by the client), for reading a server's bytes without a listening socket.
std::unique_ptr<IHttplink> createHttplinkOnSocket(int connectedFd, const HttplinkOptions& options = HttplinkOptions());
