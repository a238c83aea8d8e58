/*
 * Follows statistics records from the bus to a local server and back. A record raised as
 * Net_UserStatsSend_Invoke goes through the connection as a POST to /collect, and its outcome
 * returns as a success or failure signal that the fixture counts. The tests cover order, quiet
 * failure, a missing address and a connection deleted while the bus lives on. The counting slots
 * are wired before the connection exists and outlive it, so no outcome is missed.
 */
#include "HttpTestSupport.h"

#include "Msg/Error.h"
#include "Msg/Lobby.h"
#include "config/NetConfig.h"
#include "conn/http/PelagoConfigConnImp.h"
#include "httplink/IHttplink.h"

#include <boost/signals2/connection.hpp>

#include <atomic>
#include <fstream>

using namespace httptest;

namespace {

class StatisticsConnTest : public HttpFixture
{
protected:
    void SetUp() override
    {
        HttpFixture::SetUp();
        wiring.emplace_back(Msg::Lobby::UserStatsSend_Success_Notify.connect(
            [this](const std::string&, int, const std::string&) { ++successes; }));
        wiring.emplace_back(Msg::Lobby::UserStatsSend_Failed_Notify.connect(
            [this](const std::string&, int, const std::string&) { ++undelivered; }));
        wiring.emplace_back(Msg::Error::Common_Error_Notify.connect(
            [this](int code, const std::string&, int, const std::string&) { commonErrors.push_back(code); }));
        conn.reset(new connection::PelagoConfigConnImp(createHttplink()));
        conn->init();
    }

    void TearDown() override
    {
        // The connection is null if SetUp failed early. It goes before the wiring, so that
        // outcomes raised while it closes still find their counters.
        if (conn)
            conn->close();
        conn.reset();
        wiring.clear();
        HttpFixture::TearDown();
    }

    std::vector<boost::signals2::scoped_connection> wiring;
    std::unique_ptr<connection::PelagoConfigConnImp> conn;
    // Atomic because outcomes can arrive on another thread while the test polls.
    std::atomic<int> successes{0};
    std::atomic<int> undelivered{0};
    std::vector<int> commonErrors;
};

TEST_F(StatisticsConnTest, EachPostedRecordIsConfirmedInOrder)
{
    peers::FakeMasterServer::Reply ok;
    ok.encrypt = false;
    server.setReply("/collect", ok); // an empty 200 answer still counts
    Msg::Lobby::Net_UserStatsSend_Invoke("{\"n\":1}", VK_HERE);
    Msg::Lobby::Net_UserStatsSend_Invoke("{\"n\":2}", VK_HERE);
    ASSERT_TRUE(waitFor([&] { return successes == 2; }));
    EXPECT_EQ(0, undelivered.load());
    const auto requests = server.requests();
    ASSERT_EQ(2u, requests.size());
    EXPECT_EQ("POST", requests[0].method);
    EXPECT_EQ("{\"n\":1}", requests[0].body);
    EXPECT_EQ("{\"n\":2}", requests[1].body);
}

TEST_F(StatisticsConnTest, FailedPostIsSilentAndMissingAddressIsReported)
{
    peers::FakeMasterServer::Reply broken;
    broken.encrypt = false;
    broken.status = 500;
    server.setReply("/collect", broken);
    Msg::Lobby::Net_UserStatsSend_Invoke("{}", VK_HERE);
    ASSERT_TRUE(server.waitForRequests(1, std::chrono::seconds(20)));

    // Changes the address under a living connection: the same object must see the empty value once
    // the settings are reloaded.
    std::ofstream(configDir + "/net.ini") << "[stats]\ncollect_url=\n";
    config::NetConfig::getInstance().reload();
    Msg::Lobby::Net_UserStatsSend_Invoke("{}", VK_HERE);
    // Checked without a wait, as the missing address is reported before the invoke returns.
    EXPECT_EQ((std::vector<int>{2}), commonErrors);
    // A marker request after both shows the failure raised no signal meanwhile.
    RecordingProcessor probe;
    config::Url url;
    // The path still answers 500, so the marker fails as well. That makes three undelivered: the
    // first record, the one without an address, and this one. The server sees two requests, since
    // the second record had nowhere to go.
    url.address = server.baseUrl() + "/collect";
    conn->post(url, &probe, boost::shared_ptr<void>(), false);
    ASSERT_TRUE(server.waitForRequests(2, std::chrono::seconds(20)));
    // Only the statistics service hears of them (it waits for an outcome at quit); the marker's
    // own failure is the third and the last, as requests end in order.
    ASSERT_TRUE(waitFor([&] { return undelivered == 3; }));
    EXPECT_EQ(0, successes.load());
    EXPECT_EQ(0u, uiFailures());
}

TEST_F(StatisticsConnTest, DeletedConnectionHearsNoRecord)
{
    peers::FakeMasterServer::Reply ok;
    ok.encrypt = false;
    server.setReply("/collect", ok);
    conn.reset(); // deleted without close()
    // Raised while no connection exists. A slot left behind by the deleted one would run on freed
    // memory or add a request, which the exact count of one at the end would show.
    Msg::Lobby::Net_UserStatsSend_Invoke("{\"n\":1}", VK_HERE);
    conn.reset(new connection::PelagoConfigConnImp(createHttplink()));
    conn->init();
    Msg::Lobby::Net_UserStatsSend_Invoke("{\"n\":2}", VK_HERE);
    ASSERT_TRUE(waitFor([&] { return successes == 1; }));
    const auto requests = server.requests();
    ASSERT_EQ(1u, requests.size());
    EXPECT_EQ("{\"n\":2}", requests[0].body);
}

} // namespace
