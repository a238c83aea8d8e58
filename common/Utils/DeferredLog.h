#pragma once
// A log line of a hot path that is built on the log's writer thread: the caller hands over two
// numbers and a function that writes the text from them, and the writer makes the line with the
// caller's time and thread. Set up by the program's logging; without it nothing is taken and the
// caller logs the ordinary way.
#include <atomic>
#include <cstddef>
#include <cstdint>

namespace deferredlog
{
// Writes the line's text from a and b into out (at most capacity bytes) and returns its length.
// Runs on the writer thread.
using Format = std::size_t (*)(char* out, std::size_t capacity, std::uint32_t a, std::uint32_t b);

// Takes an INFO line of the named logger (a string that lives as long as the program) for the
// writer; false when nothing takes such lines.
using Sink = bool (*)(const char* logger, Format format, std::uint32_t a, std::uint32_t b);

void install(Sink sink);

// Not file-local: the network module is a shared library with its own copy of these utilities,
// and one sink must serve both, so the program's definition takes the module's place.
extern std::atomic<Sink> g_sink;

// The caller has checked that the logger's INFO lines are on; the line goes to the log file only.
// Inline: a logged frame of the chat reader pays one call into the log, not two.
inline bool post(const char* logger, Format format, std::uint32_t a, std::uint32_t b)
{
    const Sink sink = g_sink.load(std::memory_order_acquire);
    return sink && sink(logger, format, a, b);
}
} // namespace deferredlog
