// Fuzz target: the PHP-serialized value parser and every accessor over what it built.
#include <cstddef>
#include <cstdint>
#include <string>

#include "utils/CPHPData.h"

namespace {

void walk(const utils::CPHPData& node, int depth)
{
    (void)node.toString();
    (void)node.toBool();
    (void)node.toFloat();
    (void)node.size();
    (void)node.getInt(node.key());
    if (depth > 8)
        return;
    for (unsigned i = 0; i < node.children().size(); ++i)
        walk(node.children()[i], depth + 1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    utils::CPHPData root(text);
    walk(root, 0);
    (void)root.getString("0", "");
    return 0;
}
