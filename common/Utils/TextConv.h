#pragma once
// Conversions between the UTF-8 text carried on the bus and the wide text of paths,
// command lines and the text filter. wchar_t is UTF-32 on this platform.
// All functions keep no state and may be called from any thread.

#include <cstddef>
#include <string>

// Writes a zero byte where an incomplete last UTF-8 sequence begins. The string's
// length is not changed; readers that stop at the first zero no longer see the cut
// character.
void trimUtf8Tail(std::string& text);

// UTF-8 to UTF-32. A cut last character is dropped, the result ends at the first zero
// byte, and every malformed sequence becomes U+FFFD. Never fails.
std::wstring utf8ToWide(const std::string& utf8);

// utf8ToWide for a wide log record: U+FFFF, which log4cxx's wide decoder takes for its own
// error mark and then steps past the end of the text on, becomes U+FFFD.
std::wstring utf8ToWideForLog(const std::string& utf8);

// UTF-32 to UTF-8, up to the first zero character. A high/low surrogate pair (text that
// came in as UTF-16 units) is joined into one character; a lone surrogate or a value
// beyond U+10FFFF becomes U+FFFD. Never fails.
std::string wideToUtf8(const std::wstring& wide);

// Drops the last whole UTF-8 character of text in place and returns the new length in
// bytes. An empty text stays empty (0). A malformed tail loses one byte per call, so a
// loop that shortens a text always ends.
int removeLastCharacter(std::string& text);

// Cuts text to at most maxBytes, dropping a character the cut would split: a text from the wire
// keeps only whole characters (a malformed tail may lose a byte more).
void cutUtf8(std::string& text, std::size_t maxBytes);
