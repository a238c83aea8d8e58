// A store request through the master connection to the fake master server and back: the answer
// passes the store answer processor, hops to the GUI thread and sets prices and balances.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <thread>

#include "../../DataResLoader/GameDataTestEnv.h"
#include "FakeMasterServer.h"
#include "MasterFixtures.h"
#include "Msg/Error.h"
#include "Msg/StoreRequest.h"
#include "SingletonT.h"
#include "StoreTestSupport.h"
#include "Products/IProduct.h"
#include "VkNet.h"
#include "config/NetConfig.h"
#include "conn/http/TzMasterConnImp.h"
#include "httplink/IHttplink.h"

namespace {

// The fake server is built with this value and SetUp writes the same one to net.ini as
// response_secret, so both ends of the connection share it.
const char* const kSecret = "store-secret";
const char* const kCookie = "ck-store-cookie";

// Puts a real master connection between the store of StoreFixture and a fake server. Members are
// destroyed in reverse order, so wiring and conn go before the server they depend on.
class StoreLoopback : public storetest::StoreFixture
{
protected:
    void SetUp() override
    {
        StoreFixture::SetUp();
        ASSERT_TRUE(server.start());
        // The ids and names match the game data the fixture writes: 101 is Hero_Foo, 1012 its skin
        // bar, 11 the icon ic_a. The third value ends up as the cash price and the fourth as the
        // gold price.
        fixtures.products = {{"101", "Hero_Foo.Hero", "250", "40", true},
                             {"1012", "aa.Hero_Foo.bar", "90", "12", false},
                             {"11", "ai.ic_a", "30", "3", false},
                             {"77", "ext.Exp_2_Multi_3_Days", "5", "5", false}};
        fixtures.install(server, kCookie);
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before reload() reads it.
        std::ofstream(gamedatatest::root() + "/config/net.ini")
            << "[master]\nbase_url=" << server.baseUrl() << "/\n[security]\nresponse_secret=" << kSecret << "\n";
        config::NetConfig::getInstance().reload();
        auto& net = SingletonT<VkNet>::getInstance();
        // The pointer is swapped atomically because network code may read the cookie from another
        // thread.
        boost::atomic_store(&net->loginCookie_, boost::shared_ptr<std::string>(new std::string(kCookie)));
        conn.reset(new connection::TzMasterConnImp(createHttplink()));
        conn->init();
        // The network module's part: the request goes to the master connection.
        wiring = Msg::StoreRequest::RequestStoreData.connect(
            [this](int first, int category, const char* account) { conn->sendProductionRequest(first, category, account); });
    }

    void TearDown() override
    {
        // Disconnecting first keeps a late store request from reaching a connection that is being
        // closed. conn is still null when SetUp stopped at a failed assertion.
        wiring.disconnect();
        if (conn) {
            conn->close();
            conn.reset();
        }
        server.stop();
        StoreFixture::TearDown();
    }

    // Drains the GUI thread's handlers until the condition holds or the deadline passes.
    bool drainUntil(const std::function<bool()>& done)
    {
        // The deadline matters only for a failing test; a passing one returns as soon as the
        // condition holds.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            // Sleeps only when no handler was ready, so a queue with work in it is emptied at full
            // speed.
            if (drain() == 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    peers::FakeMasterServer server{kSecret};
    peers::MasterFixtures fixtures;
    std::unique_ptr<connection::TzMasterConnImp> conn;
    boost::signals2::scoped_connection wiring;
};

TEST_F(StoreLoopback, StorePageAnswerSetsPricesAndBalances)
{
    store->requestStoreData(0, 1, nullptr, nullptr);
    ASSERT_TRUE(drainUntil([this] {
        return std::find(journal->seen.begin(), journal->seen.end(), "StoreDataChanged") != journal->seen.end();
    }));
    ASSERT_EQ(1u, server.requests().size());
    // 4711 is the account id StoreFixture::SetUp puts in the chat state; the request passes no
    // account of its own.
    EXPECT_NE(std::string::npos, server.requests()[0].target.find("4711")) << server.requests()[0].target;

    // Lookup by key takes the bare Hero_Foo, although the answer named the product Hero_Foo.Hero;
    // lookup by code below takes the full dotted name.
    IProduct* hero = store->findProduct("Hero_Foo");
    EXPECT_TRUE(hero->isOwned());
    EXPECT_EQ(40, hero->goldPrice());
    EXPECT_EQ(250, hero->cashPrice());
    IProduct* skin = store->findProductByCode("aa.Hero_Foo.bar");
    EXPECT_TRUE(skin->isOnSale());
    EXPECT_EQ(12, skin->goldPrice());
    EXPECT_EQ(30, store->findProduct("ic_a")->cashPrice());
    EXPECT_EQ(fixtures.points, store->getCatalog()->cashBalance);
    EXPECT_EQ(fixtures.mmpoints, store->getCatalog()->goldBalance);
    EXPECT_EQ(0, store->pendingKind());
}

// A purchase whose request fails (the server answers 503) is a failed purchase: the screens hear
// it, the player is told as of any failed request, and the icon bought stays pending, so buying it
// again works and puts it in use.
TEST_F(StoreLoopback, AnIconPurchaseWhoseRequestFailsIsAFailedPurchase)
{
    // SetUp wires only the store data request, so this test connects purchases itself.
    boost::signals2::scoped_connection buys = Msg::StoreRequest::RequestPurchase.connect(
        [this](int currency, const char* id, int category) { conn->purchaseProduct(currency, id, category); });
    // Atomic, so the count may be raised on a different thread from the one polling it.
    std::atomic<int> unhandled{0};
    boost::signals2::scoped_connection errors = Msg::Error::Fatal_Http_Error_Notify.connect(
        [&unhandled](unsigned int, int code, bool handled) {
            if (code == 503 && !handled)
                ++unhandled;
        });
    const auto heard = [this](const char* line) {
        return std::find(journal->seen.begin(), journal->seen.end(), line) != journal->seen.end();
    };

    peers::FakeMasterServer::Reply down;
    down.status = 503;
    down.encrypt = false;
    server.setReply("/purchase", down);
    store->purchase(1, "11", 3);
    // Waits for both effects, since either may arrive first. The count must be exactly 1: a second
    // unhandled report would make the wait time out.
    ASSERT_TRUE(drainUntil([&] { return heard("UiReceivePurchase(-1)") && unhandled == 1; }));
    EXPECT_EQ(4, store->pendingKind());
    EXPECT_EQ("11", store->pendingIconKey());
    EXPECT_TRUE(services.iconsPutInUse.empty());

    // Puts the normal answers back in place of the 503.
    fixtures.install(server, kCookie);
    journal->seen.clear();
    store->purchase(1, "11", 3);
    ASSERT_TRUE(drainUntil([&] { return heard("UiReceivePurchase(0)"); }));
    // The purchase named id 11, while the icon is put in use by its key, ic_a.
    EXPECT_EQ(std::vector<std::string>{"ic_a"}, services.iconsPutInUse);
    // One request for each purchase, so the failed one was not resent on its own.
    EXPECT_EQ(2u, server.requests().size());
}

} // namespace
