/*
 * Converts between UTF-8 and wide text and shortens UTF-8 without leaving half a character.
 * Decoding first trims an incomplete tail on a copy, then replaces what is malformed; encoding
 * replaces invalid code points before appendUtf8 sees them. Shortening works backwards from the
 * end, using the count of leading one bits in a lead byte as the length of its sequence.
 */
#include "Utils/TextConv.h"

#include <cstdint>

namespace
{
const char32_t kReplacement = 0xFFFD;

// Continuation bytes have the form 10xxxxxx.
bool isContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

int leadingOnes(unsigned char b)
{
    int n = 0;
    // For a lead byte the count is the sequence length: 0xE2 is 11100010 and gives 3. ASCII gives
    // 0, a continuation byte 1.
    while (n < 8 && (b & (0x80 >> n)))
        ++n;
    return n;
}

// Does not check cp; the caller must already have replaced surrogates and values above U+10FFFF.
void appendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        // Five high bits go into the lead byte and six into the next: U+00E9 becomes C3 A9.
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

bool isSurrogate(char32_t cp) { return cp >= 0xD800 && cp <= 0xDFFF; }
} // namespace

void trimUtf8Tail(std::string& text)
{
    const std::size_t n = text.size();
    std::size_t continuation = 0;
    for (std::size_t i = n; i-- > 0;) {
        // Zero bytes are skipped, so a text filled up with zeros is judged by its last real
        // character.
        const unsigned char b = static_cast<unsigned char>(text[i]);
        if (b == 0)
            continue;
        // After an ASCII byte no sequence is open; stray continuation bytes behind it are left for
        // the decoder to replace.
        if (b < 0x80)
            return;
        if (isContinuation(b)) {
            ++continuation;
            continue;
        }
        const std::size_t lead = static_cast<std::size_t>(leadingOnes(b));
        // A complete sequence is cut just behind itself, which changes nothing at the end of the
        // text. For 61 E2 82 the lead asks for 3 bytes but only 2 are there, so the zero goes to
        // index 1.
        const std::size_t cut = (lead == continuation + 1) ? i + lead : i;
        if (cut < n)
            text[cut] = '\0';
        return;
    }
}

std::wstring utf8ToWide(const std::string& utf8)
{
    // The trim writes into its argument, so it gets a copy.
    std::string copy(utf8);
    trimUtf8Tail(copy);

    std::wstring out;
    const auto* p = reinterpret_cast<const unsigned char*>(copy.data());
    const std::size_t n = copy.size();
    std::size_t i = 0;
    while (i < n && p[i] != 0) {
        const unsigned char b = p[i];
        if (b < 0x80) {
            out += static_cast<wchar_t>(b);
            ++i;
            continue;
        }
        std::size_t len = 0;
        char32_t cp = 0;
        char32_t min = 0;
        // C0 and C1 could only begin overlong forms, and bytes from F5 up only values beyond
        // U+10FFFF; they keep len 0, as does a stray continuation byte.
        if (b >= 0xC2 && b <= 0xDF) {
            len = 2; cp = b & 0x1F; min = 0x80;
        } else if (b >= 0xE0 && b <= 0xEF) {
            len = 3; cp = b & 0x0F; min = 0x800;
        } else if (b >= 0xF0 && b <= 0xF4) {
            len = 4; cp = b & 0x07; min = 0x10000;
        }
        // A sequence cut short becomes one U+FFFD and decoding goes on at the byte that
        // broke it; an invalid lead byte, an overlong form, a surrogate or a value beyond
        // U+10FFFF gives U+FFFD for its first byte only.
        std::size_t used = 1;
        bool cut = false;
        while (len != 0 && used < len) {
            if (i + used >= n || !isContinuation(p[i + used])) {
                cut = true;
                break;
            }
            cp = (cp << 6) | (p[i + used] & 0x3F);
            ++used;
        }
        if (len == 0) {
            out += static_cast<wchar_t>(kReplacement);
            ++i;
        } else if (cut) {
            out += static_cast<wchar_t>(kReplacement);
            // used counts the lead and its good continuation bytes: E2 82 41 gives one U+FFFD and
            // then "A".
            i += used;
        } else if (cp < min || cp > 0x10FFFF || isSurrogate(cp)) {
            // min is the smallest value that needs this length. E0 80 80 decodes to 0, below
            // 0x800, and ends as three U+FFFD, since each 80 is then met as an invalid lead.
            out += static_cast<wchar_t>(kReplacement);
            ++i;
        } else {
            out += static_cast<wchar_t>(cp);
            i += len;
        }
    }
    return out;
}

std::wstring utf8ToWideForLog(const std::string& utf8)
{
    std::wstring wide = utf8ToWide(utf8);
    for (wchar_t& c : wide)
        if (c == 0xFFFF)
            c = static_cast<wchar_t>(kReplacement);
    return wide;
}

std::string wideToUtf8(const std::wstring& wide)
{
    std::string out;
    const std::size_t m = wide.size();
    for (std::size_t i = 0; i < m; ++i) {
        // A negative wchar_t becomes a huge unsigned value here and is replaced below.
        char32_t cp = static_cast<char32_t>(static_cast<std::uint32_t>(wide[i]));
        if (cp == 0)
            break;
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < m) {
            const char32_t low = static_cast<char32_t>(static_cast<std::uint32_t>(wide[i + 1]));
            if (low >= 0xDC00 && low <= 0xDFFF) {
                // Each half carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600.
                // The extra step of i skips the low half.
                cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                ++i;
            }
        }
        if (isSurrogate(cp) || cp > 0x10FFFF)
            cp = kReplacement;
        appendUtf8(out, cp);
    }
    return out;
}

int removeLastCharacter(std::string& text)
{
    const std::size_t n = text.size();
    if (n == 0)
        return 0;
    std::size_t drop = 1;
    const unsigned char last = static_cast<unsigned char>(text[n - 1]);
    if (isContinuation(last)) {
        // Look back for the lead byte over at most three continuation bytes.
        std::size_t i = n - 1;
        std::size_t seen = 1;
        while (i > 0 && seen < 4) {
            const unsigned char b = static_cast<unsigned char>(text[i - 1]);
            --i;
            if (!isContinuation(b)) {
                const std::size_t lead = static_cast<std::size_t>(leadingOnes(b));
                // A lead asking for more bytes than are present is accepted too, so a cut sequence
                // such as E2 82 goes in one call. One asking for fewer, as in C3 A9 A9, leaves
                // drop at 1.
                if (lead >= 2 && lead <= 4 && lead >= seen + 1)
                    drop = n - i;
                break;
            }
            ++seen;
        }
    }
    text.resize(n - drop);
    return static_cast<int>(text.size());
}

void cutUtf8(std::string& text, std::size_t maxBytes)
{
    if (text.size() <= maxBytes)
        return;
    // A continuation byte just past the cut after a non-ASCII byte: the last character is split.
    const bool splits = maxBytes > 0 && isContinuation(static_cast<unsigned char>(text[maxBytes])) &&
                        static_cast<unsigned char>(text[maxBytes - 1]) >= 0x80;
    // splits had to be worked out before this, as it looks at the byte being cut off. With 61 C3
    // A9 and maxBytes 2, the cut leaves 61 C3 and the call below removes the C3.
    text.resize(maxBytes);
    if (splits)
        removeLastCharacter(text);
}
