/*
 * Builds, prints and frees a tree of heap-allocated JSON nodes. Containers get a child array when
 * created, and a null array is what marks a leaf for the rest of the code. Pushing a node hands it
 * to its parent, so deleting the root frees the whole tree. Printing recurses through the nodes
 * and appends to one shared string, which is then copied into a buffer for the caller to release.
 */
#include "JsonNode.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace
{
JsonNode newNode(uint8_t type, const char* name, std::string value)
{
    JsonNode node = new JsonNodeData;
    node->type = type;
    node->name = name == nullptr ? "" : name;
    node->value = std::move(value);
    if (type == JSON_ARRAY || type == JSON_OBJECT)
        node->children = new JsonChildArray;
    return node;
}
} // namespace

JsonNode JsonNodeNewString(const char* name, const char* value)
{
    return newNode(JSON_TEXT, name, value == nullptr ? "" : value);
}

JsonNode JsonNodeNewInt(const char* name, int32_t value) { return newNode(JSON_NUMBER, name, std::to_string(value)); }

JsonNode JsonNodeNewFloat(const char* name, double value) { return newNode(JSON_NUMBER, name, JsonFormatNumber(value)); }

JsonNode JsonNodeNew(uint8_t type) { return newNode(type, nullptr, ""); }

void JsonNodeSetName(JsonNode node, const char* name)
{
    if (node != nullptr)
        node->name = name == nullptr ? "" : name;
}

// Takes ownership of child only if it is stored. With a null or leaf parent the call does nothing
// and the child stays the caller's to delete. A node must be pushed only once, or JsonNodeDelete
// would free it twice.
void JsonNodePushBack(JsonNode parent, JsonNode child)
{
    if (parent == nullptr || child == nullptr || parent->children == nullptr)
        return;
    JsonChildArray& arr = *parent->children;
    if (arr.count == arr.capacity)
    {
        const uint32_t capacity = arr.capacity == 0 ? 8 : arr.capacity * 2;
        JsonNode* items = new JsonNode[capacity];
        // A byte copy is enough because the slots are plain pointers. The first growth has no old
        // array to copy from.
        if (arr.count != 0)
            std::memcpy(items, arr.items, arr.count * sizeof(JsonNode));
        delete[] arr.items;
        arr.items = items;
        arr.capacity = capacity;
    }
    arr.items[arr.count++] = child;
}

// The root's own name is not printed, since it is written as if outside an object.
char* JsonNodeWriteFormatted(JsonNode node)
{
    std::string text;
    if (node != nullptr && node->children != nullptr)
        node->Write(text, 0, false);
    char* out = new char[text.size() + 1];
    std::memcpy(out, text.c_str(), text.size() + 1);
    return out;
}

void JsonFreeText(char* text) { delete[] text; }

void JsonNodeDelete(JsonNode node)
{
    if (node == nullptr)
        return;
    if (node->children != nullptr)
    {
        for (uint32_t i = 0; i < node->children->count; ++i)
            JsonNodeDelete(node->children->items[i]);
        delete[] node->children->items;
        delete node->children;
    }
    delete node;
}

std::string JsonFormatNumber(double value)
{
    // Whole numbers (within 0.00001) are written without a fraction. The truncation is only done
    // where the value fits a 64-bit integer, so no input is undefined behaviour.
    if (std::isfinite(value) && value > -9.0e18 && value < 9.0e18)
    {
        const int64_t whole = static_cast<int64_t>(value);
        const double rest = value - static_cast<double>(whole);
        if (rest > -0.00001 && rest < 0.00001)
            return std::to_string(whole);
    }
    char buf[64];
    std::snprintf(buf, sizeof buf, "%Lf", static_cast<long double>(value));
    std::string text(buf);
    const size_t dot = text.find('.');
    if (dot != std::string::npos)
    {
        // If only zeros follow the dot, the dot goes too; otherwise the text ends at the last
        // non-zero digit, so "1.500000" becomes "1.5".
        const size_t last = text.find_last_not_of('0');
        text.resize(last == dot ? dot : last + 1);
    }
    return text;
}

namespace
{
// Appends the escaped name to out (the writer appends in place: no text per member).
void appendEscapedName(std::string& out, const std::string& name)
{
    static const char hex[] = "0123456789ABCDEF";
    // Member names are nearly always plain: those go in whole.
    bool plain = true;
    // This test must reject each byte that the switch below escapes. The unsigned type matters in
    // both loops: a negative char would give a negative index into hex.
    for (unsigned char c : name)
        if (c < 0x20 || c > 0x7E || c == '"' || c == '/' || c == '\\')
        {
            plain = false;
            break;
        }
    if (plain)
    {
        out += name;
        return;
    }
    for (unsigned char c : name)
    {
        switch (c)
        {
        case 0x08: out += "\\b"; break;
        case 0x09: out += "\\t"; break;
        case 0x0A: out += "\\n"; break;
        case 0x0C: out += "\\f"; break;
        case 0x0D: out += "\\r"; break;
        case 0x22: out += "\\\""; break;
        case 0x2F: out += "\\/"; break;
        case 0x5C: out += "\\\\"; break;
        default:
            if (c < 0x20 || c > 0x7E)
            {
                out += "\\u00";
                out.push_back(hex[c >> 4]);
                out.push_back(hex[c & 0x0F]);
            }
            else
                out.push_back(static_cast<char>(c));
        }
    }
}
} // namespace

std::string JsonEscapeName(const std::string& name)
{
    std::string out;
    out.reserve(name.size() + 2);
    appendEscapedName(out, name);
    return out;
}

std::string JsonIndent(uint32_t depth) { return std::string(depth, '\t'); }

// Starts in the middle of a line: the parent has already written the line break and the indent.
// depth is the tab count of that line, used again for the closing bracket, and children go one tab
// deeper. An empty container stays on one line as {} or []. Names of array elements are not
// written.
void JsonNodeData::Write(std::string& out, uint32_t depth, bool inObject) const
{
    if (inObject)
    {
        out += '"';
        appendEscapedName(out, name);
        out += "\" : ";
    }
    if (children == nullptr)
    {
        out += value;
        return;
    }
    const bool isObject = type == JSON_OBJECT;
    out += isObject ? '{' : '[';
    if (children->count != 0)
    {
        for (uint32_t i = 0; i < children->count; ++i)
        {
            out += '\n';
            out.append(depth + 1, '\t');
            children->items[i]->Write(out, depth + 1, isObject);
            if (i + 1 < children->count)
                out += ',';
        }
        out += '\n';
        out.append(depth, '\t');
    }
    out += isObject ? '}' : ']';
}
