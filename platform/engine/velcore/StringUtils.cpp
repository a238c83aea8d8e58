/*
 * Converts text between UTF-8 and wide strings, splits it, strips colour codes and formats
 * numbers. The functions keep no state between calls and work on their arguments alone. The
 * conversions take one wchar_t as one whole code point, so surrogates count as invalid in both
 * directions. Both number formatters build their digits first and use pad for the width.
 */
#include "velcore/StringUtils.h"

#include <cmath>
#include <cstdio>

// Shared empty values, for functions that return a reference and have nothing to refer to, as
// CStringTable::Get does.
const tstring TSNULL;
const tsvector VSNULL;
const tsmapts SMAPS_EMPTY;

tstring SingleToWide(const std::string& text) { return SingleToWide(text.data(), text.size()); }

tstring SingleToWide(const char* text, size_t size)
{
    tstring out;
    AppendSingleToWide(out, text, size);
    return out;
}

void AppendSingleToWide(tstring& out, const char* text, size_t size)
{
    // Written into room of the input's size: no text grows on the way to wide (one byte gives at
    // most one character), and a byte at a time through push_back costs a capacity test each.
    const size_t at = out.size();
    out.resize(at + size);
    wchar_t* const begin = &out[0];
    wchar_t* to = begin + at;
    size_t i = 0;
    while (i < size)
    {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        uint32_t cp = 0;
        size_t extra = 0;
        if (c < 0x80)
        {
            *to++ = static_cast<wchar_t>(c);
            ++i;
            continue;
        }
        // The lead byte tells how many bytes follow and gives the top bits; each further byte adds
        // six. For 0xC3 0xA9, cp starts as 3, and 3 << 6 | 0x29 is U+00E9.
        if ((c & 0xE0) == 0xC0)
            cp = c & 0x1F, extra = 1;
        else if ((c & 0xF0) == 0xE0)
            cp = c & 0x0F, extra = 2;
        else if ((c & 0xF8) == 0xF0)
            cp = c & 0x07, extra = 3;
        else
        {
            *to++ = 0xFFFD;
            ++i;
            continue;
        }
        // A sequence that would run past the end gives one U+FFFD for all the remaining bytes and
        // ends the conversion.
        if (i + extra >= size)
        {
            *to++ = 0xFFFD;
            break;
        }
        bool ok = true;
        for (size_t k = 1; k <= extra; ++k)
        {
            const unsigned char cc = static_cast<unsigned char>(text[i + k]);
            if ((cc & 0xC0) != 0x80)
            {
                ok = false;
                break;
            }
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Only the lead byte is skipped, so the bytes behind it are read afresh: 0xC3 followed by
        // 'A' gives U+FFFD and then 'A'.
        if (!ok || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        {
            *to++ = 0xFFFD;
            ++i;
            continue;
        }
        *to++ = static_cast<wchar_t>(cp);
        i += extra + 1;
    }
    // Drops the room left over where several bytes became one character.
    out.resize(static_cast<size_t>(to - begin));
}

std::string WideToSingle(const tstring& text)
{
    std::string out;
    // Plain ASCII (every engine path and name in practice) is copied in one pass.
    size_t ascii = 0;
    // The cast turns a negative wchar_t into a large value, so it is not taken for ASCII.
    while (ascii < text.size() && static_cast<uint32_t>(text[ascii]) < 0x80)
        ++ascii;
    out.resize(ascii);
    for (size_t i = 0; i < ascii; ++i)
        out[i] = static_cast<char>(text[i]);
    if (ascii == text.size())
        return out;
    out.reserve(text.size());
    for (size_t i = ascii; i < text.size(); ++i)
    {
        uint32_t cp = static_cast<uint32_t>(text[i]);
        // Values that UTF-8 cannot carry are replaced here and leave through the three-byte branch
        // as EF BF BD.
        if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            cp = 0xFFFD;
        if (cp < 0x80)
            out.push_back(static_cast<char>(cp));
        else if (cp < 0x800)
        {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
        else if (cp < 0x10000)
        {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
        else
        {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

// Each character of separators splits by itself: ",a," at ',' gives "", "a" and "". The text must
// not be an element of out, which is cleared before the text is read.
void ExplodeString(tsvector& out, const tstring& text, const tstring& separators)
{
    out.clear();
    if (text.empty())
        return;
    size_t start = 0;
    for (;;)
    {
        const size_t pos = text.find_first_of(separators, start);
        if (pos == tstring::npos)
        {
            out.push_back(text.substr(start));
            return;
        }
        out.push_back(text.substr(start, pos - start));
        start = pos + 1;
    }
}

tsvector TokenizeString(const tstring& text, wchar_t separator)
{
    tsvector out;
    size_t start = 0;
    // After a closing separator start equals size(), which find accepts; once no separator is
    // left, start becomes size() + 1 and the loop ends.
    while (start <= text.size())
    {
        size_t pos = text.find(separator, start);
        if (pos == tstring::npos)
            pos = text.size();
        if (pos > start)
            out.push_back(text.substr(start, pos - start));
        start = pos + 1;
    }
    return out;
}

tstring StripColorCodes(const tstring& text)
{
    tstring out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i)
    {
        // A '^' at the very end introduces nothing and is kept.
        if (text[i] != L'^' || i + 1 >= text.size())
        {
            out.push_back(text[i]);
            continue;
        }
        const wchar_t next = text[i + 1];
        if (next == L'^')
        {
            out.push_back(L'^');
            ++i;
        }
        else if (next >= L'0' && next <= L'9')
        {
            // Takes up to three digits, fewer if another character comes sooner: "^90x" leaves "x"
            // and "^9001" leaves "1".
            size_t digits = 0;
            while (digits < 3 && i + 1 + digits < text.size() && text[i + 1 + digits] >= L'0' &&
                   text[i + 1 + digits] <= L'9')
                ++digits;
            i += digits;
        }
        else
            ++i;
    }
    return out;
}

namespace
{
// Fills on the left; a body already as wide as width is returned uncut.
tstring pad(tstring body, uint32_t width, wchar_t fill)
{
    if (body.size() < width)
        body.insert(0, width - body.size(), fill);
    return body;
}
} // namespace

tstring FormatInt(uint64_t magnitude, uint32_t flags, uint32_t width, uint32_t radix, wchar_t sign)
{
    // The digit table has sixteen entries, so a radix outside 2 to 16 falls back to 10.
    if (radix < 2 || radix > 16)
        radix = 10;
    static const wchar_t digits[] = L"0123456789abcdef";
    tstring body;
    // Runs at least once, so that 0 gives "0" and not an empty text.
    do
    {
        body.insert(body.begin(), digits[magnitude % radix]);
        magnitude /= radix;
    } while (magnitude != 0);
    // Zeros go between sign and digits, so the sign's place is taken off first: 42 with '-' and
    // width 6 gives "-00042". Spaces go in front of the sign, so that case is padded last, to "
    // -42".
    const uint32_t bodyWidth = (sign != 0 && width > 0) ? width - 1 : width;
    if (flags & 1u)
        body = pad(body, bodyWidth, L'0');
    if (sign != 0)
        body.insert(body.begin(), sign);
    return (flags & 1u) ? body : pad(body, width, L' ');
}

tstring FormatFloat(double value, uint32_t flags, uint32_t width, uint32_t precision, wchar_t fill)
{
    return FormatFloat(value, flags, width, 0, precision, fill);
}

tstring FormatFloat(double value, uint32_t flags, uint32_t width, uint32_t minDecimals, uint32_t maxDecimals,
                    wchar_t fill)
{
    // NaN and the infinities are shown as a plain 0, without sign or decimals.
    if (!std::isfinite(value))
        return pad(L"0", width, fill);
    // With this cap the longest double needs a sign, 309 digits, a point and 9 decimals, 320
    // characters in all, which fits buf.
    if (maxDecimals > 9)
        maxDecimals = 9;
    if (minDecimals > maxDecimals)
        minDecimals = maxDecimals;
    char buf[512];
    std::snprintf(buf, sizeof buf, "%.*f", static_cast<int>(maxDecimals), value);
    std::string text(buf);
    const size_t dot = text.find('.');
    if (dot != std::string::npos)
    {
        // Zeros are cut from the end down to minDecimals: "2.500" becomes "2.5" for a minimum of 0
        // and "2.50" for 2. If no decimal is left, the point goes too.
        size_t keep = text.size();
        while (keep > dot + 1 + minDecimals && text[keep - 1] == '0')
            --keep;
        if (keep == dot + 1)
            keep = dot;
        text.resize(keep);
    }
    // -0.004 with two decimals prints as "-0.00", is cut to "-0" and loses its minus here. This
    // comes before the '+' step, which tests for a minus, so such a result can get a '+'.
    if (text.find_first_not_of("-0.") == std::string::npos && text[0] == '-')
        text.erase(0, 1);
    if ((flags & 1u) && text[0] != '-')
        text.insert(text.begin(), '+');
    return pad(SingleToWide(text), width, fill);
}
