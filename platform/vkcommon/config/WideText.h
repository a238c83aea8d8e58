#pragma once
// UTF-8 <-> wide (UTF-32 here) for the configuration's wide getters. Invalid bytes become U+FFFD.
#include <string>

namespace config {

std::wstring widen(const std::string& utf8);
std::string narrow(const std::wstring& wide);

} // namespace config
