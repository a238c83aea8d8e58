// Chat stream reassembly and routing, as the lobby ships it, against a minimal hand-written loop
// that does the same work: the same frame header, a carry-over buffer for a frame split between
// reads, and one indirect call per frame. Frames of 8, 64, 512 and 4096 bytes arrive in reads of
// 64 KB and of 65,000 bytes (so frames span reads). Then the same routing with logging set up as
// the lobby ships it, against the same routing with the log off.
//
// Figures are CPU time of the routing thread per frame, median of several alternating runs.
#include <benchmark/benchmark.h>
#include <log4cxx/level.h>
#include <log4cxx/logger.h>
#include <log4cxx/logmanager.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Logger/Logger.h"
#include "Utils/TextConv.h"
#include "logic/IProcessor.h"
#include "protocol/TzTcp/CPacketRouter.h"
#include "protocol/TzTcp/CTcpDataHandler.h"

namespace {

// Commands no processor of the lobby uses; several, so the lookup is not always the same entry.
const unsigned short kCommands[] = {0x7F30, 0x7F31, 0x7F32, 0x7F33};
const std::size_t kStreamBytes = 4 << 20;

class CountingProcessor : public logic::IProcessor
{
public:
    void processData(const char* data, int length, boost::shared_ptr<void>) override
    {
        frames += 1;
        bytes += static_cast<std::size_t>(length);
        if (length > 0)
            last ^= data[0];
    }
    std::size_t frames = 0;
    std::size_t bytes = 0;
    char last = 0;
};

CountingProcessor& processor()
{
    static CountingProcessor p;
    return p;
}

void registerOnce()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    for (unsigned short c : kCommands)
        protocol::TzTcp::CPacketRouter::instance().registerProcessor(c, &processor());
}

std::vector<char> stream(std::size_t frameSize, std::size_t bytes)
{
    std::vector<char> out;
    out.reserve(bytes);
    const std::size_t length = frameSize - 2;
    for (std::size_t n = 0; out.size() + frameSize <= bytes; ++n) {
        const unsigned short command = kCommands[n % 4];
        const char header[4] = {static_cast<char>(length & 0xFF), static_cast<char>(length >> 8),
                                static_cast<char>(command & 0xFF), static_cast<char>(command >> 8)};
        out.insert(out.end(), header, header + 4);
        out.insert(out.end(), frameSize - 4, static_cast<char>(n));
    }
    return out;
}

// The anchor: what a careful hand-written loop does and no more. A flat table of processors by
// command, the frame cut in place, only a split frame copied.
class MinimalLoop
{
public:
    MinimalLoop() : table_(65536, nullptr)
    {
        for (unsigned short c : kCommands)
            table_[c] = &processor();
    }

    void onReceive(const char* data, std::size_t size)
    {
        if (!carry_.empty()) {
            std::size_t need = carry_.size() >= 4 ? frameSize(carry_.data()) : 4;
            while (carry_.size() < need && size > 0) {
                const std::size_t take = std::min(need - carry_.size(), size);
                carry_.insert(carry_.end(), data, data + take);
                data += take;
                size -= take;
                if (carry_.size() >= 4)
                    need = std::max<std::size_t>(4, frameSize(carry_.data()));
            }
            if (carry_.size() < need)
                return;
            dispatch(carry_.data(), carry_.size());
            carry_.clear();
        }
        std::size_t at = 0;
        while (size - at >= 4) {
            const std::size_t n = frameSize(data + at);
            if (n > size - at)
                break;
            if (n >= 4)
                dispatch(data + at, n);
            at += n;
        }
        carry_.assign(data + at, data + size);
    }

private:
    static std::size_t frameSize(const char* p)
    {
        const unsigned char* u = reinterpret_cast<const unsigned char*>(p);
        return static_cast<std::size_t>(u[0] | (u[1] << 8)) + 2;
    }

    void dispatch(const char* frame, std::size_t n)
    {
        const unsigned char* u = reinterpret_cast<const unsigned char*>(frame);
        if (logic::IProcessor* p = table_[u[2] | (u[3] << 8)])
            p->processData(frame + 4, static_cast<int>(n - 4), boost::shared_ptr<void>());
    }

    std::vector<logic::IProcessor*> table_;
    std::vector<char> carry_;
};

template <class Receiver>
void feed(Receiver& r, const std::vector<char>& input, std::size_t read)
{
    for (std::size_t at = 0; at < input.size(); at += read)
        r.onReceive(input.data() + at, static_cast<int>(std::min(read, input.size() - at)));
}

struct Lobby
{
    protocol::TzTcp::CTcpDataHandler handler;
    void onReceive(const char* data, int size) { handler.onReceive(data, size); }
};

struct Minimal
{
    MinimalLoop loop;
    void onReceive(const char* data, int size) { loop.onReceive(data, static_cast<std::size_t>(size)); }
};

void setLogOff()
{
    log4cxx::Logger::getRootLogger()->setLevel(log4cxx::Level::getOff());
}

template <class Receiver>
void BM_Route(benchmark::State& state)
{
    registerOnce();
    setLogOff();
    const std::vector<char> input = stream(static_cast<std::size_t>(state.range(0)), kStreamBytes);
    const std::size_t read = static_cast<std::size_t>(state.range(1));
    Receiver r;
    for (auto _ : state)
        feed(r, input, read);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * (input.size() / state.range(0))));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * input.size()));
}

void routeArgs(benchmark::internal::Benchmark* b)
{
    for (int frame : {8, 64, 512, 4096})
        for (int read : {65536, 65000})
            b->Args({frame, read});
}

BENCHMARK_TEMPLATE(BM_Route, Lobby)->Apply(routeArgs)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK_TEMPLATE(BM_Route, Minimal)->Apply(routeArgs)->Repetitions(3)->ReportAggregatesOnly(true);

double threadCpuNs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e9 + double(t.tv_nsec);
}

double processCpuNs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e9 + double(t.tv_nsec);
}

double wallNs()
{
    return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Routing thread CPU nanoseconds per frame over `passes` passes of the input.
template <class Receiver>
double cpuPerFrame(Receiver& r, const std::vector<char>& input, std::size_t read, std::size_t frames, int passes)
{
    const double t0 = threadCpuNs();
    for (int i = 0; i < passes; ++i)
        feed(r, input, read);
    return (threadCpuNs() - t0) / double(frames * std::size_t(passes));
}

const char* verdict(bool met)
{
    return met ? "met" : "not met";
}

void compareWithMinimal()
{
    registerOnce();
    setLogOff();
    std::printf("\nRouting against a minimal hand-written loop: routing thread CPU ns per frame, median of 9\n"
                "alternating runs (goal: at most 2x the loop at 8 and 64-byte frames)\n");
    for (std::size_t frame : {8, 64, 512, 4096}) {
        const std::vector<char> input = stream(frame, kStreamBytes);
        const std::size_t frames = input.size() / frame;
        const int passes = frame <= 64 ? 4 : 16;
        for (std::size_t read : {std::size_t(65536), std::size_t(65000)}) {
            Lobby lobby;
            Minimal minimal;
            // Both sides must hand every frame on, or the figures compare different work.
            const std::size_t before = processor().frames;
            feed(lobby, input, read);
            const std::size_t afterLobby = processor().frames;
            feed(minimal, input, read);
            if (afterLobby - before != frames || processor().frames - afterLobby != frames)
                std::printf("frames routed: lobby %zu, loop %zu, of %zu: the figures below compare different work\n",
                            afterLobby - before, processor().frames - afterLobby, frames);
            std::vector<double> ours;
            std::vector<double> anchor;
            for (int run = 0; run < 9; ++run) {
                ours.push_back(cpuPerFrame(lobby, input, read, frames, passes));
                anchor.push_back(cpuPerFrame(minimal, input, read, frames, passes));
            }
            const double o = median(ours);
            const double a = median(anchor);
            const double ratio = o / a;
            if (frame <= 64)
                std::printf("%4zu-byte frames, %5zu-byte reads, log off: lobby %7.2f ns, loop %7.2f ns; %.2fx (goal <= 2x): %s\n",
                            frame, read, o, a, ratio, verdict(ratio <= 2.0));
            else
                std::printf("%4zu-byte frames, %5zu-byte reads, log off: lobby %7.2f ns, loop %7.2f ns; %.2fx\n", frame, read,
                            o, a, ratio);
        }
    }
}

std::size_t countRecvLines(const std::filesystem::path& dir)
{
    std::size_t n = 0;
    for (const char* name : {"qorlog.log", "qorlog.log.1", "qorlog.log.2"}) {
        std::ifstream in(dir / name);
        for (std::string line; std::getline(in, line);)
            if (line.find(" TzTCP - recv: ") != std::string::npos)
                ++n;
    }
    return n;
}

// The same routing with the log set up as the lobby ships it: the "recv:" INFO line for every
// frame, written to the rolling file. Bursts of `burst` frames, the writer catching up between
// bursts as it does between the chat server's messages; the time is the routing thread's, set
// against the same routing with the log off and against the minimal loop (which has no log).
// The writer thread's CPU for the same lines is measured apart.
void loggingAsShipped()
{
    registerOnce();
    const std::size_t burst = 4096;
    const std::size_t read = 65536;

    char pattern[] = "/tmp/bench_net_log_XXXXXX";
    if (!mkdtemp(pattern))
        return;
    const std::filesystem::path dir(pattern);
    Utilities::InitLoggerAt(utf8ToWide(dir.string() + "/"));

    Lobby lobby;
    Minimal minimal;
    // Few enough lines that the rolling file's three parts hold them all for the count.
    const int runs = 7;
    std::size_t expected = 0;
    // Waits until the writer has put every line queued so far in the file: the log's own wait,
    // which reads counters only, so the next run starts without the file read through the cache.
    auto writerCaughtUp = [] { Utilities::DrainLogAtDeath(); };
    std::printf("\nRouting with the log as the lobby ships it (a \"recv:\" line per frame to the rolling file),\n"
                "bursts of %zu frames in %zu-byte reads, routing thread CPU per frame, median of %d alternating runs,\n"
                "each timed pass after the writer caught up and one untimed warming pass:\n",
                burst, read, runs);
    for (std::size_t frame : {std::size_t(8), std::size_t(64)}) {
        const std::vector<char> input = stream(frame, burst * frame);
        const std::size_t frames = input.size() / frame;
        std::vector<double> logOn, logOnWall, writerPerLine, logOff, loop;
        // Both timed passes start alike: the writer caught up, then one untimed pass with the log
        // off to bring the routing back into the caches the wait for the writer left to others.
        auto warm = [&] {
            writerCaughtUp();
            log4cxx::Logger::getRootLogger()->setLevel(log4cxx::Level::getOff());
            feed(lobby, input, read);
        };
        auto timedLogOn = [&] {
            warm();
            log4cxx::Logger::getRootLogger()->setLevel(log4cxx::Level::getInfo());
            const double w0 = wallNs();
            const double p0 = processCpuNs();
            const double t0 = threadCpuNs();
            logOn.push_back(cpuPerFrame(lobby, input, read, frames, 1));
            logOnWall.push_back((wallNs() - w0) / double(frames));
            log4cxx::Logger::getRootLogger()->setLevel(log4cxx::Level::getOff());
            expected += frames;
            writerCaughtUp();
            // The writer thread's CPU: the process's less this thread's (which also counted lines).
            writerPerLine.push_back(((processCpuNs() - p0) - (threadCpuNs() - t0)) / double(frames));
        };
        auto timedLogOff = [&] {
            warm();
            logOff.push_back(cpuPerFrame(lobby, input, read, frames, 1));
            loop.push_back(cpuPerFrame(minimal, input, read, frames, 1));
        };
        for (int run = 0; run < runs; ++run) {
            // Alternating which goes first, so neither side always follows the other.
            if (run % 2 == 0) {
                timedLogOn();
                timedLogOff();
            } else {
                timedLogOff();
                timedLogOn();
            }
        }
        const double on = median(logOn);
        const double off = median(logOff);
        const double anchor = median(loop);
        std::printf("%4zu-byte frames, log off:        lobby %7.1f ns, loop %7.2f ns; lobby with the log off / loop %.1fx\n"
                    "  (goal <= 2x): %s\n",
                    frame, off, anchor, off / anchor, verdict(off / anchor <= 2.0));
        std::printf("%4zu-byte frames, log as shipped: lobby %7.1f ns (%.1f ns wall), loop %7.2f ns; lobby with the log as\n"
                    "  shipped / loop without a log %.1fx (information, no goal: the loop writes no log line)\n",
                    frame, on, median(logOnWall), anchor, on / anchor);
        std::printf("%4zu-byte frames: lobby with the log on / the same with the log off %.1fx (goal <= 10x): %s;\n"
                    "  writer thread %.0f ns per line, a line in all %.0f ns of CPU\n",
                    frame, on / off, verdict(on / off <= 10.0), median(writerPerLine), on + median(writerPerLine));
    }

    // A flood longer than the writer's queue: the routing thread runs at the writer's pace.
    const std::vector<char> flood = stream(64, 4 * burst * 64);
    log4cxx::Logger::getRootLogger()->setLevel(log4cxx::Level::getInfo());
    const double w0 = wallNs();
    const double floodCpu = cpuPerFrame(lobby, flood, read, flood.size() / 64, 1);
    const double floodWall = (wallNs() - w0) / double(flood.size() / 64);
    log4cxx::Logger::getRootLogger()->setLevel(log4cxx::Level::getOff());
    expected += flood.size() / 64;
    writerCaughtUp();
    log4cxx::LogManager::shutdown();
    const std::size_t written = countRecvLines(dir);
    std::filesystem::remove_all(dir);

    std::printf("a flood of %zu 64-byte frames, longer than the queue: %.1f ns routing thread CPU, %.1f ns wall per frame\n",
                flood.size() / 64, floodCpu, floodWall);
    std::printf("lines written %zu of %zu (goal: none lost): %s\n", written, expected, verdict(written == expected));
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    compareWithMinimal();
    loggingAsShipped();
    return 0;
}
