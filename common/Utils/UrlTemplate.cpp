/*
 * Walks a printf-like template once, copying literal text and formatting the next value at each
 * conversion. The kind of each value is checked before snprintf sees it, and the text grows in a
 * local string, so out changes only on success.
 */
#include "Utils/UrlTemplate.h"

#include "Utils/UrlEncode.h"

#include <cstdio>

namespace connection {

bool fillUrlTemplate(const std::string& format, const std::vector<UrlValue>& values, std::string& out)
{
    std::string result;
    size_t next = 0;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') {
            result += format[i];
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '%') {
            result += '%';
            ++i;
            continue;
        }
        // %[flags][width][.precision][length]conversion
        size_t j = i + 1;
        std::string spec = "%";
        while (j < format.size() && std::string("-+ 0#").find(format[j]) != std::string::npos)
            spec += format[j++];
        int digits = 0;
        // A fourth digit is left unread, becomes the conversion character below and is refused.
        // With width and precision at most 999, a formatted number fits the buffer.
        while (j < format.size() && format[j] >= '0' && format[j] <= '9' && ++digits <= 3)
            spec += format[j++];
        if (j < format.size() && format[j] == '.') {
            spec += format[j++];
            digits = 0;
            while (j < format.size() && format[j] >= '0' && format[j] <= '9' && ++digits <= 3)
                spec += format[j++];
        }
        while (j < format.size() && (format[j] == 'l' || format[j] == 'h' || format[j] == 'z'))
            ++j; // the value's own width is used below
        if (j >= format.size() || next >= values.size())
            return false;
        const char conv = format[j];
        const UrlValue& value = values[next++];
        char buffer[1100]; // widths are at most three digits
        if (conv == 's') {
            if (value.kind != UrlValue::Text)
                return false;
            // Flags, width and precision are parsed but have no effect on text.
            result += urlEncode(value.text);
        } else if (conv == 'd' || conv == 'i') {
            if (value.kind == UrlValue::Text)
                return false;
            // The number is a long long, so the template's own length letters are replaced by
            // "ll": "%05ld" with 42 runs as "%05lld" and gives "00042".
            std::snprintf(buffer, sizeof buffer, (spec + "lld").c_str(), value.number);
            result += buffer;
        } else if (conv == 'u' || conv == 'x' || conv == 'X') {
            if (value.kind == UrlValue::Text)
                return false;
            std::snprintf(buffer, sizeof buffer, (spec + "ll" + conv).c_str(),
                          static_cast<unsigned long long>(value.number));
            result += buffer;
        } else {
            return false;
        }
        // Checked after each conversion to stop growth early; literal text after the last one is
        // covered by the check below the loop.
        if (result.size() > kMaxUrlLength)
            return false;
        i = j;
    }
    // Values left over mean that the template has too few conversions.
    if (next != values.size() || result.size() > kMaxUrlLength)
        return false;
    out = result;
    return true;
}

} // namespace connection
