#pragma once
// The lock of a shared record that can still be copied: a copy gets a mutex of its own.
#include <mutex>

namespace Data {

template <class Mutex = std::mutex>
struct RecordMutex
{
    RecordMutex() = default;
    RecordMutex(const RecordMutex&) {}
    RecordMutex& operator=(const RecordMutex&) { return *this; }
    Mutex mutex;
};

} // namespace Data
