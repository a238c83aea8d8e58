#pragma once
// The clock text the chats put beside a line: local time of day as "HH:MM".
#include <ctime>
#include <string>

// The local time of day of that moment as "HH:MM".
std::string clockText(std::time_t when);
// The same for now.
std::string getCurrentTimeText();
