/*
 * Serializes small answers to PHP text with the helpers from PhpText.h, parses them into a
 * CPHPData tree and passes the root to one of the Util readers. Three readers return a raw pointer
 * that each test puts in a unique_ptr, because the caller has to delete it; parsePrivilegeFlags
 * instead writes into an object passed by reference. The tests pin down how tolerant the readers
 * are: values of another scalar type are converted, sections of the wrong shape are ignored, and a
 * null root gives null from the readers that return a pointer.
 */
#include <gtest/gtest.h>

#include <memory>

#include "net/protocol/records/PhpText.h"
#include "protocol/records/StoreNoticeReader.h"

using namespace phptext;
using utils::CPHPData;

namespace {

// Result order must follow the list order, since the checks address products by index.
TEST(ParseProductInfo, ItemsInOrder)
{
    CPHPData root(A({{"errorCode", I(0)},
                     {"productInfo", L({A({{"product_id", S("p1")}, {"in_store", B(true)}, {"purchasable", S("true")},
                                           {"premium_mmp_cost", I(30)}, {"cost", I(200)}}),
                                        A({{"product_id", I(7)}})})}}));
    std::unique_ptr<Data::ProductPriceResponse> r(Util::parseProductInfo(&root));
    ASSERT_TRUE(r);
    ASSERT_EQ(r->products.size(), 2u);
    EXPECT_EQ(r->products[0].productId, "p1");
    // in_store arrives as a bool and purchasable as the text "true". Both count as set, each
    // adding one of the two low bits, so the sum is 3.
    EXPECT_EQ(r->products[0].flags, 3u);
    EXPECT_EQ(r->products[0].premiumMmpCost, 30);
    EXPECT_EQ(r->products[0].cost, 200);
    // The integer 7 is turned into text, so a numeric id and a textual id end up in the same field
    // type. With both flag keys absent, flags stays 0.
    EXPECT_EQ(r->products[1].productId, "7");
    EXPECT_EQ(r->products[1].flags, 0u);
}

TEST(ParseProductInfo, MissingWrongAndNull)
{
    CPHPData missing(A({{"errorCode", I(4)}}));
    // An answer without productInfo still yields a response object, so the error code reaches the
    // caller along with an empty product list.
    std::unique_ptr<Data::ProductPriceResponse> r(Util::parseProductInfo(&missing));
    EXPECT_EQ(r->errorCode, 4);
    EXPECT_TRUE(r->products.empty());
    // A scalar where the list belongs and an empty array are treated alike: a response comes back,
    // with no products in it.
    for (const std::string& text : {A({{"productInfo", S("x")}}), A({{"productInfo", A({})}})}) {
        CPHPData other(text);
        r.reset(Util::parseProductInfo(&other));
        EXPECT_TRUE(r->products.empty()) << text;
    }
    EXPECT_EQ(Util::parseProductInfo(nullptr), nullptr);
}

TEST(ParseRefreshStatus, Modes)
{
    // A usable mode is an array of exactly two elements, availability and time. "broken" has three
    // and "scalar" is no array, so both are skipped and two of the four modes remain.
    CPHPData root(A({{"next_refresh_time", I(600)},
                     {"status", A({{"casual", L({B(false), I(1700000000)})},
                                   {"ranked", L({I(1), S("")})},
                                   {"broken", L({I(1), I(2), I(3)})},
                                   {"scalar", I(1)}})}}));
    std::unique_ptr<Data::GameModePacket> p(Util::parseRefreshStatus(&root));
    // The input has no success key; absence counts as success.
    EXPECT_TRUE(p->success);
    EXPECT_EQ(p->next_refresh_time, 600);
    ASSERT_EQ(p->status.size(), 2u);
    EXPECT_EQ(p->status[0].modeKey, "casual");
    EXPECT_FALSE(p->status[0].available);
    // The time stays text even when it is sent as an integer.
    EXPECT_EQ(p->status[0].timeText, "1700000000");
    EXPECT_TRUE(p->status[1].available);

    // A failed answer still produces a packet here, with success false and no modes.
    // parseSystemNotifications behaves differently and returns null in that case.
    CPHPData failed(A({{"success", B(false)}, {"status", S("x")}}));
    p.reset(Util::parseRefreshStatus(&failed));
    EXPECT_FALSE(p->success);
    EXPECT_TRUE(p->status.empty());
    EXPECT_EQ(Util::parseRefreshStatus(nullptr), nullptr);
    for (const std::string& text : {A({{"status", A({})}}), A({})}) {
        CPHPData other(text);
        p.reset(Util::parseRefreshStatus(&other));
        EXPECT_TRUE(p->success) << text;
        EXPECT_TRUE(p->status.empty()) << text;
    }
}

TEST(ParsePrivilegeFlags, Levels)
{
    // A yearly VIP adds 8 to the level (3 gives 11) and a yearly blue adds 9 (3 gives 12). The
    // result is cut to one byte: 2147483647 has the low byte 255, and 255 + 8 = 263 leaves 7. A
    // membership marker of 0 or a level of 0 writes nothing, whereas a netcafe level of 4 is
    // stored as 0.
    const struct
    {
        std::string text;
        // Expected levels after the call; 0x55 means the reader must leave that field alone.
        int vip, netcafe, blue;
    } cases[] = {
        {A({{"zublue", A({{"BLUE", I(1)}, {"LEVEL", I(3)}, {"IS_YEAR", B(true)}})}}), 0x55, 0x55, 12},
        {A({{"zuvip", A({{"VIP", S("1")}, {"LEVEL", I(3)}, {"IS_YEAR", I(1)}})}}), 11, 0x55, 0x55},
        {A({{"zuvip", A({{"VIP", I(1)}, {"LEVEL", I(3)}})}}), 3, 0x55, 0x55},
        {A({{"zuvip", A({{"VIP", I(0)}, {"LEVEL", I(3)}})}}), 0x55, 0x55, 0x55},
        {A({{"zuvip", A({{"VIP", I(1)}, {"LEVEL", I(0)}})}}), 0x55, 0x55, 0x55},
        {A({{"netcafe", A({{"LEVEL", I(4)}})}}), 0x55, 0, 0x55},
        {A({{"zuvip", A({{"VIP", I(1)}, {"LEVEL", I(2147483647)}, {"IS_YEAR", I(1)}})}}), 7, 0x55, 0x55},
        {A({{"netcafe", A({{"LEVEL", I(2)}})}}), 0x55, 2, 0x55},
        {A({}), 0x55, 0x55, 0x55},
    };
    for (const auto& c : cases) {
        CPHPData root(c.text);
        Data::ZuIdentifier id;
        // Set again for each case, so a field the reader skipped can be told from one it set to 0.
        id.vipLevel = id.netcafeLevel = id.blueLevel = 0x55;
        Util::parsePrivilegeFlags(&root, id);
        EXPECT_EQ(id.vipLevel, c.vip) << c.text;
        EXPECT_EQ(id.netcafeLevel, c.netcafe) << c.text;
        EXPECT_EQ(id.blueLevel, c.blue) << c.text;
    }
}

// The content is itself serialized text carried as a string, so the reader has to parse a second
// document inside the first. Text that does not parse is still a legal notice.
std::string message(const std::string& content)
{
    return A({{"content", S(content)}});
}

TEST(ParseSystemNotifications, EveryKind)
{
    // Eight messages give six items. Besides gm_reward, the removePoints message, which carries no
    // points here, adds none, so the later items move up: index 3 is the "odd" change and index 4
    // is level_up.
    CPHPData root(A({{"messages",
                      L({message(A({{"type", S("gm_system")},
                                     {"content", A({{"title", S("T")}, {"body", S("B")}, {"duration", I(30)}})}})),
                         message(A({{"type", S("send_artifact")},
                                    {"content", A({{"sender_aid", I(77)}, {"sender_name", S("Bo")}, {"id", I(5)},
                                                   {"quntity", I(2)}})}})),
                         message(A({{"type", S("point_change")},
                                    {"content", A({{"change_type", S("addPoints")}, {"points", S("40")}})}})),
                         message(A({{"type", S("point_change")}, {"content", A({{"change_type", S("removePoints")}})}})),
                         message(A({{"type", S("point_change")}, {"content", A({{"change_type", S("odd")}})}})),
                         message(A({{"type", S("level_up")}})),
                         message(A({{"type", S("gm_reward")}})), // no content: no item
                         message("plain text notice")})}}));
    std::unique_ptr<Data::SystemNotificationPacket> p(Util::parseSystemNotifications(&root));
    ASSERT_TRUE(p);
    ASSERT_EQ(p->items.size(), 6u);
    EXPECT_EQ(p->items[0]->typeCode, 1);
    EXPECT_EQ(p->items[0]->title, "T");
    EXPECT_EQ(p->items[0]->duration, 30);
    EXPECT_EQ(p->items[1]->typeCode, 9);
    EXPECT_EQ(p->items[1]->senderAccountId, 77);
    // The 2 comes from the key quntity; input and reader must agree on that exact spelling.
    EXPECT_EQ(p->items[1]->quantity, 2);
    // This title is not in the message; the reader supplies it for this type.
    EXPECT_EQ(p->items[1]->title, "神器赠送");
    EXPECT_EQ(p->items[1]->body, "not set yet");
    EXPECT_EQ(p->items[2]->typeCode, 3);
    EXPECT_EQ(p->items[2]->body, "40");
    EXPECT_EQ(p->items[3]->typeCode, 2);
    EXPECT_EQ(p->items[3]->title, "系统通知");
    // An unknown change_type is not dropped. It becomes a general notice with a fixed title, and
    // the whole serialized content serves as its body.
    EXPECT_EQ(p->items[3]->body, A({{"type", S("point_change")}, {"content", A({{"change_type", S("odd")}})}}));
    EXPECT_EQ(p->items[4]->typeCode, 7);
    EXPECT_EQ(p->items[5]->typeCode, 0);
    // Content that is not serialized data gets type code 0 and is passed on unchanged as the body.
    EXPECT_EQ(p->items[5]->body, "plain text notice");
}

TEST(ParseSystemNotifications, SuccessAndEmpty)
{
    // A false success discards the answer even though it holds a usable message.
    CPHPData failed(A({{"success", B(false)}, {"messages", L({message("x")})}}));
    EXPECT_EQ(Util::parseSystemNotifications(&failed), nullptr);
    EXPECT_EQ(Util::parseSystemNotifications(nullptr), nullptr);
    // Without a usable messages list the result is an empty packet rather than null, so callers
    // can tell "nothing new" from a failed answer.
    for (const std::string& text : {A({{"messages", A({})}}), A({{"success", B(true)}}), A({{"messages", S("x")}})}) {
        CPHPData root(text);
        std::unique_ptr<Data::SystemNotificationPacket> p(Util::parseSystemNotifications(&root));
        ASSERT_TRUE(p) << text;
        EXPECT_TRUE(p->items.empty()) << text;
    }
}

} // namespace
