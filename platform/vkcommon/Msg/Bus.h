#pragma once
// The message bus: every signal is one global boost::signals2 signal, defined once in VkCommon.
// An area header declares its signals with VK_BUS_SIGNAL; the area's .cpp defines VK_BUS_DEFINE
// before including it, so the header is the only list of names and signatures.
// Area headers must not include each other (a .cpp would define the other area's signals too).
#include <boost/signals2/signal.hpp>
#include <boost/shared_ptr.hpp>
#include <string>

#undef VK_BUS_SIGNAL
#ifdef VK_BUS_DEFINE
#define VK_BUS_SIGNAL(name, ...) boost::signals2::signal<__VA_ARGS__> name
#else
#define VK_BUS_SIGNAL(name, ...) extern boost::signals2::signal<__VA_ARGS__> name
#endif

// The caller-location triple most signals end with: source path, line, function name.
#define VK_LOCATION_ARGS const std::string&, int, const std::string&
#define VK_HERE std::string(__FILE__), __LINE__, std::string(__FUNCTION__)
