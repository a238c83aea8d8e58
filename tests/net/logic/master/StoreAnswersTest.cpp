// Goods, purchases, prices, exchange, free heroes, artifact gifts and icon changes.
#include "MasterTestSupport.h"

#include "../ProcessorLogCapture.h"
#include "Data/AllGoodsResponse.h"
#include "Data/BuyGoodsResponse.h"
#include "Data/FreeHeroPacket.h"
#include "Data/ProductPriceResponse.h"
#include "Data/SendArtifactPacket.h"
#include "Data/StoreResponse.h"
#include "DataPool/LogicState.h"
#include "Msg/StoreRequest.h"

using namespace mastertest;

namespace {

// Feeds hand-built answer bodies to processors by name and checks what comes out on the
// StoreRequest signals. Tests that look at a payload register a handler on rec, which passes the
// untyped pointers to keep, then feed a body and cast the stored payload back to its record type.
// Tests of signals with plain arguments, or with none, collect them in locals instead. The handler
// has to be registered before the feed, because the results are checked as soon as feed returns.
// Some answers also leave traces elsewhere, in the captured log or in the shared chat state, and
// those are checked beside the signal.
class StoreAnswers : public ::testing::Test
{
protected:
    Recorder rec;
    // Payloads in order of arrival. An entry may be null, which is how a signal sent without a
    // record shows up, so test the pointer before casting it.
    std::vector<boost::shared_ptr<void>> payloads;
    // Has the same index as payloads: contexts[i] arrived with payloads[i].
    std::vector<boost::shared_ptr<void>> contexts;
    // Pushes to both vectors on each call so that their indexes stay in step. Handlers whose
    // signal has no context, or whose test ignores it, leave the second argument out and a null
    // pointer is stored.
    void keep(boost::shared_ptr<void> payload, boost::shared_ptr<void> context = boost::shared_ptr<void>())
    {
        payloads.push_back(payload);
        contexts.push_back(context);
    }
};

TEST_F(StoreAnswers, AllGoodsListsEveryEntryInOrderAndHandsTheContextBack)
{
    rec.on(Msg::StoreRequest::RespondAllGoods, [this](boost::shared_ptr<void> p, boost::shared_ptr<void> c) { keep(p, c); });
    const boost::shared_ptr<void> context = contextOf(std::string("ctx"));
    // The two entries mix the forms a price can take: 30 comes as a number and "45" as text, and
    // both must end up as integers. The second entry has no coupon price.
    feed("AllGoodsProcessor",
         A({{"qor_store", L({A({{"store_type_id", S("501")}, {"category", S("card")}, {"coin_base_price", I(30)},
                                {"coupon_base_price", I(2)}}),
                             A({{"store_type_id", S("502")}, {"category", S("icon")}, {"coin_base_price", S("45")}})})}}),
         context);
    ASSERT_EQ(payloads.size(), 1u);
    // Comparing shared pointers compares addresses, so an equal string in a new object would fail
    // here.
    EXPECT_EQ(contexts[0], context);
    const auto& goods = as<Data::AllGoodsResponse>(payloads[0]).goods;
    ASSERT_EQ(goods.size(), 2u);
    EXPECT_EQ(goods[0].storeTypeId, "501");
    EXPECT_EQ(goods[0].category, "card");
    EXPECT_EQ(goods[0].coinBasePrice, 30);
    EXPECT_EQ(goods[0].couponBasePrice, 2);
    EXPECT_EQ(goods[1].storeTypeId, "502");
    EXPECT_EQ(goods[1].coinBasePrice, 45);
    EXPECT_EQ(goods[1].couponBasePrice, 0) << "a missing price is 0, the rest stays";
}

// Each body must still raise exactly one signal. Whoever handles it has to accept a null payload
// as well as a record whose goods list is empty.
TEST_F(StoreAnswers, AllGoodsWithoutAUsableListSendsAnEmptyPayload)
{
    rec.on(Msg::StoreRequest::RespondAllGoods, [this](boost::shared_ptr<void> p, boost::shared_ptr<void>) { keep(p); });
    const struct
    {
        std::string body;
        // True when a non-null payload is expected; entries is compared in that case alone.
        bool record;
        size_t entries;
    } cases[] = {
        {A({{"qor_store", L({})}}), false, 0},
        {A({{"qor_store", N()}}), false, 0},
        {A({{"other", I(1)}}), false, 0},
        {"", false, 0},
        {A({{"qor_store", I(7)}}), true, 0}, // a scalar: a record without entries
    };
    for (const auto& c : cases)
    {
        // Emptied for each body, so the size check counts this feed's signals and index 0 is this
        // feed's payload.
        payloads.clear();
        feed("AllGoodsProcessor", c.body);
        ASSERT_EQ(payloads.size(), 1u) << c.body;
        EXPECT_EQ(bool(payloads[0]), c.record) << c.body;
        // The EXPECT above does not stop the test on a mismatch, so this guard keeps a null
        // payload from being cast.
        if (payloads[0]) {
            EXPECT_EQ(as<Data::AllGoodsResponse>(payloads[0]).goods.size(), c.entries);
        }
    }
}

// The verdict may come as text in upper case, as a number or as a boolean; 0, "no" and a missing
// key all give -1. The balances are read independently of it, so a refused purchase still reports
// 120 and 35.
TEST_F(StoreAnswers, BuyGoodsResultFollowsSuccessAndAlwaysCarriesTheBalances)
{
    rec.on(Msg::StoreRequest::RespondBuyGoods, [this](boost::shared_ptr<void> p, boost::shared_ptr<void>) { keep(p); });
    const struct
    {
        // A ready-made value for the body. When it is empty, the body is built without the success
        // key.
        std::string success;
        int result;
    } cases[] = {{S("TRUE"), 0}, {I(1), 0}, {B(true), 0}, {I(0), -1}, {S("no"), -1}, {"", -1}};
    for (const auto& c : cases)
    {
        payloads.clear();
        const std::string body = c.success.empty() ? A({{"mmpoints", I(120)}, {"points", S("35")}})
                                                   : A({{"success", c.success}, {"mmpoints", I(120)}, {"points", S("35")}});
        feed("BuyGoodsProcessor", body);
        ASSERT_EQ(payloads.size(), 1u);
        const auto& r = as<Data::BuyGoodsResponse>(payloads[0]);
        EXPECT_EQ(r.result, c.result) << body;
        EXPECT_EQ(r.mmpoints, 120);
        EXPECT_EQ(r.points, 35);
    }
}

// The answer body holds no product id. The id comes from the uint32_t context given with the
// request, so a failed answer still names its product, as in {-1, 13}.
TEST_F(StoreAnswers, ExchangeNamesTheRequestedProduct)
{
    std::vector<std::pair<int, unsigned long>> results;
    rec.on(Msg::StoreRequest::ExchangeResult, [&](int r, unsigned long id) { results.emplace_back(r, id); });
    feed("ExchangeProcessor", A({{"success", I(1)}}), contextOf<uint32_t>(4711));
    feed("ExchangeProcessor", A({{"success", S("true")}}), contextOf<uint32_t>(12));
    feed("ExchangeProcessor", A({{"success", I(0)}}), contextOf<uint32_t>(13));
    feed("ExchangeProcessor", "", contextOf<uint32_t>(14));
    feed("ExchangeProcessor", A({{"success", I(1)}})); // no context: product 0, never a crash
    // Comparing the whole vector checks order and count together: five answers give five signals,
    // and none is dropped for lack of a body or a context.
    EXPECT_EQ(results, (std::vector<std::pair<int, unsigned long>>{{0, 4711}, {0, 12}, {-1, 13}, {-1, 14}, {0, 0}}));
}

// A list may come as one comma-separated text or as an array; "12,15" and the array of "3" and "4"
// both become two entries. When hero_list is missing the signal is still raised, but with a null
// payload.
TEST_F(StoreAnswers, FreeHeroesSplitEachListAndAMissingListSendsNothingButALog)
{
    ProcessorLogCapture log;
    rec.on(Msg::StoreRequest::ReceiveFreeHeroes, [this](boost::shared_ptr<void> p) {
        keep(p);
        rec.journal.push_back("signal");
    });
    feed("FreeHeroesProcessor", A({{"hero_list", A({{"free", S("12,15")}, {"dmvip_free", L({S("3"), S("4")})}})}}));
    ASSERT_EQ(payloads.size(), 1u);
    const auto& lists = as<Data::FreeHeroPacket>(payloads[0]);
    EXPECT_EQ(lists.free, (std::vector<std::string>{"12", "15"}));
    EXPECT_EQ(lists.vipFree, (std::vector<std::string>{"3", "4"}));
    // So size() == 0 is no test for a missing key inside hero_list: the vector has one element, an
    // empty string.
    EXPECT_EQ(lists.netcafeBronzeFree, std::vector<std::string>{""}) << "an absent key splits to one empty text";

    // Taken between the two feeds, so that the records of the second answer can be told from those
    // of the first.
    const size_t before = log.records().size();
    feed("FreeHeroesProcessor", A({{"other", S("x")}}));
    ASSERT_EQ(payloads.size(), 2u);
    EXPECT_FALSE(payloads[1]);
    const auto records = log.records();
    // At least two new records are required and further ones are tolerated. Being an ASSERT, it
    // also stops the test before the index size() - 2 could wrap below zero.
    ASSERT_GE(records.size(), before + 2);
    // The order matters: the error record comes right before the processor's ordinary one, which
    // is the last.
    EXPECT_EQ(records[records.size() - 2].logger, "[Error] FreeHeroesProcessor");
    EXPECT_EQ(records.back().logger, "FreeHeroesProcessor");
}

// The store page and the purchase answer share one reader: each list text is passed on as the
// server sent it, '|' separators and empty elements included.
TEST_F(StoreAnswers, StorePageAndPurchasePassTheListTextsThrough)
{
    rec.on(Msg::StoreRequest::ReceiveStoreData, [this](boost::shared_ptr<void> p) { keep(p); rec.journal.push_back("page"); });
    rec.on(Msg::StoreRequest::ReceivePurchase, [this](boost::shared_ptr<void> p) { keep(p); rec.journal.push_back("purchase"); });
    // The values are picked to show any clean-up of the texts: productPrices has an empty third
    // element, and totalPoints is a number although the record keeps it as the text "900".
    const std::string body =
        A({{"errorCode", I(0)}, {"productPrices", S("100|250||80")}, {"premium_mmp_cost", S("5|9|0|1")},
           {"productCodes", S("h.Ember|a.Ember.1|ai.Star|m.12")}, {"productAlreadyOwned", S("1|0||0")},
           {"productIDs", S("11|12|13|14")}, {"totalPoints", I(900)}, {"totalMMPoints", S("42")},
           {"notPurchasableProductIDs", L({S("13"), S("14")})},
           {"freeHeroList", A({{"free", S("Ember,Frost")}})}});
    for (const char* name : {"StoreRequestProcessor", "PurchaseProcessor"})
        feed(name, body);
    // One body went to both processors, so this shows that each raised its own signal once and not
    // the other's.
    EXPECT_EQ(rec.journal, (std::vector<std::string>{"page", "purchase"}));
    for (const auto& p : payloads)
    {
        const auto& r = as<Data::Protocol::StoreResponse>(p);
        EXPECT_EQ(r.errorCode, 0);
        EXPECT_EQ(r.productPrices, "100|250||80");
        EXPECT_EQ(r.premiumMmpCost, "5|9|0|1");
        EXPECT_EQ(r.productCodes, "h.Ember|a.Ember.1|ai.Star|m.12");
        EXPECT_EQ(r.productAlreadyOwned, "1|0||0");
        EXPECT_EQ(r.productIds, "11|12|13|14");
        EXPECT_EQ(r.totalPoints, "900");
        EXPECT_EQ(r.totalMMPoints, "42");
        EXPECT_EQ(r.notPurchasableProductIds, "13,14") << "an array arrives comma-joined";
        EXPECT_EQ(r.freeHeroes.free, (std::vector<std::string>{"Ember", "Frost"}));
    }
}

// An unreadable answer gives a record with errorCode 0, the same code as a good page. A handler
// therefore cannot tell the two apart by the code and has to look at the lists as well.
TEST_F(StoreAnswers, StorePageWithAnErrorOrNothingReadableIsStillSent)
{
    rec.on(Msg::StoreRequest::ReceiveStoreData, [this](boost::shared_ptr<void> p) { keep(p); });
    feed("StoreRequestProcessor", A({{"errorCode", I(3)}}));
    feed("StoreRequestProcessor", "");
    feed("StoreRequestProcessor", "garbage");
    ASSERT_EQ(payloads.size(), 3u);
    EXPECT_EQ(as<Data::Protocol::StoreResponse>(payloads[0]).errorCode, 3);
    // Starts at 1 because payload 0 belongs to the answer with error code 3.
    for (size_t i = 1; i < 3; ++i)
    {
        const auto& r = as<Data::Protocol::StoreResponse>(payloads[i]);
        EXPECT_EQ(r.errorCode, 0);
        EXPECT_TRUE(r.productIds.empty());
        EXPECT_TRUE(r.freeHeroes.free.empty()) << "no free-hero list: six empty lists";
    }
}

TEST_F(StoreAnswers, ProductPriceReadsEachEntry)
{
    rec.on(Msg::StoreRequest::ReceiveProductPrice, [this](boost::shared_ptr<void> p) { keep(p); });
    feed("ProductPriceProcessor",
         A({{"errorCode", I(0)},
            {"productInfo", L({A({{"product_id", S("77")}, {"purchasable", B(true)}, {"in_store", I(0)},
                                  {"premium_mmp_cost", I(15)}, {"cost", I(300)}})})}}));
    feed("ProductPriceProcessor", "");
    ASSERT_EQ(payloads.size(), 2u);
    const auto& r = as<Data::ProductPriceResponse>(payloads[0]);
    ASSERT_EQ(r.products.size(), 1u);
    EXPECT_EQ(r.products[0].productId, "77");
    // The whole value is compared, not one bit: purchasable is true and in_store is 0, so a flag
    // set for in_store would fail here.
    EXPECT_EQ(r.products[0].flags, uint32_t(Data::ProductPriceItem::Purchasable));
    EXPECT_EQ(r.products[0].premiumMmpCost, 15);
    EXPECT_EQ(r.products[0].cost, 300);
    // An empty answer gives a record without products rather than a null payload.
    EXPECT_TRUE(as<Data::ProductPriceResponse>(payloads[1]).products.empty());
}

TEST_F(StoreAnswers, ArtifactSendStoresTheCountLeftAndReturnsTheRequestsOwnContext)
{
    ProcessorLogCapture log;
    // The processor writes the count left into this static state, so it has to exist before the
    // first feed.
    DataPool::LogicState::chatState_.reset(new Data::ChatStructure());
    rec.on(Msg::StoreRequest::SendArtifactRespond, [this](boost::shared_ptr<void> p, boost::shared_ptr<void> c) { keep(p, c); });
    const boost::shared_ptr<void> context = contextOf(std::string("Buddy One"));

    // A refused answer still carries a valid count: 3 must reach both the packet and the chat
    // state, though the result is -1.
    feed("SendArtifactProcessor", A({{"success", B(false)}, {"send_count_left", I(3)}, {"error", S("no stock")}}), context);
    ASSERT_EQ(payloads.size(), 1u);
    EXPECT_EQ(contexts[0].get(), context.get()) << "the same pointer, not a copy";
    EXPECT_EQ(as<Data::SendArtifactPacket>(payloads[0]).result, -1);
    EXPECT_EQ(as<Data::SendArtifactPacket>(payloads[0]).sendsLeft, 3);
    EXPECT_EQ(DataPool::LogicState::chatState_->getDailySendsLeft(), 3u);
    const auto errors = log.of("SendArtifactProcessor::error code:");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].message, "no stock");

    // This answer has no send_count_left, so it overwrites the 3 stored by the first one instead
    // of leaving it in place.
    feed("SendArtifactProcessor", A({{"success", B(true)}}), context);
    EXPECT_EQ(as<Data::SendArtifactPacket>(payloads[1]).result, 0);
    EXPECT_EQ(DataPool::LogicState::chatState_->getDailySendsLeft(), 0u) << "a missing count stores 0";
    EXPECT_EQ(log.of("SendArtifactProcessor::error code:").size(), 1u) << "a success logs no error";
    // The state is static and would outlive the test, so it is dropped here.
    DataPool::LogicState::chatState_.reset();
}

// Confirmation is the default: an answer has to carry an error or a false success to hold it back.
// Silence from the server therefore counts as consent.
TEST_F(StoreAnswers, AnIconAnswerConfirmsTheChangeUnlessItSaysItWasRefused)
{
    struct Case
    {
        // Names the row in a failure message, since the bodies alone are hard to tell apart.
        const char* what;
        std::string body;
        bool confirms;
    };
    const Case cases[] = {
        {"an empty answer", "", true},
        {"success", A({{"success", B(true)}}), true},
        {"an answer without a verdict", A({{"icon", S("Icon_Ember")}}), true},
        {"an error", A({{"error", S("not owned")}}), false},
        {"success false", A({{"success", B(false)}}), false},
    };
    int confirmations = 0;
    rec.on(Msg::StoreRequest::ReceiveUseIcon, [&] { ++confirmations; });
    for (const Case& c : cases) {
        confirmations = 0;
        feed("UseIconRequestProcessor", c.body);
        // The exact count is compared, so a change confirmed twice fails just as a missing
        // confirmation does.
        EXPECT_EQ(confirmations, c.confirms ? 1 : 0) << c.what;
    }
}

} // namespace
