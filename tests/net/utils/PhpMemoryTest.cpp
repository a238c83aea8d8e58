// What a parse may build, in bytes: the peak of live heap bytes while an answer is parsed, per
// byte of the answer. Its own program, because it counts every allocation of the process.
#include <cstdio>
#include <gtest/gtest.h>
#include <string>

#include "support/HeapPeak.h"
#include "utils/CPHPData.h"

namespace {

// Peak heap bytes of one parse, per byte of the answer.
double peakPerByte(const std::string& answer, bool* valid = nullptr)
{
    heappeak::start();
    {
        utils::CPHPData root(answer);
        if (valid)
            *valid = root.isValid();
    }
    return double(heappeak::stop()) / double(answer.size());
}

std::string repeat(const std::string& head, const std::string& unit, std::size_t count, const std::string& tail)
{
    std::string out = head;
    out.reserve(head.size() + unit.size() * count + tail.size());
    for (std::size_t i = 0; i < count; ++i)
        out += unit;
    return out + tail;
}

// The bounds the lobby promises. A node is about a hundred bytes and takes at least four answer
// bytes. An honest answer reserves each array once: at most one node of room per four bytes.
// Counts that lie leave reserved room unused and make arrays grow, each growth bounded by what the
// rest of the text can hold: at most three nodes of room per four bytes. A smaller node only
// lowers both figures.
const double kMaxPeakPerAnswerByte = 26.0;
const double kMaxPeakPerLyingAnswerByte = 80.0;

} // namespace

TEST(PhpAnswerMemory, PeakPerAnswerByteStaysBoundedForEveryShape)
{
    const std::size_t n = 250000;
    std::string nested;
    for (int level = 0; level < 60; ++level)
        nested += "a:99999999:{i:0;";
    struct Row
    {
        const char* name;
        std::string answer;
        bool valid;
    } rows[] = {
        {"a flood of null pairs", repeat("a:" + std::to_string(n) + ":{", "N;N;", n, "}"), true},
        {"integers", repeat("a:" + std::to_string(n) + ":{", "i:7;i:9;", n, "}"), true},
        {"texts", repeat("a:" + std::to_string(n) + ":{", "s:4:\"name\";s:20:\"abcdefghijklmnopqrst\";", n, "}"), true},
        {"small arrays", repeat("a:" + std::to_string(n) + ":{", "i:1;a:1:{i:0;N;}", n, "}"), true},
        // Every level announces far more than the text holds: the reservations must not add up.
        {"nested counts that lie", repeat(nested, "N;N;", n, ""), false},
        {"a count that lies", repeat("a:15000000:{", "N;N;", n, ""), false},
    };
    for (const Row& row : rows) {
        bool valid = false;
        const double perByte = peakPerByte(row.answer, &valid);
        std::printf("%-24s %9zu bytes: peak %.1f bytes per answer byte\n", row.name, row.answer.size(), perByte);
        EXPECT_EQ(valid, row.valid) << row.name;
        EXPECT_LE(perByte, row.valid ? kMaxPeakPerAnswerByte : kMaxPeakPerLyingAnswerByte) << row.name;
        RecordProperty(std::string("peak_per_byte_") + std::to_string(&row - rows), std::to_string(perByte));
    }
}

TEST(PhpAnswerMemory, AnswerOverTheValueLimitIsRefusedWithinTheBound)
{
    // More values than the limit allows, each the smallest there is.
    const std::size_t n = utils::CPHPData::kDefaultValueLimit + 10;
    const std::string answer = repeat("a:" + std::to_string(n) + ":{", "N;N;", n, "}");
    bool valid = true;
    const double perByte = peakPerByte(answer, &valid);
    EXPECT_FALSE(valid);
    EXPECT_LE(perByte, kMaxPeakPerLyingAnswerByte);
}
