#pragma once
// The game client's disconnect reason text and the index the UI shows it by.
#include <string>

namespace process
{

// Exact match against the known reason texts; anything else is "disconnect_unknown" (5).
int disconnectIndexOf(const std::string &reason);

} // namespace process
