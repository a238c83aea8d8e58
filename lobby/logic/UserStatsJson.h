#pragma once
// The compact JSON text of a statistics record tree. The statistics server reads every byte of
// it, so the escapes are our own: each byte outside plain printable ASCII becomes \u00XX on its
// own (a UTF-8 character gives one escape per byte), and the slash is escaped too.
#include <boost/property_tree/ptree_fwd.hpp>

#include <string>

namespace UserStatsData {

// Appends text to out as the inside of a JSON string.
void appendEscaped(std::string& out, const std::string& text);

// One line, no white space outside strings: the root as an object, a childless node as a
// string, a node whose children all have empty keys as an array, any other node as an object.
// Throws std::invalid_argument for a tree with a value on the root or on a node with children.
std::string writeCompactJson(const boost::property_tree::ptree& tree);

} // namespace UserStatsData
