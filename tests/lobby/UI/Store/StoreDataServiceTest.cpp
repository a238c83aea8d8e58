// The store data service: catalogue look-ups, the requests it sends with their pending state,
// prices, privilege and banned heroes.
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>

#include "Data/FreeHeroLists.h"
#include "Data/ProductPriceResponse.h"
#include "Msg/StoreRequest.h"
#include "StoreTestSupport.h"
#include "Products/HeroProduct.h"
#include "Products/IProducts.h"
#include "Products/PrivilegeFreeHeroes.h"
#include "Products/ProductLists.h"
#include "Products/SkinProduct.h"
#include "Services/StoreWiring.h"

using storetest::StoreFixture;

namespace {

// Checks the store service from the asking side: finding products, sending requests, and applying
// prices, privileges and bans. Request tests compare the journal with the exact calls sent and
// then look at the pending kind, the state by which later answers are accepted or dropped. Product
// tests change flags through the service or its catalogue and read them back from the shared
// product lists. The membership test needs no service, as it calls the list-selecting function
// directly, and the last test makes services of its own to check which hooks they demand.
class StoreService : public StoreFixture
{
protected:
    // Kind 1 limits the search to heroes, so asking for Hero_Bar cannot return the icon that has
    // the same key.
    IProduct* hero(const char* key) { return store->findProductByKind(key, 1); }
    // Returns keys in the order of the hero list, not in the order the bans were given. The flag
    // is stored the other way round: a hero is banned when isFlag5Clear() is false.
    std::vector<std::string> bannedKeys()
    {
        std::vector<std::string> keys;
        for (IProduct* h : *HeroProducts::instance()) {
            if (!h->isFlag5Clear())
                keys.push_back(h->key());
        }
        return keys;
    }
};

// The catalogue hands out the shared lists themselves, compared here by address, so a change made
// through either is seen by both. Type ids have gaps: 4 to 7 and anything outside 1 to 11 give
// null, as does asking the service for catalogue 1.
TEST_F(StoreService, CatalogueListsByTypeId)
{
    ProductCatalog* catalog = store->getCatalog();
    ASSERT_NE(nullptr, catalog);
    EXPECT_EQ(nullptr, store->getCatalog(1));
    const std::pair<int, IProducts*> lists[] = {
        {1, HeroProducts::instance()},    {2, SkinProducts::instance()},
        {3, IconProducts::instance()},    {8, Artifacts::instance()},
        {9, Messagers::instance()},       {10, AdditionalCardProducts::instance()},
        {11, ExperienceCardProducts::instance()},
    };
    for (const auto& list : lists)
        EXPECT_EQ(list.second, catalog->getProducts(list.first)) << list.first;
    for (int type : {-1, 0, 4, 5, 6, 7, 12, 1000})
        EXPECT_EQ(nullptr, catalog->getProducts(type)) << type;
    // Heroes come with their skin chains.
    EXPECT_NE(nullptr, static_cast<HeroProduct*>(catalog->getProducts(1)->findByKey("Hero_Foo"))->defaultSkin());
    EXPECT_EQ(0, catalog->goldBalance);
    EXPECT_EQ(0, catalog->cashBalance);
}

// The general look-ups go through the types in a fixed order and stop at the first match, which
// decides the outcome where a key or id occurs in two types. The look-ups by type or kind are the
// way to reach the later one.
TEST_F(StoreService, LookupsSearchInTypeOrder)
{
    // An icon shares the key Hero_Bar; heroes are searched first.
    ASSERT_NE(nullptr, store->findProduct("Hero_Bar"));
    EXPECT_EQ(ProductTypeHero, store->findProduct("Hero_Bar")->productType());
    EXPECT_EQ(ProductTypeSkin, store->findProduct("1011")->productType());
    EXPECT_EQ(ProductTypeIcon, store->findProductById(11)->productType());
    EXPECT_EQ(ProductTypeArtifact, store->findProductById(501)->productType());
    EXPECT_EQ(ProductTypeMessager, store->findProductById(12)->productType());
    EXPECT_EQ(ProductTypeAdditionalCard, store->findProductById(21)->productType());
    EXPECT_EQ(ProductTypeExperienceCard, store->findProductById(31)->productType());
    EXPECT_EQ(nullptr, store->findProduct("none"));
    EXPECT_EQ(nullptr, store->findProduct(""));

    EXPECT_EQ("ic_a", store->findProductOfType(11, 3)->key());
    // Id 11 exists as an icon, but a search limited to type 1 must not fall back to other types;
    // type 5 has no list at all.
    EXPECT_EQ(nullptr, store->findProductOfType(11, 1));
    EXPECT_EQ(nullptr, store->findProductOfType(11, 5));

    // Kind 2 takes a hero's key, not a skin's, and returns that hero's default skin: Hero_Foo
    // gives "base", and Hero_Bar, which has none, gives null. Kind 3 reaches the icon Hero_Bar
    // that the general look-up hides behind the hero.
    struct KindCase
    {
        const char* key;
        int kind;
        const char* expectedKey; // null: no product
    } kinds[] = {
        {"Hero_Foo", 1, "Hero_Foo"}, {"Hero_Foo", 2, "base"}, {"Hero_Bar", 2, nullptr},
        {"ic_a", 3, "ic_a"},         {"Hero_Bar", 3, "Hero_Bar"}, {"ic_a", 1, nullptr},
        {"Hero_Foo", 4, nullptr},    {"Hero_Foo", 0, nullptr},
    };
    for (const KindCase& c : kinds) {
        IProduct* p = store->findProductByKind(c.key, c.kind);
        EXPECT_EQ(c.expectedKey != nullptr, p != nullptr) << c.key << " " << c.kind;
        // The expectation above does not stop the test, so a missing product must not be
        // dereferenced here.
        if (p && c.expectedKey) {
            EXPECT_EQ(c.expectedKey, p->key());
        }
    }
    EXPECT_EQ(ProductTypeIcon, store->findProductByKind("Hero_Bar", 3)->productType());

    // The code's form selects the type: a hero's key followed by ".Hero", "aa." with hero and
    // skin, or "ai." with an icon's key. A skin code fails when either of its parts is unknown,
    // and "ai.Hero_Bar" gives icon 14 and not the hero.
    struct CodeCase
    {
        const char* code;
        const char* expectedId;
    } codes[] = {
        {"Hero_Foo.Hero", "101"}, {"aa.Hero_Foo.dog", "1013"}, {"aa.Hero_Foo.base", "1010"},
        {"aa.Hero_Foo.nope", nullptr}, {"aa.Hero_Nope.dog", nullptr}, {"ai.ic_b", "-1"},
        {"ai.Hero_Bar", "14"}, {"ext.Exp_2_Multi_3_Days", nullptr}, {"garbage", nullptr},
    };
    for (const CodeCase& c : codes) {
        IProduct* p = store->findProductByCode(c.code);
        EXPECT_EQ(c.expectedId != nullptr, p != nullptr) << c.code;
        if (p && c.expectedId) {
            EXPECT_EQ(c.expectedId, p->id()) << c.code;
        }
    }
}

// A null account is replaced by the player's own, 4711 here, while an empty one is sent as it is.
// Kinds 3 and 4 send the same request and differ in what is left pending. Kinds 0, 5 and 42 send
// nothing and also wipe the earlier pending request.
TEST_F(StoreService, RequestsByKind)
{
    struct Case
    {
        int catalog;
        int kind;
        const char* account;
        std::vector<std::string> sent;
        int pending;
    } cases[] = {
        {0, 1, nullptr, {"RequestStoreData(1,71,4711)"}, 1},
        {0, 1, "99", {"RequestStoreData(1,71,99)"}, 1},
        {0, 2, nullptr, {"RequestFreeHeroes"}, 2},
        {0, 3, nullptr, {"RequestStoreData(1,3,4711)"}, 3},
        {0, 4, "", {"RequestStoreData(1,3,)"}, 4},
        {0, 5, nullptr, {}, 0},
        {0, 6, nullptr, {"RequestAllGoods"}, 6},
        {0, 0, nullptr, {}, 0},
        {0, 42, nullptr, {}, 0},
    };
    for (const Case& c : cases) {
        journal->seen.clear();
        // Leaves kind 6 pending so that an expected 0 proves the request was cleared, not merely
        // never set.
        store->requestStoreData(c.catalog, 6, nullptr, nullptr); // something pending before
        journal->seen.clear();
        store->requestStoreData(c.catalog, c.kind, c.account, nullptr);
        EXPECT_EQ(c.sent, journal->seen) << c.kind;
        EXPECT_EQ(c.pending, store->pendingKind()) << c.kind;
        EXPECT_EQ(0, store->pendingCatalogIndex());
    }
    // Another catalogue: nothing sent, nothing pending changes.
    journal->seen.clear();
    store->requestStoreData(1, 1, nullptr, nullptr);
    EXPECT_TRUE(journal->seen.empty());
    EXPECT_EQ(0, store->pendingKind());
}

// Called off the GUI thread, the request is posted whole: neither the send nor the pending kind
// happens before drain(). The account text has to be copied when posting, since the pointer passed
// in belongs to the caller.
TEST_F(StoreService, RequestFromAnotherThreadIsSentOnTheGuiThread)
{
    std::string account = "555";
    std::thread([&] { store->requestStoreData(0, 1, account.c_str(), nullptr); }).join();
    // The caller's text may be gone before the GUI thread sends.
    account = "xxx";
    EXPECT_TRUE(journal->seen.empty());
    EXPECT_EQ(0, store->pendingKind());
    EXPECT_EQ(1, drain());
    EXPECT_EQ((std::vector<std::string>{"RequestStoreData(1,71,555)"}), journal->seen);
    EXPECT_EQ(1, store->pendingKind());
}

// Category 4 goes out as RequestBuyGoods and the others as RequestPurchase. Category 3 alone
// touches the pending state here, replacing kind 1 with kind 4 and storing the id "7"; category
// 71, the exchange and the artifact gift leave that as it is.
TEST_F(StoreService, PurchasesByCategory)
{
    int requester = 0;
    store->requestStoreData(0, 1, nullptr, &requester);
    journal->seen.clear();
    store->purchase(1, "42", 4);
    EXPECT_EQ(1, store->pendingKind());
    EXPECT_EQ("", store->pendingIconKey());
    store->purchase(0, "7", 3);
    EXPECT_EQ(4, store->pendingKind());
    EXPECT_EQ("7", store->pendingIconKey());
    store->purchase(1, "101", 71);
    // A null product id is sent as empty text.
    store->purchase(0, nullptr, 71);
    store->exchangeProduct(1013, &requester);
    store->sendArtifactRequest("501", 1, "friend", nullptr);
    EXPECT_EQ((std::vector<std::string>{"RequestBuyGoods(1,42,1)", "RequestPurchase(0,7,3)", "RequestPurchase(1,101,71)",
                                        "RequestPurchase(0,,71)", "ExchangeProduct(1013)", "SendArtifactRequest(501,1,friend)"}),
              journal->seen);
    EXPECT_EQ(4, store->pendingKind());
}

TEST_F(StoreService, BalanceAndPrices)
{
    // Gold comes first, then cash, and one call gives one BalanceChanged for both.
    store->setBalance(300, 40);
    EXPECT_EQ(300, store->getCatalog()->goldBalance);
    EXPECT_EQ(40, store->getCatalog()->cashBalance);
    EXPECT_EQ((std::vector<std::string>{"BalanceChanged"}), journal->seen);

    boost::shared_ptr<Data::ProductPriceResponse> prices(new Data::ProductPriceResponse);
    const uint32_t both = Data::ProductPriceItem::InStore | Data::ProductPriceItem::Purchasable;
    // Each item holds gold price, cash price, flags and product id. Product 101 has both flags and
    // goes on sale; skin 1011 is in the store but not purchasable, so it gets its price of 11 gold
    // without a sale. The id "none" matches nothing and is skipped.
    prices->products = {{10, 20, both, "101"}, {11, 21, Data::ProductPriceItem::InStore, "1011"}, {1, 2, both, "none"}};
    // While an error code is set the listed prices must not be applied; the same record is used
    // again below with the code back at 0.
    prices->errorCode = 3;
    store->requestStoreData(0, 5, nullptr, nullptr);
    store->purchase(0, "7", 3); // pending 4
    store->applyProductPrices(prices);
    EXPECT_EQ(4, store->pendingKind()) << "only a pending price request is cleared";
    EXPECT_FALSE(hero("Hero_Foo")->isOnSale());
    EXPECT_EQ(0, hero("Hero_Foo")->goldPrice());

    prices->errorCode = 0;
    store->applyProductPrices(prices);
    EXPECT_TRUE(hero("Hero_Foo")->isOnSale());
    EXPECT_EQ(10, hero("Hero_Foo")->goldPrice());
    EXPECT_EQ(20, hero("Hero_Foo")->cashPrice());
    IProduct* cat = store->findProduct("1011");
    EXPECT_FALSE(cat->isOnSale());
    EXPECT_EQ(11, cat->goldPrice());

    // A price request is cleared by its answer, also a failed or missing one.
    store->requestStoreData(0, 6, nullptr, nullptr);
    // A missing record changes no price and leaves the unrelated all-goods request pending.
    store->applyProductPrices(boost::shared_ptr<void>());
    EXPECT_EQ(6, store->pendingKind());
}

TEST_F(StoreService, PricesClearAPendingPriceRequest)
{
    // Kind 5 sends nothing and is not left pending; a price answer then finds nothing to clear.
    store->requestStoreData(0, 5, nullptr, nullptr);
    EXPECT_EQ(0, store->pendingKind());
    store->applyProductPrices(boost::shared_ptr<void>(new Data::ProductPriceResponse));
    EXPECT_EQ(0, store->pendingKind());
}

// Each list holds one letter, so the resulting set shows which lists were chosen. The free list
// always counts; VIP levels 1 to 16 and blue levels 1 to 18 add theirs, and one level higher adds
// nothing. Net café levels 1, 2 and 3 pick gold, silver and bronze, one list each. The memberships
// add up: 8, 9 and 2 give F, V, B and S.
TEST(PrivilegeFreeHeroes, MembershipLevelsSelectLists)
{
    Data::FreeHeroLists lists;
    lists.free = {"F"};
    lists.vipFree = {"V"};
    lists.blueFree = {"B"};
    lists.netcafeGoldFree = {"G"};
    lists.netcafeSilverFree = {"S"};
    lists.netcafeBronzeFree = {"Z"};
    struct Case
    {
        int vip, blue, netcafe;
        std::set<std::string> keys;
    } cases[] = {
        {0, 0, 0, {"F"}},          {1, 0, 0, {"F", "V"}},  {16, 0, 0, {"F", "V"}}, {17, 0, 0, {"F"}},
        {0, 1, 0, {"F", "B"}},     {0, 18, 0, {"F", "B"}}, {0, 19, 0, {"F"}},      {0, 0, 1, {"F", "G"}},
        {0, 0, 2, {"F", "S"}},     {0, 0, 3, {"F", "Z"}},  {0, 0, 4, {"F"}},
        {8, 9, 2, {"F", "V", "B", "S"}},
    };
    for (const Case& c : cases) {
        Data::ZuIdentifier identity;
        identity.vipLevel = static_cast<uint8_t>(c.vip);
        identity.blueLevel = static_cast<uint8_t>(c.blue);
        identity.netcafeLevel = static_cast<uint8_t>(c.netcafe);
        // The function adds to the caller's set and must not empty it, which the entry "kept"
        // shows.
        std::set<std::string> keys{"kept"};
        collectPrivilegeFreeHeroes(identity, lists, keys);
        std::set<std::string> expected = c.keys;
        expected.insert("kept");
        EXPECT_EQ(expected, keys) << c.vip << " " << c.blue << " " << c.netcafe;
    }
}

// Every update replaces the earlier privileges: Hero_Far, in neither list, loses its own, and
// Hero_Bar loses its once the VIP level drops from 3 to 0. The player's levels come from the
// privilege service, not from the lists passed in.
TEST_F(StoreService, PrivilegeHeroesFollowTheSelectedLists)
{
    Data::FreeHeroLists lists;
    lists.free = {"Hero_Foo"};
    lists.vipFree = {"Hero_Bar"};
    hero("Hero_Far")->setPrivilege(true);
    services.identity.vipLevel = 3;
    store->updatePrivilegeHeroes(lists);
    EXPECT_TRUE(hero("Hero_Foo")->isPrivilege());
    EXPECT_TRUE(hero("Hero_Bar")->isPrivilege());
    EXPECT_FALSE(hero("Hero_Far")->isPrivilege());
    // The default skin answers from its hero.
    EXPECT_TRUE(store->findProductByKind("Hero_Foo", 2)->isPrivilege());

    services.identity.vipLevel = 0;
    store->updatePrivilegeHeroes(lists);
    EXPECT_FALSE(hero("Hero_Bar")->isPrivilege());

    // Without the privilege service nothing changes.
    services.privilegePresent = false;
    // With the free list emptied, an update that did run would take the privilege from Hero_Foo,
    // so its staying set shows that nothing was done.
    lists.free.clear();
    store->updatePrivilegeHeroes(lists);
    EXPECT_TRUE(hero("Hero_Foo")->isPrivilege());
}

// Bans are given as numeric ids, 101 for Hero_Foo, 102 for Hero_Bar and 103 for Hero_Far; 999
// matches no hero and is skipped. Each call lifts the bans missing from the new list, so an empty
// list has the same effect as clearBannedHeroes().
TEST_F(StoreService, BannedHeroesReplaceTheEarlierList)
{
    ProductCatalog* catalog = store->getCatalog();
    catalog->setBannedHeroes({101, 103, 999});
    EXPECT_EQ((std::vector<std::string>{"Hero_Far", "Hero_Foo"}), bannedKeys());
    catalog->setBannedHeroes({102});
    EXPECT_EQ((std::vector<std::string>{"Hero_Bar"}), bannedKeys());
    catalog->setBannedHeroes({});
    EXPECT_TRUE(bannedKeys().empty());
    catalog->setBannedHeroes({101});
    store->clearBannedHeroes();
    EXPECT_TRUE(bannedKeys().empty());
}

// Without its GUI-thread hooks the service would apply network answers on the network thread and
// drop its pop-ups: it refuses to be made instead, before it listens to anything.
TEST_F(StoreService, AServiceMadeWithoutAHookFailsAtOnceNamingIt)
{
    // Each entry removes one hook from an otherwise complete set, so the failure can be traced to
    // that hook. The lambdas capture nothing, which is what lets them convert to plain function
    // pointers.
    const std::pair<const char*, void (*)(StoreHooks&)> cases[] = {
        {"isUiThread", [](StoreHooks& h) { h.isUiThread.clear(); }},
        {"postToUi", [](StoreHooks& h) { h.postToUi.clear(); }},
        {"showPopup", [](StoreHooks& h) { h.showPopup.clear(); }},
        {"artifactPagesChanged", [](StoreHooks& h) { h.artifactPagesChanged.clear(); }},
        {"serviceLinks", [](StoreHooks& h) { h.serviceLinks.clear(); }},
        {"personalInfoChanged", [](StoreHooks& h) { h.personalInfoChanged = nullptr; }},
    };
    // The count is taken first because other services may already be listening, the fixture's
    // among them; what matters is the difference.
    const std::size_t listening = Msg::StoreRequest::ReceiveStoreData.num_slots();
    for (const auto& c : cases) {
        StoreHooks hooks = storeModelHooks();
        c.second(hooks);
        try {
            StoreDataService service(hooks);
            ADD_FAILURE() << "made without " << c.first;
        } catch (const std::logic_error& e) {
            // The message must carry the hook's name in single quotes, so whoever wires the
            // service learns which one was left out.
            EXPECT_NE(std::string(e.what()).find(std::string("'") + c.first + "'"), std::string::npos) << e.what();
        }
        // A constructor that throws gets no destructor call, so the hooks have to be checked
        // before the service connects to the signal.
        EXPECT_EQ(Msg::StoreRequest::ReceiveStoreData.num_slots(), listening) << c.first;
    }
    EXPECT_THROW(StoreDataService{StoreHooks()}, std::logic_error);
    // The full set of hooks is accepted, and the new service adds exactly one listener for store
    // data.
    StoreDataService complete(storeModelHooks());
    EXPECT_EQ(Msg::StoreRequest::ReceiveStoreData.num_slots(), listening + 1);
}

} // namespace
