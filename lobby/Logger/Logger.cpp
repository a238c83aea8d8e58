#include "Logger/Logger.h"

#include "Utils/AppPaths.h"
#include "Utils/TextConv.h"

#include <log4cxx/asyncappender.h>
#include <log4cxx/helpers/pool.h>
#include <log4cxx/logger.h>
#include <log4cxx/logmanager.h>
#include <log4cxx/patternlayout.h>
#include <log4cxx/rolling/rollingfileappender.h>

#include <cstdlib>
#include <memory>

namespace Utilities
{
namespace
{
// Lines waiting for the writer thread. A caller waits only when this many are queued, so a
// burst of this size never stalls the thread that logs it; none is ever dropped.
const int kQueuedLines = 8192;

// Writes every queued line before the program ends, however main is left.
void flushAtExit()
{
    log4cxx::LogManager::shutdown();
}
} // namespace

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

    // The file is written on a thread of its own: the per-frame lines of the chat worker cost
    // that thread a queue entry, not a write to disk. Each line keeps the time and thread of the
    // call that made it.
    auto async = std::make_shared<AsyncAppender>();
    async->setBufferSize(kQueuedLines);
    async->setBlocking(true);
    async->addAppender(appender);
    async->activateOptions(pool);

    static bool flushRegistered = false;
    if (!flushRegistered)
    {
        flushRegistered = true;
        std::atexit(flushAtExit);
    }

    LoggerPtr root = Logger::getRootLogger();
    root->addAppender(async);
    root->setLevel(Level::getInfo());

    LoggerPtr logger = Logger::getLogger("logger");
    logger->forcedLog(Level::getInfo(), LOG4CXX_STR("Logger is loaded."),
                      spi::LocationInfo("Logger\\Logger", "Logger", __PRETTY_FUNCTION__, __LINE__));
}
} // namespace Utilities
