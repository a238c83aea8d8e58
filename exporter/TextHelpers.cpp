/*
 * Turns wide game text into narrow bytes, escapes it for JSON, and stores or loads whole files
 * below one output folder. Two pieces of state outlive a call: the locale kept by userLocale,
 * which narrowing depends on, and the set of file names written, which WriteExportFile keeps
 * current and the two functions after it query and clear. Neither is locked, so calls belong on
 * one thread at a time. Failures come back as false or as an empty string, and the caller decides
 * whether to go on.
 */
#include "TextHelpers.h"

#include "ReplaceFile.h"

#include <cerrno>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <cwctype>
#include <filesystem>
#include <iostream>
#include <locale>
#include <set>
#include <vector>

const char* const kExportFolder = "../Tool/HeroBench/";

namespace
{
// Holds names as passed to WriteExportFile, without the folder, so a query has to use the same
// spelling.
std::set<std::string> g_writtenThisRun;

// An unset variable reads as "", because a std::string must not be built or compared from a null
// pointer; unset and empty therefore count as the same setting.
const char* envOrEmpty(const char* name)
{
    const char* value = std::getenv(name);
    return value == nullptr ? "" : value;
}

// The user's default locale. Building one loads the locale files, so it is kept until the
// environment that names it changes.
const std::locale& userLocale()
{
    static const char* const kNames[3] = {"LC_ALL", "LC_CTYPE", "LANG"};
    // "\x01" is no locale name, so the first call finds a mismatch and builds the locale even when
    // none of the variables is set.
    static std::string key[3] = {"\x01", "\x01", "\x01"};
    static std::locale loc;
    // Compared in place: this runs for every text written, and the environment rarely changes.
    bool same = true;
    for (int i = 0; i < 3 && same; ++i)
        same = key[i] == envOrEmpty(kNames[i]);
    if (!same)
    {
        // The keys are stored before the locale is built, so an unknown locale name is remembered
        // too and falls back once, not again for each text.
        for (int i = 0; i < 3; ++i)
            key[i] = envOrEmpty(kNames[i]);
        try
        {
            loc = std::locale("");
        }
        catch (const std::runtime_error&)
        {
            loc = std::locale::classic(); // an unknown locale name in the environment
        }
    }
    return loc;
}
} // namespace

std::string NarrowFromWide(const tstring& text)
{
    if (text.empty())
        return std::string();
    const std::locale& loc = userLocale();
    typedef std::codecvt<wchar_t, char, std::mbstate_t> Facet;
    // The facet belongs to the kept locale, so this reference holds only until userLocale next
    // replaces it. max_length() bounds the bytes per character: with 6, a text of 5 characters
    // gets a 30-byte buffer.
    const Facet& facet = std::use_facet<Facet>(loc);
    // Converted into the result itself, then cut to what was written: one block per text.
    std::string buf(text.size() * static_cast<size_t>(facet.max_length()), '\0');
    std::mbstate_t state{};
    const wchar_t* fromNext = nullptr;
    char* toNext = nullptr;
    const auto result = facet.out(state, text.data(), text.data() + text.size(), fromNext, &buf[0],
                                  &buf[0] + buf.size(), toNext);
    // noconv means the facet wrote nothing to the buffer, so the elements are copied one by one
    // instead.
    if (result == Facet::noconv)
        return std::string(text.begin(), text.end());
    // A partial or failed conversion gives up the whole text; returning the converted front part
    // would look like a complete name.
    if (result != Facet::ok || fromNext != text.data() + text.size())
        return std::string();
    buf.resize(static_cast<size_t>(toNext - &buf[0]));
    return buf;
}

// Null content stores an empty file. A folder that cannot be created is only reported: the write
// is still tried, and its outcome alone decides the result.
bool WriteExportFile(const std::string& name, const char* content)
{
    const std::string path = kExportFolder + name;
    std::error_code ec;
    std::filesystem::create_directories(kExportFolder, ec);
    if (ec)
        std::cerr << "herobench: cannot create folder " << kExportFolder << ": " << ec.message() << "\n";
    // Written beside the old file and renamed over it: a failed write (a full disk) leaves the
    // last export whole instead of half a file.
    if (ReplaceFileContents(path, content == nullptr ? std::string() : std::string(content)) != ReplaceResult::Written)
    {
        std::cerr << "herobench: cannot write " << path << ": " << std::strerror(errno) << "\n";
        // A failed rewrite also withdraws an earlier success under the same name, so the set
        // reflects the latest attempt.
        g_writtenThisRun.erase(name);
        return false;
    }
    g_writtenThisRun.insert(name);
    return true;
}

bool ExportFileWrittenThisRun(const std::string& name) { return g_writtenThisRun.count(name) != 0; }

void ForgetWrittenExportFiles() { g_writtenThisRun.clear(); }

// The content is cleared first: it is empty when the file cannot be opened, but may hold the part
// already read when reading fails midway.
bool ReadExportFile(const std::string& name, std::string& content)
{
    const std::string path = kExportFolder + name;
    content.clear();
    std::FILE* f = std::fopen(path.c_str(), "r");
    if (f == nullptr)
    {
        std::cerr << "herobench: cannot read " << path << ": " << std::strerror(errno) << "\n";
        return false;
    }
    char buf[8192];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        content.append(buf, n);
    // fread returns 0 both at the end and on an error; ferror tells them apart and has to be asked
    // before fclose.
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed)
    {
        std::cerr << "herobench: cannot read " << path << "\n";
        return false;
    }
    return true;
}

// Strips tabs at both ends only, keeping spaces and inner tabs: in "\t\ta\tb\t" first is 2 and
// last is 4, so three characters, "a\tb", remain.
std::string TrimTabs(const std::string& text)
{
    const size_t first = text.find_first_not_of('\t');
    if (first == std::string::npos)
        return std::string();
    const size_t last = text.find_last_not_of('\t');
    return text.substr(first, last - first + 1);
}

void ReplaceAll(std::string& text, const std::string& search, const std::string& replacement)
{
    // An empty search text is found at each position, so the loop below would never end.
    if (search.empty())
        return;
    size_t pos = 0;
    while ((pos = text.find(search, pos)) != std::string::npos)
    {
        text.replace(pos, search.size(), replacement);
        // Going on behind the inserted text keeps it from being searched again: "a" to "aa" turns
        // "aba" into "aabaa" and stops.
        pos += replacement.size();
    }
}

// towlower follows the C library's global locale, not the one userLocale keeps, and maps one
// character to one, so the length stays the same.
tstring LowerCaseText(const tstring& text)
{
    tstring out(text);
    for (wchar_t& c : out)
        c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
    return out;
}

std::string JsonEscapeText(const std::string& text)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text)
    {
        switch (c)
        {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        default:
            if (c < 0x20)
            {
                out += "\\u00";
                out.push_back(hex[c >> 4]);
                out.push_back(hex[c & 0x0F]);
            }
            else
                out.push_back(static_cast<char>(c));
        }
    }
    return out;
}

std::string JsonQuoteText(const std::string& text) { return '"' + JsonEscapeText(text) + '"'; }
