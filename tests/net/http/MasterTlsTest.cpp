// The master login over https: with the configured certificate authority the lobby signs in; a
// certificate for another host, from an unknown authority or out of date is refused, and the
// refusal is one HTTP error on the bus and one log line that says why, never a wait.
#include "HttpTestSupport.h"
#include "TestAuthority.h"

#include "Data/MasterLoginResponseData.h"
#include "Msg/Auth.h"
#include "SingletonT.h"
#include "VkNet.h"
#include "config/NetConfig.h"

#include <boost/signals2/connection.hpp>

#include <fstream>
#include <memory>

using namespace httptest;

namespace {

// Seconds in a day. The validity cases below pass multiples of it as start and end: -2 and -1 days
// make a certificate that ended yesterday, 1 and 2 days one that starts tomorrow.
const long kDay = 86400;
// Far below the request's own time limit: a refusal that only ended on that limit would fail here.
const std::chrono::seconds kPrompt(10);

// Counts matches that do not overlap: the search resumes behind the whole match, so "aa" in "aaaa"
// counts 2. The part must not be empty, or the search would resume at the same place forever.
size_t countOf(const std::string& text, const std::string& part)
{
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++n;
    return n;
}

// Runs one https server and one network module at a time. A test calls startWith, raises the game
// token on the bus and polls loggedIn or the failure counts of the base fixture; stopLobby then
// allows another startWith within the same test.
class MasterTls : public HttpFixture
{
protected:
    void SetUp() override
    {
        HttpFixture::SetUp();
        caPath = configDir + "/authority.pem";
        ASSERT_TRUE(authority.writeCertificate(caPath));
        // Keeps the cookie of each login record raised on the bus; a null record leaves no trace.
        // The list is locked because the signal can come from the network's threads while the test
        // polls it.
        login = Msg::Auth::MasterLogin_Return_Notify.connect(
            [this](boost::shared_ptr<Data::Protocol::MasterLoginResponseData> record, const std::string&, int,
                   const std::string&) {
                std::lock_guard<std::mutex> lock(mutex);
                if (record)
                    cookies.push_back(record->cookie);
            });
    }

    void TearDown() override
    {
        // The network module goes before the server it talks to. A test that already stopped the
        // lobby passes through here without effect, and the server pointer is still null in a test
        // that never started one.
        stopLobby();
        if (tlsServer)
            tlsServer->stop();
        HttpFixture::TearDown();
    }

    // An https master server showing `identity`, and the network module pointed at it by host
    // name with the authority configured.
    void startWith(const peers::TestAuthority::Issued& identity)
    {
        // A second call replaces the server of the case before, so no recorded request carries
        // over from one certificate to the next.
        tlsServer.reset(new peers::FakeMasterServer(kSecret));
        tlsServer->useTls(identity.certificatePem, identity.keyPem);
        ASSERT_TRUE(tlsServer->start());
        peers::FakeMasterServer::Reply answer;
        answer.encrypt = false;
        // PHP's serialize format: a:5 announces five key and value pairs, and the number after
        // each s is the byte length of the text, as in s:9 for ck-tls-01. A changed value needs
        // its length changed with it.
        answer.body = "a:5:{s:6:\"cookie\";s:9:\"ck-tls-01\";s:10:\"account_id\";s:2:\"42\";s:8:\"chat_url\";"
                      "s:9:\"127.0.0.1\";s:9:\"chat_port\";s:4:\"7000\";s:9:\"auth_hash\";s:2:\"ah\";}";
        tlsServer->setReply("/login/token", answer);
        // The temporary stream closes at the end of this statement, so the file is complete before
        // reload reads it. The address uses the name localhost because that is what the
        // certificates are checked against, and the 60 second limit lies far above kPrompt.
        std::ofstream(configDir + "/net.ini") << "[master]\nbase_url=" << tlsServer->baseUrl("localhost")
                                              << "/\ntimeout_ms=60000\n"
                                              << "[security]\nresponse_secret=" << kSecret << "\nca_file=" << caPath
                                              << "\n";
        config::NetConfig::getInstance().reload();
        SingletonT<VkNet>::create();
        SingletonT<VkNet>::getInstance()->init();
        SingletonT<VkNet>::getInstance()->startMessageThread();
        // Set last, once there is a module with a running thread for stopLobby to take down.
        running = true;
    }

    void stopLobby()
    {
        if (!running)
            return;
        // Cleared first so that a second call, such as the one in TearDown, does not touch a
        // destroyed singleton. The steps below undo those of startWith in reverse.
        running = false;
        SingletonT<VkNet>::getInstance()->stopMessageThread();
        SingletonT<VkNet>::getInstance()->cleanUP();
        SingletonT<VkNet>::destroy();
    }

    std::vector<std::string> loggedIn()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return cookies;
    }

    peers::TestAuthority authority;
    std::string caPath;
    std::unique_ptr<peers::FakeMasterServer> tlsServer;
    boost::signals2::scoped_connection login;
    bool running = false;
    std::mutex mutex;
    std::vector<std::string> cookies;
};

TEST_F(MasterTls, SignsInOverHttpsWithTheConfiguredAuthority)
{
    startWith(authority.issue("localhost"));
    Msg::Auth::GameToken_Ready_Notify("GT-TLS-1", VK_HERE);
    ASSERT_TRUE(waitFor([&] { return !loggedIn().empty(); }, kPrompt)) << logText();
    EXPECT_EQ(loggedIn(), std::vector<std::string>{"ck-tls-01"});
    ASSERT_EQ(tlsServer->requests().size(), 1u);
    EXPECT_EQ(tlsServer->requests()[0].target, "/login/token?token=GT-TLS-1");
    EXPECT_EQ(uiFailures(), 0u);
}

TEST_F(MasterTls, RefusedCertificatesEndInOneHttpErrorAndOneLogLine)
{
    // Its certificate for localhost has the right name and dates; what fails is that ca_file holds
    // the other authority.
    peers::TestAuthority stranger("Unknown Authority");
    const struct
    {
        const char* name;
        peers::TestAuthority::Issued identity;
        const char* why; // what the log line says
    } cases[] = {
        {"another host name", authority.issue("master.example.net"), "hostname mismatch"},
        {"unknown authority", stranger.issue("localhost"), "unable to get local issuer certificate"},
        {"expired", authority.issue("localhost", -2 * kDay, -kDay), "certificate has expired"},
        {"not yet valid", authority.issue("localhost", kDay, 2 * kDay), "certificate is not yet valid"},
    };
    // The failure count runs on through all four cases, so the expected total grows by one per
    // case: 1 after the wrong host name, 4 after the last.
    size_t failures = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        startWith(c.identity);
        Msg::Auth::GameToken_Ready_Notify("GT-TLS-2", VK_HERE);
        ++failures;
        ASSERT_TRUE(waitFor([&] { return uiFailures() >= failures; }, kPrompt)) << logText();
        stopLobby(); // every request has ended: nothing more can come
        // The wait above accepts the count or more; the exact check has to come after the lobby
        // has stopped, when a second error could no longer arrive late.
        EXPECT_EQ(uiFailures(), failures);
        ASSERT_FALSE(statFailures().empty());
        EXPECT_EQ(statFailures().back().reason, 7) << "a TLS failure";
        EXPECT_FALSE(statFailures().back().handled);
        const std::string log = logText();
        // Both searches use text particular to the case, the port of its server and its own
        // reason, so lines left by earlier cases do not disturb the count.
        EXPECT_EQ(countOf(log, "get - error url = https://localhost:" + std::to_string(tlsServer->port())), 1u)
            << log;
        EXPECT_EQ(countOf(log, c.why), 1u) << log;
        EXPECT_TRUE(tlsServer->requests().empty()) << "no request crossed a refused connection";
        EXPECT_TRUE(loggedIn().empty());
        tlsServer->stop();
    }
}

TEST_F(MasterTls, AnUnreadableAuthorityFileRefusesEveryHttpsRequest)
{
    // Replaces the path that SetUp wrote a real certificate to, before startWith copies it into
    // net.ini. The server's certificate is a good one, which leaves the missing file as the cause
    // of the refusal.
    caPath = configDir + "/missing.pem";
    startWith(authority.issue("localhost"));
    Msg::Auth::GameToken_Ready_Notify("GT-TLS-3", VK_HERE);
    ASSERT_TRUE(waitFor([&] { return uiFailures() >= 1; }, kPrompt)) << logText();
    stopLobby();
    EXPECT_EQ(countOf(logText(), "cannot load the certificate authorities of " + caPath), 1u) << logText();
    EXPECT_TRUE(tlsServer->requests().empty());
}

TEST_F(MasterTls, AMasterServerWhoseNameFindsNoAddressIsAnHttpError)
{
    // Names under .invalid are reserved and do not resolve. With no server to start, this test
    // repeats the steps of startWith by hand.
    std::ofstream(configDir + "/net.ini") << "[master]\nbase_url=http://no-such-host.invalid:1/\n"
                                          << "[security]\nresponse_secret=" << kSecret << "\n";
    config::NetConfig::getInstance().reload();
    SingletonT<VkNet>::create();
    SingletonT<VkNet>::getInstance()->init();
    SingletonT<VkNet>::getInstance()->startMessageThread();
    // Hands the module to stopLobby, which would otherwise do nothing here.
    running = true;
    Msg::Auth::GameToken_Ready_Notify("GT-DNS-1", VK_HERE);
    ASSERT_TRUE(waitFor([&] { return uiFailures() >= 1; }, kPrompt)) << logText();
    stopLobby();
    EXPECT_EQ(uiFailures(), 1u);
    ASSERT_EQ(statFailures().size(), 1u);
    EXPECT_EQ(statFailures()[0].reason, 2) << "a failed look-up";
    EXPECT_EQ(countOf(logText(), "get - error url = http://no-such-host.invalid:1/"), 1u) << logText();
}

} // namespace
