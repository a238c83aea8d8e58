// Writes fuzz seeds from what the fake peers really send: the local world's master, web and
// statistics answers as the bytes on the wire, and the fake game server's reconnect replies.
//   fuzz_capture_seeds <corpus folder>   (tests/fuzz/corpus; built on demand, not by the tests)
// Each seed is named live_*; the hand-made seeds stay for what no fake sends (folded or doubled
// headers, lengths past the limit, chunked bodies).
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "FakeGameServer.h"
#include "FakeMasterServer.h"
#include "LocalWorld.h"

namespace {

// Writes one seed as corpus folder/target/name, replacing an older one. The target's folder must
// already exist, as std::ofstream does not create it; a failed open leaves the stream in a failed
// state, so the check after the write catches that too.
bool save(const std::string& folder, const std::string& target, const std::string& name, const std::string& bytes)
{
    const std::string path = folder + "/" + target + "/" + name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        std::cerr << "cannot write " << path << "\n";
        return false;
    }
    std::cout << path << " (" << bytes.size() << " bytes)\n";
    return true;
}

// Limits each receive to two seconds, so a peer that goes quiet ends the reading loops instead of
// blocking them forever.
void setTimeout(int fd)
{
    timeval tv{2, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
}

sockaddr_in loopback(unsigned short port)
{
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return to;
}

// Everything the server sends for one request, until it closes or goes quiet.
std::string askOnce(unsigned short port, const std::string& request)
{
    // A failed socket or connect gives an empty answer, not an error of its own.
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in to = loopback(port);
    std::string answer;
    if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) == 0) {
        setTimeout(fd);
        ::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
        char buffer[4096];
        ssize_t n;
        // Zero means the server closed the connection, a negative result a timeout or an error; in
        // each case the bytes collected so far are the answer.
        while ((n = ::recv(fd, buffer, sizeof buffer, 0)) > 0)
            answer.append(buffer, static_cast<std::size_t>(n));
    }
    if (fd >= 0)
        ::close(fd);
    return answer;
}

std::string get(unsigned short port, const std::string& target)
{
    // Asking the server to close matters here: askOnce reads until the end of the connection, and
    // one kept open would cost the full timeout.
    return askOnce(port, "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
}

std::string post(unsigned short port, const std::string& target, const std::string& body)
{
    // Content-Length comes from the body itself; for "kind=start&seconds=3" it is 20.
    return askOnce(port, "POST " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n"
                          "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
                              std::to_string(body.size()) + "\r\n\r\n" + body);
}

// Cuts at the first empty line, which ends the headers, and skips its four bytes. An answer
// without one gives an empty body.
std::string bodyOf(const std::string& answer)
{
    const std::size_t end = answer.find("\r\n\r\n");
    return end == std::string::npos ? std::string() : answer.substr(end + 4);
}

// The game server's answers to one query; foreignFirst: another port of the server answers first.
std::vector<std::string> udpReplies(peers::FakeGameServer& server, std::size_t expected, bool foreignFirst,
                                    int32_t timeLeft)
{
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    // The socket is left unconnected on purpose: a connected UDP socket would drop the datagram
    // that comes from the server's other port.
    sockaddr_in to = loopback(server.port());
    setTimeout(fd);
    // Counted before the query goes out, since the same server object serves several calls: the
    // wait below is then for this query and not an earlier one.
    const std::size_t before = server.datagrams().size();
    const char query[] = {0, 0, 0, 0x6F};
    ::sendto(fd, query, sizeof query, 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
    std::vector<std::string> replies;
    if (server.waitForDatagrams(before + 1)) {
        if (foreignFirst)
            server.replyFromForeignPort(peers::FakeGameServer::timeLeftReply(timeLeft));
        server.reply(peers::FakeGameServer::timeLeftReply(timeLeft));
        char buffer[512];
        // Stopping at the expected count avoids waiting out a timeout after the last reply. If
        // fewer arrive, the shorter list tells the caller.
        for (std::size_t i = 0; i < expected; ++i) {
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0)
                break;
            replies.emplace_back(buffer, static_cast<std::size_t>(n));
        }
    }
    ::close(fd);
    return replies;
}

// The fuzz target's form: the senders byte (bit i: datagram i came from another port), then each
// datagram after its length byte.
std::string datagramSeed(uint8_t senders, const std::vector<std::string>& datagrams)
{
    std::string seed(1, static_cast<char>(senders));
    for (const std::string& d : datagrams) {
        // One byte holds lengths up to 256: 256 & 0xFF is 0, which the fuzz target reads as 256.
        // An empty datagram would give the same byte, but udpReplies keeps none.
        seed += static_cast<char>(d.size() & 0xFF);
        seed += d;
    }
    return seed;
}

} // namespace

// Runs three groups of fakes, each in its own block so that its servers are gone before the next
// group starts. Returns 0 when every seed was written, 1 when something failed and 2 for wrong
// arguments. The game server's seeds are written only if everything before them succeeded.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: fuzz_capture_seeds <corpus folder>\n";
        return 2;
    }
    const std::string corpus = argv[1];
    // Collected with &=, which still calls save when ok is already false, so the seeds after a
    // failed one in the same group are written all the same.
    bool ok = true;

    {
        peers::LocalWorld world;
        const unsigned short master = world.master().port();
        ok &= save(corpus, "http_answer", "live_login_token", get(master, "/login/token?token=t"));
        ok &= save(corpus, "http_answer", "live_level_rewards", get(master, "/level_rewards"));
        ok &= save(corpus, "http_answer", "live_default_answer", get(master, "/nowhere"));
        ok &= save(corpus, "http_answer", "live_web_page", get(world.web().port(), "/web/home"));
        // Kept in a variable because one answer makes two seeds: the whole of it for the HTTP
        // target and its body alone for the statistics target.
        const std::string collected = post(world.collector().port(), "/collect", "kind=start&seconds=3");
        ok &= save(corpus, "http_answer", "live_collect", collected);
        ok &= save(corpus, "stats_answer", "live_collect", bodyOf(collected));
    }
    {
        // The fake's failure modes, with the world's secret and cookie.
        const peers::SampleAccount account;
        peers::FakeMasterServer server(account.responseSecret);
        peers::FakeMasterServer::Reply reply;
        reply.body = "a:1:{s:6:\"result\";i:0;}";
        reply.keyText = account.cookie;
        server.setReply("/answer", reply);
        reply.truncate = true;
        server.setReply("/truncated", reply);
        // The same reply object is changed step by step, so each flag is cleared before the next
        // one is set; otherwise a path would show two failures at once.
        reply.truncate = false;
        reply.undecryptable = true;
        server.setReply("/undecryptable", reply);
        reply.undecryptable = false;
        reply.status = 500;
        server.setReply("/failed", reply);
        server.start();
        // The seed's name is the path without its slash: path + 1 turns "/truncated" into
        // "live_truncated".
        for (const char* path : {"/answer", "/truncated", "/undecryptable", "/failed"})
            ok &= save(corpus, "http_answer", std::string("live_") + (path + 1), get(server.port(), path));
        ok &= save(corpus, "http_answer", "live_not_found", get(server.port(), "/nowhere"));
        server.stop();
    }
    {
        peers::FakeGameServer server;
        const std::vector<std::string> asked = udpReplies(server, 1, false, 60000);
        const std::vector<std::string> over = udpReplies(server, 1, false, 0);
        const std::vector<std::string> foreign = udpReplies(server, 2, true, 15000);
        // The counts must be right before the seeds are built, because asked[0] and over[0] are
        // read below without another check.
        ok &= asked.size() == 1 && over.size() == 1 && foreign.size() == 2;
        if (ok) {
            ok &= save(corpus, "gameserver_reply", "live_time_left", datagramSeed(0, asked));
            ok &= save(corpus, "gameserver_reply", "live_match_over", datagramSeed(0, over));
            // Senders byte 1 sets bit 0 only: datagram 0 came from the foreign port, matching the
            // order in which udpReplies had them sent.
            ok &= save(corpus, "gameserver_reply", "live_foreign_then_asked", datagramSeed(1, foreign));
            // Joins the replies of two separate queries into one seed, so the target sees time
            // left and then match over from the expected sender.
            ok &= save(corpus, "gameserver_reply", "live_two_rounds", datagramSeed(0, {asked[0], over[0]}));
        }
    }
    if (!ok)
        std::cerr << "some seeds were not captured\n";
    return ok ? 0 : 1;
}
