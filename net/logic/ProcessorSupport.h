#pragma once
// What every routed processor shares: its one instance, its registration on a router while the
// module loads, and log records that carry the processor's own source path and function.
#include "utils/LogText.h"

#include <log4cxx/logger.h>

#include <cstring>
#include <string>

namespace logic {

// The one instance of a processor class, made on first use and kept until the module unloads.
template <class P>
P& processorInstance()
{
    static P instance;
    return instance;
}

// The payload as text: the bytes up to the first NUL, never beyond the payload's length.
inline std::string payloadText(const char* data, int length)
{
    if (!data || length <= 0)
        return std::string();
    const void* nul = std::memchr(data, 0, static_cast<std::size_t>(length));
    const std::size_t n = nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - data)
                              : static_cast<std::size_t>(length);
    return std::string(data, n);
}

// One record on the named logger, when its level is enabled there. The message may carry server
// text: it is escaped and cut before it reaches the log.
inline void logRecord(const log4cxx::LevelPtr& level, const std::string& loggerName, const std::string& message,
                      const char* path, const char* function, int line)
{
    log4cxx::LoggerPtr logger = log4cxx::Logger::getLogger(loggerName);
    if (logger->isEnabledFor(level))
        logger->forcedLog(level, utils::logText(message), log4cxx::spi::LocationInfo(path, path, function, line));
}

} // namespace logic
