// Checks the conversions against the C library's iconv over whole ranges of input.
#include "Utils/TextConv.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <iconv.h>
#include <string>
#include <vector>

namespace
{
// Result of a strict conversion; ok only when every byte converted.
struct IconvResult
{
    // Stays false when iconv offers no such conversion or stops before the end of the input.
    bool ok = false;
    std::string out;
};

// On failure, out still holds whatever was converted before iconv stopped, so callers must look at
// ok first.
IconvResult convert(const char* to, const char* from, const std::string& in)
{
    IconvResult result;
    iconv_t cd = ::iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return result;
    // Four output bytes for each input byte cover the widest growth here, one ASCII byte becoming
    // a 4-byte wchar_t. The extra 16 keep the buffer from being empty for empty input.
    std::vector<char> buffer(in.size() * 4 + 16);
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    char* dst = buffer.data();
    size_t dstLeft = buffer.size();
    // iconv moves the pointers and lowers the counts as it goes. It returns -1 for an invalid or
    // cut sequence.
    result.ok = ::iconv(cd, &src, &srcLeft, &dst, &dstLeft) != static_cast<size_t>(-1) && srcLeft == 0;
    result.out.assign(buffer.data(), buffer.size() - dstLeft);
    ::iconv_close(cd);
    return result;
}

// Reads the bytes as wchar_t in the machine's own order, which is what iconv writes for "WCHAR_T".
std::wstring fromWcharBytes(const std::string& bytes)
{
    return std::wstring(reinterpret_cast<const wchar_t*>(bytes.data()), bytes.size() / sizeof(wchar_t));
}

std::string hexOf(const std::string& bytes)
{
    static const char kDigits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char b : bytes) {
        out += kDigits[b >> 4];
        out += kDigits[b & 0x0F];
        out += ' ';
    }
    return out;
}

// Zero is refused along with surrogates and values past U+10FFFF, because the conversions under
// test end the text at a zero.
bool allScalarValues(const std::wstring& text)
{
    for (wchar_t c : text) {
        const auto cp = static_cast<unsigned long>(c);
        if (cp == 0 || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF)
            return false;
    }
    return true;
}

TEST(TextConvReferenceTest, EveryScalarValueBothWays)
{
    // Starts at 1 because a zero would end the text, and leaves out the surrogates, which UTF-8
    // cannot carry. The loop needs a wchar_t wide enough for 0x10FFFF.
    std::wstring all;
    for (wchar_t cp = 1; cp <= 0x10FFFF; ++cp)
        if (cp < 0xD800 || cp > 0xDFFF)
            all += cp;
    const std::string wideBytes(reinterpret_cast<const char*>(all.data()), all.size() * sizeof(wchar_t));
    const IconvResult reference = convert("UTF-8", "WCHAR_T", wideBytes);
    ASSERT_TRUE(reference.ok);

    const std::string utf8 = wideToUtf8(all);
    EXPECT_EQ(utf8, reference.out);
    EXPECT_EQ(utf8ToWide(utf8), all);
}

// Every short byte string, valid or not: valid text converts as iconv does, anything else
// still gives only scalar values that survive a round trip.
TEST(TextConvReferenceTest, ShortByteStringsAgreeWithReference)
{
    // These values sit on or beside the limits of UTF-8: the ends of the lead-byte ranges and the
    // second-byte limits after E0, ED, F0 and F4. With 24 of them there are 13,824 triples, each
    // also extended by five fourth bytes, where trying every value would take far too long.
    const unsigned char interesting[] = {0x01, 0x41, 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF, 0xC0, 0xC1, 0xC2,
                                         0xDF, 0xE0, 0xE1, 0xED, 0xEF, 0xF0, 0xF1, 0xF4, 0xF5, 0xF8, 0xFE, 0xFF};
    std::vector<std::string> inputs;
    // One- and two-byte strings are tried in full, 255 + 255 * 255 = 65,280 of them.
    for (int a = 1; a < 256; ++a) {
        inputs.push_back(std::string(1, static_cast<char>(a)));
        for (int b = 1; b < 256; ++b)
            inputs.push_back(std::string{static_cast<char>(a), static_cast<char>(b)});
    }
    for (unsigned char a : interesting)
        for (unsigned char b : interesting)
            for (unsigned char c : interesting) {
                inputs.push_back(std::string{char(a), char(b), char(c)});
                for (unsigned char d : {0x41, 0x80, 0xBF, 0xC2, 0xE1})
                    inputs.push_back(std::string{char(a), char(b), char(c), char(d)});
            }

    int mismatches = 0;
    for (const std::string& in : inputs) {
        const std::wstring ours = utf8ToWide(in);
        const IconvResult reference = convert("WCHAR_T", "UTF-8", in);
        // glibc also takes values beyond U+10FFFF; those are not text.
        if (reference.ok && allScalarValues(fromWcharBytes(reference.out))) {
            // The counter moves only when the comparison has failed, so every mismatch is counted
            // but only the first nine are printed.
            if (ours != fromWcharBytes(reference.out) && ++mismatches < 10)
                ADD_FAILURE() << "valid input differs: " << hexOf(in);
        } else {
            // iconv gives no usable answer here, so the result is judged by itself: it must hold
            // only scalar values and come back unchanged through UTF-8.
            if ((!allScalarValues(ours) || utf8ToWide(wideToUtf8(ours)) != ours) && ++mismatches < 10)
                ADD_FAILURE() << "invalid input gave a bad result: " << hexOf(in);
        }
    }
    EXPECT_EQ(mismatches, 0);
}
} // namespace
