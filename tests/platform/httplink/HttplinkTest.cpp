/*
 * Runs the HTTP client against a fake master server on the local machine, started anew for each
 * test. A test sets the reply for a path, sends a request through a fresh link, then compares what
 * the link reports with what the server recorded. Replies are sent unenciphered here, so bodies
 * can be compared as they are. Failures are told apart by reason: bad address, refused connection,
 * broken read or timeout.
 */
#include "FakeMasterServer.h"
#include "httplink/IHttplink.h"

#include <gtest/gtest.h>

namespace {

// Widens byte by byte, which is enough for the ASCII addresses used here.
std::wstring wide(const std::string& s)
{
    return std::wstring(s.begin(), s.end());
}

class HttplinkTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(server.start()); }

    peers::FakeMasterServer server{"test_secret_value"};
};

TEST_F(HttplinkTest, GetReadsStatusBodyAndKeyMaterial)
{
    peers::FakeMasterServer::Reply reply;
    reply.encrypt = false;
    reply.body = "a:0:{}";
    reply.keyMaterial = "km-123";
    // The reply is set for the path alone and still answers "/login?x=1"; the server's record
    // keeps the whole target with its query.
    server.setReply("/login", reply);

    auto link = createHttplink();
    ASSERT_TRUE(link->get(wide(server.baseUrl() + "/login?x=1").c_str()));
    int status = 0;
    ASSERT_TRUE(link->statusCode(&status));
    EXPECT_EQ(200, status);
    std::vector<char> body;
    ASSERT_TRUE(link->readBody(&body));
    EXPECT_EQ("a:0:{}", std::string(body.begin(), body.end()));
    std::vector<char> km;
    // Selector 1 returns the key material that came with the reply, apart from the body.
    ASSERT_TRUE(link->queryInfo(1, &km));
    EXPECT_EQ("km-123", std::string(km.begin(), km.end()));
    ASSERT_EQ(1u, server.requests().size());
    EXPECT_EQ("/login?x=1", server.requests()[0].target);
}

TEST_F(HttplinkTest, PostSendsBodyAndReportsStatus)
{
    peers::FakeMasterServer::Reply reply;
    reply.encrypt = false;
    reply.status = 500;
    server.setReply("/stats", reply);
    auto link = createHttplink();
    const std::string body = "{\"a\":1}";
    // The post succeeds although the server answers 500: an error status is still a complete
    // answer, and it's up to the caller to look at it.
    ASSERT_TRUE(link->post(wide(server.baseUrl() + "/stats").c_str(), body.data(), static_cast<int>(body.size())));
    int status = 0;
    ASSERT_TRUE(link->statusCode(&status));
    EXPECT_EQ(500, status);
    EXPECT_EQ(body, server.requests().at(0).body);
}

struct FailureCase
{
    const char* name;
    std::string url;
    int reason;
};

TEST_F(HttplinkTest, FailuresCarryAReason)
{
    // A port nobody listens on: take one from a server that has stopped.
    peers::FakeMasterServer closed{"x"};
    ASSERT_TRUE(closed.start());
    const std::string deadUrl = closed.baseUrl() + "/";
    closed.stop();

    // The first four must fail on the address itself: no scheme, a foreign scheme, a raw space,
    // and a port beyond 65535. The last is well-formed and fails only on connecting.
    const FailureCase cases[] = {
        {"no scheme", "127.0.0.1/x", IHttplink::ReasonBadUrl},
        {"ftp", "ftp://127.0.0.1/x", IHttplink::ReasonBadUrl},
        {"space in target", server.baseUrl() + "/a b", IHttplink::ReasonBadUrl},
        {"bad port", "http://127.0.0.1:99999999/", IHttplink::ReasonBadUrl},
        {"refused", deadUrl, IHttplink::ReasonConnect},
    };
    for (const auto& c : cases) {
        auto link = createHttplink();
        EXPECT_FALSE(link->get(wide(c.url).c_str())) << c.name;
        EXPECT_EQ(c.reason, link->lastErrorReason()) << c.name;
        EXPECT_NE(0, link->lastError()) << c.name;
        // After a failed request there is no status to hand out, so the call returns false instead
        // of an old or zero value.
        int status = 0;
        EXPECT_FALSE(link->statusCode(&status)) << c.name;
    }
}

TEST_F(HttplinkTest, TruncatedBodyAndTimeoutFailTheRead)
{
    peers::FakeMasterServer::Reply cut;
    cut.encrypt = false;
    cut.body = std::string(4096, 'x');
    cut.truncate = true;
    server.setReply("/cut", cut);
    auto link = createHttplink();
    // The request itself fails, not a later readBody, so a body cut short is never taken for a
    // whole one.
    EXPECT_FALSE(link->get(wide(server.baseUrl() + "/cut").c_str()));
    EXPECT_EQ(IHttplink::ReasonRead, link->lastErrorReason());

    peers::FakeMasterServer::Reply slow;
    slow.encrypt = false;
    slow.delayMs = 600;
    server.setReply("/slow", slow);
    HttplinkOptions options;
    // The reply takes 600 ms, four times the wait allowed, so small delays on a busy machine don't
    // change the outcome.
    options.timeoutMs = 150;
    auto impatient = createHttplink(options);
    EXPECT_FALSE(impatient->get(wide(server.baseUrl() + "/slow").c_str()));
    EXPECT_EQ(IHttplink::ReasonTimeout, impatient->lastErrorReason());
}

TEST_F(HttplinkTest, EncryptedBodyIsWholeBlocks)
{
    const std::string cipher = peers::FakeMasterServer::encrypt("s", "cookie", "km", "abc");
    // Three bytes are filled up to one block of 16, while an empty body stays empty and gets no
    // block of padding.
    EXPECT_EQ(16u, cipher.size());
    EXPECT_TRUE(peers::FakeMasterServer::encrypt("s", "", "km", "").empty());
}

} // namespace
