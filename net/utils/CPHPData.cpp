#include "utils/CPHPData.h"

#include <algorithm>
#include <atomic>
#include <log4cxx/logger.h>
#include <cstring>

#include "utils/NumberText.h"

namespace utils {

struct CPHPData::Cursor
{
    const char* p;
    const char* end;
    std::size_t valuesLeft;
    // Elements that arrays may still reserve room for, over the whole parse: the most the text
    // can hold, so announced counts cannot add up to more than the text itself could build.
    std::size_t reserveLeft;
    bool overLimit;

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
};

namespace {

std::atomic<std::size_t> g_valueLimit(CPHPData::kDefaultValueLimit);

// The smallest element is a key and a value of two or three bytes each ("N;N;", "i:;").
const std::size_t kMinElementBytes = 4;

// After the letter 's': ":<length>:\"<bytes>" and the two terminator bytes.
template <class Cursor>
bool readStringBody(Cursor& c, std::string& out)
{
    if (!c.take(':') || !c.more())
        return false;
    int32_t length = 0;
    c.p = scanLong(c.p, c.end, 0, length);
    if (!c.take(':') || !c.take('"') || !c.more())
        return false;
    if (length < 0 || std::size_t(length) > std::size_t(c.end - c.p))
        return false;
    out.assign(c.p, std::size_t(length));
    c.p += length;
    c.skip(2);
    return true;
}

bool equalsIgnoreCase(const std::string& s, const char* lower)
{
    std::size_t n = std::strlen(lower);
    if (s.size() != n)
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

} // namespace

CPHPData::CPHPData() : type_(TYPE_NULL)
{
    value_.i = 0;
}

CPHPData::CPHPData(const std::string& text) : type_(TYPE_NULL)
{
    value_.i = 0;
    if (text.empty()) {
        type_ = TYPE_INVALID;
        return;
    }
    if (!parseValue(text.data(), text.data() + text.size()))
        type_ = TYPE_INVALID;
}

const char* CPHPData::parseValue(const char* position)
{
    if (!position)
        return nullptr;
    return parseValue(position, position + std::strlen(position));
}

const char* CPHPData::parseValue(const char* position, const char* end)
{
    if (!position || end < position)
        return nullptr;
    const std::size_t limit = valueLimit();
    Cursor c{position, end, limit, std::min(limit, std::size_t(end - position) / kMinElementBytes), false};
    if (!parseInto(c, 0)) {
        if (c.overLimit) {
            static const log4cxx::LoggerPtr logger = log4cxx::Logger::getLogger("PHPData");
            LOG4CXX_ERROR(logger, "answer of " << (end - position) << " bytes holds more than " << valueLimit()
                                               << " values; refused");
        }
        return nullptr;
    }
    return c.p;
}

void CPHPData::setValueLimit(std::size_t limit)
{
    g_valueLimit.store(limit > 0 ? limit : kDefaultValueLimit);
}

std::size_t CPHPData::valueLimit()
{
    return g_valueLimit.load();
}

bool CPHPData::parseInto(Cursor& c, int depth)
{
    if (!c.more())
        return false;
    const char letter = *c.p++;
    switch (letter) {
    case 'N':
        if (!c.take(';'))
            return false;
        type_ = TYPE_NULL;
        return true;
    case 'b':
    case 'i': {
        if (!c.take(':') || !c.more())
            return false;
        int32_t v = 0;
        c.p = scanLong(c.p, c.end, 10, v);
        c.skip(1);
        if (letter == 'i') {
            type_ = TYPE_INT;
            value_.i = v;
        } else {
            type_ = TYPE_BOOL;
            value_.b = v != 0;
        }
        return true;
    }
    case 'd': {
        if (!c.take(':') || !c.more())
            return false;
        double v = 0.0;
        c.p = scanDouble(c.p, c.end, v);
        c.skip(1);
        type_ = TYPE_FLOAT;
        value_.f = narrowToFloat(v);
        return true;
    }
    case 's':
        if (!readStringBody(c, string_))
            return false;
        type_ = TYPE_STRING;
        return true;
    case 'a':
        return parseArray(c, depth);
    default:
        return false;
    }
}

bool CPHPData::parseArray(Cursor& c, int depth)
{
    if (!c.take(':') || !c.more())
        return false;
    int32_t count = 0;
    c.p = scanLong(c.p, c.end, 10, count);
    if (!c.take(':') || !c.take('{') || !c.more())
        return false;
    type_ = TYPE_ARRAY;
    if (count < 0 || depth >= kMaxDepth)
        return false;
    // Reserve only what the remaining bytes could hold and what no enclosing array has reserved
    // already; a huge announced count, nested or not, costs nothing.
    const std::size_t room = std::min({std::size_t(count), std::size_t(c.end - c.p) / kMinElementBytes, c.reserveLeft});
    children_.reserve(room);
    c.reserveLeft -= room;
    for (int32_t n = 0; n < count; ++n) {
        if (c.valuesLeft == 0) {
            c.overLimit = true;
            return false;
        }
        --c.valuesLeft;
        if (children_.size() == children_.capacity()) {
            // Beyond what was reserved, room grows only as far as the rest of the text can fill.
            const std::size_t fit = std::size_t(c.end - c.p) / kMinElementBytes;
            if (fit == 0)
                return false;
            children_.reserve(children_.size() + std::min(std::max<std::size_t>(children_.size(), 4), fit));
        }
        children_.emplace_back();
        CPHPData& child = children_.back();
        if (!child.parseKey(c) || !child.parseInto(c, depth + 1))
            return false;
    }
    return c.take('}');
}

bool CPHPData::parseKey(Cursor& c)
{
    if (!c.more())
        return false;
    switch (*c.p) {
    case 's':
        // The common case, read straight into the key.
        ++c.p;
        return readStringBody(c, key_);
    case 'N':
    case 'i':
    case 'd':
    case 'b':
        break;
    default:
        return false;
    }
    if (!parseInto(c, kMaxDepth))
        return false;
    key_ = toString();
    type_ = TYPE_NULL;
    value_.i = 0;
    return true;
}

const CPHPData* CPHPData::find(const std::string& key) const
{
    for (const CPHPData& child : children_) {
        if (child.key_ == key)
            return &child;
    }
    return nullptr;
}

std::string CPHPData::getString(const std::string& key, const std::string& fallback) const
{
    const CPHPData* child = find(key);
    return child ? child->toString() : fallback;
}

int32_t CPHPData::getInt(const std::string& key) const
{
    const CPHPData* child = find(key);
    return child ? child->toInt() : 0;
}

int32_t CPHPData::toInt() const
{
    switch (type_) {
    case TYPE_INT:
        return value_.i;
    case TYPE_STRING:
        return textToInt(string_);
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
        for (const CPHPData& child : children_) {
            if (!out.empty())
                out += ',';
            out += child.toString();
        }
        return out;
    }
    case TYPE_INT:
        return std::to_string(value_.i);
    case TYPE_FLOAT:
        return floatText(value_.f);
    case TYPE_STRING:
        return string_;
    case TYPE_BOOL:
        return value_.b ? "true" : "false";
    default:
        return std::string();
    }
}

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
        return equalsIgnoreCase(string_, "true") || textToDouble(string_) != 0.0;
    default:
        return false;
    }
}

float CPHPData::toFloat() const
{
    switch (type_) {
    case TYPE_INT:
        return float(value_.i);
    case TYPE_FLOAT:
        return value_.f;
    case TYPE_BOOL:
        return value_.b ? 1.0f : 0.0f;
    case TYPE_STRING:
        return narrowToFloat(textToDouble(string_));
    default:
        return 0.0f;
    }
}

unsigned CPHPData::size() const
{
    switch (type_) {
    case TYPE_ARRAY:
        return unsigned(children_.size());
    case TYPE_NULL:
        return 0;
    default:
        return 1;
    }
}

const CPHPData* CPHPData::at(unsigned index) const
{
    if (type_ != TYPE_ARRAY || index >= children_.size())
        return nullptr;
    return &children_[index];
}

} // namespace utils
