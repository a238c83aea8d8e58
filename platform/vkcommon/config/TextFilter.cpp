/*
 * Finds and masks listed words by walking a tree of characters. The constructor gathers words from
 * textfilter.txt and common.ini, and setWords builds the tree from them. Both filterText and
 * findNext try matchAt at one position after another. Word boundaries play no part: a listed "art"
 * is also found inside "party".
 */
#include "config/TextFilter.h"

#include "config/ConfigDir.h"
#include "config/IniFile.h"
#include "config/WideText.h"

#include "ReadFile.h"

#include <log4cxx/logger.h>

#include <map>
#include <sstream>

namespace config {

// One character position in the tree; words with the same beginning share nodes, and each node
// owns those after it. Keys are folded characters, so lookups must fold too.
struct TextFilter::Node
{
    std::map<wchar_t, std::unique_ptr<Node> > next;
    bool wordEnd = false;
};

namespace {

// ASCII letters match either case; other scripts are compared as they are.
wchar_t fold(wchar_t c)
{
    return (c >= L'A' && c <= L'Z') ? static_cast<wchar_t>(c - L'A' + L'a') : c;
}

std::wstring trimmed(const std::wstring& text)
{
    const std::wstring blanks = L" \t\r\n";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::wstring::npos)
        return std::wstring();
    // In "  foo \r" the first kept index is 2 and the last 4, giving 3 characters; blanks inside
    // the text stay.
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

} // namespace

TextFilter::TextFilter() : root_(new Node())
{
    std::vector<std::wstring> words;
    const std::string file = configFile("textfilter.txt");
    std::vector<char> text;
    const ReadResult read = ReadWholeFile(file, kMaxWordListSize, text);
    // A missing list is normal and not logged; after other failures the words of common.ini still
    // apply.
    if (read != ReadResult::Read && read != ReadResult::Missing)
        LOG4CXX_ERROR(log4cxx::Logger::getLogger("config"), "word list " << file << " cannot be read ("
                                                                          << ReadProblem(read, kMaxWordListSize)
                                                                          << "); filtering only the words of common.ini");
    std::istringstream list(configText(text));
    std::string line;
    while (std::getline(list, line))
        words.push_back(widen(line));
    IniFile ini(configFile("common.ini"));
    ini.load();
    std::istringstream extra(ini.getString("filter.words", ""));
    while (std::getline(extra, line, '|'))
        words.push_back(widen(line));
    setWords(words);
}

// Defined here because unique_ptr needs the complete Node to delete it, and the header only
// declares that type.
TextFilter::~TextFilter() {}

void TextFilter::setWords(const std::vector<std::wstring>& words)
{
    // Frees the nodes a running matchAt may be standing on, so no filter call may overlap with
    // this.
    root_.reset(new Node());
    wordCount_ = 0;
    for (const std::wstring& raw : words) {
        const std::wstring word = trimmed(raw);
        if (word.empty() || word[0] == L'#')
            continue;
        Node* node = root_.get();
        for (wchar_t c : word) {
            std::unique_ptr<Node>& child = node->next[fold(c)];
            if (!child)
                child.reset(new Node());
            node = child.get();
        }
        // "Bad" and "bad" end at the same node, so duplicates count once.
        if (!node->wordEnd) {
            node->wordEnd = true;
            ++wordCount_;
        }
    }
}

int TextFilter::matchAt(const wchar_t* text, int length, int pos) const
{
    const Node* node = root_.get();
    int longest = 0;
    for (int i = pos; i < length; ++i) {
        std::map<wchar_t, std::unique_ptr<Node> >::const_iterator it = node->next.find(fold(text[i]));
        if (it == node->next.end())
            break;
        node = it->second.get();
        // Goes on after a hit to prefer the longer word: with "ab" and "abcd" listed, "abcx" gives
        // 2, as the walk breaks off at x.
        if (node->wordEnd)
            longest = i - pos + 1;
    }
    return longest;
}

void TextFilter::filterText(wchar_t* text, int length) const
{
    if (!text || length <= 0)
        return;
    int i = 0;
    while (i < length) {
        const int n = matchAt(text, length, i);
        if (n > 0) {
            for (int k = 0; k < n; ++k)
                text[i + k] = L'*';
            // Resumes behind the masked word: with "ab" and "bc" listed, "abc" becomes "**c".
            i += n;
        } else {
            ++i;
        }
    }
}

void TextFilter::filterText(std::wstring& text) const
{
    if (!text.empty())
        filterText(&text[0], static_cast<int>(text.size()));
}

// To get the next hit, pass start + count as the new start; on false both stay unchanged.
bool TextFilter::findNext(const wchar_t* text, int length, int& start, int& count) const
{
    if (!text || length <= 0)
        return false;
    // A start outside 0..length (an unset out argument) searches the whole text.
    for (int i = (start >= 0 && start <= length) ? start : 0; i < length; ++i) {
        const int n = matchAt(text, length, i);
        if (n > 0) {
            start = i;
            count = n;
            return true;
        }
    }
    return false;
}

} // namespace config
