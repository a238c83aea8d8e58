#pragma once
// A figure of the match record's texts as a number for the screens: empty text, and any text that
// is not a whole decimal number, read as 0; values beyond 32 bits are clamped. Never throws: the
// texts come from the server.
#include <string>

int matchStatNumber(const std::string& text);
