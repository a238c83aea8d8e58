/*
 * Sends real requests through HttpConn to the fixture's fake master server and checks what comes
 * out at the other end. A get or post is queued for one worker thread, which fetches, decrypts
 * where needed, and ends in either the processor or the fixture's failure signals. The tests run
 * on another thread, so they wait for a recorded result before comparing. Processors are passed as
 * plain pointers and must outlive the requests that use them, which those waits also ensure.
 */
#include "HttpTestSupport.h"

#include "SingletonT.h"
#include "VkNet.h"
#include "httplink/IHttplink.h"
#include "protocol/Http/HttpConn.h"
#include "protocol/Http/NetHttpThread.h"

using namespace httptest;

namespace {

// The constructor body registers once the base is complete, and the destructor body unregisters
// before the base is destroyed, so the worker does not keep a half-destroyed connection. An
// object's scope therefore sets how long it counts as registered.
class TestConn : public protocol::Http::HttpConn
{
public:
    TestConn() : HttpConn(createHttplink()) { registerWithWorker(); }
    ~TestConn() override { unregisterFromWorker(); }
};

// The path is appended as is, so it brings its own leading slash. The number has no effect on the
// address; it comes back in the failure signal and tells which configured request failed.
config::Url urlOf(const peers::FakeMasterServer& server, const std::string& path, uint32_t number = 9)
{
    config::Url url;
    url.number = number;
    url.address = server.baseUrl() + path;
    return url;
}

// With encryption off the body arrives as written and needs neither cookie nor token, both of
// which the fixture clears before a test.
peers::FakeMasterServer::Reply plain(const std::string& body, int status = 200)
{
    peers::FakeMasterServer::Reply r;
    r.encrypt = false;
    r.body = body;
    r.status = status;
    return r;
}

class HttpConnTest : public HttpFixture
{
};

TEST_F(HttpConnTest, GetHandsTheBodyToTheProcessorOnTheHttpThread)
{
    server.setReply("/a", plain("a:0:{}"));
    server.setReply("/empty", plain(""));
    TestConn conn;
    RecordingProcessor processor;
    auto context = boost::shared_ptr<void>(new int(5));
    conn.get(urlOf(server, "/a"), &processor, context, false);
    conn.get(urlOf(server, "/empty"), &processor, boost::shared_ptr<void>(), false);
    // Two calls are expected because the empty body must be delivered too, not treated as a
    // missing answer.
    ASSERT_TRUE(waitFor([&] { return processor.calls().size() == 2; }));
    const auto calls = processor.calls();
    EXPECT_EQ("a:0:{}", calls[0].data);
    EXPECT_EQ(context, calls[0].context);
    EXPECT_EQ("", calls[1].data) << "an empty body still reaches the processor";
    // The ids show that processing happens off the calling thread and that both answers share one
    // thread.
    EXPECT_NE(boost::this_thread::get_id(), calls[0].thread);
    EXPECT_EQ(calls[0].thread, calls[1].thread);
    EXPECT_TRUE(statFailures().empty());
}

TEST_F(HttpConnTest, StatusNot200AsksTheProcessorFirstThenEmitsBothSignals)
{
    server.setReply("/missing", plain("", 404));
    TestConn conn;
    RecordingProcessor processor;
    processor.order = &journal;
    processor.handleFailures = true;
    conn.get(urlOf(server, "/missing", 17), &processor, boost::shared_ptr<void>(), true);
    // The UI signal comes last, and its counter changes under the same lock as its journal entry,
    // so a count of 1 means that "ui" is already in the journal.
    ASSERT_TRUE(waitFor([&] { return uiFailures() == 1; }));
    EXPECT_EQ((std::vector<std::string>{"failed 404", "stat", "ui"}), journal);
    const auto failures = statFailures();
    ASSERT_EQ(1u, failures.size());
    EXPECT_EQ(404, failures[0].error);
    // The transport itself worked, so the HTTP status stands in as the error and the reason stays
    // -1.
    EXPECT_EQ(-1, failures[0].reason);
    EXPECT_EQ(17u, failures[0].number);
    // This is the processor's own return value, passed on to the listeners.
    EXPECT_TRUE(failures[0].handled);
    EXPECT_TRUE(processor.calls().empty());
}

// No HTTP status exists here, so error and reason both come from the link. The processor keeps its
// default of not handling failures, hence handled is false.
TEST_F(HttpConnTest, TransportFailureCarriesTheClientsErrorAndReason)
{
    TestConn conn;
    RecordingProcessor processor;
    config::Url url;
    url.address = "http://127.0.0.1:1/nothing-listens"; // port 1: refused
    conn.get(url, &processor, boost::shared_ptr<void>(), true);
    ASSERT_TRUE(waitFor([&] { return uiFailures() == 1; }));
    const auto failures = statFailures();
    ASSERT_EQ(1u, failures.size());
    EXPECT_EQ(IHttplink::ReasonConnect, failures[0].reason);
    EXPECT_NE(-1, failures[0].error);
    EXPECT_FALSE(failures[0].handled);
}

TEST_F(HttpConnTest, NullProcessorDropsTheAnswerSilently)
{
    server.setReply("/a", plain("x"));
    TestConn conn;
    conn.get(urlOf(server, "/a"), nullptr, boost::shared_ptr<void>(), false);
    ASSERT_TRUE(server.waitForRequests(1, std::chrono::seconds(20)));
    // A second request proves the first one finished: requests run one at a time.
    RecordingProcessor probe;
    conn.get(urlOf(server, "/a"), &probe, boost::shared_ptr<void>(), false);
    ASSERT_TRUE(waitFor([&] { return probe.calls().size() == 1; }));
    EXPECT_TRUE(statFailures().empty());
}

TEST_F(HttpConnTest, RequestsRunStrictlyInOrder)
{
    peers::FakeMasterServer::Reply slow = plain("slow");
    // The delay makes the order visible: if requests overlapped, "fast" would be recorded some 150
    // ms before "slow" and the first comparison would fail.
    slow.delayMs = 150;
    server.setReply("/slow", slow);
    server.setReply("/fast", plain("fast"));
    TestConn conn;
    RecordingProcessor processor;
    conn.get(urlOf(server, "/slow"), &processor, boost::shared_ptr<void>(), false);
    conn.get(urlOf(server, "/fast"), &processor, boost::shared_ptr<void>(), false);
    // A post shares the queue with the gets, and its answer reaches the processor in the same way.
    conn.post(urlOf(server, "/fast"), &processor, boost::shared_ptr<void>(), false);
    ASSERT_TRUE(waitFor([&] { return processor.calls().size() == 3; }));
    EXPECT_EQ("slow", processor.calls()[0].data);
    const auto requests = server.requests();
    ASSERT_EQ(3u, requests.size());
    EXPECT_EQ("/slow", requests[0].path);
    EXPECT_EQ("POST", requests[2].method);
}

TEST_F(HttpConnTest, PostFailureIsSilentUnlessAsked)
{
    server.setReply("/stats", plain("", 500));
    TestConn conn;
    RecordingProcessor quiet;
    config::Url url = urlOf(server, "/stats");
    url.body = "{\"a\":1}";
    // Both posts get status 500 and differ in the last argument alone. The silent one goes first,
    // so once the second has raised its signal the first is finished and a count of 1 is
    // conclusive.
    conn.post(url, &quiet, boost::shared_ptr<void>(), false);
    ASSERT_TRUE(server.waitForRequests(1, std::chrono::seconds(20)));
    RecordingProcessor loud;
    conn.post(url, &loud, boost::shared_ptr<void>(), true);
    ASSERT_TRUE(waitFor([&] { return uiFailures() == 1; }));
    EXPECT_EQ(1u, statFailures().size()) << "only the second post reports";
    EXPECT_FALSE(statFailures()[0].handled);
    EXPECT_TRUE(loud.failures().empty()) << "a post never asks the processor";
    EXPECT_EQ(url.body, server.requests()[0].body);
    // The logged text has no separator between the status and "errorReason", so the search string
    // must not have one either.
    EXPECT_NE(std::string::npos, logText().find("post - error url = " + url.address + " error = 500errorReason = -1"));
}

TEST_F(HttpConnTest, DecryptsWithTheCookieOrTheTokenAndRefusesWithoutEither)
{
    // These 19 bytes need two 16-byte blocks, which is why the processor later receives 32 bytes:
    // the answer and then 13 of padding.
    const std::string answer = "a:1:{s:2:\"ok\";i:1;}";
    peers::FakeMasterServer::Reply withCookie;
    withCookie.body = answer;
    withCookie.keyText = "cookie-abc";
    withCookie.keyMaterial = "km-1";
    server.setReply("/c", withCookie);
    peers::FakeMasterServer::Reply tokenOnly = withCookie;
    tokenOnly.keyText = "";
    server.setReply("/t", tokenOnly);

    TestConn conn;
    RecordingProcessor processor;
    auto& net = SingletonT<VkNet>::getInstance();

    // Neither credential is set yet, so the answer is refused with fatal error 8 and the processor
    // is not called.
    conn.get(urlOf(server, "/t"), &processor, boost::shared_ptr<void>(), true);
    ASSERT_TRUE(waitFor([&] { return fatalErrors().size() == 1; }));
    EXPECT_EQ(8, fatalErrors()[0]);
    EXPECT_TRUE(processor.calls().empty());

    // Credentials change only after the previous request has shown its result; setting them
    // earlier could let that request decrypt.
    net->gameToken_.reset(new std::string("token-xyz"));
    conn.get(urlOf(server, "/t"), &processor, boost::shared_ptr<void>(), true);
    ASSERT_TRUE(waitFor([&] { return processor.calls().size() == 1; }));
    // The token is still set, so this request also shows that the cookie is the key when both are
    // present.
    net->loginCookie_.reset(new std::string("cookie-abc"));
    conn.get(urlOf(server, "/c"), &processor, boost::shared_ptr<void>(), true);
    ASSERT_TRUE(waitFor([&] { return processor.calls().size() == 2; }));
    for (const auto& call : processor.calls()) {
        ASSERT_EQ(32u, call.data.size()) << "whole blocks, padding kept";
        EXPECT_EQ(answer, call.data.substr(0, answer.size()));
    }
}

TEST_F(HttpConnTest, BodyThatIsNotWholeBlocksLosesOnlyItsTail)
{
    peers::FakeMasterServer::Reply odd;
    odd.body = std::string(20, 'x');
    // The 20 characters pad to 32 bytes, and 31 are sent. One whole block of 16 can be decrypted;
    // the other 15 bytes are dropped without an error.
    odd.undecryptable = true; // 32 bytes of cipher text less one
    server.setReply("/odd", odd);
    SingletonT<VkNet>::getInstance()->gameToken_.reset(new std::string("t"));
    TestConn conn;
    RecordingProcessor processor;
    conn.get(urlOf(server, "/odd"), &processor, boost::shared_ptr<void>(), true);
    ASSERT_TRUE(waitFor([&] { return processor.calls().size() == 1; }));
    EXPECT_EQ(std::string(16, 'x'), processor.calls()[0].data);
}

TEST_F(HttpConnTest, LastConnectionStopsTheThreadAndLogsOnce)
{
    auto& worker = *SingletonT<protocol::Http::NetHttpThread>::getInstance();
    {
        TestConn first;
        TestConn second;
        EXPECT_TRUE(worker.isRunning());
    }
    // Checked without waiting: the last unregistration must not return while the thread still
    // counts as running.
    EXPECT_FALSE(worker.isRunning());
    // The worker's own address serves as a key that was not registered. It must not cause a second
    // stop line in the log.
    worker.unregisterConn(&worker); // not registered: nothing happens
    const std::string log = logText();
    const std::string line = "NetHttp thread stopped...";
    const size_t first = log.find(line);
    ASSERT_NE(std::string::npos, first);
    EXPECT_EQ(std::string::npos, log.find(line, first + 1));
    // It starts again for the next connection.
    server.setReply("/a", plain("x"));
    TestConn again;
    RecordingProcessor processor;
    again.get(urlOf(server, "/a"), &processor, boost::shared_ptr<void>(), false);
    ASSERT_TRUE(waitFor([&] { return processor.calls().size() == 1; }));
}

} // namespace
