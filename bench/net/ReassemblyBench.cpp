// Chat stream reassembly and routing: 8-byte frames arriving in 64 KB reads and in 1-byte reads,
// against memcpy of the same input in the same run.
#include <benchmark/benchmark.h>
#include <log4cxx/level.h>
#include <log4cxx/logger.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

#include "logic/IProcessor.h"
#include "protocol/TzTcp/CPacketRouter.h"
#include "protocol/TzTcp/CTcpDataHandler.h"

namespace {

const unsigned short kCommand = 0x7F30;
const size_t kFrame = 8;

class CountingProcessor : public logic::IProcessor
{
public:
    void processData(const char* data, int length, boost::shared_ptr<void>) override
    {
        frames += 1;
        bytes += static_cast<size_t>(length) + (data ? 0 : 0);
    }
    size_t frames = 0;
    size_t bytes = 0;
};

CountingProcessor& processor()
{
    static CountingProcessor p;
    return p;
}

void setUp()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    // The per-frame receive line is an INFO line; a benchmark measures the cutting and routing.
    log4cxx::Logger::getLogger("TzTCP")->setLevel(log4cxx::Level::getWarn());
    protocol::TzTcp::CPacketRouter::instance().registerProcessor(kCommand, &processor());
}

std::vector<char> stream(size_t bytes)
{
    std::vector<char> out;
    out.reserve(bytes);
    while (out.size() + kFrame <= bytes)
    {
        const char frame[kFrame] = {6, 0, static_cast<char>(kCommand & 0xFF), static_cast<char>(kCommand >> 8), 1, 2, 3, 4};
        out.insert(out.end(), frame, frame + kFrame);
    }
    return out;
}

void feed(protocol::TzTcp::CTcpDataHandler& handler, const std::vector<char>& input, size_t read)
{
    for (size_t at = 0; at < input.size(); at += read)
        handler.onReceive(input.data() + at, static_cast<int>(std::min(read, input.size() - at)));
}

void copyIn(std::vector<char>& target, const std::vector<char>& input, size_t read)
{
    for (size_t at = 0; at < input.size(); at += read)
    {
        const size_t n = std::min(read, input.size() - at);
        std::memcpy(target.data() + (at % target.size()), input.data() + at, n);
        benchmark::ClobberMemory();
    }
}

void BM_Reassemble64K(benchmark::State& state)
{
    setUp();
    const std::vector<char> input = stream(static_cast<size_t>(state.range(0)));
    protocol::TzTcp::CTcpDataHandler handler;
    for (auto _ : state)
        feed(handler, input, 64 * 1024);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * input.size()));
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * (input.size() / kFrame)));
}

void BM_Memcpy64K(benchmark::State& state)
{
    const std::vector<char> input = stream(static_cast<size_t>(state.range(0)));
    std::vector<char> target(64 * 1024);
    for (auto _ : state)
        copyIn(target, input, 64 * 1024);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * input.size()));
}

void BM_Reassemble1B(benchmark::State& state)
{
    setUp();
    const std::vector<char> input = stream(static_cast<size_t>(state.range(0)));
    protocol::TzTcp::CTcpDataHandler handler;
    for (auto _ : state)
        feed(handler, input, 1);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * input.size()));
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * (input.size() / kFrame)));
}

void BM_Memcpy1B(benchmark::State& state)
{
    const std::vector<char> input = stream(static_cast<size_t>(state.range(0)));
    std::vector<char> target(64 * 1024);
    for (auto _ : state)
        copyIn(target, input, 1);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * input.size()));
}

BENCHMARK(BM_Reassemble64K)->Arg(256 << 10)->Arg(1 << 20)->Arg(4 << 20);
BENCHMARK(BM_Memcpy64K)->Arg(256 << 10)->Arg(1 << 20)->Arg(4 << 20);
BENCHMARK(BM_Reassemble1B)->Arg(16 << 10)->Arg(64 << 10)->Arg(256 << 10);
BENCHMARK(BM_Memcpy1B)->Arg(16 << 10)->Arg(64 << 10)->Arg(256 << 10);

// Best of several passes over the same input, in seconds.
template <class F>
double bestOf(F work)
{
    double best = 1e9;
    for (int pass = 0; pass < 7; ++pass)
    {
        const auto start = std::chrono::steady_clock::now();
        work();
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

void printRatio(size_t read, size_t bytes)
{
    setUp();
    const std::vector<char> input = stream(bytes);
    std::vector<char> target(64 * 1024);
    protocol::TzTcp::CTcpDataHandler handler;
    const double reassembly = bestOf([&] { feed(handler, input, read); });
    const double copy = bestOf([&] { copyIn(target, input, read); });
    const double frames = static_cast<double>(input.size() / kFrame);
    std::printf("%zu-byte reads, %zu KB of 8-byte frames: reassembly %.1f Mframes/s, %.0f MB/s; memcpy %.0f MB/s; "
                "reassembly/memcpy = %.1f%%\n",
                read, input.size() >> 10, frames / reassembly / 1e6, static_cast<double>(input.size()) / reassembly / 1e6,
                static_cast<double>(input.size()) / copy / 1e6, 100.0 * copy / reassembly);
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    printRatio(64 * 1024, 4 << 20);
    printRatio(1, 256 << 10);
    return 0;
}
