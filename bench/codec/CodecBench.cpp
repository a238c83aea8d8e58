// Throughput of the PHP-serialized parser, the match statistics reader and response decryption,
// with PHP's own unserialize over the same answers in the same run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include <malloc.h>

#include <log4cxx/logger.h>

#include "net/protocol/records/MatchFixture.h"
#include "support/HeapPeak.h"
#include "protocol/records/MatchStatusParser.h"
#include "utils/CPHPData.h"
#include "utils/ResponseCipher.h"

namespace {

std::atomic<std::size_t> g_allocations{0};

} // namespace

// Counts every allocation; the replacement pair is malloc/free on purpose.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n)
{
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1))
        return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
#pragma GCC diagnostic pop

namespace {

using namespace phptext;

// A store answer of about 1 MB: products with texts, prices, flags and nested price tiers.
const std::string& storeAnswer()
{
    static const std::string text = [] {
        std::string items;
        int n = 0;
        while (items.size() < 1024 * 1024) {
            const std::string id = std::to_string(1000 + n);
            items += I(n) + A({{"product_id", S(id)},
                               {"name", S("Hero_Skin_" + id + "_\xe7\x9a\xae\xe8\x82\xa4")},
                               {"type", I(n % 11 + 1)},
                               {"cost", I(1500 + n % 700)},
                               {"premium_mmp_cost", I(60 + n % 40)},
                               {"in_store", B(n % 3 != 0)},
                               {"purchasable", S("true")},
                               {"discount", D("0.85")},
                               {"end_time", S("2026-12-31 23:59:59")},
                               {"tiers", L({I(1), I(7), I(30)})}});
            ++n;
        }
        return "a:2:{" + S("errorCode") + I(0) + S("productInfo") + "a:" + std::to_string(n) + ":{" + items + "}}";
    }();
    return text;
}

const std::string& matchAnswer()
{
    static const std::string text = [] {
        std::vector<std::string> players;
        for (int i = 0; i < 10; ++i)
            players.push_back(matchfixture::playerElement(
                matchfixture::Player{std::to_string(100 + i), i, i < 5 ? "1" : "2", "p" + std::to_string(i)}));
        std::string inventory = "a:1:{" + S("9001") + "a:10:{";
        for (int i = 0; i < 10; ++i)
            inventory += S(std::to_string(100 + i))
                + A({{"slot_1", S("Item_A")}, {"slot_2", S("Item_B")}, {"slot_3", S("")}, {"slot_4", S("Item_C")},
                     {"slot_5", S("")}, {"slot_6", S("Item_D")}});
        inventory += "}}";
        return matchfixture::answer(matchfixture::summary(), players, inventory);
    }();
    return text;
}

std::size_t countNodes(const utils::CPHPData& node)
{
    std::size_t n = 1;
    for (const utils::CPHPData& c : node.children())
        n += countNodes(c);
    return n;
}

void parseBench(benchmark::State& state, const std::string& text)
{
    const std::size_t nodes = countNodes(utils::CPHPData(text));
    std::size_t allocations = 0;
    for (auto _ : state) {
        const std::size_t before = g_allocations.load(std::memory_order_relaxed);
        utils::CPHPData root(text);
        benchmark::DoNotOptimize(root.type());
        allocations += g_allocations.load(std::memory_order_relaxed) - before;
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
    state.counters["nodes"] = double(nodes);
    state.counters["allocs_per_node"] = double(allocations) / double(state.iterations()) / double(nodes);
}

void BM_ParseStoreAnswer(benchmark::State& state)
{
    parseBench(state, storeAnswer());
}
BENCHMARK(BM_ParseStoreAnswer)->Unit(benchmark::kMillisecond);

void BM_ParseMatchAnswer(benchmark::State& state)
{
    parseBench(state, matchAnswer());
}
BENCHMARK(BM_ParseMatchAnswer)->Unit(benchmark::kMicrosecond);

void BM_ParseMatchStatus(benchmark::State& state)
{
    const std::string& text = matchAnswer();
    std::size_t allocations = 0;
    for (auto _ : state) {
        const std::size_t before = g_allocations.load(std::memory_order_relaxed);
        utils::CPHPData root(text);
        Data::MatchStatStructure stat;
        Util::parseMatchStatus(&root, stat, "p7");
        benchmark::DoNotOptimize(stat.playerCount);
        allocations += g_allocations.load(std::memory_order_relaxed) - before;
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
    state.counters["allocs"] = double(allocations) / double(state.iterations());
}
BENCHMARK(BM_ParseMatchStatus)->Unit(benchmark::kMicrosecond);

void BM_DecryptResponse1MB(benchmark::State& state)
{
    const std::vector<char> body(1024 * 1024, '\x5a');
    std::string out;
    for (auto _ : state) {
        utils::decryptResponseBody("bench_secret_0001", "cookie", "key-material", body, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(body.size()));
}
BENCHMARK(BM_DecryptResponse1MB)->Unit(benchmark::kMicrosecond);

// Mean nanoseconds per parse, ours, over a fixed number of rounds after one warm-up. Like PHP's
// loop ($v = unserialize($s)), the previous tree is released only once the next one stands.
double oursNsPerParse(const std::string& text, int rounds)
{
    std::unique_ptr<utils::CPHPData> previous(new utils::CPHPData(text));
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < rounds; ++i) {
        std::unique_ptr<utils::CPHPData> next(new utils::CPHPData(text));
        benchmark::DoNotOptimize(next->type());
        previous = std::move(next);
    }
    const auto t1 = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::nano>(t1 - t0).count() / rounds;
}

// The same through PHP's unserialize; negative when php is not installed.
double phpNsPerParse(const std::string& text, int rounds)
{
    char path[] = "/tmp/bench_codec_XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0)
        return -1;
    FILE* f = fdopen(fd, "wb");
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
    const std::string cmd = std::string("php -r '$s = file_get_contents($argv[1]); $n = (int)$argv[2];"
                                        " if (unserialize($s) === false) { echo -1; exit; }"
                                        " $t = hrtime(true); for ($i = 0; $i < $n; $i++) { $v = unserialize($s); }"
                                        " echo (hrtime(true) - $t) / $n;' -- ")
        + path + " " + std::to_string(rounds) + " 2>/dev/null";
    double ns = -1;
    if (FILE* p = popen(cmd.c_str(), "r")) {
        if (std::fscanf(p, "%lf", &ns) != 1)
            ns = -1;
        pclose(p);
    }
    std::remove(path);
    return ns;
}

void compareWithPhp(const char* name, const std::string& text, int rounds)
{
    // Best of five alternating runs: the machine is shared, so the minimum is the fair figure.
    double ours = oursNsPerParse(text, rounds);
    double php = phpNsPerParse(text, rounds);
    for (int i = 0; i < 4; ++i) {
        ours = std::min(ours, oursNsPerParse(text, rounds));
        if (php > 0)
            php = std::min(php, phpNsPerParse(text, rounds));
    }
    const double mbps = double(text.size()) / ours * 1e3;
    if (php <= 0) {
        std::printf("%-14s %8zu bytes: ours %10.0f ns (%7.1f MB/s); php unserialize not available\n", name,
                    text.size(), ours, mbps);
        return;
    }
    std::printf("%-14s %8zu bytes: ours %10.0f ns (%7.1f MB/s), php %10.0f ns (%7.1f MB/s), ratio php/ours %.2f\n",
                name, text.size(), ours, mbps, php, double(text.size()) / php * 1e3, php / ours);
}

// Peak heap bytes of one parse per byte of the answer, whatever the parser allocates with.
double peakBytesPerAnswerByte(const std::string& text)
{
    heappeak::start();
    {
        utils::CPHPData root(text);
        benchmark::DoNotOptimize(root.type());
    }
    return double(heappeak::stop()) / double(text.size());
}

// The most an answer may take while parsed, per byte of it (see the parser's memory test).
const double kPeakBytesPerAnswerByteBound = 26.0;

void printPeak(const char* name, const std::string& text)
{
    const double peak = peakBytesPerAnswerByte(text);
    std::printf("%-14s %8zu bytes: peak heap %.1f bytes per answer byte (goal at most %.0f: %s)\n", name,
                text.size(), peak, kPeakBytesPerAnswerByteBound, peak <= kPeakBytesPerAnswerByteBound ? "met" : "not met");
}

} // namespace

int main(int argc, char** argv)
{
    log4cxx::Logger::getRootLogger()->setLevel(log4cxx::Level::getOff());
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("\nPHP-serialized parsing against PHP's own unserialize (ratio above 1: ours is faster)\n");
    std::printf("glibc malloc as configured by default (freed memory goes back to the kernel):\n");
    compareWithPhp("store answer", storeAnswer(), 20);
    printPeak("store answer", storeAnswer());
    compareWithPhp("match answer", matchAnswer(), 5000);
    // PHP's allocator keeps its chunks between unserialize calls; give glibc the same chance.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
    std::printf("glibc malloc keeping freed memory, as PHP's allocator does:\n");
    compareWithPhp("store answer", storeAnswer(), 20);
    compareWithPhp("match answer", matchAnswer(), 5000);
    return 0;
}
