/*
 * Turns a property tree into a line of JSON in two passes: the first refuses values that the
 * output has no place for, the second walks the nodes and appends to one string. The root is
 * passed down as a special case, because it becomes an object even when it is empty.
 */
#include "logic/UserStatsJson.h"

#include <boost/property_tree/ptree.hpp>

#include <stdexcept>

namespace UserStatsData {

namespace {

using boost::property_tree::ptree;

bool isArray(const ptree& node)
{
    for (const ptree::value_type& child : node)
        if (!child.first.empty())
            return false;
    return true;
}

void check(const ptree& node, bool root)
{
    // Below the root, a childless node may hold a value, since that is its string.
    if ((root || !node.empty()) && !node.data().empty())
        throw std::invalid_argument("statistics tree: a value on a node with children");
    for (const ptree::value_type& child : node)
        check(child.second, false);
}

void appendQuoted(std::string& out, const std::string& text)
{
    out += '"';
    appendEscaped(out, text);
    out += '"';
}

void writeNode(std::string& out, const ptree& node, bool root)
{
    if (!root && node.empty()) {
        appendQuoted(out, node.data());
        return;
    }
    // One named key among the children makes the node an object; unnamed ones then get the key "".
    const bool array = !root && isArray(node);
    out += array ? '[' : '{';
    bool first = true;
    for (const ptree::value_type& child : node) {
        if (!first)
            out += ',';
        first = false;
        if (!array) {
            appendQuoted(out, child.first);
            out += ':';
        }
        writeNode(out, child.second, false);
    }
    out += array ? ']' : '}';
}

} // namespace

void appendEscaped(std::string& out, const std::string& text)
{
    static const char kHex[] = "0123456789ABCDEF";
    for (const char c : text) {
        const unsigned char b = static_cast<unsigned char>(c);
        switch (b) {
        case 0x08: out += "\\b"; continue;
        case 0x0C: out += "\\f"; continue;
        case 0x0A: out += "\\n"; continue;
        case 0x0D: out += "\\r"; continue;
        case '/':
        case '"':
        case '\\':
            out += '\\';
            out += c;
            continue;
        default:
            break;
        }
        if (b >= 0x20 && b <= 0x7F) {
            out += c;
        } else {
            out += "\\u00";
            out += kHex[b >> 4];
            out += kHex[b & 0x0F];
        }
    }
}

std::string writeCompactJson(const ptree& tree)
{
    // Must come first: writeNode would silently drop a value on a node with children.
    check(tree, true);
    std::string out;
    writeNode(out, tree, true);
    return out;
}

} // namespace UserStatsData
