// The whole export of a generated world against a bare RapidXML parse of the same entity files.
#include "ExportDriver.h"
#include "GameMessages.h"

#include "velcore/ResourceManager.h"
#include "velcore/StringUtils.h"
#include "velcore/System.h"
#include "worldlib/EntityRegistry.h"
#include "worldlib/Game.h"

#include <benchmark/benchmark.h>
#include <rapidxml/rapidxml.hpp>

#include <malloc.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
const int kEntities = 5000, kItems = 150, kHeroes = 120;

fs::path g_base;

void writeFile(const fs::path& p, const std::string& text)
{
    fs::create_directories(p.parent_path());
    std::ofstream(p) << text;
}

// 120 heroes with 4 abilities and a guide each, 150 items with stats and recipes, the rest abilities.
void makeWorld(const fs::path& world)
{
    static const char* const filters[] = {"filter_consumable", "filter_movespeed", "filter_support", "filter_attack",
                                          "filter_attackspeed", "filter_armor", "filter_health", "filter_magicskill"};
    static const char* const stats[] = {"Strength", "Agility", "MaxHealth", "Damage", "Armor", "AttackSpeed",
                                        "MoveSpeed", "ManaRegen", "EvasionRanged", "LifeSteal"};
    std::string messages;
    for (const char* key : {"str_bonus", "agi_bonus", "max_health_bonus", "damage_bonus", "armor_bonus",
                            "attack_speed_bonus", "move_speed_bonus", "mana_regen_bonus", "evasion_bonus",
                            "lifesteal_bonus"})
        messages += std::string(key) + "\t{value} " + key + "\n";
    writeFile(world / "stringtables/game_messages.str", messages);
    int written = 0;
    for (int h = 0; h < kHeroes; ++h, ++written)
    {
        const std::string name = "Hero_" + std::to_string(h);
        std::string abilities;
        for (int s = 0; s < 4; ++s)
        {
            const std::string ab = "Ability_" + std::to_string(h) + "_" + std::to_string(s);
            abilities += " ability" + std::to_string(s) + "=\"" + ab + "\"";
            writeFile(world / "abilities" / (ab + ".entity"),
                      "<ability name=\"" + ab + "\" displayname=\"Ability " + std::to_string(s) +
                          "\" icon=\"icons/" + ab + ".tga\">\n  <description>Deals {10,20,30,40} damage.\nStuns.</description>\n"
                          "  <content>Cooldown: 10</content>\n</ability>\n");
            ++written;
        }
        writeFile(world / "heroes" / (name + ".entity"),
                  "<hero name=\"" + name + "\" team=\"" + (h % 2 ? "Umbrath" : "Solmark") + "\" attribute=\"" +
                      std::to_string(h % 3) + "\" displayname=\"Hero " + std::to_string(h) +
                      "\" icon=\"icons/h.tga\" type=\"1\" range=\"550\" movespeed=\"300\" armor=\"2.5\" magicarmor=\"5.5\""
                      " attackdamagemin=\"50\" attackdamagemax=\"55\" attackcooldown=\"1700\" strength=\"19\""
                      " agility=\"22\" intelligence=\"16\" strengthperlevel=\"1.8\" agilityperlevel=\"2.6\""
                      " intelligenceperlevel=\"1.6\"" + abilities + "/>\n");
        writeFile(world / "game/guides" / (name + "_guide.txt"),
                  name + "`guide`author`1`date`x`Item_1|Item_2`Item_30`Item_40|Item_41`Item_50\n");
    }
    for (int i = 0; i < kItems; ++i, ++written)
    {
        std::string body;
        for (int s = 0; s < 3; ++s)
            body += "  <stat name=\"" + std::string(stats[(i + s) % 10]) + "\" values=\"" + std::to_string(i % 7 + s) +
                    " " + std::to_string(i % 5 + 1) + " 3\"/>\n";
        const std::string recipe =
            i >= 20 ? " components=\"Item_" + std::to_string(i - 20) + ",Item_" + std::to_string(i / 2) + "\"" : "";
        writeFile(world / "items" / ("Item_" + std::to_string(i) + ".entity"),
                  "<item name=\"Item_" + std::to_string(i) + "\" displayname=\"Item " + std::to_string(i) +
                      "\" icon=\"icons/i.tga\" category=\"" + filters[i % 8] + "," + filters[(i * 3) % 8] +
                      "\" cost=\"" + std::to_string(50 + i * 13 % 700) + "\" levels=\"" + std::to_string(i % 3 + 1) +
                      "\"" + recipe + ">\n  <content>Item text " + std::to_string(i) +
                      "</content>\n  <effect>Deals {10,20,30} damage</effect>\n" + body + "</item>\n");
    }
    for (int e = 0; written < kEntities; ++e, ++written)
        writeFile(world / "misc" / std::to_string(e % 50) / ("Spell_" + std::to_string(e) + ".entity"),
                  "<ability name=\"Spell_" + std::to_string(e) + "\" displayname=\"Spell\" icon=\"icons/s.tga\""
                  " description=\"Something happens.\" content=\"More text\">\n"
                  "  <stat name=\"Damage\" values=\"10 20 30 40\"/>\n</ability>\n");
}

void resetEngine()
{
    g_ResourceManager.Clear();
    g_EntityRegistry.Clear();
    IGame::s_pGame->Clear();
    MessageTableHandle = 0;
    ResetExportState();
}

size_t bareParse(const fs::path& world)
{
    size_t nodes = 0;
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(world))
        if (entry.is_regular_file() && entry.path().extension() == ".entity")
            files.push_back(entry.path());
    for (const fs::path& file : files)
    {
        // Read the way the engine reads an entity file: one block of the file's size.
        std::vector<char> text;
        const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat st
        {
        };
        text.resize(fstat(fd, &st) == 0 && st.st_size > 0 ? static_cast<size_t>(st.st_size) + 1 : 1);
        size_t done = 0;
        for (ssize_t n; (n = read(fd, text.data() + done, text.size() - done)) > 0;)
            if ((done += static_cast<size_t>(n)) == text.size())
                text.resize(text.size() + 4096);
        close(fd);
        text.resize(done);
        text.push_back('\0');
        rapidxml::xml_document<char> doc;
        doc.parse<0>(text.data());
        nodes += doc.first_node() != nullptr;
    }
    return nodes;
}

// One export from a cold engine; tearing the engine down again is not part of it.
void exportOnce()
{
    const tstring arg;
    MainProc(&arg);
}

void BM_BareParse(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(bareParse(g_base / "world"));
}
BENCHMARK(BM_BareParse)->Unit(benchmark::kMillisecond);

void BM_WholeExport(benchmark::State& state)
{
    for (auto _ : state)
    {
        state.PauseTiming();
        resetEngine();
        state.ResumeTiming();
        exportOnce();
    }
}
BENCHMARK(BM_WholeExport)->Unit(benchmark::kMillisecond);

double cpuNow()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// The kernel's part of the process's CPU time so far (file opens and reads), in seconds.
double systemNow()
{
    struct rusage usage
    {
    };
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_stime.tv_sec) + static_cast<double>(usage.ru_stime.tv_usec) * 1e-6;
}

double g_lastSystem = 0;

// Median process CPU time of one run (the machine is shared: wall time is too noisy to compare).
// Each side starts from the same heap: what the setup or the other side freed is merged back
// before the clock starts, so neither pays for merging the other's small blocks on its first
// large allocation.
template <class Setup, class F>
double medianCpuSeconds(Setup setup, F f, int runs)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i)
    {
        setup();
        malloc_trim(0);
        const double system = systemNow();
        const double start = cpuNow();
        f();
        times.push_back(cpuNow() - start);
        g_lastSystem = systemNow() - system;
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Peak resident memory (KiB) of a child that does one job.
template <class F>
long childPeakKiB(F f)
{
    const pid_t pid = fork();
    if (pid == 0)
    {
        f();
        _exit(0);
    }
    int status = 0;
    struct rusage usage
    {
    };
    wait4(pid, &status, 0, &usage);
    return usage.ru_maxrss;
}
} // namespace

int main(int argc, char** argv)
{
    char pattern[] = "/tmp/bench-exporter-XXXXXX";
    if (mkdtemp(pattern) == nullptr)
        return 1;
    g_base = pattern;
    makeWorld(g_base / "world");
    fs::create_directories(g_base / "bin");
    fs::current_path(g_base / "bin");
    VelSystem.SetRootDir(SingleToWide((g_base / "world").string()));
    std::cerr.rdbuf(nullptr); // the missing-guide notes are not what is measured

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();

    // The two sides alternate, so a busy spell of the machine falls on both.
    std::vector<double> parses, wholes, parseSystem, wholeSystem;
    for (int run = 0; run < 9; ++run)
    {
        parses.push_back(medianCpuSeconds([] {}, [] { benchmark::DoNotOptimize(bareParse(g_base / "world")); }, 1));
        parseSystem.push_back(g_lastSystem);
        wholes.push_back(medianCpuSeconds(resetEngine, exportOnce, 1));
        wholeSystem.push_back(g_lastSystem);
    }
    std::sort(parses.begin(), parses.end());
    std::sort(wholes.begin(), wholes.end());
    const double parse = parses[parses.size() / 2];
    const double whole = wholes[wholes.size() / 2];
    resetEngine(); // children start from the same empty engine
    const long idle = childPeakKiB([] {});
    const long parsePeak = childPeakKiB([] { bareParse(g_base / "world"); });
    const long exportPeak = childPeakKiB([] {
        resetEngine();
        exportOnce();
    });
    std::printf("world: %d entities, %d items, %d heroes\n", kEntities, kItems, kHeroes);
    const double ratio = whole / parse;
    std::printf("CPU time (median of 9, alternating): bare parse %.1f ms, whole export %.1f ms, ratio %.2f (goal <= 2): %s\n",
                parse * 1e3, whole * 1e3, ratio, ratio <= 2.0 ? "met" : "not met");
    // Both sides open and read the same files: the kernel's share is alike on both and dilutes the
    // ratio where file calls are dear, so the ratio is printed for the user-space part too.
    const double parseSys = median(parseSystem), wholeSys = median(wholeSystem);
    std::printf("(information) of which the kernel (file calls, getrusage): bare parse %.1f ms, whole export %.1f ms; "
                "user space alone %.1f ms and %.1f ms, %.2fx\n",
                parseSys * 1e3, wholeSys * 1e3, (parse - parseSys) * 1e3, (whole - wholeSys) * 1e3,
                (whole - wholeSys) / std::max(1e-9, parse - parseSys));
    std::printf("peak memory: process base %ld KiB, bare parse %ld KiB, whole export %ld KiB\n", idle, parsePeak,
                exportPeak);
    std::error_code ec;
    fs::current_path("/tmp");
    fs::remove_all(g_base, ec);
    return 0;
}
