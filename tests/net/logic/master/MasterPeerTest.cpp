// Every master-server request against the fake master server, whose answers are built from the
// fixture's field values; and the game client's commands over a real local link.
#include <gtest/gtest.h>

#include "../ProcessorLogCapture.h"
#include "Data/AllGoodsResponse.h"
#include "Data/BuyGoodsResponse.h"
#include "Data/ChooseRewardResponse.h"
#include "Data/FreeHeroPacket.h"
#include "Data/GameModePacket.h"
#include "Data/LevelBonusStructure.h"
#include "Data/LevelStatusStructures.h"
#include "Data/MatchStateInfo.h"
#include "Data/NewUserDataStructure.h"
#include "Data/PersonalInfoStructure.h"
#include "Data/PrivilegeGifts.h"
#include "Data/ProductPriceResponse.h"
#include "Data/RewardSelection.h"
#include "Data/RewardsPacket.h"
#include "Data/SendArtifactPacket.h"
#include "Data/StoreResponse.h"
#include "Data/SystemNotificationPacket.h"
#include "Data/TaskPacket.h"
#include "Data/UserDataStructure.h"
#include "Data/UserHeroProficiency.h"
#include "Data/ZuIdentifier.h"
#include "DataPool/LogicState.h"
#include "FakeGameClient.h"
#include "FakeMasterServer.h"
#include "MasterFixtures.h"
#include "Msg/Auth.h"
#include "Msg/Chat.h"
#include "Msg/DailyTask.h"
#include "Msg/Error.h"
#include "Msg/GameStatMsg.h"
#include "Msg/Lobby.h"
#include "Msg/StoreRequest.h"
#include "SingletonT.h"
#include "VkNet.h"
#include "config/NetConfig.h"
#include "conn/QorClientConnImp.h"
#include "conn/http/TzMasterConnImp.h"
#include "httplink/IHttplink.h"
#include "protocol/TzTcphost/CTcphost.h"

#include <boost/signals2/connection.hpp>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <unistd.h>

// Its own namespace: the tests compile in batches, where a name may repeat from file to file.
namespace master_peer_test_file {

namespace {

// The fake server gets this value and the client reads it from net.ini as response_secret. The two
// have to agree for the answers to be accepted.
const char* const kSecret = "peer-secret";
// Given both to the fixtures, which install the answers, and to VkNet as the login cookie, so that
// server and client work with the same value.
const char* const kCookie = "ck-peer-cookie";
const char* const kToken = "tk-peer-token";

// Polls every 2 ms until the condition holds or the time is up. The condition runs on the test
// thread while other threads emit, so it must take whatever lock guards the data it reads.
bool waitFor(const std::function<bool()>& done, std::chrono::milliseconds timeout = std::chrono::seconds(20))
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // The condition is tested before the clock, so one that already holds succeeds even with a
    // timeout of zero.
    while (!done())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// Reads an untyped payload as T. The caller must name the type that was really emitted and make
// sure the pointer is not null, as neither is checked. The reference outlives the temporary
// shared_ptr passed in only because Arrivals holds another one: it ends with clear(), or with the
// next put under that name.
template <class T>
const T& as(const boost::shared_ptr<void>& p)
{
    return *static_cast<const T*>(p.get());
}

// What arrived on the bus, by name, from whichever thread emitted it.
class Arrivals
{
public:
    // A name that arrives again replaces the earlier payload and text, while order_ keeps both
    // arrivals. Tests therefore read the latest value by name and use order() to see whether
    // anything came at all.
    void put(const std::string& name, boost::shared_ptr<void> payload = boost::shared_ptr<void>(),
             const std::string& text = std::string())
    {
        std::lock_guard<std::mutex> lock(mutex_);
        payloads_[name] = payload;
        texts_[name] = text;
        order_.push_back(name);
    }
    bool has(const std::string& name) const
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Looks for the key, not for a payload, so signals that carry nothing, such as "icon",
        // also count as arrived.
        return payloads_.count(name) > 0;
    }
    boost::shared_ptr<void> payload(const std::string& name) const
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = payloads_.find(name);
        // Null means either that the name never arrived or that it came without a payload; has()
        // tells the two apart.
        return it == payloads_.end() ? boost::shared_ptr<void>() : it->second;
    }
    std::string text(const std::string& name) const
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = texts_.find(name);
        // Uses find rather than operator[], which cannot be used on a const map and would add an
        // entry for a name that never arrived.
        return it == texts_.end() ? std::string() : it->second;
    }
    std::vector<std::string> order() const
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return order_;
    }
    // Forgets all arrivals together. A test that waits for the same name twice must call this in
    // between, or the second wait ends at once on the first arrival.
    void clear()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        payloads_.clear();
        texts_.clear();
        order_.clear();
    }

private:
    mutable std::mutex mutex_;
    std::map<std::string, boost::shared_ptr<void>> payloads_;
    std::map<std::string, std::string> texts_;
    std::vector<std::string> order_;
};

// Sets up a master connection against a fake server on this machine. A test calls a request on
// conn, the answer is processed and emitted as a signal, and the handlers from wire() store it in
// arrivals under a short name. The tests then wait for that name with waitFor and compare the
// payload with the fixture values from which the answers were built.
class MasterPeer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The server starts first because its base URL goes into the configuration file below.
        ASSERT_TRUE(server.start());
        fixtures.install(server, kCookie);
        // mkdtemp replaces the X characters in place, so this has to be a writable array and not a
        // pointer to a literal.
        char dir[] = "/tmp/lobby-masterproc-XXXXXX";
        ASSERT_NE(nullptr, mkdtemp(dir));
        configDir = dir;
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete on disk before reload() is called.
        std::ofstream(configDir + "/net.ini") << "[master]\nbase_url=" << server.baseUrl() << "/\n"
                                              << "[security]\nresponse_secret=" << kSecret << "\n";
        // Set before the reload below, so that the configuration directory of this test is already
        // in the environment by then.
        setenv("LOBBY_CONFIG_DIR", configDir.c_str(), 1);
        config::NetConfig::getInstance().reload();

        auto& net = SingletonT<VkNet>::getInstance();
        // Stored atomically because these pointers are shared state that other threads may load.
        // The tests make no login of their own, so cookie and token are put in place here.
        boost::atomic_store(&net->loginCookie_, boost::shared_ptr<std::string>(new std::string(kCookie)));
        boost::atomic_store(&net->gameToken_, boost::shared_ptr<std::string>(new std::string(kToken)));
        DataPool::LogicState::chatState_.reset(new Data::ChatStructure());
        DataPool::LogicState::chatState_->accountId = fixtures.accountId;
        DataPool::LogicState::chatState_->users[fixtures.accountId].name = fixtures.nickname;
        // Requests made with a name rely on this entry: blocking, or removing, "Bob" is expected
        // to report the id 77.
        DataPool::LogicState::chatState_->nameToId["Bob"] = "77";
        DataPool::LogicState::gameStatStructure_.reset(new Data::GameStatStructure());
        DataPool::LogicState::gameStatStructure_->matchId = fixtures.matchId;
        // Starts empty; the user data answer fills it, and the test for that request reads the
        // match history back from here.
        DataPool::LogicState::playMatchRecordStructure_.reset(new Data::PlayMatchRecordStructure());
        // The handlers are connected before the connection exists, so no signal from it can be
        // missed.
        wire();
        conn.reset(new connection::TzMasterConnImp(createHttplink()));
        conn->init();
    }

    // Takes things down against the order of their setup: first the connection that emits, then
    // the handlers, then the server, and last the shared state that processing may touch.
    void TearDown() override
    {
        conn->close();
        conn.reset();
        wiring.clear();
        server.stop();
        DataPool::LogicState::chatState_.reset();
        DataPool::LogicState::gameStatStructure_.reset();
        DataPool::LogicState::playMatchRecordStructure_.reset();
        unsetenv("LOBBY_CONFIG_DIR");
        std::error_code ec;
        // With an error_code this overload reports a failure instead of throwing, so a directory
        // that cannot be removed does not fail the test.
        std::filesystem::remove_all(configDir, ec);
    }

    // Connects a handler and keeps the connection as a scoped one, so clearing wiring disconnects
    // every handler added through here.
    template <class Signal, class Slot>
    void on(Signal& signal, Slot slot)
    {
        wiring.emplace_back(signal.connect(slot));
    }

    void wire()
    {
        using P = boost::shared_ptr<void>;
        // The lambdas capture this reference, which names the member and not a local object, so
        // they stay valid after wire() has returned.
        Arrivals& a = arrivals;
        on(Msg::StoreRequest::RespondAllGoods, [&a](P p, P) { a.put("goods", p); });
        on(Msg::StoreRequest::RespondBuyGoods, [&a](P p, P) { a.put("buy", p); });
        // Signals that carry plain values are stored as text with spaces between: result 0 for id
        // 4711 becomes "0 4711".
        on(Msg::StoreRequest::ExchangeResult,
           [&a](int r, unsigned long id) { a.put("exchange", P(), std::to_string(r) + " " + std::to_string(id)); });
        on(Msg::StoreRequest::ReceiveFreeHeroes, [&a](P p) { a.put("free", p); });
        // The text holds the success flag and the code, so a good answer reads "1 0" and a refused
        // one, for example, "0 503".
        on(Msg::Lobby::UIPersonalInfo_Return_Notify,
           [&a](bool ok, P p, int code) { a.put("personal", p, std::to_string(ok) + " " + std::to_string(code)); });
        on(Msg::Chat::ChatAddBlock_Response_Notify, [&a](bool ok, int reason, int id, std::string name) {
            a.put("block", P(), std::to_string(ok) + " " + std::to_string(reason) + " " + std::to_string(id) + " " + name);
        });
        on(Msg::Auth::MasterServer_Connect_Invoke, [&a](const std::string&, int, const std::string&) { a.put("login again"); });
        on(Msg::Auth::RegisterFailed_Notify,
           [&a](int code, const std::string&, int, const std::string&) { a.put("register failed", P(), std::to_string(code)); });
        on(Msg::DailyTask::ReceiveDailyTasks, [&a](P p) { a.put("tasks", p); });
        on(Msg::Auth::RespondGameMode, [&a](P p) { a.put("modes", p); });
        on(Msg::Lobby::UIFinishTraining_Return_Notify, [&a](P p) { a.put("bonus", p); });
        on(Msg::GameStatMsg::MatchStat_Ready_Notify, [&a](bool ok, boost::shared_ptr<Data::Protocol::MatchStateInfo> p,
                                                          int code) {
            a.put("stats", p, std::to_string(ok) + " " + std::to_string(code));
        });
        // The user's own proficiency and that of another account come on different signals.
        // Storing them under two names lets a test see which path was taken.
        on(Msg::Auth::HeroProficiency_Return_Notyfify, [&a](P p) { a.put("proficiency", p); });
        on(Msg::Auth::HeroProficiency_WithAcc_Return_Notify,
           [&a](P p, const std::string&, int, const std::string&) { a.put("proficiency of one", p); });
        on(Msg::Lobby::UIMatchRecord_Return_Notify, [&a](P p) { a.put("record", p); });
        // Two processors emit this one signal. The file name they pass is kept as the text because
        // it is what tells them apart.
        on(Msg::Lobby::UIUserData_Return_Notyfify,
           [&a](P p, const std::string& file, int, const std::string&) { a.put("user data", p, file); });
        on(Msg::Lobby::ReceiveLevelUpRewards, [&a](P p) { a.put("rewards", p); });
        on(Msg::StoreRequest::RespondSelectReward, [&a](P p) { a.put("reward chosen", p); });
        on(Msg::Lobby::ReceiveUserIdentifier, [&a](P p) { a.put("identifier", p); });
        on(Msg::StoreRequest::ReceiveStoreData, [&a](P p) { a.put("store", p); });
        on(Msg::StoreRequest::ReceivePurchase, [&a](P p) { a.put("purchase", p); });
        on(Msg::StoreRequest::ReceiveProductPrice, [&a](P p) { a.put("price", p); });
        // The second pointer may be null, which is stored as "none"; otherwise it is read as a
        // std::string.
        on(Msg::StoreRequest::SendArtifactRespond, [&a](P p, P c) {
            a.put("artifact", p, c ? *static_cast<const std::string*>(c.get()) : "none");
        });
        on(Msg::StoreRequest::ReceiveUseIcon, [&a] { a.put("icon"); });
        on(Msg::Chat::ChatRemoveBuddy_Response_Notify,
           [&a](const std::string& id, const std::string&, int, const std::string&) { a.put("buddy removed", P(), id); });
        on(Msg::Chat::ChatRemoveBlock_Response_Notify,
           [&a](bool ok, int id) { a.put("unblocked", P(), std::to_string(ok) + " " + std::to_string(id)); });
        on(Msg::Lobby::ReceiveZuPrivilegeGift, [&a](P p) { a.put("gift", p); });
        on(Msg::Lobby::ReceiveSystemNotification, [&a](P p) { a.put("notifications", p); });
        on(Msg::Lobby::UITrainingLevel_Return_Notify, [&a](P p) { a.put("training", p); });
        // Stored like any other arrival, so a test can assert that no fatal error came up on the
        // way.
        on(Msg::Error::Fatal_Error_Notify,
           [&a](int code, const std::string&, int, const std::string&) { a.put("fatal", P(), std::to_string(code)); });
    }

    peers::FakeMasterServer server{kSecret};
    peers::MasterFixtures fixtures;
    std::string configDir;
    Arrivals arrivals;
    std::vector<boost::signals2::scoped_connection> wiring;
    std::unique_ptr<connection::TzMasterConnImp> conn;
};

// One request with its expected outcome. signal is the arrival to wait for, so where a request
// leads to several signals it has to name the last one that check looks at. An empty check means
// that the arrival itself is the result.
struct Round
{
    const char* signal;
    std::function<void(connection::TzMasterConnImp&)> request;
    std::function<void(const Arrivals&, const peers::MasterFixtures&)> check;
};

// Runs the rounds one after another over a single connection. An ASSERT inside a check leaves only
// that lambda, so a failed round does not stop the following ones, whereas a missing signal ends
// the whole test.
TEST_F(MasterPeer, EveryRequestGetsItsAnswerProcessed)
{
    using F = peers::MasterFixtures;
    using C = connection::TzMasterConnImp;
    const Round rounds[] = {
        {"goods", [](C& c) { c.requestAllGoods(); },
         [](const Arrivals& a, const F& f) {
             // Binding a reference to the payload's member is fine here, as arrivals keeps the
             // payload until the next round clears it.
             const auto& goods = as<Data::AllGoodsResponse>(a.payload("goods")).goods;
             // The size is asserted before any element is read, since a short list would otherwise
             // be indexed past its end. The later checks on lists follow the same pattern.
             ASSERT_EQ(goods.size(), f.goods.size());
             EXPECT_EQ(goods[1].storeTypeId, f.goods[1].storeTypeId);
             EXPECT_EQ(goods[1].couponBasePrice, f.goods[1].couponBasePrice);
         }},
        {"buy", [](C& c) { c.requestBuyGoods(501, 1, 2); },
         [](const Arrivals& a, const F& f) {
             EXPECT_EQ(as<Data::BuyGoodsResponse>(a.payload("buy")).result, 0);
             EXPECT_EQ(as<Data::BuyGoodsResponse>(a.payload("buy")).mmpoints, f.mmpoints);
         }},
        {"exchange", [](C& c) { c.exchangeProduct(4711); },
         [](const Arrivals& a, const F&) { EXPECT_EQ(a.text("exchange"), "0 4711"); }},
        {"free", [](C& c) { c.freeHeroes(); },
         [](const Arrivals& a, const F& f) {
             EXPECT_EQ(as<Data::FreeHeroPacket>(a.payload("free")).free, f.freeHeroes);
             EXPECT_EQ(as<Data::FreeHeroPacket>(a.payload("free")).vipFree, f.vipFreeHeroes);
         }},
        {"personal", [](C& c) { c.sendGetUpgradesRequest("t", 1, "t"); },
         [](const Arrivals& a, const F& f) {
             EXPECT_EQ(a.text("personal"), "1 0");
             const auto& r = as<Data::PersonalInfoStructure>(a.payload("personal"));
             EXPECT_EQ(r.level, f.level());
             EXPECT_EQ(r.points, f.points);
             EXPECT_EQ(r.inventory[3].items, (std::vector<std::pair<int32_t, int32_t>>{{900, 2}}));
         }},
        {"block", [](C& c) { c.requestAddToBlock(77); },
         [](const Arrivals& a, const F& f) { EXPECT_EQ(a.text("block"), "1 0 77 " + f.players.back().nickname); }},
        {"block", [](C& c) { c.requestAddToBlockByName("Bob"); },
         [](const Arrivals& a, const F&) { EXPECT_EQ(a.text("block"), "1 0 77 Bob"); }},
        {"login again", [](C& c) { c.sendPelagoRegisterRequest("Ann"); }, [](const Arrivals&, const F&) {}},
        {"tasks", [](C& c) { c.getDailyTasks(true); },
         [](const Arrivals& a, const F& f) {
             const auto& t = as<Data::TaskPacket>(a.payload("tasks"));
             EXPECT_EQ(t.flags, 2u);
             ASSERT_EQ(t.tasks.size(), 1u);
             // The entries of the fixture come out as the subtasks of one single task, not as
             // tasks of their own.
             ASSERT_EQ(t.tasks[0]->subTasks.size(), f.tasks.size());
             EXPECT_EQ(t.tasks[0]->subTasks[1]->name, f.tasks[1].name);
         }},
        {"modes", [](C& c) { c.requestGameMode(); },
         [](const Arrivals& a, const F& f) {
             const auto& m = as<Data::GameModePacket>(a.payload("modes"));
             ASSERT_EQ(m.status.size(), 3u);
             EXPECT_EQ(m.status[0].modeKey, f.gameModeName);
             EXPECT_FALSE(m.status[2].available);
         }},
        {"bonus", [](C& c) { c.sendFinishTrainingLevel("t1"); },
         [](const Arrivals& a, const F&) { EXPECT_EQ(as<Data::LevelBonusStructure>(a.payload("bonus")).coin, "50"); }},
        {"proficiency", [](C& c) { c.getMatchStatInfo("t", 1, "t"); },
         [](const Arrivals& a, const F& f) {
             // This request leads to two signals. The round waits for "proficiency" and reads
             // "stats" here, so it depends on the statistics being emitted first.
             EXPECT_EQ(a.text("stats"), "1 0");
             const auto& stats = as<Data::Protocol::MatchStateInfo>(a.payload("stats"));
             EXPECT_EQ(stats.players[1].nickname, f.players[1].nickname);
             // The user is expected at position 0, which is why the one proficiency entry below is
             // compared with the hero of players[0].
             EXPECT_EQ(stats.localPosition, 0);
             const auto& own = as<Data::UserHeroProficiency>(a.payload("proficiency")).heroes;
             ASSERT_EQ(own.size(), 1u);
             EXPECT_EQ(own[0].hero, f.players[0].hero);
         }},
        {"record", [](C& c) { c.sendGetMatchRecord(9001, "Bob"); },
         [](const Arrivals& a, const F& f) {
             EXPECT_EQ(as<Data::MatchStatStructure>(a.payload("record")).players[0].accountId, f.players[0].accountId);
         }},
        {"user data", [](C& c) { c.sendNewUserDataRequest("LocalPlayer", "t", 1, "t"); },
         [](const Arrivals& a, const F& f) {
             // The two rounds named "user data" wait for the same signal; this text shows that the
             // answer went through the intended processor.
             EXPECT_EQ(a.text("user data"), "logic\\TzMasterConn\\NewUserDataProcessor");
             const auto& r = as<Data::NewUserDataStructure>(a.payload("user data"));
             EXPECT_EQ(r.nickname, f.nickname);
             // at() throws if mode 2 is missing, which fails the test instead of reading an entry
             // that is not there.
             ASSERT_EQ(r.gameModes.at(2).matchIds.size(), f.matches.size());
             EXPECT_EQ(r.gameModes.at(2).matchIds[0], f.matches[0].first);
             // The stored icon has lost its leading "ai.", so the prefix is put back before the
             // comparison with the fixture's value.
             EXPECT_EQ("ai." + r.selectedIcon, f.iconInUse) << "without its prefix";
         }},
        {"user data", [](C& c) { c.sendUserDataRequest("LocalPlayer", "t", 1, "t"); },
         [](const Arrivals& a, const F& f) {
             EXPECT_EQ(a.text("user data"), "logic\\TzMasterConn\\UserDataProcessor");
             EXPECT_EQ(as<Data::UserDataStructure>(a.payload("user data")).accountId, f.accountId);
             Data::PlayMatchRecordEntry entry;
             // The history does not travel in the payload but in the shared record, under the
             // nickname. It is read as soon as the signal has arrived, so the processor must write
             // it before emitting.
             ASSERT_TRUE(DataPool::LogicState::playMatchRecordStructure_->entryOf(f.nickname, entry));
             ASSERT_EQ(entry.history.size(), f.matches.size());
             EXPECT_EQ(entry.history[1].first, f.matches[1].first);
             EXPECT_EQ(entry.history[1].second, f.matches[1].second);
         }},
        {"rewards", [](C& c) { c.requestLevelUpRewards(true); },
         [](const Arrivals& a, const F& f) {
             const auto& r = as<Data::RewardsPacket>(a.payload("rewards"));
             EXPECT_EQ(r.level, f.level());
             ASSERT_EQ(r.rewards.size(), 1u);
             EXPECT_EQ(r.rewards[0]->items[0]->id, f.levelRewards[0].productId);
         }},
        {"reward chosen",
         [](C& c) {
             boost::shared_ptr<Data::RewardSelection> s(new Data::RewardSelection);
             s->level = 7;
             s->choice = "900";
             c.sendSelectReward(s);
         },
         [](const Arrivals& a, const F& f) {
             const auto& r = as<Data::ChooseRewardResponse>(a.payload("reward chosen"));
             EXPECT_TRUE(r.success);
             // The reward is a pointer that could be empty, so it is asserted before the level is
             // read through it.
             ASSERT_TRUE(r.reward);
             EXPECT_EQ(r.reward->level, f.levelRewards[0].level);
         }},
        {"proficiency", [](C& c) { c.GetHeroProficiencyRequest(); },
         [](const Arrivals& a, const F& f) {
             const auto& heroes = as<Data::UserHeroProficiency>(a.payload("proficiency")).heroes;
             ASSERT_EQ(heroes.size(), f.proficiencies.size());
             EXPECT_EQ(heroes[1].hero, f.proficiencies[1].hero);
             EXPECT_EQ(heroes[1].proficiency, f.proficiencies[1].proficiency);
         }},
        {"proficiency of one", [](C& c) { c.GetHeroProficiencyRequest("77", "Frost"); },
         [](const Arrivals& a, const F& f) {
             const auto& r = as<Data::UserHeroProficiency>(a.payload("proficiency of one"));
             // The request names account 77, and the answer is expected to be about the last
             // player of the fixture, with only the last proficiency in it.
             EXPECT_EQ(r.accountId, f.players.back().accountId);
             ASSERT_EQ(r.heroes.size(), 1u);
             EXPECT_EQ(r.heroes[0].level, f.proficiencies.back().level);
         }},
        {"identifier", [](C& c) { c.requestUserIdentifier("77"); },
         [](const Arrivals& a, const F&) {
             const auto& r = as<Data::ZuIdentifier>(a.payload("identifier"));
             EXPECT_EQ(r.accountId, "77");
             EXPECT_EQ(r.vipLevel, 2);
             EXPECT_TRUE(r.vipDailyGift);
         }},
        {"store", [](C& c) { c.sendProductionRequest(1, 0, "42"); },
         [](const Arrivals& a, const F&) {
             const auto& r = as<Data::Protocol::StoreResponse>(a.payload("store"));
             // The product fields are parallel lists split by "|": the same position in each
             // describes the same product. Here 101 is Hero_Ashwind.Hero and owned, while 1012 is
             // Ashwind_Ember and not owned.
             EXPECT_EQ(r.productIds, "101|1012|3");
             EXPECT_EQ(r.productCodes, "Hero_Ashwind.Hero|aa.Hero_Ashwind.Ashwind_Ember|ai.Icon_Crown");
             EXPECT_EQ(r.productAlreadyOwned, "1|0|0");
             EXPECT_EQ(r.totalPoints, "1200");
         }},
        {"purchase", [](C& c) { c.purchaseProduct(1, "12", 1); },
         [](const Arrivals& a, const F&) {
             // A purchase is answered with the same record type as a store page. In the order of
             // the ids above, product 1012 costs 250, the amount the test with a stateful store
             // subtracts.
             EXPECT_EQ(as<Data::Protocol::StoreResponse>(a.payload("purchase")).productPrices, "100|250|80");
         }},
        {"price", [](C& c) { c.getProductPrice(1, "11", "coin"); },
         [](const Arrivals& a, const F& f) {
             const auto& r = as<Data::ProductPriceResponse>(a.payload("price"));
             ASSERT_EQ(r.products.size(), 1u);
             EXPECT_EQ(r.products[0].productId, f.products[0].id);
             EXPECT_EQ(r.products[0].cost, 100);
         }},
        {"artifact", [](C& c) { c.sendArtifactToBuddy("Bob", 900, "hi"); },
         [](const Arrivals& a, const F& f) {
             EXPECT_EQ(a.text("artifact"), "Bob");
             EXPECT_EQ(as<Data::SendArtifactPacket>(a.payload("artifact")).sendsLeft, f.sendsLeft);
             // The number of sends left is kept in two places, in the payload and in the shared
             // chat state, and both must match the answer.
             EXPECT_EQ(DataPool::LogicState::chatState_->getDailySendsLeft(), uint32_t(f.sendsLeft));
         }},
        {"icon", [](C& c) { c.UseIconRequest(boost::shared_ptr<void>(new std::string("Star"))); },
         [](const Arrivals&, const F&) {}},
        {"buddy removed", [](C& c) { c.onChatBuddy_Remove_Invoke("Bob", "t", 1, "t"); },
         [](const Arrivals& a, const F&) { EXPECT_EQ(a.text("buddy removed"), "77"); }},
        {"unblocked", [](C& c) { c.requestRemoveBlock(77); },
         [](const Arrivals& a, const F&) { EXPECT_EQ(a.text("unblocked"), "1 77"); }},
        {"gift", [](C& c) { c.requestPrivilegeGift("zuvip", "daily"); },
         [](const Arrivals& a, const F& f) {
             const auto& g = as<Data::PrivilegeGifts>(a.payload("gift"));
             EXPECT_TRUE(g.success);
             ASSERT_EQ(g.granted.size(), 1u);
             EXPECT_EQ(g.granted[0].productId, f.products[0].id);
         }},
        {"notifications", [](C& c) { c.getSystemNotification(); },
         [](const Arrivals& a, const F& f) {
             const auto& items = as<Data::SystemNotificationPacket>(a.payload("notifications")).items;
             ASSERT_EQ(items.size(), f.notices.size());
             EXPECT_EQ(items[0]->title, f.notices[0].title);
             EXPECT_EQ(items[0]->duration, f.notices[0].duration);
         }},
        {"training", [](C& c) { c.requestTraingLevel(); },
         [](const Arrivals& a, const F& f) {
             const auto& levels = as<Data::LevelStatusStructures>(a.payload("training")).levels;
             ASSERT_EQ(levels.size(), f.trainingLevels.size());
             EXPECT_EQ(levels[1].expBonus, f.trainingLevels[1].expBonus);
             EXPECT_EQ(levels[0].played, f.trainingLevels[0].played);
         }},
    };
    // Each round takes the same steps: clear, request, wait, check.
    for (const Round& round : rounds)
    {
        // Some names, such as "block", "proficiency" and "user data", occur in more than one
        // round. Without this the wait would end on the arrival of an earlier round.
        arrivals.clear();
        round.request(*conn);
        ASSERT_TRUE(waitFor([&] { return arrivals.has(round.signal); })) << round.signal;
        round.check(arrivals, fixtures);
        // Checked for each round, because a fatal error could be raised even though the awaited
        // signal also came.
        EXPECT_FALSE(arrivals.has("fatal")) << round.signal;
    }
}

TEST_F(MasterPeer, TheInitialRatingAnswerIsReadAndOnlyLogged)
{
    // Created before the request, so the log entry that the test waits for is captured however
    // quickly the answer comes.
    ProcessorLogCapture log;
    conn->initializeMMR("1", 2);
    // No signal reports this answer, so the processor's log entry is the only thing to wait for.
    // After it, the empty arrival order shows that nothing was emitted.
    ASSERT_TRUE(waitFor([&] { return !log.of("MMRInitialProcessor").empty(); }));
    EXPECT_TRUE(arrivals.order().empty());
}

TEST_F(MasterPeer, FailedPersonalInfoAndMatchStatisticsReachTheirReceivers)
{
    peers::FakeMasterServer::Reply down;
    // Both paths now answer with an HTTP failure and an unencrypted reply, replacing the answers
    // installed in SetUp.
    down.status = 503;
    down.encrypt = false;
    server.setReply("/personal_info", down);
    server.setReply("/match_stats", down);
    conn->sendGetUpgradesRequest("t", 1, "t");
    conn->getMatchStatInfo("t", 1, "t");
    // The two requests are sent without waiting in between, and their answers may come in either
    // order, so the wait covers both.
    ASSERT_TRUE(waitFor([&] { return arrivals.has("personal") && arrivals.has("stats"); }));
    EXPECT_EQ(arrivals.text("personal"), "0 503");
    // The receiver is told about the failure with a null payload, so a handler of this signal has
    // to look at the flag before using the record.
    EXPECT_FALSE(arrivals.payload("personal"));
    EXPECT_EQ(arrivals.text("stats"), "0 503");
    // A good statistics answer leads to a proficiency signal as well; a failed one must not.
    EXPECT_FALSE(arrivals.has("proficiency"));
}

// The local world's store keeps what was bought: the purchase's own answer and every later store
// page show the product owned and the balance lowered; a second purchase of it is refused.
TEST_F(MasterPeer, AStoreThatKeepsStateSellsAProductOnce)
{
    // Guards the fixture's store state, which both reply functions use while serving requests and
    // which the test reads at the end. The functions hold references to locals of this test, so
    // every request is awaited before the test returns.
    std::mutex mutex;
    peers::FakeMasterServer::Reply purchase;
    purchase.keyText = kCookie;
    // The body is made for each request rather than once, so the answer can depend on the
    // requested target and on what earlier purchases changed.
    purchase.makeBody = [&](const std::string& target) {
        std::lock_guard<std::mutex> lock(mutex);
        return fixtures.purchaseAnswer(target);
    };
    server.setReply("/purchase", purchase);
    peers::FakeMasterServer::Reply store;
    store.keyText = kCookie;
    store.makeBody = [&](const std::string&) {
        std::lock_guard<std::mutex> lock(mutex);
        return fixtures.storeAnswer();
    };
    server.setReply("/store", store);

    // The skin with cash (250 of 1200), then the hero with gold (its premium cost, 5 of 45).
    fixtures.products[0].owned = false;
    // The hero was just marked as not owned, so the first purchase starts from "0|0|0" and changes
    // only the second position.
    conn->purchaseProduct(0, "1012", 71);
    ASSERT_TRUE(waitFor([&] { return arrivals.has("purchase"); }));
    // Refers into the payload held by arrivals, so it must not be used after the clear() below.
    const auto& bought = as<Data::Protocol::StoreResponse>(arrivals.payload("purchase"));
    EXPECT_EQ(0, bought.errorCode);
    EXPECT_EQ("0|1|0", bought.productAlreadyOwned);
    // 1200 - 250 = 950. The other balance stays at 45, which shows that currency 0 draws on the
    // points alone.
    EXPECT_EQ("950", bought.totalPoints);
    EXPECT_EQ("45", bought.totalMMPoints);
    arrivals.clear();
    conn->purchaseProduct(1, "101", 71);
    ASSERT_TRUE(waitFor([&] { return arrivals.has("purchase"); }));
    EXPECT_EQ("1|1|0", as<Data::Protocol::StoreResponse>(arrivals.payload("purchase")).productAlreadyOwned);
    // Currency 1 draws on the other balance: 45 - 5 = 40.
    EXPECT_EQ("40", as<Data::Protocol::StoreResponse>(arrivals.payload("purchase")).totalMMPoints);
    conn->sendProductionRequest(1, 0, "42");
    ASSERT_TRUE(waitFor([&] { return arrivals.has("store"); }));
    // The store page comes from a different reply function, so matching ownership here shows that
    // both read the same state.
    EXPECT_EQ("1|1|0", as<Data::Protocol::StoreResponse>(arrivals.payload("store")).productAlreadyOwned);

    struct Case
    {
        const char* what;
        int currency;
        const char* id;
    };
    // Three different grounds for refusal: 1012 was bought above, 999 is not in the list, and 3 is
    // in the list but cannot be bought.
    const Case refused[] = {
        {"owned already", 1, "1012"},
        {"a product the store does not have", 0, "999"},
        {"not purchasable", 0, "3"},
    };
    for (const Case& c : refused) {
        arrivals.clear();
        conn->purchaseProduct(c.currency, c.id, 71);
        ASSERT_TRUE(waitFor([&] { return arrivals.has("purchase"); })) << c.what;
        // A refusal comes on the same signal as a sale and differs by its error code, so the
        // arrival alone does not mean that something was bought.
        EXPECT_NE(0, as<Data::Protocol::StoreResponse>(arrivals.payload("purchase")).errorCode) << c.what;
    }
    std::lock_guard<std::mutex> lock(mutex);
    // The balances after the two sales, unchanged by the three refused purchases.
    EXPECT_EQ(950, fixtures.points);
    EXPECT_EQ(40, fixtures.mmpoints);
}

// ---- the game client over the local link

class GameClientLink : public ::testing::Test
{
protected:
    // Connects the handlers, then starts the link, then joins it as the game client. The order
    // matters: the link announces its port through a signal, which would be lost if nothing were
    // connected yet.
    void SetUp() override
    {
        wiring.emplace_back(Msg::GameStatMsg::GameIPC_Ready_Notify.connect(
            [this](unsigned int p, const std::string&, int, const std::string&) { port = p; }));
        wiring.emplace_back(Msg::Lobby::GameDisconnected_Notify.connect(
            [this](const std::string& reason, const std::string&, int, const std::string&) { add("disconnected " + reason); }));
        wiring.emplace_back(Msg::GameStatMsg::NotifyMatchLoadFinish.connect(
            [this](unsigned int id) { add("loaded " + std::to_string(id)); }));
        wiring.emplace_back(Msg::GameStatMsg::NotifyMatchEnd.connect(
            [this](unsigned int id, bool win) { add("end " + std::to_string(id) + " " + std::to_string(win)); }));
        wiring.emplace_back(Msg::Lobby::BackFrmGame_Notify.connect(
            [this](unsigned int id, bool flag, const std::string&, int, const std::string&) {
                add("back " + std::to_string(id) + " " + std::to_string(flag));
            }));
        DataPool::LogicState::lobbyState_.reset(new Data::LobbyStructure());
        link.init();
        // The port is read right after init() returns, so the announcement has to be made within
        // that call. Zero is the initial value and means that none came.
        ASSERT_NE(port, 0u);
        ASSERT_TRUE(client.connect(static_cast<uint16_t>(port)));
    }
    // Closes the client and stops the servers before dropping the lobby state, which the commands
    // read while the link is up.
    void TearDown() override
    {
        client.close();
        protocol::TzTcphost::CTcphost::stopAllServers();
        DataPool::LogicState::lobbyState_.reset();
    }
    // Commands arrive over a socket and may be handled on another thread, so events are added and
    // read only under the mutex. seen() returns a copy for the same reason.
    void add(const std::string& e)
    {
        std::lock_guard<std::mutex> lock(mutex);
        events.push_back(e);
    }
    std::vector<std::string> seen()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return events;
    }

    unsigned int port = 0;
    std::mutex mutex;
    std::vector<std::string> events;
    std::vector<boost::signals2::scoped_connection> wiring;
    connection::QorClientConnImp link;
    peers::FakeGameClient client;
};

TEST_F(GameClientLink, AMatchReportedByTheGameClient)
{
    boost::shared_ptr<Data::GameLaunchRecord> launch(new Data::GameLaunchRecord);
    // Only the list of players is filled in, and the count of 2 in the answer is expected to
    // follow from it.
    launch->players = {{1, "LocalPlayer", "Hero_Ember"}, {2, "Bob", "Hero_Frost"}};
    boost::atomic_store(&DataPool::LogicState::lobbyState_->gameLaunch, launch);

    ASSERT_TRUE(client.requestPlayerList());
    // The explicit size of 40 keeps the embedded NULs: 1 + 12 + 11 = 24 bytes for the first player
    // and 1 + 4 + 11 = 16 for the second.
    const std::string entries = std::string("\1LocalPlayer\0Hero_Ember\0\2Bob\0Hero_Frost\0", 40);
    std::vector<char> expected = peers::FakeGameClient::frame(2, std::vector<char>{2});
    expected.insert(expected.end(), entries.begin(), entries.end());
    // The frame was built with the count alone, so its length must be set again once the entries
    // are appended: 45 bytes in total, less the two of the length itself, is 43.
    expected[0] = static_cast<char>(expected.size() - 2);
    EXPECT_EQ(client.readFrame(), expected);

    ASSERT_TRUE(client.sendMatchInfo(0));
    ASSERT_TRUE(client.sendMatchInfo(1, 9001));
    ASSERT_TRUE(client.sendMatchInfo(2, 9001, 1));
    ASSERT_TRUE(client.sendMatchInfo(3, 9001));
    ASSERT_TRUE(client.sendDisconnect("disconnect_game_over"));
    // Five messages lead to four events, because sub command 0 is only logged and emits no signal.
    const std::vector<std::string> all = {"loaded 9001", "end 9001 1", "back 9001 0", "disconnected disconnect_game_over"};
    // Waits for at least this many events and then compares the whole list, so an extra or
    // misplaced event seen by then also fails.
    ASSERT_TRUE(waitFor([&] { return seen().size() >= all.size(); }));
    EXPECT_EQ(seen(), all);
}

TEST_F(GameClientLink, ShortPayloadsReadAsZeroAndTheLinkStaysUp)
{
    ASSERT_TRUE(client.sendFrame(0xFF, {1}));                  // one byte: start only
    // The single byte after the sub command is too short for an id, which reads as 0; the byte is
    // then taken as the result, giving "end 0 1".
    ASSERT_TRUE(client.sendFrame(0xFF, {2, 0, 1}));            // match end without a whole id
    ASSERT_TRUE(client.sendFrame(0xFF, {3, 0}));               // back without an id
    ASSERT_TRUE(client.sendFrame(0xFF, {1, 0, 5, 0}));         // loaded with half an id
    ASSERT_TRUE(client.sendFrame(1));                          // disconnect without text
    ASSERT_TRUE(client.requestPlayerList());                   // before any launch
    // The answer to the last of six frames shows that the five short ones before it did not close
    // the link.
    EXPECT_EQ(client.readFrame(), std::vector<char>({3, 0, 2, 0, 0}));
    // The one-byte frame counts as sub command 0 and so leaves no event, which is why the list
    // begins with the match end.
    const std::vector<std::string> all = {"end 0 1", "back 0 0", "loaded 0", "disconnected "};
    ASSERT_TRUE(waitFor([&] { return seen().size() >= all.size(); }));
    EXPECT_EQ(seen(), all);
}

} // namespace

} // namespace master_peer_test_file
