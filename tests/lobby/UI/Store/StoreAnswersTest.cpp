// The store's answer handlers: each one's pending-kind gate, what it changes and the order in
// which it tells the screens; the thread hop; the mended faults.
#include <gtest/gtest.h>

#include <thread>

#include "Data/AllGoodsResponse.h"
#include "Data/BuyGoodsResponse.h"
#include "Data/NET_CHAT_CL_GAME_LOBBY_JOINED_Packet.h"
#include "Data/SendArtifactPacket.h"
#include "Data/StoreResponse.h"
#include "Data/UserHeroProficiency.h"
#include "Msg/Auth.h"
#include "Msg/HeroPick.h"
#include "Msg/StoreRequest.h"
#include "StoreTestSupport.h"
#include "Products/HeroProduct.h"
#include "Products/ProductLists.h"
#include "Products/SkinProduct.h"
#include "Products/StoreSignals.h"

using storetest::StoreFixture;
// Emits the network answer signals the way the transport would and checks what the store service
// does with them: product flags and prices, catalogue balances, the pending request, and the
// notifications it sends. Requests, notifications and pop-ups all land in one ordered journal, so
// a test clears it after its set-up calls and then compares whole lists to pin the order as well.
// A test that needs a pending kind first sends the matching request or purchase. Answers emitted
// on the GUI thread act at once, while those from another thread wait until drain() runs the
// posted calls.
typedef std::vector<std::string> Lines;

namespace {

// Builds an answer from five lists split by "|", where the n-th entry of each list belongs to the
// same product. Gold prices travel in premiumMmpCost and cash prices in productPrices; likewise
// points becomes the cash balance and mmpoints the gold balance. The error code is left at its
// default, so a test that wants a failed answer sets it afterwards.
boost::shared_ptr<Data::Protocol::StoreResponse> answer(const std::string& codes, const std::string& gold,
                                                        const std::string& cash, const std::string& owned,
                                                        const std::string& ids, const std::string& points = "",
                                                        const std::string& mmpoints = "")
{
    boost::shared_ptr<Data::Protocol::StoreResponse> a(new Data::Protocol::StoreResponse);
    a->productCodes = codes;
    a->premiumMmpCost = gold;
    a->productPrices = cash;
    a->productAlreadyOwned = owned;
    a->productIds = ids;
    a->totalPoints = points;
    a->totalMMPoints = mmpoints;
    return a;
}

// Heroes, a skin, an icon, a multiplier card and a code that names nothing.
boost::shared_ptr<Data::Protocol::StoreResponse> fullAnswer()
{
    // Read downwards, the second column is the skin bar of Hero_Foo: 200 gold, 20 cash, not owned,
    // id 1012. The last two codes find no product, yet all five lists have five entries, so the
    // answer still counts as well formed and the first three products are applied.
    return answer("Hero_Foo.Hero|aa.Hero_Foo.bar|ai.ic_a|ext.Exp_2_Multi_3_Days|Hero_Nope.Hero",
                  "100|200|300|400|500", "10|20|30|40|50", "1|0|1|1|1", "101|1012|11|77|88", "35", "1200");
}

class StoreAnswers : public StoreFixture
{
protected:
    IProduct* product(const char* key) { return store->findProduct(key); }
    // Goes through the product code because a skin's key is looked up within its hero; the code
    // "aa.Hero_Foo.bar" names both.
    IProduct* skin(const char* heroKey, const char* skinKey)
    {
        return store->findProductByCode(std::string("aa.") + heroKey + "." + skinKey);
    }
    // Prices one hero, one skin and one icon, none of which fullAnswer() names. Their 9s and sale
    // flags therefore show whether an answer cleared the products it left out or was refused as a
    // whole.
    void priceEverything()
    {
        for (IProduct* p : {product("Hero_Bar"), product("1013"), product("ic_b")}) {
            p->setGoldPrice(9);
            p->setCashPrice(9);
            p->setOnSale(true);
        }
    }
    // The qualified call IProduct::isOnSale() switches off virtual dispatch, so the base class's
    // own answer is checked whatever kind of product p is.
    void expectUnpriced(const char* why)
    {
        for (IProduct* p : {product("Hero_Bar"), product("1013"), product("ic_b")}) {
            EXPECT_EQ(0, p->goldPrice()) << why << " " << p->id();
            EXPECT_FALSE(p->IProduct::isOnSale()) << why << " " << p->id();
        }
    }
    // Counterpart for refused answers: the values set by priceEverything() must still stand, which
    // shows that nothing was cleared before the answer was rejected.
    void expectPriced(const char* why)
    {
        for (IProduct* p : {product("Hero_Bar"), product("1013"), product("ic_b")}) {
            EXPECT_EQ(9, p->goldPrice()) << why << " " << p->id();
            EXPECT_TRUE(p->IProduct::isOnSale()) << why << " " << p->id();
        }
    }
};

// Kinds 1, 3 and 4 let a store-data answer through and are cleared by it. With 0, 2 or 6 pending
// the answer is dropped without a notification and the pending kind stays as it was.
TEST_F(StoreAnswers, StoreDataAppliedOnlyWhileItsRequestIsPending)
{
    struct Case
    {
        int pending;
        bool applied;
    } cases[] = {{1, true}, {3, true}, {4, true}, {0, false}, {2, false}, {6, false}};
    for (const Case& c : cases) {
        storetest::resetProducts();
        // Zero balances make sure that a 1200 seen below comes from this round's answer and not
        // from the round before.
        store->setBalance(0, 0);
        journal->seen.clear();
        // Kind 6 is made pending first, so the case with 0 has to replace a real request. The case
        // with 6 needs no second call, as this one already leaves it pending.
        store->requestStoreData(0, 6, nullptr, nullptr);
        if (c.pending != 6)
            store->requestStoreData(0, c.pending, nullptr, nullptr);
        // Read back from the service, because a refused answer must leave exactly this value
        // behind.
        const int pendingBefore = store->pendingKind();
        journal->seen.clear();
        Msg::StoreRequest::ReceiveStoreData(fullAnswer());
        EXPECT_EQ(c.applied, product("Hero_Foo")->isOwned()) << c.pending;
        EXPECT_EQ(c.applied ? 1200 : 0, store->getCatalog()->goldBalance) << c.pending;
        EXPECT_EQ(c.applied ? Lines{"StoreDataChanged"} : Lines{}, journal->seen) << c.pending;
        EXPECT_EQ(c.applied ? 0 : pendingBefore, store->pendingKind()) << c.pending;
    }
}

TEST_F(StoreAnswers, StoreAnswerSetsPricesOwnershipAndBalances)
{
    priceEverything();
    // Skin 1012 is the bar of the answer, whose owned entry is 0. Starting it as owned shows that
    // an answer also takes ownership away from a product it names.
    product("1012")->setOwned(true);
    store->requestStoreData(0, 1, nullptr, nullptr);
    Msg::StoreRequest::ReceiveStoreData(fullAnswer());

    IProduct* foo = product("Hero_Foo");
    EXPECT_TRUE(foo->isOwned() && foo->isOnSale());
    EXPECT_EQ(100, foo->goldPrice());
    EXPECT_EQ(10, foo->cashPrice());
    // The skin element reaches only the named skin of the named hero.
    IProduct* bar = skin("Hero_Foo", "bar");
    EXPECT_FALSE(bar->isOwned());
    EXPECT_TRUE(bar->isOnSale());
    EXPECT_EQ(200, bar->goldPrice());
    EXPECT_EQ(20, bar->cashPrice());
    IProduct* icon = product("ic_a");
    EXPECT_TRUE(icon->isOwned());
    EXPECT_EQ(300, icon->goldPrice());
    // What the answer does not name loses its price and its sale.
    expectUnpriced("not in the answer");
    EXPECT_EQ(35, store->getCatalog()->cashBalance);
    EXPECT_EQ(1200, store->getCatalog()->goldBalance);
}

// Five empty lists are a valid answer about no products, not a malformed one. Prices and sales of
// all three samples go, but Hero_Bar stays owned: ownership changes for products the answer names,
// while prices are also cleared for those it does not.
TEST_F(StoreAnswers, EmptyListsClearPricesAndSetBalances)
{
    priceEverything();
    product("Hero_Bar")->setOwned(true);
    store->requestStoreData(0, 3, nullptr, nullptr);
    journal->seen.clear();
    Msg::StoreRequest::ReceiveStoreData(answer("", "", "", "", "", "-7", "+8"));
    expectUnpriced("empty lists");
    EXPECT_TRUE(product("Hero_Bar")->isOwned());
    EXPECT_EQ(-7, store->getCatalog()->cashBalance);
    EXPECT_EQ(8, store->getCatalog()->goldBalance);
    EXPECT_EQ(Lines{"StoreDataChanged"}, journal->seen);
}

// An answer is checked in full before anything is written. Each case has one defect, in the list
// lengths, the error code or a balance text, and after it the prices of 9, the balances and the
// ownership must be untouched. Every case goes through both the store-data and the purchase
// signal, since the two report a refusal differently.
TEST_F(StoreAnswers, RejectedAnswersChangeNothing)
{
    struct Case
    {
        const char* why;
        boost::shared_ptr<Data::Protocol::StoreResponse> answer;
    } cases[] = {
        {"three codes for two products", answer("Hero_Foo.Hero|Hero_Bar.Hero|ai.ic_a", "1|2", "1|2", "1|1", "101|102", "5", "5")},
        {"one list short", answer("Hero_Foo.Hero|Hero_Bar.Hero", "1|2", "1|2", "1|1", "101", "5", "5")},
        {"error code", nullptr},
        {"cash balance with a letter", answer("Hero_Foo.Hero", "1", "1", "1", "101", "12a", "5")},
        {"gold balance with a space", answer("Hero_Foo.Hero", "1", "1", "1", "101", "5", " 5")},
        {"balance beyond 32 bits", answer("Hero_Foo.Hero", "1", "1", "1", "101", "5", "99999999999")},
        {"a sign alone", answer("Hero_Foo.Hero", "1", "1", "1", "101", "-", "5")},
        {"hexadecimal", answer("Hero_Foo.Hero", "1", "1", "1", "101", "0x10", "5")},
    };
    // answer() takes no error code, so this case is filled in here. The index must stay that of
    // the "error code" row if rows are added or moved.
    cases[2].answer = answer("Hero_Foo.Hero", "1", "1", "1", "101", "5", "5");
    cases[2].answer->errorCode = 3;
    for (const Case& c : cases) {
        storetest::resetProducts();
        priceEverything();
        // The first argument is gold and the second cash, so 77 and 66 would also reveal swapped
        // balances.
        store->setBalance(77, 66);
        // A store-data page still hears that the data changed.
        store->requestStoreData(0, 1, nullptr, nullptr);
        journal->seen.clear();
        Msg::StoreRequest::ReceiveStoreData(c.answer);
        EXPECT_EQ(Lines{"StoreDataChanged"}, journal->seen) << c.why;
        // A purchase fails.
        journal->seen.clear();
        // The purchase signal needs no request of its own. A refusal is reported as -1 and, unlike
        // a success, is not followed by BalanceChanged.
        Msg::StoreRequest::ReceivePurchase(c.answer);
        EXPECT_EQ(Lines{"UiReceivePurchase(-1)"}, journal->seen) << c.why;
        expectPriced(c.why);
        EXPECT_FALSE(product("Hero_Foo")->isOwned()) << c.why;
        EXPECT_EQ(77, store->getCatalog()->goldBalance) << c.why;
        EXPECT_EQ(66, store->getCatalog()->cashBalance) << c.why;
    }
    journal->seen.clear();
    // A missing record is told to the screens as a failed purchase instead of being ignored.
    Msg::StoreRequest::ReceivePurchase(boost::shared_ptr<void>());
    EXPECT_EQ(Lines{"UiReceivePurchase(-1)"}, journal->seen);
}

// A balance is an optional sign followed by decimal digits that fit in 32 signed bits. Empty text
// counts as 0 and leading zeros are harmless, so "007" gives 7. The limits themselves pass, but
// 2147483648, one above the highest, makes the whole answer fail.
TEST_F(StoreAnswers, BalanceTextsThatAreDecimalIntegers)
{
    struct Case
    {
        const char* text;
        int value;
    } cases[] = {{"", 0}, {"0", 0}, {"-7", -7}, {"+8", 8}, {"2147483647", 2147483647}, {"-2147483648", INT32_MIN}, {"007", 7}};
    for (const Case& c : cases) {
        // Starting from 1 shows that an expected 0 was really written.
        store->setBalance(1, 1);
        // Called directly, the function is not subject to the pending-kind gate, and its return
        // value tells whether the answer was accepted.
        EXPECT_TRUE(StoreDataService::applyStoreResponse(answer("", "", "", "", "", c.text, c.text), store->getCatalog()))
            << c.text;
        EXPECT_EQ(c.value, store->getCatalog()->cashBalance) << c.text;
        EXPECT_EQ(c.value, store->getCatalog()->goldBalance) << c.text;
    }
    EXPECT_FALSE(StoreDataService::applyStoreResponse(answer("", "", "", "", "", "2147483648", ""), store->getCatalog()));
    // Without a catalogue to write to, even a well-formed answer is reported as not applied.
    EXPECT_FALSE(StoreDataService::applyStoreResponse(fullAnswer(), nullptr));
}

// Works with nothing pending. Screens hear the result first and the new balance second, the
// reverse of the order used for RespondBuyGoods.
TEST_F(StoreAnswers, PurchaseAnswerTellsTheResultThenTheBalance)
{
    Msg::StoreRequest::ReceivePurchase(fullAnswer());
    EXPECT_EQ((Lines{"UiReceivePurchase(0)", "BalanceChanged"}), journal->seen);
    EXPECT_TRUE(product("Hero_Foo")->isOwned());
    EXPECT_EQ(1200, store->getCatalog()->goldBalance);
    EXPECT_TRUE(services.iconsPutInUse.empty()) << "nothing pending: no icon put in use";
}

// A purchase of category 3 leaves kind 4 pending together with the icon's id. The next successful
// purchase answer puts that icon in use and clears both, so a further answer finds no icon to set;
// a failed one leaves both in place.
TEST_F(StoreAnswers, BoughtIconPutInUseOnce)
{
    store->purchase(1, "11", 3);
    Msg::StoreRequest::ReceivePurchase(fullAnswer());
    EXPECT_EQ(Lines{"ic_a"}, services.iconsPutInUse);
    EXPECT_EQ(0, store->pendingKind());
    EXPECT_EQ("", store->pendingIconKey());
    // The player then picks another icon himself; a later purchase must not undo that choice.
    Msg::StoreRequest::ReceivePurchase(fullAnswer());
    EXPECT_EQ(Lines{"ic_a"}, services.iconsPutInUse);

    // A failed purchase keeps the icon pending for its retry.
    store->purchase(1, "-1", 3);
    // Two codes against four empty lists: the lengths differ, so the answer is refused and the
    // purchase counts as failed.
    Msg::StoreRequest::ReceivePurchase(answer("a|b", "", "", "", ""));
    EXPECT_EQ(4, store->pendingKind());
    EXPECT_EQ("-1", store->pendingIconKey());
    Msg::StoreRequest::ReceivePurchase(fullAnswer());
    EXPECT_EQ((Lines{"ic_a", "ic_b"}), services.iconsPutInUse);

    // Icons pending from a page's request, not a purchase: nothing to put in use, still pending.
    store->requestStoreData(0, 4, nullptr, nullptr);
    // The same kind 4 is pending as after an icon purchase, but no icon id is stored with it. Kind
    // alone must therefore not be taken as proof that an icon was bought.
    Msg::StoreRequest::ReceivePurchase(fullAnswer());
    EXPECT_EQ(2u, services.iconsPutInUse.size());
    EXPECT_EQ(4, store->pendingKind());

    // An icon id that names nothing, or no personal-info service: nothing put in use.
    store->purchase(1, "404", 3);
    Msg::StoreRequest::ReceivePurchase(fullAnswer());
    services.personalInfoPresent = false;
    store->purchase(1, "11", 3);
    Msg::StoreRequest::ReceivePurchase(fullAnswer());
    EXPECT_EQ(2u, services.iconsPutInUse.size());
    // The pending purchase is finished even though no personal-info service was there to receive
    // the icon.
    EXPECT_EQ(0, store->pendingKind());
}

// Ids are unique within a type, not across types. A general look-up of 101 reaches the hero first,
// so the bought icon has to be searched for among icons alone.
TEST_F(StoreAnswers, BoughtIconIsLookedUpAmongTheIcons)
{
    // Icon ic_e carries id 101, as hero Hero_Foo does; the icon bought is what goes in use.
    ASSERT_EQ(ProductTypeHero, store->findProductById(101)->productType());
    store->purchase(1, "101", 3);
    Msg::StoreRequest::ReceivePurchase(fullAnswer());
    EXPECT_EQ(Lines{"ic_e"}, services.iconsPutInUse);
    // An id only a hero carries puts nothing in use.
    store->purchase(1, "102", 3);
    Msg::StoreRequest::ReceivePurchase(fullAnswer());
    EXPECT_EQ(Lines{"ic_e"}, services.iconsPutInUse);
}

// The record names the hero "foo_client" while the product's key is Hero_Foo, so the handler has
// to match by that other name. The level stays text all the way.
TEST_F(StoreAnswers, ProficiencyReachesTheHero)
{
    boost::shared_ptr<Data::UserHeroProficiency> record(new Data::UserHeroProficiency);
    Data::HeroProficiencyEntry entry;
    entry.hero = "foo_client";
    entry.level = "4";
    record->heroes.push_back(entry);
    Msg::Auth::HeroProficiency_Return_Notyfify(record);
    EXPECT_EQ("4", static_cast<HeroProduct*>(product("Hero_Foo"))->getProficiencyInfo()->level);
    // No expectation follows: the call just has to return when there is no record.
    Msg::Auth::HeroProficiency_Return_Notyfify(boost::shared_ptr<void>());
}

// The first argument is the result, with 0 for success, and the second the id of the product
// gained. Success marks hero 101 as owned and takes three of artifact 501, from 5 to 2; failure
// shows a pop-up and sends no StoreDataChanged.
TEST_F(StoreAnswers, ExchangeResult)
{
    IProduct* artifact = product("501");
    artifact->setHeldCount(5);
    Msg::StoreRequest::ExchangeResult(1, 101);
    EXPECT_EQ(Lines{"popup(0,Artifact Exchange Fail!)"}, journal->seen);
    EXPECT_FALSE(product("Hero_Foo")->isOwned());

    journal->seen.clear();
    Msg::StoreRequest::ExchangeResult(0, 101);
    EXPECT_EQ((Lines{"popup(0,Artifact Exchange Succeed!)", "StoreDataChanged"}), journal->seen);
    EXPECT_TRUE(product("Hero_Foo")->isOwned());
    EXPECT_EQ(2, artifact->heldCount());

    journal->seen.clear();
    // An id that matches no product still gives the success pop-up and the refresh.
    Msg::StoreRequest::ExchangeResult(0, 4040);
    EXPECT_EQ((Lines{"popup(0,Artifact Exchange Succeed!)", "StoreDataChanged"}), journal->seen);
}

// Each change signal rebuilds the grants from the current items: kind 6 grants a hero and kind 7 a
// skin. Other kinds, null entries and codes without a product are skipped.
TEST_F(StoreAnswers, PersonalItemsGrantHeroesAndSkins)
{
    auto item = [](int kind, const char* code) {
        boost::shared_ptr<Data::DoubleIconFlag> i(new Data::DoubleIconFlag);
        i->kind = kind;
        i->name = code;
        return i;
    };
    // Hero_Far and the skin dog are granted beforehand and absent from the items, so both must
    // lose the grant.
    product("Hero_Far")->setGranted(true);
    skin("Hero_Foo", "dog")->setGranted(true);
    services.items = {item(6, "Hero_Bar.Hero"), item(7, "aa.Hero_Foo.cat"), item(3, "Hero_Foo.Hero"),
                      boost::shared_ptr<Data::DoubleIconFlag>(), item(6, "Hero_Nope.Hero")};
    PersonalInfoChangedSignal();
    // Collects the granted keys in catalogue order, each hero before its own skins. That gives
    // Hero_Bar and then cat, which hangs from Hero_Foo, a hero not granted itself.
    auto granted = [&]() {
        Lines keys;
        for (IProduct* h : *HeroProducts::instance()) {
            if (h->isFlag4Set())
                keys.push_back(h->key());
            // Skins form a linked chain that starts at the default skin; a hero without skins
            // returns null and the loop does not run.
            for (SkinProduct* s = static_cast<HeroProduct*>(h)->defaultSkin(); s; s = s->nextSkin()) {
                if (s->isFlag4Set())
                    keys.push_back(s->key());
            }
        }
        return keys;
    };
    EXPECT_EQ((Lines{"Hero_Bar", "cat"}), granted());

    services.items.clear();
    PersonalInfoChangedSignal();
    EXPECT_TRUE(granted().empty());

    services.items = {item(6, "Hero_Bar.Hero")};
    // With the service absent the items must not be used, though one is listed. Earlier grants are
    // still removed, which is why Hero_Foo is granted just before the signal.
    services.personalInfoPresent = false;
    product("Hero_Foo")->setGranted(true);
    PersonalInfoChangedSignal();
    EXPECT_TRUE(granted().empty());
}

// The answer carries the result and, separately, the id of the artifact sent. A result of 0 takes
// one off the held count, 3 to 2, then shows a pop-up and refreshes the artifact pages; -1 shows a
// pop-up of type 1 and leaves the count alone.
TEST_F(StoreAnswers, ArtifactSendAnswer)
{
    auto result = [](int value) {
        boost::shared_ptr<Data::SendArtifactPacket> p(new Data::SendArtifactPacket);
        p->result = value;
        return p;
    };
    auto id = [](const char* text) { return boost::shared_ptr<std::string>(new std::string(text)); };
    IProduct* artifact = product("501");
    artifact->setHeldCount(3);

    Msg::StoreRequest::SendArtifactRespond(result(0), id("501"));
    EXPECT_EQ(2, artifact->heldCount());
    EXPECT_EQ((Lines{"popup(0,Artifact Donation Succeed!)", "updateArtifactPages(501)"}), journal->seen);

    journal->seen.clear();
    Msg::StoreRequest::SendArtifactRespond(result(-1), id("501"));
    EXPECT_EQ(2, artifact->heldCount());
    EXPECT_EQ(Lines{"popup(1,Artifact Donation Fail!)"}, journal->seen);

    journal->seen.clear();
    // No product has the id 999, so there is no count to lower, but the pop-up and the page
    // refresh still come.
    Msg::StoreRequest::SendArtifactRespond(result(0), id("999"));
    EXPECT_EQ((Lines{"popup(0,Artifact Donation Succeed!)", "updateArtifactPages(999)"}), journal->seen);

    journal->seen.clear();
    // Without a result neither success nor failure can be told, so the handler stays silent and
    // keeps the count.
    Msg::StoreRequest::SendArtifactRespond(boost::shared_ptr<void>(), id("501"));
    EXPECT_TRUE(journal->seen.empty());
    EXPECT_EQ(2, artifact->heldCount());
}

// This answer is accepted while kind 6 is pending and ignored while kind 1 is, which then stays
// pending for its own answer.
TEST_F(StoreAnswers, AllGoodsAppliedOnlyWhilePending)
{
    boost::shared_ptr<Data::AllGoodsResponse> goods(new Data::AllGoodsResponse);
    // Each entry starts with the gold price, the cash price and the product id. Product "0" costs
    // nothing and so becomes owned and not on sale, "12" is put on sale for 50 gold or 5 cash, and
    // "nothing" matches no product and is passed over.
    goods->goods = {{0, 0, "0", "x"}, {50, 5, "12", "x"}, {1, 1, "nothing", "x"}};
    IProduct* free = product("0");
    IProduct* raven = product("12");
    raven->setEnabled(false);

    store->requestStoreData(0, 1, nullptr, nullptr);
    journal->seen.clear();
    Msg::StoreRequest::RespondAllGoods(goods, boost::shared_ptr<void>());
    EXPECT_TRUE(journal->seen.empty());
    EXPECT_EQ(1, store->pendingKind());
    EXPECT_EQ(0, raven->goldPrice());

    store->requestStoreData(0, 6, nullptr, nullptr);
    journal->seen.clear();
    Msg::StoreRequest::RespondAllGoods(goods, boost::shared_ptr<void>());
    EXPECT_EQ(Lines{"StoreDataChanged"}, journal->seen);
    EXPECT_EQ(0, store->pendingKind());
    EXPECT_TRUE(free->isOwned());
    EXPECT_FALSE(free->isOnSale());
    EXPECT_TRUE(raven->isFlag3Set());
    EXPECT_TRUE(raven->isOnSale());
    EXPECT_FALSE(raven->isOwned());
    EXPECT_EQ(50, raven->goldPrice());
    EXPECT_EQ(5, raven->cashPrice());

    // A null list still clears the pending request, quietly.
    store->requestStoreData(0, 6, nullptr, nullptr);
    journal->seen.clear();
    Msg::StoreRequest::RespondAllGoods(boost::shared_ptr<void>(), boost::shared_ptr<void>());
    EXPECT_EQ(0, store->pendingKind());
    EXPECT_TRUE(journal->seen.empty());
}

// Balances are taken over even when the purchase failed, mmpoints as gold and points as cash. They
// are announced before the result, so a screen reacting to the result already sees 80 and 9.
TEST_F(StoreAnswers, BuyGoodsAnswerUpdatesBalancesBeforeTheResult)
{
    boost::shared_ptr<Data::BuyGoodsResponse> result(new Data::BuyGoodsResponse);
    result->result = -1;
    result->mmpoints = 80;
    result->points = 9;
    store->requestStoreData(0, 6, nullptr, nullptr);
    journal->seen.clear();
    Msg::StoreRequest::RespondBuyGoods(result, boost::shared_ptr<void>());
    EXPECT_EQ((Lines{"BalanceChanged", "UiReceivePurchase(-1)"}), journal->seen);
    EXPECT_EQ(80, store->getCatalog()->goldBalance);
    EXPECT_EQ(9, store->getCatalog()->cashBalance);
    // This answer is not tied to a store-data request, so the pending all-goods request goes on
    // waiting.
    EXPECT_EQ(6, store->pendingKind());

    journal->seen.clear();
    // A missing record is ignored here, whereas ReceivePurchase reports it as -1.
    Msg::StoreRequest::RespondBuyGoods(boost::shared_ptr<void>(), boost::shared_ptr<void>());
    EXPECT_TRUE(journal->seen.empty());
}

// A ban may name a hero by its key or by its client name, as "bar_client" does for Hero_Bar;
// unknown names are skipped. isFlag5Clear() is false for a banned hero. A null packet leaves the
// bans standing, while a packet with an empty list lifts them.
TEST_F(StoreAnswers, BannedHeroIdsOfTheJoinedLobby)
{
    boost::shared_ptr<Data::Protocol::NET_CHAT_CL_GAME_LOBBY_JOINED_Packet> joined(
        new Data::Protocol::NET_CHAT_CL_GAME_LOBBY_JOINED_Packet);
    joined->bannedHeroes = {"Hero_Foo", "Hero_Nope", "bar_client"};
    Msg::HeroPick::ReceiveBannedHeroIds(joined);
    EXPECT_FALSE(product("Hero_Foo")->isFlag5Clear());
    EXPECT_FALSE(product("Hero_Bar")->isFlag5Clear());
    EXPECT_TRUE(product("Hero_Far")->isFlag5Clear());

    Msg::HeroPick::ReceiveBannedHeroIds(boost::shared_ptr<void>());
    EXPECT_FALSE(product("Hero_Foo")->isFlag5Clear());

    joined->bannedHeroes.clear();
    Msg::HeroPick::ReceiveBannedHeroIds(joined);
    EXPECT_TRUE(product("Hero_Foo")->isFlag5Clear() && product("Hero_Bar")->isFlag5Clear());
}

TEST_F(StoreAnswers, AnswersFromANetworkThreadApplyWhenTheGuiThreadDrains)
{
    store->requestStoreData(0, 1, nullptr, nullptr);
    journal->seen.clear();
    // A weak pointer watches the answer's lifetime without prolonging it.
    boost::weak_ptr<void> record;
    std::thread([&] {
        boost::shared_ptr<Data::Protocol::StoreResponse> a = fullAnswer();
        record = a;
        Msg::StoreRequest::ReceiveStoreData(a);
        // Both signals are emitted off the GUI thread, so each handler posts a call instead of
        // touching products. That makes the two calls counted by drain(), run in the order they
        // were emitted.
        Msg::StoreRequest::ReceivePurchase(a);
    }).join();
    // The emitter let go of the answer; the posted calls keep it.
    EXPECT_FALSE(record.expired());
    EXPECT_FALSE(product("Hero_Foo")->isOwned());
    EXPECT_TRUE(journal->seen.empty());
    EXPECT_EQ(2, drain());
    EXPECT_TRUE(product("Hero_Foo")->isOwned());
    EXPECT_EQ((Lines{"StoreDataChanged", "UiReceivePurchase(0)", "BalanceChanged"}), journal->seen);
    // Once run, the posted calls must release their hold on the answer.
    EXPECT_TRUE(record.expired());
}

// A posted call can outlive the service it was meant for. drain() still takes it from the queue
// and counts it, but it must neither reach the destroyed service nor change a product.
TEST_F(StoreAnswers, PostedAnswerOfAServiceGoneBeforeTheDrainIsDropped)
{
    store->requestStoreData(0, 1, nullptr, nullptr);
    journal->seen.clear();
    std::thread([] { Msg::StoreRequest::ReceiveStoreData(fullAnswer()); }).join();
    store.reset();
    EXPECT_EQ(1, drain());
    // Asks the hero list directly, because product() goes through the store pointer that was just
    // reset.
    EXPECT_FALSE(HeroProducts::instance()->findByKey("Hero_Foo")->isOwned());
    EXPECT_TRUE(journal->seen.empty());
}

} // namespace
