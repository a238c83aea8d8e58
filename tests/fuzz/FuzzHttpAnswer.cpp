// Fuzz target: a server's bytes as the HTTP link reads them from a connected socket, before the
// master answer's body is used: status line, headers, the key-material header, chunked or sized
// bodies. The input is everything the server sends, then the connection ends. What the link
// accepts goes on as the HTTP worker takes it: the status, the key material, the body moved out
// and decrypted in place.
#include <cstddef>
#include <cstdint>
#include <string>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

#include "httplink/IHttplink.h"
#include "utils/ResponseCipher.h"

namespace {
// The local world's secret and the sample account's cookie: the seeds captured from its master
// server decrypt, so the fuzzer starts from answers that go all the way through.
const char* const kSecret = "local-world-secret";
const char* const kCookie = "ck-local-0001-secret";
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    int pair[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0)
        return 0;
    // The inputs are small (16 KiB at most): the socket's buffer holds them whole.
    std::size_t sent = 0;
    while (sent < size) {
        const ssize_t n = ::send(pair[1], data + sent, size - sent, MSG_NOSIGNAL);
        if (n <= 0)
            break;
        sent += static_cast<std::size_t>(n);
    }
    ::shutdown(pair[1], SHUT_WR);
    HttplinkOptions options;
    options.timeoutMs = 2000;
    options.maxBodyBytes = 8192; // small, so the fuzzer reaches the limit
    std::unique_ptr<IHttplink> link = createHttplinkOnSocket(pair[0], options);
    if (link->get(L"http://127.0.0.1/answer")) {
        int status = 0;
        long long length = 0;
        link->statusCode(&status);
        link->contentLength(&length);
        std::vector<char> raw;
        link->queryInfo(1, &raw);
        const std::string material = utils::stripNulBytes(raw);
        std::string body;
        if (link->takeBody(&body)) {
            if (static_cast<long long>(body.size()) != length)
                __builtin_trap(); // the length reported is the body taken
            if (status == 200)
                utils::decryptResponseBodyInPlace(kSecret, kCookie, material, body);
        }
    }
    ::close(pair[1]);
    return 0;
}
