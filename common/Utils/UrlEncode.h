#pragma once
// Form-style URL encoding of one value: unreserved bytes stay, space is '+', the rest %XX.
#include <string>

std::string urlEncode(const std::string& text);
// Percent-decodes bytes: "%" and two hex digits (either case) become one byte; a "%" without two
// hex digits after it stays as it is.
std::string urlDecode(const std::string& text);
