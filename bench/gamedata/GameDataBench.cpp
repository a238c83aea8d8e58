// Section loading and DDS decoding, each against a peer measured in the same run:
// - a 150-hero section read into its records against a bare RapidXML parse of the same bytes
//   (goal: at most 2 times the parse);
// - 1024 x 1024 DXT1, DXT5 and A8R8G8B8 textures decoded into a QImage against libsquish's
//   decompressor into a QImage (DXT) and the plain per-pixel loop (A8R8G8B8, which libsquish does
//   not decode); goal: ratio peer / ours at least 1.0.
// Single thread, CPU time, median of several alternating runs. A second thread waits through the
// run, as the lobby's threads do, so the C++ and C runtimes take their thread-safe paths (atomic
// reference counts, locked heap) on both sides as they do in the lobby.
#include "DataResLoader/DDSHandler.h"
#include "DataResLoader/GameDataXmlDocument.h"

#include <benchmark/benchmark.h>

#include "../CpuMedians.h"
#include <rapidxml/rapidxml.hpp>
#include <squish.h>

#include <QBuffer>
#include <QByteArray>
#include <QImage>

#include <algorithm>
#include <cstdlib>
#include <unistd.h>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>
#include <future>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

// A hero section shaped like the shipped one: files, skins with their four pictures, a skill
// group of four, Chinese display texts.
std::string heroSection(int heroes)
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<hero_related>\n";
    // The index h is the only input that varies, so the same count yields the same bytes in each
    // call, and every benchmark here that asks for 150 heroes works on identical text.
    for (int h = 0; h < heroes; ++h) {
        const std::string n = std::to_string(h);
        xml += "  <hero id=\"" + std::to_string(100 + h) + "\" date=\"1700000000\" name=\"Hero_" + n + "\" orderNo=\"" + n
               + "\" heroType=\"" + std::to_string(h % 9) + "\" spellName=\"spell_" + n
               + "\" client=\"1\" artifact=\"2|201,1|202,3\" official=\"1\" religion=\"" + std::to_string(h % 6 + 1)
               + "\" attri=\"7|5|6|4\" nickname=\"\xE7\x81\xB0\xE9\xA3\x8E|Windwalker\" desc1=\"\xE8\xBF\x85\xE6\x8D\xB7"
                 "\xE7\x9A\x84\xE6\xB8\xB8\xE4\xBE\xA0\xEF\xBC\x8C\xE6\x93\x85\xE9\x95\xBF\xE8\xBF\x9C\xE7\xA8\x8B\" "
                 "desc=\"Strikes from afar and slips away on the wind.\" ChnName=\"\xE7\x81\xB0\xE9\xA3\x8E\">\n";
        for (const char* key : {"Symbol", "Portrait", "Icon"})
            xml += std::string("    <file key=\"") + key + "\" path=\"hero/h" + n + "/" + key + ".png\"/>\n";
        // Even heroes get two skins and odd ones three, so 150 heroes carry 375. The ids leave ten
        // places per hero: hero 3 has skins 1030, 1031 and 1032, and no two heroes share one.
        for (int s = 0; s < 2 + h % 2; ++s) {
            const std::string skin = "Skin_" + n + "_" + std::to_string(s);
            xml += "    <skin id=\"" + std::to_string(1000 + 10 * h + s) + "\" name=\"" + skin + "\" order=\""
                   + std::to_string(s) + "\" date=\"1700000000\" alpha=\"0\" cn=\"\xE4\xBD\x99\xE7\x83\xAC\">\n";
            for (const char* key : {"Skin_Preview_Hover", "Background", "Flash", "Stats_Background"})
                xml += std::string("      <file key=\"") + key + "\" path=\"skin/" + skin + "/" + key + ".png\"/>\n";
            xml += "    </skin>\n";
        }
        xml += "    <skill id=\"0\">\n";
        for (int k = 1; k <= 4; ++k) {
            const std::string id = std::to_string(k);
            xml += "      <file id=\"" + id + "\" path=\"skill/h" + n + "_" + id + ".png\" name=\"Skill " + id
                   + "\" desc=\"What skill " + id + " does to the enemies around.\"/>\n";
        }
        xml += "    </skill>\n  </hero>\n";
    }
    return xml + "</hero_related>\n";
}

using benchutil::medians;
using benchutil::threadCpuNs;

// One timed pass of our side. The copy into a fresh buffer, the filling of the map and the release
// of both count in the time; bareParse makes the same copy, so that cost weighs on both sides
// alike.
void loadSection(const std::string& text)
{
    std::vector<char> buffer(text.begin(), text.end());
    // The terminator is added to the buffer but left out of the length passed on, which is
    // text.size().
    buffer.push_back('\0');
    std::map<std::string, HeroRelatedInfo> heroes;
    readHeroRelatedSection(buffer.data(), int(text.size()), heroes, "hero_related");
    benchmark::DoNotOptimize(heroes.size());
}

// The peer of loadSection: it builds RapidXML's node tree and reads nothing out of it, so the
// difference between the two is what filling the records costs.
void bareParse(const std::string& text)
{
    // RapidXML parses in place: it writes terminators into the buffer and its nodes point there.
    // Each pass therefore needs its own copy, zero-terminated, and the buffer is declared before
    // the document so that it outlives it.
    std::vector<char> buffer(text.begin(), text.end());
    buffer.push_back('\0');
    rapidxml::xml_document<char> document;
    document.parse<0>(buffer.data());
    benchmark::DoNotOptimize(document.first_node());
}

// A texture with smooth areas, edges, noise and an alpha ramp, as item art has.
std::vector<unsigned char> sourceRgba(int side)
{
    std::vector<unsigned char> rgba(std::size_t(side) * side * 4);
    // The fixed seed gives the same pixels in each run, which keeps results comparable from one
    // run to the next.
    std::mt19937 random(7);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            unsigned char* p = &rgba[(std::size_t(y) * side + x) * 4];
            const int noise = int(random() % 24);
            // Near the right edge the ramp reaches 254 and the noise adds up to 23, so the sum is
            // clamped at 255 before the cast, which would otherwise wrap it to a dark value.
            p[0] = (unsigned char)std::min(255, (x * 255 / side) + noise);
            // Bit 0x40 of x ^ y makes a checkerboard of 64-pixel squares, the hard edges of the
            // picture: (64, 0) gives 200, (64, 64) gives 60, each plus noise.
            p[1] = (unsigned char)std::min(255, ((x ^ y) & 0x40 ? 200 : 60) + noise);
            p[2] = (unsigned char)std::min(255, (y * 255 / side) + noise / 2);
            // Alpha rises along the diagonal from 0 to 254; at side 1024 the pixel (512, 512) gets
            // 1024 * 255 / 2048 = 127.
            p[3] = (unsigned char)(((x + y) * 255) / (2 * side));
        }
    }
    return rgba;
}

// Puts a 128-byte DDS header, magic included, before the pixel data. The words are copied in the
// host's byte order, which matches the format on a little-endian machine. Fields not set here stay
// zero.
QByteArray ddsFile(int side, std::uint32_t pfFlags, std::uint32_t fourCC, std::uint32_t bits, const QByteArray& data)
{
    std::uint32_t words[32] = {0x20534444, 124, 0x1007, std::uint32_t(side), std::uint32_t(side)};
    words[19] = 32;
    words[20] = pfFlags;
    words[21] = fourCC;
    words[22] = bits;
    // The channel masks describe A8R8G8B8. They are written for the DXT files too, where the pixel
    // format flag 0x4 says that the fourCC names the format.
    words[23] = 0xFF0000;
    words[24] = 0xFF00;
    words[25] = 0xFF;
    words[26] = 0xFF000000u;
    words[27] = 0x1000;
    QByteArray file(reinterpret_cast<const char*>(words), sizeof words);
    return file + data;
}

// Decodes through the handler as a caller with a device would, so opening the buffer and the
// canRead check are part of the measured time.
QImage readDds(const QByteArray& file)
{
    QBuffer device;
    device.setData(file);
    device.open(QIODevice::ReadOnly);
    DDSHandler handler;
    handler.setDevice(&device);
    QImage image;
    // A failed decode ends the program, since a quick failure would otherwise be timed as a fast
    // decode.
    if (!handler.canRead() || !handler.read(&image))
        std::abort();
    return image;
}

void report(const char* name, double ours, double peer, const char* peerName)
{
    // Times arrive in nanoseconds. Above 1.0 means ours is faster: peer 3000 us against ours 2000
    // us gives 1.50. The goal is tested on the unrounded ratio, so 0.996 prints as 1.00 and still
    // counts as not met.
    const double ratio = peer / ours;
    std::printf("%-34s ours %9.0f us, %s %9.0f us: ratio %.2f (goal at least 1.0) %s\n", name, ours / 1e3, peerName,
                peer / 1e3, ratio, ratio >= 1.0 ? "met" : "not met");
}

void BM_SectionLoad150Heroes(benchmark::State& state)
{
    // The text is built before the loop, so only the load is timed; the byte count below turns the
    // time into a throughput.
    const std::string text = heroSection(150);
    for (auto _ : state)
        loadSection(text);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_SectionLoad150Heroes)->Unit(benchmark::kMicrosecond);

void BM_BareRapidXml150Heroes(benchmark::State& state)
{
    const std::string text = heroSection(150);
    for (auto _ : state)
        bareParse(text);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_BareRapidXml150Heroes)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    // libsquish is built with OpenMP; the comparison is single-threaded on both sides. The
    // runtime reads its thread count when it loads, so the setting needs a fresh start.
    const char* threads = std::getenv("OMP_NUM_THREADS");
    // The restarted process finds the value "1" and goes on, so this happens once. If execv fails
    // it returns, and the run continues in this process.
    if (!threads || std::strcmp(threads, "1") != 0) {
        setenv("OMP_NUM_THREADS", "1", 1);
        execv("/proc/self/exe", argv);
    }
    std::promise<void> done;
    std::thread waiting([finished = done.get_future()]() mutable { finished.wait(); });
    struct Join
    {
        std::promise<void>& done;
        std::thread& thread;
        // Runs on every return from main, the early one included. The promise must be fulfilled
        // before the join or the join would wait forever, and a thread still joinable at its
        // destruction would terminate the program.
        ~Join()
        {
            done.set_value();
            thread.join();
        }
    } join{done, waiting};
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::printf("\nSection load against a bare RapidXML parse of the same bytes (single thread, CPU time, medians)\n");
    const std::string text = heroSection(150);
    const auto section = medians([&] { loadSection(text); }, [&] { bareParse(text); }, 50);
    // Here ours is divided by the peer, the reverse of report(), so lower is better and the limit
    // is 2.0.
    const double factor = section.first / section.second;
    std::printf("%-34s ours %9.0f us, RapidXML %9.0f us: %.2fx the parse (goal at most 2x) %s\n",
                "150-hero section, 1 file", section.first / 1e3, section.second / 1e3, factor,
                factor <= 2.0 ? "met" : "not met");

    std::printf("\nDDS decode of 1024 x 1024 into a QImage (single thread, CPU time, medians; ratio = peer / ours)\n");
    const int side = 1024;
    const std::vector<unsigned char> rgba = sourceRgba(side);
    const struct
    {
        const char* name;
        int flags;
        std::uint32_t fourCC;
    } block[] = {{"DXT1 against libsquish", squish::kDxt1, 0x31545844}, {"DXT5 against libsquish", squish::kDxt5, 0x35545844}};
    for (const auto& b : block) {
        // Storage is 8 bytes per 4 x 4 block for DXT1 and 16 for DXT5: 524288 and 1048576 bytes at
        // this size. Compression happens once, outside the timed part; range fit is the quick
        // method and only prepares the input.
        QByteArray blocks(squish::GetStorageRequirements(side, side, b.flags), '\0');
        squish::CompressImage(rgba.data(), side, side, blocks.data(), b.flags | squish::kColourRangeFit);
        const QByteArray file = ddsFile(side, 0x4, b.fourCC, 0, blocks);
        const auto r = medians(
            [&] { benchmark::DoNotOptimize(readDds(file).constBits()); },
            [&] {
                // The image is created inside the timed part because readDds also produces a new
                // one each pass. RGBA8888 has the byte order libsquish writes, and its rows have
                // no padding, so the decompressor can fill it in one go.
                QImage image(side, side, QImage::Format_RGBA8888);
                squish::DecompressImage(image.bits(), side, side, blocks.constData(), b.flags);
                benchmark::DoNotOptimize(image.constBits());
            },
            20);
        report(b.name, r.first, r.second, "libsquish");
    }
    QByteArray bgra(side * side * 4, '\0');
    for (int i = 0; i < side * side; ++i) {
        // Red and blue change places: in memory A8R8G8B8 is stored as B, G, R, A on a
        // little-endian machine, in line with the masks in ddsFile.
        bgra[4 * i] = char(rgba[4 * i + 2]);
        bgra[4 * i + 1] = char(rgba[4 * i + 1]);
        bgra[4 * i + 2] = char(rgba[4 * i]);
        bgra[4 * i + 3] = char(rgba[4 * i + 3]);
    }
    // 0x41 marks uncompressed RGB with alpha, so the fourCC is 0 and the 32 bits per pixel count
    // instead.
    const QByteArray file = ddsFile(side, 0x41, 0, 32, bgra);
    const auto r = medians(
        [&] { benchmark::DoNotOptimize(readDds(file).constBits()); },
        [&] {
            QImage image(side, side, QImage::Format_ARGB32);
            const unsigned char* p = reinterpret_cast<const unsigned char*>(bgra.constData());
            // The source pointer runs on from row to row, as the input is tightly packed, while
            // the output pointer is fetched anew for each row.
            for (int y = 0; y < side; ++y) {
                QRgb* out = reinterpret_cast<QRgb*>(image.scanLine(y));
                for (int x = 0; x < side; ++x, p += 4)
                    out[x] = qRgba(p[2], p[1], p[0], p[3]);
            }
            benchmark::DoNotOptimize(image.constBits());
        },
        20, 15);
    report("A8R8G8B8 against the plain loop", r.first, r.second, "loop");
    return 0;
}
