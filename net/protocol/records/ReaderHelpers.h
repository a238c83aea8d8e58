#pragma once
// Small lookups shared by the response readers.
#include <string>

#include "utils/CPHPData.h"

namespace Util {

// Absent key: false; else the child's boolean reading.
inline bool boolByKey(const utils::CPHPData& node, const std::string& key)
{
    const utils::CPHPData* child = node.find(key);
    return child && child->toBool();
}

// Absent key: 0.0; else the child's float reading.
inline float floatByKey(const utils::CPHPData& node, const std::string& key)
{
    const utils::CPHPData* child = node.find(key);
    return child ? child->toFloat() : 0.0f;
}

} // namespace Util
