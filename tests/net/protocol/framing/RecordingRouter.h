/*
 * Test doubles and helpers for code that delivers frames, payloads and connection events, possibly
 * from another thread. The recorders copy what they get under their own mutex, and the test reads
 * it back through accessors that take the same mutex. waitUntil lets a test wait for such a
 * delivery, and bytes builds the raw input and the expected values.
 */
#pragma once
// A router that keeps every frame and connection event it is handed.
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "logic/IProcessor.h"
#include "protocol/IPacketRouter.h"

namespace nettest {

class RecordingRouter : public protocol::IPacketRouter
{
public:
    void onReceivePacket(const char* packet, int size, boost::shared_ptr<void>) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        frames.emplace_back(packet, packet + size);
    }
    // The three kinds of event share one counter, so a test can tell how many arrived but not
    // which.
    void onConnectionEvent1(int) override { event(); }
    void onConnectionEvent2(int) override { event(); }
    void onConnectionEvent3(int) override { event(); }

    std::vector<std::vector<char>> copy()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return frames;
    }
    int eventCount()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return events;
    }

    // Hold this when reading the fields directly while deliveries may still arrive. It is not
    // recursive, so copy() and eventCount() must not be called with it held.
    std::mutex mutex;
    std::vector<std::vector<char>> frames;
    int events = 0;

private:
    void event()
    {
        std::lock_guard<std::mutex> lock(mutex);
        ++events;
    }
};

// A processor that keeps every payload it is handed (a null payload as an empty one).
class RecordingProcessor : public logic::IProcessor
{
public:
    void processData(const char* data, int length, boost::shared_ptr<void>) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        payloads.push_back(data ? std::vector<char>(data, data + length) : std::vector<char>());
        nulls += data ? 0 : 1;
    }
    size_t count()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return payloads.size();
    }

    std::mutex mutex;
    std::vector<std::vector<char>> payloads;
    // Tells a null payload from a zero-length one, since both look the same in payloads.
    int nulls = 0;
};

// Polls a condition until it holds or the deadline passes.
template <class Predicate>
bool waitUntil(Predicate done, std::chrono::milliseconds timeout = std::chrono::seconds(5))
{
    // The steady clock keeps the timeout right even if the system time is changed meanwhile.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!done())
    {
        // Reached only after the condition has failed, so it is tested at least once even with a
        // zero timeout, and a condition that holds on a late poll still counts as success.
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// Takes ints so that values such as 0xFF can stand in a braced list, where a signed char would
// reject them as narrowing.
inline std::vector<char> bytes(std::initializer_list<int> values)
{
    std::vector<char> out;
    for (int v : values)
        out.push_back(static_cast<char>(v & 0xFF));
    return out;
}

} // namespace nettest
