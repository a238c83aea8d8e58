#pragma once
// A parsed PHP-serialized value: one class is both the tree and its nodes.
// Lenient on purpose (terminator bytes are skipped, not checked; floats are 32-bit), but it
// never trusts a count or a length from the text and never reads past its end.
#include <cstddef>
#include <cstdint>
#include <string>

namespace utils {

// Built and read by one thread: the one that handles the response.
// The root owns one arena holding a copy of the text and every node below it: a parse costs a
// few allocations whatever the answer's size, and freeing the tree is freeing the arena. Keys and
// string values point into that copy.
class CPHPData
{
public:
    enum Type {
        TYPE_INVALID = 0,
        TYPE_NULL = 1,
        TYPE_ARRAY = 2,
        TYPE_INT = 3,
        TYPE_STRING = 4,
        TYPE_FLOAT = 5,
        TYPE_BOOL = 6
    };

    // Deeper arrays than this fail the parse.
    static const int kMaxDepth = 64;
    // A parse builds at most this many values; more fail it with an ERROR line. Each value costs
    // about forty bytes beside the copy of the text, so this bounds what one answer can take
    // whatever its size.
    static constexpr std::size_t kDefaultValueLimit = 1000000;
    static void setValueLimit(std::size_t limit);
    static std::size_t valueLimit();

    // The elements of an array node, in the order of the text.
    class Children
    {
    public:
        Children(const CPHPData* first, std::size_t count) : first_(first), count_(count) {}
        const CPHPData* begin() const { return first_; }
        const CPHPData* end() const { return first_ + count_; }
        std::size_t size() const { return count_; }
        // Storage is exact: an announced count reserves nothing.
        std::size_t capacity() const { return count_; }
        bool empty() const { return count_ == 0; }
        const CPHPData& operator[](std::size_t i) const { return first_[i]; }

    private:
        const CPHPData* first_;
        std::size_t count_;
    };

    CPHPData();
    explicit CPHPData(const std::string& text);
    // Parses text where it lies: keys and strings point into it, so it must outlive the tree and
    // every node read from it (a copy of the tree owns its own text). An answer is then held
    // once, not copied for its parse.
    struct Borrowed
    {
    };
    CPHPData(Borrowed, const char* text, std::size_t size);
    // Copies the whole subtree into an arena of its own.
    CPHPData(const CPHPData& other);
    CPHPData& operator=(const CPHPData& other);
    CPHPData(CPHPData&& other) noexcept;
    CPHPData& operator=(CPHPData&& other) noexcept;
    ~CPHPData();

    // Parses one value into this node; returns the position after it, or null on failure.
    // This form reads up to the first NUL byte; the constructor uses the bounded one.
    const char* parseValue(const char* position);
    const char* parseValue(const char* position, const char* end);

    const CPHPData* find(const std::string& key) const;
    std::string getString(const std::string& key, const std::string& fallback) const;
    int32_t getInt(const std::string& key) const;
    // The same for a key written in the code: no text is built to look it up.
    const CPHPData* find(const char* key) const;
    std::string getString(const char* key, const std::string& fallback) const;
    int32_t getInt(const char* key) const;

    std::string toString() const;
    bool toBool() const;
    float toFloat() const;
    int32_t toInt() const;
    unsigned size() const;
    const CPHPData* at(unsigned index) const;

    int type() const { return type_; }
    bool isArray() const { return type_ == TYPE_ARRAY; }
    bool isValid() const { return type_ != TYPE_INVALID; }
    std::string key() const { return std::string(key_, keyLength_); }
    // The key's bytes where they lie, for readers that match many keys without building texts.
    const char* keyData() const { return key_; }
    std::size_t keyLength() const { return keyLength_; }
    // Whether this value's key is these bytes. Keys are a few bytes: compared in place, a call to
    // memcmp would cost more than the bytes.
    bool hasKey(const char* key, std::size_t length) const
    {
        if (keyLength_ != length)
            return false;
        for (std::size_t i = 0; i < length; ++i) {
            if (key_[i] != key[i])
                return false;
        }
        return true;
    }
    Children children() const { return Children(children_, type_ == TYPE_ARRAY ? length_ : 0); }
    // The children find() searches, in order: an array's elements, and a failed root's elements
    // read before the fault.
    Children members() const
    {
        return Children(children_, type_ == TYPE_ARRAY || type_ == TYPE_INVALID ? length_ : 0);
    }
    // Sets `out` to toString()'s text, reusing its storage (a text value costs no temporary).
    void assignTextTo(std::string& out) const;

private:
    class Arena;
    struct Parser;
    friend struct Parser;

    // A node placed in an arena: takes the fields, owns nothing.
    struct Shallow
    {
    };
    CPHPData(Shallow, const CPHPData& other);

    void release();
    void takeFrom(CPHPData& other) noexcept;
    // The arena of a root (null for every other node); a root's key is the arena's first bytes.
    Arena* arena() const;
    Arena* ownArena(std::size_t firstBytes);
    void copyTreeFrom(const CPHPData& other, Arena& arena);
    const CPHPData* find(const char* key, std::size_t length) const;
    const char* parse(const char* text, std::size_t bytes);

    const char* key_;
    // String bytes of a string node, the first child of an array node.
    union {
        const char* string_;
        const CPHPData* children_;
    };
    uint32_t keyLength_;
    // Byte count of a string, child count of an array.
    uint32_t length_;
    union {
        int32_t i;
        float f;
        bool b;
    } value_;
    int16_t type_;
    // Set on a root: it owns the arena that holds its key first. A node is 32 bytes, most of
    // what a parsed answer costs.
    int16_t owner_;
};

} // namespace utils
