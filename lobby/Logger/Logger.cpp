#include "Logger/Logger.h"
#include "Logger/LineClock.h"

#include "Utils/AppPaths.h"
#include "Utils/DeferredLog.h"
#include "Utils/TextConv.h"

#include <log4cxx/appenderskeleton.h>
#include <log4cxx/helpers/bytebuffer.h>
#include <log4cxx/helpers/cacheddateformat.h>
#include <log4cxx/helpers/date.h>
#include <log4cxx/helpers/iso8601dateformat.h>
#include <log4cxx/helpers/outputstream.h>
#include <log4cxx/helpers/pool.h>
#include <log4cxx/logger.h>
#include <log4cxx/logmanager.h>
#include <log4cxx/patternlayout.h>
#include <log4cxx/rolling/rollingfileappender.h>
#include <log4cxx/spi/loggingevent.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <pthread.h>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <cerrno>
#include <fcntl.h>
#include <linux/membarrier.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/syscall.h>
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
// Lines each logging thread's ring holds. A thread waits only when this many of its lines are
// not yet written, so a burst of this size never stalls it; none is ever dropped.
const std::uint64_t kRingLines = 8192;
// Lines the writer takes from one ring before it flushes the file and gives their slots back.
const std::uint64_t kBatchLines = 1024;
// How far ahead of the slot it fills a logging thread asks for the slots it fills next: a page of
// them, some microseconds of a burst. Taking a slot back from the writer's core can take longer
// than ten lines do (the cores of a virtual machine may sit on different dies): 16 ahead cost a
// logged line 6-10 ns more where the writer was woken for every burst.
const std::uint64_t kPrefetchAhead = 128;
// Writes every queued line before the program ends, however main is left.
void flushAtExit()
{
    log4cxx::LogManager::shutdown();
}

std::atomic<pid_t> g_writer{0};
std::atomic<std::uint64_t> g_writerWakeUps{0};

// The file rolls over at this size into qorlog.log.1 and .2.
const std::size_t kMaxLogFile = 2048 * 1024;

// The bytes of a batch, handed to the file in one write when the batch is flushed. The library
// encodes text into the file a kilobyte at a time; a second lobby appending to the same file
// wrote its pieces between ours and cut lines of both apart. One write to a file opened for
// appending lands whole.
//
// A write that fails (a full disk, a file over the size limit) drops its batch and is reported once
// on standard error, naming the file, until a write succeeds again: thrown on, it left the writer
// thread and ended the lobby.
class WholeWriteStream : public log4cxx::helpers::OutputStream
{
public:
    WholeWriteStream(log4cxx::helpers::OutputStreamPtr file, std::string name)
        : file_(std::move(file)), name_(std::move(name))
    {
    }

    void write(log4cxx::helpers::ByteBuffer& buf, log4cxx::helpers::Pool& pool) override
    {
        bytes_.append(buf.current(), buf.remaining());
        buf.position(buf.limit());
        if (bytes_.size() >= kMostHeld) // a batch of very long lines: its memory stays bounded
            writeOut(pool);
    }
    void flush(log4cxx::helpers::Pool& pool) override
    {
        writeOut(pool);
        guarded([&] { file_->flush(pool); });
    }
    void close(log4cxx::helpers::Pool& pool) override
    {
        writeOut(pool);
        guarded([&] { file_->close(pool); });
    }

private:
    static constexpr std::size_t kMostHeld = 4 * 1024 * 1024;

    void writeOut(log4cxx::helpers::Pool& pool)
    {
        if (bytes_.empty())
            return;
        log4cxx::helpers::ByteBuffer whole(bytes_.data(), bytes_.size());
        const bool wrote = guarded([&] { file_->write(whole, pool); });
        bytes_.clear(); // a failed batch is not written again with the next one
        if (wrote && failing_) {
            failing_ = false;
            say("log file " + name_ + " is written again");
        }
    }

    // Standard error, as the library says what it cannot do (its own reporter clashes with Qt's emit).
    static void say(const std::string& text) { std::fprintf(stderr, "log4cxx: %s\n", text.c_str()); }

    template <class Write>
    bool guarded(Write write)
    {
        try {
            write();
            return true;
        } catch (const std::exception& e) {
            if (!failing_) {
                failing_ = true;
                say("log file " + name_ + " cannot be written (" + e.what() + "); its lines are lost until it can");
            }
            return false;
        }
    }

    log4cxx::helpers::OutputStreamPtr file_;
    const std::string name_;
    std::string bytes_;
    bool failing_ = false;
};

// The file, written through a buffer by the writer thread alone: each batch of lines taken from
// the queue goes out in one write at its end. A flush per line cost the writer
// a system call per line.
//
// A second lobby (the player's other account, or one quitting as another starts) writes the same
// file and rolls it over too, each by its own count of what it wrote. Unguarded, both rolled at
// once (the second renaming the first's new file away and deleting a backup early), and a lobby
// went on writing into the file the other had renamed, and into nothing once that was deleted.
// So a roll-over runs under a lock on the folder, only while the file at the name is still the
// one this lobby writes and is full; a lobby whose file the other rolled over opens the new one
// instead, before its next batch.
class BatchedFileAppender : public log4cxx::rolling::RollingFileAppender
{
public:
    ~BatchedFileAppender() override
    {
        if (folder_ >= 0)
            ::close(folder_);
    }

    void flushBatch(log4cxx::helpers::Pool& pool)
    {
        if (const log4cxx::helpers::WriterPtr writer = getWriter())
            writer->flush(pool); // the library's buffer into the batch's bytes, not to the file
        if (whole_)
            whole_->flush(pool);
    }

    // Opens the file (set as the appender's file too) at first; the lock on its folder guards the
    // open as well.
    void open(const std::string& folder, const std::string& file, log4cxx::helpers::Pool& pool)
    {
        folder_ = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        name_ = file;
        FolderLock hold(folder_);
        activateOptions(pool);
        noteHeld();
    }

    // Before a batch: the file this lobby writes is still the one at the name, or it opens the one
    // there now (another lobby rolled the file over, or it was removed).
    void followFile(log4cxx::helpers::Pool& pool)
    {
        if (!held_ || isHeld(nullptr))
            return;
        FolderLock hold(folder_);
        if (!isHeld(nullptr))
            reopen(pool);
    }

protected:
    log4cxx::helpers::WriterPtr createWriter(log4cxx::helpers::OutputStreamPtr& file) override
    {
        whole_ = std::make_shared<WholeWriteStream>(file, name_);
        log4cxx::helpers::OutputStreamPtr whole = whole_;
        return log4cxx::rolling::RollingFileAppender::createWriter(whole);
    }

    // The roll-over is decided here, under the lock, instead of by the size policy's count alone.
    void subAppend(const log4cxx::spi::LoggingEventPtr& event, log4cxx::helpers::Pool& pool) override
    {
        if (getFileLength() >= kMaxLogFile)
            rollGuarded(pool);
        log4cxx::WriterAppender::subAppend(event, pool);
    }

private:
    class FolderLock
    {
    public:
        explicit FolderLock(int fd) : fd_(fd)
        {
            while (fd_ >= 0 && ::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
            }
        }
        ~FolderLock()
        {
            if (fd_ >= 0)
                ::flock(fd_, LOCK_UN);
        }
        FolderLock(const FolderLock&) = delete;
        FolderLock& operator=(const FolderLock&) = delete;

    private:
        int fd_;
    };

    void rollGuarded(log4cxx::helpers::Pool& pool)
    {
        FolderLock hold(folder_);
        flushBatch(pool); // what this lobby wrote so far is in the file before its size is read
        struct stat now {};
        if (held_ && isHeld(&now) && static_cast<std::uint64_t>(now.st_size) >= kMaxLogFile) {
            rollover(pool);
            noteHeld();
        } else {
            // Rolled over by the other lobby already (or smaller than counted): written on, counted anew.
            reopen(pool);
        }
    }

    void reopen(log4cxx::helpers::Pool& pool)
    {
        setAppend(true); // a roll-over opened its new file truncated
        activateOptions(pool);
        noteHeld();
    }

    bool isHeld(struct stat* now) const
    {
        struct stat at {};
        if (::stat(name_.c_str(), &at) != 0)
            return false;
        if (now)
            *now = at;
        return at.st_dev == heldDev_ && at.st_ino == heldIno_;
    }

    void noteHeld()
    {
        struct stat at {};
        held_ = getWriter() != nullptr && ::stat(name_.c_str(), &at) == 0;
        heldDev_ = at.st_dev;
        heldIno_ = at.st_ino;
    }

    std::shared_ptr<WholeWriteStream> whole_; // under the writer the file has now
    std::string name_;
    int folder_ = -1;
    bool held_ = false;
    dev_t heldDev_ = 0;
    ino_t heldIno_ = 0;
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
    CarriedEvent(const log4cxx::LogString& logger, const log4cxx::LevelPtr& level, const log4cxx::LogString& message,
                 log4cxx::log4cxx_time_t time, const log4cxx::LogString& thread)
        : LoggingEvent(logger, level, message, log4cxx::spi::LocationInfo::getLocationUnavailable()),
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
// Kept for the routing benchmark's log on/off line (goal 10x): reading the clock per line took it
// from about 5x to 11-13x.
namespace lineclock
{
using ::lineclock::Reading;
using ::lineclock::tightestReading;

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

// Counter ticks, or the clock's nanoseconds where the counter is not usable. Read without a
// fence: the processor may read the counter ahead of loads before it, so on its own this reading
// does not order a line after another thread's line it saw queued; the queue's floors do (see
// QueueAppender::stampFor). A fence here cost the logging thread half of a logged line.
inline std::uint64_t stamp()
{
#if defined(__x86_64__) || defined(__i386__)
    if (g_counter)
        return __rdtsc();
#endif
    // Nanoseconds, not the log's microseconds: a stamp raised by one above another's is then
    // still the time it was logged.
    timespec t{};
    clock_gettime(CLOCK_REALTIME, &t);
    return std::uint64_t(t.tv_sec) * 1000000000u + std::uint64_t(t.tv_nsec);
}

// A counter reading taken after everything before it and before anything after it, for pairing
// with the clocks.
inline std::uint64_t fencedStamp()
{
#if defined(__x86_64__) || defined(__i386__)
    if (g_counter) {
        _mm_lfence();
        const std::uint64_t at = __rdtsc();
        _mm_lfence();
        return at;
    }
#endif
    return stamp();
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
            return log4cxx::log4cxx_time_t(stamp / 1000);
        // Every line of a batch was queued before the batch's reading was taken.
        if (ticksPerUs_ <= 0 || stamp >= now_.ticks)
            return log4cxx::log4cxx_time_t(now_.realtime);
        const double ticks = double(now_.ticks - stamp);
        return log4cxx::log4cxx_time_t(now_.realtime - std::int64_t(std::ceil(ticks / ticksPerUs_)));
    }

private:
    static Reading read()
    {
        return tightestReading(fencedStamp, [](Reading& r) {
            r.monotonic = clockUs(CLOCK_MONOTONIC);
            r.realtime = log4cxx::helpers::Date::currentTime();
        });
    }

    Reading first_, now_;
    double ticksPerUs_ = 0;
};
} // namespace lineclock

// One queued line: an event made by the caller (logger null; the writer frees it), or what a
// carried line needs. Two to a cache line.
struct QueuedLine
{
    const char* logger;
    union
    {
        deferredlog::Format format;
        log4cxx::spi::LoggingEventPtr* event;
    };
    std::uint64_t stamp;
    std::uint32_t a;
    std::uint32_t b;
};
static_assert(sizeof(QueuedLine) == 32, "two lines to a cache line");
const std::size_t kRingBytes = kRingLines * sizeof(QueuedLine);

// The order between a line's publication and a flag the other side set. A line takes only a
// compiler barrier where the kernel can make the writer's rare side a barrier on every thread of
// the process (membarrier); without it both sides pay a full fence. Kept for the log on/off line:
// two full fences per line took it from about 5.7x to 7.5x, single runs to 14x (goal 10x).
namespace ordering
{
bool registerProcessBarrier()
{
#if defined(__NR_membarrier)
    return syscall(__NR_membarrier, MEMBARRIER_CMD_REGISTER_PRIVATE_EXPEDITED, 0, 0) == 0;
#else
    return false;
#endif
}

// Set before the first queue is published; every logging thread reads it after.
std::atomic<bool> g_processBarrier{false};

// On a logging thread, between its own store and its load of the writer's flag.
inline void light()
{
    if (g_processBarrier.load(std::memory_order_relaxed))
        std::atomic_signal_fence(std::memory_order_seq_cst);
    else
        std::atomic_thread_fence(std::memory_order_seq_cst);
}

// On the writer, between its store of a flag and its loads of the logging threads' positions.
void heavy()
{
#if defined(__NR_membarrier)
    if (g_processBarrier.load(std::memory_order_relaxed) && syscall(__NR_membarrier, MEMBARRIER_CMD_PRIVATE_EXPEDITED, 0, 0) == 0)
        return;
#endif
    std::atomic_thread_fence(std::memory_order_seq_cst);
}
} // namespace ordering

// One thread's lines on their way to the writer: that thread alone fills it and the writer alone
// empties it. Each side writes only cache lines of its own for a line; the logging thread reads
// the writer's position only when it comes near the end of the room it last saw, so lines cost it
// no transfer of a line the writer keeps writing.
struct Ring
{
    // The slots are zeroed memory taken as it is used: a thread that logs a few lines holds a page
    // of them, not the whole ring. They are mapped on their own: from calloc they came out of a
    // malloc heap, cleared whole, once malloc had raised its mapping threshold (as it does when a
    // large block such as a decoded picture is freed), and every ring was resident whole.
    explicit Ring(const log4cxx::LogString* name) : lines(mapSlots()), thread(name) {}

    static QueuedLine* mapSlots()
    {
        void* ring = mmap(nullptr, kRingBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (ring == MAP_FAILED)
            throw std::bad_alloc();
        return static_cast<QueuedLine*>(ring);
    }

    // The owning thread's.
    alignas(64) std::uint64_t tail = 0; // the next slot it fills
    std::uint64_t room = kRingLines;    // the slot it must not fill before the writer moves on
    // Read by the writer once per batch: the lines it may take, and whether the owner is in the
    // middle of a line (a closing queue waits for it).
    std::atomic<std::uint64_t> published{0};
    std::atomic<bool> pushing{false};

    // Where the owner leaves the stamp of its latest line for other threads (see stampFor); set
    // before the ring is listed. Shared with other rings past the queue's own floors.
    std::atomic<std::uint64_t>* floor = nullptr;
    bool sharedFloor = false;

    // The writer's: lines taken and put in the file, and whether the owner waits for room.
    alignas(64) std::atomic<std::uint64_t> head{0};
    std::atomic<bool> roomWanted{false};
    std::uint64_t seen = 0; // lines published when the writer last looked

    struct Free
    {
        void operator()(QueuedLine* p) const { munmap(p, kRingBytes); }
    };
    alignas(64) const std::unique_ptr<QueuedLine[], Free> lines;
    // The owner's name, for its carried lines; a ring is handed to another thread only once
    // all its lines are in the file.
    std::atomic<const log4cxx::LogString*> thread;
    std::atomic<bool> owned{true};
    Ring* next = nullptr; // set before the ring is listed, never changed
};

class QueueAppender;

// Asks for a cache line in the state a store needs, so the store does not wait for a second
// transfer. The instruction is a no-op on x86 processors that lack it. Kept for the log on/off
// line: without it the line read 5.9x-15.5x (median 9.5x / 11.3x at 8 / 64-byte frames) on a quiet
// machine, with it 7.1x-9.0x (median 7.8x / 7.1x); goal 10x.
inline void prefetchForWrite(const void* p)
{
#if defined(__x86_64__) || defined(__i386__)
    asm volatile("prefetchw %0" : : "m"(*static_cast<const char*>(p)));
#else
    __builtin_prefetch(p, 1);
#endif
}

// The ring of the queue the calling thread last logged to. Plain pointers: reading them costs a
// line nothing more than a load.
thread_local QueueAppender* t_queue = nullptr;
thread_local Ring* t_ring = nullptr;

// Gives the thread's ring back when the thread ends, so a thread started later can use it.
struct RingRelease
{
    ~RingRelease()
    {
        if (t_ring)
            t_ring->owned.store(false, std::memory_order_release);
        t_ring = nullptr;
        t_queue = nullptr;
    }
};

// Hands lines to the file appender on a thread of its own. Each logging thread fills a ring of
// its own without a lock; the writer takes up to kBatchLines from each ring, writes them in the
// order they were logged, flushes, and only then gives their slots back. A caller waits only while
// its ring is full; no line is ever dropped, and each thread's lines reach the file in its order.
// Rings, not one locked queue, for the log on/off line: a lock per line alone took it from about
// 5.7x to 9x (goal 10x).
class QueueAppender : public log4cxx::AppenderSkeleton
{
public:
    explicit QueueAppender(std::shared_ptr<BatchedFileAppender> file) : file_(std::move(file))
    {
        static const bool processBarrier = ordering::registerProcessBarrier();
        ordering::g_processBarrier.store(processBarrier, std::memory_order_relaxed);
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

    // Stamps the line and queues it; false once closed: the line is not taken.
    __attribute__((always_inline)) bool push(const QueuedLine& line)
    {
        Ring& ring = t_queue == this ? *t_ring : claimRing();
        // Before any wait for room: the line keeps the time it was logged.
        const std::uint64_t stamp = stampFor(ring);
        ring.pushing.store(true, std::memory_order_relaxed);
        ordering::light(); // the closing writer sees this thread pushing, or this thread sees it closing
        if (stopping_.load(std::memory_order_relaxed) || (ring.tail == ring.room && !waitForRoom(ring))) {
            ring.pushing.store(false, std::memory_order_release);
            return false;
        }
        // The slots a burst goes on to fill were last read by the writer on its own core: asking
        // for them ahead lets their transfer overlap the lines before them instead of following.
        // Only slots the writer gave back: one it may still be reading is left to it. Coming near
        // the end of the room it knew, the thread looks once how far the writer has got.
        const std::uint64_t ahead = ring.tail + kPrefetchAhead;
        if (ahead == ring.room)
            ring.room = ring.head.load(std::memory_order_acquire) + kRingLines;
        if (ahead < ring.room)
            prefetchForWrite(&ring.lines[ahead & (kRingLines - 1)]);
        QueuedLine& slot = ring.lines[ring.tail & (kRingLines - 1)];
        slot = line;
        slot.stamp = stamp;
        ring.published.store(++ring.tail, std::memory_order_release);
        ordering::light(); // the writer going to sleep sees the line, or this thread sees it asleep
        if (writerAsleep_.load(std::memory_order_relaxed))
            wakeWriter();
        ring.pushing.store(false, std::memory_order_release);
        return true;
    }

    void close() override
    {
        {
            std::lock_guard<std::mutex> hold(mutex_);
            if (stopping_.load(std::memory_order_relaxed))
                return;
            stopping_.store(true, std::memory_order_relaxed);
            wake_.notify_one();
            room_.notify_all();
        }
        if (writer_.joinable() && writer_.get_id() != std::this_thread::get_id())
            writer_.join();
        file_->close();
    }

    bool requiresLayout() const override { return false; }

    const Ring* rings() const { return rings_.load(std::memory_order_acquire); }

protected:
    void append(const log4cxx::spi::LoggingEventPtr& event, log4cxx::helpers::Pool& pool) override
    {
        doAppend(event, pool);
    }

private:
    // The stamp of a line the calling thread queues next in ring: the counter, raised above the
    // latest stamp of every ring (its own included) and left in this ring's floor, all before the
    // line is published.
    //
    // Why a line logged after another thread's line was queued is stamped later than it: that line's
    // floor was stored before it was published, so before it was seen queued, and this thread saw
    // that happen before it logs; reading the floor afterwards, it reads that stamp or a later one
    // (floors only grow), and its own stamp is above it. This holds whatever the counter reads, so
    // the counter needs no fence. Each thread's stamps rise, as its lines are queued.
    std::uint64_t stampFor(Ring& ring)
    {
        std::uint64_t at = lineclock::stamp();
        const std::size_t used = floorsUsed_.load(std::memory_order_acquire);
        for (std::size_t i = 0; i < used; ++i)
            at = std::max(at, floors_[i].stamp.load(std::memory_order_relaxed) + 1);
        if (!ring.sharedFloor) {
            ring.floor->store(at, std::memory_order_relaxed); // this ring's alone
            return at;
        }
        std::uint64_t seen = ring.floor->load(std::memory_order_relaxed);
        while (seen < at && !ring.floor->compare_exchange_weak(seen, at, std::memory_order_relaxed)) {
        }
        return at;
    }

    // A ring for the calling thread: one a thread that ended left empty, or a new one.
    __attribute__((noinline)) Ring& claimRing()
    {
        if (t_ring)
            t_ring->owned.store(false, std::memory_order_release); // another queue's
        thread_local RingRelease release;
        (void)release;
        const log4cxx::LogString* name = &internedThreadName();
        Ring* claimed = nullptr;
        for (Ring* ring = rings_.load(std::memory_order_acquire); ring && !claimed; ring = ring->next) {
            bool free = false;
            if (ring->owned.load(std::memory_order_relaxed) ||
                !ring->owned.compare_exchange_strong(free, true, std::memory_order_acquire))
                continue;
            if (ring->head.load(std::memory_order_acquire) == ring->tail) {
                ring->thread.store(name, std::memory_order_relaxed);
                claimed = ring;
            } else {
                ring->owned.store(false, std::memory_order_release); // lines of its last owner are waiting
            }
        }
        if (!claimed) {
            claimed = new Ring(name); // listed until the program ends, as the queue is
            std::lock_guard<std::mutex> hold(mutex_);
            // The last floor is shared by every ring from there on.
            const std::size_t used = floorsUsed_.load(std::memory_order_relaxed);
            claimed->sharedFloor = used >= kFloors - 1;
            claimed->floor = &floors_[std::min(used, kFloors - 1)].stamp;
            if (used < kFloors)
                floorsUsed_.store(used + 1, std::memory_order_release);
            claimed->next = rings_.load(std::memory_order_relaxed);
            rings_.store(claimed, std::memory_order_release);
        }
        t_queue = this;
        t_ring = claimed;
        return *claimed;
    }

    // The ring is full as this thread last saw it: true once there is room, false if the queue closes.
    __attribute__((noinline)) bool waitForRoom(Ring& ring)
    {
        ring.room = ring.head.load(std::memory_order_acquire) + kRingLines;
        if (ring.tail != ring.room)
            return true;
        std::unique_lock<std::mutex> hold(mutex_);
        ring.roomWanted.store(true, std::memory_order_seq_cst);
        wake_.notify_one(); // the writer is awake with lines to write; told anyway
        // Waits for half the ring, not for one batch: a flood then sleeps and wakes once per half.
        for (;;) {
            ring.room = ring.head.load(std::memory_order_seq_cst) + kRingLines;
            if (ring.room - ring.tail >= kRingLines / 2)
                break;
            if (stopping_.load(std::memory_order_relaxed))
                return false;
            room_.wait(hold);
        }
        ring.roomWanted.store(false, std::memory_order_relaxed);
        return true;
    }

    __attribute__((noinline)) void wakeWriter()
    {
        std::lock_guard<std::mutex> hold(mutex_);
        writerAsleep_.store(false, std::memory_order_relaxed);
        wake_.notify_one();
    }

    bool anyPublished() const
    {
        for (const Ring* ring = rings(); ring; ring = ring->next)
            if (ring->published.load(std::memory_order_acquire) != ring->head.load(std::memory_order_relaxed))
                return true;
        return false;
    }

    struct Cursor
    {
        Ring* ring;
        std::uint64_t at;
        std::uint64_t end;       // this batch's share of the ring
        std::uint64_t published; // lines queued when looked at
        std::uint64_t sure;      // lines before this were queued when the rings were last looked at
    };

    struct Writing
    {
        log4cxx::helpers::Pool pool;
        lineclock::Converter clock;
        std::map<const char*, log4cxx::LogString> loggerNames;
        std::vector<Cursor> cursors;
    };

    // The writer writes while it finds lines and then sleeps until a line wakes it: the first line
    // queued while it sleeps wakes it (the logging thread's one system call), whatever came while
    // it woke is taken in the same pass, and an idle log costs no wake-up at all. A burst is not
    // gathered on a timer: what a burst adds while the writer writes is found by its next look.
    void run()
    {
        g_writer.store(gettid(), std::memory_order_relaxed);
        pthread_setname_np(pthread_self(), "qorlog-writer");
        Writing w;
        for (;;) {
            if (writeBatch(w))
                continue;
            if (stopping_.load(std::memory_order_acquire)) {
                // Every thread has either put its line in its ring or seen the queue closing.
                ordering::heavy();
                for (const Ring* ring = rings(); ring; ring = ring->next)
                    while (ring->pushing.load(std::memory_order_acquire))
                        std::this_thread::yield();
                while (writeBatch(w)) {
                }
                return;
            }
            {
                std::lock_guard<std::mutex> hold(mutex_);
                writerAsleep_.store(true, std::memory_order_relaxed);
            }
            ordering::heavy(); // a line published before this is seen below; one after sees the flag
            if (anyPublished() || stopping_.load(std::memory_order_acquire)) {
                writerAsleep_.store(false, std::memory_order_relaxed);
                continue;
            }
            std::unique_lock<std::mutex> hold(mutex_);
            while (writerAsleep_.load(std::memory_order_relaxed) && !mustWrite()) {
                wake_.wait(hold);
                g_writerWakeUps.fetch_add(1, std::memory_order_relaxed);
            }
            writerAsleep_.store(false, std::memory_order_relaxed);
        }
    }

    // The writer waits no longer: the queue closes or a thread waits for room.
    bool mustWrite() const
    {
        if (stopping_.load(std::memory_order_relaxed))
            return true;
        for (const Ring* ring = rings(); ring; ring = ring->next)
            if (ring->roomWanted.load(std::memory_order_relaxed))
                return true;
        return false;
    }

    // Writes up to kBatchLines of each ring, the lines of all threads in the order of their stamps,
    // then flushes and gives the slots back; false when no ring had a line.
    //
    // A line of one thread that follows a line of another (it was logged after that one was
    // queued) has the greater stamp, so it is taken after that one as long as both are here. Lines
    // already queued when the rings were last looked at are: any line they follow was queued before
    // that look, so it is seen by this one. So lines are taken in the order of their stamps until
    // the earliest left is one not queued at the last look (what it follows may not be seen yet) or
    // past this batch's share of its ring; everything after it waits for the next look.
    bool writeBatch(Writing& w)
    {
        w.cursors.clear();
        for (Ring* ring = rings_.load(std::memory_order_acquire); ring; ring = ring->next) {
            const std::uint64_t head = ring->head.load(std::memory_order_relaxed);
            const std::uint64_t published = ring->published.load(std::memory_order_acquire);
            if (published != head)
                w.cursors.push_back(Cursor{ring, head, std::min(published, head + kBatchLines), published,
                                           std::min(std::max(ring->seen, head), published)});
            ring->seen = published;
        }
        if (w.cursors.empty())
            return false;
        file_->followFile(w.pool);
        w.clock.anchor(); // after the lines were published, so after they were logged
        auto line = [](const Cursor& c) -> const QueuedLine& { return c.ring->lines[c.at & (kRingLines - 1)]; };
        bool wrote = false;
        for (;;) {
            Cursor* next = nullptr;
            for (Cursor& c : w.cursors)
                if (c.at != c.published && (!next || line(c).stamp < line(*next).stamp))
                    next = &c;
            if (!next || next->at >= next->sure || next->at >= next->end)
                break;
            write(w, *next->ring, line(*next));
            ++next->at;
            wrote = true;
        }
        if (!wrote)
            return true; // the lines seen are taken at the next look
        file_->flushBatch(w.pool);
        for (const Cursor& c : w.cursors)
            c.ring->head.store(c.at, std::memory_order_release);
        std::atomic_thread_fence(std::memory_order_seq_cst); // a thread waiting for room is seen
        for (const Cursor& c : w.cursors)
            if (c.ring->roomWanted.load(std::memory_order_relaxed) &&
                c.ring->published.load(std::memory_order_relaxed) - c.at <= kRingLines / 2) {
                std::lock_guard<std::mutex> hold(mutex_);
                room_.notify_all();
                break;
            }
        return true;
    }

    void write(Writing& w, const Ring& ring, const QueuedLine& line)
    {
        if (!line.logger) {
            // The caller's event names its thread from that thread's own storage, gone once the
            // thread has ended (a line may still wait here then): the line takes the ring's copy.
            const log4cxx::spi::LoggingEventPtr& event = *line.event;
            file_->doAppend(std::make_shared<CarriedEvent>(event->getLoggerName(), event->getLevel(), event->getMessage(),
                                                           event->getTimeStamp(),
                                                           *ring.thread.load(std::memory_order_relaxed)),
                            w.pool);
            delete line.event;
            return;
        }
        char text[256];
        const std::size_t n = line.format(text, sizeof text, line.a, line.b);
        LOG4CXX_DECODE_CHAR(message, std::string(text, n < sizeof text ? n : sizeof text));
        auto name = w.loggerNames.find(line.logger);
        if (name == w.loggerNames.end()) {
            LOG4CXX_DECODE_CHAR(decoded, std::string(line.logger));
            name = w.loggerNames.emplace(line.logger, decoded).first;
        }
        file_->doAppend(std::make_shared<CarriedEvent>(name->second, log4cxx::Level::getInfo(), message, w.clock.time(line.stamp),
                                                       *ring.thread.load(std::memory_order_relaxed)),
                        w.pool);
    }

    std::shared_ptr<BatchedFileAppender> file_;
    std::atomic<Ring*> rings_{nullptr};
    // The rings' floors, a cache line each: a thread reads them all for every line, and they
    // change only where a thread logs.
    static constexpr std::size_t kFloors = 64;
    struct alignas(64) Floor
    {
        std::atomic<std::uint64_t> stamp{0};
    };
    Floor floors_[kFloors];
    std::atomic<std::size_t> floorsUsed_{0};
    // Changed rarely: set by the writer before it sleeps and cleared by the first line after.
    alignas(64) std::atomic<bool> writerAsleep_{false};
    std::atomic<bool> stopping_{false};
    alignas(64) std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable room_;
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
    line.stamp = 0; // push stamps it
    line.a = a;
    line.b = b;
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
    LineLayout().format(line, std::make_shared<CarriedEvent>(name, log4cxx::Level::getInfo(), text, log4cxx::log4cxx_time_t(time), threadName), pool);
    LOG4CXX_ENCODE_CHAR(out, line);
    return out;
}

std::uint64_t LogWriterWakeUps()
{
    return g_writerWakeUps.load(std::memory_order_relaxed);
}

void DrainLogAtDeath()
{
    if (g_writer.load(std::memory_order_relaxed) == gettid())
        return;
    const QueueAppender* queue = g_queue.load(std::memory_order_acquire);
    if (!queue)
        return;
    // The lines queued so far, ring by ring; a ring listed later belongs to a thread that logged
    // nothing yet. Rings past the first kNoted are held to what they hold when looked at.
    constexpr std::size_t kNoted = 128;
    struct Noted
    {
        const Ring* ring;
        std::uint64_t published;
    } noted[kNoted];
    std::size_t count = 0;
    const Ring* rest = queue->rings();
    for (; rest && count < kNoted; rest = rest->next)
        noted[count++] = Noted{rest, rest->published.load(std::memory_order_acquire)};
    auto missing = [&](std::uint64_t& taken) {
        std::uint64_t lines = 0;
        taken = 0;
        auto add = [&](const Ring* ring, std::uint64_t target) {
            const std::uint64_t head = ring->head.load(std::memory_order_acquire);
            taken += head;
            if (target > head)
                lines += target - head;
        };
        for (std::size_t i = 0; i < count; ++i)
            add(noted[i].ring, noted[i].published);
        for (const Ring* ring = rest; ring; ring = ring->next)
            add(ring, ring->published.load(std::memory_order_acquire));
        return lines;
    };
    // A writer that is still writing is waited for (on a loaded machine full rings take a
    // while); one that has written nothing for 3 s cannot go on. 30 s at most in all.
    const std::int64_t start = monotonicMs();
    std::int64_t lastProgress = start;
    std::uint64_t written = 0;
    for (std::uint64_t left = missing(written); left > 0;)
    {
        const std::int64_t now = monotonicMs();
        if (now - lastProgress > 3000 || now - start > 30000)
            break;
        const timespec pause{0, 1000000};
        nanosleep(&pause, nullptr);
        std::uint64_t seen = 0;
        left = missing(seen);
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

    auto appender = std::make_shared<BatchedFileAppender>();
    // Continue the log of earlier runs.
    appender->setAppend(true);
    appender->setLayout(std::make_shared<LineLayout>());

    const std::string path = wideToUtf8(directory + L"qorlog.log");
    LOG4CXX_DECODE_CHAR(file, path);
    appender->setFile(file);
    appender->setMaximumFileSize(kMaxLogFile);
    appender->setOption(LOG4CXX_STR("MaxBackupIndex"), LOG4CXX_STR("2"));
    // Flushed by the writer at the end of each batch it takes from the queue.
    appender->setBufferedIO(true);
    appender->setBufferSize(64 * 1024);
    appender->setImmediateFlush(false);

    // Without this log4cxx opens nothing and writes nothing; a file that cannot be opened
    // is reported by the library itself and the program runs on without a log.
    helpers::Pool pool;
    appender->open(wideToUtf8(directory), path, pool);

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
