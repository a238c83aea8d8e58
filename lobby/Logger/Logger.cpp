#include "Logger/Logger.h"

#include "Utils/AppPaths.h"
#include "Utils/TextConv.h"

#include <log4cxx/asyncappender.h>
#include <log4cxx/helpers/pool.h>
#include <log4cxx/logger.h>
#include <log4cxx/logmanager.h>
#include <log4cxx/patternlayout.h>
#include <log4cxx/rolling/rollingfileappender.h>
#include <log4cxx/spi/filter.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <unistd.h>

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

// Lines handed to the writer's queue and lines the writer has put in the file (flushed), so a
// dying process can wait for the difference without taking a lock.
std::atomic<std::uint64_t> g_queued{0};
std::atomic<std::uint64_t> g_written{0};
std::atomic<pid_t> g_writer{0};

// Counts each line as the queue takes it, on the caller's thread; lets every line through.
class QueuedLineCounter : public log4cxx::spi::Filter
{
public:
    FilterDecision decide(const log4cxx::spi::LoggingEventPtr&) const override
    {
        g_queued.fetch_add(1, std::memory_order_release);
        return NEUTRAL;
    }
};

// Counts each line once it is in the file (flushed line by line), on the writer thread.
class CountingFileAppender : public log4cxx::rolling::RollingFileAppender
{
protected:
    void subAppend(const log4cxx::spi::LoggingEventPtr& event, log4cxx::helpers::Pool& pool) override
    {
        g_writer.store(gettid(), std::memory_order_relaxed);
        log4cxx::rolling::RollingFileAppender::subAppend(event, pool);
        g_written.fetch_add(1, std::memory_order_release);
    }
};

std::int64_t monotonicMs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return std::int64_t(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}
} // namespace

void DrainLogAtDeath()
{
    if (g_writer.load(std::memory_order_relaxed) == gettid())
        return;
    const std::uint64_t queued = g_queued.load(std::memory_order_acquire);
    const std::int64_t deadline = monotonicMs() + 3000;
    while (g_written.load(std::memory_order_acquire) < queued && monotonicMs() < deadline)
    {
        const timespec pause{0, 1000000};
        nanosleep(&pause, nullptr);
    }
}

void InitLogger()
{
    InitLoggerAt(AppDirectory());
}

void InitLoggerAt(const std::wstring& directory)
{
    using namespace log4cxx;

    auto appender = std::make_shared<CountingFileAppender>();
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
    async->addFilter(std::make_shared<QueuedLineCounter>());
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
