#pragma once
// Time texts: seconds since 1970 (a whole decimal number with an optional sign) in local time
// with a QDateTime format. Any other text gives an empty result.
#include <QString>

#include <string>

class QDateTime;

std::string formatUnixTime(const std::string& seconds, const QString& format);
// The local date and time of such a text; false (time untouched) for any other text.
bool localTimeFromSeconds(const std::string& seconds, QDateTime& time);
