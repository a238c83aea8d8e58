#pragma once
// Reading a whole file safely; below VkCommon, so the settings files use it too.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

enum class ReadResult
{
    Read,
    Missing,
    Unreadable, // errno tells why
    NotAFile,   // a folder, a pipe or a device at the name
    TooLarge    // over the limit, or grew past it while read
};

// Reads the regular file at path (UTF-8) whole into text, at most maxBytes; text keeps room for one
// byte more (a parser's closing zero). Only a regular file is read: a pipe at the name is refused at
// once instead of waited on, and a device (an endless one too) is not read. text is empty unless Read.
ReadResult ReadWholeFile(const std::string& path, std::size_t maxBytes, std::vector<char>& text);
// The same into one block of new[] (freed with delete[]) holding a zero after the last byte: a
// texture or a sound is read straight into the buffer its user keeps, never copied.
ReadResult ReadWholeFile(const std::string& path, std::size_t maxBytes, std::unique_ptr<unsigned char[]>& block,
                         std::size_t& size);

// Why a read failed, for a message: "missing", "larger than N bytes", "not a file", or errno's text.
std::string ReadProblem(ReadResult result, std::size_t maxBytes);
