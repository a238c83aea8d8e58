#pragma once
// Builds PHP-serialized texts for fixtures, so a test reads like the answer it stands for.
#include <initializer_list>
#include <string>
#include <utility>

namespace phptext {

inline std::string S(const std::string& v)
{
    return "s:" + std::to_string(v.size()) + ":\"" + v + "\";";
}

inline std::string I(long v)
{
    return "i:" + std::to_string(v) + ";";
}

inline std::string B(bool v)
{
    return v ? "b:1;" : "b:0;";
}

inline std::string D(const std::string& v)
{
    return "d:" + v + ";";
}

inline std::string N()
{
    return "N;";
}

// An array keyed by texts; keys that are all digits become integer keys, as PHP writes them.
inline std::string A(std::initializer_list<std::pair<std::string, std::string>> items)
{
    std::string out = "a:" + std::to_string(items.size()) + ":{";
    for (const auto& kv : items) {
        const std::string& k = kv.first;
        const bool numeric = !k.empty() && k.find_first_not_of("0123456789") == std::string::npos && k.size() < 10;
        out += numeric ? "i:" + k + ";" : S(k);
        out += kv.second;
    }
    return out + "}";
}

// A list keyed 0, 1, 2...
inline std::string L(std::initializer_list<std::string> values)
{
    std::string out = "a:" + std::to_string(values.size()) + ":{";
    int i = 0;
    for (const std::string& v : values)
        out += "i:" + std::to_string(i++) + ";" + v;
    return out + "}";
}

} // namespace phptext
