#pragma once
// Word filter for text typed by players: forbidden words are found and masked with '*'.
// The word list is textfilter.txt in the configuration folder (UTF-8, one word per line) plus the
// "words" setting of common.ini (separated by '|').
#include "SingletonT.h"

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace config {

// A word list is some hundred KB; one larger than this is refused instead of read into memory.
const std::size_t kMaxWordListSize = 16u << 20;

// Built once when the singleton is made; the filter calls only read it, so any thread may call them.
class TextFilter
{
public:
    TextFilter();
    ~TextFilter();

    // Replaces every forbidden word in text[0, length) by '*' characters, in place; the length is kept.
    void filterText(wchar_t* text, int length) const;
    void filterText(std::wstring& text) const;
    // Finds the first forbidden word at or after start (from 0 when start is outside 0..length); on a hit
    // sets start and count (in characters) and returns true.
    bool findNext(const wchar_t* text, int length, int& start, int& count) const;

    // Replaces the word list (tests, reload).
    void setWords(const std::vector<std::wstring>& words);
    size_t wordCount() const { return wordCount_; }

private:
    struct Node;
    // Length of the longest word starting at text[pos], 0 when none.
    int matchAt(const wchar_t* text, int length, int pos) const;

    std::unique_ptr<Node> root_;
    size_t wordCount_ = 0;
};

} // namespace config
