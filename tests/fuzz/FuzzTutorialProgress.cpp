// Fuzz target: the tutorial progress file's reader, then a write of whatever it read.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "UI/Tut/TutorialProgress.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    TutorialProgressMap map;
    if (!TutProgress::readArchive(text, map)) {
        if (!map.empty())
            std::abort();
        return 0;
    }
    // What was read writes and reads back to the same map.
    std::ostringstream out;
    TutProgress::writeArchive(out, map);
    TutorialProgressMap again;
    if (!TutProgress::readArchive(out.str(), again) || again.size() != map.size())
        std::abort();
    for (const auto& kv : map) {
        const auto it = again.find(kv.first);
        if (it == again.end() || it->second.page != kv.second.page || it->second.assessment != kv.second.assessment)
            std::abort();
    }
    return 0;
}
