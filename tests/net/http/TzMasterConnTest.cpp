/*
 * Checks the requests that TzMasterConnImp sends to the master server, by comparing their targets
 * with the text expected on the wire. Most tests call the connection directly or through bus
 * signals, on the test's own thread; the token delay test alone starts the message thread.
 * Credentials live in the VkNet singleton and account data in the DataPool state, so both must be
 * set before a request can be filled in. As requests run in order, a game mode request serves as a
 * marker: once it arrives, whatever was sent before it has arrived too.
 */
#include "HttpTestSupport.h"

#include "Data/RewardSelection.h"
#include "DataPool/LogicState.h"
#include "Msg/Chat.h"
#include "Msg/GameStatMsg.h"
#include "protocol/Http/NetHttpThread.h"
#include "SingletonT.h"
#include "VkNet.h"
#include "config/NetConfig.h"
#include "conn/http/TzMasterConnImp.h"
#include "httplink/IHttplink.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <fstream>

// Its own namespace: the tests compile in batches, where a name may repeat from file to file.
namespace tz_master_conn_test_file {

using namespace httptest;

namespace {

// Both texts consist of letters and hyphens, which URL encoding leaves alone. They can therefore
// be joined into expected targets as they are and searched for in the log.
const char* const kCookie = "ck-SECRET-cookie";
const char* const kToken = "tk-SECRET-token";

// Owns the connection under test and the shared state it reads. A test starts without credentials
// and calls signIn if its requests need them.
class TzMasterConnTest : public HttpFixture
{
protected:
    void SetUp() override
    {
        HttpFixture::SetUp();
        peers::FakeMasterServer::Reply ok;
        ok.encrypt = false;
        server.setDefaultReply(ok);
        // These values return in the targets: account 77 where a request names no account,
        // buddy_id=1234 for the name Buddy One, and match 991.
        DataPool::LogicState::chatState_.reset(new Data::ChatStructure());
        DataPool::LogicState::chatState_->accountId = "77";
        DataPool::LogicState::chatState_->nameToId["Buddy One"] = "1234";
        DataPool::LogicState::gameStatStructure_.reset(new Data::GameStatStructure());
        DataPool::LogicState::gameStatStructure_->matchId = 991;
        conn.reset(new connection::TzMasterConnImp(createHttplink()));
        // Without a delay the token login leaves at once, like the other requests; one test sets
        // its own delay.
        conn->setTokenAuthDelayMs(0);
        conn->init();
    }

    void TearDown() override
    {
        if (conn)
            conn->close();
        // The connection is gone before the state it reads is cleared.
        conn.reset();
        DataPool::LogicState::chatState_.reset();
        DataPool::LogicState::gameStatStructure_.reset();
        HttpFixture::TearDown();
    }

    void signIn()
    {
        auto& net = SingletonT<VkNet>::getInstance();
        // Writes the credentials straight into the module in place of a login, so no request is
        // spent on one and the server's count still starts at zero.
        net->loginCookie_.reset(new std::string(kCookie));
        net->gameToken_.reset(new std::string(kToken));
    }

    // The target of the only request made since `before`.
    std::string lastTarget(size_t before)
    {
        // The caller takes the count before it sends. The text returned on a time-out matches no
        // target, so the comparison fails and shows what happened.
        if (!server.waitForRequests(before + 1, std::chrono::seconds(20)))
            return "<no request>";
        return server.requests().back().target;
    }

    std::unique_ptr<connection::TzMasterConnImp> conn;
};

// One row of the table below: a label for the failure text, the call to make, and the exact target
// the server must receive.
struct RequestCase
{
    const char* name;
    std::function<void(connection::TzMasterConnImp&)> call;
    std::string target;
};

TEST_F(TzMasterConnTest, EveryRequestFillsItsTemplate)
{
    signIn();
    const std::string c = kCookie;
    // Kept in a variable of its own so that the text can be compared after the loop, when the
    // request has encoded its copy.
    auto icon = boost::shared_ptr<void>(new std::string("two words"));
    auto reward = boost::shared_ptr<Data::RewardSelection>(new Data::RewardSelection{12, "-1"});
    // The arguments are chosen to expose mix-ups. The store call takes 1, 2 and must give kind=2
    // and first=1. A space becomes a plus and a slash %2F, so A/B turns into A%2FB, and the lone
    // byte C3, which is not valid UTF-8 by itself, still comes out as %C3. The product 4000000000
    // exceeds the signed 32-bit maximum of 2147483647 and would turn negative in a signed
    // conversion. An empty identifier stands for the own account, 77.
    const RequestCase cases[] = {
        {"token", [](auto& m) { m.sendTokenAuthRequest(); }, std::string("/login/token?token=") + kToken},
        {"register", [](auto& m) { m.sendPelagoRegisterRequest("new name"); },
         std::string("/register?token=") + kToken + "&nickname=new+name"},
        // The tutorial page's percent-encoded name is encoded once on the wire, not twice.
        {"register encoded", [](auto& m) { m.sendPelagoRegisterRequest("%E5%90%8D%E5%AD%97ab"); },
         std::string("/register?token=") + kToken + "&nickname=%E5%90%8D%E5%AD%97ab"},
        {"upgrades", [](auto& m) { m.sendGetUpgradesRequest("f", 1, "g"); }, "/personal_info?cookie=" + c},
        {"match stat", [](auto& m) { m.getMatchStatInfo("f", 1, "g"); }, "/match_stats?match_id=991&cookie=" + c},
        {"match record", [](auto& m) { m.sendGetMatchRecord(991, "ctx"); }, "/match_stats?match_id=991&cookie=" + c},
        {"user data", [](auto& m) { m.sendUserDataRequest("A/B", "f", 1, "g"); }, "/show_stat?nickname=A%2FB&cookie=" + c},
        {"store", [](auto& m) { m.sendProductionRequest(1, 2, "77"); }, "/store?account_id=77&kind=2&first=1&cookie=" + c},
        {"purchase", [](auto& m) { m.purchaseProduct(3, "p1", 4); },
         "/purchase?account_id=77&cookie=" + c + "&product=p1&count=4&kind=3"},
        {"icon", [icon](auto& m) { m.UseIconRequest(icon); }, "/use_icon?cookie=" + c + "&icon=two+words"},
        {"reward", [reward](auto& m) { m.sendSelectReward(reward); }, "/level_reward?level=12&reward=-1&cookie=" + c},
        {"identifier self", [](auto& m) { m.requestUserIdentifier(""); }, "/identifier?account_id=77&cookie=" + c},
        {"block by name", [](auto& m) { m.requestAddToBlockByName("a b/\xC3"); },
         "/banned/add_by_name?nickname=a+b%2F%C3&cookie=" + c},
        {"exchange", [](auto& m) { m.exchangeProduct(4000000000ul); }, "/exchange?product=4000000000&cookie=" + c},
        {"price", [](auto& m) { m.getProductPrice(2, "hero", "gold"); },
         "/price?kind=2&product=hero&cookie=" + c + "&currency=gold"},
        {"training", [](auto& m) { m.sendFinishTrainingLevel("L1"); },
         "/training_level/finish?account_id=77&level=L1&cookie=" + c},
        {"new user data", [](auto& m) { m.sendNewUserDataRequest("n", "f", 1, "g"); }, "/show_stat_ex?nickname=n&cookie=" + c},
        {"mmr", [](auto& m) { m.initializeMMR("pro", 1500); }, "/mmr_initial?cookie=" + c + "&level=pro&value=1500"},
        {"free heroes", [](auto& m) { m.freeHeroes(); }, "/free_heroes?cookie=" + c},
        {"daily tasks", [](auto& m) { m.getDailyTasks(true); }, "/daily_tasks?cookie=" + c},
        {"proficiency of", [](auto& m) { m.GetHeroProficiencyRequest("5", "h"); },
         "/hero_proficiency?cookie=" + c + "&account_id=5&hero=h"},
        {"proficiency", [](auto& m) { m.GetHeroProficiencyRequest(); }, "/hero_proficiency?cookie=" + c},
        {"identifier other", [](auto& m) { m.requestUserIdentifier("9"); }, "/identifier?account_id=9&cookie=" + c},
        {"gift", [](auto& m) { m.requestPrivilegeGift("zuvip", "daily"); },
         "/privilege_gift?kind=zuvip&gift=daily&cookie=" + c},
        {"block", [](auto& m) { m.requestAddToBlock(31); }, "/banned/add?account_id=31&cookie=" + c},
        {"unblock", [](auto& m) { m.requestRemoveBlock(31); }, "/banned/remove?account_id=31&cookie=" + c},
        {"notifications", [](auto& m) { m.getSystemNotification(); }, "/messages?cookie=" + c},
        {"level rewards", [](auto& m) { m.requestLevelUpRewards(false); }, "/level_rewards?cookie=" + c},
        {"artifact", [](auto& m) { m.sendArtifactToBuddy("bud", 3, "hi there"); },
         "/send_artifact?buddy=bud&artifact=3&message=hi+there&cookie=" + c},
        {"all goods", [](auto& m) { m.requestAllGoods(); }, "/goods?cookie=" + c},
        {"buy goods", [](auto& m) { m.requestBuyGoods(1, 42, 1); }, "/goods/buy?goods=1&count=42&kind=1&cookie=" + c},
        {"game mode", [](auto& m) { m.requestGameMode(); }, "/game_mode?cookie=" + c},
        {"training status", [](auto& m) { m.requestTraingLevel(); }, "/training_level?account_id=77&cookie=" + c},
    };
    for (const auto& tc : cases) {
        // Counting before the call and waiting after it keeps one request in flight at a time, so
        // a target is matched to the row that sent it.
        const size_t before = server.requests().size();
        tc.call(*conn);
        EXPECT_EQ(tc.target, lastTarget(before)) << tc.name;
    }
    EXPECT_EQ("two words", *static_cast<std::string*>(icon.get())) << "the caller's text is left alone";
    // Codes 2, 7 and 8 are those of a refused template, a missing token and a missing cookie, as
    // the test of missing credentials shows. Other codes are tolerated here.
    for (int code : fatalErrors())
        EXPECT_TRUE(code != 2 && code != 7 && code != 8) << "request refused with " << code;
}

TEST_F(TzMasterConnTest, BusSignalsReachTheirRequests)
{
    signIn();
    size_t before = server.requests().size();
    // The signal carries a name, while the request needs an id: Buddy One is looked up in nameToId
    // and goes out as 1234.
    Msg::Chat::ChatBuddy_Remove_Invoke("Buddy One", VK_HERE);
    EXPECT_EQ(std::string("/remove_buddy?account_id=77&buddy_id=1234&cookie=") + kCookie, lastTarget(before));
    before = server.requests().size();
    Msg::Chat::RemoveBlockList_Invoke(55);
    EXPECT_EQ(std::string("/banned/remove?account_id=55&cookie=") + kCookie, lastTarget(before));
    before = server.requests().size();
    // This name is not in nameToId, so there is no id to send.
    Msg::Chat::ChatBuddy_Remove_Invoke("nobody", VK_HERE);
    conn->changeDailyTask(3);
    conn->requestGameMode(); // a marker: the two calls above sent nothing
    EXPECT_EQ(std::string("/game_mode?cookie=") + kCookie, lastTarget(before));
}

TEST_F(TzMasterConnTest, MissingCredentialsAndTemplatesAreFatal)
{
    // Nobody has signed in yet. The token login lacks its token and reports 7; the other two lack
    // the cookie and report 8 each.
    conn->sendTokenAuthRequest();
    conn->freeHeroes();
    conn->requestAddToBlock(5);
    EXPECT_EQ((std::vector<int>{7, 8, 8}), fatalErrors());

    signIn();
    // An empty template, and one whose conversions do not match the request, are refused.
    std::ofstream(configDir + "/net.ini") << "[master]\nbase_url=" << server.baseUrl() << "/\nfree_heroes=\ngamemode="
                                          << server.baseUrl() << "/gm?a=%d\n";
    // The existing connection must work with the new templates. The list of errors keeps growing,
    // so the two refusals with code 2 appear behind the first three codes.
    config::NetConfig::getInstance().reload();
    conn->freeHeroes();
    conn->requestGameMode();
    EXPECT_EQ((std::vector<int>{7, 8, 8, 2, 2}), fatalErrors());
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(TzMasterConnTest, TokenLoginWaitsWithoutBlockingTheMessageThread)
{
    signIn();
    // Long enough for the second task to run well within the wait.
    conn->setTokenAuthDelayMs(300);
    SingletonT<VkNet>::getInstance()->startMessageThread();
    // Taken before the login is posted, so the measured time contains the whole delay and a slow
    // machine can only make it longer.
    const auto start = std::chrono::steady_clock::now();
    VkNet::post([this] { conn->sendTokenAuthRequest(); });
    std::atomic<bool> ranMeanwhile{false};
    // The starting value 99 cannot be mistaken for the expected 0.
    std::atomic<size_t> requestsThen{99};
    VkNet::post([&] {
        // Stored before the flag, so a test thread that sees ranMeanwhile set also sees this
        // count.
        requestsThen = server.requests().size();
        ranMeanwhile = true;
    });
    ASSERT_TRUE(waitFor([&] { return ranMeanwhile.load(); }));
    EXPECT_EQ(0u, requestsThen.load()) << "the message thread ran other work while the login waited";
    ASSERT_TRUE(server.waitForRequests(1, std::chrono::seconds(20)));
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(300));
    // Ends the thread while the variables its tasks refer to still exist, and before TearDown
    // closes the connection from the test thread.
    SingletonT<VkNet>::getInstance()->stopMessageThread();
}

// Holds the server's answers of one path until released; shared with the server's replies, which
// may still run after the test lets go of it.
struct HeldAnswers
{
    std::mutex mutex;
    std::condition_variable released;
    // Stays true once set. An answer asked for after the release passes straight through, which
    // lets later queries of the same path complete.
    bool open = false;

    static peers::FakeMasterServer::Reply reply(const std::shared_ptr<HeldAnswers>& held)
    {
        peers::FakeMasterServer::Reply r;
        r.encrypt = false;
        // The lambda holds its own share of the object, so the mutex and the condition outlive the
        // test body. The predicate covers spurious wake-ups and a release that came before the
        // wait.
        r.beforeAnswer = [held] {
            std::unique_lock<std::mutex> lock(held->mutex);
            held->released.wait(lock, [&] { return held->open; });
        };
        return r;
    }
    void release()
    {
        {
            // The flag changes under the mutex, so a waiter cannot check it and fall asleep
            // between the change and the notification. The lock is dropped before notifying, and
            // woken threads need not wait for it.
            std::lock_guard<std::mutex> lock(mutex);
            open = true;
        }
        released.notify_all();
    }
};

// The targets of the requests of a path, once a marker request sent after them has arrived.
std::vector<std::string> targetsBeforeMarker(peers::FakeMasterServer& server, connection::TzMasterConnImp& conn,
                                             const std::string& path)
{
    conn.requestGameMode(); // requests run in order
    // The wait looks at the last request alone, which is enough because nothing is sent after the
    // marker. Its longer limit leaves room for a storm of queued requests.
    std::vector<std::string> targets;
    if (!waitFor([&] {
            const auto requests = server.requests();
            return !requests.empty() && requests.back().path == "/game_mode";
        }, std::chrono::seconds(60)))
        return {"<no marker>"};
    for (const auto& request : server.requests())
        if (request.path == path)
            targets.push_back(request.target);
    return targets;
}

TEST_F(TzMasterConnTest, NoticesWhileANotificationQueryWaitsJoinItInsteadOfQueueingOneEach)
{
    signIn();
    // The first query is held at the server while the chat server's notices come in a storm.
    const auto held = std::make_shared<HeldAnswers>();
    server.setReply("/messages", HeldAnswers::reply(held));
    conn->getSystemNotification();
    // The first query has to be at the server before the storm starts; otherwise the notices could
    // join it before it was sent, and one query would be left instead of two.
    ASSERT_TRUE(server.waitForRequests(1, std::chrono::seconds(20)));
    for (int i = 0; i < 2000; ++i)
        conn->getSystemNotification();
    held->release();
    // The one held, and one for the notices that came while it ran.
    const std::string query = std::string("/messages?cookie=") + kCookie;
    // 2001 calls end in two requests. The second is needed because a notice that came while the
    // first query ran may not be covered by its answer.
    EXPECT_EQ((std::vector<std::string>{query, query}), targetsBeforeMarker(server, *conn, "/messages"));

    // Later notices are asked for again.
    const size_t before = server.requests().size();
    // Nothing is waiting any more, so this call sends a query of its own and the joining does not
    // swallow later notices.
    conn->getSystemNotification();
    EXPECT_EQ(query, lastTarget(before));
}

TEST_F(TzMasterConnTest, ATeammatesHeroesWhileHisProficiencyQueryWaitsAskOnceForTheLast)
{
    signIn();
    const auto held = std::make_shared<HeldAnswers>();
    // The hold applies to the path, so it catches the queries of all accounts, not just those of
    // account 5.
    server.setReply("/hero_proficiency", HeldAnswers::reply(held));
    conn->GetHeroProficiencyRequest("5", "first");
    ASSERT_TRUE(server.waitForRequests(1, std::chrono::seconds(20)));
    // Two teammates go through the heroes while the first answer is held.
    for (int i = 0; i < 500; ++i) {
        // While a query waits, a newer hero for the same account replaces the older one. Account 5
        // therefore goes from first, already at the server, to h499, and account 6 sends g499
        // alone.
        conn->GetHeroProficiencyRequest("5", "h" + std::to_string(i));
        conn->GetHeroProficiencyRequest("6", "g" + std::to_string(i));
    }
    // Accounts past the ten seats of the pick wait no query of their own.
    for (int id = 100; id < 130; ++id)
        conn->GetHeroProficiencyRequest(std::to_string(id), "x");
    held->release();
    const std::string query = std::string("/hero_proficiency?cookie=") + kCookie + "&account_id=";
    // Waiting queries leave in the order in which their accounts first asked, with the hero asked
    // for last.
    std::vector<std::string> expected = {query + "5&hero=first", query + "5&hero=h499", query + "6&hero=g499"};
    // Accounts 5 and 6 take two of the ten places, which leaves eight: 100 to 107. The 22 accounts
    // from 108 to 129 get no query, so the server sees eleven in all, counting the held one.
    for (int id = 100; id < 108; ++id)
        expected.push_back(query + std::to_string(id) + "&hero=x");
    EXPECT_EQ(expected, targetsBeforeMarker(server, *conn, "/hero_proficiency"));
}

TEST_F(TzMasterConnTest, LogsHoldNeitherCookieNorToken)
{
    signIn();
    // A token as the sign-in deciphers it: padded with the zero bytes of its last block.
    SingletonT<VkNet>::getInstance()->gameToken_.reset(new std::string(std::string(kToken) + std::string(3, '\0')));
    // The token login and the free heroes request exercise the ordinary log lines, one with the
    // token and one with the cookie in its address.
    conn->sendTokenAuthRequest();
    conn->freeHeroes();
    config::Url url;
    // Nothing is expected to listen on port 1, so the connection fails and the error path has to
    // report an address that contains the cookie.
    url.address = std::string("http://127.0.0.1:1/x?cookie=") + kCookie;
    conn->post(url, nullptr, boost::shared_ptr<void>(), true);
    ASSERT_TRUE(waitFor([&] { return uiFailures() == 1; }));
    const std::string log = logText();
    // Proves that requests were logged at all; without it, an empty log would pass the two
    // searches below.
    EXPECT_NE(std::string::npos, log.find("FreeHeroesUrl"));
    EXPECT_EQ(std::string::npos, log.find(kCookie)) << log;
    EXPECT_EQ(std::string::npos, log.find(kToken)) << log;
    // The failure record on the bus carries the address too and must have lost the cookie just as
    // the log did.
    EXPECT_EQ(std::string::npos, statFailures().at(0).address.find(kCookie));
}

TEST_F(TzMasterConnTest, DeletedConnectionHearsNoSignalAndReleasesTheHttpThread)
{
    signIn();
    // Deleted without close(): the bus wiring and the HTTP worker must both let go of it.
    conn.reset();
    // Checked right after the deletion without a wait: the worker must have ended by the time the
    // destructor returns.
    EXPECT_FALSE(SingletonT<protocol::Http::NetHttpThread>::getInstance()->isRunning());
    // The credentials are still in place, so a slot that survived the deletion would not be held
    // back for want of a cookie. It would use the deleted object or send a request that the final
    // count reveals.
    Msg::Chat::ChatBuddy_Remove_Invoke("Buddy One", VK_HERE);
    Msg::GameStatMsg::Get_MatchInfoStat_Invoke(VK_HERE);
    Msg::Chat::RemoveBlockList_Invoke(55);
    Msg::Chat::AddToBlockListByName_Invoke("Buddy One");
    Msg::Chat::AddToBlockList_Invoke(55);

    // A new connection is wired once, and a second init does not wire it twice.
    conn.reset(new connection::TzMasterConnImp(createHttplink()));
    // The second init must leave the wiring as it is. Two slots for one signal would send the
    // removal of 56 twice and make three requests with the marker, where exactly two are expected.
    conn->init();
    conn->init();
    Msg::Chat::RemoveBlockList_Invoke(56);
    ASSERT_TRUE(server.waitForRequests(1, std::chrono::seconds(20)));
    conn->requestGameMode(); // a marker: requests run in order
    ASSERT_TRUE(server.waitForRequests(2, std::chrono::seconds(20)));
    const auto requests = server.requests();
    ASSERT_EQ(2u, requests.size());
    EXPECT_EQ(std::string("/banned/remove?account_id=56&cookie=") + kCookie, requests[0].target);
}

} // namespace

} // namespace tz_master_conn_test_file
