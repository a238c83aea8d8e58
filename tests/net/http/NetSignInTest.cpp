// The network module driven through the bus the way the logic core drives it at sign-in, against
// fake authentication, master and chat servers, up to where the response processors take over.
#include "HttpTestSupport.h"

#include "Data/LobbyStructure.h"
#include "Data/MasterLoginResponseData.h"
#include "DataPool/LogicState.h"
#include "FakeAuthServer.h"
#include "FakeChatServer.h"
#include "Msg/Auth.h"
#include "Msg/DailyTask.h"
#include "Msg/StoreRequest.h"
#include "SingletonT.h"
#include "VkNet.h"
#include "config/NetConfig.h"

#include <algorithm>
#include <fstream>
#include <future>
#include <memory>

using namespace httptest;

namespace {

// Runs the whole network module on its message thread against three local servers. The test plays
// the logic core: it raises bus signals from its own thread and waits for the frames or requests
// they cause.
class NetSignInTest : public HttpFixture
{
protected:
    void SetUp() override
    {
        HttpFixture::SetUp();
        // The master server answers any path with this empty, unencrypted reply. No login record
        // can come out of it, so the test later raises the login signals itself with a record it
        // filled in.
        peers::FakeMasterServer::Reply ok;
        ok.encrypt = false;
        server.setDefaultReply(ok);
        std::ofstream(configDir + "/net.ini") << "[auth]\naddress=127.0.0.1\nport=" << auth.port() << "\n"
                                              << "[master]\nbase_url=" << server.baseUrl() << "/\n"
                                              << "[security]\nresponse_secret=" << kSecret << "\n";
        config::NetConfig::getInstance().reload();

        auto lobby = boost::shared_ptr<Data::LobbyStructure>(new Data::LobbyStructure());
        lobby->launcherProfile.reset(new Data::ZuProfile());
        lobby->launcherProfile->accountBytes = {'z', 'u', '1'};
        lobby->launcherProfile->keyBytes.assign(16, 0x11);
        // The state is put in place before the message thread starts and taken away in TearDown
        // after that thread has ended, so it is not swapped under running code.
        DataPool::LogicState::lobbyState_ = lobby;

        SingletonT<VkNet>::create();
        SingletonT<VkNet>::getInstance()->init();
        SingletonT<VkNet>::getInstance()->startMessageThread();
    }

    void TearDown() override
    {
        // The test body already stops the thread before it reads the log, so this can be the
        // second stop in a row.
        SingletonT<VkNet>::getInstance()->stopMessageThread();
        SingletonT<VkNet>::getInstance()->cleanUP();
        SingletonT<VkNet>::destroy();
        DataPool::LogicState::lobbyState_.reset();
        HttpFixture::TearDown();
    }

    // Runs f on the network message thread and waits for it.
    template <class F>
    auto onMessageThread(F f) -> decltype(f())
    {
        // The packaged task carries the result, or an exception thrown by f, back to the caller.
        // Capturing it by reference works because get keeps this frame alive until the task has
        // run. The message thread must be running, and the caller must not be on it, or get would
        // wait forever.
        std::packaged_task<decltype(f())()> task(f);
        auto result = task.get_future();
        VkNet::post([&task] { task(); });
        return result.get();
    }

    peers::FakeAuthServer auth;
    peers::FakeChatServer chat;
};

TEST_F(NetSignInTest, SignsInThroughAuthenticationMasterAndChatServers)
{
    const std::string token = "GAMETOKEN-123";
    const std::string cookie = "COOKIE-456";

    // The order follows a real sign-in: the launcher profile opens the authentication connection,
    // the game token starts the master login, and the login record leads on to the chat server.
    Msg::Auth::ZuProfile_Ready_Notify(VK_HERE);
    ASSERT_TRUE(auth.waitForFrames(1, std::chrono::seconds(20))) << "the sign-in request reaches the authentication server";

    Msg::Auth::GameToken_Ready_Notify(token, VK_HERE);
    ASSERT_TRUE(server.waitForRequests(1, std::chrono::seconds(20)));
    EXPECT_EQ("/login/token?token=" + token, server.requests()[0].target);
    // The pointer is read on the message thread, which works with the connection, so the test does
    // not race with it.
    EXPECT_TRUE(onMessageThread([] { return SingletonT<VkNet>::getInstance()->pelagoAuthConn_ == nullptr; }))
        << "a token from the sign-in closes the authentication connection";

    // Before the master login stored a cookie, cookie requests are refused.
    Msg::StoreRequest::RequestFreeHeroes();
    // (The authentication server's own answers may report errors of their own meanwhile.)
    ASSERT_TRUE(waitFor([&] {
        // Searches for code 8 anywhere in the list, as other errors may stand before or after it.
        const auto codes = fatalErrors();
        return std::find(codes.begin(), codes.end(), 8) != codes.end();
    }));

    auto login = boost::shared_ptr<Data::Protocol::MasterLoginResponseData>(new Data::Protocol::MasterLoginResponseData());
    login->cookie = cookie;
    login->accountId = "4242";
    login->ip = "10.1.2.3";
    login->authHash = "HASH-789";
    login->chatUrl = "127.0.0.1";
    // The fake chat server picks its own port, so the record has to carry that one as text.
    login->chatPort = std::to_string(chat.port());
    // Raised before the connect signal: this is the step that stores the cookie, which the free
    // heroes request further down then carries.
    Msg::Auth::ChatServerLoginData_Update_Invoke(login, VK_HERE);
    Msg::Auth::ChatServer_Connect_Invoke(login, VK_HERE);
    ASSERT_TRUE(chat.waitForFrames(1, std::chrono::seconds(20))) << "the chat login reaches the chat server";
    EXPECT_EQ(0x0C00, peers::FakeChatServer::commandOf(chat.frames()[0]));

    // Placed before a request that does send: had it sent something, requests()[1] would not be
    // the free heroes target.
    Msg::DailyTask::RequestChangeTask(3); // sends nothing
    Msg::StoreRequest::RequestFreeHeroes();
    ASSERT_TRUE(server.waitForRequests(2, std::chrono::seconds(20)));
    EXPECT_EQ("/free_heroes?cookie=" + cookie, server.requests()[1].target);

    // The store's account id is copied before the hop: the sender's text is gone at once.
    const std::string account = "4242-a-text-long-enough-to-live-on-the-heap";
    {
        // The text is freed at the closing brace, possibly before the message thread builds the
        // request. A pointer kept instead of a copy would then show up as a wrong target.
        std::unique_ptr<std::string> sent(new std::string(account));
        Msg::StoreRequest::RequestStoreData(1, 71, sent->c_str());
    }
    ASSERT_TRUE(server.waitForRequests(3, std::chrono::seconds(20)));
    EXPECT_NE(std::string::npos, server.requests()[2].target.find(account)) << server.requests()[2].target;

    // With the thread stopped the log no longer grows from its side, so the three searches cover
    // what the sign-in wrote. Token, cookie and authentication hash must all be absent.
    SingletonT<VkNet>::getInstance()->stopMessageThread();
    const std::string log = logText();
    EXPECT_EQ(std::string::npos, log.find(token)) << log;
    EXPECT_EQ(std::string::npos, log.find(cookie)) << log;
    EXPECT_EQ(std::string::npos, log.find("HASH-789")) << log;
}

} // namespace
