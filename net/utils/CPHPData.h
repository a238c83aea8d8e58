#pragma once
// A parsed PHP-serialized value: one class is both the tree and its nodes.
// Lenient on purpose (terminator bytes are skipped, not checked; floats are 32-bit), but it
// never trusts a count or a length from the text and never reads past its end.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace utils {

// Built and read by one thread: the one that handles the response.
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
    // about a hundred bytes, so this bounds what one answer can take whatever its size.
    static constexpr std::size_t kDefaultValueLimit = 1000000;
    static void setValueLimit(std::size_t limit);
    static std::size_t valueLimit();

    CPHPData();
    explicit CPHPData(const std::string& text);

    // Parses one value into this node; returns the position after it, or null on failure.
    // This form reads up to the first NUL byte; the constructor uses the bounded one.
    const char* parseValue(const char* position);
    const char* parseValue(const char* position, const char* end);

    const CPHPData* find(const std::string& key) const;
    std::string getString(const std::string& key, const std::string& fallback) const;
    int32_t getInt(const std::string& key) const;

    std::string toString() const;
    bool toBool() const;
    float toFloat() const;
    int32_t toInt() const;
    unsigned size() const;
    const CPHPData* at(unsigned index) const;

    int type() const { return type_; }
    bool isArray() const { return type_ == TYPE_ARRAY; }
    bool isValid() const { return type_ != TYPE_INVALID; }
    const std::string& key() const { return key_; }
    const std::vector<CPHPData>& children() const { return children_; }

private:
    struct Cursor;

    bool parseInto(Cursor& c, int depth);
    bool parseKey(Cursor& c);
    bool parseArray(Cursor& c, int depth);

    int32_t type_;
    union {
        int32_t i;
        float f;
        bool b;
    } value_;
    std::string string_;
    std::string key_;
    std::vector<CPHPData> children_;
};

} // namespace utils
