#pragma once
// What the dynamic loader leaves behind once a program runs.
#include <cstddef>
#include <functional>
#include <string>

namespace os {

// Gives back the pages of the relocation tables (.rela.dyn and .relr.dyn) of the loaded objects
// `whose` names (the program itself is named ""): the loader reads them once, when it loads the
// object, and nothing reads them again, yet the pages stay resident for the process's life. Only
// whole pages of a read-only segment are given back, so a page shared with a table still in use
// (the lazily bound calls', the symbols') stays, and a later read maps the file's page again.
// Returns the bytes given back.
std::size_t dropRelocationTables(const std::function<bool(const std::string& path)>& whose);

} // namespace os
