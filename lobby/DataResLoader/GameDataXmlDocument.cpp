#include "DataResLoader/GameDataXmlDocument.h"

#include "Utils/TextConv.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <list>
#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

#include <pthread.h>

#ifdef __SSE2__
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

namespace {

// Deeper than any section needs (root, record, list, entry); RapidXML recurses once per level,
// so a file nested a million deep would otherwise end the program on the stack.
const int kMaxNesting = 64;

// The first byte at or after p that is one of a, b or c, or end.
const char* findAny(const char* p, const char* end, char a, char b, char c)
{
#ifdef __SSE2__
    const __m128i va = _mm_set1_epi8(a), vb = _mm_set1_epi8(b), vc = _mm_set1_epi8(c);
    for (; end - p >= 16; p += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i hit = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(block, va), _mm_cmpeq_epi8(block, vb)),
                                         _mm_cmpeq_epi8(block, vc));
        if (const int mask = _mm_movemask_epi8(hit))
            return p + __builtin_ctz(static_cast<unsigned>(mask));
    }
#endif
    for (; p < end; ++p) {
        if (*p == a || *p == b || *p == c)
            return p;
    }
    return end;
}

// Just past the first occurrence of terminator at or after p, or end.
const char* skipPast(const char* p, const char* end, const char* terminator)
{
    const std::size_t length = std::strlen(terminator);
    for (;; ++p) {
        p = findAny(p, end, terminator[0], terminator[0], terminator[0]);
        if (end - p < std::ptrdiff_t(length))
            return end;
        if (std::memcmp(p, terminator, length) == 0)
            return p + length;
    }
}

// Where '<', '>', '"' and '\'' stand among 64 bytes, one bit per byte.
struct Marks
{
    std::uint64_t open, close, dquote, squote;
};

Marks marksOf(const char* p)
{
    Marks m{};
#ifdef __SSE2__
    const __m128i lt = _mm_set1_epi8('<'), gt = _mm_set1_epi8('>'), dq = _mm_set1_epi8('"'), sq = _mm_set1_epi8('\'');
    for (int k = 0; k < 4; ++k) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k));
        const int shift = 16 * k;
        m.open |= std::uint64_t(static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, lt)))) << shift;
        m.close |= std::uint64_t(static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, gt)))) << shift;
        m.dquote |= std::uint64_t(static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, dq)))) << shift;
        m.squote |= std::uint64_t(static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, sq)))) << shift;
    }
#else
    for (int i = 0; i < 64; ++i) {
        const std::uint64_t bit = std::uint64_t(1) << i;
        m.open |= p[i] == '<' ? bit : 0;
        m.close |= p[i] == '>' ? bit : 0;
        m.dquote |= p[i] == '"' ? bit : 0;
        m.squote |= p[i] == '\'' ? bit : 0;
    }
#endif
    return m;
}

// True when the elements of the text (up to its first zero byte) nest deeper than limit, in one
// pass over the bytes. Comments, CDATA, processing instructions, declarations and quoted attribute
// values are skipped, so their brackets do not count; anything malformed is left to the parser.
// The text is taken 64 bytes at a time as bit masks of the four characters that matter, and only
// the marked bytes are looked at; the rare comment, CDATA, instruction or declaration is skipped
// byte by byte.
bool nestsDeeperThan(const char* text, int limit)
{
    const char* const end = text + std::strlen(text);
    enum class State { Text, Tag, Quoted, Closing } state = State::Text;
    int depth = 0;
    char quote = 0;
    const char* tagStart = nullptr; // the byte after the tag's '<'
    const char* p = text;
    while (p < end) {
        Marks m;
        std::uint64_t unseen;
        if (end - p >= 64) {
            m = marksOf(p);
            unseen = ~std::uint64_t(0);
        } else {
            char tail[64] = {};
            std::memcpy(tail, p, std::size_t(end - p));
            m = marksOf(tail);
            unseen = (std::uint64_t(1) << (end - p)) - 1;
        }
        const char* resume = nullptr; // set where a skipped construct ends
        for (;;) {
            std::uint64_t hits = 0;
            switch (state) {
            case State::Text: hits = m.open; break;
            case State::Tag: hits = m.close | m.dquote | m.squote; break;
            case State::Quoted: hits = quote == '"' ? m.dquote : m.squote; break;
            case State::Closing: hits = m.close; break;
            }
            hits &= unseen;
            if (!hits)
                break;
            const int i = __builtin_ctzll(hits);
            unseen &= ~((std::uint64_t(2) << i) - 1);
            const char* q = p + i;
            if (state == State::Text) {
                if (end - q < 2)
                    return false;
                const char* r = q + 1;
                if (*r == '/') {
                    --depth;
                    state = State::Closing;
                } else if (*r == '?') {
                    resume = skipPast(r + 1, end, "?>");
                    break;
                } else if (*r == '!') {
                    if (end - r >= 3 && r[1] == '-' && r[2] == '-') {
                        resume = skipPast(r + 3, end, "-->");
                    } else if (end - r >= 8 && std::memcmp(r + 1, "[CDATA[", 7) == 0) {
                        resume = skipPast(r + 8, end, "]]>");
                    } else {
                        // A document type declaration may hold an internal subset in brackets.
                        int brackets = 0;
                        while (r < end && !(*r == '>' && brackets == 0)) {
                            brackets += (*r == '[') - (*r == ']');
                            ++r;
                        }
                        if (r == end)
                            return false;
                        resume = r;
                    }
                    break;
                } else {
                    state = State::Tag;
                    tagStart = r;
                }
            } else if (state == State::Tag) {
                if (*q == '>') {
                    if (!(q > tagStart && q[-1] == '/') && ++depth > limit)
                        return true;
                    state = State::Text;
                } else {
                    quote = *q;
                    state = State::Quoted;
                }
            } else {
                state = state == State::Quoted ? State::Tag : State::Text;
            }
        }
        p = resume ? resume : p + 64;
    }
    return false;
}

// What a pass over the text tells: how many '<' it holds (no element nests deeper) and whether it
// holds a '&' (without one no value can hold a "&#0;" reference). Bytes after a zero byte count
// too, which only errs on the safe side.
struct TextFacts
{
    std::size_t openings = 0;
    bool ampersand = false;
};

TextFacts scalarFacts(const char* text, std::size_t size)
{
    TextFacts facts;
    for (std::size_t i = 0; i < size; ++i) {
        facts.openings += text[i] == '<';
        facts.ampersand = facts.ampersand || text[i] == '&';
    }
    return facts;
}

#if defined(__x86_64__) && defined(__GNUC__)
// Sixty-four bytes a step in two 32-byte words; byte lanes count up to 254 matches (two a step)
// before they are summed.
__attribute__((target("avx2"))) TextFacts avx2Facts(const char* text, std::size_t size)
{
    TextFacts facts;
    const __m256i lt = _mm256_set1_epi8('<'), amp = _mm256_set1_epi8('&'), zero = _mm256_setzero_si256();
    __m256i ampersands = zero;
    std::size_t i = 0;
    while (size - i >= 64) {
        __m256i lanes = zero;
        for (int k = 0; k < 127 && size - i >= 64; ++k, i += 64) {
            const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(text + i));
            const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(text + i + 32));
            lanes = _mm256_sub_epi8(_mm256_sub_epi8(lanes, _mm256_cmpeq_epi8(a, lt)), _mm256_cmpeq_epi8(b, lt));
            ampersands = _mm256_or_si256(ampersands, _mm256_or_si256(_mm256_cmpeq_epi8(a, amp), _mm256_cmpeq_epi8(b, amp)));
        }
        const __m256i sums = _mm256_sad_epu8(lanes, zero);
        facts.openings += std::size_t(_mm256_extract_epi64(sums, 0)) + std::size_t(_mm256_extract_epi64(sums, 1))
                          + std::size_t(_mm256_extract_epi64(sums, 2)) + std::size_t(_mm256_extract_epi64(sums, 3));
    }
    const TextFacts tail = scalarFacts(text + i, size - i);
    facts.openings += tail.openings;
    facts.ampersand = _mm256_movemask_epi8(ampersands) != 0 || tail.ampersand;
    return facts;
}
#endif

// The facts of the text's size bytes, read in a pass of their own after a plain copy of the text
// (the two cost no more than one pass that copies and counts).
TextFacts textFacts(const char* text, std::size_t size)
{
#if defined(__x86_64__) && defined(__GNUC__)
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2)
        return avx2Facts(text, size);
#endif
    return scalarFacts(text, size);
}

// Stack the parser may use on this thread from here on, 0 when it cannot be told. The thread's
// stack bounds are looked up once (for the main thread that reads /proc).
std::size_t stackLeft()
{
    thread_local const char* low = nullptr;
    thread_local std::size_t size = 0;
    thread_local bool known = false;
    if (!known) {
        known = true;
        pthread_attr_t attr;
        if (pthread_getattr_np(pthread_self(), &attr) == 0) {
            void* base = nullptr;
            if (pthread_attr_getstack(&attr, &base, &size) == 0)
                low = static_cast<const char*>(base);
            pthread_attr_destroy(&attr);
        }
    }
    const char* here = static_cast<const char*>(__builtin_frame_address(0));
    if (!low || here <= low || here > low + size)
        return 0;
    return std::size_t(here - low);
}

// RapidXML's stack per nesting level is some 150 bytes optimised and 220 in the sanitizer build;
// the rest is left to whatever runs above the parse.
const std::size_t kStackPerLevel = 512;
const std::size_t kStackReserve = 256 * 1024;

bool recursionFits(const TextFacts& facts)
{
    const std::size_t left = stackLeft();
    return left > kStackReserve && facts.openings <= (left - kStackReserve) / kStackPerLevel;
}

// Whether the tag of element, at the same place in the unparsed text, ends in "/>".
bool selfClosed(const rapidxml::xml_node<char>* element, const char* parsed, const char* original)
{
    const char* p = original + (element->name() - parsed) + element->name_size();
    while (*p && *p != '>') {
        if (*p == '"' || *p == '\'') {
            const char* close = std::strchr(p + 1, *p);
            if (!close)
                return false;
            p = close;
        }
        ++p;
    }
    return *p == '>' && p[-1] == '/';
}

// nestsDeeperThan's verdict read off the parsed subtree of node, which sits at depth: an element
// counts as open unless it closed itself, so a leaf one past the limit is looked up in the
// unparsed text.
bool subtreeNestsDeeperThan(const rapidxml::xml_node<char>* top, int depth, int limit, const char* parsed,
                            const char* original)
{
    const rapidxml::xml_node<char>* node = top;
    for (;;) {
        if (const rapidxml::xml_node<char>* child = node->first_node()) {
            if (depth > limit)
                return true;
            node = child;
            ++depth;
            continue;
        }
        if (depth > limit && !selfClosed(node, parsed, original))
            return true;
        while (node != top && !node->next_sibling()) {
            node = node->parent();
            --depth;
        }
        if (node == top)
            return false;
        node = node->next_sibling();
    }
}

// Parses copy, a copy of original's first length bytes, in place. Where the stack holds the
// deepest nesting the text could have, the nesting is left to be checked on the parsed document
// (checkNesting) instead of in a pass of its own.
bool parseSectionText(rapidxml::xml_document<char>& document, char* copy, const TextFacts& facts, bool& checkNesting)
{
    checkNesting = recursionFits(facts);
    if (!checkNesting && nestsDeeperThan(copy, kMaxNesting))
        return false;
    // Without a '&' there is no reference to translate (nor a malformed one to refuse), so the
    // parser may skip values without looking for them. The parser writes no terminators: the
    // readers end each value they keep themselves (see terminated), and compare names by size.
    const int kFlags =
        rapidxml::parse_no_data_nodes | rapidxml::parse_no_element_values | rapidxml::parse_no_string_terminators;
    try {
        if (facts.ampersand)
            document.parse<kFlags>(copy);
        else
            document.parse<kFlags | rapidxml::parse_no_entity_translation>(copy);
    } catch (const rapidxml::parse_error&) {
        return false;
    }
    return true;
}

// The value's first n bytes, with its zero written after them: the section parse leaves the
// text unterminated, and a record's text reads as a C string.
inline char* terminated(const rapidxml::xml_attribute<char>* attribute, std::size_t n)
{
    char* value = attribute->value();
    value[n] = '\0';
    return value;
}

// The value as a C string would give it: an embedded zero (a "&#0;" reference) ends it.
std::size_t valueLength(const rapidxml::xml_attribute<char>* attribute)
{
    const char* value = attribute->value();
    const void* zero = std::memchr(value, 0, attribute->value_size());
    return zero ? static_cast<std::size_t>(static_cast<const char*>(zero) - value) : attribute->value_size();
}

bool isAscii(const char* p, std::size_t n)
{
    std::size_t i = 0;
    for (; n - i >= 8; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, p + i, 8);
        if (word & 0x8080808080808080ull)
            return false;
    }
    for (; i < n; ++i) {
        if (static_cast<unsigned char>(p[i]) >= 0x80)
            return false;
    }
    return true;
}

// The low n bytes of a word (n at most 8) set, the rest clear; a table, as the lengths of names
// and values vary from one to the next and a branch on them would guess wrong.
std::uint64_t lowBytes(std::size_t n)
{
    static constexpr std::uint64_t masks[9] = {0,
                                               0xFFull,
                                               0xFFFFull,
                                               0xFFFFFFull,
                                               0xFFFFFFFFull,
                                               0xFFFFFFFFFFull,
                                               0xFFFFFFFFFFFFull,
                                               0xFFFFFFFFFFFFFFull,
                                               ~std::uint64_t(0)};
    return masks[n];
}

// isAscii for text in a section's copy, which has sixteen readable bytes past its end: a short
// value (the keys) in two masked words, without a loop over its bytes.
inline __attribute__((always_inline)) bool isAsciiInText(const char* p, std::size_t n)
{
    if (n > 16)
        return isAscii(p, n);
    std::uint64_t low, high;
    std::memcpy(&low, p, 8);
    std::memcpy(&high, p + 8, 8);
    const std::size_t lowSize = n < 8 ? n : 8;
    const std::uint64_t bits = (low & lowBytes(lowSize)) | (high & lowBytes(n - lowSize));
    return (bits & 0x8080808080808080ull) == 0;
}

// What the readers of one load share: the arena the section's text, wide texts and lists live in.
struct Load
{
    GameDataArena& arena;
    // Where the records and their own lists take their shares of the arena.
    GameDataKeep::Advance& shares;
    // False when the text holds no '&', so no value holds a zero.
    bool references;
    // Where the nesting is checked on the parsed records (see readSection): the parsed text and the
    // caller's unparsed one, and whether a record was found nested too deep.
    bool checkNesting = false;
    const char* parsed = nullptr;
    const char* original = nullptr;
    bool tooDeep = false;

    std::size_t length(const rapidxml::xml_attribute<char>* a) const
    {
        return references ? valueLength(a) : a->value_size();
    }

    // A node at depth that the readers do not descend into: its subtree, if it has one, is checked
    // here, so every node of a record is looked at once by the reader or by this walk.
    void notDescended(const rapidxml::xml_node<char>* node, int depth)
    {
        if (checkNesting && node->first_node() && subtreeNestsDeeperThan(node, depth, kMaxNesting, parsed, original))
            tooDeep = true;
    }
};

// The depths the readers work at: the section's root is 1, its records 2.
const int kRecordDepth = 2;
const int kHeroChildDepth = 3;

template <class Char>
Char* arenaText(GameDataArena& arena, const Char* text, std::size_t n)
{
    Char* copy = static_cast<Char*>(arena.allocate((n + 1) * sizeof(Char), alignof(Char)));
    std::char_traits<Char>::copy(copy, text, n);
    copy[n] = Char();
    return copy;
}

// UTF-8 to wide text in the arena. Well-formed text is decoded here in one pass; anything else
// goes to the shared conversion, which replaces what is malformed.
void wideText(const char* text, std::size_t n, Load& load, GameDataWideText& target)
{
    if (n == 0) {
        target = GameDataWideText();
        return;
    }
    wchar_t* out = static_cast<wchar_t*>(load.arena.allocate((n + 1) * sizeof(wchar_t), alignof(wchar_t)));
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    std::size_t o = 0;
    std::size_t i = 0;
#ifdef __SSE2__
    // Runs of ASCII, sixteen bytes at a time.
    for (const __m128i zero = _mm_setzero_si128(); n - i >= 16; i += 16, o += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        if (_mm_movemask_epi8(bytes) != 0)
            break;
        const __m128i low = _mm_unpacklo_epi8(bytes, zero), high = _mm_unpackhi_epi8(bytes, zero);
        static_assert(sizeof(wchar_t) == 4, "UTF-32 wide text");
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + o), _mm_unpacklo_epi16(low, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + o + 4), _mm_unpackhi_epi16(low, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + o + 8), _mm_unpacklo_epi16(high, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + o + 12), _mm_unpackhi_epi16(high, zero));
    }
#endif
    while (i < n) {
        const unsigned c = p[i];
        if (c < 0x80) {
            out[o++] = wchar_t(c);
            ++i;
            continue;
        }
        // Three bytes (the Chinese texts) straight through; the rest below.
        if ((c & 0xF0) == 0xE0 && n - i >= 3) {
            // Continuation bytes (10xxxxxx) are below 0x40 once their top bit is flipped.
            const unsigned c1 = p[i + 1] ^ 0x80u, c2 = p[i + 2] ^ 0x80u;
            const std::uint32_t cp3 = ((c & 0x0F) << 12) | (c1 << 6) | c2;
            if ((c1 | c2) < 0x40 && cp3 >= 0x800 && cp3 - 0xD800 >= 0x800) {
                out[o++] = wchar_t(cp3);
                i += 3;
                continue;
            }
        }
        std::uint32_t cp;
        std::size_t len;
        std::uint32_t min;
        if ((c & 0xE0) == 0xC0) {
            cp = c & 0x1F, len = 2, min = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            cp = c & 0x0F, len = 3, min = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            cp = c & 0x07, len = 4, min = 0x10000;
        } else {
            cp = 0, len = 0, min = 1; // malformed: see below
        }
        bool wellFormed = len != 0 && i + len <= n;
        for (std::size_t k = 1; wellFormed && k < len; ++k) {
            wellFormed = (p[i + k] & 0xC0) == 0x80;
            cp = (cp << 6) | (p[i + k] & 0x3F);
        }
        if (!wellFormed || cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            const std::wstring replaced = utf8ToWide(std::string(text, n));
            target.borrow(arenaText(load.arena, replaced.data(), replaced.size()), replaced.size());
            return;
        }
        out[o++] = wchar_t(cp);
        i += len;
    }
    out[o] = L'\0';
    target.borrow(out, o);
}

// A list key: the value itself when it is ASCII (the usual case), else its narrowed form.
GameDataText keyText(const rapidxml::xml_attribute<char>* a, Load& load)
{
    if (!a)
        return GameDataText();
    const std::size_t n = load.length(a);
    if (isAsciiInText(a->value(), n))
        return GameDataText::borrowed(terminated(a, n), n);
    const std::string key = gameDataKeyText(a->value(), n);
    return GameDataText::borrowed(arenaText(load.arena, key.data(), key.size()), key.size());
}

// Eight bytes of a name from byte from on, zero-padded: two words tell every name of up to
// sixteen bytes apart.
std::uint64_t nameWord(const char* name, std::size_t n, std::size_t from)
{
    std::uint64_t word = 0;
    if (n > from)
        std::memcpy(&word, name + from, n - from < 8 ? n - from : 8);
    return word;
}

// nameWord of a name in the section text: one load, as the arena's copy of the text has sixteen
// readable bytes past its end.
std::uint64_t textWord(const char* name, std::size_t n, std::size_t from)
{
    std::uint64_t bytes;
    std::memcpy(&bytes, name + from, 8);
    return n > from ? bytes & lowBytes(n - from < 8 ? n - from : 8) : 0;
}

// The first attribute called name (n bytes): a masked load of its first eight bytes per attribute
// instead of the parser's byte-by-byte compare. Names are in the section text, so the load stays
// inside it.
const rapidxml::xml_attribute<char>* attributeNamed(const rapidxml::xml_node<char>* node, const char* name,
                                                    std::size_t n)
{
    const std::uint64_t word = nameWord(name, n, 0);
    for (const rapidxml::xml_attribute<char>* a = node->first_attribute(); a; a = a->next_attribute()) {
        if (a->name_size() == n && textWord(a->name(), n, 0) == word
            && (n <= 8 || std::memcmp(a->name() + 8, name + 8, n - 8) == 0))
            return a;
    }
    return nullptr;
}

template <std::size_t N>
const rapidxml::xml_attribute<char>* attributeNamed(const rapidxml::xml_node<char>* node, const char (&name)[N])
{
    return attributeNamed(node, name, N - 1);
}

// One attribute of a record: a narrow or a wide field. A power of two in size, so that a field's
// place in its table is a shift away from its address.
template <class Record>
struct alignas(64) Field
{
    const char* name;
    std::size_t length;
    GameDataText Record::*narrow;
    GameDataWideText Record::*wide;
    std::uint64_t prefix;
    std::uint64_t second;
};

template <class Record, std::size_t N>
Field<Record> narrow(const char (&name)[N], GameDataText Record::*member)
{
    return Field<Record>{name, N - 1, member, nullptr, nameWord(name, N - 1, 0), nameWord(name, N - 1, 8)};
}

template <class Record, std::size_t N>
Field<Record> wide(const char (&name)[N], GameDataWideText Record::*member)
{
    return Field<Record>{name, N - 1, nullptr, member, nameWord(name, N - 1, 0), nameWord(name, N - 1, 8)};
}

// Whether the attribute name (nameSize bytes, its first word prefix) is field's, past the first word.
template <class Record>
bool restMatches(const Field<Record>& field, const char* name, std::size_t nameSize)
{
    return nameSize <= 8
           || (field.second == textWord(name, nameSize, 8)
               && (nameSize <= 16 || std::memcmp(field.name + 16, name + 16, nameSize - 16) == 0));
}

// One pass over the element's attributes; the first of a repeated attribute counts. Files list
// the attributes in the fields' order, so each attribute is first tried against the field after
// the last one found. Narrow fields are views of the text parsed in place, which the arena holds.
template <class Record, std::size_t N>
void fillFields(const rapidxml::xml_node<char>* node, const Field<Record> (&fields)[N], Record& record, Load& load)
{
    static_assert(N <= 32, "one bit per field");
    std::uint32_t seen = 0;
    const Field<Record>* next = fields;
    for (const rapidxml::xml_attribute<char>* a = node->first_attribute(); a; a = a->next_attribute()) {
        const std::size_t nameSize = a->name_size();
        const char* name = a->name();
        // Names are never empty; a name's first word is in the section text.
        std::uint64_t head;
        std::memcpy(&head, name, sizeof head);
        const std::uint64_t prefix = head & lowBytes(nameSize < 8 ? nameSize : 8);
        const Field<Record>* field = next;
        std::uint32_t bit = 1u << (field - fields);
        if (!(field->prefix == prefix && field->length == nameSize && !(seen & bit)
              && restMatches(*field, name, nameSize))) {
            field = nullptr;
            for (std::size_t i = 0; i < N; ++i) {
                if (fields[i].prefix == prefix && fields[i].length == nameSize && !(seen & (1u << i))
                    && restMatches(fields[i], name, nameSize)) {
                    field = &fields[i];
                    bit = 1u << i;
                    break;
                }
            }
            if (!field)
                continue;
        }
        seen |= bit;
        next = field + 1 == fields + N ? fields : field + 1;
        const std::size_t length = load.length(a);
        if (field->narrow)
            (record.*field->narrow).borrow(terminated(a, length), length);
        else
            wideText(a->value(), length, load, record.*field->wide);
    }
}

// Reads element into a new entry of list, made in place at the end, and files it under the
// value of its key field (the key attribute's, as every list is keyed by one of its record's
// fields); a later element of the same key replaces the whole record.
template <class List>
void readListEntry(const rapidxml::xml_node<char>* element, List& list,
                   GameDataText List::mapped_type::*keyField, Load& load);

// An empty list whose nodes go to the load's arena: a top-level record's own lists share the
// arena, lists within their entries borrow it.
enum class Share { Own, Borrow };

template <class List>
void startList(List& list, std::size_t entries, Load& load, Share share)
{
    list = List(typename List::allocator_type(&load.arena), share == Share::Own ? load.shares.share() : GameDataKeep());
    list.reserve(entries);
}

// Whether node is called name, a name of at most eight bytes: one masked load of the node's name,
// which lies in the section text.
template <std::size_t N>
bool named(const rapidxml::xml_node<char>* node, const char (&name)[N])
{
    static_assert(N - 1 <= 8, "one word");
    return node->name_size() == N - 1 && textWord(node->name(), N - 1, 0) == nameWord(name, N - 1, 0);
}

// Reads the children of the element name of parent, which is at depth, into list under the value
// of their keyField. The entries' own children are not read.
template <class List, std::size_t NameSize>
void readList(const rapidxml::xml_node<char>* parent, int depth, const char (&name)[NameSize], List& list,
              GameDataText List::mapped_type::*keyField, Load& load, Share share);

void readRecord(const rapidxml::xml_node<char>* node, HeroFileEntry& r, Load& load)
{
    static const Field<HeroFileEntry> fields[] = {narrow("key", &HeroFileEntry::key),
                                                  narrow("path", &HeroFileEntry::path)};
    fillFields(node, fields, r, load);
}

void readRecord(const rapidxml::xml_node<char>* node, HeroSkillFileInfo& r, Load& load)
{
    static const Field<HeroSkillFileInfo> fields[] = {
        narrow("id", &HeroSkillFileInfo::id), narrow("path", &HeroSkillFileInfo::path),
        narrow("name", &HeroSkillFileInfo::name), narrow("desc", &HeroSkillFileInfo::desc)};
    fillFields(node, fields, r, load);
}

void readRecord(const rapidxml::xml_node<char>* node, HeroSkinInfo& r, Load& load)
{
    static const Field<HeroSkinInfo> fields[] = {
        narrow("id", &HeroSkinInfo::id),       narrow("name", &HeroSkinInfo::name),
        narrow("order", &HeroSkinInfo::order), narrow("date", &HeroSkinInfo::date),
        narrow("alpha", &HeroSkinInfo::alpha), wide("cn", &HeroSkinInfo::cn)};
    fillFields(node, fields, r, load);
    readList(node, kHeroChildDepth, "file", r.files, &HeroFileEntry::key, load, Share::Borrow);
}

void readRecord(const rapidxml::xml_node<char>* node, HeroRelatedInfo& r, Load& load)
{
    static const Field<HeroRelatedInfo> fields[] = {
        narrow("id", &HeroRelatedInfo::id),
        narrow("date", &HeroRelatedInfo::date),
        narrow("name", &HeroRelatedInfo::name),
        narrow("orderNo", &HeroRelatedInfo::orderNo),
        narrow("heroType", &HeroRelatedInfo::heroType),
        narrow("spellName", &HeroRelatedInfo::spellName),
        narrow("client", &HeroRelatedInfo::client),
        narrow("artifact", &HeroRelatedInfo::artifact),
        narrow("official", &HeroRelatedInfo::official),
        narrow("religion", &HeroRelatedInfo::religion),
        narrow("attri", &HeroRelatedInfo::attri),
        wide("nickname", &HeroRelatedInfo::nickname),
        wide("desc1", &HeroRelatedInfo::desc1),
        wide("desc", &HeroRelatedInfo::desc),
        wide("ChnName", &HeroRelatedInfo::ChnName)};
    fillFields(node, fields, r, load);
    std::size_t files = 0, skins = 0, skills = 0;
    for (const rapidxml::xml_node<char>* child = node->first_node(); child; child = child->next_sibling()) {
        files += named(child, "file");
        skins += named(child, "skin");
        skills += named(child, "skill");
    }
    startList(r.files, files, load, Share::Own);
    startList(r.skins, skins, load, Share::Own);
    startList(r.skills, skills, load, Share::Own);
    // Files, skins and skills in one walk over the children; each list keeps its document order.
    // A later skill of the same id replaces the earlier one's whole file list.
    for (const rapidxml::xml_node<char>* child = node->first_node(); child; child = child->next_sibling()) {
        const bool skinOrSkill =
            child->type() == rapidxml::node_element && (named(child, "skin") || named(child, "skill"));
        if (!skinOrSkill)
            load.notDescended(child, kHeroChildDepth);
        if (child->type() != rapidxml::node_element)
            continue;
        if (named(child, "file")) {
            readListEntry(child, r.files, &HeroFileEntry::key, load);
        } else if (named(child, "skin")) {
            readListEntry(child, r.skins, &HeroSkinInfo::name, load);
        } else if (named(child, "skill")) {
            GameDataList<HeroSkillFileInfo>& files =
                r.skills.try_emplace(keyText(attributeNamed(child, "id"), load)).first->second;
            readList(child, kHeroChildDepth, "file", files, &HeroSkillFileInfo::id, load, Share::Borrow);
        }
    }
}

void readRecord(const rapidxml::xml_node<char>* node, AccountIconInfo& r, Load& load)
{
    static const Field<AccountIconInfo> fields[] = {
        narrow("key", &AccountIconInfo::key),         narrow("id", &AccountIconInfo::id),
        narrow("name", &AccountIconInfo::name),       narrow("orderNo", &AccountIconInfo::orderNo),
        wide("ChnName", &AccountIconInfo::ChnName),   narrow("path", &AccountIconInfo::path),
        narrow("type", &AccountIconInfo::type),       narrow("date", &AccountIconInfo::date)};
    fillFields(node, fields, r, load);
}

void readRecord(const rapidxml::xml_node<char>* node, FunStatInfo& r, Load& load)
{
    static const Field<FunStatInfo> fields[] = {narrow("key", &FunStatInfo::key), narrow("name", &FunStatInfo::name),
                                                narrow("showPNG", &FunStatInfo::showPNG),
                                                narrow("Desc", &FunStatInfo::Desc)};
    fillFields(node, fields, r, load);
}

void readRecord(const rapidxml::xml_node<char>* node, ZuImageInfo& r, Load& load)
{
    static const Field<ZuImageInfo> fields[] = {narrow("index", &ZuImageInfo::index),
                                                narrow("image", &ZuImageInfo::image),
                                                narrow("width", &ZuImageInfo::width),
                                                narrow("height", &ZuImageInfo::height)};
    fillFields(node, fields, r, load);
}

void readRecord(const rapidxml::xml_node<char>* node, ZuItemInfo& r, Load& load)
{
    static const Field<ZuItemInfo> fields[] = {
        narrow("key", &ZuItemInfo::key),     narrow("simple", &ZuItemInfo::simple),
        narrow("image", &ZuItemInfo::image), narrow("width", &ZuItemInfo::width),
        narrow("height", &ZuItemInfo::height), narrow("desc", &ZuItemInfo::desc)};
    fillFields(node, fields, r, load);
    readList(node, kRecordDepth, "posfix", r.images, &ZuImageInfo::index, load, Share::Own);
}

void readRecord(const rapidxml::xml_node<char>* node, TutorialOptionInfo& r, Load& load)
{
    static const Field<TutorialOptionInfo> fields[] = {narrow("value", &TutorialOptionInfo::value),
                                                       wide("content", &TutorialOptionInfo::content)};
    fillFields(node, fields, r, load);
}

void readRecord(const rapidxml::xml_node<char>* node, TutorialQuestionInfo& r, Load& load)
{
    static const Field<TutorialQuestionInfo> fields[] = {narrow("id", &TutorialQuestionInfo::id),
                                                         wide("title", &TutorialQuestionInfo::title),
                                                         narrow("answer", &TutorialQuestionInfo::answer)};
    fillFields(node, fields, r, load);
    readList(node, kRecordDepth, "option", r.options, &TutorialOptionInfo::value, load, Share::Own);
}

void readRecord(const rapidxml::xml_node<char>* node, ArtifactInfo& r, Load& load)
{
    static const Field<ArtifactInfo> fields[] = {
        narrow("id", &ArtifactInfo::id),       wide("name", &ArtifactInfo::name),
        narrow("type", &ArtifactInfo::type),   narrow("date", &ArtifactInfo::date),
        narrow("order", &ArtifactInfo::order), narrow("story", &ArtifactInfo::story),
        narrow("small", &ArtifactInfo::small), narrow("large", &ArtifactInfo::large)};
    fillFields(node, fields, r, load);
}

void readRecord(const rapidxml::xml_node<char>* node, MessagerInfo& r, Load& load)
{
    static const Field<MessagerInfo> fields[] = {narrow("id", &MessagerInfo::id), narrow("date", &MessagerInfo::date),
                                                 narrow("order", &MessagerInfo::order),
                                                 narrow("image", &MessagerInfo::image),
                                                 wide("name", &MessagerInfo::name)};
    fillFields(node, fields, r, load);
}

void readRecord(const rapidxml::xml_node<char>* node, AdditionalCardInfo& r, Load& load)
{
    static const Field<AdditionalCardInfo> fields[] = {
        narrow("id", &AdditionalCardInfo::id), narrow("type", &AdditionalCardInfo::type),
        narrow("orderNo", &AdditionalCardInfo::orderNo), narrow("path", &AdditionalCardInfo::path),
        wide("ChnName", &AdditionalCardInfo::ChnName)};
    fillFields(node, fields, r, load);
}

void readRecord(const rapidxml::xml_node<char>* node, ExperienceCardInfo& r, Load& load)
{
    static const Field<ExperienceCardInfo> fields[] = {
        narrow("id", &ExperienceCardInfo::id), narrow("type", &ExperienceCardInfo::type),
        narrow("orderNo", &ExperienceCardInfo::orderNo), narrow("value", &ExperienceCardInfo::value),
        narrow("orginalID", &ExperienceCardInfo::orginalID)};
    fillFields(node, fields, r, load);
}

template <class List>
void readListEntry(const rapidxml::xml_node<char>* element, List& list,
                   GameDataText List::mapped_type::*keyField, Load& load)
{
    typename List::value_type& entry = list.emplaceBack();
    readRecord(element, entry.second, load);
    // The field is a view into the section text, or empty when the attribute is absent.
    const GameDataText& key = entry.second.*keyField;
    if (!key.empty() && isAsciiInText(key.data(), key.size())) {
        entry.first.borrow(key.data(), key.size());
    } else if (!key.empty()) {
        const std::string narrowed = gameDataKeyText(key.data(), key.size());
        entry.first.borrow(arenaText(load.arena, narrowed.data(), narrowed.size()), narrowed.size());
    }
    list.settleBack();
}

template <class List, std::size_t NameSize>
void readList(const rapidxml::xml_node<char>* parent, int depth, const char (&name)[NameSize], List& list,
              GameDataText List::mapped_type::*keyField, Load& load, Share share)
{
    std::size_t entries = 0;
    for (const rapidxml::xml_node<char>* child = parent->first_node(); child; child = child->next_sibling())
        entries += named(child, name);
    startList(list, entries, load, share);
    for (const rapidxml::xml_node<char>* child = parent->first_node(); child; child = child->next_sibling()) {
        load.notDescended(child, depth + 1);
        if (named(child, name))
            readListEntry(child, list, keyField, load);
    }
}

// A top-level record's key, gathered before the map is built. The keys point into the section
// text (or a narrowed copy), so sorting them moves no text.
struct PendingKey
{
    std::uint64_t prefix; // the key's first eight bytes as a number: most comparisons end there
    std::string_view key;
    std::size_t order;
};

// The first eight bytes of key (zero-padded) as a number that orders like the bytes.
std::uint64_t bigEndianPrefix(std::string_view key)
{
    std::uint64_t word = 0;
    std::memcpy(&word, key.data(), key.size() < 8 ? key.size() : 8);
    return __builtin_bswap64(word);
}

// Whether a record's reader goes through its children (and checks their nesting as it goes).
template <class Record>
struct ReadsChildren : std::false_type
{
};
template <>
struct ReadsChildren<HeroRelatedInfo> : std::true_type
{
};
template <>
struct ReadsChildren<ZuItemInfo> : std::true_type
{
};
template <>
struct ReadsChildren<TutorialQuestionInfo> : std::true_type
{
};

template <class Record>
bool readSection(const char* buffer, int size, std::map<std::string, Record>& map, const char* sectionName,
                 const char* elementName, const char* keyAttribute)
{
    if (!buffer || size < 0)
        return false;
    // The records point into one arena holding a copy of the text, parsed in place there; the
    // records share it and the last one frees it.
    GameDataKeep::Advance shares(new GameDataArena);
    GameDataArena* const arena = &shares.arena();
    char* text = arena->textBlock(std::size_t(size));
    std::memcpy(text, buffer, std::size_t(size));
    std::memset(text + size, 0, GameDataArena::kTextPadding);
    const TextFacts facts = textFacts(text, std::size_t(size));
    arena->expect(2 * std::size_t(size));
    // The parser's document holds its first pool in itself: on the stack it costs no allocation.
    rapidxml::xml_document<char> parsed;
    bool checkNesting = false;
    if (!parseSectionText(parsed, text, facts, checkNesting))
        return false;
    const rapidxml::xml_node<char>* root = parsed.first_node(sectionName, std::strlen(sectionName));
    // The nesting is checked as the records are read: what the readers do not descend into is
    // walked for it right there, while it is in the cache. The records go to a map of their own
    // unless map is empty, so a refused text leaves map as it was.
    Load load{*arena, shares, facts.ampersand};
    load.checkNesting = checkNesting;
    load.parsed = text;
    load.original = buffer;
    for (const rapidxml::xml_node<char>* top = parsed.first_node(); top; top = top->next_sibling()) {
        if (top != root)
            load.notDescended(top, 1);
    }
    if (load.tooDeep)
        return false;
    if (!root)
        return true;
    std::map<std::string, Record> fresh;
    std::map<std::string, Record>& records = map.empty() ? map : fresh;
    // The keys first: sorted, they build the (empty) map from the left, one comparison a record
    // instead of one a level of the tree. The records are then read into their places.
    // Keys that are not ASCII, narrowed; the others are read where they stand in the text.
    std::list<std::string> narrowed;
    std::vector<PendingKey> pending;
    const std::size_t elementSize = std::strlen(elementName);
    const std::size_t keySize = std::strlen(keyAttribute);
    for (const rapidxml::xml_node<char>* child = root->first_node(); child; child = child->next_sibling()) {
        const bool record =
            child->name_size() == elementSize && std::memcmp(child->name(), elementName, elementSize) == 0;
        if (!record || !ReadsChildren<Record>::value)
            load.notDescended(child, kRecordDepth);
        if (load.tooDeep)
            return false;
        if (!record)
            continue;
        std::string_view key(""); // absent: the empty key
        if (const rapidxml::xml_attribute<char>* a = attributeNamed(child, keyAttribute, keySize)) {
            const std::size_t n = load.length(a);
            if (isAsciiInText(a->value(), n))
                key = std::string_view(a->value(), n);
            else
                key = narrowed.emplace_back(gameDataKeyText(a->value(), n));
        }
        pending.push_back(PendingKey{bigEndianPrefix(key), key, pending.size()});
    }
    std::sort(pending.begin(), pending.end(), [](const PendingKey& a, const PendingKey& b) {
        if (a.prefix != b.prefix)
            return a.prefix < b.prefix;
        const int c = a.key.compare(b.key);
        return c != 0 ? c < 0 : a.order < b.order;
    });
    // The map's entries are made in key order, then the records are read in the order of the text,
    // a walk over the parsed document from front to back that the cache's prefetching follows; in
    // key order it jumped about the document. Of records with the same key the last one counts;
    // the others are only checked.
    using Slot = typename std::map<std::string, Record>::iterator;
    std::vector<Slot> slots(pending.size(), records.end());
    for (std::size_t i = 0; i < pending.size(); ++i) {
        const PendingKey& p = pending[i];
        if (i + 1 < pending.size() && pending[i + 1].prefix == p.prefix && pending[i + 1].key == p.key)
            continue;
        slots[p.order] = records.emplace_hint(records.end(), std::piecewise_construct,
                                              std::forward_as_tuple(p.key.data(), p.key.size()), std::forward_as_tuple());
    }
    std::size_t order = 0;
    for (const rapidxml::xml_node<char>* child = root->first_node(); child; child = child->next_sibling()) {
        const bool record =
            child->name_size() == elementSize && std::memcmp(child->name(), elementName, elementSize) == 0;
        if (!record)
            continue;
        const Slot slot = slots[order++];
        if (slot == records.end()) {
            if (ReadsChildren<Record>::value)
                load.notDescended(child, kRecordDepth);
        } else {
            readRecord(child, slot->second, load);
            slot->second.keep = shares.share();
        }
        if (load.tooDeep) {
            records.clear();
            return false;
        }
    }
    // A record of a key already there replaces it whole, in its place.
    for (auto& entry : fresh)
        map[entry.first] = std::move(entry.second);
    return true;
}

} // namespace

GameDataXmlDocument::GameDataXmlDocument(rapidxml::xml_document<char>* document, rapidxml::xml_node<char>* node,
                                         const std::string& name)
    : document_(document), node_(node), name_(name), ownsDocument_(false)
{
    if (!document_) {
        document_ = new rapidxml::xml_document<char>();
        ownsDocument_ = true;
    }
    if (!node_)
        node_ = document_->allocate_node(rapidxml::node_element, document_->allocate_string(name_.c_str()));
}

GameDataXmlDocument::~GameDataXmlDocument()
{
    if (ownsDocument_)
        delete document_;
}

bool GameDataXmlDocument::parse(char* buffer, int /*size*/)
{
    if (!buffer || nestsDeeperThan(buffer, kMaxNesting))
        return false;
    // Values sit in attributes only: element text is neither kept as nodes nor as element values.
    try {
        document_->parse<rapidxml::parse_no_data_nodes | rapidxml::parse_no_element_values>(buffer);
    } catch (const rapidxml::parse_error&) {
        return false;
    }
    node_ = document_->first_node(name_.c_str(), name_.size());
    return true;
}

GameDataXmlNodeRef GameDataXmlDocument::operator[](const char* name)
{
    return GameDataXmlNodeRef(*this, name);
}

void GameDataXmlNodeRef::read(std::string& target) const
{
    const rapidxml::xml_node<char>* node = owner_.node();
    const rapidxml::xml_attribute<char>* a = node ? node->first_attribute(name_.c_str(), name_.size()) : nullptr;
    if (a)
        target.assign(a->value(), valueLength(a));
}

void GameDataXmlNodeRef::read(std::wstring& target) const
{
    const rapidxml::xml_node<char>* node = owner_.node();
    const rapidxml::xml_attribute<char>* a = node ? node->first_attribute(name_.c_str(), name_.size()) : nullptr;
    if (a) {
        GameDataKeep::Advance scratch(new GameDataArena);
        Load load{scratch.arena(), scratch, true};
        GameDataWideText text;
        wideText(a->value(), valueLength(a), load, text);
        target = text;
    }
}

std::string gameDataKeyText(const char* utf8, std::size_t size)
{
    if (isAscii(utf8, size))
        return std::string(utf8, size);
    // Each UTF-16 unit keeps its low byte; characters beyond the basic plane are two units.
    std::string key;
    for (wchar_t c : utf8ToWide(std::string(utf8, size))) {
        const std::uint32_t cp = static_cast<std::uint32_t>(c);
        if (cp > 0xFFFF) {
            key += static_cast<char>((0xD800 + ((cp - 0x10000) >> 10)) & 0xFF);
            key += static_cast<char>((0xDC00 + ((cp - 0x10000) & 0x3FF)) & 0xFF);
        } else {
            key += static_cast<char>(cp & 0xFF);
        }
    }
    return key;
}

bool readAccountIconSection(char* buffer, int size, std::map<std::string, AccountIconInfo>& map, const char* sectionName)
{
    return readSection(buffer, size, map, sectionName, "icon", "name");
}

bool readHeroRelatedSection(char* buffer, int size, std::map<std::string, HeroRelatedInfo>& map, const char* sectionName)
{
    return readSection(buffer, size, map, sectionName, "hero", "name");
}

bool readFunStatSection(char* buffer, int size, std::map<std::string, FunStatInfo>& map, const char* sectionName)
{
    return readSection(buffer, size, map, sectionName, "item", "key");
}

bool readZuSection(char* buffer, int size, std::map<std::string, ZuItemInfo>& map, const char* sectionName)
{
    return readSection(buffer, size, map, sectionName, "item", "key");
}

bool readTutorialQuestionSection(char* buffer, int size, std::map<std::string, TutorialQuestionInfo>& map,
                                 const char* sectionName)
{
    return readSection(buffer, size, map, sectionName, "question", "id");
}

bool readArtifactSection(char* buffer, int size, std::map<std::string, ArtifactInfo>& map, const char* sectionName)
{
    return readSection(buffer, size, map, sectionName, "Artifact", "order");
}

bool readMessagerSection(char* buffer, int size, std::map<std::string, MessagerInfo>& map, const char* sectionName)
{
    return readSection(buffer, size, map, sectionName, "Messager", "id");
}

bool readAdditionalCardSection(char* buffer, int size, std::map<std::string, AdditionalCardInfo>& map,
                               const char* sectionName)
{
    return readSection(buffer, size, map, sectionName, "card", "id");
}

bool readExperienceCardSection(char* buffer, int size, std::map<std::string, ExperienceCardInfo>& map,
                               const char* sectionName)
{
    return readSection(buffer, size, map, sectionName, "card", "id");
}
