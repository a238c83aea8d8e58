/*
 * Parses PHP-serialized text into a tree of CPHPData nodes by recursive descent, and converts
 * nodes to text, numbers and booleans on request. A root gets its arena from ownArena, then Parser
 * walks the text, queues elements in one shared vector and moves each array's share into the arena
 * when that array closes. Nodes below the root are views into the arena or the text and own
 * nothing. Copying any node builds a new arena, while moving one hands over its pointers. A failed
 * parse returns a null position, which the constructors turn into TYPE_INVALID.
 */
#include "utils/CPHPData.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <log4cxx/logger.h>
#include <new>
#include <vector>

#include "Utils/NumberText.h"

namespace utils {

namespace {

// Shared by every parse in the process, hence atomic. Each parse loads it once into valuesLeft, so
// a change does not affect the budget of one already running.
std::atomic<std::size_t> g_valueLimit(CPHPData::kDefaultValueLimit);

// Stands in for absent keys and texts, so that a zero length still comes with a pointer that is
// not null.
const char kCPHPDataEmpty[] = "";

// The second text must already be lower case, since just the first is folded, and just for ASCII
// letters. The first needs no terminating NUL.
bool equalsIgnoreCase(const char* s, std::size_t n, const char* lower)
{
    if (std::strlen(lower) != n)
        return false;
    for (std::size_t i = 0; i < n; ++i) {
        char c = s[i];
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
        if (c != lower[i])
            return false;
    }
    return true;
}

double bytesToDouble(const char* p, std::size_t n)
{
    double v = 0.0;
    scanDouble(p, p + n, v);
    return v;
}

} // namespace

// Bump allocation in blocks that double in size. The arena lives at the start of its first
// block, so a small answer costs one allocation for the whole tree.
class CPHPData::Arena
{
public:
    // Spelled out from the member types because sizeof(Arena) is not available inside the class; a
    // new data member must be added here too. With 8-byte pointers it is 3 * 8 + 8 = 32. The
    // assertion in create() checks that it still covers the object.
    static constexpr std::size_t kHeader = (sizeof(Arena*) * 3 + sizeof(std::size_t) + 7) & ~std::size_t(7);

    // The key is the first thing in the arena, right after its header: its owner finds the
    // arena from its key.
    static Arena* create(std::size_t firstBytes, const char* key, std::size_t keyLength)
    {
        static_assert(kHeader >= sizeof(Arena) && kHeader % 8 == 0, "the key follows the header");
        // The extra 8 bytes absorb the rounding of the key in allocate(). A 100-byte text asks for
        // 200 bytes, which with the header comes to 240 and is raised to 512; the next block is
        // then 1024.
        const std::size_t size = std::max<std::size_t>(firstBytes + keyLength + kHeader + 8, 512);
        void* block = std::malloc(size);
        if (!block)
            throw std::bad_alloc();
        Arena* arena = new (block) Arena();
        arena->next_ = static_cast<char*>(block) + kHeader;
        arena->end_ = static_cast<char*>(block) + size;
        arena->nextSize_ = std::min(size * 2, kMaxBlock);
        // This has to be the first allocation, so that the key lands exactly where first() points.
        // An empty key takes no room, and its pointer then shares its address with the next
        // allocation, which its zero length makes harmless.
        if (keyLength > 0)
            std::memcpy(arena->allocate(keyLength), key, keyLength);
        return arena;
    }

    const char* first() const { return reinterpret_cast<const char*>(this) + kHeader; }
    // Undoes first(). It gives a valid arena just for a pointer that first() returned, not for
    // other bytes in the arena.
    static Arena* ofFirst(const char* first) { return reinterpret_cast<Arena*>(const_cast<char*>(first) - kHeader); }

    // Runs no node destructors, which is sound because nodes placed in an arena have owner_ 0. The
    // first block is not on the blocks_ list: it holds the Arena itself, so it is freed last.
    static void destroy(Arena* arena)
    {
        Block* b = arena->blocks_;
        while (b) {
            Block* next = b->next;
            std::free(b);
            b = next;
        }
        arena->~Arena();
        std::free(arena);
    }

    void* allocate(std::size_t bytes)
    {
        // Sizes are rounded up to 8, so 13 bytes take 16 and the next node placed here stays
        // aligned.
        bytes = (bytes + 7) & ~std::size_t(7);
        if (std::size_t(end_ - next_) < bytes)
            grow(bytes);
        void* p = next_;
        next_ += bytes;
        return p;
    }

    // No NUL is appended, so the caller must keep the length beside the pointer.
    const char* copy(const char* bytes, std::size_t n)
    {
        if (n == 0)
            return kCPHPDataEmpty;
        char* p = static_cast<char*>(allocate(n));
        std::memcpy(p, bytes, n);
        return p;
    }

private:
    // Blocks grow by doubling up to this size, so the unused end of the newest block (room the
    // tree may never need) stays small beside a large answer.
    static constexpr std::size_t kMaxBlock = std::size_t(256) << 10;

    struct Block
    {
        Block* next;
    };

    void grow(std::size_t bytes)
    {
        // A request larger than the planned size gets a block of its own size: 300000 bytes make a
        // block of 300016 with 8-byte pointers, and the next planned size is still 262144. What
        // was left in the previous block is not used again.
        const std::size_t size = std::max(nextSize_, bytes + sizeof(Block) + 8);
        Block* b = static_cast<Block*>(std::malloc(size));
        if (!b)
            throw std::bad_alloc();
        b->next = blocks_;
        blocks_ = b;
        next_ = reinterpret_cast<char*>(b) + ((sizeof(Block) + 7) & ~std::size_t(7));
        end_ = reinterpret_cast<char*>(b) + size;
        nextSize_ = std::min<std::size_t>(size * 2, kMaxBlock);
    }

    Block* blocks_ = nullptr;
    char* next_ = nullptr;
    char* end_ = nullptr;
    std::size_t nextSize_ = 0;
};

// State of one parse. The methods share the cursor p and return false at the first fault, leaving
// p wherever it stopped; parse() then discards the position.
struct CPHPData::Parser
{
    const char* p;
    const char* end;
    Arena& arena;
    // One budget for the whole tree, nested elements included. The root itself is not counted.
    std::size_t valuesLeft;
    // Tells a refused answer from a malformed one: it makes every enclosing array drop its
    // elements, and parse() log an error.
    bool overLimit;
    // Elements of the arrays still open, innermost last; an array's elements move into the
    // arena in one block when it closes, so an announced count reserves nothing.
    std::vector<CPHPData> open;

    bool more() const { return p < end; }
    bool take(char c)
    {
        if (p < end && *p == c) {
            ++p;
            return true;
        }
        return false;
    }
    // Terminator bytes are skipped unexamined, but never past the end of the text.
    void skip(std::size_t n) { p += std::min<std::size_t>(n, std::size_t(end - p)); }

    // After the letter 's': ":<length>:\"<bytes>" and the two terminator bytes. The bytes stay
    // where they are in the arena's copy of the text.
    bool stringBody(const char*& out, uint32_t& outLength)
    {
        if (!take(':') || !more())
            return false;
        int32_t length = 0;
        p = scanLong(p, end, 0, length);
        if (!take(':') || !take('"') || !more())
            return false;
        // Compared with the bytes left before p moves, so a false length cannot carry it past the
        // end. In s:10:"abc"; five bytes remain after the opening quote, and the string is
        // rejected.
        if (length < 0 || std::size_t(length) > std::size_t(end - p))
            return false;
        out = p;
        outLength = uint32_t(length);
        p += length;
        skip(2);
        return true;
    }

    bool number(int32_t& v)
    {
        if (!take(':') || !more())
            return false;
        p = scanLong(p, end, 10, v);
        skip(1);
        return true;
    }

    bool real(float& v)
    {
        if (!take(':') || !more())
            return false;
        double d = 0.0;
        p = scanDouble(p, end, d);
        skip(1);
        v = narrowToFloat(d);
        return true;
    }

    // The node keeps its default null type when a scalar fails, because the type is set after the
    // payload has been read. An array sets its type early and can fail with elements in it.
    bool value(CPHPData& node, int depth)
    {
        if (!more())
            return false;
        const char letter = *p++;
        switch (letter) {
        case 'N':
            if (!take(';'))
                return false;
            node.type_ = TYPE_NULL;
            return true;
        case 'i':
            if (!number(node.value_.i))
                return false;
            node.type_ = TYPE_INT;
            return true;
        case 'b': {
            int32_t v = 0;
            if (!number(v))
                return false;
            node.type_ = TYPE_BOOL;
            node.value_.b = v != 0;
            return true;
        }
        case 'd':
            if (!real(node.value_.f))
                return false;
            node.type_ = TYPE_FLOAT;
            return true;
        case 's':
            if (!stringBody(node.string_, node.length_))
                return false;
            node.type_ = TYPE_STRING;
            return true;
        case 'a':
            return array(node, depth);
        default:
            return false;
        }
    }

    // Keys of all kinds are stored as text, so the key i:42; is found by looking up "42". A null
    // key keeps the empty text the node started with.
    bool key(CPHPData& node)
    {
        if (!more())
            return false;
        const char letter = *p++;
        switch (letter) {
        case 's':
            return stringBody(node.key_, node.keyLength_);
        case 'N':
            return take(';');
        case 'i':
        case 'b': {
            int32_t v = 0;
            if (!number(v))
                return false;
            if (letter == 'b') {
                setKey(node, v != 0 ? "true" : "false");
            } else {
                // The longest int32_t, -2147483648, takes 11 characters. The digits go into the
                // arena because this buffer ends with the block.
                char text[16];
                const std::to_chars_result r = std::to_chars(text, text + sizeof(text), v);
                node.key_ = arena.copy(text, std::size_t(r.ptr - text));
                node.keyLength_ = uint32_t(r.ptr - text);
            }
            return true;
        }
        case 'd': {
            float f = 0.0f;
            if (!real(f))
                return false;
            const std::string text = floatText(f);
            node.key_ = arena.copy(text.data(), text.size());
            node.keyLength_ = uint32_t(text.size());
            return true;
        }
        default:
            return false;
        }
    }

    // Stores the pointer without copying, so the text must outlive the tree; the callers pass
    // literals.
    static void setKey(CPHPData& node, const char* text)
    {
        node.key_ = text;
        node.keyLength_ = uint32_t(std::strlen(text));
    }

    bool array(CPHPData& node, int depth)
    {
        if (!take(':') || !more())
            return false;
        int32_t count = 0;
        p = scanLong(p, end, 10, count);
        if (!take(':') || !take('{') || !more())
            return false;
        node.type_ = TYPE_ARRAY;
        node.children_ = nullptr;
        node.length_ = 0;
        // The root is at depth 0, so 64 arrays can be nested, at depths 0 to 63, and the 65th
        // fails.
        if (count < 0 || depth >= kMaxDepth)
            return false;
        const std::size_t first = open.size();
        bool ok = true;
        for (int32_t n = 0; n < count; ++n) {
            // Tested before an element is read, so a limit of 3 accepts exactly three elements and
            // fails when a fourth is due.
            if (valuesLeft == 0) {
                overLimit = true;
                ok = false;
                break;
            }
            --valuesLeft;
            // Parsed here, then queued: the queue may move while a nested array fills it.
            CPHPData child;
            ok = key(child) && value(child, depth + 1);
            // Queued even when it failed, so the last element of a broken array may be a null
            // value, with its key if that much was read.
            open.push_back(std::move(child));
            if (!ok)
                break;
        }
        // Elements read so far stay, even when the parse fails; an answer over the value limit
        // is refused whole, and building its tree any further would only cost memory.
        if (overLimit) {
            open.resize(first);
            return false;
        }
        close(node, first);
        return ok && take('}');
    }

    // Nested arrays have already removed their own elements, so everything from first on belongs
    // to this array. If the outer array has queued 2 elements, an inner array of 4 starts at 2,
    // grows the queue to 6 and cuts it back to 2 before being queued itself.
    void close(CPHPData& node, std::size_t first)
    {
        const std::size_t n = open.size() - first;
        if (n == 0)
            return;
        CPHPData* children = static_cast<CPHPData*>(arena.allocate(n * sizeof(CPHPData)));
        for (std::size_t i = 0; i < n; ++i)
            new (children + i) CPHPData(Shallow(), open[first + i]);
        node.children_ = children;
        node.length_ = uint32_t(n);
        open.resize(first);
    }
};

CPHPData::CPHPData()
    : key_(kCPHPDataEmpty), string_(kCPHPDataEmpty), keyLength_(0), length_(0), type_(TYPE_NULL), owner_(0)
{
    value_.i = 0;
}

CPHPData::CPHPData(Shallow, const CPHPData& other)
    : key_(other.key_),
      string_(other.string_),
      keyLength_(other.keyLength_),
      length_(other.length_),
      value_(other.value_),
      type_(other.type_),
      owner_(0)
{
}

CPHPData::CPHPData(const std::string& text) : CPHPData()
{
    if (text.empty()) {
        type_ = TYPE_INVALID;
        return;
    }
    // Changes the type alone: if the root was an array, children_ and length_ still reach the
    // elements read so far.
    if (!parseValue(text.data(), text.data() + text.size()))
        type_ = TYPE_INVALID;
}

CPHPData::CPHPData(const CPHPData& other) : CPHPData()
{
    key_ = other.key_;
    keyLength_ = other.keyLength_;
    Arena* arena = ownArena(1024);
    // copyTreeFrom points key_ at a second copy of the key, or at the shared empty text. The first
    // copy must be put back, because arena() finds the header by counting back from key_.
    const char* key = key_;
    copyTreeFrom(other, *arena);
    key_ = key;
}

CPHPData& CPHPData::operator=(const CPHPData& other)
{
    if (this != &other) {
        // The copy is complete before the old tree is released, so a failed allocation leaves this
        // value as it was, and assigning a node from this value's own tree works.
        CPHPData copy(other);
        *this = std::move(copy);
    }
    return *this;
}

CPHPData::CPHPData(CPHPData&& other) noexcept : CPHPData()
{
    takeFrom(other);
}

CPHPData& CPHPData::operator=(CPHPData&& other) noexcept
{
    if (this != &other) {
        release();
        takeFrom(other);
    }
    return *this;
}

// Expects this node to own nothing, as it overwrites owner_. The arena stays where it is, so the
// pointers taken over remain good; the source becomes a null value without a key. Moving from a
// node inside a tree takes no ownership, and the result still depends on that tree's root.
void CPHPData::takeFrom(CPHPData& other) noexcept
{
    key_ = other.key_;
    string_ = other.string_;
    keyLength_ = other.keyLength_;
    length_ = other.length_;
    value_ = other.value_;
    type_ = other.type_;
    owner_ = other.owner_;
    other.owner_ = 0;
    other.type_ = TYPE_NULL;
    other.length_ = 0;
    other.keyLength_ = 0;
    other.key_ = kCPHPDataEmpty;
    other.string_ = kCPHPDataEmpty;
}

CPHPData::~CPHPData()
{
    release();
}

CPHPData::Arena* CPHPData::arena() const
{
    return owner_ ? Arena::ofFirst(key_) : nullptr;
}

// The size matters just on the first call; a node that already owns an arena gets the same one
// back. The key moves into the new arena, since its old bytes may belong to someone else.
CPHPData::Arena* CPHPData::ownArena(std::size_t firstBytes)
{
    if (owner_)
        return arena();
    Arena* arena = Arena::create(firstBytes, key_, keyLength_);
    key_ = arena->first();
    owner_ = 1;
    return arena;
}

// Leaves string_ or children_ and length_ pointing at freed memory, so it must be followed by
// takeFrom or the end of the object, as both callers do.
void CPHPData::release()
{
    if (owner_) {
        Arena::destroy(arena());
        key_ = kCPHPDataEmpty;
        keyLength_ = 0;
    }
    owner_ = 0;
}

// Works recursively, with every pointer ending in the given arena, so the copy does not depend on
// the source or on a borrowed text.
void CPHPData::copyTreeFrom(const CPHPData& other, Arena& arena)
{
    type_ = other.type_;
    value_ = other.value_;
    key_ = arena.copy(other.key_, other.keyLength_);
    keyLength_ = other.keyLength_;
    length_ = other.length_;
    if (type_ == TYPE_STRING) {
        string_ = arena.copy(other.string_, other.length_);
    } else if ((type_ == TYPE_ARRAY || type_ == TYPE_INVALID) && length_ > 0) {
        // A failed root keeps the elements read before the fault.
        CPHPData* children = static_cast<CPHPData*>(arena.allocate(length_ * sizeof(CPHPData)));
        for (uint32_t i = 0; i < length_; ++i) {
            new (children + i) CPHPData();
            children[i].copyTreeFrom(other.children_[i], arena);
        }
        children_ = children;
    } else {
        string_ = kCPHPDataEmpty;
        length_ = 0;
    }
}

const char* CPHPData::parseValue(const char* position)
{
    if (!position)
        return nullptr;
    return parseValue(position, position + std::strlen(position));
}

CPHPData::CPHPData(Borrowed, const char* text, std::size_t size) : CPHPData()
{
    if (!text || size == 0 || !parse(text, size))
        type_ = TYPE_INVALID;
}

// Parsing again into the same node adds to its arena; earlier bytes are freed with the node.
// Failure returns null but does not set TYPE_INVALID, which is left to the constructors.
const char* CPHPData::parseValue(const char* position, const char* end)
{
    if (!position || end < position)
        return nullptr;
    const std::size_t bytes = std::size_t(end - position);
    // The copy of the text, and room for the first nodes; more blocks come as the tree needs them.
    const char* text = ownArena(bytes + std::min<std::size_t>(bytes, 64 * 1024))->copy(position, bytes);
    const char* after = parse(text, bytes);
    // The parse ran on the copy, so its offset is carried over to the caller's text. For i:5;N;
    // the result is position + 4, and what follows the first value is not an error.
    return after ? position + (after - text) : nullptr;
}

const char* CPHPData::parse(const char* text, std::size_t bytes)
{
    // For a borrowed text this creates the arena, which then holds nodes and converted keys but
    // not the text. After parseValue it returns the arena that already holds the copy.
    Parser parser{text, text + bytes, *ownArena(std::min<std::size_t>(bytes, 64 * 1024)), valueLimit(), false, {}};
    parser.open.reserve(64);
    if (!parser.value(*this, 0)) {
        if (parser.overLimit) {
            static const log4cxx::LoggerPtr logger = log4cxx::Logger::getLogger("PHPData");
            LOG4CXX_ERROR(logger, "answer of " << bytes << " bytes holds more than " << valueLimit()
                                               << " values; refused");
        }
        return nullptr;
    }
    return parser.p;
}

void CPHPData::setValueLimit(std::size_t limit)
{
    // A limit of 0 restores the default rather than refusing everything.
    g_valueLimit.store(limit > 0 ? limit : kDefaultValueLimit);
}

std::size_t CPHPData::valueLimit()
{
    return g_valueLimit.load();
}

// A linear search in text order, so the first of several equal keys wins. The pointer returned is
// good for as long as the root keeps its tree.
const CPHPData* CPHPData::find(const char* key, std::size_t length) const
{
    if (type_ != TYPE_ARRAY && type_ != TYPE_INVALID)
        return nullptr;
    for (uint32_t i = 0; i < length_; ++i) {
        const CPHPData& child = children_[i];
        if (child.hasKey(key, length))
            return &child;
    }
    return nullptr;
}

const CPHPData* CPHPData::find(const std::string& key) const
{
    return find(key.data(), key.size());
}

const CPHPData* CPHPData::find(const char* key) const
{
    return find(key, std::strlen(key));
}

// The fallback is for a missing key; a key that is present with a null value gives an empty text.
std::string CPHPData::getString(const std::string& key, const std::string& fallback) const
{
    const CPHPData* child = find(key.data(), key.size());
    return child ? child->toString() : fallback;
}

std::string CPHPData::getString(const char* key, const std::string& fallback) const
{
    const CPHPData* child = find(key, std::strlen(key));
    return child ? child->toString() : fallback;
}

// A missing key and a stored 0 look the same here; use find() to tell them apart.
int32_t CPHPData::getInt(const std::string& key) const
{
    const CPHPData* child = find(key.data(), key.size());
    return child ? child->toInt() : 0;
}

int32_t CPHPData::getInt(const char* key) const
{
    const CPHPData* child = find(key, std::strlen(key));
    return child ? child->toInt() : 0;
}

int32_t CPHPData::toInt() const
{
    switch (type_) {
    case TYPE_INT:
        return value_.i;
    case TYPE_STRING: {
        int32_t v = 0;
        scanLong(string_, string_ + length_, 10, v);
        return v;
    }
    case TYPE_FLOAT:
        return truncToInt32(value_.f);
    case TYPE_BOOL:
        return value_.b ? 1 : 0;
    default:
        return 0;
    }
}

std::string CPHPData::toString() const
{
    switch (type_) {
    case TYPE_ARRAY: {
        std::string out;
        for (uint32_t i = 0; i < length_; ++i) {
            // Tests the text so far and not the index, so empty elements at the front leave no
            // comma: "", "a", "", "b" gives a,,b. Nested arrays are flattened into the same list.
            if (!out.empty())
                out += ',';
            out += children_[i].toString();
        }
        return out;
    }
    case TYPE_INT: {
        char text[16];
        const std::to_chars_result r = std::to_chars(text, text + sizeof(text), value_.i);
        return std::string(text, r.ptr);
    }
    case TYPE_FLOAT:
        return floatText(value_.f);
    case TYPE_STRING:
        return std::string(string_, length_);
    case TYPE_BOOL:
        return value_.b ? "true" : "false";
    default:
        return std::string();
    }
}

void CPHPData::assignTextTo(std::string& out) const
{
    if (type_ == TYPE_STRING)
        out.assign(string_, length_);
    else
        out = toString();
}

// A text is true if it spells "true" in any case or its number is not zero. An array is false even
// when it has elements.
bool CPHPData::toBool() const
{
    switch (type_) {
    case TYPE_INT:
        return value_.i != 0;
    case TYPE_FLOAT:
        return value_.f != 0.0f; // NaN counts as true
    case TYPE_BOOL:
        return value_.b;
    case TYPE_STRING:
        return equalsIgnoreCase(string_, length_, "true") || bytesToDouble(string_, length_) != 0.0;
    default:
        return false;
    }
}

float CPHPData::toFloat() const
{
    switch (type_) {
    case TYPE_INT:
        // A float holds integers exactly up to 16777216; 16777217 comes back as 16777216.
        return float(value_.i);
    case TYPE_FLOAT:
        return value_.f;
    case TYPE_BOOL:
        return value_.b ? 1.0f : 0.0f;
    case TYPE_STRING:
        return narrowToFloat(bytesToDouble(string_, length_));
    default:
        return 0.0f;
    }
}

// A scalar counts as 1, and so does a failed root, whatever number of elements it kept.
unsigned CPHPData::size() const
{
    switch (type_) {
    case TYPE_ARRAY:
        return length_;
    case TYPE_NULL:
        return 0;
    default:
        return 1;
    }
}

// Goes by position, not by integer key. Unlike find(), it gives null for a failed root, whose
// elements are reached through members().
const CPHPData* CPHPData::at(unsigned index) const
{
    if (type_ != TYPE_ARRAY || index >= length_)
        return nullptr;
    return &children_[index];
}

} // namespace utils
