#include "Logger/Logger.h"

#include "Utils/AppPaths.h"
#include "Utils/TextConv.h"

#include <log4cxx/helpers/pool.h>
#include <log4cxx/logger.h>
#include <log4cxx/patternlayout.h>
#include <log4cxx/rolling/rollingfileappender.h>

#include <memory>

namespace Utilities
{
void InitLogger()
{
    InitLoggerAt(AppDirectory());
}

void InitLoggerAt(const std::wstring& directory)
{
    using namespace log4cxx;

    auto appender = std::make_shared<rolling::RollingFileAppender>();
    // Continue the log of earlier runs.
    appender->setAppend(true);
    appender->setLayout(std::make_shared<PatternLayout>(LOG4CXX_STR("%d [%t] %-5p %c - %m%n")));

    LOG4CXX_DECODE_CHAR(file, wideToUtf8(directory + L"qorlog.log"));
    appender->setFile(file);
    appender->setOption(LOG4CXX_STR("MaxFileSize"), LOG4CXX_STR("2048KB"));
    appender->setOption(LOG4CXX_STR("MaxBackupIndex"), LOG4CXX_STR("2"));
    appender->setImmediateFlush(true);

    // Without this log4cxx opens nothing and writes nothing; a file that cannot be opened
    // is reported by the library itself and the program runs on without a log.
    helpers::Pool pool;
    appender->activateOptions(pool);

    LoggerPtr root = Logger::getRootLogger();
    root->addAppender(appender);
    root->setLevel(Level::getInfo());

    LoggerPtr logger = Logger::getLogger("logger");
    logger->forcedLog(Level::getInfo(), LOG4CXX_STR("Logger is loaded."),
                      spi::LocationInfo("Logger\\Logger", "Logger", __PRETTY_FUNCTION__, __LINE__));
}
} // namespace Utilities
