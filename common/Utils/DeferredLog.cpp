/*
 * Stores the sink; the release pairs with the acquire in post().
 */
#include "Utils/DeferredLog.h"

#include <atomic>

namespace deferredlog
{
std::atomic<Sink> g_sink{nullptr};

void install(Sink sink)
{
    g_sink.store(sink, std::memory_order_release);
}
} // namespace deferredlog
