// The services and the store data service together, over the store's test game data: personal
// info reaches the products, prices are asked for the real skin chain, and the store reads the
// player's items and membership from the services.
#include "ServicesFixture.h"

#include <boost/make_shared.hpp>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "Controllers/UISignals.h"
#include "Data/PersonalInfoStructure.h"
#include "Data/SendArtifactPacket.h"
#include "Msg/Lobby.h"
#include "Msg/StoreRequest.h"
#include "Services/UISvcPersonalInfo.h"
#include "Services/UISvcRegistry.h"
#include "Services/UISvcStore.h"
#include "Services/UISvcZuPrivilege.h"
#include "Products/HeroProduct.h"
#include "Products/StoreDataService.h"
#include "Products/StoreSignals.h"
#include "lobby/UI/Store/StoreTestSupport.h"

using namespace svctest;

namespace {

class StoreWiringTest : public ServicesFixture
{
protected:
    void SetUp() override
    {
        storetest::resetProducts();
        ServicesFixture::SetUp();
        StoreDataService::getInstance(); // made at start-up, as LobbyUI does
        chat().accountId = "42";
        chat().users["42"].name = "Ayla";
    }
    void TearDown() override
    {
        // The program's service leaves the bus with the test, so suites that make their own
        // store service can run after this one in the same process.
        StoreDataService::destroyInstance();
        ServicesFixture::TearDown();
    }
    boost::shared_ptr<StoreAccess> storeForServices() const override { return programStore(); }
    static StoreDataService& storeService() { return *StoreDataService::getInstance(); }
};

TEST_F(StoreWiringTest, PersonalInfoReachesTheProductsAndTheBalances)
{
    boost::shared_ptr<Data::PersonalInfoStructure> answer(new Data::PersonalInfoStructure);
    answer->inventory[0].items = {{101, 1}, {999, 1}};
    answer->inventory[1].items = {{1012, 2}};
    answer->disabledTypes = {102};
    answer->mmpoints = 500;
    answer->points = 70;
    // A hero the player may use for a while: the store grants it on the personal-info signal.
    boost::shared_ptr<Data::DoubleIconFlag> lent(new Data::DoubleIconFlag);
    lent->kind = Data::DoubleIconFlag::Hero;
    lent->name = "Hero_Bar.Hero";
    answer->limitedInventory.push_back(lent);
    fromWorker([&] { Msg::Lobby::UIPersonalInfo_Return_Notify(true, answer, 0); });
    drain();

    IProduct* foo = storeService().findProductOfType(101, ProductTypeHero);
    IProduct* bar = storeService().findProductById(102);
    IProduct* skin = storeService().findProductOfType(1012, 2);
    ASSERT_TRUE(foo && bar && skin);
    EXPECT_TRUE(foo->isOwned());
    EXPECT_EQ(skin->heldCount(), 2);
    EXPECT_FALSE(bar->isFlag3Set()) << "disabled by the answer";
    EXPECT_TRUE(bar->isFlag4Set()) << "granted through the one personal-info signal";
    EXPECT_EQ(storeService().getCatalog()->goldBalance, 500);
    EXPECT_EQ(storeService().getCatalog()->cashBalance, 70);
}

TEST_F(StoreWiringTest, PricesAreAskedForTheHeroAndEverySkinButTheDefault)
{
    boost::shared_ptr<std::string> ids;
    boost::signals2::scoped_connection c(Msg::StoreRequest::RequestProductPrice.connect(
        [&](int, const std::string&, boost::shared_ptr<std::string> i) { ids = i; }));
    const HeroProduct* foo = static_cast<const HeroProduct*>(storeService().findProductOfType(101, ProductTypeHero));
    const HeroProduct* bar = static_cast<const HeroProduct*>(storeService().findProductOfType(102, ProductTypeHero));
    svc<UISvcStore>(SvcStore)->requestProductPrices(foo);
    ASSERT_TRUE(ids);
    EXPECT_EQ(*ids, "101,1011,1012,1013");
    svc<UISvcStore>(SvcStore)->requestProductPrices(bar);
    EXPECT_EQ(*ids, "102") << "a hero without skins";
}

TEST_F(StoreWiringTest, StoreReadsItemsAndMembershipFromTheServices)
{
    boost::shared_ptr<ZuIdentifier> own(new ZuIdentifier);
    own->accountId = "42";
    own->vipLevel = 4;
    fromWorker([&] { Msg::Lobby::ReceiveUserIdentifier(own); });
    drain();
    chat().upgrades.push_back(boost::shared_ptr<Data::DoubleIconFlag>(new Data::DoubleIconFlag));

    const StoreServiceLinks links = StoreServiceLinks::registry();
    Data::ZuIdentifier identity;
    ASSERT_TRUE(links.privilegeData(identity));
    EXPECT_EQ(identity.vipLevel, 4);
    std::vector<boost::shared_ptr<Data::DoubleIconFlag>> items;
    ASSERT_TRUE(links.personalItems(items));
    EXPECT_EQ(items, chat().upgrades);
    chat().selectedUpgrade = "ic_a";
    std::vector<std::string> asked;
    boost::signals2::scoped_connection c(
        Msg::StoreRequest::UseIcon.connect([&](boost::shared_ptr<void> id) {
            asked.push_back(*boost::static_pointer_cast<std::string>(id));
        }));
    EXPECT_TRUE(links.useIcon("ic_b"));
    EXPECT_EQ(asked, std::vector<std::string>{"ic_b"});
}

// The program's service has the bridge's hooks whatever else the program links: an error answer
// from the network thread shows its pop-up, on the GUI thread.
TEST_F(StoreWiringTest, AnErrorAnswerFromTheNetworkShowsItsPopupOnTheGuiThread)
{
    const std::thread::id gui = std::this_thread::get_id();
    std::vector<std::pair<int, bool>> shown; // type, on the GUI thread
    const QMetaObject::Connection c = QObject::connect(
        UISignals::instance(), &UISignals::showGeneralPopupSig,
        [&](const int& type, const QString&) { shown.emplace_back(type, std::this_thread::get_id() == gui); });
    boost::shared_ptr<Data::SendArtifactPacket> failed(new Data::SendArtifactPacket);
    failed->result = -1;
    fromWorker([&] { Msg::StoreRequest::SendArtifactRespond(failed, boost::make_shared<std::string>("501")); });
    EXPECT_TRUE(shown.empty()) << "not on the network thread";
    drain();
    QObject::disconnect(c);
    EXPECT_EQ(shown, (std::vector<std::pair<int, bool>>{{1, true}}));
}

// A service that reaches the product model and was made without it would fail on the player's
// first click: it refuses to be made instead, naming itself, and so does the program's registry.
TEST(StoreWiring, AServiceMadeWithoutAStoreFailsAtOnceNamingIt)
{
    const std::pair<int, const char*> cases[] = {
        {SvcInventory, "inventory"}, {SvcStore, "store service"}, {SvcTCampProgress, "training-camp"}};
    for (const auto& c : cases) {
        try {
            makeUISvc(c.first, boost::shared_ptr<StoreAccess>());
            ADD_FAILURE() << "service " << c.first << " made without a store";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.second), std::string::npos) << e.what();
        }
        EXPECT_TRUE(makeUISvc(c.first, boost::make_shared<FakeStore>())) << c.first;
    }
    UISvcRegistry registry;
    EXPECT_THROW(registry.initServices(boost::shared_ptr<StoreAccess>()), std::invalid_argument);
}

} // namespace
