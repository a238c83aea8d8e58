#pragma once
// Form-style URL encoding of one value: unreserved bytes stay, space is '+', the rest %XX.
#include <string>

std::string urlEncode(const std::string& text);
