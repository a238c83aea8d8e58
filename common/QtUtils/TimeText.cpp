/*
 * Turns decimal seconds into local time, with one checked conversion behind the formatted text
 * too.
 */
#include "QtUtils/TimeText.h"

#include "Utils/DecimalText.h"

#include <QDateTime>

#include <cstdint>
#include <limits>

bool localTimeFromSeconds(const std::string& seconds, QDateTime& time)
{
    int64_t secs = 0;
    if (!parseDecimalInt64(seconds, secs))
        return false;
    // Checked before multiplying, since signed overflow is undefined: 9223372036854775 seconds
    // still fit as milliseconds, one more does not.
    if (secs > std::numeric_limits<int64_t>::max() / 1000 || secs < std::numeric_limits<int64_t>::min() / 1000)
        return false;
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(secs * 1000);
    if (!local.isValid())
        return false;
    time = local;
    return true;
}

std::string formatUnixTime(const std::string& seconds, const QString& format)
{
    QDateTime time;
    if (!localTimeFromSeconds(seconds, time))
        return std::string();
    return time.toString(format).toStdString();
}
