/*
 * Checks CPHPData, which turns PHP serialized text into a tree of typed nodes, from single values
 * up to hostile input. Two parameterized tables cover the grammar and the conversions to int, bool
 * and float; separate tests cover access by key and index, copying, moving and the limits on depth
 * and value count. A parse that fails marks the root invalid but keeps the elements read before
 * the error, and several tests rely on that. The value limit is shared static state, so a test
 * that changes it has to put it back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>

#include "utils/CPHPData.h"

using utils::CPHPData;

namespace {

// One row of the grammar table. The text is a C string, so inputs with an embedded zero byte need
// a test of their own.
struct GrammarCase
{
    const char* text;
    int type;
    const char* asText;
};

// GoogleTest finds this overload by argument type and prints the input on a failure; otherwise it
// would dump the bytes of the struct.
void PrintTo(const GrammarCase& c, std::ostream* os)
{
    *os << '"' << c.text << '"';
}

class GrammarTable : public ::testing::TestWithParam<GrammarCase>
{
};

TEST_P(GrammarTable, ParsesTypeAndText)
{
    const GrammarCase& c = GetParam();
    CPHPData root{std::string(c.text)};
    EXPECT_EQ(root.type(), c.type) << c.text;
    EXPECT_EQ(root.toString(), c.asText) << c.text;
}

// String lengths count bytes, so two Chinese characters need 6. Numbers follow C parsing, with
// octal and hex lengths accepted and an oversized int clamped to 2147483647. Floats print with six
// significant digits. An array's text joins its values without keys, and a comma is added once
// something has been written: "", "a", "", "b" becomes "a,,b", with no comma in front.
INSTANTIATE_TEST_SUITE_P(
    Values, GrammarTable,
    ::testing::Values(GrammarCase{"", CPHPData::TYPE_INVALID, ""},
                      GrammarCase{"N;", CPHPData::TYPE_NULL, ""},
                      GrammarCase{"N", CPHPData::TYPE_INVALID, ""},
                      GrammarCase{"Nx", CPHPData::TYPE_INVALID, ""},
                      GrammarCase{"i:42;", CPHPData::TYPE_INT, "42"},
                      GrammarCase{"i:42", CPHPData::TYPE_INT, "42"}, // terminator not examined
                      GrammarCase{"i:-7;", CPHPData::TYPE_INT, "-7"},
                      GrammarCase{"i: 5;", CPHPData::TYPE_INT, "5"}, // leading blank as strtol
                      GrammarCase{"i:;", CPHPData::TYPE_INT, "0"},   // no digits read as 0
                      GrammarCase{"i:99999999999;", CPHPData::TYPE_INT, "2147483647"},
                      GrammarCase{"i:", CPHPData::TYPE_INVALID, ""},
                      GrammarCase{"i;5;", CPHPData::TYPE_INVALID, ""},
                      GrammarCase{"b:2;", CPHPData::TYPE_BOOL, "true"},
                      GrammarCase{"b:0;", CPHPData::TYPE_BOOL, "false"},
                      GrammarCase{"d:0.5;", CPHPData::TYPE_FLOAT, "0.5"},
                      GrammarCase{"d:1234567.89;", CPHPData::TYPE_FLOAT, "1.23457e+06"},
                      GrammarCase{"d:-1.5e2;", CPHPData::TYPE_FLOAT, "-150"},
                      GrammarCase{"d:1e999;", CPHPData::TYPE_FLOAT, "inf"},
                      GrammarCase{"d:--5;", CPHPData::TYPE_FLOAT, "0"},
                      GrammarCase{"d:0x1p3;", CPHPData::TYPE_FLOAT, "8"},
                      GrammarCase{"s:5:\"hello\";", CPHPData::TYPE_STRING, "hello"},
                      GrammarCase{"s:010:\"abcdefgh\";", CPHPData::TYPE_STRING, "abcdefgh"}, // octal 8
                      GrammarCase{"s:0x3:\"abc\";", CPHPData::TYPE_STRING, "abc"},
                      GrammarCase{"s:6:\"\xe4\xbd\xa0\xe5\xa5\xbd\";", CPHPData::TYPE_STRING, "\xe4\xbd\xa0\xe5\xa5\xbd"},
                      GrammarCase{"s:3:\"a\"b\";", CPHPData::TYPE_STRING, "a\"b"}, // length wins over quotes
                      GrammarCase{"s:0:\"\";", CPHPData::TYPE_STRING, ""},
                      GrammarCase{"s:9:\"abc\";", CPHPData::TYPE_INVALID, ""},  // length past the end
                      GrammarCase{"s:-1:\"abc\";", CPHPData::TYPE_INVALID, ""}, // negative length
                      GrammarCase{"s:3\"abc\";", CPHPData::TYPE_INVALID, ""},
                      GrammarCase{"s:3:abc;", CPHPData::TYPE_INVALID, ""},
                      GrammarCase{"a:0:{}", CPHPData::TYPE_ARRAY, ""},
                      GrammarCase{"a:2:{i:0;s:1:\"x\";s:3:\"key\";i:7;}", CPHPData::TYPE_ARRAY, "x,7"},
                      GrammarCase{"a:4:{i:0;s:0:\"\";i:1;s:1:\"a\";i:2;s:0:\"\";i:3;s:1:\"b\";}", CPHPData::TYPE_ARRAY,
                                  "a,,b"},
                      GrammarCase{"a:1:{i:0;i:1;", CPHPData::TYPE_INVALID, ""},
                      GrammarCase{"a:1:{i:0;i:1;i:2;i:3;}", CPHPData::TYPE_INVALID, ""}, // more than announced
                      GrammarCase{"a:1:{a:0:{}i:1;}", CPHPData::TYPE_INVALID, ""},      // array as key
                      GrammarCase{"a:-1:{}", CPHPData::TYPE_INVALID, ""},
                      GrammarCase{"O:8:\"stdClass\":0:{}", CPHPData::TYPE_INVALID, ""},
                      GrammarCase{"r:1;", CPHPData::TYPE_INVALID, ""}));

TEST(CPHPData, FloatIsNarrowedTo32Bits)
{
    // Near 1.2 million a 32-bit float moves in steps of 0.125, so 1234567.89 becomes 1234567.875.
    // Conversion to int then drops the fraction.
    CPHPData root(std::string("d:1234567.89;"));
    EXPECT_EQ(root.toFloat(), 1234567.875f);
    EXPECT_EQ(root.toInt(), 1234567);
}

TEST(CPHPData, ArrayAccessors)
{
    CPHPData root(std::string("a:2:{i:0;s:1:\"x\";s:3:\"key\";i:7;}"));
    ASSERT_TRUE(root.isArray());
    EXPECT_EQ(root.size(), 2u);
    // Integer keys are stored as text, so element 0 is found under "0" by name as well as by
    // position.
    EXPECT_EQ(root.at(0)->key(), "0");
    EXPECT_EQ(root.at(1)->key(), "key");
    // An index past the end gives null, so callers must check before using the node.
    EXPECT_EQ(root.at(2), nullptr);
    EXPECT_EQ(root.getInt("key"), 7);
    EXPECT_EQ(root.getString("0", ""), "x");
    EXPECT_EQ(root.getString("missing", "dflt"), "dflt");
    EXPECT_EQ(root.find("Key"), nullptr); // case sensitive
}

TEST(CPHPData, ScalarKeysBecomeText)
{
    // Float, bool, null and string keys are all accepted. A null key becomes the empty string, and
    // a zero byte inside a string key is kept as part of it.
    const char text[] = "a:4:{d:1.5;i:1;b:1;i:2;N;i:3;s:2:\"k\0\";i:4;}";
    // The explicit size keeps the embedded zero byte, where construction from the pointer alone
    // would stop. The minus one drops the literal's own terminator.
    CPHPData root(std::string(text, sizeof text - 1));
    ASSERT_TRUE(root.isValid());
    EXPECT_EQ(root.at(0)->key(), "1.5");
    EXPECT_EQ(root.at(1)->key(), "true");
    EXPECT_EQ(root.at(2)->key(), "");
    EXPECT_EQ(root.at(3)->key(), std::string("k\0", 2));
    EXPECT_EQ(root.getInt(std::string("k\0", 2)), 4);
}

TEST(CPHPData, FailedRootKeepsChildrenReadSoFar)
{
    // The third value is an object, which the parser rejects. Lookup by key still reaches "a" and
    // "b", but size() reports 1 as for a single value and at() gives null, so a failed root cannot
    // be walked by index.
    CPHPData root(std::string("a:3:{s:1:\"a\";i:1;s:1:\"b\";i:2;s:1:\"c\";O:1:{}}"));
    EXPECT_EQ(root.type(), CPHPData::TYPE_INVALID);
    EXPECT_EQ(root.getInt("a"), 1);
    EXPECT_EQ(root.getInt("b"), 2);
    EXPECT_EQ(root.size(), 1u);
    EXPECT_EQ(root.at(0), nullptr);
}

TEST(CPHPData, NullRootHasSizeZero)
{
    CPHPData root(std::string("N;"));
    EXPECT_EQ(root.size(), 0u);
    // A node that was never parsed is null, not invalid.
    CPHPData fresh;
    EXPECT_EQ(fresh.type(), CPHPData::TYPE_NULL);
}

// One value with the results expected from its three conversions.
struct Conversion
{
    const char* text;
    int asInt;
    bool asBool;
    float asFloat;
};

void PrintTo(const Conversion& c, std::ostream* os)
{
    *os << '"' << c.text << '"';
}

class Conversions : public ::testing::TestWithParam<Conversion>
{
};

TEST_P(Conversions, IntBoolFloat)
{
    const Conversion& c = GetParam();
    // The value is wrapped in a one-element array so that lookup by key and conversion are tested
    // together. Each row brings its own terminator, since an array value has none.
    const std::string doc = std::string("a:1:{s:1:\"v\";") + c.text + "}";
    CPHPData root(doc);
    ASSERT_TRUE(root.isValid()) << doc;
    const CPHPData* v = root.find("v");
    EXPECT_EQ(root.getInt("v"), c.asInt) << c.text;
    EXPECT_EQ(v->toBool(), c.asBool) << c.text;
    EXPECT_FLOAT_EQ(v->toFloat(), c.asFloat) << c.text;
}

// Truth is not taken from the int result: 0.5 converts to 0 yet is true. Among strings, "TRUE"
// counts as true in any case shown, "0.0" is false by its numeric value and "abc" is false.
// Numbers in strings are read up to the first character that does not fit, so " 12ab" gives 12.
// Fractions are cut toward zero, -2.7 to -2.
INSTANTIATE_TEST_SUITE_P(Values, Conversions,
                         ::testing::Values(Conversion{"i:3;", 3, true, 3.0f}, Conversion{"i:0;", 0, false, 0.0f},
                                           Conversion{"d:0.5;", 0, true, 0.5f},
                                           Conversion{"d:-2.7;", -2, true, -2.7f},
                                           Conversion{"b:1;", 1, true, 1.0f},
                                           Conversion{"s:4:\"TRUE\";", 0, true, 0.0f},
                                           Conversion{"s:3:\"0.0\";", 0, false, 0.0f},
                                           Conversion{"s:1:\"2\";", 2, true, 2.0f},
                                           Conversion{"s:5:\" 12ab\";", 12, true, 12.0f},
                                           Conversion{"s:3:\"abc\";", 0, false, 0.0f},
                                           Conversion{"N;", 0, false, 0.0f},
                                           Conversion{"a:0:{}", 0, false, 0.0f}));

TEST(CPHPData, NanFloatIsTrueAndConvertsSafely)
{
    // NaN differs from zero and so counts as true. Casting NaN or 1e30 straight to int is
    // undefined behaviour in C++, so the conversion must handle both first: 0 for NaN, the largest
    // int for 1e30.
    CPHPData root(std::string("d:nan;"));
    EXPECT_TRUE(root.toBool());
    EXPECT_EQ(root.toInt(), 0);
    CPHPData big(std::string("d:1e30;"));
    EXPECT_EQ(big.toInt(), 2147483647);
}

TEST(CPHPData, CopyIsDeep)
{
    CPHPData a(std::string("a:1:{s:1:\"k\";a:1:{i:0;s:1:\"v\";}}"));
    CPHPData b = a;
    // Replacing the source frees its tree; had the copy shared the inner array, the next lookup
    // would fail.
    a = CPHPData(std::string("N;"));
    EXPECT_EQ(b.find("k")->getString("0", ""), "v");
}

TEST(CPHPData, CopyOfAFailedRootKeepsTheElementsReadSoFar)
{
    // The text ends after the key "c", so two complete elements precede the failure. Copying must
    // not skip the children because the type is invalid; construction and assignment are both
    // checked.
    CPHPData failed(std::string("a:3:{s:1:\"a\";s:2:\"xy\";i:5;a:1:{i:0;i:9;}s:1:\"c\";"));
    ASSERT_FALSE(failed.isValid());
    CPHPData copy(failed);
    EXPECT_FALSE(copy.isValid());
    EXPECT_EQ(copy.getString("a", ""), "xy");
    EXPECT_EQ(copy.find("5")->getInt("0"), 9);
    CPHPData assigned;
    assigned = copy;
    EXPECT_EQ(assigned.getString("a", ""), "xy");
}

// Keys and values live with the tree, not with the text or the object it came from.
TEST(CPHPData, TreeOutlivesItsTextAndMovesWhole)
{
    std::unique_ptr<CPHPData> moved;
    {
        std::string text = "a:2:{s:4:\"name\";s:5:\"Aria!\";s:4:\"list\";a:2:{i:0;s:1:\"p\";i:1;d:0.5;}}";
        CPHPData root(text);
        // Overwrites the source text in place, so a node still pointing into it would read '#'
        // characters.
        text.assign(text.size(), '#');
        moved.reset(new CPHPData(std::move(root)));
        // A moved-from node becomes an ordinary null node with no children.
        EXPECT_EQ(root.type(), CPHPData::TYPE_NULL);
        EXPECT_EQ(root.size(), 0u);
    }
    EXPECT_EQ(moved->getString("name", ""), "Aria!");
    EXPECT_EQ(moved->find("list")->toString(), "p,0.5");
    CPHPData target(std::string("i:1;"));
    // The target held an int before, so assignment must replace the type as well as take over the
    // children.
    target = std::move(*moved);
    EXPECT_EQ(target.at(1)->at(0)->key(), "0");
}

// Hostile inputs: none may crash, read past the end or allocate by the announced count.
TEST(CPHPDataHostile, HugeCountFailsWithoutPreallocating)
{
    CPHPData root(std::string("a:2147483647:{i:0;i:1;}"));
    EXPECT_EQ(root.type(), CPHPData::TYPE_INVALID);
    EXPECT_EQ(root.getInt("0"), 1);
    // The count announces two billion elements, but the remaining text has room for very few.
    // Reserved space must follow the text, not the count.
    EXPECT_LE(root.children().capacity(), 8u);
}

// Wraps one integer in the given number of arrays; a depth of 2 gives a:1:{i:0;a:1:{i:0;i:1;}}.
std::string nested(int depth)
{
    std::string s;
    for (int i = 0; i < depth; ++i)
        s += "a:1:{i:0;";
    s += "i:1;";
    for (int i = 0; i < depth; ++i)
        s += "}";
    return s;
}

TEST(CPHPDataHostile, DepthIsLimited)
{
    // Exactly kMaxDepth arrays are still accepted, and one more fails. The last case is deep
    // enough to exhaust the stack of a parser that recursed without a limit.
    EXPECT_TRUE(CPHPData(nested(CPHPData::kMaxDepth)).isValid());
    EXPECT_FALSE(CPHPData(nested(CPHPData::kMaxDepth + 1)).isValid());
    EXPECT_FALSE(CPHPData(nested(100000)).isValid());
}

TEST(CPHPDataHostile, LengthsPastTheEnd)
{
    // The second length does not fit in 64 bits, so it must neither wrap to a small number nor
    // move a pointer beyond the text. The last two inputs break off inside a nested string.
    for (const char* t : {"s:2147483647:\"a\";", "s:99999999999999999999:\"a\";", "a:1:{s:5:\"ab", "a:1:{i:0;s:1:\"x"}) {
        // Braces are needed here: with parentheses this line would declare a function taking a
        // string named t.
        CPHPData root{std::string(t)};
        EXPECT_EQ(root.type(), CPHPData::TYPE_INVALID) << t;
    }
}

TEST(CPHPDataHostile, TruncatedAfterEveryByte)
{
    // Mixes value types and nests an array, so the cuts fall inside lengths, quotes, numbers and
    // keys. The outer closing brace is the last byte, which makes each shorter prefix incomplete.
    const std::string full = "a:3:{s:4:\"name\";s:5:\"Aria!\";i:7;a:2:{i:0;d:1.5;i:1;b:1;}s:1:\"n\";N;}";
    ASSERT_TRUE(CPHPData(full).isValid());
    for (std::size_t n = 0; n < full.size(); ++n) {
        // A heap copy of exactly n bytes: ASan reports any read beyond it.
        std::unique_ptr<char[]> buf(new char[n ? n : 1]);
        std::memcpy(buf.get(), full.data(), n);
        CPHPData root;
        // The end pointer is the sole bound, as the buffer has no terminating zero. Null reports
        // failure.
        const char* end = root.parseValue(buf.get(), buf.get() + n);
        EXPECT_EQ(end, nullptr) << "prefix " << n;
        // Repeats the prefix through the constructor, which reports failure by type instead of by
        // pointer.
        CPHPData viaText(full.substr(0, n));
        EXPECT_FALSE(viaText.isValid()) << "prefix " << n;
    }
}

TEST(CPHPData, ParseValueReturnsPositionAfterValue)
{
    const char text[] = "i:5;rest";
    CPHPData node;
    // Without an end pointer the text must be zero-terminated. The returned position lets a caller
    // go on with whatever follows the value.
    const char* end = node.parseValue(text);
    ASSERT_NE(end, nullptr);
    EXPECT_STREQ(end, "rest");
    EXPECT_EQ(node.toInt(), 5);
}

} // namespace

// An answer may announce and hold millions of tiny values inside the body cap; what a parse builds
// is bounded by the value limit, counted over the whole tree.
TEST(CPHPDataHostile, ValuesBeyondTheLimitFailTheParse)
{
    // The limit applies to the whole process. Restoring it in a destructor covers each way out of
    // the test; otherwise later tests would parse with a limit of 10.
    struct Restore
    {
        ~Restore() { CPHPData::setValueLimit(CPHPData::kDefaultValueLimit); }
    } restore;
    CPHPData::setValueLimit(10);
    // Two outer elements plus eight inner ones make 10, exactly the limit; a ninth inner one makes
    // 11 and fails. Keys do not count, or the first text would already reach 20.
    EXPECT_TRUE(CPHPData(std::string("a:2:{i:0;a:8:{i:0;N;i:1;N;i:2;N;i:3;N;i:4;N;i:5;N;i:6;N;i:7;N;}i:1;N;}")).isValid());
    EXPECT_FALSE(CPHPData(std::string("a:2:{i:0;a:9:{i:0;N;i:1;N;i:2;N;i:3;N;i:4;N;i:5;N;i:6;N;i:7;N;i:8;N;}i:1;N;}")).isValid());
}

TEST(CPHPDataHostile, AFloodOfNullsStopsAtTheDefaultLimit)
{
    // The announced count is honest here, so the value limit is what has to stop the parse. Each
    // pair of null key and null value takes four bytes.
    const std::size_t count = CPHPData::kDefaultValueLimit + 1000;
    std::string text = "a:" + std::to_string(count) + ":{";
    text.reserve(text.size() + count * 4 + 1);
    for (std::size_t i = 0; i < count; ++i)
        text += "N;N;";
    text += "}";
    CPHPData root(text);
    EXPECT_FALSE(root.isValid());
    // The elements read before the stop are kept, so their number must respect the limit too.
    EXPECT_LE(root.children().size(), CPHPData::kDefaultValueLimit);
}
