#pragma once
// Fills a master-server URL template. Bounded: the template's conversions must match the values
// given in number and kind, text values are URL-encoded, and the result has a length limit.
#include <cstdint>
#include <string>
#include <vector>

namespace connection {

struct UrlValue
{
    enum Kind { Text, Signed, Unsigned };
    Kind kind;
    std::string text;
    long long number;

    // A text value is a C string to the template, so it ends at its first NUL (a token keeps the
    // zero bytes that pad its last cipher block).
    UrlValue(const std::string& t) : kind(Text), text(t.c_str()), number(0) {}
    UrlValue(const char* t) : kind(Text), text(t ? t : ""), number(0) {}
    UrlValue(int n) : kind(Signed), number(n) {}
    UrlValue(unsigned long n) : kind(Unsigned), number(static_cast<long long>(n)) {}
    UrlValue(unsigned int n) : kind(Unsigned), number(n) {}
};

// The longest filled URL accepted.
const size_t kMaxUrlLength = 10239;

// False (out untouched) when a conversion is unknown, the values do not match the conversions,
// or the result would be longer than kMaxUrlLength.
bool fillUrlTemplate(const std::string& format, const std::vector<UrlValue>& values, std::string& out);

} // namespace connection
