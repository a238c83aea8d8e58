/*
 * Checks the JSON writer from the bottom up: number formatting and name escaping on their own,
 * then whole node trees turned into text. The tree tests push nodes into an object or array and
 * compare the exact text, tabs and line ends included. Pushing a node into a container hands it
 * over, so a test deletes the root and only those nodes that no container took.
 */
#include "JsonNode.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{
// Copies the text before JsonFreeText releases it and leaves the node alive, so a test can write
// the same tree again and must still delete it. A null node has to give a real empty string, since
// std::string cannot be built from a null pointer.
std::string Written(JsonNode node)
{
    char* text = JsonNodeWriteFormatted(node);
    std::string out(text);
    JsonFreeText(text);
    return out;
}

TEST(JsonNumberTest, FollowsTheWholeNumberAndSixDecimalRules)
{
    // The cases pin the tolerance from both sides: 2.000004 is 0.000004 away from a whole number
    // and becomes 2, while -0.00001 keeps its decimals. As a double, 0.1f is about 0.1000000015;
    // six decimals make that 0.100000, and dropping the end zeros leaves 0.1.
    const struct
    {
        double value;
        const char* text;
    } cases[] = {
        {3.0, "3"},          {2.000004, "2"},     {0.5, "0.5"},     {-0.25, "-0.25"},
        {0.00002, "0.00002"}, {0.000004, "0"},    {2.9999996, "3"}, {1234567.891, "1234567.891"},
        {static_cast<double>(0.1f), "0.1"},       {100.10, "100.1"}, {-2.000001, "-2"},
        {-7.0, "-7"},         {0.0, "0"},         {-0.00001, "-0.00001"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(JsonFormatNumber(c.value), c.text) << c.value;
}

TEST(JsonNumberTest, ValuesBeyondAnIntegerAreFormattedWithoutUndefinedBehaviour)
{
    // These took the 64-bit truncation before; they now go straight to the fixed-point text.
    EXPECT_EQ(JsonFormatNumber(1e20), "100000000000000000000");
    EXPECT_EQ(JsonFormatNumber(-1e20), "-100000000000000000000");
    EXPECT_EQ(JsonFormatNumber(INFINITY), "inf");
    EXPECT_EQ(JsonFormatNumber(3e9), "3000000000");
    // Longer than the 63-character buffer: cut, never overrun.
    EXPECT_EQ(JsonFormatNumber(1e300).size(), 63u);
}

TEST(JsonNameTest, EscapesByTheTable)
{
    // Where char is signed, 0xE4 is negative, so the escape must be made from the unsigned byte to
    // read 00E4.
    const struct
    {
        std::string name;
        std::string text;
    } cases[] = {
        {"\b", "\\b"},         {"\t", "\\t"},     {"\n", "\\n"},       {"\f", "\\f"},
        {"\r", "\\r"},         {"\"", "\\\""},    {"a/b", "a\\/b"},    {"\\", "\\\\"},
        {"\x01", "\\u0001"},   {"\x7f", "\\u007F"}, {"\xe4", "\\u00E4"}, {"plain key 1", "plain key 1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(JsonEscapeName(c.name), c.text) << c.name;
}

TEST(JsonWriteTest, WritesTheSevenLineExample)
{
    JsonNode root = JsonNodeNew(JSON_OBJECT);
    // Text values bring their own quotes: these two characters are the empty JSON string.
    JsonNodePushBack(root, JsonNodeNewString("nickname", "\"\""));
    JsonNodePushBack(root, JsonNodeNewInt("type", 12));
    JsonNode skill = JsonNodeNew(JSON_OBJECT);
    JsonNodeSetName(skill, "skill");
    JsonNodePushBack(skill, JsonNodeNewFloat("range", 550.5));
    JsonNodePushBack(root, skill);
    EXPECT_EQ(Written(root), "{\n\t\"nickname\" : \"\",\n\t\"type\" : 12,\n\t\"skill\" : {\n\t\t\"range\" : 550.5\n\t}\n}");
    JsonNodeDelete(root);
}

TEST(JsonWriteTest, EmptyNamedAndNullRoots)
{
    JsonNode root = JsonNodeNew(JSON_OBJECT);
    EXPECT_EQ(Written(root), "{}");
    // The root's own name does not appear in the text, and neither do the names of array elements
    // below.
    JsonNodeSetName(root, "goods");
    EXPECT_EQ(Written(root), "{}");
    JsonNodeDelete(root);

    JsonNode array = JsonNodeNew(JSON_ARRAY);
    EXPECT_EQ(Written(array), "[]");
    JsonNodePushBack(array, JsonNodeNewInt("ignored", -7));
    EXPECT_EQ(Written(array), "[\n\t-7\n]");
    JsonNodeDelete(array);

    EXPECT_EQ(Written(nullptr), "");
    JsonNode text = JsonNodeNewString("a", "1");
    EXPECT_EQ(Written(text), "");
    JsonNodeDelete(text);
}

TEST(JsonWriteTest, TextValuesAreVerbatimAndNamesEscaped)
{
    JsonNode root = JsonNodeNew(JSON_OBJECT);
    JsonNodePushBack(root, JsonNodeNewString("doc", "{\n\t\"x\" : 1\n}"));
    JsonNodePushBack(root, JsonNodeNewString("a/b\xe4", "\"q\\\""));
    JsonNodePushBack(root, JsonNodeNewString("dup", "1"));
    JsonNodePushBack(root, JsonNodeNewString("dup", "2"));
    // A null name and a null value both count as empty text, so nothing follows the colon.
    JsonNodePushBack(root, JsonNodeNewString(nullptr, nullptr));
    EXPECT_EQ(Written(root), "{\n\t\"doc\" : {\n\t\"x\" : 1\n},\n\t\"a\\/b\\u00E4\" : \"q\\\",\n\t\"dup\" : 1,\n"
                             "\t\"dup\" : 2,\n\t\"\" : \n}");
    JsonNodeDelete(root);
}

TEST(JsonWriteTest, ChildFilledAfterAppendAndManyChildren)
{
    JsonNode root = JsonNodeNew(JSON_OBJECT);
    JsonNode later = JsonNodeNew(JSON_OBJECT);
    JsonNodeSetName(later, "later");
    // Pushed while still empty: the parent must refer to this same node, or the children added
    // next would be absent from the text.
    JsonNodePushBack(root, later);
    // More than the first 8 slots, so the child array grows while the handle stays the same.
    for (int i = 0; i < 20; ++i)
        JsonNodePushBack(later, JsonNodeNewInt(std::to_string(i).c_str(), i));
    const std::string text = Written(root);
    EXPECT_NE(text.find("\t\t\"0\" : 0,\n"), std::string::npos);
    EXPECT_NE(text.find("\t\t\"19\" : 19\n\t}\n}"), std::string::npos);
    EXPECT_EQ(root->children->count, 1u);
    EXPECT_EQ(later->children->count, 20u);
    // Doubling from 8 slots gives 16, then 32, the first size that holds 20.
    EXPECT_EQ(later->children->capacity, 32u);
    JsonNodeDelete(root);
}

TEST(JsonWriteTest, NullArgumentsAreIgnored)
{
    JsonNode root = JsonNodeNew(JSON_OBJECT);
    JsonNode leaf = JsonNodeNewInt("n", 1);
    JsonNodePushBack(nullptr, leaf);
    JsonNodePushBack(root, nullptr);
    JsonNode orphan = JsonNodeNewInt("x", 2);
    JsonNodePushBack(leaf, orphan); // not a container: the child stays the caller's
    JsonNodeSetName(nullptr, "x");
    JsonNodeSetName(leaf, nullptr);
    EXPECT_EQ(leaf->name, "");
    EXPECT_EQ(Written(root), "{}");
    JsonFreeText(nullptr);
    JsonNodeDelete(nullptr);
    JsonNodeDelete(leaf);
    JsonNodeDelete(orphan);
    JsonNodeDelete(root);
}
} // namespace
