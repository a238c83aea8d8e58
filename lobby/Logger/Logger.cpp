#include "Logger/Logger.h"

#include "Utils/AppPaths.h"
#include "Utils/DeferredLog.h"
#include "Utils/TextConv.h"

#include <log4cxx/appenderskeleton.h>
#include <log4cxx/helpers/cacheddateformat.h>
#include <log4cxx/helpers/date.h>
#include <log4cxx/helpers/iso8601dateformat.h>
#include <log4cxx/helpers/pool.h>
#include <log4cxx/logger.h>
#include <log4cxx/logmanager.h>
#include <log4cxx/patternlayout.h>
#include <log4cxx/rolling/rollingfileappender.h>
#include <log4cxx/spi/loggingevent.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <utility>
#include <unistd.h>
#include <vector>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#include <x86intrin.h>
#endif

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

// The file, written through a buffer by the writer thread alone: each batch of lines taken from
// the queue goes out in a few writes and is flushed at its end, when its lines are counted as in
// the file. A flush per line cost the writer a system call per line.
class CountingFileAppender : public log4cxx::rolling::RollingFileAppender
{
public:
    void flushBatch(log4cxx::helpers::Pool& pool)
    {
        if (const log4cxx::helpers::WriterPtr writer = getWriter())
            writer->flush(pool);
        g_written.fetch_add(std::exchange(unflushed_, 0), std::memory_order_release);
    }

protected:
    void subAppend(const log4cxx::spi::LoggingEventPtr& event, log4cxx::helpers::Pool& pool) override
    {
        log4cxx::rolling::RollingFileAppender::subAppend(event, pool);
        ++unflushed_;
    }

private:
    std::uint64_t unflushed_ = 0;
};

std::int64_t monotonicMs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return std::int64_t(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

// A line whose time and thread were taken where it was logged; it is built on the writer thread.
class CarriedEvent : public log4cxx::spi::LoggingEvent
{
public:
    CarriedEvent(const log4cxx::LogString& logger, const log4cxx::LogString& message, log4cxx::log4cxx_time_t time,
                 const log4cxx::LogString& thread)
        : LoggingEvent(logger, log4cxx::Level::getInfo(), message, log4cxx::spi::LocationInfo::getLocationUnavailable()),
          time_(time), thread_(thread)
    {
    }

    log4cxx::log4cxx_time_t carriedTime() const { return time_; }
    const log4cxx::LogString& carriedThread() const { return thread_; }

private:
    log4cxx::log4cxx_time_t time_;
    const log4cxx::LogString& thread_; // interned: lives as long as the program
};

// The file's layout; a carried line gets the time and thread it carries, in the same form.
class LineLayout : public log4cxx::PatternLayout
{
public:
    LineLayout() : PatternLayout(LOG4CXX_STR("%d [%t] %-5p %c - %m%n")) {}

    void format(log4cxx::LogString& output, const log4cxx::spi::LoggingEventPtr& event,
                log4cxx::helpers::Pool& pool) const override
    {
        const auto* carried = dynamic_cast<const CarriedEvent*>(event.get());
        if (!carried)
            return PatternLayout::format(output, event, pool);
        dates_.format(output, carried->carriedTime(), pool);
        output += LOG4CXX_STR(" [");
        output += carried->carriedThread();
        output += LOG4CXX_STR("] ");
        const log4cxx::LogString level = event->getLevel()->toString();
        output += level;
        if (level.size() < 5)
            output.append(5 - level.size(), LOG4CXX_STR(' '));
        output += LOG4CXX_STR(' ');
        output += event->getLoggerName();
        output += LOG4CXX_STR(" - ");
        output += event->getMessage();
        output += LOG4CXX_EOL;
    }

private:
    // As the pattern's own date does: the text of the current second is kept and only the
    // milliseconds are written anew. Only the writer thread formats with one layout.
    log4cxx::pattern::CachedDateFormat dates_{std::make_shared<log4cxx::helpers::ISO8601DateFormat>(), 1000000};
};

// The name log4cxx gives the calling thread, kept once per name for the whole program so a
// carried line holds a reference, not a copy.
const log4cxx::LogString& internedThreadName()
{
    static std::mutex lock;
    static auto* names = new std::set<log4cxx::LogString>;
    thread_local const log4cxx::LogString* name = [] {
        const log4cxx::spi::LoggingEvent probe(log4cxx::LogString(), log4cxx::Level::getInfo(), log4cxx::LogString(),
                                               log4cxx::spi::LocationInfo::getLocationUnavailable());
        std::lock_guard<std::mutex> hold(lock);
        return &*names->insert(probe.getThreadName()).first;
    }();
    return *name;
}

// The time of a carried line. Reading the clock costs the logging thread tens of nanoseconds
// (more than the rest of the line in a virtual machine); where the CPU's time-stamp counter runs
// at one constant rate on every core, the logging thread reads the counter instead and the writer
// turns counts into the clock's time against a reading of both that it takes for each batch.
namespace lineclock
{
bool counterUsable()
{
#if defined(__x86_64__) || defined(__i386__)
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    // Invariant counter: bit 8 of EDX of leaf 0x80000007.
    return __get_cpuid(0x80000007, &eax, &ebx, &ecx, &edx) && (edx & (1u << 8)) != 0;
#else
    return false;
#endif
}

const bool g_counter = counterUsable();

// Counter ticks, or the clock's microseconds where the counter is not usable.
inline std::uint64_t stamp()
{
#if defined(__x86_64__) || defined(__i386__)
    if (g_counter)
        return __rdtsc();
#endif
    return std::uint64_t(log4cxx::helpers::Date::currentTime());
}

std::int64_t clockUs(clockid_t id)
{
    timespec t{};
    clock_gettime(id, &t);
    return std::int64_t(t.tv_sec) * 1000000 + t.tv_nsec / 1000;
}

// Kept by the writer thread alone.
class Converter
{
public:
    // The rate is measured over a short pause at the start and over all the writer's life after.
    Converter()
    {
        if (!g_counter)
            return;
        first_ = read();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        anchor();
    }

    // Takes the reading that the lines of the next batch are converted against.
    void anchor()
    {
        if (!g_counter)
            return;
        now_ = read();
        // A counter that went back (a machine that slept may restart it) starts the measure anew.
        if (now_.ticks < first_.ticks)
            first_ = now_;
        const double us = double(now_.monotonic - first_.monotonic);
        if (us >= 1000)
            ticksPerUs_ = double(now_.ticks - first_.ticks) / us;
    }

    log4cxx::log4cxx_time_t time(std::uint64_t stamp) const
    {
        if (!g_counter)
            return log4cxx::log4cxx_time_t(stamp);
        // Every line of a batch was queued before the batch's reading was taken.
        if (ticksPerUs_ <= 0 || stamp >= now_.ticks)
            return log4cxx::log4cxx_time_t(now_.realtime);
        const double ticks = double(now_.ticks - stamp);
        return log4cxx::log4cxx_time_t(now_.realtime - std::int64_t(std::ceil(ticks / ticksPerUs_)));
    }

private:
    struct Reading
    {
        std::uint64_t ticks = 0;
        std::int64_t monotonic = 0;
        std::int64_t realtime = 0;
    };

    static Reading read()
    {
        Reading r;
        r.monotonic = clockUs(CLOCK_MONOTONIC);
        r.realtime = log4cxx::helpers::Date::currentTime();
        r.ticks = stamp();
        return r;
    }

    Reading first_, now_;
    double ticksPerUs_ = 0;
};
} // namespace lineclock

// One queued line: an event made by the caller (logger null; the writer frees it), or what a
// carried line needs. Kept small: the lines of a burst share cache lines that the writer read last.
struct QueuedLine
{
    const char* logger;
    union
    {
        deferredlog::Format format;
        log4cxx::spi::LoggingEventPtr* event;
    };
    std::uint64_t stamp;
    const log4cxx::LogString* thread;
    std::uint32_t a;
    std::uint32_t b;
};

// The queue's lock. Taking it is one atomic exchange and giving it back one plain store, where a
// mutex costs a second atomic operation to give back; it is held for a few instructions only, so
// a thread that finds it taken spins briefly and then yields. Sleeping is left to the condition
// variables, which work with any lock.
class QueueLock
{
public:
    void lock()
    {
        for (int tries = 0; taken_.exchange(true, std::memory_order_acquire);) {
            while (taken_.load(std::memory_order_relaxed)) {
                if (++tries < 64)
                    pause();
                else
                    std::this_thread::yield();
            }
        }
    }

    void unlock() { taken_.store(false, std::memory_order_release); }

private:
    static void pause()
    {
#if defined(__x86_64__) || defined(__i386__)
        _mm_pause();
#endif
    }

    std::atomic<bool> taken_{false};
};

// Hands lines to the file appender on a thread of its own. Callers append to a queue under one
// short lock; the writer takes the whole queue at once and writes it outside the lock. A caller
// waits only while kQueuedLines are queued; no line is ever dropped, and the file gets the lines
// in the order they were queued.
class QueueAppender : public log4cxx::AppenderSkeleton
{
public:
    explicit QueueAppender(std::shared_ptr<CountingFileAppender> file) : file_(std::move(file))
    {
        writer_ = std::thread([this] { run(); });
    }

    ~QueueAppender() override { close(); }

    void doAppend(const log4cxx::spi::LoggingEventPtr& event, log4cxx::helpers::Pool&) override
    {
        QueuedLine line{};
        line.event = new log4cxx::spi::LoggingEventPtr(event);
        if (!push(line))
            delete line.event;
    }

    // False once closed: the line is not taken.
    bool push(const QueuedLine& line)
    {
        std::unique_lock<QueueLock> hold(lock_);
        while (queue_.size() >= std::size_t(kQueuedLines) && !stopping_) {
            ++roomWaiters_;
            room_.wait(hold);
            --roomWaiters_;
        }
        if (stopping_)
            return false;
        // The lines a burst goes on to fill were last read by the writer on its own core: asking
        // for them a few lines ahead lets their transfer overlap this line's instead of following it.
        if (queue_.size() + 8 < queue_.capacity())
            __builtin_prefetch(queue_.data() + queue_.size() + 8, 1);
        queue_.push_back(line);
        // Only changed under the lock: no read-modify-write needed.
        g_queued.store(g_queued.load(std::memory_order_relaxed) + 1, std::memory_order_release);
        // One wake-up per wait: the lines that follow before the writer runs find it woken
        // already, and a notify with a waiter is a system call.
        if (writerWaiting_) {
            writerWaiting_ = false;
            wake_.notify_one();
        }
        return true;
    }

    void close() override
    {
        {
            std::lock_guard<QueueLock> hold(lock_);
            if (stopping_)
                return;
            stopping_ = true;
            wake_.notify_one();
            room_.notify_all();
        }
        if (writer_.joinable() && writer_.get_id() != std::this_thread::get_id())
            writer_.join();
        file_->close();
    }

    bool requiresLayout() const override { return false; }

protected:
    void append(const log4cxx::spi::LoggingEventPtr& event, log4cxx::helpers::Pool& pool) override
    {
        doAppend(event, pool);
    }

private:
    void run()
    {
        g_writer.store(gettid(), std::memory_order_relaxed);
        // Both buffers are made full size and written once here, off the callers' threads, so
        // no burst of lines pays for the memory's first use (a page fault every hundred lines).
        std::vector<QueuedLine> batch(kQueuedLines);
        batch.clear();
        {
            std::vector<QueuedLine> fresh(kQueuedLines);
            fresh.clear();
            std::lock_guard<QueueLock> hold(lock_);
            fresh.assign(queue_.begin(), queue_.end()); // the lines queued before this thread ran
            queue_.swap(fresh);
        }
        log4cxx::helpers::Pool pool;
        lineclock::Converter clock;
        std::map<const char*, log4cxx::LogString> loggerNames;
        for (;;) {
            {
                std::unique_lock<QueueLock> hold(lock_);
                while (queue_.empty() && !stopping_) {
                    writerWaiting_ = true;
                    wake_.wait(hold);
                }
                writerWaiting_ = false;
                if (queue_.empty())
                    return; // stopping, and everything is written
                batch.swap(queue_);
                if (roomWaiters_)
                    room_.notify_all();
            }
            clock.anchor();
            for (QueuedLine& line : batch) {
                if (!line.logger) {
                    file_->doAppend(*line.event, pool);
                    delete line.event;
                    continue;
                }
                char text[256];
                const std::size_t n = line.format(text, sizeof text, line.a, line.b);
                LOG4CXX_DECODE_CHAR(message, std::string(text, n < sizeof text ? n : sizeof text));
                auto name = loggerNames.find(line.logger);
                if (name == loggerNames.end()) {
                    LOG4CXX_DECODE_CHAR(decoded, std::string(line.logger));
                    name = loggerNames.emplace(line.logger, decoded).first;
                }
                file_->doAppend(std::make_shared<CarriedEvent>(name->second, message, clock.time(line.stamp), *line.thread),
                                pool);
            }
            file_->flushBatch(pool);
            batch.clear();
        }
    }

    std::shared_ptr<CountingFileAppender> file_;
    QueueLock lock_;
    std::condition_variable_any wake_;
    std::condition_variable_any room_;
    std::vector<QueuedLine> queue_;
    int roomWaiters_ = 0;
    bool stopping_ = false;
    bool writerWaiting_ = false;
    std::thread writer_;
};

// The queue that takes carried lines now; every queue made stays alive to the end of the program,
// so a network thread holding this pointer never sees it freed (a closed queue takes nothing).
std::atomic<QueueAppender*> g_queue{nullptr};

bool postCarried(const char* logger, deferredlog::Format format, std::uint32_t a, std::uint32_t b)
{
    QueueAppender* queue = g_queue.load(std::memory_order_acquire);
    if (!queue)
        return false;
    QueuedLine line;
    line.logger = logger;
    line.format = format;
    line.a = a;
    line.b = b;
    line.stamp = lineclock::stamp();
    line.thread = &internedThreadName();
    return queue->push(line);
}
} // namespace

std::string formatCarriedLine(const std::string& logger, const std::string& message, std::int64_t time,
                              const std::string& thread)
{
    LOG4CXX_DECODE_CHAR(name, logger);
    LOG4CXX_DECODE_CHAR(text, message);
    LOG4CXX_DECODE_CHAR(threadName, thread);
    log4cxx::helpers::Pool pool;
    log4cxx::LogString line;
    LineLayout().format(line, std::make_shared<CarriedEvent>(name, text, log4cxx::log4cxx_time_t(time), threadName), pool);
    LOG4CXX_ENCODE_CHAR(out, line);
    return out;
}

void DrainLogAtDeath()
{
    if (g_writer.load(std::memory_order_relaxed) == gettid())
        return;
    const std::uint64_t queued = g_queued.load(std::memory_order_acquire);
    // A writer that is still writing is waited for (on a loaded machine a full queue takes a
    // while); one that has written nothing for 3 s cannot go on. 30 s at most in all.
    const std::int64_t start = monotonicMs();
    std::int64_t lastProgress = start;
    std::uint64_t written = g_written.load(std::memory_order_acquire);
    while (written < queued)
    {
        const std::int64_t now = monotonicMs();
        if (now - lastProgress > 3000 || now - start > 30000)
            break;
        const timespec pause{0, 1000000};
        nanosleep(&pause, nullptr);
        const std::uint64_t seen = g_written.load(std::memory_order_acquire);
        if (seen != written)
        {
            written = seen;
            lastProgress = monotonicMs();
        }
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
    appender->setLayout(std::make_shared<LineLayout>());

    LOG4CXX_DECODE_CHAR(file, wideToUtf8(directory + L"qorlog.log"));
    appender->setFile(file);
    appender->setOption(LOG4CXX_STR("MaxFileSize"), LOG4CXX_STR("2048KB"));
    appender->setOption(LOG4CXX_STR("MaxBackupIndex"), LOG4CXX_STR("2"));
    // Flushed by the writer at the end of each batch it takes from the queue.
    appender->setBufferedIO(true);
    appender->setBufferSize(64 * 1024);
    appender->setImmediateFlush(false);

    // Without this log4cxx opens nothing and writes nothing; a file that cannot be opened
    // is reported by the library itself and the program runs on without a log.
    helpers::Pool pool;
    appender->activateOptions(pool);

    // The file is written on a thread of its own: the per-frame lines of the chat worker cost
    // that thread a queue entry, not a write to disk. Each line keeps the time and thread of the
    // call that made it.
    static auto* queues = new std::vector<std::shared_ptr<QueueAppender>>;
    auto queue = std::make_shared<QueueAppender>(appender);
    queues->push_back(queue);
    g_queue.store(queue.get(), std::memory_order_release);
    deferredlog::install(postCarried);

    static bool flushRegistered = false;
    if (!flushRegistered)
    {
        flushRegistered = true;
        std::atexit(flushAtExit);
    }

    LoggerPtr root = Logger::getRootLogger();
    root->addAppender(queue);
    root->setLevel(Level::getInfo());

    LoggerPtr logger = Logger::getLogger("logger");
    logger->forcedLog(Level::getInfo(), LOG4CXX_STR("Logger is loaded."),
                      spi::LocationInfo("Logger\\Logger", "Logger", __PRETTY_FUNCTION__, __LINE__));
}
} // namespace Utilities
