#pragma once
// The shared chat state as the UI services read it: a counted copy of the pointer, null before the
// logic core made the records (or after it released them).
#include <boost/shared_ptr.hpp>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "DataPool/LogicState.h"

inline boost::shared_ptr<Data::ChatStructure> uiChatState()
{
    return boost::atomic_load(&DataPool::LogicState::chatState_);
}

// A counter as the widgets get it: never below zero, never wrapped.
inline int uiCount(uint32_t count)
{
    return count > uint32_t(INT_MAX) ? INT_MAX : int(count);
}

// The leading decimal number of a text, as the C library's atoi reads it.
inline int32_t leadingNumber(const std::string& text)
{
    return int32_t(std::atoi(text.c_str()));
}
