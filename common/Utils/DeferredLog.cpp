#include "Utils/DeferredLog.h"

#include <atomic>

namespace deferredlog
{
// Not file-local: the network module is a shared library with its own copy of these utilities,
// and one sink must serve both, so the program's definition takes the module's place.
std::atomic<Sink> g_sink{nullptr};

void install(Sink sink)
{
    g_sink.store(sink, std::memory_order_release);
}

bool post(const char* logger, Format format, std::uint32_t a, std::uint32_t b)
{
    const Sink sink = g_sink.load(std::memory_order_acquire);
    return sink && sink(logger, format, a, b);
}
} // namespace deferredlog
