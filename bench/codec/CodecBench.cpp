// Throughput of the PHP-serialized parser, the match statistics reader and response decryption,
// and the parser against PHP's own unserialize over the same answers.
//
// The comparison runs every measurement in a fresh process of its own (this program started
// again with --worker, and php), alternating the two sides, and takes the median of the CPU time
// (user plus system) per round. Neither side is tuned: each runs as it ships.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <log4cxx/logger.h>
#include <openssl/evp.h>

#include "net/protocol/records/MatchFixture.h"
#include "support/HeapPeak.h"
#include "protocol/records/MatchStatusParser.h"
#include "protocol/records/StoreNoticeReader.h"
#include "utils/CPHPData.h"
#include "utils/ResponseCipher.h"

namespace {

using namespace phptext;

// A store answer of about `bytes`: products with texts, prices, flags and nested price tiers.
std::string storeAnswer(std::size_t bytes)
{
    // The serialized form gives the element count before the elements, so the products are
    // collected first and the header follows once n is known. The size is tested before each
    // append, so the items overshoot `bytes` by less than one product; 0 gives an empty
    // productInfo.
    std::string items;
    int n = 0;
    while (items.size() < bytes) {
        const std::string id = std::to_string(1000 + n);
        // The fields vary with n so that the products differ: n = 7 gives id 1007, type 8, cost
        // 1507, premium cost 67 and in_store true, while n = 3 gives in_store false. The escaped
        // bytes put multi-byte UTF-8 in the name, where the length in the serialized text counts
        // bytes and not characters.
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
    // The 2 counts the key/value pairs errorCode and productInfo, so it has to grow with any key
    // added here.
    return "a:2:{" + S("errorCode") + I(0) + S("productInfo") + "a:" + std::to_string(n) + ":{" + items + "}}";
}

// The store answer of about 1 MB.
const std::string& storeAnswer()
{
    // Built on the first call and shared afterwards. The benchmarks fetch it before their loops,
    // so building it is never timed.
    static const std::string text = storeAnswer(1024 * 1024);
    return text;
}

const std::string& matchAnswer()
{
    // Ten players with ids 100 to 109, the first five on team "1" and the rest on "2", ending in
    // the strings p0 to p9. One of them is the "p7" that useMatch and the PHP script ask for.
    static const std::string text = [] {
        std::vector<std::string> players;
        for (int i = 0; i < 10; ++i)
            players.push_back(matchfixture::playerElement(
                matchfixture::Player{std::to_string(100 + i), i, i < 5 ? "1" : "2", "p" + std::to_string(i)}));
        // The inventory is keyed by match and then by the same ids 100 to 109 as the players, the
        // path by which the PHP reader looks it up. The 10 in the header must agree with the loop
        // below.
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

// Counts the node itself and, by recursion, everything under it: a node without children gives 1,
// and a list of three scalars gives 4. The recursion goes as deep as the answer nests.
std::size_t countNodes(const utils::CPHPData& node)
{
    std::size_t n = 1;
    for (const utils::CPHPData& c : node.children())
        n += countNodes(c);
    return n;
}

// What the lobby does with each answer: the record readers it ships.
void useStore(const utils::CPHPData& root)
{
    // The response is owned here and freed on return, so both building and freeing the record fall
    // inside the caller's timed round.
    std::unique_ptr<Data::ProductPriceResponse> r(Util::parseProductInfo(&root));
    benchmark::DoNotOptimize(r->products.data());
}

void useMatch(const utils::CPHPData& root)
{
    // A new structure for each call, so no totals or players carry over from the previous round.
    // The name passed must stay the one the PHP script compares nicknames with, or the two sides
    // do different work.
    Data::MatchStatStructure stat;
    Util::parseMatchStatus(&root, stat, "p7");
    benchmark::DoNotOptimize(stat.playerCount);
}

void parseBench(benchmark::State& state, const std::string& text)
{
    // Counted on a separate tree before the loop, so the walk does not add to the parse time.
    const std::size_t nodes = countNodes(utils::CPHPData(text));
    for (auto _ : state) {
        // The tree is also destroyed at the end of each iteration, so the time covers parsing and
        // freeing.
        utils::CPHPData root(text);
        benchmark::DoNotOptimize(root.type());
    }
    // Bytes over all iterations, which the library divides by the elapsed time to print a
    // throughput.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
    state.counters["nodes"] = double(nodes);
}

void BM_ParseStoreAnswer(benchmark::State& state)
{
    parseBench(state, storeAnswer());
}
// The five repetitions are reported as aggregates such as mean, median and standard deviation, not
// one by one.
BENCHMARK(BM_ParseStoreAnswer)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_ParseMatchAnswer(benchmark::State& state)
{
    parseBench(state, matchAnswer());
}
BENCHMARK(BM_ParseMatchAnswer)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_ParseUseFreeStoreAnswer(benchmark::State& state)
{
    const std::string& text = storeAnswer();
    for (auto _ : state) {
        utils::CPHPData root(text);
        // The reader runs while root is still alive; the tree is freed after it, still within the
        // iteration.
        useStore(root);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_ParseUseFreeStoreAnswer)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_ParseMatchStatus(benchmark::State& state)
{
    const std::string& text = matchAnswer();
    for (auto _ : state) {
        utils::CPHPData root(text);
        // The match reader logs on each call, so main switches the logger off before the
        // benchmarks run.
        useMatch(root);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_ParseMatchStatus)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_DecryptResponse1MB(benchmark::State& state)
{
    // 1 MiB is 65536 whole blocks of 16 bytes, so no partial block is left at the end.
    const std::vector<char> body(1024 * 1024, '\x5a');
    // Kept outside the loop, so capacity gained in one iteration can serve the next.
    std::string out;
    for (auto _ : state) {
        utils::decryptResponseBody("bench_secret_0001", "cookie", "key-material", body, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(body.size()));
}
BENCHMARK(BM_DecryptResponse1MB)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

double processCpuNs()
{
    // A reading has meaning only as the difference of two. The clock counts user and system time
    // of the process, which is why the PHP script adds ru_utime and ru_stime.
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e9 + double(t.tv_nsec);
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    // A file that cannot be opened yields an empty string here, not an error.
    s << in.rdbuf();
    return s.str();
}

// One side of one comparison, in this fresh process. "parse" is PHP's `$v = unserialize($s)`:
// the previous tree is released once the next one stands; "use" parses, reads the answer as the
// lobby does, and frees it. Prints CPU nanoseconds per round.
int worker(const std::string& path, const std::string& answer, const std::string& loop, int rounds)
{
    // The match reader writes an INFO line per call; its cost is the log's, measured by bench_net.
    log4cxx::Logger::getRootLogger()->setLevel(log4cxx::Level::getOff());
    // Read once before the clock starts, so file access is not part of a round.
    const std::string text = readFile(path);
    const bool store = answer == "store";
    // The timed loops do not check validity, so it is settled here. Exiting without printing
    // leaves the parent no number to read, which it takes as a failed run.
    if (!utils::CPHPData(text).isValid())
        return 1;
    double ns = 0;
    if (loop == "parse") {
        // A tree already stands when the clock starts, so the first timed round releases one like
        // the others do. With 3 rounds the loop parses three trees and frees three; the last one
        // is freed after the clock has been read.
        std::unique_ptr<utils::CPHPData> previous(new utils::CPHPData(text));
        const double t0 = processCpuNs();
        for (int i = 0; i < rounds; ++i) {
            std::unique_ptr<utils::CPHPData> next(new utils::CPHPData(text));
            benchmark::DoNotOptimize(next->type());
            // The old tree is freed here, after the new one is complete, so two trees are alive at
            // once in each round.
            previous = std::move(next);
        }
        ns = processCpuNs() - t0;
    } else {
        const double t0 = processCpuNs();
        for (int i = 0; i < rounds; ++i) {
            // Declared inside the loop so that parsing, reading and freeing all count in the same
            // round.
            utils::CPHPData root(text);
            if (store)
                useStore(root);
            else
                useMatch(root);
        }
        ns = processCpuNs() - t0;
    }
    // The parent reads the first number on standard output, so nothing else may be printed before
    // it. `rounds` must be above zero.
    std::printf("%.1f\n", ns / rounds);
    return 0;
}

// PHP's side: the same answer file, the same loops, the reading done as a PHP reader would.
const char* const kPhpScript = R"PHP(
$s = file_get_contents($argv[1]); $answer = $argv[2]; $loop = $argv[3]; $n = (int)$argv[4];
function useStore($v) {
    $r = ['errorCode' => (int)($v['errorCode'] ?? 0), 'products' => []];
    foreach ($v['productInfo'] ?? [] as $p) {
        $flags = (!empty($p['in_store']) ? 1 : 0) | (strcasecmp((string)($p['purchasable'] ?? ''), 'true') == 0 ? 2 : 0);
        $r['products'][] = [(string)($p['product_id'] ?? ''), (int)($p['premium_mmp_cost'] ?? 0),
                            (int)($p['cost'] ?? 0), $flags];
    }
    return $r;
}
function useMatch($v) {
    // The keys the lobby's match reader reads, with its defaults.
    static $text = ['account_id', 'match_id', 'cli_name', 'nickname', 'selected_icon', 'team', 'level',
        'herokills', 'herodmg', 'heroassists', 'deaths', 'gold', 'denies', 'actions', 'neutralcreepkills', 'wards',
        'exp', 'doublekill', 'triplekill', 'quadkill', 'annihilation', 'ks15', 'ks8', 'teamcreepkills'];
    static $zero = ['bdmg', 'bloodlust', 'consumables', 'denies', 'gold_spent', 'humiliation', 'ks10', 'ks3', 'ks5',
        'ks4', 'ks6', 'ks7', 'ks9', 'nemesis', 'razed', 'razed', 'secs_dead', 'smackdown', 'bosskill', 'powerups',
        'flamingeyes', 'manaeyes'];
    static $perf = ['perf_old_level', 'perf_level', 'perf_pre_match_exp', 'perf_level_exp', 'perf_total_exp',
        'perf_level_delta', 'perf_new_level', 'perf_new_level_lower', 'perf_new_level_upper', 'perf_cafe_coin_bonus',
        'perf_cafe_team_coin_bonus', 'perf_zu_blue_coin_bonus', 'perf_zu_blue_team_coin_bonus',
        'perf_zu_vip_coin_bonus', 'perf_zu_vip_team_coin_bonus', 'perf_cafe_exp_bonus', 'perf_cafe_exp_team_bonus',
        'perf_zu_blue_exp_bonus', 'perf_zu_blue_exp_team_bonus', 'perf_zu_vip_exp_bonus',
        'perf_zu_vip_exp_team_bonus', 'perf_product_bonus_exp', 'perf_product_bonus_gc', 'perf_netcafe2_exp_bonus',
        'perf_time_limit_exp_bonus', 'perf_netcafe2_coin_bonus', 'perf_time_limit_coin_bonus', 'perf_total_gc',
        'perf_level_gc'];
    $sum = $v['match_summ'][0] ?? null;
    if ($sum === null) return null;
    $r = ['ap' => (string)($sum['ap'] ?? ''), 'time' => (string)($sum['time_played'] ?? '0'),
          'class' => (int)($sum['class'] ?? ''), 'win' => (string)($sum['winning_team'] ?? ''),
          'map' => (string)($sum['map'] ?? ''), 'date' => (string)($sum['date'] ?? ''), 'players' => [],
          'kills' => [], 'deaths' => [], 'assists' => [], 'gold' => []];
    $inv = $v['inventory'] ?? null;
    foreach (($v['match_player_stats'][0] ?? []) as $p) {
        if ((string)($p['account_id'] ?? '') === '') continue;
        $slot = [];
        foreach ($text as $k) $slot[$k] = (string)($p[$k] ?? '');
        foreach ($zero as $k) $slot[$k] = (string)($p[$k] ?? '0');
        $slot['position'] = (int)($p['position'] ?? 0);
        $slot['liked'] = (int)($p['liked_num'] ?? 0);
        $slot['rank'] = (int)($p['accountrank'] ?? 0);
        $slot['netcafe'] = (int)($p['privileges']['netcafe']['LEVEL'] ?? 0);
        $prof = $p['hero_proficiency'] ?? [];
        foreach (['level', 'lower_bounds', 'upper_bounds', 'proficiency'] as $k) $slot['prof_' . $k] = (string)($prof[$k] ?? '');
        $slot['inventory'] = [];
        $items = $inv[$slot['match_id']][$slot['account_id']] ?? null;
        if ($items !== null)
            foreach (['slot_1', 'slot_2', 'slot_3', 'slot_4', 'slot_5', 'slot_6'] as $k) $slot['inventory'][] = (string)($items[$k] ?? '');
        if ($slot['nickname'] === 'p7')
            foreach ($perf as $k) $slot[$k] = (string)($p[$k] ?? '0');
        $team = $slot['team'];
        $r['kills'][$team] = ($r['kills'][$team] ?? 0) + (int)$slot['herokills'];
        $r['deaths'][$team] = ($r['deaths'][$team] ?? 0) + (int)$slot['deaths'];
        $r['assists'][$team] = ($r['assists'][$team] ?? 0) + (int)$slot['heroassists'];
        $r['gold'][$team] = ($r['gold'][$team] ?? 0) + (int)$slot['gold'];
        $r['players'][$slot['position']] = $slot;
    }
    return $r;
}
if (unserialize($s) === false) { echo -1; exit; }
$u0 = getrusage();
if ($loop == 'parse') {
    for ($i = 0; $i < $n; $i++) { $v = unserialize($s); }
} else {
    for ($i = 0; $i < $n; $i++) { $v = unserialize($s); $r = $answer == 'store' ? useStore($v) : useMatch($v); unset($v, $r); }
}
$u1 = getrusage();
$us = ($u1['ru_utime.tv_sec'] - $u0['ru_utime.tv_sec']) * 1e6 + ($u1['ru_utime.tv_usec'] - $u0['ru_utime.tv_usec'])
    + ($u1['ru_stime.tv_sec'] - $u0['ru_stime.tv_sec']) * 1e6 + ($u1['ru_stime.tv_usec'] - $u0['ru_stime.tv_usec']);
printf("%.1f\n", $us * 1000 / $n);
)PHP";

// Within single quotes the shell expands nothing, so only the quote itself needs care: it closes
// the string, adds an escaped quote and opens the string again. The text it's becomes 'it'\''s',
// and an empty string becomes ''.
std::string shellQuote(const std::string& s)
{
    std::string out = "'";
    for (char c : s)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// Runs the command through the shell and returns the first number it prints. The result is -1 when
// the command cannot be started or prints no number, and the PHP script prints -1 itself when it
// cannot parse the answer.
double runForNumber(const std::string& cmd)
{
    double v = -1;
    if (FILE* p = popen(cmd.c_str(), "r")) {
        if (std::fscanf(p, "%lf", &v) != 1)
            v = -1;
        // Waits for the child to end, so the next measurement never overlaps this one.
        pclose(p);
    }
    return v;
}

// Takes a copy, so the caller's order is kept. An even count gives the mean of the two middle
// values: 4, 1, 3, 2 gives 2.5. The list must not be empty.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Where the two sides are started from: this executable for the workers and the script file for
// php. main fills both once, and they are quoted when a command is built.
struct Paths
{
    std::string self;
    std::string script;
};

void compareWithPhp(const Paths& paths, const char* answer, const std::string& text, const char* loop, int rounds,
                    int runs)
{
    // The process id keeps benchmarks running at the same time from overwriting each other's
    // answer.
    const std::string file = "/tmp/bench_codec_" + std::to_string(getpid()) + "_" + answer;
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the first child opens it.
    std::ofstream(file, std::ios::binary).write(text.data(), std::streamsize(text.size()));
    // The order is a contract with both children: file, answer, loop and rounds are argv[2] to
    // argv[5] of the worker and $argv[1] to $argv[4] of the script. The leading space separates
    // them from what precedes.
    const std::string args = " " + shellQuote(file) + " " + answer + " " + loop + " " + std::to_string(rounds);
    std::vector<double> ours;
    std::vector<double> php;
    // One run of each side in turn, so a slow spell of the machine tends to fall on both.
    for (int i = 0; i < runs; ++i) {
        ours.push_back(runForNumber(shellQuote(paths.self) + " --worker" + args + " 2>/dev/null"));
        // If php is not installed, the shell's message goes to the discarded error stream and the
        // run counts as -1.
        php.push_back(runForNumber("php " + shellQuote(paths.script) + args + " 2>/dev/null"));
    }
    std::remove(file.c_str());
    // Failed runs enter as -1 and sort to the front. With 7 runs the median is the fourth value,
    // so three failures still leave a real time there and four make it -1, which the checks below
    // treat as a failed side.
    const double o = median(ours);
    const double p = median(php);
    if (o <= 0) {
        std::printf("%-6s %-6s %8zu bytes: our worker failed\n", answer, loop, text.size());
        return;
    }
    // A missing php is reported apart from a failure of our own worker, and our time is still
    // printed.
    if (p <= 0) {
        std::printf("%-6s %-6s %8zu bytes: ours %9.1f us; php not available, goal not measured\n", answer, loop,
                    text.size(), o / 1e3);
        return;
    }
    // Both medians are nanoseconds per round, so php at 7500 against ours at 5000 gives 1.50x and
    // meets the goal.
    const double ratio = p / o;
    std::printf("%-6s %-6s %8zu bytes: ours %9.1f us, php %9.1f us; php/ours %.2fx (goal >= 1.00x): %s\n", answer,
                loop, text.size(), o / 1e3, p / 1e3, ratio, ratio >= 1.0 ? "met" : "not met");
}

// Peak heap bytes of one parse per byte of the answer, whatever the parser allocates with.
double peakBytesPerAnswerByte(const std::string& text)
{
    // The inner scope frees the tree before the measurement stops; the peak was reached earlier
    // and is not lowered by that.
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
    // The verdict uses the unrounded value: 26.04 prints as 26.0 and is still "not met".
    const double peak = peakBytesPerAnswerByte(text);
    std::printf("%-14s %8zu bytes: peak heap %.1f bytes per answer byte (goal at most %.0f: %s)\n", name,
                text.size(), peak, kPeakBytesPerAnswerByteBound, peak <= kPeakBytesPerAnswerByteBound ? "met" : "not met");
}

// The answer as the master server sends it: AES-128-CBC with the answer's derived key, the text
// padded with zero bytes to whole blocks.
std::string encryptedAnswer(const std::string& text, const char* secret, const char* cookie, const char* material)
{
    // The same three strings must be used for decryption, since the key and the IV are both
    // derived from them.
    const utils::ResponseKey k = utils::deriveResponseKey(secret, cookie, material);
    std::string plain = text;
    // Rounds up to a multiple of 16: 100 bytes become 112, while 112 stay 112 and gain no extra
    // block.
    plain.resize((plain.size() + 15) / 16 * 16, '\0');
    // One spare block, as OpenSSL asks for room beyond the input length in an update; the surplus
    // is cut off below.
    std::string out(plain.size() + 16, '\0');
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    int n = 0;
    int tail = 0;
    EVP_EncryptInit_ex(ctx, EVP_aes_128_cbc(), nullptr, k.key, k.iv);
    // Without this OpenSSL would add its own padding block. With it off, the final call succeeds
    // only on whole blocks, which the resize above provides.
    EVP_CIPHER_CTX_set_padding(ctx, 0);
    EVP_EncryptUpdate(ctx, reinterpret_cast<unsigned char*>(&out[0]), &n,
                      reinterpret_cast<const unsigned char*>(plain.data()), int(plain.size()));
    // Writes behind the n bytes already produced. With padding off and whole blocks it adds
    // nothing, so tail stays 0.
    EVP_EncryptFinal_ex(ctx, reinterpret_cast<unsigned char*>(&out[0]) + n, &tail);
    EVP_CIPHER_CTX_free(ctx);
    out.resize(std::size_t(n + tail));
    return out;
}

// An answer's road after the link has read its body: decrypted where it lies and parsed there,
// as the HTTP worker and the master processors do. The peak of live heap above the body itself,
// per byte of the answer.
const double kAnswerPeakAboveBodyBound = 2.0;

void printAnswerRoadPeak(const char* name, const std::string& text)
{
    // Decryption overwrites the body, so the ciphertext is kept apart and body is a copy. Both
    // exist before the measurement starts, so the figure shows what decrypting and parsing add.
    const std::string cipher = encryptedAnswer(text, "bench_secret_0001", "cookie", "key-material");
    std::string body = cipher; // the body as the link hands it over
    bool accepted = false;
    heappeak::start();
    {
        utils::decryptResponseBodyInPlace("bench_secret_0001", "cookie", "key-material", body);
        // The tree is built over body's own bytes, so body must stay unchanged and outlive root;
        // the inner scope ends root first.
        utils::CPHPData root(utils::CPHPData::Borrowed(), body.data(), body.size());
        // Saved here because root is gone by the time the line is printed. A refused answer still
        // reports its peak.
        accepted = root.isValid();
        benchmark::DoNotOptimize(countNodes(root));
    }
    const double peak = double(heappeak::stop()) / double(cipher.size());
    std::printf("%-14s %8zu bytes, %s: answer road peak %.2f bytes above the body per answer byte (goal at most %.0f: "
                "%s)\n",
                name, cipher.size(), accepted ? "accepted" : "refused (value limit)", peak, kAnswerPeakAboveBodyBound,
                peak <= kAnswerPeakAboveBodyBound ? "met" : "not met");
}

} // namespace

int main(int argc, char** argv)
{
    // Checked before the benchmark library sees the arguments, so a child started by
    // compareWithPhp does its one job and leaves. Six arguments are the program, --worker, file,
    // answer, loop and rounds.
    if (argc == 6 && std::strcmp(argv[1], "--worker") == 0)
        return worker(argv[2], argv[3], argv[4], std::atoi(argv[5]));

    // Removes the library's own flags from argv; whatever is left over is reported as unknown and
    // ends the program.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    log4cxx::Logger::getRootLogger()->setLevel(log4cxx::Level::getOff());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    Paths paths;
    char self[4096];
    // Finds the running executable whatever argv[0] or the working directory is. readlink writes
    // no terminating zero, so the path is assigned with its length.
    const ssize_t n = readlink("/proc/self/exe", self, sizeof(self) - 1);
    if (n <= 0)
        return 1;
    paths.self.assign(self, std::size_t(n));
    // The stored script has no opening tag, so it is written ahead of it here. The stream closes
    // with the statement, before php first reads the file.
    paths.script = "/tmp/bench_codec_" + std::to_string(getpid()) + ".php";
    std::ofstream(paths.script) << "<?php\n" << kPhpScript;

    const int runs = 7;
    std::printf("\nPHP-serialized parsing against PHP's own unserialize: CPU time per round, median of %d fresh\n"
                "processes per side, run alternately; both sides as they ship (ratio above 1: ours is faster)\n",
                runs);
    // The store answer is about 1 MB and gets 100 rounds; the match answer gets 20000. Both loops
    // of an answer use the same count.
    compareWithPhp(paths, "store", storeAnswer(), "parse", 100, runs);
    compareWithPhp(paths, "store", storeAnswer(), "use", 100, runs);
    compareWithPhp(paths, "match", matchAnswer(), "parse", 20000, runs);
    compareWithPhp(paths, "match", matchAnswer(), "use", 20000, runs);
    std::printf("\n");
    printPeak("store answer", storeAnswer());
    printPeak("match answer", matchAnswer());
    printAnswerRoadPeak("store answer", storeAnswer());
    // About as many values as the parse accepts; then as large as the HTTP link accepts.
    printAnswerRoadPeak("store 20 MB", storeAnswer(20u << 20));
    // 63 MiB is 66060288 bytes, which still fits the int length that encryptedAnswer passes to
    // OpenSSL.
    printAnswerRoadPeak("store at cap", storeAnswer(63u << 20));
    // The script is shared by the four comparisons above, so it is removed only after them. A
    // missed goal is printed but does not change the exit status.
    std::remove(paths.script.c_str());
    return 0;
}
